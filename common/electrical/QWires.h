#pragma once
// Wire ends that follow an object while it is dragged.
//
// An object that can drag wires along (a symbol, a wire) keeps, for the current drag, the
// list of wire ends attached to it and the list of polylines whose first or last point is
// attached to it. When the object moves it hands the move on: each attached wire end moves
// and bends the wire next to it so that its segments keep their orientation classes.
#include <utility>
#include <vector>

#include "Geometry.h"
#include "electrical/QUtilsWire.h"

class CSpoj;
class QPoly;

// One wire end that must follow a move.
struct QEndPoint {
  QEndPoint() = default;
  QEndPoint(CSpoj* wire_, int index_, smerycary first_, smerycary second_)
      : wire(wire_), index(index_), first(first_), second(second_) {}

  CSpoj* GetSpoj() const { return wire; }

  CSpoj* wire = nullptr;                  // not owned
  int index = 0;                          // 1 for the first end, the point count for the last
  smerycary first = smer_undetermined;    // class of the segment next to the end segment
  smerycary second = smer_undetermined;   // class of the end segment
  // The end of the carrying wire whose segment this end lies on, when both ends of that
  // wire move in one change: 1 its first end, 2 its last; 0 whatever moves the wire.
  int carriedBy = 0;
};

class QWires {
 public:
  // A polyline (not owned) and whether its first (true) or last (false) point follows.
  using PolyEnd = std::pair<QPoly*, bool>;

  QWires() = default;
  QWires(const QWires&) = default;
  QWires& operator=(const QWires&) = default;
  virtual ~QWires();

  // Moves every registered wire end and polyline end by size; returns 1.
  virtual int TriggerShapeWires(const CSize& size);

  // Forgets both lists.
  void CleanUpWires();
  void AddWireEnd(const QEndPoint& end) { m_wireEnds.push_back(end); }
  void AddPolyEnd(QPoly* poly, bool first) { m_polyEnds.emplace_back(poly, first); }
  const std::vector<QEndPoint>& GetWireEnds() const { return m_wireEnds; }
  const std::vector<PolyEnd>& GetPolyEnds() const { return m_polyEnds; }

 protected:
  std::vector<QEndPoint> m_wireEnds;
  std::vector<PolyEnd> m_polyEnds;
};
