// The layers of the source tree, read from its #include lines: platform stands on
// nothing of ours, common stands on platform only, and inside common each subsystem
// folder leans on the folders below it. The few upward ties the design needs are
// listed below, each with its reason, so a new one is a decision and not an accident.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// KESTROVA_SOURCE_DIR has to come from the build. The scans start from this folder, and the paths
// in failure messages are given relative to it.
const fs::path kRoot = KESTROVA_SOURCE_DIR;

// Subsystem folders of common, lowest first.
const std::vector<std::string> kLevels = {"foundation", "drawing", "electrical", "documents",
                                          "reports"};

// The folders of the program (app/).
const std::set<std::string> kAppFolders = {"shell", "views", "tools", "panels", "reports", "dlg"};

// Both paths are compared as exact text, with forward slashes. The reason in why is for the reader
// alone, as no test looks at it.
struct AllowedTie {
  const char* from;  // the including file, relative to common/
  const char* to;    // the included header as written
  const char* why;
};

// The list is held to the code from both sides: an upward include without an entry fails the last
// test, and so does an entry whose include is gone. One entry covers one pair of file and header,
// so a file that leans on three higher headers needs three. A tie that points down or sideways
// must not be entered, since it would not be counted as used.
const AllowedTie kAllowed[] = {
    {"foundation/QUtilsBL.cpp", "drawing/DRAWOBJ.h",
     "helper lines are shown or printed as the drawing objects' shared switches say"},
    {"foundation/QUtilsConvert.cpp", "drawing/ObjProps.h",
     "line and fill properties convert to and from their stored text here"},
    {"foundation/QUtilsDraw.cpp", "drawing/ObjProps.h",
     "the drawing helpers set pens and brushes from line and fill properties"},
    {"foundation/QUtilsDraw.cpp", "drawing/QLins.h",
     "the drawing helpers draw lines in the loaded line types"},
    {"foundation/QStyle.h", "drawing/ObjProps.h",
     "a style record holds the line and fill properties of a drawing object"},
    {"foundation/QStyle.cpp", "drawing/DrawPoly.h",
     "a style stores its arrow scales as curves do, through the curves' helpers"},
    {"drawing/CText.cpp", "documents/QFontCollection.h",
     "texts take their font from the document's font roles"},
    {"drawing/EFont.cpp", "documents/QFontCollection.h",
     "a font of the drawing resolves its role in the document's font collection"},
    {"drawing/DrawPoly.cpp", "documents/QFontCollection.h",
     "curve labels take their font from the document's font roles"},
    {"drawing/QDim.cpp", "documents/QDocSxe.h",
     "a dimension measures in its diagram page's scale and dimension style"},
    {"drawing/QImage.cpp", "documents/QDocShared.h",
     "an image finds its data in its document's repository by GUID"},
    {"drawing/QTbText.cpp", "documents/QSummInfo.h",
     "title-block texts fill their placeholders from a document's summary"},
    {"drawing/DrawPoly.cpp", "documents/QDocShared.h",
     "curves on a diagram page ask their document for numbering settings and zones"},
    {"documents/QCollectionPages_Queries.cpp", "reports/WireWithElemsRecord.h",
     "the diagram lists the wires a cable crosses with the symbols at their ends"},
    {"electrical/CElem.cpp", "documents/QDocSxe.h",
     "a placed symbol asks its page for numbering and reference-table settings"},
    {"electrical/CElem.cpp", "documents/QDocZdg.h",
     "a placed symbol draws the part description its document's repository holds"},
    {"electrical/CElem.cpp", "documents/QRefTable.h",
     "a placed symbol creates and fills its cross-reference table"},
    {"electrical/QCableSymbol.cpp", "documents/QCollectionPages.h",
     "renaming a cable renames its record in the diagram's cable list"},
    {"electrical/QCableSymbol.cpp", "documents/QDocSxe.h",
     "a cable symbol places its core labels at the wires its page lists as crossed"},
    {"electrical/QIObvod.h", "documents/QDocVnq.h",
     "an IC symbol embeds the IC-symbol document that draws it"},
    {"electrical/QLink.cpp", "documents/QDocShared.h",
     "a link finds its partner links on the other pages through its document"},
    {"electrical/QLink.cpp", "documents/QFontCollection.h",
     "link labels take their font from the document's font roles"},
    {"electrical/QUtilsWire.cpp", "documents/QDocShared.h",
     "wire records of merged wires look up the symbols of the wire's page"},
    {"electrical/QUtilsWire.cpp", "reports/WireWithElemsRecord.h",
     "wire geometry fills the report record of a wire with its ends"},
    {"electrical/Spoj.cpp", "documents/CSoucastky.h",
     "a wire walks the object list of its page to find what it touches"},
    {"electrical/Spoj.cpp", "documents/QDocShared.h",
     "a wire asks its document for settings, fonts and the objects of its page"},
    {"electrical/Spoj.cpp", "documents/QDocSxe.h",
     "a wire reads the numbering settings and link labels of its diagram page"},
    {"electrical/Spoj.cpp", "documents/QFontCollection.h",
     "wire-number labels take their font from the document's font roles"},
    {"documents/QOnePage.cpp", "reports/QReportGridBom.h",
     "an entry of the page list creates the report of its page kind"},
    {"documents/QOnePage.cpp", "reports/QReportGridLow.h",
     "an entry of the page list creates the report of its page kind"},
    {"documents/QOnePage.cpp", "reports/QReportGridLoc.h",
     "an entry of the page list creates the report of its page kind"},
    {"documents/QOnePage.cpp", "reports/QReportGridLop.h",
     "an entry of the page list creates the report of its page kind"},
    {"documents/QOnePage.cpp", "reports/QReportGridLot.h",
     "an entry of the page list creates the report of its page kind"},
    {"documents/QOnePage.cpp", "reports/QReportPage.h",
     "an entry of the page list answers name, summary and orientation of its report page"},
    {"documents/QCollectionPages.cpp", "reports/QReportPage.h",
     "the page list reads and writes its report pages and numbers them"},
    {"documents/QCollectionPages.cpp", "reports/QConfRepCols.h",
     "the diagram keeps a column list per report kind"},
    {"documents/QCollectionPages.cpp", "reports/QReportGridBom.h",
     "the diagram picks the symbols of the bill of materials with its filter"},
    {"documents/QCollectionPages_File.cpp", "reports/QReportPage.h",
     "the diagram file holds the report pages among its pages"},
    {"documents/QCollectionPages_File.cpp", "reports/QConfRepCols.h",
     "the diagram file holds the column list of each report kind"},
    {"documents/QCollectionPages_Print.cpp", "reports/QReportPage.h",
     "a print job counts, numbers and prints the report pages among the pages"},
    {"documents/QCollectionPages_File.cpp", "reports/QBillColumn.h",
     "older diagram files list the columns of the list of pages as text"},
};

