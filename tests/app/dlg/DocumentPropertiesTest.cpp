// The diagram's document properties in the settings sheet: the pages show what the
// diagram holds and hand back what the user chose, refuse values out of range, the
// summary page edits a copy (Cancel leaves the diagram as it was), and the sheet opens
// on the stored page counted over the program's pages and the diagram's.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "FakeShellUi.h"
#include "Profile.h"
#include "WxEnglishTest.h"
#include "dlg/QDlgDiagramPages.h"
#include "dlg/QDlgZdg.h"
#include "dlg/QSummFieldsGrid.h"
#include "documents/QCollectionPages.h"
#include "foundation/QTranslator.h"
#include "reports/QDlgSetReports.h"
#include "shell/AppSettings.h"
#include "shell/DiagramDialogs.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

class DocumentPropertiesTest : public testutil::WxEnglishTest {
 protected:
  // The translator is fetched only for its side effect, so that it exists before a page is built
  // with its labels.
  void SetUp() override {
    WxEnglishTest::SetUp();
    QTranslator::GetTranslator();
  }
  // The page alone in a sheet on screen, with a second page to leave it for.
  template <class Page>
  Page* Open() {
    // A book with its tree beside the pages, as the program's settings sheet has.
    auto* dialog = new wxPropertySheetDialog;
    dialog->SetSheetStyle(wxPROPSHEET_TREEBOOK);
    dialog->Create(nullptr, wxID_ANY, "sheet");
    dialog->CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = dialog->GetBookCtrl();
    auto* page = new Page(book);
    book->AddPage(page, "page");
    // A book with one page has nowhere to turn to; this second page is the target that MayLeave
    // names.
    book->AddPage(new wxPanel(book), "other");
    return page;
  }
  template <class Page>
  static Page* Show(Page* page) {
    // Call this after the page has been given its settings. The layout is done here, once the
    // pages are in the book, and the page is returned so that Open and Show can be chained.
    auto* dialog = dynamic_cast<wxPropertySheetDialog*>(wxGetTopLevelParent(page));
    dialog->LayoutDialog();
    dialog->Show();
    WxTestEnv::Pump(50);
    return page;
  }
  // Whether the user may turn from the page to the other one.
  static bool MayLeave(wxWindow* page) {
    auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent());
    // Announces a turn from page 0 to page 1 without making it. The page's handler checks its
    // fields: if they are good it takes the values over, otherwise it shows a message and vetoes,
    // which IsAllowed reports. The page stays in front either way, so this can be called
    // repeatedly.
    wxBookCtrlEvent changing(wxEVT_NOTEBOOK_PAGE_CHANGING, book->GetId(), 1, 0);
    changing.SetEventObject(book);
    book->GetEventHandler()->ProcessEvent(changing);
    return changing.IsAllowed();
  }
  static bool Checked(wxWindow* page, int id) {
    // The ids belong to check boxes or radio buttons, so both kinds are tried. An id that is
    // neither gives false.
    if (auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(id))) return box->GetValue();
    auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(id));
    return radio && radio->GetValue();
  }
  static wxTextCtrl* Field(wxWindow* page, int id) { return dynamic_cast<wxTextCtrl*>(page->FindWindow(id)); }
  // A click on a check box as the user makes it.
  static void Click(wxWindow* page, int id) {
    auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(id));
    // SetValue changes the box but sends no event, so the click event is built by hand afterwards;
    // without it the page would not enable or disable its dependent fields.
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(box->GetValue());
    box->GetEventHandler()->ProcessEvent(event);
  }

  FakeShellUi ui;
};

