// The report grid handler on a grid in memory over a small wired diagram: the header
// row's column operations with their undo steps, cell edits written into the diagram and
// undone, the typed row values, the list of pages sorted, CSV files and the filter sheet.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../common/reports/MemoryGrid.h"
#include "../../common/reports/WiredDiagram.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "LocaleScope.h"
#include "RecordingDoc.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QSummInfo.h"
#include "foundation/QTranslator.h"
#include "reports/QReportGridBom.h"
#include "reports/QReportGridHandler.h"
#include "reports/QReportGridLoc.h"
#include "reports/QReportGridLop.h"
#include "views/QSxeDoc.h"

namespace {

using Columns = std::vector<std::shared_ptr<QBillColumn>>;
using testutil::MemoryGrid;

using Diagram = testutil::RecordingDoc<QSxeDoc>;

// Names in display order, so a test can compare a whole arrangement of columns with one expected
// list.
std::vector<CString> Names(const Columns& columns) {
  std::vector<CString> names;
  for (const auto& c : columns) names.push_back(c->GetNameInt());
  return names;
}

// The handler is given the addresses of the grid, the document and a report that lives in the test
// body. Members are destroyed in reverse order of declaration, so the handler goes first, then the
// grid, the diagram helper and the document it was built on, and the fakes last.
class ReportGridHandlerTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    // The expected captions and messages are English. Dropping the translator after the language
    // is set keeps one made for an earlier test from answering; TearDown drops it again for the
    // test that follows.
    QSettings::GetInstance()->SetLang(L"English");
    QTranslator::DeleteTranslator();
    QSettings::GetInstance()->SetUseUndo(1);
    d = std::make_unique<testutil::WiredDiagram>(doc.GetCollectionPages());
    // The checkpoint comes after the diagram is filled, so that undoing the first recorded step
    // leads back to the wired diagram and not to an empty document.
    doc.InitialCheckPoint();
  }
  void TearDown() override {
    QTranslator::DeleteTranslator();
    FreshSettingsTest::TearDown();
  }

  // The report filled into the grid and handed to the handler.
  void Show(QReportPage& report) {
    report.ReloadFromDoc(doc.GetCollectionPages(), false);
    // A fresh grid takes the place of the old one, so no rows or columns of a report shown earlier
    // remain. The member's address stays the same, which lets a test call Show again at any time
    // with the same handler.
    grid = MemoryGrid();
    report.RefreshGrid(doc.GetCollectionPages(), &grid, false);
    handler.SetPage(&report);
    handler.SetDocument(&doc);
    handler.SetGrid(&grid);
  }
  // The search starts at row 1 because row 0 holds the headings. A missing text is recorded as a
  // failure without ending the test, and the caller gets -1, which is no valid row.
  int RowOf(const CString& text, int column = 0) {
    for (int r = 1; r < grid.GetRowCount(); ++r)
      if (grid.GetItemText(r, column) == text) return r;
    ADD_FAILURE() << "no row " << ToUtf8(text);
    return -1;
  }
  // Types the text into the cell as the user does, and tells the handler.
  bool Edit(int row, int column, const CString& text) {
    // The text has to be in the grid first: the handler is told only the row and column, so the
    // new value can reach it only through the cell.
    grid.SetItemText(row, column, text);
    return handler.OnCellEdited(row, column);
  }
  // Looks the symbol up afresh on every call. Tests use it after undo and redo instead of keeping
  // a pointer, since the diagram may then hold another object for the same reference.
  CElem* Symbol(const CString& ref) {
    std::vector<CElem*> all;
    doc.GetCollectionPages()->GetAllCElems(all);
    for (CElem* e : all)
      if (e->GetRefText() == ref) return e;
    return nullptr;
  }
  // Reads a summary field of the page with that name; a field that is not set gives an empty
  // string. The page must exist, because the index found goes into GetAt unchecked.
  CString Field(const CString& page, const CString& field) {
    QCollectionPages* pages = doc.GetCollectionPages();
    const QSummInfo* summary = pages->GetAt(pages->GetPageIndexByName(page)).GetSummInfo();
    const auto it = summary->GetFields().find(field);
    return it == summary->GetFields().end() ? CString() : it->second;
  }

  FakeShellUi ui;
  FakeDialogs dialogs;
  Diagram doc;
  std::unique_ptr<testutil::WiredDiagram> d;
  MemoryGrid grid;
  QReportGridHandler handler;
};

