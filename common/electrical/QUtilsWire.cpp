/*
 * Sorts wire segments into four orientation classes and uses them to compute corner points while a
 * wire end is dragged. The rest ties wires to symbols: NaplnPoleVyvodu flattens the symbols' pins
 * into one list, which the two AddElemsToWireRecord methods scan to fill the ends of a record.
 * Those two need a pin exactly on the wire end, while the Find methods accept a small distance. No
 * state is kept between calls, and the geometry and Find methods leave their output arguments
 * untouched when there is no result, so callers must preset them.
 */
#include "electrical/QUtilsWire.h"

#include <cmath>
#include <cstdlib>

#include "electrical/CElem.h"
#include "documents/QDocShared.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsMath.h"
#include "electrical/Spoj.h"
#include "reports/WireWithElemsRecord.h"

smerycary QUtilsWire::Smer(CPoint a, CPoint b) {
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  if (dx == 0) return dy == 0 ? smer_none : smer_vertical;
  if (dy == 0) return smer_horizontal;
  // Exact diagonals are settled in integers, before any rounding can play a part.
  if (dx == dy) return smer_diagonal_equal;
  if (dx == -dy) return smer_diagonal_opposite;

  // Sectors of a quarter of pi centred on the four classes; each includes its lower bound.
  const double t = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  // These are the odd multiples of pi/8. A difference of (100, 30) has the angle 0.29 and is
  // horizontal; (100, 50) has 0.46 and is diagonal. Its reverse (-100, -50) has -2.68 and falls
  // into the same diagonal class.
  constexpr double b1 = 0.392699, b2 = 1.178097, b3 = 1.963495, b4 = 2.748893;
  if (t >= -b1 && t < b1) return smer_horizontal;
  if (t >= b1 && t < b2) return smer_diagonal_equal;
  if (t >= b2 && t < b3) return smer_vertical;
  if (t >= b3 && t < b4) return smer_diagonal_opposite;
  // The horizontal class around pi is split by the jump of atan2 from pi to -pi, hence two tests.
  if (t >= b4 || t < -b4) return smer_horizontal;
  if (t >= -b4 && t < -b3) return smer_diagonal_equal;
  if (t >= -b3 && t < -b2) return smer_vertical;
  if (t >= -b2 && t < -b1) return smer_diagonal_opposite;
  return smer_undetermined;
}

smerycary QUtilsWire::Kolmice(smerycary s) {
  switch (s) {
    case smer_horizontal: return smer_vertical;
    case smer_vertical: return smer_horizontal;
    case smer_diagonal_equal: return smer_diagonal_opposite;
    case smer_diagonal_opposite: return smer_diagonal_equal;
    default: return s;
  }
}

int QUtilsWire::PointOnAbscissa(const CPoint& a, const CPoint& p, const CPoint& b) {
  const auto between = [](int from, int v, int to) {
    // Equal signs mean v lies strictly inside, whichever way the segment runs; the two comparisons
    // add the ends.
    return QUtilsMath::sgn(to - v) == QUtilsMath::sgn(v - from) || v == from || v == to;
  };
  if (a.x == p.x && p.x == b.x && between(a.y, p.y, b.y)) return 1;
  if (a.y == p.y && p.y == b.y && between(a.x, p.x, b.x)) return 1;
  return 0;
}