TEST_F(DocumentPropertiesTest, TheReferenceGridPageShowsTheSettingsAndGivesThemBackUnchanged) {
  QSettingsRefGrid grid;
  // Only left and top are switched on, so the right and bottom boxes have to come up clear.
  grid.SetGridLeft(true);
  grid.SetGridTop(true);
  grid.Set_Start_with_0(true);
  grid.SetFieldSize(50);
  QDlgRefGrid* page = Open<QDlgRefGrid>();
  page->SetSettings(grid);
  Show(page);
  EXPECT_TRUE(Checked(page, QDlgRefGrid::kIdLeft));
  EXPECT_TRUE(Checked(page, QDlgRefGrid::kIdTop));
  EXPECT_FALSE(Checked(page, QDlgRefGrid::kIdRight));
  EXPECT_FALSE(Checked(page, QDlgRefGrid::kIdBottom));
  EXPECT_TRUE(Checked(page, QDlgRefGrid::kIdStart0));
  EXPECT_TRUE(Checked(page, QDlgRefGrid::kIdRowCol));
  EXPECT_EQ(Field(page, QDlgRefGrid::kIdSize)->GetValue(), "50");
  // Moves the controls' contents into the page's settings. GetSettings returns what was last
  // transferred, not what the controls show at the moment.
  ASSERT_TRUE(page->TransferDataFromWindow());
  EXPECT_EQ(page->GetSettings(), grid) << "unchanged: no change reported";

  // A field size outside 20 ... 200 keeps the page shown, with a message.
  struct Typed {
    const char* text;
    bool accepted;
  };
  // 19 and 201 lie just outside the range, 20 and 200 are its ends and must pass. Since 200 comes
  // last, it is the size still held after the loop.
  for (const Typed& t : {Typed{"19", false}, {"201", false}, {"abc", false}, {"20", true}, {"200", true}}) {
    // Cleared for each value, so that an empty list means this value caused no message.
    ui.messages.clear();
    // ChangeValue sends no text event, so the value is judged only when the page is left.
    Field(page, QDlgRefGrid::kIdSize)->ChangeValue(t.text);
    EXPECT_EQ(MayLeave(page), t.accepted) << t.text;
    EXPECT_EQ(ui.messages.empty(), t.accepted) << t.text;
  }
  EXPECT_EQ(page->GetSettings().GetFieldSize(), 200);
}

TEST_F(DocumentPropertiesTest, TheNumberingPageShowsDistancesInMillimetresAndLabelsOverTheWireNeedNoDistanceA) {
  QSettingsNumberingWire numbering;
  // The settings hold tenths and the fields show whole units with one decimal: 25 appears as
  // "2.5", 100 as "10.0" and 5 as "0.5".
  numbering.SetWireLabelDist_a(25);
  numbering.SetWireLabelDist_b(100);
  numbering.SetWireLabelDist_c(5);
  numbering.SetOver(false);
  numbering.SetPrefill(false);
  // The digits field starts disabled because prefill is off, yet the 4 must survive the round
  // trip; a disabled field may not lose its value.
  numbering.SetDigits(4);
  QDlgSetNumberingWire* page = Open<QDlgSetNumberingWire>();
  page->SetSettings(numbering);
  Show(page);
  EXPECT_EQ(Field(page, QDlgSetNumberingWire::kIdDistA)->GetValue(), "2.5");
  EXPECT_EQ(Field(page, QDlgSetNumberingWire::kIdDistB)->GetValue(), "10.0");
  EXPECT_EQ(Field(page, QDlgSetNumberingWire::kIdDistC)->GetValue(), "0.5");
  EXPECT_FALSE(page->FindWindow(QDlgSetNumberingWire::kIdDigits)->IsEnabled()) << "no leading zeros, no digits";
  ASSERT_TRUE(page->TransferDataFromWindow());
  EXPECT_EQ(page->GetSettings(), numbering);

  // Switching the label to lie over the wire makes distance a meaningless, so its field and its
  // spin are disabled together, while b and c stay in use.
  Click(page, QDlgSetNumberingWire::kIdOver);
  EXPECT_FALSE(page->FindWindow(QDlgSetNumberingWire::kIdDistA)->IsEnabled());
  EXPECT_FALSE(page->FindWindow(QDlgSetNumberingWire::kIdDistASpin)->IsEnabled());
  EXPECT_TRUE(page->FindWindow(QDlgSetNumberingWire::kIdDistB)->IsEnabled());
  EXPECT_TRUE(page->FindWindow(QDlgSetNumberingWire::kIdDistC)->IsEnabled());
  Click(page, QDlgSetNumberingWire::kIdPrefill);
  EXPECT_TRUE(page->FindWindow(QDlgSetNumberingWire::kIdDigits)->IsEnabled());

  // Digits outside 2 ... 5 and a distance outside its range are refused.
  Field(page, QDlgSetNumberingWire::kIdDigits)->ChangeValue("6");
  EXPECT_FALSE(MayLeave(page));
  // Made valid before distance b is made wrong, so that the next refusal can only come from the
  // distance.
  Field(page, QDlgSetNumberingWire::kIdDigits)->ChangeValue("5");
  Field(page, QDlgSetNumberingWire::kIdDistB)->ChangeValue("15.1");
  EXPECT_FALSE(MayLeave(page));
  // 12.5 is stored as 125 tenths, which is checked in the settings taken after leaving.
  Field(page, QDlgSetNumberingWire::kIdDistB)->ChangeValue("12.5");
  ASSERT_TRUE(MayLeave(page));
  const QSettingsNumberingWire chosen = page->GetSettings();
  EXPECT_TRUE(chosen.GetOver());
  EXPECT_TRUE(chosen.GetPrefill());
  EXPECT_EQ(chosen.GetDigits(), 5);
  EXPECT_EQ(chosen.GetWireLabelDist_b(), 125);
}

