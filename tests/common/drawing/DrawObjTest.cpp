// The drawing-object base: defaults, handles, trackers, hit tests, moving,
// resizing, alignment, property rows and values, search and the position XML.
#include <gtest/gtest.h>

#include <vector>

#include "DC.h"
#include "drawing/DRAWOBJ.h"
#include "KeyState.h"
#include "LogProbe.h"
#include "Markup.h"
#include "drawing/QLin.h"
#include "foundation/QUtilsBL.h"
#include "RecordingDC.h"
#include "RecordingPropertyChanger.h"
#include "Surfaces.h"
#include "TestUtil.h"

namespace {

// The smallest concrete object: a rectangle-shaped object that remembers how it
// was last drawn and lets the tests reach the protected helpers.
class TestObj : public CDrawObj {
 public:
  TestObj() = default;
  // The shape is set after the base constructor has run, so that one class can stand for any shape
  // whose behaviour the base chooses by this field.
  explicit TestObj(const CRect& r, Shape shape = shapeRectangle) : CDrawObj(r) { m_nShape = shape; }

  // Draws nothing and leaves the context alone, which is why a null context may be passed through
  // it. It samples the static outlet switch during the call, since DrawTransformed clears the
  // switch before it returns.
  void Draw(CDC*, const ObjColors&, double sx, double sy, double lineCoef, int flag) const override {
    ++draws;
    drawnWithOutlets = m_bShowoutlets;
    lastScale[0] = sx;
    lastScale[1] = sy;
    lastScale[2] = lineCoef;
    lastFlag = flag;
  }
  bool IsZeroSize() override { return m_position.IsRectEmpty() != 0; }
  // The base writes its position as attributes of the current element, so the element has to be
  // added first.
  void SaveToXml(CMarkup* writer) const override {
    writer->AddElem(L"test");
    SavePositionToXml(writer);
  }
  // Reports the handle chosen in noHandle as absent by putting NO_HANDLE in x; the other numbers
  // go to the base. With -1 none of the handles used here is affected.
  CPoint GetHandle(int n) override { return n == noHandle ? CPoint(NO_HANDLE, 0) : CDrawObj::GetHandle(n); }
  void GetSatelittes(std::vector<CDrawObj*>& out) const override { out.insert(out.end(), satellites.begin(), satellites.end()); }
  // Records the request without moving anything, so a test can tell whether Rotate chose the
  // vertices or the rectangle.
  void RotatePoints(CPoint centre, int degrees) override {
    rotatedAbout = centre;
    rotatedBy = degrees;
  }

  // Gives access to the exact, fractional rectangle, which the integer constructor and MoveTo
  // cannot set.
  FrFrect& Pos() { return m_position; }
  ObjProps& Props() { return m_ObjProps; }
  void Load(CMarkup* reader) { LoadPositionFromXml(reader); }
  using CDrawObj::MoveAbscissa;
  using CDrawObj::MoveCorner;
  using CDrawObj::Register_Closed_Props;
  using CDrawObj::Register_Line_Props;
  using CDrawObj::RegisterRectangularProps;
  using CDrawObj::ResizePosition;

  // Draw is const, so what it records has to be mutable.
  mutable int draws = 0;
  mutable bool drawnWithOutlets = false;
  mutable double lastScale[3] = {0, 0, 0};
  mutable int lastFlag = -1;
  int noHandle = -1;
  // Borrowed pointers: the objects have to outlive their use here and are not deleted.
  std::vector<CDrawObj*> satellites;
  CPoint rotatedAbout{-1, -1};
  int rotatedBy = 0;
};

// The integer rectangle, rounded from the exact one; tests about fractions read GetPositionF
// instead.
CRect Rect(const CDrawObj& o) { return o.GetPosition(); }

}  // namespace

// Readable values in failure messages.
static void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")"; }
// These overloads stand outside the unnamed namespace because googletest finds PrintTo by
// argument-dependent lookup, in the namespace of the printed type.
static void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
static void PrintTo(const CSize& s, std::ostream* os) { *os << "[" << s.cx << ", " << s.cy << "]"; }

namespace {

// Holds the Alt key down while it lives.
struct AltHeld {
  // VK_MENU is the Windows code of the Alt key; other keys read as released. The scope ends with
  // the object, so its lifetime limits the key press.
  CKeyStateScope scope{[](int vk) { return vk == VK_MENU; }};
};

}  // namespace

TEST(DrawObj, NewObjectHasTheNeutralState) {
  TestObj o;
  EXPECT_EQ(Rect(o), CRect(0, 0, 0, 0));
  o.SetShape(CDrawObj::shapeNone);
  EXPECT_EQ(o.GetShape(), CDrawObj::shapeNone);
  EXPECT_EQ(o.GetObjType(), CDrawObj::objOther);
  // Turning with the symbol is on by default, unlike the selection and moving flags.
  EXPECT_EQ(o.GetTurnWithSymbol(), 1);
  EXPECT_EQ(o.GetSelected(), 0);
  EXPECT_EQ(o.GetMoving(), 0);
  EXPECT_TRUE(o.GetObjProps() == ObjProps());
  EXPECT_TRUE(o.GetText().IsEmpty());
  EXPECT_EQ(o.GetDocument(), nullptr);
  EXPECT_EQ(o.GetTurns(), 0);
  EXPECT_EQ(o.IsValid(), 1);
  EXPECT_EQ(o.GetDebugString(), CString(L"CDrawObj on pos 0 0"));

  TestObj r(CRect(10, 20, 30, 40));
  EXPECT_EQ(Rect(r), CRect(10, 20, 30, 40));
  EXPECT_EQ(r.GetAxis(), CPoint(20, 30));
}

