#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "drawing/QFreeText.h"
#include "drawing/QTbText.h"
#include "LogProbe.h"
#include "RasterImage.h"
#include "RecordingDC.h"
#include "drawing/QImage.h"
#include "drawing/QImageDescription.h"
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
  struct Unwritable : QDocSxe {
    Unwritable() : QDocSxe(nullptr) {}
    int SaveToXml(CMarkup*) const override { return 0; }
  } page;
  EXPECT_FALSE(page.WriteToFile(Stored(dir / "copy.zdg")));
  ASSERT_TRUE(xml.Load(Stored(dir / "copy.zdg")));
  EXPECT_EQ(xml.GetDoc(), text);
}

const wchar_t* const kRepo =
    L"<repo>"
    L"<zdg name=\"G\\a.zdg\" t=\"K\" fG=\"F\" lG=\"L1\"><layers><layer name=\"0\" v=\"1\"/></layers></zdg>"
    L"<zdg name=\"dup.zdg\" lG=\"L1\"/>"
    L"<zdg name=\"G\\.\\b.zdg\" lG=\"L0\"/>"  // as older diagrams name a file in a group's folder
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
  EXPECT_EQ(repo->GetPd(L"L0")->GetName(), L"G\\b.zdg") << "one spelling of a library path";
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

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A symbol with every attribute, a hidden and a visible layer, curves of each kind, a
// placed symbol whose part lies in the symbol's own repository (with one more level
// inside it) and default attributes.
const char* const kFullSymbol =
    "<document type=\"Kestrova zdg\" version=\"12\" t=\"K\" v=\"relay\" n=\"EN 60617\" m=\"a &amp; b\" fG=\"F9\" "
    "lG=\"L9\" function=\"1\">\n"
    "<repo><zdg name=\"Lib\\coil.zdg\" t=\"C\" fG=\"FC\" lG=\"LC\">"
    "<repo><zdg name=\"Lib\\dot.zdg\" fG=\"FD\" lG=\"LD\"><layers><layer name=\"0\" v=\"1\">"
    "<line pts=\"0,0,10,0\"/></layer></layers></zdg></repo>"
    "<layers><layer name=\"0\" v=\"1\"><polyline pts=\"-50,0,50,0,50,20\"/><elem lG=\"LD\" x=\"0\" y=\"0\"/>"
    "</layer></layers></zdg></repo>\n"
    "<layers current=\"1\"><layer name=\"frame\"><polygon pts=\"-100,-100,100,-100,100,100\"/></layer>"
    "<layer name=\"0\" v=\"1\"><line pts=\"-100,0,100,0\"/>"
    "<polybezier pts=\"0,0,10,10,20,10,30,0\"/><elem lG=\"LC\" x=\"200\" y=\"0\"/>"
    "<text x=\"0\" y=\"-40\">Relay &amp; {coil</text><text x=\"0\" y=\"40\" al=\"2\">U = {voltage} V</text>"
    "</layer></layers>\n"
    "<defaults><attributes><attribute name=\"_ref\" value=\"K?\" v=\"1\" x=\"0\" y=\"-30\" al=\"9\" t=\"2\"/>"
    "<attribute name=\"_o1\" value=\"A1\" custom=\"{x}\" x=\"-100\" y=\"10\"/></attributes></defaults>\n"
    "</document>\n";