// Beside the three fields a, b and c the page shows what they measure: a drawn picture
// on screen, whole, in the label placement group.
TEST_F(DocumentPropertiesTest, TheNumberingPageShowsWhatTheDistancesMeasure) {
  // No settings are given, so the page is shown with its defaults; the picture does not need any.
  QDlgSetNumberingWire* page = Show(Open<QDlgSetNumberingWire>());
  wxWindow* picture = page->FindWindow(QDlgSetNumberingWire::kIdPicture);
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return picture->IsShownOnScreen(); }));
  const wxRect shown = picture->GetScreenRect();
  EXPECT_GE(shown.width, 200);
  EXPECT_GE(shown.height, 100);
  // Compared in screen coordinates, because the picture and the top-level window have no common
  // client origin.
  EXPECT_TRUE(wxGetTopLevelParent(page)->GetScreenRect().Contains(shown)) << "not cut off";
  const wxRect field = page->FindWindow(QDlgSetNumberingWire::kIdDistC)->GetScreenRect();
  EXPECT_GT(shown.x, field.GetRight()) << "beside the fields";
  // Wire (blue), numbers (green) and measures (red) are drawn.
  int wire = 0, number = 0, measure = 0;
  // Painting happens some time after showing, so the picture is captured again and again until
  // enough coloured pixels are found or three seconds have passed.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    const wxImage img = WxTestEnv::Capture(picture);
    // Reset for each capture, so the counts do not add up over the attempts. They live outside the
    // lambda so that a failure can print the last ones.
    wire = number = measure = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
      for (int x = 0; x < img.GetWidth(); ++x) {
        const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
        // A pixel counts for a colour when one channel is high and the other two are low, so a
        // white or grey background counts for none. The limits are loose enough to accept smoothed
        // edges: (40, 40, 200) still counts as wire.
        if (b > 120 && r < 60 && g < 60) ++wire;
        if (g > 80 && r < 60 && b < 60) ++number;
        if (r > 150 && g < 90 && b < 90) ++measure;
      }
    return wire > 100 && number > 10 && measure > 60;
  }, 3000)) << wire << " " << number << " " << measure;
}

