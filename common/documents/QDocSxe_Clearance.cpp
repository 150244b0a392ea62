// QDocSxe: what the texts that the program places (wire numbers, cross-reference tables,
// cores' labels) keep clear of, and how such a text slides to a clear place.
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "documents/QDocSxe.h"
#include "documents/QRefTable.h"
#include "drawing/CText.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QLink.h"
#include "electrical/Spoj.h"
#include "foundation/QUtilsMath.h"

namespace {

// Half the width of a cable's stroke with room for the pen's rounding.
constexpr int kCableStrokeHalf = 3;
// Half the width of a wire's stroke with room for the pen's rounding.
constexpr int kWireStrokeHalf = 2;

// The comparisons are strict, so boxes that only share an edge do not overlap: one that ends at 10
// and one that starts at 10 are clear of each other. SlideClear relies on this, since it moves a
// box until it just touches the obstacle.
bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Skipped(const std::vector<const CDrawObj*>& skip, const CDrawObj* obj) {
  return std::find(skip.begin(), skip.end(), obj) != skip.end();
}

using Box = QPageIndex::Box;

// The corners are put in order first because Overlap and InflateRect expect left <= right and top
// <= bottom. The item is what the box shows; the owner is the object it is filed under.
void Add(std::vector<Box>& out, CRect r, unsigned kind, const CDrawObj* item, const CDrawObj* owner) {
  r.NormalizeRect();
  out.push_back(Box{r, kind, item, owner});
}

// The shown labels of a symbol or cable and its cross-reference table with rows.
void AddSatellites(const CDrawObj* owner, std::vector<Box>& out) {
  // Item and owner differ here, so Keep drops a label's box when either the label itself or its
  // symbol is skipped.
  std::vector<CDrawObj*> satellites;
  owner->GetSatelittes(satellites);
  for (const CDrawObj* s : satellites) {
    if (const auto* text = dynamic_cast<const CText*>(s)) {
      if (text->Is_Visible_And_Not_Empty())
        Add(out, QDocSxe::TurnedBox(text->GetPosition(), text->GetAngle(), text->GetPivot()), QDocSxe::kClearOfLabels,
            s, owner);
    } else if (const auto* table = dynamic_cast<const QRefTable*>(s)) {
      if (table->GetRowCount() > 0) Add(out, table->GetPosition(), QDocSxe::kClearOfLabels, s, owner);
    }
  }
}

// A level or upright segment has no area of its own; the growth gives it some. From (0,50) to
// (100,50) with half 3 the box is (-3,47) to (103,53).
CRect Stroke(CPoint a, CPoint b, int half) {
  CRect r(a, b);
  r.NormalizeRect();
  r.InflateRect(half, half);
  return r;
}

// Every box the object of the page draws that a placed text keeps clear of, as drawn.
void BoxesOf(const CDrawObj* obj, std::vector<Box>& out) {
  // The first matching branch wins, so if one of these classes derives from another, the derived
  // one must be tested first.
  if (const auto* cable = dynamic_cast<const QCableSymbol*>(obj)) {
    CPoint a, b;
    cable->Position2EndPoints(a, b);
    Add(out, Stroke(a, b, kCableStrokeHalf), QDocSxe::kClearOfCables, obj, obj);
    AddSatellites(obj, out);
  } else if (const auto* wire = dynamic_cast<const CSpoj*>(obj)) {
    // One box per segment keeps the space inside a wire's bend free. A wire with fewer than two
    // points adds no stroke.
    for (int i = 1; i < wire->GetPointsCount(); ++i)
      Add(out, Stroke(wire->GetPoint(i - 1).ToCPoint(), wire->GetPoint(i).ToCPoint(), kWireStrokeHalf),
          QDocSxe::kClearOfWires, obj, obj);
    // The label getters are called on a non-const wire; the labels are only read, through const
    // pointers.
    auto* w = const_cast<CSpoj*>(wire);
    for (const CSpoj::Wire_Label* label : {&w->GetLabelFirst(), &w->GetLabelMiddle(), &w->GetLabelLast()})
      if (!label->IsEmpty())
        Add(out, QDocSxe::TurnedBox(label->GetPosition(), label->GetAngle(), label->GetPivot()),
            QDocSxe::kClearOfWireNumbers, obj, obj);
  } else if (dynamic_cast<const CElem*>(obj)) {
    Add(out, obj->GetPosition(), QDocSxe::kClearOfSymbols, obj, obj);
    AddSatellites(obj, out);
  } else if (dynamic_cast<const QRefTable*>(obj)) {
    // A symbol's table: among its symbol's labels.
  } else if (const auto* text = dynamic_cast<const CText*>(obj)) {
    if (text->Is_Visible_And_Not_Empty())
      Add(out, QDocSxe::TurnedBox(text->GetPosition(), text->GetAngle(), text->GetPivot()), QDocSxe::kClearOfTexts,
          obj, obj);
  } else if (dynamic_cast<const QLinkWire*>(obj)) {
    CRect r = obj->GetPosition();
    r.NormalizeRect();
    // An empty rectangle must be left out here, because Keep grows boxes by the clearance and
    // would turn it into an obstacle.
    if (!r.IsRectEmpty()) Add(out, r, QDocSxe::kClearOfTexts, obj, obj);
  }
}

// The box, grown by clearance, when it is of those kinds, not skipped and reaches into area.
void Keep(const Box& b, unsigned kinds, int clearance, const CRect& area, const std::vector<const CDrawObj*>& skip,
          const QDocSxe::BoxFilter& keep, std::vector<CRect>& out) {
  // Testing the owner too means that skipping a symbol also skips its labels and its table.
  if (!(b.kind & kinds) || Skipped(skip, b.item) || Skipped(skip, b.owner)) return;
  if (keep && !keep(b)) return;
  CRect r = b.rect;
  // Grown before the test, so an obstacle just outside the area still counts: with the area ending
  // at 100 and a clearance of 5, a box starting at 103 is kept as starting at 98.
  r.InflateRect(clearance, clearance);
  if (Overlap(r, area)) out.push_back(r);
}

}  // namespace

