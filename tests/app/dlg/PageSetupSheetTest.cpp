// The page setup sheet and its pages: the scale page's choices and sizes, the page
// selection, the paper pages' orientation and refused values, the page name and its
// variables, the title block's distances; the remembered tab and a refused width with
// real input.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "FakeShellUi.h"
#include "TestUtil.h"
#include "PrinterInfo.h"
#include "WxEnglishTest.h"
#include "dlg/QDlgDimStyleManager.h"
#include "dlg/QDlgPagePrint.h"
#include "dlg/QDlgPageVariables.h"
#include "dlg/QPageSetupPages.h"
#include "dlg/QPage_Setup_Sheets.h"
#include "FileSys.h"
#include "dlg/QSummFieldsGrid.h"
#include "documents/QDocSxe.h"
#include "drawing/QDimStyleManager.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "reports/QDlgSetReports.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

CStringArray Names(std::initializer_list<const wchar_t*> names) {
  CStringArray out;
  for (const wchar_t* n : names) out.Add(n);
  return out;
}

// A click in the middle of the window, as a user's.
void ClickOn(wxUIActionSimulator& sim, const wxWindow* window) {
  const wxRect r = window->GetScreenRect();
  sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
  WxTestEnv::Pump(50);
  sim.MouseClick();
}

class PageSetupSheetTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    QTranslator::GetTranslator();
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnNewDocument());
    sheet.fullForm = true;
    sheet.page = doc.GetPageDoc(0);
    sheet.pageNames = Names({L"1", L"2", L"3"});
    sheet.currentIndex = 2;
    sheet.summary.SetPageAbbr(L"3");
    sheet.print.SetSheetSize(CSize(297, 210));
  }
  // The sheet on screen, on the tab given.
  QPage_Setup_Sheets* Open(int tab) {
    QSettings::GetInstance()->SetCurrentTabInPageSetup(tab);
    auto* dialog = new QPage_Setup_Sheets(nullptr, sheet);
    dialog->Show();
    WxTestEnv::Pump(50);
    return dialog;
  }
  // Shows the tab as a user's click does.
  static void ShowTab(QPage_Setup_Sheets* dialog, int tab) {
    dialog->GetBookCtrl()->SetSelection(static_cast<size_t>(tab));
    WxTestEnv::Pump(20);
  }

  FakeShellUi ui;
  QSxeDoc doc;
  PageSetupSheet sheet;
};

TEST_F(PageSetupSheetTest, ScalePageChoosesTheListedOrCustomScaleAndShowsTheSize) {
  EXPECT_EQ(QDlgPageScale::FormatScale(-10), L"10:1");
  EXPECT_EQ(QDlgPageScale::FormatScale(1), L"1:1");
  EXPECT_EQ(QDlgPageScale::FormatScale(1000), L"1:1000");
  struct Case {
    int scale;
    bool custom;
    const char* shown;  // the list's selection or the custom field
  };
  for (const Case& c : {Case{100, false, "1:100"}, {3, true, "3"}, {0, false, "No scale"}, {-10, false, "10:1"}}) {
    sheet.scale = c.scale;
    QPage_Setup_Sheets* dialog = Open(4);
    QDlgPageScale* page = dialog->m_scale;
    EXPECT_EQ(page->IsCustom(), c.custom) << c.scale;
    if (c.custom) {
      EXPECT_EQ(page->GetCustomField()->GetValue(), c.shown);
      EXPECT_FALSE(page->GetList()->IsEnabled());
    } else {
      EXPECT_EQ(page->GetList()->GetStringSelection(), c.shown);
      EXPECT_FALSE(page->GetCustomField()->IsEnabled());
    }
    EXPECT_EQ(page->GetWidthText().IsEmpty(), c.scale == 0) << c.scale;
    EXPECT_EQ(page->GetScale(), c.scale);
    dialog->Destroy();
    WxTestEnv::Pump(10);
  }

  // Typed in the custom field: the page's width (277 mm inside its margins) 25 times
  // larger, then three times smaller.
  ASSERT_EQ(sheet.page->GetRect().Width(), 2770);
  sheet.scale = 3;
  QPage_Setup_Sheets* dialog = Open(4);
  QDlgPageScale* page = dialog->m_scale;
  page->GetCustomField()->SetValue("25");
  EXPECT_EQ(page->GetWidthText(), L"692.5 cm");
  page->GetCustomField()->SetValue("-3");
  EXPECT_EQ(page->GetWidthText().Left(2), L"92");
  EXPECT_EQ(page->GetWidthText().Right(3), L" mm");
  ASSERT_TRUE(dialog->TryOk());
  EXPECT_EQ(sheet.scale, -3);
}