// What the program writes it reads back to the same bytes.
TEST(QDocZdg, SecondSaveGivesTheSameBytes) {
  testutil::TempDir dir;
  WriteFile(dir / "in.zdg", kFullSymbol);
  QDocZdg first;
  ASSERT_EQ(first.LoadFromPath(Stored(dir / "in.zdg")), 0);
  ASSERT_TRUE(first.WriteToFile(Stored(dir / "a.zdg")));
  QDocZdg second;
  ASSERT_EQ(second.LoadFromPath(Stored(dir / "a.zdg")), 0);
  ASSERT_TRUE(second.WriteToFile(Stored(dir / "b.zdg")));
  const std::string a = Bytes(dir / "a.zdg");
  EXPECT_EQ(a, Bytes(dir / "b.zdg"));

  // Nothing was lost on the way: texts, layers with their visibility, the nested parts.
  EXPECT_EQ(second.GetNorm(), L"EN 60617");
  EXPECT_EQ(second.GetMemo(), L"a & b");
  EXPECT_EQ(second.GetFunction(), 1);
  ASSERT_EQ(second.GetLayers().GetCount(), 2);
  EXPECT_EQ(second.GetLayers().GetAt(0)->GetVisible(), 0);
  EXPECT_EQ(second.GetLayers().GetAt(1)->GetVisible(), 1);
  const CSoucastky* objects = second.GetLayers().GetAt(1)->GetObjects();
  ASSERT_EQ(objects->GetCount(), 5);
  // A text with a placeholder is a title-block text whose field is a parameter of the
  // symbol; one without is a free text.
  EXPECT_EQ(dynamic_cast<QTbText*>(objects->GetAt(3)), nullptr);
  EXPECT_NE(dynamic_cast<QFreeText*>(objects->GetAt(3)), nullptr);
  EXPECT_NE(dynamic_cast<QTbText*>(objects->GetAt(4)), nullptr);
  ASSERT_EQ(second.GetParams()->GetSize(), 1);
  EXPECT_EQ(second.GetParams()->GetAt(0), L"voltage");
  const QDocZdg* coil = second.GetPdFromGuid(L"LC");
  ASSERT_NE(coil, nullptr);
  EXPECT_EQ(coil->GetName(), L"Lib\\coil.zdg");
  ASSERT_NE(coil->GetPdFromGuid(L"LD"), nullptr);
  EXPECT_EQ(a.find("<document type=\"Kestrova zdg\" version=\"12\""), 0u);
  EXPECT_LT(a.find("<repo>"), a.find("<layers"));
  EXPECT_LT(a.find("<layers"), a.find("<defaults>"));
}

// Purging keeps every part that a symbol of the document or of a kept part still places,
// and neither purging nor emptying a diagram page reaches into the repository it shares
// with the other pages.
TEST(QDocZdg, PurgeKeepsWhatIsStillPlaced) {
  CMarkup reader(CString(
      L"<document lG=\"TOP\"><repo>"
      L"<zdg name=\"used\" lG=\"U\"><repo>"
      L"<zdg name=\"inner used\" lG=\"IU\"/><zdg name=\"inner unused\" lG=\"IX\"/></repo>"
      L"<layers><layer name=\"0\" v=\"1\"><elem lG=\"IU\" x=\"0\" y=\"0\"/></layer></layers></zdg>"
      L"<zdg name=\"unused\" lG=\"X\"/>"
      L"<zdg name=\"hidden layer\" lG=\"H\"/>"
      L"</repo><layers>"
      L"<layer name=\"0\" v=\"1\"><elem lG=\"U\" x=\"0\" y=\"0\"/><elem lG=\"U\" x=\"100\" y=\"0\"/></layer>"
      L"<layer name=\"off\"><elem lG=\"H\" x=\"0\" y=\"0\"/></layer>"
      L"</layers></document>"));
  ASSERT_TRUE(reader.FindElem());
  QDocZdg doc;
  doc.LoadFromXmlFile(&reader);
  ASSERT_EQ(doc.GetRepositoryConst()->GetZdgsCount(), 3);

  PurgeStat stat;
  doc.PurgeZdgs(stat);
  EXPECT_EQ(stat.before, 3);
  EXPECT_EQ(stat.after, 2);
  EXPECT_NE(doc.GetPdFromGuid(L"U"), nullptr);
  EXPECT_NE(doc.GetPdFromGuid(L"H"), nullptr);  // placed on a hidden layer
  EXPECT_EQ(doc.GetPdFromGuid(L"X"), nullptr);
  const QDocZdg* used = doc.GetPdFromGuid(L"U");
  EXPECT_NE(used->GetPdFromGuid(L"IU"), nullptr);
  EXPECT_EQ(used->GetPdFromGuid(L"IX"), nullptr);

  // All parts placed: the count stays.
  doc.PurgeZdgs(stat);
  EXPECT_EQ(stat.before, 2);
  EXPECT_EQ(stat.after, 2);

  QCollectionPages pages;
  StoreResistor(pages.GetRepository());
  QDocSxe emptyPage(&pages);
  emptyPage.AddLayer(L"0");
  emptyPage.PurgeZdgs(stat);
  EXPECT_NE(pages.GetRepository()->GetPd(L"L1"), nullptr);
  emptyPage.DeleteContents();  // neither does emptying one page
  EXPECT_NE(pages.GetRepository()->GetPd(L"L1"), nullptr);
}