TEST(DrawObj, HandlesOfTheRectangle) {
  TestObj o(CRect(10, 20, 110, 70));
  // Handles run clockwise from the top left corner, 1, to the middle of the left edge, 8. Numbers
  // outside this range, here 0 and 9, give the origin.
  const CPoint expected[] = {{0, 0},   {10, 20}, {60, 20}, {110, 20}, {110, 45},
                             {110, 70}, {60, 70}, {10, 70}, {10, 45},  {0, 0}};
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(o.GetHandle(n), expected[n]) << "handle " << n;

  // The middles come from the exact edges, not from the rounded ones.
  o.Pos() = FrFrect(QNumber(0.6), QNumber(0.6), QNumber(1.6), QNumber(1.6));
  // The middle is (0.6 + 1.6) / 2 = 1.1 and rounds to 1; taken from the rounded edges 1 and 2 it
  // would be 1.5.
  EXPECT_EQ(o.GetHandle(2), CPoint(1, 1));
  EXPECT_EQ(o.GetHandle(5), CPoint(2, 2));

  // Unnormalised rectangles keep their corners where the edges are.
  TestObj u(CRect(100, 50, 0, 0));
  EXPECT_EQ(u.GetHandle(1), CPoint(100, 50));
  // The right edge of this rectangle is at x = 0, left of its left edge, and handle 4 follows it
  // there.
  EXPECT_EQ(u.GetHandle(4), CPoint(0, 25));
}

TEST(DrawObj, HandleCountDependsOnTheSizeAtTheZoom) {
  struct Case {
    CRect rect;
    int zoom;
    int count;
  };
  // Size in pixels at 200 % (rounded): below 20 either way, no handles.
  const Case cases[] = {
      {CRect(0, 0, 30, 10), 100, 0},    // 10 × 100 / 200 = 5
      {CRect(0, 0, 30, 10), 400, 8},    // 20 and 60
      {CRect(0, 0, 30, 10), 390, 8},    // 19.5 rounds to 20
      {CRect(0, 0, 30, 10), 380, 0},    // 19
      {CRect(30, 10, 0, 0), 400, 8},    // unnormalised
      {CRect(0, 0, 10, 200), 400, 8},
      {CRect(0, 0, 200, 200), 10, 0},
      {CRect(0, 0, 0, 0), 0, 8},        // zoom 0: always all handles
  };
  for (const Case& c : cases) {
    TestObj o(c.rect);
    // The unnormalised case has width -30 and height -10, so the sizes must be compared by
    // absolute value to reach the eight handles.
    EXPECT_EQ(o.GetHandleCount(c.zoom), c.count) << c.rect.Width() << "x" << c.rect.Height() << " at " << c.zoom;
  }
}

TEST(DrawObj, CursorsOverHandlesAndBody) {
  TestObj o(CRect(0, 0, 100, 100));
  // Opposite handles share a cursor, 1 with 5 up to 4 with 8. The numbers 0 and 9, which name no
  // handle, fall back to the diagonal one.
  const CursorKind expected[] = {CursorKind::SizeNWSE, CursorKind::SizeNWSE, CursorKind::SizeNS,
                                 CursorKind::SizeNESW, CursorKind::SizeWE,   CursorKind::SizeNWSE,
                                 CursorKind::SizeNS,   CursorKind::SizeNESW, CursorKind::SizeWE,
                                 CursorKind::SizeNWSE};
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(o.GetHandleCursor(n), expected[n]) << "handle " << n;
  EXPECT_EQ(o.GetHoveredCursor(), CursorKind::UpArrow);
}

TEST(DrawObj, PointHitTestBands) {
  struct Case {
    CPoint p;
    int tolerance;
    int hit;
  };
  // Left and top edges are inside, right and bottom edges outside; the base
  // ignores the tolerance, whatever the zoom made of it (600 / zoom + 1).
  const Case cases[] = {
      {{0, 5}, 0, 1},  {{10, 5}, 0, 0}, {{5, 0}, 0, 1},   {{5, 10}, 0, 0},  {{9, 9}, 0, 1},
      {{-1, 5}, 0, 0}, {{5, -1}, 0, 0}, {{10, 5}, 25, 0}, {{-1, 5}, 601, 0}, {{5, 5}, 7, 1},
  };
  TestObj o(CRect(0, 0, 10, 10));
  TestObj u(CRect(10, 10, 0, 0));
  for (const Case& c : cases) {
    EXPECT_EQ(o.Intersects(c.p, c.tolerance), c.hit) << c.p.x << "," << c.p.y;
    // Swapped edges must not move the open sides: the rectangle is put in order first, so 0 is
    // still inside and 10 still outside.
    EXPECT_EQ(u.Intersects(c.p, c.tolerance), c.hit) << "unnormalised " << c.p.x << "," << c.p.y;
  }
}

