/*
 * Puts circuits on a diagram page and checks their XML element, their pins, loading from a file
 * and drawing. The fixture's page turns an element into an object held by its current layer, while
 * the other tests build a circuit directly around a centre point given as an empty rectangle.
 * Where pins or drawing are examined on such a circuit, its description and turns are set first
 * and UpdateSize follows, so that the extent matches them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Markup.h"
#include "RecordingDC.h"
#include "TestUtil.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "drawing/ObjColors.h"
#include "electrical/QICD.h"
#include "electrical/QIObvod.h"
#include "foundation/QTranslator.h"

namespace {

using Pins = std::vector<CPoint>;

class IcTest : public ::testing::Test {
 protected:
  void SetUp() override { page.AddLayer(L"0"); }

  // The cast gives null when the page makes nothing or an object of another type, so callers
  // assert on the result first. The object joins the page's current layer, so tests use a plain
  // pointer and do not delete it.
  QIObvod* Read(const CString& element) {
    CMarkup xml(element);
    EXPECT_TRUE(xml.FindElem(L"ic"));
    return dynamic_cast<QIObvod*>(page.ProcessXmlElement(L"ic", &xml, 0));
  }

  QCollectionPages pages;
  // Declared after pages, whose address it takes; members are destroyed in reverse order, so the
  // page goes first.
  QDocSxe page{&pages};
};

TEST_F(IcTest, ElementWithoutCircuitHasTheDefaultOne) {
  QIObvod* ic = Read(L"<ic name=\"logic\\7400.vnqd\" x=\"1000\" y=\"500\"/>");
  ASSERT_NE(ic, nullptr);
  EXPECT_EQ(ic->GetName(), L"logic\\7400.vnqd");
  EXPECT_EQ(ic->GetMiniPathToSave(), L"logic\\7400.vnqd");
  EXPECT_EQ(ic->GetDocVnq()->GetQicd(), QICD());
  Pins pins;
  ASSERT_EQ(ic->GetVyvody(pins), 1);
  EXPECT_EQ(pins.size(), 14u);
  // The numbers fit seven pins a side at a pitch of 40: the first lies 6 * 40 / 2 = 120 above the
  // centre, at 500 - 120 = 380.
  EXPECT_EQ(pins[0], CPoint(880, 380));
  EXPECT_EQ(page.Get_Current_Layer()->GetObjects()->GetCount(), 1);
  // Its list label names the kind, then reference and type.
  const CString kind = QTranslator::GetTranslator()->TranslateString(L"ids_lob_ic");
  EXPECT_EQ(ic->GetLabelForListOfObjects().Find(kind), 0);
}

TEST_F(IcTest, ElementRoundTripCarriesTheCircuit) {
  QIObvod ic(CRect(1000, 500, 1000, 500), &page, pages.GetFontCollection(), 1.0);
  QICD icd;
  icd.m_outletsVer = 4;
  icd.m_outletsHor = 1;
  icd.m_outletsNames = L"A,B,C";
  icd.m_desc = L"quad & gate";
  ic.GetDocVnq()->SetIcd(icd);
  ic.SetName(L"my.vnqd");
  ic.SetTurns(2);
  ic.UpdateSize();
  CMarkup out;
  ic.SaveToXml(&out);
  const CString doc = out.GetDoc();
  EXPECT_EQ(doc.Find(L"<ic name=\"my.vnqd\" x=\"1000\" y=\"500\""), 0) << doc;
  EXPECT_EQ(doc.Find(L"lG="), -1);
  // The circuit is the element's last child.
  const int vnqd = doc.Find(L"<vnqd");
  ASSERT_NE(vnqd, -1) << doc;
  // The 7 is the length of the closing tag, so tail holds just what follows the nested circuit.
  CString tail = doc.Mid(doc.Find(L"</vnqd>") + 7);
  tail.Trim();
  EXPECT_EQ(tail, L"</ic>") << doc;

  QIObvod* back = Read(doc);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDocVnq()->GetQicd(), icd);
  EXPECT_EQ(back->GetName(), L"my.vnqd");
  EXPECT_EQ(back->GetPosition(), ic.GetPosition());
  Pins a, b;
  ic.GetVyvody(a);
  back->GetVyvody(b);
  EXPECT_EQ(a, b);
}

// The pins of a placed circuit for each quarter turn: two pins a side, one at the bottom
// and one at the top, one pitch from the left edge; centred on (1000, 500).
TEST_F(IcTest, PinsOnThePageForEachTurn) {
  struct Case {
    // One unit is an eighth of a turn, so 2 is a quarter. There an offset (dx, dy) from the centre
    // becomes (dy, -dx): (-120, -20) turns into (-20, 120), which gives (980, 620). The order of
    // the pins is kept, so an index names the same pin at every turn listed.
    int turns;
    Pins pins;
  } cases[] = {
      {0, {{880, 480}, {880, 520}, {920, 600}, {1120, 520}, {1120, 480}, {920, 400}}},
      {2, {{980, 620}, {1020, 620}, {1100, 580}, {1020, 380}, {980, 380}, {900, 580}}},
      {4, {{1120, 520}, {1120, 480}, {1080, 400}, {880, 480}, {880, 520}, {1080, 600}}},
      {6, {{1020, 380}, {980, 380}, {900, 420}, {980, 620}, {1020, 620}, {1100, 420}}},
  };
  for (const Case& c : cases) {
    QIObvod ic(CRect(1000, 500, 1000, 500), &page, pages.GetFontCollection(), 1.0);
    QICD icd;
    icd.m_outletsVer = 2;
    icd.m_outletsHor = 1;
    ic.GetDocVnq()->SetIcd(icd);
    ic.SetTurns(c.turns);
    ic.UpdateSize();
    Pins pins;
    ASSERT_EQ(ic.GetVyvody(pins), 1);
    EXPECT_EQ(pins, c.pins) << "turns " << c.turns;
  }
}

TEST_F(IcTest, LoadingFromAFile) {
  testutil::TempDir dir;
  QIObvod source(CRect(0, 0, 0, 0), &page, pages.GetFontCollection(), 1.0);
  QICD icd;
  icd.m_outletsVer = 3;
  icd.m_mark = true;
  source.GetDocVnq()->SetIcd(icd);
  const CString path = (dir / "c.vnqd").wstring().c_str();
  source.WriteToFile(path);

  QIObvod ic(CRect(0, 0, 0, 0), &page, pages.GetFontCollection(), 1.0);
  EXPECT_EQ(ic.InitFromPath(path), 1);
  EXPECT_EQ(ic.GetDocVnq()->GetQicd(), icd);
  QIObvod missing(CRect(0, 0, 0, 0), &page, pages.GetFontCollection(), 1.0);
  EXPECT_EQ(missing.InitFromPath((dir / "none.vnqd").wstring().c_str()), 0);
  // A failed load leaves the default circuit in place.
  EXPECT_EQ(missing.GetDocVnq()->GetQicd(), QICD());
}

TEST_F(IcTest, EmphasizedCircuitDrawsItsBodyRed) {
  QIObvod ic(CRect(1000, 500, 1000, 500), &page, pages.GetFontCollection(), 1.0);
  ic.UpdateSize();
  ic.SetEmphasized(1);
  CRecordingDC dc;
  ic.Draw(&dc, ObjColors(), 1, 1, 1, 0);
  const auto pens = dc.Calls("SelectPen");
  ASSERT_FALSE(pens.empty());
  // The recorder keeps arguments as doubles, hence the cast of the colour.
  EXPECT_EQ(pens[0].args[2], static_cast<double>(RGB(255, 0, 0)));
  ASSERT_EQ(dc.Count("Polygon"), 1u);
}

}  // namespace
