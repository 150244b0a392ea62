// The dimension style dialogs: the editor reads what the user types (a comma as decimal
// mark, values held to the spins' ranges), checks the widths on OK and previews the
// style; the manager page makes styles with their defaults, edits and deletes the
// selected style's own file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <wx/bookctrl.h>
#include <wx/listbox.h>
#include <wx/propdlg.h>
#include <wx/spinbutt.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "GoldenImage.h"
#include "RecordingDC.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QColourButton.h"
#include "documents/QDocSxe.h"
#include "dlg/QDlgDimStyleEdit.h"
#include "dlg/QDlgDimStyleManager.h"
#include "dlg/QDlgInitValuesLine.h"
#include "drawing/QDimStyleManager.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

// Every test gets its own temporary library folder, while the editor hook, the translator and the
// open windows are process-wide, so TearDown has to put them back before the next test runs.
class DimStyleDialogsTest : public testutil::FreshSettingsTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  // English is set because the tests compare shown text such as "Dimension style (Plan)", and the
  // library path points into the temporary folder so that the style files land there.
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLang(L"english");
    QSettings::GetInstance()->SetLibPath(Stored(dir.path()));
    // Editor() hands out a reference to the shared hook, so the current function is copied here
    // before a test can assign its own.
    savedEditor = QDlgDimStyleManager::Editor();
  }
  // The hook goes back first: the lambdas the tests install capture locals of the test body by
  // reference, and those are already gone here. The windows go before the translator, and the base
  // class comes last, mirroring SetUp.
  void TearDown() override {
    QDlgDimStyleManager::Editor() = savedEditor;
    // Destroy on a top-level window only queues it for deletion, so the list can be walked
    // meanwhile; the Pump that follows gives the event loop time to delete the windows.
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    FreshSettingsTest::TearDown();
  }
  // The place below the library path where the manager keeps one XML file per style, named after
  // the style. The tests look here to see what was really written or removed.
  fs::path Folder() const { return dir / "_CONF" / "dimstyles"; }
  // The page in a bare sheet, as the page setup holds it, with the page's style name.
  static QDlgDimStyleManager* MakePage(const CString& styleName) {
    // Nothing here owns the sheet in C++ terms. It stays alive until TearDown destroys the
    // remaining top-level windows, so the returned page can still be read after the sheet was
    // closed.
    auto* sheet = new wxPropertySheetDialog(nullptr, wxID_ANY, "sheet");
    sheet->CreateButtons(wxOK | wxCANCEL);
    auto* page = new QDlgDimStyleManager(sheet->GetBookCtrl());
    // The name has to be in place before OnInitDialog runs, because that call selects the style
    // the page names.
    page->m_styleName = styleName;
    sheet->GetBookCtrl()->AddPage(page, page->GetLabel());
    sheet->LayoutDialog();
    return page;
  }
  static bool Open(wxWindow& w) {
    w.Show();
    w.Raise();
    // The extra 150 ms are pumped only once the window is on screen; the comma drops the result of
    // Pump and yields true. Simulated keys go to whatever has the focus, so the window must have
    // settled first.
    return WxTestEnv::WaitUntil([&] { return w.IsShownOnScreen(); }) && (WxTestEnv::Pump(150), true);
  }

  testutil::TempDir dir;
  // Collects the messages the dialogs would show, so a test can count them instead of having a box
  // block the run.
  FakeShellUi ui;
  std::function<bool(QDimStyle&, QDocSxe*, wxWindow*)> savedEditor;
};