TEST(DrawObj, RectangleHitTest) {
  TestObj o(CRect(0, 0, 10, 10));
  EXPECT_EQ(o.Intersects(CRect(5, 5, 20, 20)), 1);
  EXPECT_EQ(o.Intersects(CRect(20, 20, 5, 5)), 1);   // unnormalised query
  EXPECT_EQ(o.Intersects(CRect(10, 0, 20, 10)), 0);  // touching edges share nothing
  EXPECT_EQ(o.Intersects(CRect(9, 9, 11, 11)), 1);
  TestObj u(CRect(10, 10, 0, 0));
  EXPECT_EQ(u.Intersects(CRect(2, 2, 3, 3)), 1);
  // The query ends at (0, 0), where the object begins, so they meet in a corner and share no area.
  EXPECT_EQ(u.Intersects(CRect(-5, -5, 0, 0)), 0);
}

TEST(DrawObj, MoveToAndMoveHandleTo) {
  TestObj o(CRect(0, 0, 100, 50));
  // The result says whether the rectangle changed: 0 for the same one, 1 for another.
  EXPECT_EQ(o.MoveTo(CRect(0, 0, 100, 50)), 0);
  EXPECT_EQ(o.MoveTo(CRect(1, 2, 3, 4)), 1);
  EXPECT_EQ(Rect(o), CRect(1, 2, 3, 4));

  // A rounded-equal rectangle keeps the exact position.
  o.Pos() = FrFrect(QNumber(0.4), QNumber(0.0), QNumber(10.0), QNumber(10.0));
  EXPECT_EQ(o.MoveTo(CRect(0, 0, 10, 10)), 0);
  // Had MoveTo stored the equal integer rectangle, 0.4 would have become 0 and the fraction would
  // be lost without any visible move.
  EXPECT_DOUBLE_EQ(o.GetPositionF().left.ToDouble(), 0.4);

  const CPoint p(200, 300);
  // A corner handle sets two edges and a middle handle one: 2 takes just the y of the point. The
  // result is not put in order, so handle 1 dragged to (200, 300) leaves left 200 beyond right
  // 100.
  const CRect expected[] = {CRect(0, 0, 100, 50),   CRect(200, 300, 100, 50), CRect(0, 300, 100, 50),
                            CRect(0, 300, 200, 50), CRect(0, 0, 200, 50),     CRect(0, 0, 200, 300),
                            CRect(0, 0, 100, 300),  CRect(200, 0, 100, 300),  CRect(200, 0, 100, 50),
                            CRect(0, 0, 100, 50)};
  for (int n = 0; n <= 9; ++n) {
    TestObj h(CRect(0, 0, 100, 50));
    // The handle number goes in through a variable of its own, so that a change made to it by the
    // call would be noticed below.
    int handle = n;
    h.MoveHandleTo(handle, p, 0);
    EXPECT_EQ(Rect(h), expected[n]) << "handle " << n;
    EXPECT_EQ(handle, n);
  }
}

TEST(DrawObj, MoveByKeepsFractionsAndResizeScalesAllEdges) {
  TestObj o;
  o.Pos() = FrFrect(QNumber(0.5), QNumber(1.5), QNumber(10.5), QNumber(11.5));
  o.MoveBy(CSize(10, -20));
  EXPECT_DOUBLE_EQ(o.GetPositionF().left.ToDouble(), 10.5);
  EXPECT_DOUBLE_EQ(o.GetPositionF().top.ToDouble(), -18.5);
  EXPECT_DOUBLE_EQ(o.GetPositionF().right.ToDouble(), 20.5);
  EXPECT_DOUBLE_EQ(o.GetPositionF().bottom.ToDouble(), -8.5);
  // Scaling is about the origin, not about the object's centre, so the object moves as well as
  // grows: left 10.5 becomes 21 and bottom -8.5 becomes -17.
  o.ResizePosition(2.0);
  EXPECT_DOUBLE_EQ(o.GetPositionF().left.ToDouble(), 21.0);
  EXPECT_DOUBLE_EQ(o.GetPositionF().bottom.ToDouble(), -17.0);
}

TEST(DrawObj, AlignModes) {
  struct Case {
    int mode;
    CSize offset;
  };
  // This (0, 0, 10, 11) against the other (30, 20, 70, 40).
  const Case cases[] = {{1, CSize(30, 0)}, {2, CSize(60, 0)},  {3, CSize(0, 20)}, {4, CSize(0, 29)},
                        {5, CSize(0, 25)}, {6, CSize(45, 0)},  {0, CSize(0, 0)},  {7, CSize(0, 0)}};
  for (const Case& c : cases) {
    TestObj self(CRect(10, 11, 0, 0));  // normalised before use
    TestObj other(CRect(30, 20, 70, 40));
    EXPECT_EQ(self.Align(c.mode, other), c.offset) << "mode " << c.mode;
    // Putting the rectangle in order serves the calculation alone; the object itself is shifted
    // with its edges still swapped.
    EXPECT_EQ(Rect(self), CRect(10 + c.offset.cx, 11 + c.offset.cy, c.offset.cx, c.offset.cy)) << "mode " << c.mode;
  }
}

TEST(DrawObj, ReferencePoints) {
  TestObj o(CRect(0, 0, 11, 21));
  // A start value outside the object makes it visible if a direction leaves the point unset.
  CPoint p(-7, -7);
  o.GetRefPoint(p, QUtilsMath::NORTH);
  // Half of the odd width is cut, not rounded: 11 / 2 gives 5, and below 21 / 2 gives 10.
  EXPECT_EQ(p, CPoint(5, 0));
  o.GetRefPoint(p, QUtilsMath::EAST);
  EXPECT_EQ(p, CPoint(11, 10));
  o.GetRefPoint(p, QUtilsMath::SOUTH);
  EXPECT_EQ(p, CPoint(5, 21));
  o.GetRefPoint(p, QUtilsMath::WEST);
  EXPECT_EQ(p, CPoint(0, 10));
  o.GetRefPoint(p, QUtilsMath::UNDETERMINED);
  // An undetermined direction leaves the point as it was, here still the western one.
  EXPECT_EQ(p, CPoint(0, 10));
}

