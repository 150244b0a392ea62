#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "electrical/CElem.h"
#include "LogProbe.h"
#include "Markup.h"
#include "ModelTestObj.h"
#include "electrical/QAttribute.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "foundation/QSettings.h"
#include "documents/Repository.h"
#include "TestUtil.h"

using testutil::ModelTestObj;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

CString Stored(const std::filesystem::path& path) { return CString(path.string()); }

// A resistor: a line and a polygon, reference "R", type "10k", two default attributes
// and a repeated one.
const char* const kResistor =
    "<document type=\"Kestrova zdg\" version=\"12\" t=\"R\" v=\"10k\" fG=\"F1\" lG=\"L1\" function=\"1\">\n"
    "<layers><layer name=\"0\" v=\"1\"><line pts=\"-100,-20,100,-20\"/>"
    "<polygon pts=\"-50,-60,50,-60,50,60\"/></layer></layers>\n"
    "<defaults><attributes>"
    "<attribute name=\"_ref\" value=\"R?\" v=\"1\" x=\"10\" y=\"-20\"/>"
    "<attribute name=\"_type\" value=\"\" al=\"2\" t=\"2\" x=\"5\" y=\"20\" custom=\"c\"/>"
    "<attribute name=\"_ref\" value=\"again\"/>"
    "</attributes></defaults>\n"
    "</document>\n";

TEST(QDocZdg, PartDescriptionFromItsFile) {
  testutil::TempDir dir;
  WriteFile(dir / "R.zdg", kResistor);
  QDocZdg pd;
  const int logged = testutil::LogRecordsFrom("..\\common\\QDocZdg");
  ASSERT_EQ(pd.LoadFromPath(Stored(dir / "R.zdg")), 0);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDocZdg"), logged + 1);  // the repeated "_ref"

  EXPECT_EQ(pd.GetZdgSize(), CSize(100, 60));  // the largest half sizes about the centre
  EXPECT_EQ(pd.GetFunction(), 1);
  EXPECT_EQ(pd.GetDefRef(), L"R");
  EXPECT_EQ(pd.GetDefType(), L"10k");
  EXPECT_EQ(pd.GetLastGuid(), L"L1");
  EXPECT_EQ(pd.GetVersion(), 120);
  EXPECT_EQ(pd.GetParams()->GetSize(), 0);

  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> defaults;
  pd.GetDefaults(defaults);
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[0]->GetName(), L"_ref");
  EXPECT_EQ(defaults[0]->GetValue(), L"R?");
  EXPECT_TRUE(defaults[0]->GetVisible());
  EXPECT_EQ(defaults[0]->GetAlignment(), 6);  // absent: 6
  EXPECT_EQ(defaults[0]->GetTurns(), 0);
  EXPECT_EQ(CPoint(defaults[0]->GetX(), defaults[0]->GetY()), CPoint(10, -20));
  EXPECT_FALSE(defaults[1]->GetVisible());  // no "v": hidden
  EXPECT_EQ(defaults[1]->GetAlignment(), 2);
  EXPECT_EQ(defaults[1]->GetTurns(), 2);
  EXPECT_EQ(defaults[1]->GetCustom(), L"c");

  EXPECT_FALSE(pd.SetFunction(1));
  EXPECT_TRUE(pd.SetFunction(0));
  EXPECT_FALSE(pd.SetDefRef(L"R"));
  EXPECT_TRUE(pd.SetDefRef(L"r"));
}

TEST(QDocZdg, OutletsInOrderRelativeToTheCentre) {
  QDocZdg pd;
  pd.OnNewDocument();
  pd.Add(new ModelTestObj("o1", CRect(-110, -10, -90, 10), CDrawObj::shapeOutlet));
  pd.Add(new ModelTestObj("body", CRect(-50, -20, 50, 20)));
  pd.Add(new ModelTestObj("o2", CRect(90, -10, 111, 11), CDrawObj::shapeOutlet));
  std::vector<CPoint> outlets{CPoint(7, 7)};
  pd.GetOutlets(outlets);
  EXPECT_EQ(outlets, (std::vector<CPoint>{CPoint(7, 7), CPoint(-100, 0), CPoint(100, 0)}));
  pd.CalculateSize();
  EXPECT_EQ(pd.GetZdgSize(), CSize(111, 20));
}