TEST_F(DimStyleDialogsTest, TypedValuesAreReadAndHeldToTheSpins) {
  // The result is ten times the typed number, held to 0 ... 100: "2.3" gives 23, while "10.1"
  // would give 101 and becomes 100. "1e12" and "99999999999" lie far beyond an int, so the limit
  // must apply before the value is narrowed. Text that is no number gives 0.
  const struct {
    const wchar_t* text;
    int tenths;
  } offsets[] = {{L"1,5", 15}, {L"1.5", 15}, {L"2.3", 23}, {L"10", 100}, {L"10.1", 100}, {L"1e12", 100},
                 {L"99999999999", 100}, {L"-3", 0}, {L"abc", 0}, {L"", 0}};
  for (const auto& c : offsets) EXPECT_EQ(QDlgDimStyleEdit::ReadOffsetTenths(c.text), c.tenths) << ToUtf8(c.text);
  // Places are held to 1 ... 5, so "0" and "-2" rise to 1 and "6" falls to 5. Unreadable text
  // gives the lower limit, and a number too long for a 32-bit int still gives the upper one.
  const struct {
    const wchar_t* text;
    int places;
  } places[] = {{L"3", 3}, {L"0", 1}, {L"6", 5}, {L"-2", 1}, {L"99999999999999", 5}, {L"x", 1}};
  for (const auto& c : places) EXPECT_EQ(QDlgDimStyleEdit::ReadPlaces(c.text), c.places) << ToUtf8(c.text);
}

// Real input: "1,5" typed into the offset is 15 tenths at once and shown "1.5" after OK;
// the places spin stops at 5; a width out of range keeps the dialog open with a message.
TEST_F(DimStyleDialogsTest, TheEditorReadsWhatIsTypedAndChecksItOnOk) {
  QDlgDimStyleEdit dlg(nullptr);
  // The style is assigned before the dialog opens, since the title and the fields are filled from
  // it on opening.
  dlg.m_style = QDlgDimStyleManager::NewStyle(L"Plan");
  // Starting at 4 leaves room for exactly one step, so the second of the two steps below meets the
  // limit.
  dlg.m_style.m_numDigits = 4;
  ASSERT_TRUE(Open(dlg));
  EXPECT_EQ(dlg.GetTitle(), "Dimension style (Plan)");
  EXPECT_EQ(dlg.GetOffsetField()->GetValue(), "1.0") << "the default offset, 10 tenths";

  wxUIActionSimulator sim;
  dlg.GetOffsetField()->SetFocus();
  // With the whole text selected, the typed characters replace "1.0" instead of being inserted
  // into it.
  dlg.GetOffsetField()->SelectAll();
  WxTestEnv::Pump(50);
  sim.Text("1,5");
  // Simulated keys arrive through the system's event queue, so the field is polled for up to three
  // seconds rather than read at once.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return dlg.GetOffsetField()->GetValue() == "1,5"; }, 3000));
  EXPECT_EQ(dlg.m_style.m_offsetFromOrigin, 15) << "read while typing";

  // The places spin: twice up from 4 stops at 5.
  for (int i = 0; i < 2; ++i) {
    // The spin event is built by hand and handed to the spin's handler, which runs synchronously,
    // so no waiting is needed after it.
    wxSpinEvent up(wxEVT_SPIN_UP, dlg.GetPlacesSpin()->GetId());
    up.SetEventObject(dlg.GetPlacesSpin());
    dlg.GetPlacesSpin()->GetEventHandler()->ProcessEvent(up);
  }
  EXPECT_EQ(dlg.GetPlacesField()->GetValue(), "5");
  // SetValue sends a text event as typing does, so the dialog's handler reads the field at once.
  // ChangeValue would leave the style untouched.
  dlg.GetPlacesField()->SetValue("9");
  EXPECT_EQ(dlg.m_style.m_numDigits, 5) << "typed beyond the spin, held to it";

  // 500 is outside the permitted widths. While typing, the style just keeps its last good width,
  // 1; only TryOk turns the bad text into a message and a refusal.
  dlg.GetDimLinePanel()->GetWidthField()->SetValue("500");
  EXPECT_EQ(dlg.m_style.m_dimLine.m_width, 1) << "a half-typed width is not taken, and nothing is said";
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(dlg.TryOk());
  ASSERT_EQ(ui.messages.size(), 1u) << "OK says what is wanted";
  // The single message asserted above came from the refused OK. With 7 in the field the same call
  // succeeds and the width reaches the style.
  dlg.GetDimLinePanel()->GetWidthField()->SetValue("7");
  ASSERT_TRUE(dlg.TryOk());
  EXPECT_EQ(dlg.m_style.m_dimLine.m_width, 7);
  EXPECT_EQ(dlg.m_style.m_offsetFromOrigin, 15);
  EXPECT_EQ(dlg.GetOffsetField()->GetValue(), "1.5");
  EXPECT_EQ(dlg.GetPlacesField()->GetValue(), "5");
}