TEST(QDocZdg, StalePinAttributesAreDroppedBeforeSaving) {
  QDocZdg pd;
  pd.OnNewDocument();
  for (int i = 0; i < 3; ++i)
    pd.Add(new ModelTestObj("o", CRect(i * 100, 0, i * 100 + 10, 10), CDrawObj::shapeOutlet));
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> defaults;
  for (const wchar_t* name : {L"_o9", L"_ref", L"_o3", L"_o4", L"_ox", L"_o12"})
    defaults.push_back(std::make_shared<QAttribute_With_Label_Position>(QAttribute(name, L"", true, L""), 0, 0, 6, 0));
  pd.SetAttributes(defaults);
  pd.Delete_Unused_Outlet_Attributes();
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> kept;
  pd.GetDefaults(kept);
  std::vector<CString> names;
  for (const auto& a : kept) names.push_back(a->GetName());
  // Every attribute is examined, the first one too.
  EXPECT_EQ(names, (std::vector<CString>{L"_ref", L"_o3", L"_ox"}));
}

// Into an image: centred in the target at the scale asked for; a symbol of more than 20
// objects without details and short lines unless full detail is asked for.
// Records the detail switch and the shortest line drawn when it was drawn.
struct Probe : ModelTestObj {
  using ModelTestObj::ModelTestObj;
  void Draw(CDC*, const ObjColors&, double, double, double, int) const override {
    seen.emplace_back(m_bShowDetails, m_min_line_len_to_draw);
  }
  static inline std::vector<std::pair<bool, int>> seen;
};

TEST(QDocZdg, ToImage) {
  struct Case {
    int objects;
    bool fullDetail;
    std::pair<bool, int> expected;
  };
  const int oldMinLine = CDrawObj::m_min_line_len_to_draw;
  for (const Case& c : {Case{20, false, {true, oldMinLine}}, Case{21, false, {false, (300 + 100) / 20}},
                        Case{21, true, {true, oldMinLine}}}) {
    QDocZdg pd;
    pd.OnNewDocument();
    for (int i = 0; i < c.objects; ++i) pd.Add(new Probe("p", CRect(-400, -10, 400, 10)));
    pd.CalculateSize();
    CRecordingDC dc;
    Probe::seen.clear();
    pd.ToImage(&dc, 300, 100, CSize(10, 20), 0, c.fullDetail);
    ASSERT_EQ(Probe::seen.size(), static_cast<size_t>(c.objects));
    EXPECT_EQ(Probe::seen.back(), c.expected) << c.objects << " " << c.fullDetail;
    EXPECT_TRUE(CDrawObj::m_bShowDetails);
    EXPECT_EQ(CDrawObj::m_min_line_len_to_draw, oldMinLine);
  }

  // 800 units wide into 300 pixels: the first round scale above 400 / 150 is 3, so 900
  // units fill the width; the origin lies at the centre of the target.
  QDocZdg pd;
  pd.OnNewDocument();
  pd.Add(new Probe("p", CRect(-400, -10, 400, 10)));
  pd.CalculateSize();
  CRecordingDC dc;
  Probe::seen.clear();
  pd.ToImage(&dc, 300, 100, CSize(10, 20), 0, true);
  auto last = [&dc](const char* op) {
    const auto calls = dc.Calls(op);
    return calls.empty() ? std::vector<double>{} : calls.back().args;
  };
  EXPECT_EQ(last("SetWindowExt"), (std::vector<double>{900, 900}));
  EXPECT_EQ(last("SetViewportExt"), (std::vector<double>{300, 300}));
  EXPECT_EQ(last("SetViewportOrg"), (std::vector<double>{160, 70}));
  EXPECT_EQ(last("IntersectClipRect"), (std::vector<double>{10, 20, 310, 120}));
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);  // the context is given back as it was
  pd.ToImage(&dc, 300, 100, CSize(0, 0), 1, true);
  EXPECT_EQ(last("SetWindowExt"), (std::vector<double>{600, 600}));  // fixed scale 2

  testutil::TempDir dir;
  EXPECT_EQ(QDocZdg::Path2Image(Stored(dir / "missing.zdg"), &dc, 100, 100, CSize(0, 0), 1, false), -9);
}