TEST_F(PageSetupSheetTest, PageSelectionAddsEachPageOnceAndTellsCaseApart) {
  CStringArray output;
  QDlgSelectPages dialog(output, nullptr);
  dialog.SetPages(Names({L"1", L"a", L"A"}));
  dialog.OnInitDialog();
  wxListBox* all = dialog.GetAllList();
  wxListBox* chosen = dialog.GetChosenList();
  for (int round = 0; round < 2; ++round) {
    all->SetSelection(1);
    dialog.OnAdd();
  }
  ASSERT_EQ(chosen->GetCount(), 1u);
  wxArrayInt left;
  EXPECT_EQ(all->GetSelections(left), 0) << "the left selection is cleared";
  // "A" is another page than "a".
  all->SetSelection(2);
  dialog.OnAdd();
  ASSERT_EQ(chosen->GetCount(), 2u);
  EXPECT_EQ(chosen->GetString(1), "A");
  chosen->SetSelection(0);
  dialog.OnRemove();
  ASSERT_EQ(chosen->GetCount(), 1u);
  EXPECT_EQ(chosen->GetString(0), "A");
  dialog.OnAddAll();
  EXPECT_EQ(chosen->GetCount(), 3u);

  // "<<" then OK: nothing chosen.
  dialog.OnRemoveAll();
  const int result = WxTestEnv::RunModal(dialog, [&] {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(output.GetSize(), 0);
}

TEST_F(PageSetupSheetTest, PaperPagesTurnOnlyWhatTheirSourceAllows) {
  // A printer's paper of 4961 x 7016 pixels at 600 dpi: an upright A4.
  PrinterPage printer;
  printer.physWidth = 4961;
  printer.physHeight = 7016;
  EXPECT_EQ(QDlgPagePrint::SheetOfPrinterPage(printer), CSize(210, 297));

  sheet.print.SetPaperSizeEnum(256);
  sheet.print.SetFormName(L"Roll");
  sheet.size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_PREDEFINED);
  sheet.size.SetSheetSize(CSize(297, 210));
  QPage_Setup_Sheets* dialog = Open(0);
  QDlgPagePrint* print = dialog->m_print;
  // A printer's own paper: the printer option, A4 shown in the inactive list.
  EXPECT_EQ(print->GetPaperSource(), 0);
  EXPECT_FALSE(print->IsPaperListActive());
  EXPECT_EQ(print->GetPaperList()->GetItemValue(print->GetPaperList()->GetSelection()), 9);
  EXPECT_EQ(print->GetDescription(), L"Roll\n297 x 210 mm");
  print->TakePrinterPaper(256, L"Upright", &printer);
  EXPECT_EQ(print->GetOrientation(), 0);
  EXPECT_EQ(print->GetPrintSettings().GetSheetSize(), CSize(210, 297));

  // The size page: a predefined paper turns to the orientation chosen, a custom one not.
  ShowTab(dialog, 1);
  QDlgPageSize* size = dialog->m_size;
  static_cast<wxRadioButton*>(size->FindWindow(QDlgPageSize::kIdPortrait))->SetValue(true);
  ASSERT_TRUE(size->OnApply());
  EXPECT_EQ(size->GetSizeSettings().GetPA(), CSize(210, 297));
  size->SetSource(1);
  EXPECT_FALSE(size->FindWindow(QDlgPageSize::kIdAcross)->IsEnabled());
  size->GetField(QDlgPageSize::kIdWidth)->ChangeValue("297");
  size->GetField(QDlgPageSize::kIdHeight)->ChangeValue("210");
  ASSERT_TRUE(size->OnApply());
  EXPECT_EQ(size->GetSizeSettings().GetPA(), CSize(297, 210));
}

TEST_F(PageSetupSheetTest, RefusedValuesKeepTheSheetOnTheirPage) {
  QPage_Setup_Sheets* dialog = Open(0);
  // A zoom of 0 would divide by zero when the page prints.
  dialog->m_print->GetField(QDlgPagePrint::kIdZoom)->ChangeValue("0");
  EXPECT_FALSE(dialog->TryOk());
  EXPECT_EQ(ui.messages.size(), 1u);
  dialog->m_print->GetField(QDlgPagePrint::kIdZoom)->ChangeValue("10000");
  EXPECT_TRUE(dialog->TryOk());
  EXPECT_EQ(sheet.print.Get_Print_Zoom(), 10000);

  // A page never shown is neither checked nor read.
  QPageSizeSettings before = sheet.size;
  dialog->m_size->GetField(QDlgPageSize::kIdLeft)->ChangeValue("500");
  EXPECT_TRUE(dialog->TryOk());
  EXPECT_EQ(sheet.size, before);
  ShowTab(dialog, 1);
  EXPECT_FALSE(dialog->TryOk());
  EXPECT_EQ(dialog->GetBookCtrl()->GetSelection(), 1);
}

TEST_F(PageSetupSheetTest, PageNameIsCheckedAndVariablesAreWrittenBack) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pages");
  struct Case {
    int mode;
    const wchar_t* name;
    bool accepted;
  };
  for (const Case& c : {Case{0, L"2", false}, {0, L" 3 ", true}, {1, L"2", true}, {0, L"_x", false},
                        {0, L"a/b", false}, {0, L"", false}, {0, L"P2", true}}) {
    ui.messages.clear();
    QDlgPageVariables page(frame, sheet.pageNames, 2, c.mode);
    page.OnInitDialog();
    page.GetNameField()->ChangeValue(c.name);
    EXPECT_EQ(page.OnApply(), c.accepted) << ToUtf8(c.name) << " mode " << c.mode;
    EXPECT_EQ(ui.messages.empty(), c.accepted);
    if (c.accepted) EXPECT_EQ(page.m_summInfo.GetPageAbbr(), CString(c.name).Trim());
    if (c.mode == 0 && CString(c.name) == L"2") EXPECT_NE(ui.messages.back().Find(L"exists"), -1);
  }

  // Program fields stay out of the grid; a later row of the same name wins; a row
  // without a name is dropped.
  QSummInfo summary;
  summary.SetPageAbbr(L"3");
  summary.SetElement(L"author", L"Ann");
  summary.SetMemo(L"memo");
  summary.SetDimUnit(L"mm");
  QDlgPageVariables page(frame, sheet.pageNames, 2, 0);
  page.m_summInfo = summary;
  page.OnInitDialog();
  wxGrid* grid = page.GetGrid();
  ASSERT_EQ(grid->GetNumberRows(), 1);
  EXPECT_EQ(grid->GetCellValue(0, 0), "author");
  for (auto [name, value] : {std::pair{"k", "A"}, {"k", "B"}, {"", "lost"}}) {
    page.OnAdd();
    grid->SetCellValue(grid->GetNumberRows() - 1, 0, name);
    grid->SetCellValue(grid->GetNumberRows() - 1, 1, value);
  }
  ASSERT_TRUE(page.OnApply());
  const std::map<CString, CString> expected{{L"_pa", L"3"}, {L"author", L"Ann"}, {L"k", L"B"}};
  EXPECT_EQ(page.m_summInfo.GetFields(), expected);
  EXPECT_EQ(page.m_summInfo.GetMemo(), L"memo");
}