TEST_F(DimStyleDialogsTest, TheEditorShowsAndReadsEveryValue) {
  // Colours and widths differ between the two line kinds, and the components within each colour
  // differ too, so controls wired to the wrong member would break the comparison below. The offset
  // 25 and the 3 places lie within the spins' ranges, so holding values to them does not alter the
  // round trip.
  QDimStyle style(L"All");
  style.m_arrow = QDimStyle::arrow_alternative;
  style.m_labelPosition = QDimStyle::label_below;
  style.m_unit = QDimStyle::unit_inch;
  style.m_extLine = {RGB(1, 2, 3), 4};
  style.m_dimLine = {RGB(9, 8, 7), 6};
  style.m_alignText = false;
  style.m_suppressZeros = false;
  style.m_fixedLengthExtLines = true;
  style.m_offsetFromOrigin = 25;
  style.m_numDigits = 3;
  style.m_font.SetFaceName(L"Arial");
  style.m_font.SetSize(120);
  QDlgDimStyleEdit dlg(nullptr);
  dlg.m_style = style;
  // Called directly, this fills the controls from m_style without the dialog being shown.
  dlg.OnInitDialog();
  // The list position stands for the arrow kind: entry 2 is arrow_alternative, and entry 1, chosen
  // further down, is arrow_floor_plan. Reordering the entries would change what a selection means.
  EXPECT_EQ(dlg.GetArrowList()->GetSelection(), 2);
  // Overwrites m_style with what the controls hold, so the comparison that follows covers both
  // directions, filling and reading.
  dlg.ReadControls();
  EXPECT_EQ(dlg.m_style, style) << "shown and read back unchanged";
  dlg.GetArrowList()->SetSelection(1);
  dlg.ReadControls();
  EXPECT_EQ(dlg.m_style.m_arrow, QDimStyle::arrow_floor_plan);
}

TEST_F(DimStyleDialogsTest, ThePreviewDrawsTheStyle) {
  QDimStyle style = QDlgDimStyleManager::NewStyle(L"Preview");
  style.m_font.SetSize(100);
  CImageSurface image(300, 300);
  DrawDimStylePreview(&image.GetDC(), CRect(0, 0, 300, 300), style, nullptr);
  EXPECT_EQ(image.GetPixel(100, 100) == RGB(255, 255, 255), false) << "inside the outline";
  // The comparison returns a description of the difference, so an empty result means the picture
  // matches the stored one.
  EXPECT_EQ(testutil::CompareWithGolden(image, "dim_style_preview.png"), "");

  // The sample's measures are shown, with the page and without one (a new style).
  QDocSxe page(nullptr);
  // The cast gives both entries the same type, which the braced list needs. The null entry is the
  // case of a new style, which is edited without a page.
  for (QDocSxe* with : {static_cast<QDocSxe*>(nullptr), &page}) {
    // A recording context keeps the calls instead of painting, so the texts can be checked without
    // reading pixels.
    CRecordingDC dc;
    DrawDimStylePreview(&dc, CRect(0, 0, 300, 300), style, with);
    std::vector<std::wstring> texts;
    // The preview may write its text through either call, so both are gathered.
    for (const char* op : {"DrawText", "TextOut"})
      for (const DCRecord& r : dc.Calls(op)) texts.push_back(r.text);
    // The texts were gathered by kind of call, not in drawing order. Sorting makes the comparison
    // independent of which call wrote which text, while still requiring exactly these two.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"12", L"12.04"})) << (with ? "with a page" : "without a page");
  }
}