CPoint QUtilsWire::GetCenterOfAbscissa(const CPoint& a, const CPoint& b) {
  return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Handles 0 and 1 give vertex 1, handles 2 and 3 give vertex 2.
int QUtilsWire::WireHandle2LineHandle(int handle) { return handle / 2 + 1; }

int QUtilsWire::CalcPreviousPoint(CPoint& out, const CPoint& a, const CPoint& b) {
  switch (Smer(b, a)) {
    case smer_horizontal:
      out = CPoint(b.x, a.y);
      return 1;
    case smer_vertical:
      out = CPoint(a.x, b.y);
      return 1;
    case smer_diagonal_equal: {
      // Moves b at right angles to the diagonal. With a = (0, 0) and b = (10, 6), e is -2 and the
      // result (8, 8).
      const int e = ((b.y - a.y) - (b.x - a.x)) / 2;
      out = CPoint(b.x + e, b.y - e);
      return 1;
    }
    case smer_diagonal_opposite: {
      // The same for the other diagonal, where x and y shift together: a = (0, 0) and b = (10, -6)
      // give h = -2 and the result (8, -8).
      const int h = (std::abs(b.y - a.y) - std::abs(b.x - a.x)) / 2;
      const int s = QUtilsMath::sgn(b.x - a.x);
      out = CPoint(b.x + s * h, b.y + s * h);
      return 1;
    }
    default:
      return 0;
  }
}

// Intersects two lines chosen by class. Two segments of the same class are parallel and have no
// single crossing, so those pairs return 0, as do equal points.
int QUtilsWire::CalcPreviousPoint(CPoint& out, const CPoint& a, const CPoint& b, const CPoint& c) {
  const smerycary s1 = Smer(b, a);
  const smerycary s2 = Smer(c, b);
  switch (s1) {
    case smer_horizontal:
      switch (s2) {
        case smer_vertical: out = CPoint(c.x, b.y); return 1;
        // With b = (40, 0) and c = (70, 20) the corner becomes (50, 0), from where the last
        // segment runs 20 across and 20 up or down.
        case smer_diagonal_equal: out = CPoint(c.x - (c.y - b.y), b.y); return 1;
        case smer_diagonal_opposite: out = CPoint(c.x + (c.y - b.y), b.y); return 1;
        default: return 0;
      }
    case smer_vertical:
      switch (s2) {
        case smer_horizontal: out = CPoint(b.x, c.y); return 1;
        case smer_diagonal_equal: out = CPoint(b.x, c.y - (c.x - b.x)); return 1;
        case smer_diagonal_opposite: out = CPoint(b.x, c.y + (c.x - b.x)); return 1;
        default: return 0;
      }
    case smer_diagonal_equal:
      switch (s2) {
        case smer_horizontal: out = CPoint(b.x + (c.y - b.y), c.y); return 1;
        case smer_vertical: out = CPoint(c.x, b.y + (c.x - b.x)); return 1;
        case smer_diagonal_opposite: {
          // With b = (10, 10) and c = (30, -4), e is -17 and the corner (13, 13): on the diagonal
          // through b, and 17 away from c on both axes.
          const int e = ((b.x - b.y) - (c.x - c.y)) / 2;
          out = CPoint(c.x + e, c.y - e);
          return 1;
        }
        default: return 0;
      }
    case smer_diagonal_opposite:
      switch (s2) {
        case smer_horizontal: out = CPoint(b.x - (c.y - b.y), c.y); return 1;
        case smer_vertical: out = CPoint(c.x, b.y - (c.x - b.x)); return 1;
        case smer_diagonal_equal: {
          // With b = (10, 10) and c = (30, 24), e is -3 and the corner (13, 7).
          const int e = ((c.y - b.y) - (c.x - b.x)) / 2;
          out = CPoint(b.x - e, b.y + e);
          return 1;
        }
        default: return 0;
      }
    default:
      return 0;
  }
}

// ---- wire records

const wchar_t* const QUtilsWire::kLogSource = L"..\\common\\QUtilsWire";

void QUtilsWire::NaplnPoleVyvodu(const std::vector<CElem*>& symbols, std::vector<JedenVyvod>& pins) {
  for (CElem* symbol : symbols) {
    if (symbol == nullptr) continue;
    // A fresh list for each symbol keeps i equal to the symbol's own pin index, which
    // GetOutletLabel expects.
    std::vector<CPoint> points;
    symbol->GetVyvody(points);
    for (size_t i = 0; i < points.size(); ++i)
      pins.push_back(JedenVyvod{points[i], symbol->GetOutletLabel(static_cast<int>(i)), symbol});
  }
}

void QUtilsWire::Find_Wire_Connected_To_Point(const CPoint& p, const std::vector<CSpoj*>& wires, CSpoj*& wire,
                                              bool& first) {
  for (CSpoj* w : wires) {
    if (w == nullptr || w->GetPointsCount() < 1) continue;
    // The last end is tested first, so a short wire with both ends near p is reported by its last
    // end.
    if (QUtilsMath::EasyDistance2Points(p, w->GetEndingPoint(false)) < CSpoj::kEndTolerance) {
      wire = w;
      first = false;
      return;
    }
    if (QUtilsMath::EasyDistance2Points(p, w->GetEndingPoint(true)) < CSpoj::kEndTolerance) {
      wire = w;
      first = true;
      return;
    }
  }
}

void QUtilsWire::Find_CElem_Connected_To_Point(const CPoint& p, const std::vector<CElem*>& symbols,
                                               CElem*& symbol, CString& pin) {
  // The walk goes backward and does not stop at a hit. Later hits overwrite earlier ones, which
  // leaves the symbol nearest the front of the list and its highest matching pin.
  for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) {
    CElem* s = *it;
    if (s == nullptr) continue;
    std::vector<CPoint> points;
    s->GetVyvody(points);
    for (size_t i = 0; i < points.size(); ++i)
      if (QUtilsMath::EasyDistance2Points(p, points[i]) < CSpoj::kEndTolerance) {
        symbol = s;
        pin = s->GetOutletLabel(static_cast<int>(i));
      }
  }
}

