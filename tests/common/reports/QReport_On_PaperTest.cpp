// The table on paper: its cells, sorting, column widths, sheets with the column headers
// repeated, and a bill of materials printed to a PDF of several sheets.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "PrintInfo.h"
#include "RecordingDC.h"
#include "ReportDiagram.h"
#include "Surfaces.h"
#include "TextMeasurer.h"
#include "reports/QReportGridBom.h"
#include "reports/QReport_On_Paper.h"

namespace fs = std::filesystem;

namespace {

// Tenths of a millimetre, y downwards, on a context of the given resolution.
void MapTenthsOfMm(CDC* dc, int dpi) {
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(254, 254);
  dc->SetViewportExt(dpi, dpi);
}

// A table of captions and rows of texts.
void Fill(QReport_On_Paper& t, const std::vector<CString>& captions, const std::vector<std::vector<CString>>& rows) {
  for (const auto& c : captions) t.InsertColumn(c);
  for (const auto& row : rows) {
    const int r = t.InsertRow();
    for (size_t c = 0; c < row.size(); ++c) t.SetItemText(r, static_cast<int>(c), row[c]);
  }
}

std::vector<CString> Column(QReport_On_Paper& t, int c) {
  std::vector<CString> out;
  for (int r = 1; r < t.GetRowCount(); ++r) out.push_back(t.GetItemText(r, c));
  return out;
}

TEST(QReport_On_Paper, CellsAndSorting) {
  QReport_On_Paper t;
  EXPECT_EQ(t.GetRowCount(), 1);
  Fill(t, {L"A", L"B"}, {{L"b", L"1"}, {L"c", L"2"}, {L"a", L"3"}});
  EXPECT_EQ(t.GetItemText(0, 1), L"B");  // captions are the header row
  EXPECT_EQ(t.GetRowCount(), 4);
  EXPECT_EQ(t.GetItemText(7, 7), L"");    // outside: empty with format 0
  EXPECT_EQ(t.GetItemFormat(7, 7), 0);
  t.SetItemFormat(1, 1, 2);

  t.SortItems(0, 1);
  EXPECT_EQ(Column(t, 0), (std::vector<CString>{L"a", L"b", L"c"}));
  EXPECT_EQ(Column(t, 1), (std::vector<CString>{L"3", L"1", L"2"}));  // rows move whole
  EXPECT_EQ(t.GetItemFormat(1, 1), 2);                                 // formats stay in place
  t.SortItems(0, 0);
  EXPECT_EQ(Column(t, 0), (std::vector<CString>{L"c", L"b", L"a"}));
  t.SortItems(5, 1);  // no such column: nothing
  EXPECT_EQ(Column(t, 0), (std::vector<CString>{L"c", L"b", L"a"}));

  // A comparison handed in; rows that compare equal keep their order.
  t.SetCompareFunction([](const CString& a, const CString& b) { return a.GetLength() - b.GetLength(); });
  t.SetItemText(1, 0, L"ccc");
  t.SortItems(0, 1);
  EXPECT_EQ(Column(t, 0), (std::vector<CString>{L"b", L"a", L"ccc"}));

  t.DeleteAllItems();
  EXPECT_EQ(t.GetRowCount(), 1);
  EXPECT_EQ(t.GetItemText(0, 0), L"");
}

class PaperLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    MapTenthsOfMm(&dc, 96);
    EFont font;
    font.SetSize(100);  // cell margin 14
    font.SetFaceName(L"Liberation Sans");
    t.SetEfont(font);
  }
  void Begin(const CRect& r) {
    info.m_rectDraw = r;
    t.OnBeginPrinting(&dc, &info);
  }
  CFixedTextMeasurer fixed{0.5};
  ScopedTextMeasurer scope{&fixed};
  CRecordingDC dc{2000, 2000};
  CPrintInfo info;
  QReport_On_Paper t;
};