// A resistor part with two outlets, as the repository of a diagram or of a symbol holds it.
void StoreResistor(Repository* repo) {
  CMarkup reader(CString(L"<repo><zdg name=\"R\" lG=\"L1\"><layers><layer name=\"0\" v=\"1\">"
                         L"<line pts=\"-100,-20,100,-20\"/><polygon pts=\"-50,-60,50,-60,50,60\"/>"
                         L"</layer></layers></zdg></repo>"));
  reader.FindElem();
  repo->LoadFromXml(&reader, false);
  QDocZdg* part = repo->GetPdVolatile(L"L1");
  ASSERT_NE(part, nullptr);
  part->Add(new ModelTestObj("o1", CRect(-110, -10, -90, 10), CDrawObj::shapeOutlet));
  part->Add(new ModelTestObj("o2", CRect(90, -10, 110, 10), CDrawObj::shapeOutlet));
}

void ReadLayer(QDocShared& doc, const wchar_t* xml) {
  CMarkup reader{CString(xml)};
  reader.FindElem();
  doc.LoadFromXmlElements(&reader, 0);
}

// Placed symbols read on a page take the size of their part from the diagram's
// repository; a part that places symbols lists their pins among its outlets.
TEST(QDocZdg, PlacedSymbolsOfPagesAndOfParts) {
  QCollectionPages pages;
  StoreResistor(pages.GetRepository());
  QDocSxe page(&pages);
  ReadLayer(page, L"<layer><elem lG=\"L1\" x=\"1000\" y=\"500\"/></layer>");
  std::vector<CElem*> symbols;
  page.GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0]->GetDocument(), &page);
  EXPECT_EQ(symbols[0]->GetPosition(), CRect(900, 440, 1100, 560));
  EXPECT_EQ(page.HasElems(), 1);
  std::vector<CPoint> pins;
  symbols[0]->GetVyvody(pins);
  EXPECT_EQ(pins, (std::vector<CPoint>{CPoint(900, 500), CPoint(1100, 500)}));

  QDocZdg pair;
  pair.OnNewDocument();
  StoreResistor(pair.GetRepository());
  pair.Add(new ModelTestObj("o0", CRect(-10, 90, 10, 110), CDrawObj::shapeOutlet));
  ReadLayer(pair, L"<layer><elem lG=\"L1\" x=\"0\" y=\"0\"/><elem lG=\"L1\" x=\"300\" y=\"0\"/></layer>");
  std::vector<CPoint> outlets;
  pair.GetOutlets(outlets);
  EXPECT_EQ(outlets, (std::vector<CPoint>{CPoint(0, 100), CPoint(-100, 0), CPoint(100, 0), CPoint(200, 0),
                                          CPoint(400, 0)}));
  CStringArray none;
  std::vector<CElem*> all;
  pair.GetAllCElems(all, none);
  EXPECT_EQ(all.size(), 2u);
  CStringArray other;
  other.Add(L"other");
  all.clear();
  pair.GetAllCElems(all, other);
  EXPECT_TRUE(all.empty());
}

TEST(QDocZdg, LoadResults) {
  testutil::TempDir dir;
  WriteFile(dir / "text.zdg", "Kestrova zdg version 2.0\nline 0 0 10 10\n");
  WriteFile(dir / "newer.zdg", "<document type=\"Kestrova zdg\" version=\"12.1\" lG=\"x\"/>\n");
  WriteFile(dir / "broken.zdg", "<document type=\"Kestrova zdg\" version=\"12\">\n<layers>\n");
  WriteFile(dir / "ok.zdg", "<document type=\"Kestrova zdg\" version=\"12\" lG=\"x\"/>\n");
  struct Case {
    const char* file;
    int result;
  };
  for (const Case& c : {Case{"missing.zdg", -9}, Case{"text.zdg", -1}, Case{"newer.zdg", -60},
                        Case{"broken.zdg", -1}, Case{"ok.zdg", 0}}) {
    QDocZdg pd;
    EXPECT_EQ(pd.LoadFromPath(Stored(dir / c.file)), c.result) << c.file;
  }
}

