#pragma once
// Geometry of wires: wires are made of horizontal, vertical and 45-degree segments.
// These helpers classify segments, test points on them and compute the corner points
// that keep the last segments of a wire in their classes while its end is dragged.
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "electrical/JedenVyvod.h"

class CElem;
class CSoucastky;
class CSpoj;
class QPoly;
class WireWithElemsRecord;

// The orientation class of a segment; it depends on the segment's line, not on its
// direction.
enum smerycary : int {
  smer_horizontal = 0,
  smer_diagonal_equal = 1,     // 45 degrees, dx = dy
  smer_vertical = 2,
  smer_diagonal_opposite = 3,  // 45 degrees, dx = -dy
  smer_none = 4,               // both points are equal
  smer_undetermined = 5,       // the angle is not a number
};

class QUtilsWire {
 public:
  QUtilsWire() = delete;

  // Class of the segment a-b.
  static smerycary Smer(CPoint a, CPoint b);
  // The perpendicular class: horizontal <-> vertical, one diagonal <-> the other.
  static smerycary Kolmice(smerycary s);
  // 1 when a, p and b lie on one horizontal or vertical line and p lies between a and b
  // (ends included), else 0.
  static int PointOnAbscissa(const CPoint& a, const CPoint& p, const CPoint& b);
  // Middle of a-b, each coordinate halved toward zero.
  static CPoint GetCenterOfAbscissa(const CPoint& a, const CPoint& b);
  // Wire handles come in pairs per vertex; line handles count vertices from 1.
  static int WireHandle2LineHandle(int handle);
  // b brought onto the line through a in the class of a-b; 1 when out was set.
  static int CalcPreviousPoint(CPoint& out, const CPoint& a, const CPoint& b);
  // The corner that joins the line through b in the class of a-b with the line through c
  // in the class of b-c (b is the old corner, c the new end); 1 when out was set.
  static int CalcPreviousPoint(CPoint& out, const CPoint& a, const CPoint& b, const CPoint& c);
  // ---- wire records
  // Appends every pin of every symbol, in order.
  static void NaplnPoleVyvodu(const std::vector<CElem*>& symbols, std::vector<JedenVyvod>& pins);
  // The first wire whose last end (then first := false) or, failing that, first end
  // (first := true) lies within Manhattan distance 5 of p; untouched when none.
  static void Find_Wire_Connected_To_Point(const CPoint& p, const std::vector<CSpoj*>& wires, CSpoj*& wire,
                                           bool& first);
  // The symbol earliest in the list with a pin within Manhattan distance 5 of p (its pin
  // of highest index); untouched when none.
  static void Find_CElem_Connected_To_Point(const CPoint& p, const std::vector<CElem*>& symbols, CElem*& symbol,
                                            CString& pin);
  // From/to points of the polyline and the symbols and pin names exactly at its ends.
  static void AddElemsToWireRecord_Normal(const QPoly* poly, WireWithElemsRecord& record,
                                          const std::vector<JedenVyvod>& pins);
  // One wire of a merged record: fills the free symbol slots from its ends, the end
  // points and sectors of ends without a symbol, and adds its cable to the record's.
  static void AddElemsToWireRecord_Merged(const QPoly* wire, WireWithElemsRecord& record,
                                          const std::vector<JedenVyvod>& pins);
  static const wchar_t* const kLogSource;
};

