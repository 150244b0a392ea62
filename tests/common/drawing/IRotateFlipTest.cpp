// Objects that turn and mirror about their centre: turns, the rotation handle,
// cursors, the object's transform and its inverse, hit tests, the repaint area
// and dragging of handles in the turned frame.
#include <gtest/gtest.h>

#include "DC.h"
#include "drawing/IRotateFlip.h"
#include "KeyState.h"
#include "RecordingDC.h"

namespace {

class TurningObj : public IRotateFlip {
 public:
  explicit TurningObj(const CRect& r, int angle = 0) : IRotateFlip(r) {
    m_nShape = shapeRectangle;
    m_objType = objRectangle;
    m_angle = angle;
  }
  void Draw(CDC*, const ObjColors&, double, double, double, int) const override {}
  bool IsZeroSize() override { return false; }
  void SaveToXml(CMarkup*) const override {}
  int GetHandleCount(int zoom) const override { return CDrawObj::GetHandleCount(zoom) ? 9 : 0; }
  void MoveHandleTo(int& n, CPoint p, int ratio) override { MoveHandleToCommon(n, p, ratio); }

  CPoint ToDrawing(CPoint p) const {
    XFORM xf;
    PrepareXFormForTransformation(nullptr, xf);
    QUtilsMath::Transform(xf, p);
    return p;
  }
};

CPoint Add(CPoint a, CPoint b) { return CPoint(a.x + b.x, a.y + b.y); }

}  // namespace

// Readable values in failure messages.
static void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")"; }
static void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
static void PrintTo(const CSize& s, std::ostream* os) { *os << "[" << s.cx << ", " << s.cy << "]"; }

TEST(IRotateFlip, TurnsFromTheAngle) {
  const struct {
    int angle;
    int turns;
  } cases[] = {{0, 0}, {450, 1}, {900, 2}, {-450, 7}, {-1800, 4}, {3150, 7}, {100, -1}, {-1, -1}};
  for (const auto& c : cases) {
    TurningObj o(CRect(0, 0, 10, 10), c.angle);
    EXPECT_EQ(o.GetTurns(), c.turns) << c.angle;
  }
  TurningObj o(CRect(0, 0, 10, 10), 2700);
  o.NormalizeAngle();
  EXPECT_EQ(o.GetAngle(), -900);
}

TEST(IRotateFlip, RotationHandleAndCursors) {
  TurningObj o(CRect(0, 0, 200, 50));
  EXPECT_EQ(o.GetHandle(9), CPoint(100, -100));
  EXPECT_EQ(o.GetHandle(5), CPoint(200, 50));
  EXPECT_TRUE(o.Is_Rotate_Handle(9));
  EXPECT_FALSE(o.Is_Rotate_Handle(8));

  const struct {
    int angle;
    int handle;
    CursorKind cursor;
  } cases[] = {
      {0, 9, CursorKind::Rotate},     {0, 1, CursorKind::SizeNWSE},   {0, 2, CursorKind::SizeNS},
      {0, 3, CursorKind::SizeNESW},   {0, 4, CursorKind::SizeWE},     {450, 1, CursorKind::SizeWE},
      {-450, 1, CursorKind::SizeNS},  {900, 4, CursorKind::SizeNS},   {900, 2, CursorKind::SizeWE},
      {224, 1, CursorKind::SizeNWSE}, {225, 1, CursorKind::SizeWE},   {-225, 1, CursorKind::SizeNS},
      {1800, 3, CursorKind::SizeNESW}, {-1350, 8, CursorKind::SizeNESW},
  };
  for (const auto& c : cases) {
    TurningObj t(CRect(0, 0, 100, 100), c.angle);
    EXPECT_EQ(t.GetHandleCursor(c.handle), c.cursor) << "angle " << c.angle << " handle " << c.handle;
  }
}

