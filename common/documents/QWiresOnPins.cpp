#include "documents/QWiresOnPins.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "documents/CSoucastky.h"
#include "documents/QDocShared.h"
#include "drawing/DrawPoly.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"

void QWiresOnPins::Gather(const std::vector<CDrawObj*>& objects) {
  m_wireEnds.clear();
  m_curveEnds.clear();
  m_page = nullptr;
  std::vector<CElem*> symbols;
  for (CDrawObj* obj : objects)
    if (auto* symbol = obj && obj->IsCElem() ? dynamic_cast<CElem*>(obj) : nullptr) {
      QDocShared* page = symbol->GetDocument();
      if (!page || !page->IsDiagramPage() || (m_page && page != m_page)) continue;
      m_page = page;
      symbols.push_back(symbol);
    }
  if (!m_page) return;
  std::vector<CSpoj*> wires;
  m_page->GetAllWiresFromCurrentLayer(wires);
  std::vector<QPoly*> curves;
  if (CSoucastky* list = m_page->GetObjectsFromCurrentLayer())
    for (int i = 0; i < list->GetCount(); ++i)
      if (auto* curve = dynamic_cast<QPoly*>(list->GetAt(i)); curve && curve->IsBezier() && curve->GetPointsCount() >= 2)
        curves.push_back(curve);
  // The move markers let each wire end be taken once, and each wire taken prepares the
  // ends lying on its end segment to follow that segment, as at the start of a drag.
  m_page->ClearWireMovers();
  for (CElem* symbol : symbols) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    for (std::size_t pin = 0; pin < pins.size(); ++pin) {
      for (CSpoj* wire : wires) {
        smerycary first = smer_undetermined, second = smer_undetermined;
        if (const int index = wire->TestPoint(pins[pin], first, second))
          m_wireEnds.push_back({symbol, pin, wire, index, first, second, false});
      }
      for (QPoly* curve : curves)
        for (bool first : {true, false})
          if (curve->GetEndingPoint(first) == pins[pin]) m_curveEnds.push_back({symbol, pin, curve, first});
    }
  }
  // An end on a pin that another wire's end segment took along (two wires leaving one
  // pin) follows that segment sideways only: it is noted too, to be brought onto its pin
  // after the others have moved.
  for (CElem* symbol : symbols) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    for (std::size_t pin = 0; pin < pins.size(); ++pin)
      for (CSpoj* wire : wires) {
        const int n = wire->GetPointsCount();
        if (n < 2) continue;
        for (int index : {1, n}) {
          const CPoint end = wire->GetEndingPoint(index == 1);
          if (std::abs(end.x - pins[pin].x) + std::abs(end.y - pins[pin].y) >= CSpoj::kEndTolerance) continue;
          const bool noted = std::any_of(m_wireEnds.begin(), m_wireEnds.end(), [&](const WireEnd& e) {
            return e.wire == wire && (e.index == 1) == (index == 1);
          });
          if (noted) continue;
          WireEnd late{symbol, pin, wire, index, smer_undetermined, smer_undetermined, true};
          wire->GetSmery(index - 1, &late.first, &late.second);
          m_wireEnds.push_back(late);
        }
      }
  }
}

bool QWiresOnPins::Follow() {
  bool moved = false;
  std::map<CElem*, std::vector<CPoint>> pinsOf;
  auto pinOf = [&pinsOf](CElem* symbol, std::size_t pin, CPoint& at) {
    auto found = pinsOf.find(symbol);
    if (found == pinsOf.end()) {
      std::vector<CPoint> pins;
      symbol->GetVyvody(pins);
      found = pinsOf.emplace(symbol, std::move(pins)).first;
    }
    if (pin >= found->second.size()) return false;
    at = found->second[pin];
    return true;
  };
  // The ends noted late move last: what the others handed on to them is then known.
  std::stable_partition(m_wireEnds.begin(), m_wireEnds.end(), [](const WireEnd& e) { return !e.late; });
  for (const WireEnd& end : m_wireEnds) {
    CPoint pin;
    if (!pinOf(end.symbol, end.pin, pin) || end.wire->GetPointsCount() < 2) continue;
    // The end may have moved with the command already (a selected wire mirrored with
    // its symbol): only what is left over is taken.
    const CPoint now = end.wire->GetEndingPoint(end.index == 1);
    if (now == pin) continue;
    end.wire->ShapeWire(nullptr, end.index, end.first, end.second, pin.x - now.x, pin.y - now.y);
    moved = true;
  }
  for (const CurveEnd& end : m_curveEnds) {
    CPoint pin;
    if (!pinOf(end.symbol, end.pin, pin)) continue;
    const CPoint now = end.curve->GetEndingPoint(end.first);
    if (now == pin) continue;
    end.curve->ShapeWire(end.first, CSize(pin.x - now.x, pin.y - now.y));
    end.curve->RecalcBounds();
    moved = true;
  }
  if (m_page) m_page->ClearWireMovers();
  m_wireEnds.clear();
  m_curveEnds.clear();
  m_page = nullptr;
  return moved;
}
