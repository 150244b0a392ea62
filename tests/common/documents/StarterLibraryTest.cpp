#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "FileSys.h"
#include "LogProbe.h"
#include "StarterLibrary.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocKbx.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "documents/QSummInfo.h"
#include "drawing/QTbText.h"
#include "electrical/QAttribute.h"
#include "foundation/QUtilsConvert.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SymbolFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && e.path().extension() == ".zdg") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first GUID is new at every writing; everything else is the same.
std::string WithoutFirstGuid(const std::string& text) { return std::regex_replace(text, std::regex(" fG=\"[^\"]*\""), ""); }

}  // namespace

// The library that ships loads whole without a log record: every symbol has its
// reference prefix, at least one pin, its pins on the raster, its pin designations
// named after existing pins, and a GUID of its own.
TEST(StarterLibrary, LoadsWholeWithPinsOnTheRaster) {
  const fs::path root = testutil::SourceDir() / "library" / StarterLibrary::kSetName;
  const std::vector<fs::path> files = SymbolFiles(root);
  ASSERT_GE(files.size(), 40u);
  const int logged = testutil::LogRecordsFrom("..\\common\\QDocZdg");
  std::set<std::wstring> guids;
  std::set<std::wstring> prefixes;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    QDocZdg symbol;
    ASSERT_EQ(symbol.LoadFromPath(FileSys::ToStoredPath(file)), 0);
    EXPECT_FALSE(symbol.GetDefRef().IsEmpty());
    prefixes.insert(symbol.GetDefRef().str());
    EXPECT_TRUE(guids.insert(symbol.GetLastGuid().str()).second);
    std::vector<CPoint> pins;
    symbol.GetOutlets(pins);
    ASSERT_FALSE(pins.empty());
    for (const CPoint& pin : pins) {
      EXPECT_EQ(pin.x % StarterLibrary::kPinGrid, 0) << pin.x << "," << pin.y;
      EXPECT_EQ(pin.y % StarterLibrary::kPinGrid, 0) << pin.x << "," << pin.y;
    }
    std::vector<std::shared_ptr<QAttribute_With_Label_Position>> defaults;
    symbol.GetDefaults(defaults);
    for (const auto& d : defaults) {
      const CString name = d->GetName();
      if (name.Left(2) == L"_o") EXPECT_LE(QUtilsConvert::String2Int(name.Mid(2)), static_cast<int>(pins.size()));
    }
    EXPECT_GT(symbol.GetZdgSize().cx, 0);
  }
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDocZdg"), logged);
  for (const wchar_t* prefix : {L"-K", L"-S", L"-F", L"-M", L"-X", L"-Q", L"-P", L"-T", L"-G"})
    EXPECT_TRUE(prefixes.count(prefix)) << ToUtf8(CString(prefix));
}

// The committed library is what the generator writes now (a symbol changed in the
// generator and not written again fails here).
TEST(StarterLibrary, CommittedFilesAreWhatTheGeneratorWrites) {
  testutil::TempDir dir;
  std::vector<CString> failed;
  const int written = StarterLibrary::Write(FileSys::ToStoredPath(dir.path()), &failed);
  EXPECT_TRUE(failed.empty());
  const std::vector<CString> paths = StarterLibrary::SymbolPaths();
  EXPECT_EQ(written, static_cast<int>(paths.size()));
  const fs::path committed = testutil::SourceDir() / "library";
  EXPECT_EQ(SymbolFiles(committed / StarterLibrary::kSetName).size(), paths.size());
  for (const CString& relative : paths) {
    SCOPED_TRACE(ToUtf8(relative));
    const fs::path made = FileSys::ToFsPath(FileSys::ToStoredPath(dir.path()) + L"\\" + relative);
    const fs::path kept = FileSys::ToFsPath(FileSys::ToStoredPath(committed) + L"\\" + relative);
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(WithoutFirstGuid(Text(made)), WithoutFirstGuid(Text(kept)));
  }
  // The title blocks likewise, whole.
  failed.clear();
  const std::vector<CString> blocks = StarterLibrary::TitleBlockPaths();
  EXPECT_EQ(StarterLibrary::WriteTitleBlocks(FileSys::ToStoredPath(dir.path()), &failed), static_cast<int>(blocks.size()));
  EXPECT_TRUE(failed.empty());
  for (const CString& relative : blocks) {
    SCOPED_TRACE(ToUtf8(relative));
    const fs::path made = FileSys::ToFsPath(FileSys::ToStoredPath(dir.path()) + L"\\" + relative);
    const fs::path kept = FileSys::ToFsPath(FileSys::ToStoredPath(committed) + L"\\" + relative);
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(Text(made), Text(kept));
  }
}

// The library ships the title block that new diagrams take ("standard9.kbx") and one for
// A4 portrait and A3 sheets. Each asks the diagram's summary for the fields a workshop
// needs and shows what the summaries of the diagram and of the page hold: a field the
// page fills wins, the page number and count come from the page and the diagram.
TEST(StarterLibrary, TitleBlocksShowTheSummaryOfTheDiagramAndOfThePage) {
  const std::vector<CString> blocks = StarterLibrary::TitleBlockPaths();
  ASSERT_GE(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], CString(StarterLibrary::kTitleBlockFolder) + L"\\" + StarterLibrary::kDefaultTitleBlock);
  for (const CString& relative : blocks) {
    SCOPED_TRACE(ToUtf8(relative));
    QDocKbx kbx;
    ASSERT_EQ(kbx.LoadFromPath(FileSys::ToStoredPath(testutil::SourceDir() / "library") + L"\\" + relative), 0);
    CStringArray fields;
    kbx.GetFieldNames(fields);
    std::set<std::wstring> names;
    for (int i = 0; i < fields.GetSize(); ++i) names.insert(fields[i].str());
    for (const wchar_t* field : {L"project", L"drawing", L"drawing no", L"company", L"author", L"checked by", L"date",
                                 L"revision", L"_po"})
      EXPECT_TRUE(names.count(field)) << ToUtf8(CString(field));

    QSummInfo diagram, page;
    diagram.SetElement(L"project", L"Conveyor 3");
    diagram.SetElement(L"drawing", L"Motor control");
    diagram.SetElement(L"drawing no", L"E-100");
    diagram.SetElement(L"company", L"Hall & Sons");
    diagram.SetAuthor(L"J. Novak");
    diagram.SetElement(L"checked by", L"P. Dvorak");
    diagram.SetDate(L"15.12.2026");
    diagram.SetElement(L"revision", L"B");
    diagram.SetPageCount(2);
    page.SetPageOrdinary(2);
    page.SetElement(L"drawing", L"Control circuit");
    kbx.ResolveTexts(&diagram, &page);
    std::set<std::wstring> shown;
    const CSoucastky* objects = kbx.GetLayers().GetAt(0)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i)
      if (const auto* text = dynamic_cast<const QTbText*>(objects->GetAt(i))) {
        EXPECT_EQ(text->GetShownText().Find(L'{'), -1) << ToUtf8(text->GetShownText());
        shown.insert(text->GetShownText().str());
      }
    for (const wchar_t* value : {L"Conveyor 3", L"Control circuit", L"E-100", L"Hall & Sons", L"J. Novak", L"P. Dvorak",
                                 L"15.12.2026", L"B", L"2 / 2"})
      EXPECT_TRUE(shown.count(value)) << ToUtf8(CString(value));
    EXPECT_FALSE(shown.count(L"Motor control"));
  }
}