TEST(DrawObj, RotationAboutAPoint) {
  // A rectangle keeps its size and moves its centre a quarter turn
  // counterclockwise as seen: (10, 5) about the origin goes to (5, -10).
  TestObj rect(CRect(0, 0, 20, 10));
  rect.Rotate(CPoint(0, 0), 90);
  // The centre becomes (5, -10) and the size stays 20 × 10, so the edges are 5 ± 10 and -10 ± 5.
  // Width and height are not exchanged by the quarter turn.
  EXPECT_EQ(Rect(rect), CRect(-5, -15, 15, -5));
  TestObj back(CRect(0, 0, 20, 10));
  back.RotateCenters(CPoint(10, 5), 180);  // about its own centre: stays
  EXPECT_EQ(Rect(back), CRect(0, 0, 20, 10));
  // Zero here means that the vertex rotation was not called for a rectangle.
  EXPECT_EQ(rect.rotatedBy, 0);

  // Point-list shapes turn their vertices instead.
  for (CDrawObj::Shape s : {CDrawObj::shapeLine, CDrawObj::shapePolygon, CDrawObj::shapePolyline, CDrawObj::shapeBezier}) {
    TestObj poly(CRect(0, 0, 20, 10), s);
    poly.Rotate(CPoint(3, 4), 45);
    // The box is unchanged because the override merely records; a shift would show that the
    // rectangle path had run as well.
    EXPECT_EQ(Rect(poly), CRect(0, 0, 20, 10));
    EXPECT_EQ(poly.rotatedAbout, CPoint(3, 4));
    EXPECT_EQ(poly.rotatedBy, 45);
  }
}

TEST(DrawObj, CornerResizeKeepsTheRatio) {
  // Without Alt the drag is symmetric about the centre.
  TestObj o(CRect(0, 0, 100, 50));
  // The box is twice as wide as high, and with 2000 the results keep that 2:1. The corner moves by
  // (-10, -5) and the opposite one by (10, 5), giving 120 × 60.
  o.MoveCorner(1, CPoint(-10, -5), 2000);
  EXPECT_EQ(Rect(o), CRect(-10, -5, 110, 55));

  TestObj wide(CRect(0, 0, 100, 50));
  // From the fixed corner the point asks for 140 × 40. Width 140 needs height 70, more than 40, so
  // the width leads. The corner goes to (140, 70) and the opposite one mirrors the move of (40,
  // 20) to (-40, -20).
  wide.MoveCorner(5, CPoint(140, 40), 2000);  // width-led: the height follows
  EXPECT_EQ(Rect(wide), CRect(-40, -20, 140, 70));

  {
    AltHeld alt;  // one-sided: the opposite corner stays
    TestObj a(CRect(0, 0, 100, 50));
    a.MoveCorner(5, CPoint(140, 40), 2000);
    EXPECT_EQ(Rect(a), CRect(0, 0, 140, 70));
    TestObj b(CRect(0, 0, 100, 50));
    // The point asks for 120 × 80. Height 80 needs width 160, more than 120, so the height leads
    // and the left edge goes to 100 - 160 = -60.
    b.MoveCorner(1, CPoint(-20, -30), 2000);  // height-led: the width follows from the right
    EXPECT_EQ(Rect(b), CRect(-60, -30, 100, 50));
  }

  // A corner dragged past the opposite edge, or a handle that is no corner, changes nothing.
  const struct {
    int n;
    CPoint p;
  } ignored[] = {{1, {101, 10}}, {1, {10, 51}}, {3, {-1, 10}}, {5, {50, -1}}, {7, {101, 25}}, {2, {0, 0}}, {9, {0, 0}}};
  for (const auto& c : ignored) {
    // A new object for each entry, since a wrongly accepted drag would otherwise distort the
    // starting box of the next one. Ignoring such drags keeps the rectangle from turning inside
    // out.
    TestObj i(CRect(0, 0, 100, 50));
    i.MoveCorner(c.n, c.p, 2000);
    EXPECT_EQ(Rect(i), CRect(0, 0, 100, 50)) << "handle " << c.n;
  }

  // Without a ratio the corner simply goes to the point.
  TestObj free(CRect(0, 0, 100, 50));
  // Corner 7 is the bottom left, so left and bottom take the point's coordinates. The other two
  // edges stay although Alt is not held: the symmetric drag belongs to the call with a ratio.
  free.MoveCorner(7, CPoint(-5, 80));
  EXPECT_EQ(Rect(free), CRect(-5, 0, 100, 80));
  free.MoveCorner(4, CPoint(0, 0));
  EXPECT_EQ(Rect(free), CRect(-5, 0, 100, 80));
}