TEST_F(PageSetupSheetTest, TitleBlockDistancesAreTenthsRoundedWithinTenMillimetres) {
  QKbxPosition position;
  position.SetHorDist(25);
  position.SetVerDist(-5);
  sheet.titleBlock.FromPosition(position);
  QPage_Setup_Sheets* dialog = Open(3);
  auto* hor = static_cast<wxTextCtrl*>(dialog->m_titleBlock->FindWindow(QDlgTb::kIdHor));
  auto* ver = static_cast<wxTextCtrl*>(dialog->m_titleBlock->FindWindow(QDlgTb::kIdVer));
  EXPECT_EQ(hor->GetValue(), "2.5");
  EXPECT_EQ(ver->GetValue(), "-0.5");
  struct Case {
    const char* typed;
    bool accepted;
    int tenths;
  };
  for (const Case& c : {Case{"2.3", true, 23}, {"1,5", true, 15}, {"-10", true, -100}, {"10.5", false, 0},
                        {"abc", false, 0}}) {
    ui.messages.clear();
    hor->ChangeValue(c.typed);
    EXPECT_EQ(dialog->TryOk(), c.accepted) << c.typed;
    EXPECT_EQ(ui.messages.empty(), c.accepted) << c.typed;
    if (!c.accepted) continue;
    QKbxPosition out;
    sheet.titleBlock.ToPosition(out);
    EXPECT_EQ(out.GetHorDist(), c.tenths) << c.typed;
    EXPECT_EQ(out.GetVerDist(), -5);
  }
  // Removing the file: the name empty, reload and remove disabled, the file to be loaded.
  hor->ChangeValue("1");
  dialog->m_titleBlock->TakeFile(CString());
  EXPECT_FALSE(dialog->m_titleBlock->FindWindow(QDlgTb::kIdReload)->IsEnabled());
  EXPECT_FALSE(dialog->m_titleBlock->FindWindow(QDlgTb::kIdRemove)->IsEnabled());
  ASSERT_TRUE(dialog->TryOk());
  EXPECT_TRUE(sheet.titleBlock.name.IsEmpty());
  EXPECT_TRUE(sheet.titleBlock.reload);
}