// The cases run on one report and build on each other: each expected list starts from the
// arrangement the case before it left, so a case cannot be moved or removed without changing those
// after it.
TEST_F(ReportGridHandlerTest, ColumnOperationsChangeACopyRecordTheirStepAndRefill) {
  QReportGridBom bom;
  Show(bom);
  // This copy of the list shares ownership of the column objects, so the four first columns stay
  // alive and can be compared with the report's columns at the end.
  const Columns original = bom.GetColumns();
  ASSERT_EQ(Names(original), (std::vector<CString>{L"_name", L"_ref", L"_type", L"_zone"}));
  QBillColumn added(L"Maker", L"Maker", 2);
  // Stands for the user who confirms the column dialog: whatever is put into the result is the
  // column the handler inserts.
  dialogs.reportColumn = [&](const std::vector<QBillColumn>&, const QBillColumn*, bool, QBillColumn& result) {
    result = added;
    return true;
  };

  struct Case {
    const char* what;
    std::function<void()> run;
    std::vector<CString> names;
    const wchar_t* caption;  // null: nothing recorded
  };
  // The two moves beyond an edge leave the order alone and record nothing. Then "left" on index 2
  // swaps "_type" with "_ref", and "right" on index 0 swaps "_name" with "_type". A new column
  // goes behind the given one: after index 1 it stands at 2, after the last index 4 it stands at
  // 5.
  const std::vector<Case> cases = {
      {"left of the first", [&] { handler.MoveColumnLeft(0); }, {L"_name", L"_ref", L"_type", L"_zone"}, nullptr},
      {"right of the last", [&] { handler.MoveColumnRight(3); }, {L"_name", L"_ref", L"_type", L"_zone"}, nullptr},
      {"left", [&] { handler.MoveColumnLeft(2); }, {L"_name", L"_type", L"_ref", L"_zone"}, L"swapped columns"},
      {"right", [&] { handler.MoveColumnRight(0); }, {L"_type", L"_name", L"_ref", L"_zone"}, L"swapped columns"},
      {"add after", [&] { handler.AddColumn(1); }, {L"_type", L"_name", L"Maker", L"_ref", L"_zone"}, L"added column"},
      {"add after the last",
       [&] { handler.AddColumn(4); },
       {L"_type", L"_name", L"Maker", L"_ref", L"_zone", L"Maker"},
       L"added column"},
      {"align", [&] { handler.AlignColumn(0, 1); }, {L"_type", L"_name", L"Maker", L"_ref", L"_zone", L"Maker"},
       L"aligned column"},
  };
  for (const Case& c : cases) {
    // Emptied before each case, so the comparison below sees the steps of this case alone and a
    // null caption can demand that there are none.
    doc.captions.clear();
    c.run();
    EXPECT_EQ(Names(bom.GetColumns()), c.names) << c.what;
    EXPECT_EQ(doc.captions, c.caption ? std::vector<CString>{c.caption} : std::vector<CString>{}) << c.what;
    // The grid shows the columns now held.
    EXPECT_EQ(static_cast<size_t>(grid.GetColumnCount()), c.names.size()) << c.what;
  }
  // The aligned column is "_type", which began at index 2 and reached index 0 through the two
  // moves. That is why it is compared with original[2] below.
  EXPECT_EQ(bom.GetColumns()[0]->GetAlign(), 1);
  EXPECT_EQ(grid.GetItemText(0, 0), L"Type");
  // The column the report shared before was not touched: the change is a new column.
  EXPECT_EQ(original[2]->GetAlign(), 0);
  EXPECT_NE(bom.GetColumns()[0], original[2]);
}