TEST(DrawObj, EdgeResize) {
  struct Case {
    int n;
    CPoint p;
    bool oneSided;
    bool alt;
    CRect result;
  };
  // Just the coordinate across the edge counts. Handle 4 at x = 110 moves the right edge by 10,
  // and in the symmetric case the left edge by -10. A drag past the opposite edge is dropped, not
  // clamped.
  const Case cases[] = {
      {4, {110, 0}, false, false, CRect(-10, 0, 110, 50)},  // symmetric
      {4, {110, 0}, true, false, CRect(0, 0, 110, 50)},     // one-sided
      {4, {110, 0}, false, true, CRect(0, 0, 110, 50)},     // Alt held
      {8, {10, 0}, false, false, CRect(10, 0, 90, 50)},
      {2, {0, -5}, false, false, CRect(0, -5, 100, 55)},
      {6, {0, 60}, true, false, CRect(0, 0, 100, 60)},
      {4, {-1, 0}, false, false, CRect(0, 0, 100, 50)},     // past the left edge: ignored
      {8, {101, 0}, true, false, CRect(0, 0, 100, 50)},
      {2, {0, 51}, true, false, CRect(0, 0, 100, 50)},
      {6, {0, -1}, true, false, CRect(0, 0, 100, 50)},
      {5, {200, 200}, true, false, CRect(0, 0, 100, 50)},   // a corner is no edge
  };
  for (const Case& c : cases) {
    TestObj o(CRect(0, 0, 100, 50));
    if (c.alt) {
      // Lives until the end of this branch, so the next case starts with Alt released again.
      AltHeld alt;
      o.MoveAbscissa(c.n, c.p, c.oneSided);
    } else {
      o.MoveAbscissa(c.n, c.p, c.oneSided);
    }
    EXPECT_EQ(Rect(o), c.result) << "handle " << c.n << " to " << c.p.x << "," << c.p.y;
  }
}

TEST(DrawObj, PrintedPositionIsNormalisedInMillimetres) {
  TestObj o(CRect(30, 40, 10, 20));
  // Units are tenths of a millimetre, printed as left, top, right, bottom after the edges are put
  // in order: 10 becomes 1.0 and 40 becomes 4.0.
  EXPECT_EQ(o.PrintObjPosition(), CString(L"[1.0   2.0   3.0   4.0]\n"));
  TestObj n(CRect(-125, 5, 0, 0));
  // The y edges 5 and 0 change places while the x edges are already in order, which gives top 0.0
  // and bottom 0.5.
  EXPECT_EQ(n.PrintObjPosition(), CString(L"[-12.5   0.0   0.0   0.5]\n"));
}

TEST(DrawObj, PositionXmlRoundTrip) {
  TestObj o;
  o.Pos() = FrFrect(QNumber(12.5), QNumber(-3.25), QNumber(100.0), QNumber(0.1));
  CMarkup xml;
  o.SaveToXml(&xml);
  const CString doc = xml.GetDoc();
  EXPECT_NE(doc.Find(L"left=\"12.5\""), -1) << ToUtf8(doc);
  // The attribute order is part of the saved format, so a change in it fails here even though a
  // reader finds attributes by name.
  EXPECT_LT(doc.Find(L"left="), doc.Find(L"top="));
  EXPECT_LT(doc.Find(L"top="), doc.Find(L"right="));
  EXPECT_LT(doc.Find(L"right="), doc.Find(L"bottom="));

  // A separate reader parses the text anew, so the values really pass through their written form.
  CMarkup reader;
  ASSERT_TRUE(reader.SetDoc(doc));
  ASSERT_TRUE(reader.FindElem(L"test"));
  TestObj back;
  back.Load(&reader);
  EXPECT_DOUBLE_EQ(back.GetPositionF().left.ToDouble(), 12.5);
  EXPECT_DOUBLE_EQ(back.GetPositionF().top.ToDouble(), -3.25);
  EXPECT_DOUBLE_EQ(back.GetPositionF().right.ToDouble(), 100.0);
  EXPECT_DOUBLE_EQ(back.GetPositionF().bottom.ToDouble(), 0.1);

  // A missing attribute reads as 0, a comma as a decimal point.
  CMarkup partial;
  ASSERT_TRUE(partial.SetDoc(CString(L"<test left=\"7,5\" right=\"20\" bottom=\"\"/>")));
  ASSERT_TRUE(partial.FindElem(L"test"));
  // Starts with ones so that the zeros below prove that missing and empty attributes overwrite the
  // old edges and do not leave them standing.
  TestObj p(CRect(1, 1, 1, 1));
  p.Load(&partial);
  EXPECT_DOUBLE_EQ(p.GetPositionF().left.ToDouble(), 7.5);
  EXPECT_DOUBLE_EQ(p.GetPositionF().top.ToDouble(), 0.0);
  EXPECT_DOUBLE_EQ(p.GetPositionF().right.ToDouble(), 20.0);
  EXPECT_DOUBLE_EQ(p.GetPositionF().bottom.ToDouble(), 0.0);
}