// Bézier curves count as connections where one of their ends lies exactly on a pin of a
// placed symbol of the layer; wires always.
TEST(QDocZdg, ConnectionsOfALayer) {
  QCollectionPages pages;
  StoreResistor(pages.GetRepository());
  QDocSxe page(&pages);
  ReadLayer(page,
            L"<layer><polybezier pts=\"0,0,10,10,20,10,900,500\"/>"   // last end on a pin
            L"<polybezier pts=\"0,0,10,10,20,10,901,500\"/>"          // one unit beside it
            L"<elem lG=\"L1\" x=\"1000\" y=\"500\"/>"
            L"<polybezier pts=\"1100,500,10,10,20,10,30,0\"/></layer>");  // first end on a pin
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(0, 0));
  wire->AddPoint(CPoint(50, 0));
  page.Add(wire);
  const CSoucastky* list = page.Get_Current_Layer()->GetObjects();
  std::vector<QPoly*> connections;
  page.Get_Current_Layer()->Get_All_Connections(connections);
  EXPECT_EQ(connections, (std::vector<QPoly*>{static_cast<QPoly*>(list->GetAt(0)), static_cast<QPoly*>(list->GetAt(3)),
                                              wire}));
  std::vector<QPoly*> curves;
  page.Get_Current_Layer()->Get_All_Beziers(curves);
  EXPECT_EQ(curves.size(), 3u);
  std::vector<std::pair<CSpoj*, int>> tagged;
  page.Get_Current_Layer()->GetAllWires(tagged, 7);
  EXPECT_EQ(tagged, (std::vector<std::pair<CSpoj*, int>>{{wire, 7}}));
  auto* cable = new QCableSymbol(&page);
  page.Add(cable);
  std::vector<QCableSymbol*> cables;
  page.Get_Current_Layer()->GetAllCableSymbols(cables);
  EXPECT_EQ(cables, std::vector<QCableSymbol*>{cable});
}

// The selection of one symbol pasted into another: the parts it places come with it, the
// objects land selected in the current layer.
TEST(QDocZdg, PasteIntoASymbol) {
  QDocZdg source;
  source.OnNewDocument();
  StoreResistor(source.GetRepository());
  ReadLayer(source, L"<layer><elem lG=\"L1\" x=\"0\" y=\"0\"/><line pts=\"0,0,100,0\"/></layer>");
  source.Get_Current_Layer()->GetObjects()->GetAt(0)->SetSelected(1);
  CMarkup clip;
  clip.AddElem(L"clip");
  clip.IntoElem();
  source.SaveToXmlRepoAndSelectedElems(&clip, std::vector<CString>{L"L1"});
  clip.OutOfElem();

  QDocZdg target;
  target.OnNewDocument();
  target.AddLayer(L"second");
  CMarkup reader(clip.GetDoc());
  ASSERT_TRUE(reader.FindElem());
  target.LoadFromXmlFileCurrentLayer(&reader);
  ASSERT_NE(target.GetPdFromGuid(L"L1"), nullptr);
  EXPECT_TRUE(target.GetLayers().GetAt(0)->IsEmpty());
  const CSoucastky* pasted = target.GetLayers().GetAt(1)->GetObjects();
  ASSERT_EQ(pasted->GetCount(), 1);
  EXPECT_TRUE(pasted->GetAt(0)->IsCElem());
  EXPECT_EQ(pasted->GetAt(0)->GetSelected(), 1);
}

// A small PNG file whose pixels depend on the seed.
std::filesystem::path WritePng(const std::filesystem::path& path, unsigned seed) {
  std::vector<std::uint8_t> rgba(8 * 6 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * seed + (i % 4 == 3 ? 255 : 0));
  RasterImage image;
  EXPECT_TRUE(image.CreateFromRgba(8, 6, rgba.data()));
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(image.Save(path, kImagePng));
  return path;
}