TEST_F(PaperLayout, CellMarginFollowsTheFontSize) {
  EXPECT_EQ(t.GetCellMargin(), 10);
  Fill(t, {L"A"}, {{L"x"}});
  Begin(CRect(0, 0, 1000, 1000));
  EXPECT_EQ(t.GetCellMargin(), 14);
  EFont small;
  small.SetSize(70);
  t.SetEfont(small);
  Begin(CRect(0, 0, 1000, 1000));
  EXPECT_EQ(t.GetCellMargin(), 10);
}

TEST_F(PaperLayout, ColumnWidths) {
  // Single words only: each column its longest word plus margins, the widest text taking
  // what is left.
  Fill(t, {L"Ref", L"Description"}, {{L"K1", L"relay"}});
  Begin(CRect(0, 0, 2000, 1000));
  auto w = t.GetColumnWidths();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0] + w[1], 2000);
  EXPECT_LT(w[0], w[1]);
  const int refWidth = w[0];

  // A column that wraps shares the rest; the one-word column keeps its width.
  QReport_On_Paper wrapping;
  wrapping.SetEfont(t.GetEfont());
  wrapping.InsertColumn(L"Ref");
  wrapping.InsertColumn(L"Note");
  wrapping.SetItemText(wrapping.InsertRow(), 0, L"K1");
  wrapping.SetItemText(1, 1, L"a long text of many words that does not fit on one line of this sheet at all");
  info.m_rectDraw = CRect(0, 0, 1500, 1000);
  wrapping.OnBeginPrinting(&dc, &info);
  w = wrapping.GetColumnWidths();
  EXPECT_EQ(w[0], refWidth);
  EXPECT_EQ(w[0] + w[1], 1500);

  // Wider than the sheet: the widths stay at their words.
  QReport_On_Paper wide = wrapping;
  info.m_rectDraw = CRect(0, 0, 100, 1000);
  wide.OnBeginPrinting(&dc, &info);
  EXPECT_GT(wide.GetColumnWidths()[0] + wide.GetColumnWidths()[1], 100);
}

