// Title-block placement: its "tb" element, where the block lands on a page for each
// side, and the height it takes from the page.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogProbe.h"
#include "Markup.h"
#include "ModelTestObj.h"
#include "RecordingDC.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocKbx.h"
#include "documents/QKbxPosition.h"
#include "documents/QSummInfo.h"
#include "documents/Repository.h"
#include "drawing/QTbText.h"
#include "TestUtil.h"

namespace {

using testutil::ModelTestObj;

CString Write(const QKbxPosition& p) {
  CMarkup writer;
  p.SaveToXml(&writer);
  return writer.GetDoc();
}

QKbxPosition Read(const CString& xml, Repository* repo = nullptr, bool withDocument = false) {
  QKbxPosition p;
  p.SetAside(TB_ASIDE_LEFT);  // so that "leaves the side as it was" shows
  CMarkup reader(xml);
  EXPECT_TRUE(reader.FindElem());
  p.FromXmlWithOrWithoutDoc(&reader, 120, withDocument, repo);
  return p;
}

TEST(QKbxPosition, ElementWrittenAndRead) {
  QKbxPosition fresh;
  EXPECT_EQ(Write(fresh), L"<tb use=\"1\" />\n");

  QKbxPosition p;
  EXPECT_EQ(p.SetHorDist(-20), 1);
  EXPECT_EQ(p.SetHorDist(-20), 0);
  p.SetVerDist(35);
  p.SetAside(TB_ASIDE_RIGHT);
  p.SetName(L"C:\\lib\\_TB\\A3.kbx");
  p.SetUseTb(0);
  const CString xml = Write(p);
  EXPECT_EQ(xml, L"<tb use=\"0\" h=\"-20\" v=\"35\" aside=\"1\" name=\"C:\\lib\\_TB\\A3.kbx\" />\n");
  EXPECT_EQ(Read(L"<page>" + xml + L"</page>"), p);

  struct Case {
    const wchar_t* xml;
    int use;
    int aside;
  };
  const Case cases[] = {
      {L"<page><tb/></page>", 0, TB_ASIDE_LEFT},                         // no "use": off; side unchanged
      {L"<page><tb use=\"1\" t=\"x\"/></page>", 1, TB_ASIDE_RIGHT},      // older turned flag
      {L"<page><tb use=\"1\" aside=\"2\"/></page>", 1, TB_ASIDE_LEFT},   // unknown side: unchanged
      {L"<page><tb use=\"yes\" aside=\"1\"/></page>", 0, TB_ASIDE_RIGHT},
  };
  for (const Case& c : cases) {
    const QKbxPosition r = Read(c.xml);
    EXPECT_EQ(r.GetUseTb(), c.use) << c.xml;
    EXPECT_EQ(r.GetAside(), c.aside) << c.xml;
  }
  // Without "tb" nothing changes.
  EXPECT_EQ(Read(L"<page/>").GetUseTb(), 1);
}

// Old diagrams kept the title block inside the diagram-wide "tb": it goes into the
// repository, under a new name when the placement has none. Pages do not read it.
TEST(QKbxPosition, OldFilesKeepTheTitleBlockInside) {
  const CString xml =
      L"<document><tb use=\"1\"><layers><layer name=\"0\" v=\"1\"><polygon pts=\"0,0,100,0,100,50\"/></layer>"
      L"</layers></tb></document>";
  Repository pageRepo;
  EXPECT_EQ(Read(xml, &pageRepo, false).GetName(), L"");
  EXPECT_EQ(pageRepo.GetKbxCount(), 0);

  Repository repo;
  const QKbxPosition p = Read(xml, &repo, true);
  EXPECT_FALSE(p.GetName().IsEmpty());
  ASSERT_TRUE(p.TbFileExists(&repo));
  EXPECT_FALSE(repo.GetKbx(p.GetName())->IsEmpty());

  Repository emptyRepo;
  EXPECT_EQ(Read(L"<document><tb use=\"1\"/></document>", &emptyRepo, true).GetName(), L"");
  EXPECT_EQ(emptyRepo.GetKbxCount(), 0);
}

CPoint Apply(const XFORM& xf, int x, int y) {
  return CPoint(static_cast<int>(std::lround(xf.eM11 * x + xf.eM21 * y + xf.eDx)),
                static_cast<int>(std::lround(xf.eM12 * x + xf.eM22 * y + xf.eDy)));
}

class PlacedTitleBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    QDocKbx* kbx = MakeKbx();
    repo.AddKbx(L"tb", kbx);
    used = kbx->GetUsedRect();
    ModelTestObj::drawLog = &log;
  }
  static QDocKbx* MakeKbx() {
    auto* kbx = new QDocKbx();
    kbx->OnNewDocument();
    kbx->Add(new ModelTestObj("frame", CRect(-900, -250, 900, 250)));
    return kbx;
  }
  void TearDown() override { ModelTestObj::drawLog = nullptr; }

  Repository repo;
  CRect used;
  std::vector<std::string> log;
  const CRect page{0, 0, 4000, 2800};
};

