/*
 * Checks how a transformer derives its layout from the turns of its two windings, and how it is
 * saved, read and drawn. Turn counts set the winding heights, these set the offsets of pins and
 * core, and the pins on the page follow from the centre and the orientation. Changing the turns of
 * a winding does not refresh the layout, so the tests call UpdateSize or CalculatePosition before
 * reading heights, pins or drawings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LogProbe.h"
#include "Markup.h"
#include "RecordingDC.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "drawing/ObjColors.h"
#include "electrical/QTrafo.h"

namespace {

using Pins = std::vector<CPoint>;

class TrafoTest : public ::testing::Test {
 protected:
  void SetUp() override { page.AddLayer(L"0"); }

  QTrafo* Read(const CString& element) {
    CMarkup xml(element);
    EXPECT_TRUE(xml.FindElem(L"trafo"));
    return dynamic_cast<QTrafo*>(page.ProcessXmlElement(L"trafo", &xml, 0));
  }

  // Fills the sections beyond the given list with 0, so the defaults of a new object do not linger
  // and an empty list clears the winding. Values past kSections are ignored.
  static void SetTurns(QWinding& w, std::vector<int> turns) {
    for (int i = 0; i < QWinding::kSections; ++i) w.turns[i] = i < static_cast<int>(turns.size()) ? turns[i] : 0;
  }

  QCollectionPages pages;
  QDocSxe page{&pages};
};

TEST_F(TrafoTest, DefaultLayout) {
  QTrafo t(CRect(1000, 1000, 1000, 1000), &page, 1.0);
  t.UpdateSize();
  // A bow takes 20 and so does the gap between two sections: five bows give 100, and the
  // secondary's two sections of three give 3 * 20 + 20 + 3 * 20 = 140.
  EXPECT_EQ(t.GetPrimary().height, 100);
  // Half of 100 is 50, which is no multiple of 20; the offset of 10 moves the pins to 40 and -60,
  // back on that grid. A height of 80 needs no offset.
  EXPECT_EQ(t.GetPrimary().offset, 10);
  EXPECT_EQ(t.GetSecondary().height, 140);
  EXPECT_EQ(t.GetSecondary().offset, 10);
  EXPECT_EQ(t.GetTotalHeight(), 140);
  // The core takes the offset of the taller winding, here the secondary.
  EXPECT_EQ(t.GetCoreOffset(), 10);
  EXPECT_EQ(t.GetSizeFromCenter(), CSize(25, 70));
  EXPECT_EQ(t.GetPosition(), CRect(975, 930, 1025, 1070));
  // Each section has a start and an end pin. The secondary begins at 70 - 10 = 60, runs three bows
  // to 0, skips the gap to -20 and ends at -80.
  EXPECT_EQ(t.GetPinOffsets(), (Pins{{-25, 40}, {-25, -60}, {25, 60}, {25, 0}, {25, -20}, {25, -80}}));
}

// Pin offsets and heights by windings: a winding ends at its first empty section.
TEST_F(TrafoTest, PinsStopAtTheFirstEmptySection) {
  struct Case {
    const char* what;
    std::vector<int> primary, secondary;
    int primaryHeight, coreOffset;
    Pins pins;
  } cases[] = {
      {"5, 0, 7: the 7 is neither drawn nor given pins", {5, 0, 7}, {2}, 100, 10,
       {{-25, 40}, {-25, -60}, {25, 20}, {25, -20}}},
      {"first section empty: nothing", {0, 4}, {2}, 0, 0, {{25, 20}, {25, -20}}},
      {"six sections", {1, 1, 1, 1, 1, 1}, {}, 220, 10,
       {{-25, 100}, {-25, 80}, {-25, 60}, {-25, 40}, {-25, 20}, {-25, 0}, {-25, -20}, {-25, -40}, {-25, -60},
        {-25, -80}, {-25, -100}, {-25, -120}}},
      {"equal s takes the secondary's offset", {4}, {1, 2}, 80, 0, {{-25, 40}, {-25, -40}, {25, 40}, {25, 20}, {25, 0}, {25, -40}}},
  };
  for (const Case& c : cases) {
    QTrafo t(CRect(0, 0, 0, 0), &page, 1.0);
    SetTurns(t.GetPrimary(), c.primary);
    SetTurns(t.GetSecondary(), c.secondary);
    // Recomputes heights and offsets from the turns just set.
    t.CalculatePosition();
    EXPECT_EQ(t.GetPrimary().height, c.primaryHeight) << c.what;
    EXPECT_EQ(t.GetCoreOffset(), c.coreOffset) << c.what;
    EXPECT_EQ(t.GetPinOffsets(), c.pins) << c.what;
  }
}

TEST_F(TrafoTest, PinsOnThePageForEachTurn) {
  struct Case {
    int turns;
    Pins pins;
  } cases[] = {
      {0, {{975, 540}, {975, 440}, {1025, 560}, {1025, 500}, {1025, 480}, {1025, 420}}},
      {2, {{1040, 525}, {940, 525}, {1060, 475}, {1000, 475}, {980, 475}, {920, 475}}},
      {4, {{1025, 460}, {1025, 560}, {975, 440}, {975, 500}, {975, 520}, {975, 580}}},
      {6, {{960, 475}, {1060, 475}, {940, 525}, {1000, 525}, {1020, 525}, {1080, 525}}},
  };
  for (const Case& c : cases) {
    QTrafo t(CRect(1000, 500, 1000, 500), &page, 1.0);
    // This sets the orientation of the whole object in eighths of a turn and has nothing to do
    // with the fixture's SetTurns for windings. At 2 the offset (-25, 40) becomes (40, 25), hence
    // (1040, 525).
    t.SetTurns(c.turns);
    t.UpdateSize();
    Pins pins;
    ASSERT_EQ(t.GetVyvody(pins), 1);
    EXPECT_EQ(pins, c.pins) << "turns " << c.turns;
  }
}

TEST_F(TrafoTest, ElementRoundTripAndBadValues) {
  QTrafo t(CRect(200, 100, 200, 100), &page, 1.0);
  SetTurns(t.GetSecondary(), {2, 4, 6});
  t.SetCoreType(QTrafo::CoreDashed);
  t.UpdateSize();
  CMarkup out;
  t.SaveToXml(&out);
  const CString doc = out.GetDoc();
  EXPECT_EQ(doc.Find(L"<trafo core=\"4\" x=\"200\" y=\"100\""), 0) << doc;
  // The closing mark right after w1 shows that empty sections are not written.
  EXPECT_NE(doc.Find(L"<pri w1=\"5\" />"), -1) << doc;
  EXPECT_NE(doc.Find(L"<sec w1=\"2\" w2=\"4\" w3=\"6\" />"), -1) << doc;
  QTrafo* back = Read(doc);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetCoreType(), QTrafo::CoreDashed);
  EXPECT_EQ(back->GetPinOffsets(), t.GetPinOffsets());
  EXPECT_EQ(back->GetPosition(), t.GetPosition());

  // A core out of range and a missing winding are logged; core 2, no sections.
  const int before = testutil::LogRecordsFrom("..\\common\\QTrafo");
  QTrafo* odd = Read(L"<trafo core=\"5\" x=\"0\" y=\"0\"><pri w1=\"3\"/></trafo>");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetCoreType(), QTrafo::CoreSolid);
  EXPECT_EQ(QTrafo::ZjistiPocetVinuti(odd->GetSecondary()), 0);
  // Three bows make 60, so the pins lie at 30 - 10 = 20 and -30 - 10 = -40; the absent secondary
  // adds none.
  EXPECT_EQ(odd->GetPinOffsets(), (Pins{{-25, 20}, {-25, -40}}));
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QTrafo"), before + 2);

  // A turn count no one draws is held to a drawable one, so that drawing ends.
  QTrafo* huge = Read(L"<trafo core=\"2\" x=\"0\" y=\"0\"><pri w1=\"2000000000\"/><sec w1=\"1\"/></trafo>");
  ASSERT_NE(huge, nullptr);
  EXPECT_EQ(huge->GetPrimary().turns[0], 999);
  CRecordingDC dc;
  huge->Draw(&dc, ObjColors(), 1, 1, 1, 0);
  // 999 bows of the primary and one of the secondary.
  EXPECT_EQ(dc.Count("PolyBezier"), 1000u);
}

TEST_F(TrafoTest, DrawsOneBowPerTurnAndTheCore) {
  QTrafo t(CRect(1000, 500, 1000, 500), &page, 1.0);
  SetTurns(t.GetPrimary(), {5, 0, 7});
  t.UpdateSize();
  CRecordingDC dc;
  t.Draw(&dc, ObjColors(), 1, 1, 1, 0);
  // The primary stops at its empty second section, so the 7 adds no bow; the default secondary
  // adds three for each of its two sections.
  EXPECT_EQ(dc.Count("PolyBezier"), 5u + 3u + 3u);
  // The solid core runs the total height, moved by the core offset.
  const auto segments = dc.Segments();
  // From 500 + 70 - 10 = 560 to 500 - 70 - 10 = 420.
  const CRecordingDC::Segment core{1000, 560, 1000, 420};
  EXPECT_NE(std::find(segments.begin(), segments.end(), core), segments.end());
  t.SetCoreType(QTrafo::CoreNone);
  CRecordingDC none;
  t.Draw(&none, ObjColors(), 1, 1, 1, 0);
  // The bows are Bezier curves, so without a core no straight segment is left.
  EXPECT_TRUE(none.Segments().empty());
}

}  // namespace