TEST_F(ReportGridHandlerTest, DeleteAsksAndKeepsTheLastColumnAndDialogsThatCancelChangeNothing) {
  QReportGridBom bom;
  Show(bom);
  // The answer for the next question. With No the question is still shown, naming the column by
  // its heading "Reference" and not by "_ref", and all four columns stay.
  ui.answers = {IDNO};
  handler.DeleteColumn(1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], L"Do you wish to delete this column?\n\nReference");
  EXPECT_EQ(bom.GetColumns().size(), 4u);

  // Deleting index 0 three times removes "_name", "_ref" and "_type" in turn, as the rest move up
  // each time; "_zone" is left.
  for (int i = 0; i < 3; ++i) {
    ui.answers = {IDYES};
    handler.DeleteColumn(0);
  }
  EXPECT_EQ(Names(bom.GetColumns()), (std::vector<CString>{L"_zone"}));
  EXPECT_EQ(doc.captions, (std::vector<CString>(3, L"deleted column")));
  ui.answers = {IDYES};
  handler.DeleteColumn(0);
  // One question answered No, three answered Yes and this one make five. The Yes has no effect
  // here: a report keeps at least one column, and no fourth step is recorded.
  EXPECT_EQ(ui.messages.size(), 5u) << "asked also for the last column";
  EXPECT_EQ(bom.GetColumns().size(), 1u);
  EXPECT_EQ(doc.captions.size(), 3u);

  // A dialog that is cancelled, or missing, changes nothing.
  handler.AddColumn(0);
  handler.EditColumn(0);
  dialogs.reportColumn = [](const std::vector<QBillColumn>&, const QBillColumn*, bool, QBillColumn&) { return false; };
  handler.AddColumn(0);
  handler.EditColumn(0);
  EXPECT_EQ(Names(bom.GetColumns()), (std::vector<CString>{L"_zone"}));
  EXPECT_EQ(doc.captions.size(), 3u);
}

TEST_F(ReportGridHandlerTest, EditColumnOffersTheReportsColumnsAndReplacesTheOneEdited) {
  QReportGridBom bom;
  Show(bom);
  std::vector<CString> offered;
  CString edited;
  // Notes what the dialog is given before it answers: the columns on offer, the column being
  // edited, which may be null, and whether the user may enter one of their own.
  dialogs.reportColumn = [&](const std::vector<QBillColumn>& predefined, const QBillColumn* column, bool allowOwn,
                             QBillColumn& result) {
    for (const auto& p : predefined) offered.push_back(p.GetNameInt());
    edited = column ? column->GetNameInt() : L"(none)";
    EXPECT_TRUE(allowOwn);
    result = QBillColumn(L"_zone", L"Zone", 0);
    return true;
  };
  handler.EditColumn(1);
  EXPECT_EQ(offered, (std::vector<CString>{L"_name", L"_ref", L"_type", L"_zone"}));
  EXPECT_EQ(edited, L"_ref");
  // The result takes the place of "_ref" at index 1. "_zone" now stands there twice: a column that
  // is already shown is not refused.
  EXPECT_EQ(Names(bom.GetColumns()), (std::vector<CString>{L"_name", L"_zone", L"_type", L"_zone"}));
  EXPECT_EQ(grid.GetItemText(0, 1), L"Zone");
  EXPECT_EQ(doc.captions, (std::vector<CString>{L"edited column"}));
}

