// QDocSxe: what the texts that the program places (wire numbers, cross-reference tables,
// cores' labels) keep clear of, and how such a text slides to a clear place.
#include <algorithm>
#include <cstdlib>

#include "documents/QDocSxe.h"
#include "documents/QRefTable.h"
#include "drawing/CText.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "foundation/QUtilsMath.h"

namespace {

// Half the width of a cable's stroke with room for the pen's rounding.
constexpr int kCableStrokeHalf = 3;
// Half the width of a wire's stroke with room for the pen's rounding.
constexpr int kWireStrokeHalf = 2;

bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Skipped(const std::vector<const CDrawObj*>& skip, const CDrawObj* obj) {
  return std::find(skip.begin(), skip.end(), obj) != skip.end();
}

void Keep(CRect r, int grow, const CRect& area, std::vector<CRect>& out) {
  r.NormalizeRect();
  r.InflateRect(grow, grow);
  if (Overlap(r, area)) out.push_back(r);
}

// The shown labels of a symbol or cable and its cross-reference table with rows.
void AddSatellites(const CDrawObj* owner, const CRect& area, int clearance, const std::vector<const CDrawObj*>& skip,
                   std::vector<CRect>& out) {
  std::vector<CDrawObj*> satellites;
  owner->GetSatelittes(satellites);
  for (const CDrawObj* s : satellites) {
    if (Skipped(skip, s)) continue;
    if (const auto* text = dynamic_cast<const CText*>(s)) {
      if (text->Is_Visible_And_Not_Empty())
        Keep(QDocSxe::TurnedBox(text->GetPosition(), text->GetAngle(), text->GetPivot()), clearance, area, out);
    } else if (const auto* table = dynamic_cast<const QRefTable*>(s)) {
      if (table->GetRowCount() > 0) Keep(table->GetPosition(), clearance, area, out);
    }
  }
}

}  // namespace

CRect QDocSxe::TurnedBox(CRect r, int angle, CPoint pivot) {
  r.NormalizeRect();
  if (angle % 3600 == 0) return r;
  const int degrees = angle / 10;
  const CPoint corners[4] = {QUtilsMath::RotatePoint(pivot, degrees, CPoint(r.left, r.top)),
                             QUtilsMath::RotatePoint(pivot, degrees, CPoint(r.right, r.top)),
                             QUtilsMath::RotatePoint(pivot, degrees, CPoint(r.right, r.bottom)),
                             QUtilsMath::RotatePoint(pivot, degrees, CPoint(r.left, r.bottom))};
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
  std::vector<CDrawObj*> objects;
  GetAllElems(objects);
  for (const CDrawObj* obj : objects) {
    if (Skipped(skip, obj)) continue;
    if (const auto* cable = dynamic_cast<const QCableSymbol*>(obj)) {
      if (kinds & kClearOfCables) {
        CPoint a, b;
        cable->Position2EndPoints(a, b);
        Keep(CRect(a, b), kCableStrokeHalf + clearance, area, out);
      }
      if (kinds & kClearOfLabels) AddSatellites(obj, area, clearance, skip, out);
    } else if (const auto* wire = dynamic_cast<const CSpoj*>(obj)) {
      if (kinds & kClearOfWires)
        for (int i = 1; i < wire->GetPointsCount(); ++i)
          Keep(CRect(wire->GetPoint(i - 1).ToCPoint(), wire->GetPoint(i).ToCPoint()), kWireStrokeHalf + clearance,
               area, out);
      if (kinds & kClearOfWireNumbers) {
        auto* w = const_cast<CSpoj*>(wire);
        for (const CSpoj::Wire_Label* label : {&w->GetLabelFirst(), &w->GetLabelMiddle(), &w->GetLabelLast()})
          if (!label->IsEmpty())
            Keep(TurnedBox(label->GetPosition(), label->GetAngle(), label->GetPivot()), clearance, area, out);
      }
    } else if (dynamic_cast<const CElem*>(obj)) {
      if (kinds & kClearOfLabels) AddSatellites(obj, area, clearance, skip, out);
    }
  }
}

const CRect* QDocSxe::FirstObstacle(const CRect& box, const std::vector<CRect>& obstacles) {
  for (const CRect& o : obstacles)
    if (Overlap(box, o)) return &o;
  return nullptr;
}

bool QDocSxe::SlideClear(CRect& box, const std::vector<CRect>& obstacles, bool vertical, std::initializer_list<int> ways,
                         int lo, int hi) {
  if (!FirstObstacle(box, obstacles)) return true;
  // Past one obstacle after the other, the way that moves the box least.
  int best = 0;
  bool found = false;
  for (const int way : ways) {
    CRect b = box;
    int moved = 0;
    for (int tries = 0; tries < 32; ++tries) {
      const CRect* o = FirstObstacle(b, obstacles);
      if (!o) {
        if (!found || std::abs(moved) < std::abs(best)) best = moved;
        found = true;
        break;
      }
      const int shift = vertical ? (way > 0 ? o->bottom - b.top : o->top - b.bottom)
                                 : (way > 0 ? o->right - b.left : o->left - b.right);
      b.OffsetRect(vertical ? 0 : shift, vertical ? shift : 0);
      moved += shift;
      if ((vertical ? b.top : b.left) < lo || (vertical ? b.bottom : b.right) > hi) break;
    }
  }
  if (found) box.OffsetRect(vertical ? 0 : best, vertical ? best : 0);
  return found;
}