TEST(QDocZdg, FileRoundTrip) {
  testutil::TempDir dir;
  WriteFile(dir / "R.zdg", kResistor);
  QDocZdg pd;
  ASSERT_EQ(pd.LoadFromPath(Stored(dir / "R.zdg")), 0);
  pd.SetFunction(0);
  ASSERT_TRUE(pd.WriteToFile(Stored(dir / "copy.zdg")));

  CMarkup xml;
  ASSERT_TRUE(xml.Load(Stored(dir / "copy.zdg")));
  const CString text = xml.GetDoc();
  EXPECT_EQ(text.Find(L"<document type=\"Kestrova zdg\" version=\"12\" t=\"R\" v=\"10k\" fG=\"F1\" lG=\"L1\">"), 0)
      << text.GetString();
  EXPECT_EQ(text.Find(L"function"), -1);
  EXPECT_EQ(text.Find(L" n="), -1);
  EXPECT_GT(text.Find(L"<attribute name=\"_ref\" value=\"R?\" v=\"1\" x=\"10\" y=\"-20\" al=\"6\" />"), 0);
  EXPECT_GT(text.Find(L"<attribute name=\"_type\" value=\"\" custom=\"c\" x=\"5\" y=\"20\" al=\"2\" t=\"2\" />"), 0);

  QDocZdg again;
  ASSERT_EQ(again.LoadFromPath(Stored(dir / "copy.zdg")), 0);
  EXPECT_EQ(again.GetZdgSize(), CSize(100, 60));
  EXPECT_EQ(again.GetLayers().GetAt(0)->GetObjects()->GetCount(), 2);
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> defaults;
  again.GetDefaults(defaults);
  EXPECT_EQ(defaults.size(), 2u);

  // A document whose content cannot be written leaves the target file as it was.
  QDocSxe page(nullptr);
  EXPECT_FALSE(page.WriteToFile(Stored(dir / "copy.zdg")));
  ASSERT_TRUE(xml.Load(Stored(dir / "copy.zdg")));
  EXPECT_EQ(xml.GetDoc(), text);
}

const wchar_t* const kRepo =
    L"<repo>"
    L"<zdg name=\"G\\a.zdg\" t=\"K\" fG=\"F\" lG=\"L1\"><layers><layer name=\"0\" v=\"1\"/></layers></zdg>"
    L"<zdg name=\"dup.zdg\" lG=\"L1\"/>"
    L"<zdg name=\"G\\b.zdg\" lG=\"L0\"/>"
    L"<somethingElse/>"
    L"</repo>";

TEST(Repository, PartDescriptionsByGuid) {
  QCollectionPages pages;
  CMarkup reader(kRepo);
  ASSERT_TRUE(reader.FindElem(L"repo"));
  pages.GetRepository()->LoadFromXml(&reader, true);
  Repository* repo = pages.GetRepository();
  EXPECT_EQ(repo->GetZdgsCount(), 2);  // the first copy of a GUID wins
  ASSERT_NE(repo->GetPd(L"L1"), nullptr);
  EXPECT_EQ(repo->GetPd(L"L1")->GetName(), L"G\\a.zdg");
  EXPECT_EQ(repo->GetPd(L"L1")->GetDefRef(), L"K");
  EXPECT_EQ(repo->GetPd(L"none"), nullptr);
  EXPECT_TRUE(repo->ContainsLastGuid(L"L0"));
  EXPECT_FALSE(repo->ContainsLastGuid(L"l0"));

  // Every page of the diagram finds its symbols in the diagram's repository.
  QDocSxe page(&pages);
  EXPECT_EQ(page.GetPdFromGuid(L"L1"), repo->GetPd(L"L1"));
  EXPECT_EQ(page.GetPdFromGuidVolatile(L"L0"), repo->GetPdVolatile(L"L0"));
  EXPECT_EQ(page.GetPdFromGuid(L""), nullptr);
  EXPECT_EQ(page.GetRepository(), repo);
  EXPECT_EQ(page.GetFontCollection(), pages.GetFontCollection());
  QDocShared& asDoc = page;
  EXPECT_EQ(asDoc.GetPdFromGuid(L"L1"), repo->GetPd(L"L1"));

  repo->RenameSymbols(L"L0", L"G\\renamed.zdg");
  EXPECT_EQ(repo->GetPd(L"L0")->GetName(), L"G\\renamed.zdg");
}