TEST_F(PaperLayout, RowsSplitOverSheetsAndATallRowGetsOneOfItsOwn) {
  std::vector<std::vector<CString>> rows;
  for (int i = 1; i <= 40; ++i) rows.push_back({CString(std::to_wstring(i).c_str()), L"x"});
  Fill(t, {L"N", L"V"}, rows);
  Begin(CRect(0, 0, 1500, 1000));
  const int sheets = t.GetMaxPages();
  ASSERT_GT(sheets, 1);
  const auto& first = t.GetFirstRows();
  EXPECT_EQ(first.front(), 1);
  for (size_t i = 1; i < first.size(); ++i) EXPECT_GT(first[i], first[i - 1]);

  // A row taller than a sheet: alone on its sheet, and the next row goes on.
  QReport_On_Paper tall;
  tall.SetEfont(t.GetEfont());
  tall.InsertColumn(L"T");
  for (int i = 0; i < 3; ++i) tall.InsertRow();
  tall.SetItemText(1, 0, L"a");
  CString words;
  for (int i = 0; i < 200; ++i) words += L"word ";
  tall.SetItemText(2, 0, words);
  tall.SetItemText(3, 0, L"c");
  info.m_rectDraw = CRect(0, 0, 300, 600);
  tall.OnBeginPrinting(&dc, &info);
  EXPECT_EQ(tall.GetFirstRows(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PaperLayout, SheetHeaderCarriesTheSheetNumberOnlyWithSeveralSheets) {
  std::vector<std::vector<CString>> rows;
  for (int i = 1; i <= 60; ++i) rows.push_back({L"r"});
  Fill(t, {L"Col"}, rows);
  t.SetHeader(L"Parts");
  Begin(CRect(0, 0, 1000, 800));
  ASSERT_GT(t.GetMaxPages(), 2);
  dc.ClearRecords();
  info.m_nCurPage = 2;
  t.OnPrint(&dc, &info);
  CString expected;
  expected.Format(L"Parts (2/%d)", t.GetMaxPages());
  bool header = false;
  int captions = 0;
  for (const auto& rec : dc.Calls("DrawText")) {
    if (static_cast<UINT>(rec.args[4]) & DT_CALCRECT) continue;  // measuring
    if (rec.text == expected.str()) header = true;
    if (rec.text == L"Col") ++captions;
  }
  EXPECT_TRUE(header);
  EXPECT_EQ(captions, 1);                // the column headers on this sheet too
  EXPECT_EQ(dc.Count("LineTo"), 0u);     // a white grid draws no lines

  QReport_On_Paper one;
  one.SetEfont(t.GetEfont());
  Fill(one, {L"Col"}, {{L"r"}});
  one.SetHeader(L"Parts");
  info.m_rectDraw = CRect(0, 0, 1000, 800);
  one.OnBeginPrinting(&dc, &info);
  dc.ClearRecords();
  info.m_nCurPage = 1;
  QPrintReportsSettings colours;
  colours.m_colorGrid = 0;
  one.SetPrintReportsSettings(&colours);
  one.OnPrint(&dc, &info);
  EXPECT_EQ(dc.Calls("DrawText").front().text, L"Parts");
  EXPECT_GT(dc.Count("LineTo"), 0u);  // a black grid does
}

// The bill of materials of a page of many symbols, printed on sheets to a PDF.
TEST(ReportOnPaper, BillOfMaterialsPrintsOnSeveralPdfSheets) {
  testutil::EnglishTexts english;
  testutil::ReportDiagram d{{{L"G-R", L"Passive\\Resistor.zdg"}}};
  QDocSxe* page = d.AddPage(L"1");
  const int count = 150;
  for (int i = 1; i <= count; ++i)
    d.AddSymbol(page, L"G-R", L"R" + CString(std::to_wstring(i).c_str()), L"10k", {{L"note", L"=SUM(A1)"}});
  auto bom = std::make_shared<QReportGridBom>();
  d.pages.AddPage(QOnePage(std::shared_ptr<QReportPage>(bom)));
  bom->ReloadFromDoc(&d.pages, false);
  bom->RefreshGrid(&d.pages, nullptr, true);
  ASSERT_EQ(bom->GetPaper()->GetRowCount(), count + 1);

  CMeasureDC measure;
  MapTenthsOfMm(&measure, 96);
  CPrintInfo info;
  bom->OnBeginPrinting(&measure, &info, &d.pages, 9);
  const int sheets = bom->GetNumberOfPages();
  ASSERT_GE(sheets, 2);

  const fs::path file = fs::temp_directory_path() / ("kestrova-bom-" + std::to_string(::getpid()) + ".pdf");
  {
    CPdfDocument pdf(file, 300);
    for (int s = 1; s <= sheets; ++s) {
      CDC* dc = pdf.StartPage(210, 297);
      ASSERT_NE(dc, nullptr);
      MapTenthsOfMm(dc, 300);
      info.m_nCurPage = s;
      bom->PrintReport(dc, &info, &d.pages);
      pdf.EndPage();
    }
    std::string error;
    ASSERT_TRUE(pdf.Close(&error)) << error;
    EXPECT_EQ(pdf.PageCount(), sheets);
  }
  const std::string command = "pdftotext -layout '" + file.string() + "' -";
  std::string text;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    ::pclose(p);
  }
  fs::remove(file);
  ASSERT_FALSE(text.empty()) << "pdftotext gave nothing";
  std::vector<std::string> pages;
  std::stringstream split(text);
  for (std::string piece; std::getline(split, piece, '\f');)
    if (piece.find_first_not_of(" \n") != std::string::npos) pages.push_back(piece);
  ASSERT_EQ(static_cast<int>(pages.size()), sheets);
  for (int s = 1; s <= sheets; ++s) {
    const std::string& p = pages[s - 1];
    EXPECT_NE(p.find("Bill of materials (" + std::to_string(s) + "/" + std::to_string(sheets) + ")"),
              std::string::npos) << p;
    EXPECT_NE(p.find("Reference"), std::string::npos) << "sheet " << s;  // headers repeated
    EXPECT_NE(p.find("Position"), std::string::npos) << "sheet " << s;
  }
  EXPECT_NE(pages.front().find("R1 "), std::string::npos);
  EXPECT_NE(pages.back().find("R150"), std::string::npos);
  EXPECT_EQ(pages.front().find("R150"), std::string::npos);
}

}  // namespace