// Real input: the title block's file is shown as the system writes paths, before and after
// a click on Change; the page still gives the file back in its stored form.
TEST_F(PageSetupSheetTest, TheTitleBlockFileIsShownAsASystemPath) {
  testutil::TempDir dir;
  const CString old = FileSys::ToStoredPath(dir / "old.kbx");
  const CString chosen = FileSys::ToStoredPath(dir / "new.kbx");
  sheet.titleBlock.useTb = true;
  sheet.titleBlock.name = old;
  QPage_Setup_Sheets* dialog = Open(3);
  auto* shown = dynamic_cast<wxStaticText*>(dialog->m_titleBlock->FindWindow(QDlgTb::kIdFile));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetLabel(), wxString((dir / "old.kbx").string()));
  ui.files = {chosen};
  wxUIActionSimulator sim;
  ClickOn(sim, dialog->m_titleBlock->FindWindow(QDlgTb::kIdChange));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ui.files.empty(); }));
  WxTestEnv::Pump(50);
  EXPECT_EQ(shown->GetLabel(), wxString((dir / "new.kbx").string()));
  // The chooser started inside the library's title-block folder and showed title blocks.
  ASSERT_FALSE(ui.proposals.empty());
  const std::filesystem::path start = FileSys::ToFsPath(ui.proposals.back());
  EXPECT_EQ(start.filename(), "") << start;
  EXPECT_EQ(start.parent_path().filename(), "_TB") << start;
  EXPECT_EQ(ui.fileFilters.back().Left(13), L"Title blocks ") << ToUtf8(ui.fileFilters.back());
  ASSERT_TRUE(dialog->TryOk());
  EXPECT_EQ(sheet.titleBlock.name, chosen);
  dialog->Destroy();
  WxTestEnv::Pump(20);
}