TEST(DrawObj, ClosedShapesAndTextHolders) {
  struct Case {
    CDrawObj::Shape shape;
    bool closed;
    bool holdsText;
  };
  // Being closed is not enough to hold a text: polygon, chord and pie are closed but refuse one.
  // The rectangle, the rounded rectangle and the ellipse accept it.
  const Case cases[] = {
      {CDrawObj::shapeNone, false, false},        {CDrawObj::shapeRectangle, true, true},
      {CDrawObj::shapeRoundRectangle, true, true}, {CDrawObj::shapeEllipse, true, true},
      {CDrawObj::shapeLine, false, false},         {CDrawObj::shapePolygon, true, false},
      {CDrawObj::shapePolyline, false, false},     {CDrawObj::shapeBezier, false, false},
      {CDrawObj::shapeChord, true, false},         {CDrawObj::shapePie, true, false},
      {CDrawObj::shapeArc, false, false},          {CDrawObj::shapeWire, false, false},
      {CDrawObj::shapeOutlet, false, false},
  };
  for (const Case& c : cases) {
    TestObj o(CRect(0, 0, 1, 1), c.shape);
    EXPECT_EQ(o.IsClosed(), c.closed) << "shape " << c.shape;
    EXPECT_EQ(o.CanHoldText(), c.holdsText) << "shape " << c.shape;
  }
  EXPECT_TRUE(TestObj(CRect(), CDrawObj::shapeWire).IsWire());
  EXPECT_TRUE(TestObj(CRect(), CDrawObj::shapeOutlet).IsOutlet());
  EXPECT_TRUE(TestObj(CRect(), CDrawObj::shapePolyline).IsPolyline());
  EXPECT_TRUE(TestObj(CRect(), CDrawObj::shapeBezier).IsBezier());
  EXPECT_TRUE(TestObj(CRect(), CDrawObj::shapePolygon).IsPolygon());
}

TEST(DrawObj, PropertyValues) {
  TestObj rect(CRect(0, 0, 10, 10), CDrawObj::shapeRectangle);
  TestObj line(CRect(0, 0, 10, 10), CDrawObj::shapeLine);
  // Setting the colour also switches the fill on, which is why PROP_FILL answers YES below without
  // a separate call.
  rect.SetFillColor(RGB(0x12, 0x34, 0x56));
  rect.Props().m_lineWidth = QNumber(2.5);
  rect.Props().m_arrowType = 6;
  rect.SetLineColor(RGB(255, 0, 0));

  struct Case {
    CDrawObj* obj;
    PropertyType id;
    bool known;
    const wchar_t* value;
  };
  // Colours are written as red, green, blue in hexadecimal, although COLORREF keeps red in the low
  // byte. Fill properties are known for the closed rectangle and not for the line.
  const Case cases[] = {
      {&rect, PROP_FILL, true, L"YES"},
      {&rect, PROP_FILL_COLOR, true, L"123456"},
      {&rect, PROP_LINE_COLOR, true, L"FF0000"},
      {&rect, PROP_LINE_WIDTH, true, L"2.5"},
      {&rect, PROP_LINE_TYPE_SCALE, true, L"1.000"},
      {&rect, PROP_ARROW_TYPE, true, L"6"},
      {&line, PROP_LINE_TYPE_SCALE, true, L"1.000"},
      {&line, PROP_FILL, false, L"untouched"},
      {&line, PROP_FILL_COLOR, false, L"untouched"},
      {&rect, PROP_TEXT, false, L"untouched"},
      {&rect, PROP_HATCH_TYPE, false, L"untouched"},
  };
  for (const Case& c : cases) {
    // A marker value shows that an unknown property leaves the output string alone as well as
    // returning false.
    CString value = L"untouched";
    EXPECT_EQ(c.obj->GetPropertyValue(c.id, value), c.known) << c.id;
    EXPECT_EQ(value, CString(c.value)) << c.id;
  }
  CString fillOff;
  TestObj empty(CRect(0, 0, 1, 1), CDrawObj::shapeEllipse);
  ASSERT_TRUE(empty.GetPropertyValue(PROP_FILL, fillOff));
  EXPECT_EQ(fillOff, CString(L"NO"));
}