TEST_F(DimStyleDialogsTest, NewStylesTakeTheirDefaultsAndAreSelected) {
  const QDimStyle made = QDlgDimStyleManager::NewStyle(L"Blue");
  EXPECT_TRUE(made.m_font.GetBold());
  EXPECT_EQ(made.m_font.GetFaceName(), L"Liberation Sans") << "an installed face";
  // Colours are stored as 0x00BBGGRR, red in the lowest byte, so 0xFF0000 is full blue and
  // 0x00FF00 full green.
  EXPECT_EQ(made.m_extLine.m_color, 0xFF0000u) << "blue";
  EXPECT_EQ(made.m_dimLine.m_color, 0x00FF00u) << "green";
  EXPECT_TRUE(made.m_fixedLengthExtLines);

  std::vector<const QDocSxe*> pages;
  // Stands in for the modal editor: it notes the page it was given, changes one value and returns
  // true, as if the user had pressed OK. The 3 places then show whether the edited style, not the
  // one first made, was stored.
  QDlgDimStyleManager::Editor() = [&](QDimStyle& style, QDocSxe* page, wxWindow*) {
    pages.push_back(page);
    style.m_numDigits = 3;
    return true;
  };
  // A style must exist before the page is filled, so that there is something to select besides the
  // new one.
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(L"Alpha")));
  QDlgDimStyleManager& page = *MakePage(L"Alpha");
  page.OnInitDialog();
  EXPECT_EQ(page.GetSelectedName(), L"Alpha");
  // Makes the style with its defaults, passes it through the editor hook, stores the result and
  // selects it in the list.
  page.NewNamed(L"Blue");
  EXPECT_EQ(page.GetSelectedName(), L"Blue");
  // Read from the manager rather than from the page, so it shows both the edit and the default
  // colour arriving in the store.
  const QDimStyle stored = QDimStyleManager::GetDimStyle(L"Blue");
  EXPECT_EQ(stored.m_numDigits, 3);
  EXPECT_EQ(stored.m_extLine.m_color, 0xFF0000u);
  // Comparing the whole vector also shows that the editor ran exactly once.
  EXPECT_EQ(pages, std::vector<const QDocSxe*>{nullptr}) << "a new style is edited without the page";
  // This is the step that carries the selection over into m_styleName, the member the page's owner
  // reads.
  page.TransferDataFromWindow();
  EXPECT_EQ(page.m_styleName, L"Blue");
}

TEST_F(DimStyleDialogsTest, ModifyAndDeleteActOnTheSelectedStyle) {
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(L"Alpha")));
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(L"Beta")));
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the page lists the folder. The cut-off XML cannot be parsed, but the file name still
  // gives the style its entry.
  std::ofstream(Folder() / "Damaged.xml") << "<DimStyle name=";
  int edits = 0;
  QDlgDimStyleManager::Editor() = [&](QDimStyle& style, QDocSxe*, wxWindow*) {
    ++edits;
    style.m_numDigits = 4;
    return true;
  };
  QDlgDimStyleManager& page = *MakePage(L"Damaged");
  page.OnInitDialog();
  // The damaged style has to be selected in its own right; had the selection fallen back to
  // another entry, the edit below would change the wrong file.
  ASSERT_EQ(page.GetSelectedName(), L"Damaged");
  // Edits of a file that does not load are saved under its own name.
  page.OnModify();
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"Damaged").m_numDigits, 4);
  // 2 is the count the style was stored with. A 4 here would mean that the edit had gone to the
  // first entry.
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"Alpha").m_numDigits, 2) << "not the first style";

  // Deleting a damaged style removes its own file only, and selects the first.
  std::ofstream(Folder() / "Damaged.xml") << "<DimStyle name=";
  // The file was damaged again behind the page's back, so the list is filled afresh before the
  // style is selected.
  page.FillList();
  ASSERT_TRUE(page.SelectName(L"Damaged"));
  page.OnDelete();
  EXPECT_FALSE(fs::exists(Folder() / "Damaged.xml"));
  EXPECT_TRUE(fs::exists(Folder() / "Alpha.xml"));
  EXPECT_TRUE(fs::exists(Folder() / "Beta.xml"));
  EXPECT_EQ(page.GetSelectedName(), L"Alpha");

  // A double click edits the style clicked.
  page.SelectName(L"Beta");
  // A hand-made event carries the clicked item's index in its int, as the list box itself would
  // send it.
  wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, page.GetList()->GetId());
  dclick.SetEventObject(page.GetList());
  dclick.SetInt(page.GetList()->GetSelection());
  page.GetList()->GetEventHandler()->ProcessEvent(dclick);
  // One edit from the damaged style and one from this double click.
  EXPECT_EQ(edits, 2);
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"Beta").m_numDigits, 4);

  // A style that cannot be stored is said so.
  ui.messages.clear();
  ASSERT_TRUE(page.SelectName(L"Alpha"));
  // The list still shows Alpha, because it is not refilled after the file is taken away. A folder
  // of the same name then makes the write fail although the editor accepted the change.
  fs::remove(Folder() / "Alpha.xml");
  fs::create_directories(Folder() / "Alpha.xml");  // a folder where the file goes
  page.OnModify();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].Find(L"Alpha"), -1);
}