// Two points, 100 to the right of the axis and 50 below it, through the eight
// turns (counterclockwise as seen) and the flips; for quarter turns the
// hit-test mapping takes each back to where it started.
TEST(IRotateFlip, TransformTurnsAndMirrorsAboutTheAxis) {
  const CPoint axis(10, 20);
  const CRect rect(-40, 0, 60, 40);  // centre (10, 20)
  const CPoint right(100, 0), below(0, 50);
  const struct {
    int angle;
    bool flipHor, flipVer;
    CPoint right, below;
  } cases[] = {
      {0, false, false, {100, 0}, {0, 50}},
      {450, false, false, {71, -71}, {35, 35}},
      {900, false, false, {0, -100}, {50, 0}},
      {1350, false, false, {-71, -71}, {35, -35}},
      {1800, false, false, {-100, 0}, {0, -50}},
      {-1350, false, false, {-71, 71}, {-35, -35}},
      {-900, false, false, {0, 100}, {-50, 0}},
      {-450, false, false, {71, 71}, {-35, 35}},
      {0, true, false, {100, 0}, {0, -50}},    // the horizontal flip mirrors y
      {0, false, true, {-100, 0}, {0, 50}},    // the vertical flip mirrors x
      {0, true, true, {-100, 0}, {0, -50}},
      {900, true, false, {0, -100}, {-50, 0}},  // mirrored first, then turned
      {900, false, true, {0, 100}, {50, 0}},
  };
  for (const auto& c : cases) {
    TurningObj o(rect, c.angle);
    if (c.flipHor) o.ToggleHorizontal(0);
    if (c.flipVer) o.ToggleVertical(0);
    EXPECT_EQ(o.GetFlipHor(), c.flipHor ? 1 : 0);
    EXPECT_EQ(o.GetFlipVer(), c.flipVer ? 1 : 0);
    EXPECT_EQ(o.ToDrawing(Add(axis, right)), Add(axis, c.right)) << c.angle << " " << c.flipHor << c.flipVer;
    EXPECT_EQ(o.ToDrawing(Add(axis, below)), Add(axis, c.below)) << c.angle << " " << c.flipHor << c.flipVer;
    EXPECT_EQ(o.ToDrawing(axis), axis);
    if (c.angle % 900 != 0) continue;  // odd turns round to whole units on the way
    for (CPoint p : {Add(axis, right), Add(axis, below), CPoint(-40, 0)}) {
      CPoint back = o.ToDrawing(p);
      o.RecalcPointForHitTest(back);
      EXPECT_EQ(back, p) << c.angle << " " << c.flipHor << c.flipVer;
    }
  }
  // Toggling twice restores.
  TurningObj o(rect);
  o.ToggleHorizontal(0);
  o.ToggleHorizontal(0);
  EXPECT_EQ(o.GetFlipHor(), 0);
}

TEST(IRotateFlip, HitTestsInTheTurnedFrame) {
  // (0, 0, 100, 20) turned a quarter: on the screen x 40..60, y -40..60.
  TurningObj o(CRect(0, 0, 100, 20), 900);
  EXPECT_EQ(o.Intersects(CPoint(50, -30), 0), 1);
  EXPECT_EQ(o.Intersects(CPoint(50, 55), 0), 1);
  EXPECT_EQ(o.Intersects(CPoint(90, 10), 0), 0);
  EXPECT_EQ(o.Intersects(CPoint(10, 10), 0), 0);
  EXPECT_EQ(o.Intersects(CRect(45, -50, 55, -35)), 1);
  EXPECT_EQ(o.Intersects(CRect(80, 0, 95, 15)), 0);
  TurningObj flat(CRect(0, 0, 100, 20));
  EXPECT_EQ(flat.Intersects(CRect(80, 0, 95, 15)), 1);
}

TEST(IRotateFlip, RepaintAreaAndSize) {
  const struct {
    int angle;
    CRect area;
  } cases[] = {
      {0, CRect(0, 0, 100, 40)},       {900, CRect(30, -30, 70, 70)}, {-900, CRect(30, -30, 70, 70)},
      {1800, CRect(0, 0, 100, 40)},    {450, CRect(-4, -34, 104, 74)}, {100, CRect(0, 0, 100, 40)},
  };
  for (const auto& c : cases) {
    TurningObj o(CRect(0, 0, 100, 40), c.angle);
    EXPECT_EQ(o.GetInvalidateRect(), c.area) << c.angle;
  }
  EXPECT_EQ(TurningObj(CRect(-50, -20, 50, 20)).GetSize(), CSize(52, 22));
  EXPECT_EQ(TurningObj(CRect(-50, -20, 50, 20), 900).GetSize(), CSize(22, 52));
  EXPECT_EQ(TurningObj(CRect(-50, -20, 50, 20), 450).GetSize(), CSize(52, 22));
}