TEST(DrawObj, PropertyRows) {
  TestObj rect(CRect(100, 200, 50, 300), CDrawObj::shapeRectangle);  // unnormalised width
  RecordingPropertyChanger pc;
  rect.RegisterRectangularProps(&pc);
  // The order matters as much as the set: the recorder lists the rows as they were registered.
  const std::vector<int> ids = {PROP_LEFT, PROP_TOP, PROP_RIGHT, PROP_BOTTOM, PROP_CENTER_X, PROP_CENTER_Y, PROP_WIDTH, PROP_HEIGHT};
  EXPECT_EQ(pc.RowIds(), ids);
  EXPECT_EQ(pc.Row(PROP_CENTER_X)->value, 75);
  EXPECT_EQ(pc.Row(PROP_CENTER_Y)->value, 250);
  // The width is right minus left, 50 - 100 = -50, and keeps its sign; the centre (100 + 50) / 2 =
  // 75 is the same either way round.
  EXPECT_DOUBLE_EQ(pc.Row(PROP_WIDTH)->number, -50.0);
  EXPECT_DOUBLE_EQ(pc.Row(PROP_HEIGHT)->number, 100.0);
  EXPECT_EQ(pc.Row(PROP_LEFT)->obj, &rect);

  // Only rectangles, ellipses and arcs show width and height.
  TestObj rounded(CRect(0, 0, 10, 10), CDrawObj::shapeRoundRectangle);
  RecordingPropertyChanger pr;
  rounded.RegisterRectangularProps(&pr);
  // The four edges and the two centre coordinates remain.
  EXPECT_EQ(pr.RowIds().size(), 6u);

  TestObj closed(CRect(0, 0, 10, 10), CDrawObj::shapePolygon);
  closed.Props().m_hatchType = 3;
  RecordingPropertyChanger pf;
  // The two calls share one recorder, so the row order expected below also fixes the order in
  // which they are made.
  closed.Register_Closed_Props(&pf);
  closed.Register_Line_Props(&pf);
  const std::vector<int> rows = {PROP_FILL, PROP_FILL_COLOR, PROP_HATCH_PEN, PROP_HATCH_SPACING, PROP_HATCH_OFFSET_X,
                                 PROP_HATCH_OFFSET_Y, PROP_HATCH_TYPE, PROP_LINE_TYPE, PROP_LINE_TYPE_SCALE,
                                 PROP_LINE_COLOR, PROP_LINE_WIDTH};
  EXPECT_EQ(pf.RowIds(), rows);
  EXPECT_EQ(pf.Row(PROP_FILL)->text, CString(L"NO"));
  // The colour row is filled with the default colour even though the fill is off.
  EXPECT_EQ(pf.Row(PROP_FILL_COLOR)->text, CString(L"FFFF80"));
  EXPECT_EQ(pf.Row(PROP_HATCH_TYPE)->text, CString(L"3"));
  EXPECT_EQ(pf.Row(PROP_HATCH_SPACING)->text, CString(L"20"));
  EXPECT_EQ(pf.Row(PROP_LINE_TYPE_SCALE)->text, CString(L"1.000"));
  EXPECT_DOUBLE_EQ(pf.Row(PROP_LINE_WIDTH)->number, 2.0);

  // While moved, the pane's centre rows get the exact centre; the base adds no rows (it
  // registers none).
  TestObj moved;
  moved.Pos() = FrFrect(QNumber(0.0), QNumber(0.0), QNumber(5.0), QNumber(3.0));
  RecordingPropertyChanger pm;
  moved.Update_Points_In_Properties_Panel(&pm);
  ASSERT_EQ(pm.Calls().size(), 2u);
  EXPECT_EQ(pm.Calls()[0].op, RecordingPropertyChanger::Op::UpdateNumber);
  EXPECT_EQ(pm.Calls()[0].id, PROP_CENTER_X);
  // 5 / 2 = 2.5 arrives as a fraction, where the rows registered above carry the centre as an
  // integer value.
  EXPECT_DOUBLE_EQ(pm.Calls()[0].number, 2.5);
  EXPECT_EQ(pm.Calls()[1].id, PROP_CENTER_Y);
  EXPECT_DOUBLE_EQ(pm.Calls()[1].number, 1.5);
  EXPECT_TRUE(pm.RowIds().empty());
  moved.RegisterProps(&pm);  // the base registers nothing
  EXPECT_EQ(pm.Calls().size(), 2u);
}

TEST(DrawObj, SearchInTheText) {
  TestObj o;
  CString found = L"before";
  // An empty search text finds nothing, and the output string keeps its former content.
  EXPECT_FALSE(o.Search(L"", found));
  EXPECT_EQ(found, CString(L"before"));
  o.SetText(L"xABCx");
  EXPECT_TRUE(o.Search(L"abc", found));
  // Case is ignored, and the result is the object's whole text, not the matched part.
  EXPECT_EQ(found, CString(L"xABCx"));
  found = L"before";
  EXPECT_FALSE(o.Search(L"abd", found));
  EXPECT_EQ(found, CString(L"before"));
}

TEST(DrawObj, PropertySettersAndFlags) {
  TestObj o;
  o.SetFillColor(RGB(1, 2, 3));
  EXPECT_TRUE(o.GetObjProps().GetBrush());
  EXPECT_EQ(o.GetObjProps().m_fillColor, RGB(1, 2, 3));
  o.SetLineThickness(7.5);
  EXPECT_DOUBLE_EQ(o.GetObjProps().m_lineWidth.ToDouble(), 7.5);
  o.SetLineEnding(3);
  EXPECT_EQ(o.GetObjProps().GetLineEnding(), 3);
  QLin dashed;
  // The two strings follow the form of a linetype definition: name and description, then the
  // pattern with a dash of .5 and a gap of .25. The name read back is the part before the comma.
  ASSERT_EQ(dashed.Init(L"DASHED,- - -", L"A,.5,-.25"), 1);
  o.SetQLin(dashed);
  EXPECT_EQ(o.GetQLin().GetName(), CString(L"DASHED"));
  ObjProps props;
  props.m_lineColor = RGB(9, 9, 9);
  o.SetObjProps(props);
  // The whole set is replaced: the fill, width, ending and linetype set above must not survive.
  EXPECT_TRUE(o.GetObjProps() == props);

  o.SetMovingInternal(1);
  o.SetSizingInternal(1);
  o.SetTurnWithSymbol(0);
  EXPECT_EQ(o.GetMoving(), 1);
  EXPECT_EQ(o.GetSizing(), 1);
  EXPECT_EQ(o.GetTurnWithSymbol(), 0);

  // Selecting a symbol's satellites passes the flag on.
  TestObj a, b;
  o.satellites = {&a, &b};
  o.SelectTypeRefAndAttributesAndRefTable(1);
  EXPECT_EQ(a.GetSelected(), 1);
  EXPECT_EQ(b.GetSelected(), 1);
  // The flag goes to the satellites and not to the object that passes it on.
  EXPECT_EQ(o.GetSelected(), 0);
}