// One #include line as the scan found it. The name is kept as written and not resolved, so the
// tests decide themselves where it leads.
struct Include {
  fs::path file;
  int line;
  std::string header;
  bool angled;
};

// Reads the .h and .cpp files below dir as plain text, line by line, without a preprocessor. An
// include inside an inactive #if block therefore counts as much as a live one.
std::vector<Include> IncludesUnder(const fs::path& dir) {
  // The first group is the opening delimiter, the second the name. The anchor at the line start
  // lets only blanks stand before the #, so an include put behind // is not counted. The pattern
  // is static because building a regex is costly and this function runs once per test.
  static const std::regex re(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  // The iterator throws when dir is missing, so a wrong root stops the test instead of giving an
  // empty list that would pass.
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      std::smatch m;
      // The match points into text, which the next getline overwrites, so the name is copied into
      // the record here.
      if (std::regex_search(text, m, re)) out.push_back({entry.path(), n, m[2], m[1] == "<"});
    }
  }
  // Directory iteration has no fixed order. Sorting by file and line keeps the failure lists the
  // same from run to run.
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return out;
}

// Gives a form such as common/electrical/CElem.cpp:12 includes "documents/QDocSxe.h", so the place
// can be found from the test output.
std::string Where(const Include& inc) {
  return fs::relative(inc.file, kRoot).generic_string() + ":" + std::to_string(inc.line) +
         " includes \"" + inc.header + "\"";
}

// "drawing/ObjProps.h" gives "drawing", and a name without a slash gives an empty string, which
// the callers take to mean that no folder was named.
std::string FirstFolder(const std::string& header) {
  const auto slash = header.find('/');
  return slash == std::string::npos ? std::string() : header.substr(0, slash);
}