// Gives the upright box around the rectangle turned about the pivot. The angle is in tenths of a
// degree, so 900 is a quarter turn, and full turns return the rectangle as it is.
CRect QDocSxe::TurnedBox(CRect r, int angle, CPoint pivot) {
  r.NormalizeRect();
  if (angle % 3600 == 0) return r;
  const int degrees = angle / 10;
  const CPoint corners[4] = {QUtilsMath::RotatePoint(pivot, degrees, CPoint(r.left, r.top)),
                             QUtilsMath::RotatePoint(pivot, degrees, CPoint(r.right, r.top)),
                             QUtilsMath::RotatePoint(pivot, degrees, CPoint(r.right, r.bottom)),
                             QUtilsMath::RotatePoint(pivot, degrees, CPoint(r.left, r.bottom))};
  // Starting from a real corner rather than an empty box at the origin keeps (0,0) from stretching
  // the result.
  CRect box(corners[0], corners[0]);
  for (const CPoint& c : corners) {
    box.left = std::min(box.left, c.x);
    box.top = std::min(box.top, c.y);
    box.right = std::max(box.right, c.x);
    box.bottom = std::max(box.bottom, c.y);
  }
  return box;
}

void QDocSxe::GetObstacles(const CRect& area, unsigned kinds, int clearance, const std::vector<const CDrawObj*>& skip,
                           std::vector<CRect>& out) const {
  GetObstacles(area, kinds, clearance, skip, out, BoxFilter());
}