// A symbol with an image placed twice, a nested part that shows an image of its own, and
// an image record nothing shows: written and read back, the records that are shown come
// back with their data, the unused one is dropped, and the second save is the same.
TEST(QDocZdg, RepositoryRoundTripWithNestedSymbolAndImage) {
  testutil::TempDir dir;
  const CString logo = Stored(WritePng(dir / "logo.png", 3));
  const CString dot = Stored(WritePng(dir / "dot.png", 7));
  const CString unused = Stored(WritePng(dir / "unused.png", 11));

  QDocZdg symbol;
  symbol.OnNewDocument();
  symbol.SetLastGuid(L"SYM");
  ASSERT_TRUE(symbol.NewImage(CPoint(0, 0), logo, 200, false));
  ASSERT_TRUE(symbol.NewImage(CPoint(300, 0), logo, 200, true));
  EXPECT_FALSE(symbol.NewImage(CPoint(0, 0), Stored(dir / "R.zdg"), 200, false));  // no image
  EXPECT_EQ(symbol.GetRepository()->GetImagesCount(), 1);  // one record for both
  std::vector<QImage*> images;
  symbol.GetAllImages(images);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->GetLastGuid(), images[1]->GetLastGuid());
  EXPECT_TRUE(symbol.ContainsImage(images[0]));
  EXPECT_EQ(images[1]->GetSelected(), 1);
  const CString logoGuid = images[0]->GetLastGuid();

  StoreResistor(symbol.GetRepository());
  QDocZdg* part = symbol.GetRepository()->GetPdVolatile(L"L1");
  ASSERT_TRUE(part->NewImage(CPoint(0, 50), dot, 100, false));
  ReadLayer(symbol, L"<layer><elem lG=\"L1\" x=\"0\" y=\"300\"/></layer>");
  const CString unusedGuid = symbol.GetRepository()->AddImageFromFile(unused);
  ASSERT_FALSE(unusedGuid.IsEmpty());
  EXPECT_EQ(symbol.GetRepository()->GetImagesCount(), 2);

  ASSERT_TRUE(symbol.WriteToFile(Stored(dir / "a.zdg")));
  QDocZdg back;
  ASSERT_EQ(back.LoadFromPath(Stored(dir / "a.zdg")), 0);
  const Repository* repo = back.GetRepositoryConst();
  EXPECT_EQ(repo->GetImagesCount(), 1);
  ASSERT_NE(repo->GetImageDesc(logoGuid), nullptr);
  EXPECT_TRUE(repo->GetImageDesc(logoGuid)->HasImage());
  EXPECT_EQ(repo->GetImageDesc(unusedGuid), nullptr);
  const QDocZdg* nested = back.GetPdFromGuid(L"L1");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetRepositoryConst()->GetImagesCount(), 1);
  std::vector<QImage*> nestedImages;
  nested->GetAllImages(nestedImages);
  ASSERT_EQ(nestedImages.size(), 1u);
  ASSERT_NE(nested->GetRepositoryConst()->GetImageDesc(nestedImages[0]->GetLastGuid()), nullptr);

  ASSERT_TRUE(back.WriteToFile(Stored(dir / "b.zdg")));
  QDocZdg again;
  ASSERT_EQ(again.LoadFromPath(Stored(dir / "b.zdg")), 0);
  ASSERT_TRUE(again.WriteToFile(Stored(dir / "c.zdg")));
  EXPECT_EQ(Bytes(dir / "b.zdg"), Bytes(dir / "c.zdg"));

  // Purging drops a record once no image object shows it any more.
  PurgeStat stat;
  back.PurgeImages(stat);
  EXPECT_EQ(stat.before, 1);
  EXPECT_EQ(stat.after, 1);
  std::vector<QImage*> shown;
  back.GetAllImages(shown);
  for (QImage* image : shown) back.Remove(image);
  back.PurgeImages(stat);
  EXPECT_EQ(stat.after, 0);
}

// A record asked for by a GUID the store does not hold is logged; removing it logs again
// and changes nothing.
TEST(Repository, MissingImageRecords) {
  testutil::TempDir dir;
  Repository repo;
  const CString guid = repo.AddImageFromFile(Stored(WritePng(dir / "a.png", 5)));
  const int logged = testutil::LogRecordsFrom("..\\common\\Repository");
  EXPECT_EQ(repo.GetImage(L"nope"), nullptr);
  repo.RemoveImage(L"nope");
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\Repository"), logged + 3);
  EXPECT_EQ(repo.GetImagesCount(), 1);
  EXPECT_NE(repo.GetImage(guid), nullptr);
  repo.RemoveImage(guid);
  EXPECT_EQ(repo.GetImagesCount(), 0);
}

}  // namespace