void QUtilsWire::AddElemsToWireRecord_Normal(const QPoly* poly, WireWithElemsRecord& record,
                                             const std::vector<JedenVyvod>& pins) {
  if (poly == nullptr || !poly->IsValid()) return;
  CPoint first, last;
  if (!poly->DejPrvni(&first) || !poly->DejPosledni(&last)) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  // The points are set before the pin search, so a wire without symbols still gets its ends.
  record.SetPointFrom(first);
  record.SetPointTo(last);
  for (const JedenVyvod& pin : pins) {
    // Pins of other documents may have the same coordinates, so only those of the wire's own
    // document count.
    if (pin.symbol == nullptr || pin.symbol->GetDocument() != poly->GetDocument()) continue;
    if (pin.point == first) {
      record.SetElem1(pin.symbol);
      record.SetElemOutletNo1(pin.label);
    }
    if (pin.point == last) {
      record.SetElem2(pin.symbol);
      record.SetElemOutletNo2(pin.label);
    }
    // Until both ends have a symbol, a later pin on the same end replaces an earlier one.
    if (record.GetElem1() != nullptr && record.GetElem2() != nullptr) break;
  }
}

// Meant to be called once per wire with the same record, which gathers results from call to call.
// Slots already filled by an earlier wire are kept.
void QUtilsWire::AddElemsToWireRecord_Merged(const QPoly* wire, WireWithElemsRecord& record,
                                             const std::vector<JedenVyvod>& pins) {
  if (wire == nullptr || !wire->IsValid()) return;
  CPoint first, last;
  if (!wire->DejPrvni(&first) || !wire->DejPosledni(&last)) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  QDocShared* document = static_cast<const CDrawObj*>(wire)->GetDocument();
  auto sector = [document](const CPoint& p) { return document != nullptr ? document->GetPageAndZone(p) : CString(); };
  // An end that takes a symbol takes the point and position where that pin lies, also
  // when the pin is at the other end of this wire than the record's end.
  auto fill1 = [&](const JedenVyvod& pin) {
    record.SetElem1(pin.symbol);
    record.SetElemOutletNo1(pin.label);
    record.SetPointFrom(pin.point);
    record.SetSectorFrom(sector(pin.point));
  };
  auto fill2 = [&](const JedenVyvod& pin) {
    record.SetElem2(pin.symbol);
    record.SetElemOutletNo2(pin.label);
    record.SetPointTo(pin.point);
    record.SetSectorTo(sector(pin.point));
  };
  for (const JedenVyvod& pin : pins) {
    if (pin.symbol == nullptr || pin.symbol->GetDocument() != document) continue;
    if (pin.point == first) {
      // Wires of one record may run in opposite directions. If an earlier wire took slot 1, a
      // symbol at this wire's first end goes to slot 2 together with its point and sector.
      if (record.GetElem1() == nullptr) fill1(pin);
      else if (record.GetElem2() == nullptr) fill2(pin);
    }
    if (pin.point == last) {
      if (record.GetElem2() == nullptr) fill2(pin);
      else if (record.GetElem1() == nullptr) fill1(pin);
    }
    if (record.GetElem1() != nullptr && record.GetElem2() != nullptr) break;
  }
  // The start without a symbol is taken only once, from the first wire that supplies it. The end
  // point below is replaced by each further wire until slot 2 has a symbol.
  if (record.GetElem1() == nullptr && !record.Is_First_Point_Assigned()) {
    record.SetPointFrom(first);
    record.SetSectorFrom(sector(first));
  }
  if (record.GetElem2() == nullptr) {
    record.SetPointTo(last);
    record.SetSectorTo(sector(last));
  }
  const CString cable = wire->GetCable();
  // Wires with cables W1 and then W2 give "W1, W2". A wire without a cable, or whose cable equals
  // the whole text so far, adds nothing.
  if (!cable.IsEmpty() && cable != record.Get_Cable()) {
    CString text = record.Get_Cable();
    if (!text.IsEmpty()) text += L", ";
    text += cable;
    record.Set_Cable(text);
  }
}