void QDocSxe::GetObstacles(const CRect& area, unsigned kinds, int clearance, const std::vector<const CDrawObj*>& skip,
                           std::vector<CRect>& out, const BoxFilter& keep) const {
  // The caller's list may already hold boxes; only those added from here on are sorted.
  const std::size_t first = out.size();
  if (m_indexScopes > 0) {
    // The index is built at the first query within a scope and then reused, so an object changed
    // while the scope lasts must be passed to Refile.
    if (!m_index) {
      m_index = std::make_unique<QPageIndex>();
      std::vector<CDrawObj*> objects;
      GetAllElems(objects);
      std::vector<Box> boxes;
      for (const CDrawObj* obj : objects) {
        boxes.clear();
        // Boxes of all kinds are filed, unskipped and ungrown, since later queries may come with
        // other kinds, skips and clearances.
        BoxesOf(obj, boxes);
        m_index->File(obj, boxes);
      }
    }
    // The index holds ungrown boxes, so the search reaches out by the clearance to find those that
    // Keep will accept once grown.
    CRect reach = area;
    reach.InflateRect(clearance, clearance);
    m_index->ForEachNear(reach, [&](const Box& b) { Keep(b, kinds, clearance, area, skip, keep, out); });
  } else {
    std::vector<CDrawObj*> objects;
    GetAllElems(objects);
    std::vector<Box> boxes;
    for (const CDrawObj* obj : objects) {
      // Saves working out the boxes; Keep would drop them anyway, as obj is the owner of each of
      // them.
      if (Skipped(skip, obj)) continue;
      boxes.clear();
      BoxesOf(obj, boxes);
      for (const Box& b : boxes) Keep(b, kinds, clearance, area, skip, keep, out);
    }
  }
  // One order whichever way the boxes were found, so that a text slides the same way.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const CRect& a, const CRect& b) {
    return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
  });
}

QDocSxe::IndexScope::IndexScope(const QDocSxe* page) : m_page(page) {
  if (m_page) ++m_page->m_indexScopes;
}

QDocSxe::IndexScope::~IndexScope() {
  // Scopes may nest: the index lasts until the last one ends, and the next scope builds it afresh.
  if (m_page && --m_page->m_indexScopes == 0) m_page->m_index.reset();
}

// Without an index there is nothing to update. Pass the symbol or cable whose label moved, not the
// label, which BoxesOf would file as a free text.
void QDocSxe::Refile(const CDrawObj* owner) const {
  if (!m_index || !owner) return;
  std::vector<Box> boxes;
  BoxesOf(owner, boxes);
  m_index->File(owner, boxes);
}

// The result points into the given vector and holds only while that is unchanged; null means the
// box is clear.
const CRect* QDocSxe::FirstObstacle(const CRect& box, const std::vector<CRect>& obstacles) {
  for (const CRect& o : obstacles)
    if (Overlap(box, o)) return &o;
  return nullptr;
}

// A way above 0 moves the box right or down, any other left or up. The box changes only when a
// clear place is found.
bool QDocSxe::SlideClear(CRect& box, const std::vector<CRect>& obstacles, bool vertical, std::initializer_list<int> ways,
                         int lo, int hi) {
  // A box that is already clear stays put, even outside lo to hi.
  if (!FirstObstacle(box, obstacles)) return true;
  // Past one obstacle after the other, the way that moves the box least.
  int best = 0;
  bool found = false;
  for (const int way : ways) {
    CRect b = box;
    int moved = 0;
    // The limit ends a way that meets too many obstacles; the check comes before the move, so up
    // to 31 moves can succeed.
    for (int tries = 0; tries < 32; ++tries) {
      const CRect* o = FirstObstacle(b, obstacles);
      if (!o) {
        // On a tie the way listed first wins, because only a strictly shorter move replaces the
        // best.
        if (!found || std::abs(moved) < std::abs(best)) best = moved;
        found = true;
        break;
      }
      // Moves just far enough to touch the obstacle's far edge: a box with its top at 20, going
      // down past an obstacle ending at 30, shifts by 10.
      const int shift = vertical ? (way > 0 ? o->bottom - b.top : o->top - b.bottom)
                                 : (way > 0 ? o->right - b.left : o->left - b.right);
      b.OffsetRect(vertical ? 0 : shift, vertical ? shift : 0);
      moved += shift;
      // Leaving the range ends this way at once, before the new place is tested.
      if ((vertical ? b.top : b.left) < lo || (vertical ? b.bottom : b.right) > hi) break;
    }
  }
  if (found) box.OffsetRect(vertical ? 0 : best, vertical ? best : 0);
  return found;
}