// The position in kLevels is the height, from 0 for foundation to 4 for reports. A folder that is
// not listed, or an empty name, gives -1, which lies below them all.
int Level(const std::string& folder) {
  const auto it = std::find(kLevels.begin(), kLevels.end(), folder);
  return it == kLevels.end() ? -1 : static_cast<int>(it - kLevels.begin());
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
bool IsWxHeader(const Include& inc) { return inc.header.rfind("wx/", 0) == 0; }

bool ExistsIn(const fs::path& dir, const std::string& header) {
  return fs::exists(dir / header);
}

TEST(Layering, PlatformIncludesNothingOfCommonOrTheProgram) {
  std::vector<std::string> bad;
  for (const auto& inc : IncludesUnder(kRoot / "platform")) {
    // Angled names are taken as system or library headers, of which only those of wxWidgets are
    // barred here.
    if (inc.angled) {
      if (IsWxHeader(inc)) bad.push_back(Where(inc));
      continue;
    }
    // A quoted name is looked up beside the including file first, as compilers do. Without this
    // step a platform header that shares its name with one in common or app would be reported.
    if (ExistsIn(inc.file.parent_path(), inc.header)) continue;
    if (ExistsIn(kRoot / "common", inc.header) || ExistsIn(kRoot / "app", inc.header))
      bad.push_back(Where(inc));
  }
  EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

TEST(Layering, CommonIncludesNoProgramHeaderAndWxOnlyInUi) {
  std::vector<std::string> bad;
  for (const auto& inc : IncludesUnder(kRoot / "common")) {
    // Only the folder directly around the file counts: common/drawing/ui/X.cpp may include wx
    // headers, a file in a folder below that ui may not.
    const bool inUi = inc.file.parent_path().filename() == "ui";
    if (inc.angled) {
      if (IsWxHeader(inc) && !inUi) bad.push_back(Where(inc));
      continue;
    }
    // This must come before the folder check below. "reports" is a folder of both common and the
    // program, so "reports/QReportPage.h" has to be found in common first, or it would be taken
    // for a program header.
    if (ExistsIn(inc.file.parent_path(), inc.header) || ExistsIn(kRoot / "common", inc.header) ||
        ExistsIn(kRoot / "platform", inc.header))
      continue;
    // The folder name alone is enough to report a header, even if no such file exists. The second
    // check catches headers that lie directly in app or in a folder missing from kAppFolders.
    if (kAppFolders.count(FirstFolder(inc.header)) || ExistsIn(kRoot / "app", inc.header))
      bad.push_back(Where(inc));
  }
  EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

// Headers of common are named with their folder, so each file shows what it leans on.
TEST(Layering, CommonIncludesNameTheirFolder) {
  std::vector<std::string> bad;
  for (const auto& inc : IncludesUnder(kRoot / "common")) {
    // Being in the same folder is no excuse: foundation/QStyle.cpp has to write
    // "foundation/QStyle.h". Only names without any folder go on to the next check.
    if (inc.angled || !FirstFolder(inc.header).empty()) continue;
    // Platform headers are the exception and may be named bare.
    if (ExistsIn(kRoot / "platform", inc.header)) continue;
    bad.push_back(Where(inc));
  }
  EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

TEST(Layering, SubsystemsLeanOnlyOnLowerOnesSaveTheListedTies) {
  std::set<std::pair<std::string, std::string>> allowed;
  for (const auto& tie : kAllowed) allowed.insert({tie.from, tie.to});
  // Collects the listed ties that were really met, for the check for stale entries at the end.
  std::set<std::pair<std::string, std::string>> used;
  std::vector<std::string> bad;
  for (const auto& inc : IncludesUnder(kRoot / "common")) {
    // generic_string gives forward slashes on Windows too, which the comparison with kAllowed
    // needs.
    const auto from = fs::relative(inc.file, kRoot / "common").generic_string();
    const int own = Level(FirstFolder(from));
    const int target = Level(FirstFolder(inc.header));
    // Goes on only for an include that points upward. For foundation/QStyle.h with
    // "drawing/ObjProps.h" own is 0 and target 1, so it must be listed; electrical to drawing is 2
    // to 1 and passes. A bare or unknown target is -1 and passes as well, and files outside the
    // five folders are not judged.
    if (inc.angled || own < 0 || target <= own) continue;
    if (allowed.count({from, inc.header})) {
      used.insert({from, inc.header});
      continue;
    }
    bad.push_back(Where(inc));
  }
  // An expectation and not an assertion, so that stale entries are still reported when new ties
  // were found.
  EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
  // A tie that is gone from the code leaves the list too.
  for (const auto& tie : kAllowed)
    EXPECT_TRUE(used.count({tie.from, tie.to})) << tie.from << " no longer includes " << tie.to;
}

}  // namespace