TEST(DrawObj, DrawTransformedShowsOutletsForOneDrawOnly) {
  TestObj o(CRect(0, 0, 10, 10));
  PositionAspect pa;
  pa.m_scaleX = 2.0;
  pa.m_scaleY = 3.0;
  pa.m_lineCoef = 0.5;
  // Both start values are tried because DrawTransformed clears the switch afterwards and does not
  // restore it: a true set beforehand is gone after the first draw.
  for (bool before : {false, true}) {
    CDrawObj::m_bShowoutlets = before;
    // The fourth argument turns the outlets on for this draw; the second, 4, reaches Draw as its
    // flag.
    o.DrawTransformed(nullptr, 4, pa, 1, ObjColors(), nullptr, false);
    EXPECT_TRUE(o.drawnWithOutlets);
    EXPECT_FALSE(CDrawObj::m_bShowoutlets);
    o.DrawTransformed(nullptr, 4, pa, 0, ObjColors(), nullptr, false);
    EXPECT_FALSE(o.drawnWithOutlets);
    EXPECT_FALSE(CDrawObj::m_bShowoutlets);
  }
  // Two draws in each of the two rounds: DrawTransformed calls Draw once per call.
  EXPECT_EQ(o.draws, 4);
  EXPECT_DOUBLE_EQ(o.lastScale[0], 2.0);
  EXPECT_DOUBLE_EQ(o.lastScale[1], 3.0);
  EXPECT_DOUBLE_EQ(o.lastScale[2], 0.5);
  EXPECT_EQ(o.lastFlag, 4);
}

TEST(DrawObj, TrackerRecordsSelectionAndDrawsHandles) {
  TestObj o(CRect(100, 100, 300, 200));
  // No device context: logged, nothing changes.
  const int logged = testutil::LogRecordsFrom("..\\common\\DRAWOBJ");
  o.DrawTracker(nullptr, CDrawObj::trackSelected);
  EXPECT_EQ(o.GetSelected(), 0);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\DRAWOBJ"), logged + 1);

  CRecordingDC dc;
  o.DrawTracker(&dc, CDrawObj::trackActive);
  // The active state counts as selected, just like trackSelected further down.
  EXPECT_EQ(o.GetSelected(), 1);
  const auto rects = dc.Calls("Rectangle");
  ASSERT_EQ(rects.size(), 8u);
  // Handles are 3 pixels either side of the point (one pixel is one unit here).
  EXPECT_EQ(rects[0].args, (std::vector<double>{97, 97, 103, 103}));
  // Rectangles come in handle order, so index 4 is handle 5, the bottom right corner at (300,
  // 200), less and plus 3.
  EXPECT_EQ(rects[4].args, (std::vector<double>{297, 197, 303, 203}));
  EXPECT_EQ(dc.Count("Ellipse"), 0u);

  // State 0 deselects without drawing; states outside 0..2 change nothing.
  dc.ClearRecords();
  // The cast makes a state outside the enumerated ones; the object must stay selected as it was.
  o.DrawTracker(&dc, static_cast<CDrawObj::TrackerState>(3));
  EXPECT_EQ(o.GetSelected(), 1);
  o.DrawTracker(&dc, CDrawObj::trackNormal);
  EXPECT_EQ(o.GetSelected(), 0);
  EXPECT_EQ(dc.Count("Rectangle"), 0u);

  // A "no handle" is skipped.
  o.noHandle = 2;
  o.DrawTracker(&dc, CDrawObj::trackSelected);
  // The context was cleared before the calls that draw nothing, so these seven belong to this draw
  // alone: eight handles less the one marked absent.
  EXPECT_EQ(dc.Count("Rectangle"), 7u);

  // Too small on the device: selected, but no handles.
  dc.ClearRecords();
  // A width of 19 is one short of the limit of 20, and one short side is enough. The 20 × 20
  // object below is just large enough, with its swapped edges measured by absolute size.
  TestObj small(CRect(0, 0, 19, 100));
  EXPECT_TRUE(small.IsTooSmallToDrawTrackers(&dc));
  small.DrawTracker(&dc, CDrawObj::trackSelected);
  EXPECT_EQ(small.GetSelected(), 1);
  EXPECT_EQ(dc.Count("Rectangle"), 0u);
  EXPECT_FALSE(TestObj(CRect(20, 20, 0, 0)).IsTooSmallToDrawTrackers(&dc));
}

TEST(DrawObj, HelperLinesFollowTheSwitchOfTheTarget) {
  // Declared before the document so that it is destroyed after it: the folder must still exist
  // while the page is being written.
  testutil::TempDir dir;
  CPdfDocument pdf(dir.path() / "page.pdf");
  CDC* printer = pdf.StartPage(210, 297);
  ASSERT_NE(printer, nullptr);
  CRecordingDC screen;
  for (bool show : {false, true}) {
    for (bool print : {false, true}) {
      CDrawObj::m_bShow_helper_lines = show;
      CDrawObj::m_b_print_helper_lines = print;
      EXPECT_EQ(QUtilsBL::Should_Draw_Helper_Lines(&screen), show);
      // Without a context the screen switch applies, so the print switch has no say there.
      EXPECT_EQ(QUtilsBL::Should_Draw_Helper_Lines(nullptr), show);
      EXPECT_EQ(QUtilsBL::Should_Draw_Helper_Lines(printer), print);
    }
  }
  // Both switches are static; left on, they would show helper lines in tests that run later.
  CDrawObj::m_bShow_helper_lines = false;
  CDrawObj::m_b_print_helper_lines = false;
  pdf.Close();
}