TEST_F(DocumentPropertiesTest, TheSummaryPageRebuildsTheUserFieldsWhenLeftAndKeepsTheProgramsOwn) {
  QSummInfo summary;
  summary.SetElement(L"author", L"Ann");
  summary.SetElement(L"client", L"Bo");
  summary.SetDocumentPath(L"/tmp/plan.sxe");
  summary.SetMemo(L"memo");
  // The setters above may have marked the summary changed; cleared here, the flag can later be
  // true only because of the page.
  summary.SetDirty(false);
  CSummPage* page = Open<CSummPage>();
  // The page works on this very object through the pointer, so summary must outlive the page's use
  // of it.
  page->SetSummary(&summary);
  Show(page);
  QSummFieldsGrid* grid = page->GetGrid();
  // Only author and client are listed. The path is kept among the fields too, under the key
  // "_path", but it is held back from the user.
  ASSERT_EQ(grid->GetNumberRows(), 2) << "the program's fields are not listed";
  EXPECT_EQ(grid->GetCellValue(0, 0), "author");
  EXPECT_EQ(grid->GetColLabelValue(0), "Field");
  EXPECT_FALSE(page->GetIntro()->GetLabel().empty());

  // An edit of a value, a row deleted, a new field, a name refused.
  grid->SetCellValue(0, 1, "Cy");
  // SetCellValue changes the grid silently, so the event a finished cell edit would send is built
  // by hand. Its string carries the old text, as the grid control defines it for this event.
  wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, 1);
  changed.SetString("Ann");
  grid->GetEventHandler()->ProcessEvent(changed);
  // OnDelete works on the row of the grid cursor, so the cursor is set on "client" first.
  grid->SetGridCursor(1, 0);
  page->OnDelete();
  // The new row goes in at index 1, the place the deleted one has left free.
  page->OnAdd();
  // A leading underscore marks the program's own fields, such as "_path", so a user's field may
  // not take such a name. The handler shows one message and restores the old text from the event.
  grid->SetCellValue(1, 0, "_x");
  wxGridEvent refused(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 1, 0);
  refused.SetString("");
  grid->GetEventHandler()->ProcessEvent(refused);
  EXPECT_EQ(grid->GetCellValue(1, 0), "") << "an invalid name is put back";
  EXPECT_EQ(ui.messages.size(), 1u);
  grid->SetCellValue(1, 0, "date");
  grid->SetCellValue(1, 1, "2026");

  // Leaving the page rebuilds the user's fields from the grid rows: "client" vanishes because its
  // row is gone, "date" appears, and "author" takes its new value.
  ASSERT_TRUE(MayLeave(page));
  EXPECT_TRUE(summary.GetDirty());
  EXPECT_EQ(summary.GetMemo(), L"memo");
  const auto& fields = summary.GetFields();
  EXPECT_EQ(fields.at(L"author"), L"Cy");
  EXPECT_EQ(fields.count(L"client"), 0u);
  EXPECT_EQ(fields.at(L"date"), L"2026");
  // This field had no row in the grid, so a rebuild from the rows alone would have lost it.
  EXPECT_EQ(fields.at(L"_path"), L"/tmp/plan.sxe");
}

// The sheet as the program runs it, answered by a script in place of the user.
class ExpectSheet : public wxExpectModalBase<wxPropertySheetDialog> {
 public:
  explicit ExpectSheet(std::function<int(wxPropertySheetDialog*)> script) : m_script(std::move(script)) {}

 protected:
  // Called in place of ShowModal's own loop. The value the script returns becomes the result the
  // program sees, so wxID_OK or wxID_CANCEL stands for the button pressed.
  int OnInvoked(wxPropertySheetDialog* dlg) const override { return m_script(dlg); }

 private:
  std::function<int(wxPropertySheetDialog*)> m_script;
};

