// The junction: its element, its drawing, its hit area and what it offers to editing.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "GdiObjects.h"
#include "LogProbe.h"
#include "Markup.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "electrical/QJunction.h"
#include "RecordingDC.h"
#include "SettingsTestUtil.h"

namespace {

// Failures are noted with EXPECT because ASSERT cannot be used in a function that returns a value.
// The unique_ptr takes over the object FromXml allocates, and the reader may die here since the
// junction does not need it afterwards.
std::unique_ptr<QJunction> Read(const wchar_t* xml) {
  CMarkup reader;
  EXPECT_TRUE(reader.SetDoc(xml));
  EXPECT_TRUE(reader.FindElem(L"junction"));
  return std::unique_ptr<QJunction>(QJunction::FromXml(&reader));
}

CRect Rect(const QJunction& j) { return j.GetPosition(); }

// Drawing takes the dot's radius from the one shared QSettings instance, which these tests change,
// so they run on a settings fixture instead of as plain tests.
class JunctionDraw : public testutil::FreshSettingsTest {};

}  // namespace

TEST(QJunction, ReadsItsCentreAndWritesItBack) {
  auto j = Read(L"<junction x=\"100\" y=\"-40\"/>");
  ASSERT_TRUE(j);
  // The element stores the centre and the rectangle reaches 20 to each side of it: 100 - 20 = 80
  // and -40 - 20 = -60.
  EXPECT_EQ(Rect(*j), CRect(80, -60, 120, -20));
  EXPECT_EQ(j->GetObjType(), CDrawObj::objJunction);

  CMarkup writer;
  j->SaveToXml(&writer);
  CMarkup back;
  ASSERT_TRUE(back.SetDoc(writer.GetDoc()));
  ASSERT_TRUE(back.FindElem(L"junction"));
  EXPECT_EQ(back.GetAttrib(L"x"), CString(L"100"));
  EXPECT_EQ(back.GetAttrib(L"y"), CString(L"-40"));
  auto again = std::unique_ptr<QJunction>(QJunction::FromXml(&back));
  EXPECT_EQ(Rect(*again), Rect(*j));
}

TEST(QJunction, DamagedCoordinatesGiveAUsableJunction) {
  // Missing values read as 0; values at the limits of int keep the rectangle in range.
  auto missing = Read(L"<junction/>");
  EXPECT_EQ(Rect(*missing), CRect(-20, -20, 20, 20));
  auto huge = Read(L"<junction x=\"99999999999\" y=\"-99999999999\"/>");
  // The coordinates are held to INT_MAX and INT_MIN first. A centre at INT_MAX would push the
  // right edge 20 past the limit, so the whole rectangle is shifted inwards and keeps its width of
  // 40.
  EXPECT_EQ(Rect(*huge), CRect(INT_MAX - 40, INT_MIN, INT_MAX, INT_MIN + 40));
  EXPECT_EQ(QJunction::FromXml(nullptr), nullptr);
}

TEST(QJunction, MovedJunctionWritesItsNewCentre) {
  QJunction j(CPoint(10, 10));
  // The written centre must follow the moved rectangle: 10 + 5 = 15 and 10 - 15 = -5.
  j.MoveBy(CSize(5, -15));
  CMarkup writer;
  j.SaveToXml(&writer);
  CMarkup back;
  ASSERT_TRUE(back.SetDoc(writer.GetDoc()));
  ASSERT_TRUE(back.FindElem(L"junction"));
  EXPECT_EQ(back.GetAttrib(L"x"), CString(L"15"));
  EXPECT_EQ(back.GetAttrib(L"y"), CString(L"-5"));
}