// Real input on the page in its sheet: a key moves the selection, Delete removes the
// selected style's file, a double click edits the style clicked, and OK hands the
// selected name to the sheet's owner.
TEST_F(DimStyleDialogsTest, TheUserDeletesEditsAndChoosesOnThePage) {
  for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma"}) ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(name)));
  std::vector<CString> edited;
  // Records the name of each style handed to the editor, so both the choice of style and the
  // number of edits can be checked after the sheet has closed.
  QDlgDimStyleManager::Editor() = [&](QDimStyle& style, QDocSxe*, wxWindow*) {
    edited.push_back(style.m_name);
    style.m_numDigits = 5;
    return true;
  };
  QDlgDimStyleManager* page = MakePage(L"Beta");
  auto* sheet = dynamic_cast<wxPropertySheetDialog*>(wxGetTopLevelParent(page));
  ASSERT_NE(sheet, nullptr);
  wxListBox* list = page->GetList();
  wxUIActionSimulator sim;
  const auto moveTo = [&](wxWindow* w, wxPoint p) {
    sim.MouseMove(w->ClientToScreen(p));
    // The pause lets the window see the pointer arrive before the click is sent.
    WxTestEnv::Pump(60);
  };
  const auto centre = [](wxWindow* w) { return wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2); };
  // A point on the row of the list's item index.
  const auto row = [&](int index) {
    for (int y = 0; y < list->GetClientSize().y; ++y)
      if (list->HitTest(wxPoint(20, y)) == index) return wxPoint(20, y + 6);
    return wxPoint(-1, -1);
  };
  std::vector<CString> shown;
  // The script runs while the sheet is modal. A failed ASSERT inside it leaves only the lambda,
  // not the test.
  const int result = WxTestEnv::RunModal(*sheet, [&] {
    for (unsigned i = 0; i < list->GetCount(); ++i) shown.push_back(CString(list->GetString(i).wc_str()));
    EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(0), "Dimension style");
    EXPECT_EQ(page->GetSelectedName(), L"Beta") << "the page's own style is selected";
    list->SetFocus();
    WxTestEnv::Pump(50);
    // The list is sorted, so one step down from Beta reaches Gamma, the style the delete button
    // then acts on.
    sim.Char(WXK_DOWN);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return page->GetSelectedName() == L"Gamma"; }, 3000));

    moveTo(page->FindWindow(QDlgDimStyleManager::kIdDelete), centre(page->FindWindow(QDlgDimStyleManager::kIdDelete)));
    sim.MouseClick();
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetCount() == 2; }, 3000));
    EXPECT_EQ(page->GetSelectedName(), L"Alpha") << "the first style is selected after a delete";

    // With Gamma gone the rows are Alpha and Beta. Alpha is selected at this point, so a double
    // click on row 1 must edit the row under the pointer and not the earlier selection.
    const wxPoint beta = row(1);
    ASSERT_GE(beta.y, 0);
    moveTo(list, beta);
    sim.MouseDblClick();
    // Waits for the edit to have run before the pointer moves on to OK.
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !edited.empty(); }, 3000));

    moveTo(sheet->FindWindow(wxID_OK), centre(sheet->FindWindow(wxID_OK)));
    sim.MouseClick();
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(shown, (std::vector<CString>{L"Alpha", L"Beta", L"Gamma"})) << "sorted";
  EXPECT_FALSE(fs::exists(Folder() / "Gamma.xml"));
  EXPECT_TRUE(fs::exists(Folder() / "Alpha.xml"));
  EXPECT_EQ(edited, std::vector<CString>{L"Beta"}) << "the style clicked, once";
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"Beta").m_numDigits, 5) << "the edit is stored";
  EXPECT_EQ(page->m_styleName, L"Beta") << "OK reads the selected name";
}

}  // namespace