TEST_F(DocumentPropertiesTest, TheStoredPageCountsTheProgramsPagesThenTheDiagrams) {
  struct Case {
    bool service;
    int stored;
    bool reportsPage;  // the diagram's first page
  };
  // Without the service page the program has five pages, 0 ... 4, so 5 is the diagram's first;
  // with it there are six and the first moves to 6. Page 4 is still one of the program's, and 99
  // is beyond the end, which falls back to page 0.
  for (const Case& c : {Case{false, 5, true}, {true, 6, true}, {false, 4, false}, {false, 99, false}}) {
    AppSettingsValues values;
    values.service = c.service;
    int page = c.stored;
    IPropertySheet& sheet = DocumentPropertySheet();
    // The sheet is shared and keeps pointers to these two locals, so they are taken back below
    // before the locals go out of scope.
    sheet.SetAppPages(&values, &page);
    DiagramPropertyPages data;
    data.refGrid.SetFieldSize(40);
    bool opened = false, onReports = false;
    wxTEST_DIALOG(
        { EXPECT_TRUE(sheet.RunWithDiagramPages(data)); },
        ExpectSheet([&](wxPropertySheetDialog* dlg) {
          // The modal loop is replaced by the script, so the initialisation it would trigger must
          // be called here; the stored page is chosen in that step.
          dlg->InitDialog();  // the sheet opens
          opened = true;
          onReports = dynamic_cast<QDlgSetReports*>(dlg->GetBookCtrl()->GetCurrentPage()) != nullptr;
          return wxID_OK;
        }));
    sheet.SetAppPages(nullptr, nullptr);
    // Checks that the script ran at all, otherwise the results recorded inside it would mean
    // nothing.
    EXPECT_TRUE(opened);
    EXPECT_EQ(onReports, c.reportsPage) << c.stored;
    EXPECT_EQ(page, c.stored == 99 ? 0 : c.stored) << "OK hands back the page shown";
    EXPECT_EQ(data.refGrid.GetFieldSize(), 40) << "a page not shown keeps the diagram's values";
  }
}

TEST_F(DocumentPropertiesTest, CancelLeavesTheDiagramsSummaryAsItWasAndOkTakesItAsOneStep) {
  QSxeDoc doc;
  // The document lives on the stack, so it must not delete itself when it is closed.
  doc.m_bAutoDelete = false;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.GetCollectionPages()->GetSummInfo()->SetElement(L"author", L"Ann");
  // Taken after the author was set, so that only what the sheet does is counted.
  const int steps = doc.GetUndoCount();
  // The stored page counts the program's five pages first, so 5 is the diagram's first page and 8
  // its fourth.
  int page = 5 + 3;  // the summary page
  AppSettingsValues values;
  IPropertySheet& sheet = DocumentPropertySheet();
  sheet.SetAppPages(&values, &page);
  // The user changes the field and turns to the description page, then answers.
  auto editAndLeave = [](wxPropertySheetDialog* dlg) {
    dlg->InitDialog();  // the sheet opens
    auto* summary = dynamic_cast<CSummPage*>(dlg->GetBookCtrl()->GetCurrentPage());
    // If the sheet opened on another page, the false ends up in edited and fails the test instead
    // of a null pointer being followed.
    if (!summary) return false;
    QSummFieldsGrid* grid = summary->GetGrid();
    // Looked up by name, so the test does not depend on the order of the rows.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
      if (grid->GetCellValue(row, 0) == "author") grid->SetCellValue(row, 1, "Bo");
    // SetSelection sends the page-changing event, unlike ChangeSelection. That event makes the
    // summary page write its fields, so the cancelled run really has a change to discard.
    dlg->GetBookCtrl()->SetSelection(static_cast<size_t>(dlg->GetBookCtrl()->GetSelection() + 1));
    return true;
  };
  bool edited = false;
  // The edit reached only the copy the sheet works on, so after Cancel the diagram keeps "Ann" and
  // its number of undo steps.
  wxTEST_DIALOG({ EXPECT_FALSE(doc.EditProperties(&sheet)); }, ExpectSheet([&](wxPropertySheetDialog* dlg) {
                  edited = editAndLeave(dlg);
                  return wxID_CANCEL;
                }));
  EXPECT_TRUE(edited);
  EXPECT_EQ(doc.GetCollectionPages()->GetSummInfo()->GetItem(L"author"), L"Ann");
  EXPECT_EQ(doc.GetUndoCount(), steps);

  // Set again so that the second run opens on the summary page whatever the first has left in the
  // variable.
  page = 5 + 3;
  wxTEST_DIALOG({ EXPECT_TRUE(doc.EditProperties(&sheet)); }, ExpectSheet([&](wxPropertySheetDialog* dlg) {
                  edited = editAndLeave(dlg);
                  return wxID_OK;
                }));
  sheet.SetAppPages(nullptr, nullptr);
  EXPECT_EQ(doc.GetCollectionPages()->GetSummInfo()->GetItem(L"author"), L"Bo");
  // However many fields were changed, OK adds a single undo step for the whole sheet.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

}  // namespace