TEST_F(ReportGridHandlerTest, HeaderMenuOnlyOnTheHeaderRowAndNotForAGroupedReport) {
  QReportGridBom bom;
  Show(bom);
  std::vector<PopupMenuItem> shown;
  UINT answer = QReportGridHandler::kCmdMoveRight;
  // Plays the popup menu: it keeps the items offered and answers as if "move right" had been
  // chosen. An empty list afterwards means that no menu was opened.
  auto track = [&](const std::vector<PopupMenuItem>& items) {
    shown = items;
    return answer;
  };
  handler.OnHeaderRightClick(1, 0, track);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Names(bom.GetColumns())[0], L"_name");

  handler.OnHeaderRightClick(0, 0, track);
  ASSERT_EQ(shown.size(), 11u);
  EXPECT_EQ(shown[0].text, L"New Column...");
  EXPECT_EQ(shown[2].command, 0u);
  EXPECT_EQ(shown[10].command, QReportGridHandler::kCmdColumnProperties);
  // The chosen command acts on the column that was clicked: "_name" went from index 0 to 1. The
  // click on row 1 above left it at 0.
  EXPECT_EQ(Names(bom.GetColumns())[1], L"_name");

  shown.clear();
  // Grouping is checked before the menu is built, so the user gets an echoed text instead of a
  // menu and no command can run.
  bom.SetGrouped(true);
  handler.OnHeaderRightClick(0, 0, track);
  EXPECT_TRUE(shown.empty());
  ASSERT_EQ(ui.echoes.size(), 1u);
  EXPECT_EQ(ui.echoes[0], QTranslator::GetTranslator()->TranslateString(L"ids_grouped_no_context_menu"));
}

TEST_F(ReportGridHandlerTest, CellEditWritesTheSymbolsAttributeUndoablyAndOnlyWhileTheSymbolExists) {
  QReportGridBom bom;
  Show(bom);
  // Starts at a value that is neither answer, so the check proves that the handler wrote the
  // result: -1 for a read-only column, 0 for one that can be edited.
  int result = 5;
  handler.CanEditCell(0, result);  // "_name" is read-only
  EXPECT_EQ(result, -1);
  handler.CanEditCell(2, result);
  EXPECT_EQ(result, 0);

  const int row = RowOf(L"K1", 1);
  // The row's data in column 0 carries the symbol itself. This is the link by which an edit finds
  // its target, whatever order the rows stand in.
  EXPECT_EQ(grid.GetItemData(row, 0).GetObject(), Symbol(L"K1"));
  ASSERT_TRUE(Edit(row, 2, L"48V"));
  EXPECT_EQ(Symbol(L"K1")->GetTypeText(), L"48V");
  EXPECT_EQ(doc.captions, (std::vector<CString>{L"edited BOM"}));

  doc.Undo();
  EXPECT_EQ(Symbol(L"K1")->GetTypeText(), L"24V");
  doc.Redo();
  EXPECT_EQ(Symbol(L"K1")->GetTypeText(), L"48V");

  // A row whose symbol the diagram no longer holds keeps its edit in the grid.
  Show(bom);
  // The row is looked up while the symbol is still in the diagram. Removing the symbol does not
  // refresh the grid, so the row stays and still refers to it.
  const int k2 = RowOf(L"K2", 1);
  CElem* gone = Symbol(L"K2");
  ASSERT_EQ(doc.GetPageDoc(1)->Remove(gone), 1);
  EXPECT_FALSE(Edit(k2, 2, L"12V"));
  EXPECT_EQ(gone->GetTypeText(), L"24V");
  // The one caption is that of the first edit; the refused edit adds no step.
  EXPECT_EQ(doc.captions.size(), 1u);
}

TEST_F(ReportGridHandlerTest, CableRowCarriesTheCableAndItsEditReachesEveryCableSymbol) {
  QReportGridLoc loc;
  Show(loc);
  const int row = RowOf(L"W1");
  const QRowData data = grid.GetItemData(row, 0);
  EXPECT_TRUE(data.IsCable());
  EXPECT_EQ(data.GetObject(), nullptr) << "a cable row is no object";
  EXPECT_EQ(data.GetPage(), -1);
  // Typed as a list of wires would, the edit does not take the cable's row for an object.
  EXPECT_FALSE(handler.ApplyObjectEdit(row, L"_type", L"X"));

  ASSERT_TRUE(Edit(row, 1, L"NYM 3x1.5"));
  // Cable W1 is drawn with two symbols. Counting them keeps the loop from passing when it finds
  // none, and the single caption shows that both changes form one undo step.
  std::vector<QCableSymbol*> symbols;
  doc.GetCollectionPages()->GetAllCableSymbols(symbols);
  int changed = 0;
  for (QCableSymbol* s : symbols)
    if (s->GetName() == L"W1") {
      EXPECT_EQ(s->GetCableType(), L"NYM 3x1.5");
      ++changed;
    }
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(doc.captions, (std::vector<CString>{L"edited BOM"}));
}

