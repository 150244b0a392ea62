#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LogProbe.h"
#include "Markup.h"
#include "documents/QDocKbx.h"
#include "documents/Repository.h"
#include "TestUtil.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

CString Stored(const std::filesystem::path& path) { return CString(path.string()); }

const char* const kTitleBlock =
    "<document type=\"Kestrova kbx\" version=\"12\">\n"
    "<layers><layer name=\"frame\" v=\"1\"><polygon pts=\"0,0,1800,0,1800,500,0,500\"/></layer></layers>\n"
    "</document>\n";

TEST(QDocKbx, LoadResults) {
  testutil::TempDir dir;
  WriteFile(dir / "tb.kbx", kTitleBlock);
  WriteFile(dir / "text.kbx", "just some text\n");
  WriteFile(dir / "newer.kbx", "<document type=\"Kestrova kbx\" version=\"13\"/>\n");
  WriteFile(dir / "broken.kbx", "<document type=\"Kestrova kbx\" version=\"12\">\n<layers>\n");
  struct Case {
    const char* file;
    int result;
    int logged;
  };
  for (const Case& c : {Case{"missing.kbx", -9, 0}, Case{"text.kbx", -2, 1}, Case{"newer.kbx", -60, 0},
                        Case{"broken.kbx", -1, 1}, Case{"tb.kbx", 0, 0}}) {
    const int before = testutil::LogRecordsFrom("..\\common\\QDocKbx");
    QDocKbx kbx;
    EXPECT_EQ(kbx.LoadFromPath(Stored(dir / c.file)), c.result) << c.file;
    EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDocKbx"), before + c.logged) << c.file;
    if (c.result == 0) {
      EXPECT_EQ(kbx.GetVersion(), 120);
      ASSERT_EQ(kbx.GetLayers().GetCount(), 1);
      EXPECT_EQ(kbx.GetLayers().GetAt(0)->GetObjects()->GetCount(), 1);
    }
  }
}

TEST(Repository, TitleBlocksByName) {
  testutil::TempDir dir;
  WriteFile(dir / "tb.kbx", kTitleBlock);
  const CString path = Stored(dir / "tb.kbx");
  Repository repo;
  EXPECT_EQ(repo.ReloadKbx(L""), nullptr);
  EXPECT_EQ(repo.ReloadKbx(Stored(dir / "missing.kbx")), nullptr);
  QDocKbx* first = repo.ReloadKbx(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(repo.GetKbx(path), first);
  QDocKbx* second = repo.ReloadKbx(path);  // replaces the entry of that name
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(repo.GetKbx(path), second);
  EXPECT_EQ(repo.GetKbxCount(), 1);

  // Written only with title blocks; a store of title blocks alone then writes an empty "repo".
  CMarkup without;
  repo.SaveToXml(&without, nullptr, false);
  EXPECT_EQ(without.GetDoc(), L"<repo />\n");
  CMarkup with;
  repo.SaveToXml(&with, nullptr, true);
  const CString text = with.GetDoc();
  EXPECT_EQ(text.Find(L"<repo>\n<tb path=\"" + path + L"\">\n<layers current=\"0\">"), 0) << text.GetString();

  // Read back: "tb" children only when admitted; without a path, or a second time, dropped.
  const CString xml = L"<repo><tb path=\"\"/>" + text.Mid(6, text.GetLength() - 14) + L"<tb path=\"" + path +
                      L"\"/><tb path=\"other\"><layers><layer name=\"x\"/></layers></tb></repo>";
  for (const bool admitted : {false, true}) {
    Repository back;
    CMarkup reader(xml);
    ASSERT_TRUE(reader.FindElem(L"repo")) << xml.GetString();
    back.LoadFromXml(&reader, admitted);
    EXPECT_EQ(back.GetKbxCount(), admitted ? 2 : 0);
    if (!admitted) continue;
    ASSERT_NE(back.GetKbx(path), nullptr);
    EXPECT_EQ(back.GetKbx(path)->GetLayers().GetAt(0)->GetObjects()->GetCount(), 1);  // the first copy
    EXPECT_EQ(back.GetKbx(L"other")->GetLayers().GetAt(0)->GetName(), L"x");
  }
  repo.Clear();
  EXPECT_EQ(repo.GetKbxCount(), 0);
}

}  // namespace