// For each side the block is drawn turned as said, and its used rectangle lands where the
// distances put it: the bottom-right corner, a strip down the right edge from the top, or
// a strip up the left edge from the bottom.
TEST_F(PlacedTitleBlock, EachSidePutsTheBlockAtItsEdge) {
  struct Case {
    int aside;
    CRect expected;
  };
  const int w = used.Width(), hb = used.Height();
  const Case cases[] = {
      {TB_ASIDE_BOTTOM_RIGHT, CRect(4000 - 30 - w, 2800 - 40 - hb, 4000 - 30, 2800 - 40)},
      {TB_ASIDE_RIGHT, CRect(4000 - 30 - hb, 0 - 40, 4000 - 30, w - 40)},
      {TB_ASIDE_LEFT, CRect(0 - 30, 2800 - 40 - w, hb - 30, 2800 - 40)},
  };
  for (const Case& c : cases) {
    QKbxPosition p;
    p.SetName(L"tb");
    p.SetHorDist(30);
    p.SetVerDist(40);
    p.SetAside(c.aside);
    EXPECT_EQ(p.GetRectOnPage(page, &repo), c.expected) << c.aside;

    CRecordingDC dc(5000, 5000);
    log.clear();
    p.Draw(&dc, page, &repo);
    EXPECT_EQ(log, std::vector<std::string>{"frame@1"}) << c.aside;  // drawn as a block's contents
    const auto transforms = dc.Calls("ModifyWorldTransform");
    ASSERT_EQ(transforms.size(), 1u) << c.aside;
    const auto& a = transforms[0].args;
    const XFORM xf{static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2]),
                   static_cast<float>(a[3]), static_cast<float>(a[4]), static_cast<float>(a[5])};
    CRect drawn(Apply(xf, used.left, used.top), Apply(xf, used.right, used.bottom));
    drawn.NormalizeRect();
    EXPECT_EQ(drawn, c.expected) << c.aside;
  }
}

TEST_F(PlacedTitleBlock, NotDrawnWhenOffMissingOrOutsideTheClip) {
  QKbxPosition p;
  p.SetName(L"tb");
  CRecordingDC dc(5000, 5000);
  dc.IntersectClipRect(0, 0, 500, 500);  // far from the bottom-right corner
  p.Draw(&dc, page, &repo);
  EXPECT_TRUE(log.empty());

  CRecordingDC whole(5000, 5000);
  p.SetUseTb(0);
  p.Draw(&whole, page, &repo);
  p.SetUseTb(1);
  p.SetName(L"missing");
  p.Draw(&whole, page, &repo);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(p.GetRectOnPage(page, &repo).IsRectEmpty());
}

// The height is the block's height plus the vertical distance; a page placement without
// a name measures the diagram's; a missing block measures 1 (logged).
TEST_F(PlacedTitleBlock, HeightTakenFromThePage) {
  QCollectionPages pages;
  pages.GetRepository()->AddKbx(L"tb", MakeKbx());

  pages.GetKbxPosition()->SetName(L"tb");
  pages.GetKbxPosition()->SetHorDist(70);
  pages.GetKbxPosition()->SetVerDist(25);
  QKbxPosition pagePlacement;
  EXPECT_EQ(pagePlacement.GetHeight(&pages), used.Height() + 25);

  pagePlacement.SetName(L"tb");
  pagePlacement.SetVerDist(5);
  EXPECT_EQ(pagePlacement.GetHeight(&pages), used.Height() + 5);

  const int before = testutil::LogRecordsFrom("..\\common\\QKbxPosition");
  pagePlacement.SetName(L"missing");
  EXPECT_EQ(pagePlacement.GetHeight(&pages), 1);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QKbxPosition"), before + 1);
}