TEST_F(ReportGridHandlerTest, SortedListOfPagesEditsThePageOfTheRowAndUndoRedoFollow) {
  QCollectionPages* pages = doc.GetCollectionPages();
  d->p1->GetProps()->GetSummInfo()->SetElement(L"Title", L"Power");
  d->p2->GetProps()->GetSummInfo()->SetElement(L"Title", L"Control");
  pages->AddPage(QOnePage());  // an entry without a summary: no row
  d->AddPage(L"3")->GetProps()->GetSummInfo()->SetElement(L"Title", L"Wiring");
  // A second checkpoint, so that undo leads back to the titles set here and not to the diagram
  // from SetUp.
  doc.InitialCheckPoint();
  QReportGridLop lop;
  Show(lop);
  grid.SortItems(0, 0);  // descending: Wiring, Power, Control
  ASSERT_EQ(grid.GetItemText(1, 0), L"Wiring");

  // Row 2 shows "Power", which is page 1, although page 2 is second in the diagram. The edit must
  // follow the row's own data: sorting and the entry without a row keep row numbers and page
  // indices from matching.
  ASSERT_TRUE(Edit(2, 0, L"Mains"));
  EXPECT_EQ(Field(L"1", L"Title"), L"Mains");
  EXPECT_EQ(Field(L"2", L"Title"), L"Control");
  EXPECT_EQ(Field(L"3", L"Title"), L"Wiring");
  // The first edit did not sort the rows again, so row 1 still stands for page 3.
  ASSERT_TRUE(Edit(1, 0, L"Cabinet"));
  EXPECT_EQ(Field(L"3", L"Title"), L"Cabinet");
  EXPECT_EQ(doc.captions, (std::vector<CString>{L"summary edit", L"summary edit"}));

  // The step holds the edit: undo takes it back, redo brings it again.
  doc.Undo();
  EXPECT_EQ(Field(L"3", L"Title"), L"Wiring");
  doc.Redo();
  EXPECT_EQ(Field(L"3", L"Title"), L"Cabinet");
  // A field the summary keeps for itself is refused, and nothing is recorded.
  EXPECT_FALSE(handler.ApplyPageEdit(1, L"_po", L"9"));
  EXPECT_EQ(doc.captions.size(), 2u);
}

TEST_F(ReportGridHandlerTest, CsvIsWrittenWholeAndAFailedWriteIsReported) {
  testutil::TempDir dir;
  MemoryGrid g;
  g.InsertColumn(L"Reference");
  g.InsertColumn(L"Note");
  int r = g.InsertRow();
  g.SetItemText(r, 0, L"-K1");
  g.SetItemText(r, 1, L"=1+1");
  r = g.InsertRow();
  g.SetItemText(r, 0, L"X1");
  g.SetItemText(r, 1, L"a\tb\r\nc");
  handler.SetGrid(&g);

  // The chosen name has no extension, yet the file is read back as "list.csv": the handler adds
  // it.
  ui.files = {FileSys::ToStoredPath(dir / "list")};
  ASSERT_TRUE(handler.SaveAsCsv());
  EXPECT_EQ(ui.fileFilters, (std::vector<CString>{L"csv (*.csv)|*.csv||"}));
  std::ifstream in(dir / "list.csv", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // A byte order mark, tabs between cells and CRLF after each row. "-K1" and "=1+1" get an
  // apostrophe in front, which keeps a spreadsheet from taking them for formulas. A tab or line
  // break inside a cell would split it, so "a\tb\r\nc" becomes "a b c", with one space for the
  // CRLF pair.
  EXPECT_EQ(bytes.str(), "\xEF\xBB\xBFReference\tNote\r\n'-K1\t'=1+1\r\nX1\ta b c\r\n");
  EXPECT_TRUE(ui.messages.empty());

  // The folder does not exist, so the file cannot be opened. The message must go on after its
  // first line with more than 20 characters.
  ui.files = {FileSys::ToStoredPath(dir / "missing" / "list.csv")};
  EXPECT_FALSE(handler.SaveAsCsv());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Find(L"Unable to save grid list\n"), 0);
  EXPECT_GT(ui.messages[0].GetLength(), CString(L"Unable to save grid list\n").GetLength() + 20);

  ui.files.clear();  // cancelled
  // A cancelled chooser also gives false but shows no message: the count stays at the one from the
  // failed write.
  EXPECT_FALSE(handler.SaveAsCsv());
  EXPECT_EQ(ui.messages.size(), 1u);
}