// Real input: the third tab clicked and the sheet cancelled; the next sheet opens there.
TEST_F(PageSetupSheetTest, TheTabClickedIsRememberedAfterCancel) {
  QSettings::GetInstance()->SetCurrentTabInPageSetup(0);
  {
    QPage_Setup_Sheets dialog(nullptr, sheet);
    const int result = WxTestEnv::RunModal(dialog, [&] {
      auto* book = dynamic_cast<wxNotebook*>(dialog.GetBookCtrl());
      ASSERT_NE(book, nullptr);
      // The tab strip lies along the top of the book: find the third tab on it.
      wxPoint tab(-1, -1);
      for (int y = 2; y < 40 && tab.x < 0; y += 3)
        for (int x = 2; x < book->GetSize().x; x += 4)
          if (book->HitTest(wxPoint(x, y)) == 2) {
            tab = wxPoint(x + 6, y + 2);
            break;
          }
      ASSERT_GE(tab.x, 0);
      wxUIActionSimulator sim;
      sim.MouseMove(book->ClientToScreen(tab));
      WxTestEnv::Pump(50);
      sim.MouseClick();
      WxTestEnv::WaitUntil([&] { return book->GetSelection() == 2; });
      ClickOn(sim, dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
  }
  EXPECT_EQ(QSettings::GetInstance()->GetCurrentTabInPageSetup(), 2);
  QPage_Setup_Sheets again(nullptr, sheet);
  again.Show();
  WxTestEnv::Pump(50);
  EXPECT_EQ(again.GetBookCtrl()->GetSelection(), 2);
}

// Real input: a custom width of 99 typed and OK clicked: the range message, the sheet open.
TEST_F(PageSetupSheetTest, AWidthBelowTheRangeIsRefusedAtOk) {
  sheet.size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
  QSettings::GetInstance()->SetCurrentTabInPageSetup(1);
  QPage_Setup_Sheets dialog(nullptr, sheet);
  bool openAfterOk = false;
  const int result = WxTestEnv::RunModal(dialog, [&] {
    wxTextCtrl* width = dialog.m_size->GetField(QDlgPageSize::kIdWidth);
    width->SetFocus();
    width->SelectAll();
    WxTestEnv::Pump(30);
    wxUIActionSimulator sim;
    sim.Text("99");
    WxTestEnv::WaitUntil([&] { return width->GetValue() == "99"; });
    ClickOn(sim, dialog.FindWindow(wxID_OK));
    WxTestEnv::WaitUntil([&] { return !ui.messages.empty(); });
    WxTestEnv::Pump(50);
    openAfterOk = dialog.IsModal();
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_TRUE(openAfterOk);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], L"Please enter a whole number from 100 to 10000.");
}

// Real input: the dimension styles tab shows the library's styles with the page's own
// selected; the style clicked is the one the sheet gives back. Unseen, the tab gives
// back the page's style unchanged.
TEST_F(PageSetupSheetTest, TheDimensionStyleClickedIsTheOneGivenBack) {
  testutil::TempDir lib;
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(lib.path()));
  for (const wchar_t* name : {L"Alpha", L"Beta"}) ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(name)));
  sheet.dimStyle = L"Beta";
  {
    QSettings::GetInstance()->SetCurrentTabInPageSetup(0);
    QPage_Setup_Sheets dialog(nullptr, sheet);
    const int result = WxTestEnv::RunModal(dialog, [&] { dialog.EndModal(dialog.TryOk() ? wxID_OK : wxID_CANCEL); });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(sheet.dimStyle, L"Beta");
  }
  QSettings::GetInstance()->SetCurrentTabInPageSetup(5);
  QPage_Setup_Sheets dialog(nullptr, sheet);
  CString shownAtOpen;
  const int result = WxTestEnv::RunModal(dialog, [&] {
    ASSERT_EQ(dialog.GetBookCtrl()->GetCurrentPage(), dialog.m_dimStyle);
    wxListBox* list = dialog.m_dimStyle->GetList();
    WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); });
    WxTestEnv::Pump(100);
    shownAtOpen = dialog.m_dimStyle->GetSelectedName();
    // The library's two and the page's own "standard".
    ASSERT_EQ(list->GetCount(), 3u);
    // The first row ("Alpha", the list is sorted) lies at the top of the list.
    const wxRect r = list->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(r.x + r.width / 2, r.y + 8);
    WxTestEnv::Pump(50);
    sim.MouseClick();
    WxTestEnv::WaitUntil([&] { return list->GetSelection() == 0; });
    ClickOn(sim, dialog.FindWindow(wxID_OK));
    if (!WxTestEnv::WaitUntil([&] { return !dialog.IsModal(); }, 3000)) dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(shownAtOpen, L"Beta");
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(sheet.dimStyle, L"Alpha");
}

// Real input: "Add" clicked, a name and a value typed at once; OK gives them back.
TEST_F(PageSetupSheetTest, TheRowAddedTakesWhatIsTypedNext) {
  QSettings::GetInstance()->SetCurrentTabInPageSetup(2);
  QPage_Setup_Sheets dialog(nullptr, sheet);
  const int result = WxTestEnv::RunModal(dialog, [&] {
    wxUIActionSimulator sim;
    ClickOn(sim, dialog.m_variables->FindWindow(QDlgPageVariables::kIdAdd));
    wxGrid* grid = dialog.m_variables->GetGrid();
    WxTestEnv::WaitUntil([&] { return grid->GetNumberRows() == 1; });
    WxTestEnv::Pump(50);
    sim.Text("owner");
    sim.Char(WXK_TAB);
    WxTestEnv::WaitUntil([&] { return grid->GetCellValue(0, 0) == "owner"; });
    sim.Text("Bo");
    sim.Char(WXK_RETURN);
    WxTestEnv::WaitUntil([&] { return grid->GetCellValue(0, 1) == "Bo"; });
    ClickOn(sim, dialog.FindWindow(wxID_OK));
    if (!WxTestEnv::WaitUntil([&] { return !dialog.IsModal(); }, 3000)) dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(sheet.summary.GetItem(L"owner"), L"Bo");
}

}  // namespace