TEST(QJunction, HitAreaIsTheRectangleWithItsLeftAndTopEdges) {
  QJunction j(CPoint(100, 200));
  // With the centre at (100, 200) a point hits for 80 <= x < 120 and 180 <= y < 220, the half-open
  // rule of Windows rectangles.
  const struct {
    CPoint p;
    int hit;
  } cases[] = {
      {{100, 200}, 1}, {{80, 200}, 1},  {{100, 180}, 1}, {{80, 180}, 1},  // centre, left and top edges
      {{119, 219}, 1}, {{120, 200}, 0}, {{100, 220}, 0},                  // right and bottom edges are out
      {{79, 200}, 0},  {{100, 179}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(j.Intersects(c.p, 0), c.hit) << c.p.x << ", " << c.p.y;
  // This rectangle shares just the last unit inside the right and bottom edges, which is enough
  // for a hit; the next one starts beyond both edges.
  EXPECT_EQ(j.Intersects(CRect(119, 219, 200, 300)), 1);
  EXPECT_EQ(j.Intersects(CRect(121, 221, 200, 300)), 0);
}

TEST(QJunction, OffersNoHandlesAndNeverHasZeroSize) {
  QJunction empty;
  EXPECT_EQ(empty.GetObjType(), CDrawObj::objJunction);
  EXPECT_FALSE(empty.IsZeroSize());
  QJunction j(CPoint(0, 0));
  EXPECT_EQ(j.GetHandleCount(0), 0);
  EXPECT_EQ(j.GetHandleCount(100), 0);
  EXPECT_EQ(j.GetPropNameForListOfObjects(), CString(L"ids_lob_junction"));

  // The tracker keeps the selection but draws nothing.
  CRecordingDC dc;
  // The tracker state is what sets the selection here: active gives 1 and normal gives 0, even
  // though the recorder sees no call.
  j.DrawTracker(&dc, CDrawObj::trackActive);
  EXPECT_EQ(j.GetSelected(), 1);
  j.DrawTracker(&dc, CDrawObj::trackNormal);
  EXPECT_EQ(j.GetSelected(), 0);
  EXPECT_TRUE(dc.Records().empty());
}

TEST_F(JunctionDraw, DotTakesTheRadiusOfTheSettingsAndRestoresTheBrush) {
  QSettings::GetInstance()->SetJunctionRadius(9);
  QJunction j(CPoint(100, -40));
  CRecordingDC dc;
  j.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  const auto ellipses = dc.Calls("Ellipse");
  ASSERT_EQ(ellipses.size(), 1u);
  // Left, top, right and bottom are the centre less and plus the radius of 9: 100 - 9 = 91, -40 -
  // 9 = -49, then 109 and -31. The junction's own half size of 20 plays no part.
  EXPECT_EQ(ellipses[0].args, (std::vector<double>{91, -49, 109, -31}));
  const auto brushes = dc.Calls("SelectBrush");
  ASSERT_EQ(brushes.size(), 2u);  // the dot's brush, then the previous one back
  EXPECT_EQ(brushes[0].args[0], BS_SOLID);
  EXPECT_NE(brushes[1].args, brushes[0].args);
}

TEST_F(JunctionDraw, ColourComesFromTheCallerElseFromTheSelection) {
  // A drawing colour other than 0 wins over the selection. 0 stands for no colour given, so the
  // selection decides between red and black; black passed by the caller is the same value and a
  // selected junction still comes out red.
  const struct {
    COLORREF drawing;
    int selected;
    COLORREF expected;
  } cases[] = {
      {0, 0, RGB(0, 0, 0)},
      {0, 1, RGB(255, 0, 0)},
      {RGB(0, 128, 0), 1, RGB(0, 128, 0)},
      {RGB(0, 0, 255), 0, RGB(0, 0, 255)},
  };
  for (const auto& c : cases) {
    QJunction j(CPoint(0, 0));
    j.SetSelected(c.selected);
    CRecordingDC dc;
    j.Draw(&dc, ObjColors(c.drawing, 0xFFFFFF, true), 1.0, 1.0, 1.0, 0);
    const auto brushes = dc.Calls("SelectBrush");
    ASSERT_FALSE(brushes.empty());
    EXPECT_EQ(static_cast<COLORREF>(brushes[0].args[1]), c.expected) << std::hex << c.drawing << " " << c.selected;
  }
}

TEST_F(JunctionDraw, OddRadiusIsLoggedAndDrawnAllTheSame) {
  const struct {
    // The bounds 0 and 15 are accepted silently, and the values just outside them, -1 and 16, are
    // logged.
    int radius;
    bool logged;
  } cases[] = {{0, false}, {15, false}, {16, true}, {-1, true}};
  for (const auto& c : cases) {
    QSettings::GetInstance()->SetJunctionRadius(c.radius);
    // Counted anew for each case, so that records left by earlier cases do not matter.
    const int before = testutil::LogRecordsFrom("..\\common\\QJunction");
    QJunction j(CPoint(50, 50));
    CRecordingDC dc;
    j.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
    EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QJunction"), before + (c.logged ? 1 : 0)) << c.radius;
    const auto ellipses = dc.Calls("Ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    // The radius is used as it stands even when logged: 16 gives a left edge of 34, and -1 gives
    // 51, to the right of the centre.
    EXPECT_EQ(ellipses[0].args[0], 50 - c.radius);
  }
}

TEST(QJunction, DiagramPageReadsTheJunctionElement) {
  QDocSxe page(nullptr);
  CMarkup reader;
  ASSERT_TRUE(reader.SetDoc(L"<layer><junction x=\"100\" y=\"-40\"/><junction x=\"0\" y=\"0\"/></layer>"));
  ASSERT_TRUE(reader.FindElem(L"layer"));
  // The reader stands on the layer element and the call steps into its children by itself. With 1
  // as the second argument the junctions arrive selected, as checked at the end.
  page.LoadFromXmlElements(&reader, 1);

  const CSoucastky* objects = page.GetObjectsFromCurrentLayer();
  ASSERT_NE(objects, nullptr);
  ASSERT_EQ(objects->GetCount(), 2);
  auto* j = dynamic_cast<QJunction*>(objects->GetAt(0));
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(Rect(*j), CRect(80, -60, 120, -20));
  EXPECT_EQ(j->GetDocument(), &page);
  EXPECT_EQ(j->GetSelected(), 1);
}