// The list of cables with a row per core is saved as the screen shows it: each core, with
// its wire and ends, a row of the file; the cable's own cells in its first row. With one
// row per cable, the cores stay a list in one cell.
TEST_F(ReportGridHandlerTest, CsvOfCablesWithARowPerCoreHasARowPerCore) {
  testutil::TempDir dir;
  QReportGridLoc loc;
  // Set before Show, because the rows are built when the report fills the grid.
  loc.SetHasExpandedRows(true);
  Show(loc);
  ui.files = {FileSys::ToStoredPath(dir / "cables")};
  ASSERT_TRUE(handler.SaveAsCsv()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
  std::ifstream in(dir / "cables.csv", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(),
            "\xEF\xBB\xBFName\tType\tLength\tFrom\tCores\tWires\tTo\r\n"
            "W1\tA\t10.00\tK1:1\tbk\t3\tX1:1\r\n"
            "\t\t\tK2:2\tbu\t7\tX1:1\r\n"
            "W2\tB\t2.50\t\t\t\t\r\n");

  loc.SetHasExpandedRows(false);
  Show(loc);
  ui.files = {FileSys::ToStoredPath(dir / "plain")};
  ASSERT_TRUE(handler.SaveAsCsv());
  std::ifstream again(dir / "plain.csv", std::ios::binary);
  std::stringstream plain;
  plain << again.rdbuf();
  // The same data as lists: "; " joins the entries. In the last column the second entry is only
  // "1", as the symbol X1 is the same as before it; in "K1:1; K2:2" the symbols differ and both
  // are written out.
  EXPECT_EQ(plain.str(),
            "\xEF\xBB\xBFName\tType\tLength\tFrom\tCores\tWires\tTo\r\n"
            "W1\tA\t10.00\tK1:1; K2:2\tbk; bu\t3; 7\tX1:1; 1\r\n"
            "W2\tB\t2.50\t\t\t\t\r\n");
}

// A German user sees the lengths with a comma; the CSV file keeps the point. With a row
// per core, each core stands in the file beside the wire its label names on the sheet:
// cable W7 crosses wire 13 (drawn second) left of wire 12; its cores GY and GNYE have no
// wire.
TEST_F(ReportGridHandlerTest, CsvOfCablesPairsEachCoreWithItsWireAndKeepsThePoint) {
  USE_GERMAN_LOCALE(german);
  CElem* x2 = d->Place(d->p1, L"W-X", {1000, 2000}, L"X2", L"");
  CElem* m1 = d->Place(d->p1, L"W-K", {1000, 2600}, L"M1", L"");
  testutil::WiredDiagram::Pin(x2, 1, L"1", L"i");
  testutil::WiredDiagram::Pin(x2, 2, L"2", L"o");
  testutil::WiredDiagram::Pin(m1, 1, L"U1", L"i");
  testutil::WiredDiagram::Pin(m1, 2, L"V1", L"o");
  d->Wire(d->p1, L"12", {{1100, 2000}, {1100, 2600}});
  d->Wire(d->p1, L"13", {{900, 2000}, {900, 2600}});
  // Both wires run from y 2000 to 2600, at x 1100 and x 900, so a cable at y 2300 from x 850 to
  // 1150 crosses them. Counted from the left, BN meets wire 13 and BK wire 12.
  testutil::WiredDiagram::Cable(d->p1, L"W7", L"H07", L"75", {L"BN", L"BK", L"GY", L"GNYE"}, 850, 2300, 1150, true);

  testutil::TempDir dir;
  QReportGridLoc loc;
  loc.SetHasExpandedRows(true);
  Show(loc);
  EXPECT_EQ(grid.GetItemText(RowOf(L"W7"), 2), L"75,00");
  ui.files = {FileSys::ToStoredPath(dir / "cables")};
  ASSERT_TRUE(handler.SaveAsCsv()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
  std::ifstream in(dir / "cables.csv", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_NE(bytes.str().find("W1\tA\t10.00\t"), std::string::npos) << bytes.str();
  EXPECT_NE(bytes.str().find("W7\tH07\t75.00\tX2:1\tBN\t13\tM1:U1\r\n"
                             "\t\t\tX2:2\tBK\t12\tM1:V1\r\n"
                             "\t\t\t\tGY\t\t\r\n"
                             "\t\t\t\tGNYE\t\t\r\n"),
            std::string::npos)
      << bytes.str();

  // Grouped by type, the totals alike.
  loc.SetHasExpandedRows(false);
  loc.SetGrouped(true);
  Show(loc);
  // Grouped, the type moves into the first column and the length into the second, so the row is
  // found by "H07" and not by the cable's name.
  EXPECT_EQ(grid.GetItemText(RowOf(L"H07"), 1), L"75,00");
  ui.files = {FileSys::ToStoredPath(dir / "types")};
  ASSERT_TRUE(handler.SaveAsCsv());
  std::ifstream again(dir / "types.csv", std::ios::binary);
  std::stringstream types;
  types << again.rdbuf();
  EXPECT_NE(types.str().find("H07\t75.00\r\n"), std::string::npos) << types.str();
}

TEST_F(ReportGridHandlerTest, FiltersOfABillOfMaterialsGoThroughTheSheet) {
  QReportGridBom bom;
  bom.Set_Filters(L"^R", L"", L"Power");
  Show(bom);
  std::set<CString> namesSeen;
  // The sheet gets the filters as they stand, with each layer on a line of its own ("Power"
  // arrives as "Power\r\n"), and changes all three. Returning true makes the handler store them in
  // the report.
  dialogs.bomFilters = [&](CString& inc, CString& exc, CString& layers, const std::set<CString>& names,
                           const std::set<CString>&) {
    EXPECT_EQ(inc, L"^R");
    EXPECT_EQ(layers, L"Power\r\n");
    namesSeen = names;
    inc = L"Relay";
    exc = L"9$";
    layers = L"";
    return true;
  };
  EXPECT_TRUE(handler.EditFilters());
  // The names form a set, so a name that several symbols share is offered once.
  EXPECT_EQ(namesSeen, (std::set<CString>{Symbol(L"K1")->GetName(), Symbol(L"X1")->GetName()}));
  CString inc, exc, layers;
  bom.Get_Filters(inc, exc, layers);
  EXPECT_EQ(inc, L"Relay");
  EXPECT_EQ(exc, L"9$");
  EXPECT_EQ(layers, L"");
  EXPECT_TRUE(doc.captions.empty()) << "the host records what follows";

  QReportGridLoc loc;
  Show(loc);
  namesSeen.clear();
  // A list of cables has no such filter: the call returns false without opening the sheet, so the
  // names stay empty.
  EXPECT_FALSE(handler.EditFilters());
  EXPECT_TRUE(namesSeen.empty());
}

}  // namespace
