// Reports as CSV: tab-separated UTF-8 with a mark, and no cell that a spreadsheet would
// run as a formula.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "MemoryGrid.h"
#include "reports/QReportCsv.h"

namespace fs = std::filesystem;

namespace {

// Tabs and line breaks count as spaces before the first character is judged: "\tx" gives " x"
// without an apostrophe. A CR LF pair gives one space, not two, and an "=" further in, as in
// "a=b", is left alone.
TEST(QReportCsv, CellsThatCouldRunAsFormulasGetAnApostrophe) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L"=SUM(A1:A9)", L"'=SUM(A1:A9)"}, {L"+1", L"'+1"},   {L"-K2", L"'-K2"},
      {L"@cmd", L"'@cmd"},               {L"\tx", L" x"},    {L"\rx", L" x"},
      // Tabs and line breaks inside a cell would split its row and its column.
      {L"a\tb", L"a b"},                 {L"a\r\nb", L"a b"}, {L"a\nb\rc", L"a b c"},
      {L"K2", L"K2"},                    {L"a=b", L"a=b"},  {L"", L""},
      {L"'quoted", L"'quoted"},
  };
  for (const Case& c : cases) EXPECT_EQ(QReportCsv::Safe_Csv_Cell(c.in), c.out) << ToUtf8(c.in);
}

TEST(QReportCsv, FileHoldsTheHeaderAndRowsTabSeparated) {
  testutil::MemoryGrid g;
  g.InsertColumn(L"Reference");
  g.InsertColumn(L"Type");
  int r = g.InsertRow();
  g.SetItemText(r, 0, L"-K1");
  g.SetItemText(r, 1, L"=2+3");
  r = g.InsertRow();
  g.SetItemText(r, 0, L"R1");
  g.SetItemText(r, 1, L"10kΩ");
  EXPECT_EQ(QReportCsv::Grid_To_Csv(&g, 2), L"Reference\tType\r\n'-K1\t'=2+3\r\nR1\t10kΩ\r\n");

  // The process id keeps test processes running side by side from writing the same file.
  const fs::path file = fs::temp_directory_path() / ("kestrova-csv-" + std::to_string(::getpid()) + ".csv");
  ASSERT_TRUE(QReportCsv::Save(&g, 2, CString(file.wstring().c_str())));
  // Binary mode, so that the CR LF pairs and the leading mark are compared byte for byte.
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "\xEF\xBB\xBFReference\tType\r\n'-K1\t'=2+3\r\nR1\t10k\xCE\xA9\r\n");
  fs::remove(file);

  // The folder is missing, so Save has to return false and put a text into the optional last
  // argument.
  CString error;
  EXPECT_FALSE(QReportCsv::Save(&g, 2, L"/no/such/folder/x.csv", &error));
  EXPECT_FALSE(error.IsEmpty());
}

}  // namespace