// The texts of the first layer of a title block, in order.
std::vector<QTbText*> Texts(QDocKbx* kbx) {
  std::vector<QTbText*> out;
  const CSoucastky* objects = kbx->GetLayers().GetAt(0)->GetObjects();
  for (int i = 0; i < objects->GetCount(); ++i)
    if (auto* t = dynamic_cast<QTbText*>(objects->GetAt(i))) out.push_back(t);
  return out;
}

void WriteTitleBlock(const std::filesystem::path& path, const char* version, const std::vector<const char*>& texts) {
  std::ofstream out(path, std::ios::binary);
  out << "<document type=\"Kestrova kbx\" version=\"" << version << "\">\n<layers current=\"0\"><layer name=\"0\" v=\"1\">";
  int y = 0;
  for (const char* t : texts) out << "<text x=\"0\" y=\"" << (y += 100) << "\" al=\"0\">" << t << "</text>";
  out << "</layer></layers>\n</document>\n";
}

// A title block loaded for a page fills its placeholders from the page's summary first
// (empty page values do not count), then from the diagram's; what neither has is removed.
// Filling again starts from the templates.
TEST(QKbxPosition, TitleBlockOnAPageShowsItsFields) {
  testutil::TempDir dir;
  struct Case {
    const char* text;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"{title}", L"Motor circuits"},           // the page's value wins
      {"{author}", L"Ann"},                     // empty on the page: the diagram's
      {"Page {_po} of {_pc}", L"Page 3 of 7"},  // system fields of the page and of the diagram
      {"{_pa}", L"=M1"},
      {"[{missing}]", L"[]"},
      {"Drawn by {author} on {date}", L"Drawn by Ann on 2026-12-14"},
      {"plain", L"plain"},
  };
  std::vector<const char*> texts;
  for (const Case& c : cases) texts.push_back(c.text);
  WriteTitleBlock(dir / "tb.kbx", "12", texts);
  const CString path((dir / "tb.kbx").string());

  Repository repo;
  QKbxPosition p;
  p.ReloadFromPath(path, &repo);
  EXPECT_EQ(p.GetName(), path);
  ASSERT_TRUE(p.TbFileExists(&repo));

  QSummInfo diagram;
  diagram.SetElement(L"title", L"Pump station");
  diagram.SetAuthor(L"Ann");
  diagram.SetDate(L"2026-12-14");
  diagram.SetPageCount(7);
  QSummInfo page;
  page.SetElement(L"title", L"Motor circuits");
  page.SetElement(L"author", L"");
  page.SetPageOrdinary(3);
  page.SetPageAbbr(L"=M1");
  p.ResolveTexts(&diagram, &page, &repo);

  const std::vector<QTbText*> shown = Texts(repo.GetKbx(path));
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i]->GetShownText(), cases[i].shown) << cases[i].text;
    EXPECT_EQ(shown[i]->GetZarovnani(), 0);
  }

  page.SetPageOrdinary(4);
  p.ResolveTexts(&diagram, &page, &repo);
  EXPECT_EQ(shown[2]->GetShownText(), L"Page 4 of 7");
  p.ResolveTexts(&diagram, nullptr, &repo);  // without both summaries nothing changes
  EXPECT_EQ(shown[2]->GetShownText(), L"Page 4 of 7");

  // Texts of title blocks older than version 6 stand left of their pivot.
  WriteTitleBlock(dir / "old.kbx", "5", {"{title}"});
  QDocKbx old;
  ASSERT_EQ(old.LoadFromPath(CString((dir / "old.kbx").string())), 0);
  ASSERT_EQ(Texts(&old).size(), 1u);
  EXPECT_EQ(Texts(&old)[0]->GetZarovnani(), CText::ALIGN_LEFT);
}

}  // namespace