TEST(Repository, RepoElement) {
  Repository empty;
  CMarkup none;
  empty.SaveToXml(&none, nullptr, true);
  EXPECT_EQ(none.GetDoc(), L"");  // an empty store writes nothing

  Repository repo;
  CMarkup reader(kRepo);
  reader.FindElem();
  repo.LoadFromXml(&reader, false);
  CMarkup all;
  repo.SaveToXml(&all, nullptr, false);
  const CString text = all.GetDoc();
  const int l0 = text.Find(L"lG=\"L0\"");
  const int l1 = text.Find(L"lG=\"L1\"");
  EXPECT_EQ(text.Find(L"<repo>"), 0);
  EXPECT_GT(l0, 0);
  EXPECT_GT(l1, l0);  // key order
  EXPECT_GT(text.Find(L"<zdg name=\"G\\a.zdg\" t=\"K\" fG=\"F\" lG=\"L1\">"), 0) << text.GetString();

  const std::vector<CString> only{L"L1"};
  CMarkup some;
  repo.SaveToXml(&some, &only, false);
  EXPECT_EQ(some.GetDoc().Find(L"L0"), -1);

  Repository copy;
  CMarkup back(text);
  back.FindElem();
  copy.LoadFromXml(&back, false);
  EXPECT_EQ(copy.GetZdgsCount(), 2);
  EXPECT_EQ(copy.GetPd(L"L1")->GetLayers().GetCount(), 1);
}

TEST(Repository, LibrarySymbols) {
  testutil::TempDir dir;
  WriteFile(dir / "Passive" / "R.zdg", kResistor);
  WriteFile(dir / "other.zdg", "<document type=\"Kestrova zdg\" version=\"12\" lG=\"L2\" t=\"X\"/>\n");
  const CString oldLibPath = QSettings::GetInstance()->GetLibPath();
  QSettings::GetInstance()->SetLibPath(Stored(dir.path()));

  Repository repo;
  CString ref = L"keep", type = L"keep";
  EXPECT_EQ(repo.AddZdg(L"Passive\\missing.zdg", ref, type), L"");
  EXPECT_EQ(ref, L"keep");
  EXPECT_EQ(type, L"keep");

  EXPECT_EQ(repo.AddZdg(L"Passive\\R.zdg", ref, type), L"L1");
  EXPECT_EQ(ref, L"R");
  EXPECT_EQ(type, L"10k");
  EXPECT_EQ(repo.GetPd(L"L1")->GetName(), L"Passive\\R.zdg");
  // The same symbol again: the stored copy stays.
  repo.RenameSymbols(L"L1", L"kept");
  EXPECT_EQ(repo.AddZdg(L"Passive\\R.zdg", ref, type), L"L1");
  EXPECT_EQ(repo.GetZdgsCount(), 1);
  EXPECT_EQ(repo.GetPd(L"L1")->GetName(), L"kept");

  const CString full = Stored(dir / "other.zdg");
  EXPECT_EQ(repo.AddZdg_Not_From_Library(full), L"L2");
  EXPECT_EQ(repo.GetPd(L"L2")->GetName(), full);
  EXPECT_EQ(repo.GetZdgsCount(), 2);
  QSettings::GetInstance()->SetLibPath(oldLibPath);
}

}  // namespace