TEST(IRotateFlip, DraggingTheRotationHandle) {
  const CPoint axis(100, 25);
  // GetAngleTenths of a point 10 degrees round from straight left is 100.
  const struct {
    CPoint p;
    bool shift;
    int angle;
  } cases[] = {
      {{0, 25}, false, 900},     {{0, 25}, true, 900},
      {{100 - 985, 25 + 174}, false, 1050}, {{100 - 985, 25 + 174}, true, 1000},
      {{100, -500}, false, 0},   {{100, 500}, false, -1800},  // straight below: brought into range
      {{600, 25}, false, -900},
  };
  for (const auto& c : cases) {
    CKeyStateScope keys([&](int vk) { return c.shift && vk == VK_SHIFT; });
    TurningObj o(CRect(0, 0, 200, 50));
    int handle = 9;
    o.MoveHandleTo(handle, c.p, 0);
    EXPECT_EQ(o.GetAngle(), c.angle) << c.p.x << "," << c.p.y << " shift " << c.shift;
    EXPECT_EQ(o.GetPosition(), CRect(0, 0, 200, 50));
    EXPECT_EQ(o.GetAxis(), axis);
  }
}

TEST(IRotateFlip, DraggingAnEdgeOfATurnedObjectKeepsTheOtherSide) {
  // Unturned, ratio 0 moves only the dragged edge; with a ratio and no Alt both.
  TurningObj plain(CRect(0, 0, 100, 20));
  int h = 4;
  plain.MoveHandleTo(h, CPoint(120, 10), 0);
  EXPECT_EQ(plain.GetPosition(), CRect(0, 0, 120, 20));
  TurningObj both(CRect(0, 0, 100, 20));
  both.MoveHandleTo(h, CPoint(120, 10), 5000);
  EXPECT_EQ(both.GetPosition(), CRect(-20, 0, 120, 20));

  // Turned a quarter, the right edge faces up; dragging it 20 further up keeps
  // the left edge (facing down) where it was on the screen.
  TurningObj o(CRect(0, 0, 100, 20), 900);
  const CPoint leftEdgeBefore = o.ToDrawing(o.GetHandle(8));
  EXPECT_EQ(o.ToDrawing(o.GetHandle(4)), CPoint(50, -40));
  o.MoveHandleTo(h, CPoint(50, -60), 0);
  EXPECT_EQ(o.GetPosition(), CRect(-10, -10, 110, 10));
  EXPECT_EQ(o.GetAngle(), 900);
  EXPECT_EQ(o.ToDrawing(o.GetHandle(8)), leftEdgeBefore);
  EXPECT_EQ(o.ToDrawing(o.GetHandle(4)), CPoint(50, -60));

  // A corner of a turned object with a ratio: the opposite corner stays with Alt.
  CKeyStateScope alt([](int vk) { return vk == VK_MENU; });
  TurningObj c(CRect(0, 0, 100, 50), 1800);
  const CPoint oppositeBefore = c.ToDrawing(c.GetHandle(1));
  int corner = 5;
  c.MoveHandleTo(corner, c.ToDrawing(CPoint(140, 70)), 2000);
  EXPECT_EQ(c.GetPosition().Width(), 140);
  EXPECT_EQ(c.GetPosition().Height(), 70);
  EXPECT_EQ(c.ToDrawing(c.GetHandle(1)), oppositeBefore);
}

TEST(IRotateFlip, TrackerDrawsInTheTurnedFrameWithTheRotationHandle) {
  TurningObj o(CRect(100, 200, 300, 300), 900);
  CRecordingDC dc;
  o.DrawTracker(&dc, CDrawObj::trackSelected);
  EXPECT_EQ(o.GetSelected(), 1);
  EXPECT_EQ(dc.Count("Rectangle"), 8u);
  ASSERT_EQ(dc.Count("Ellipse"), 1u);
  // The rotation handle: 3 pixels and one more either side of (200, 100).
  EXPECT_EQ(dc.Calls("Ellipse")[0].args, (std::vector<double>{196, 96, 204, 104}));
  // The dotted line from 90 to 10 above the top edge.
  const auto segments = dc.Segments();
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.back(), (CRecordingDC::Segment{200, 110, 200, 190}));
  // The device context is back in its own frame afterwards.
  XFORM xf;
  dc.GetWorldTransform(&xf);
  EXPECT_FLOAT_EQ(xf.eM11, 1.0f);
  EXPECT_FLOAT_EQ(xf.eDx, 0.0f);
  EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);

  // The transform set while the handles are drawn is the object's own.
  CRecordingDC frame;
  o.RotateSpaceToDrawHandles(&frame);
  XFORM set, own;
  frame.GetWorldTransform(&set);
  o.PrepareXFormForTransformation(nullptr, own);
  EXPECT_FLOAT_EQ(set.eM12, own.eM12);
  EXPECT_FLOAT_EQ(set.eDx, own.eDx);
  EXPECT_FLOAT_EQ(set.eDy, own.eDy);
}
