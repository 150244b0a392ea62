/*
 * Walks a diagram's drawing pages to collect symbols and wires, names the wires that cable strokes
 * cross, and follows a named wire to its symbol on another page. The searches across pages read
 * only a page map, which has to be filled first and again once the diagram changes, since it holds
 * bare pointers into the documents. For each page searched, the wire's name selects candidate
 * wires, and their end points are looked up among that page's pins. The locators index points by
 * exact coordinates, so a tolerant search probes the surrounding points instead of scanning every
 * pin or wire.
 */
#include "reports/QUtilsReport.h"

#include <algorithm>
#include <cstdlib>

#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "drawing/DrawPoly.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QUtilsWire.h"
#include "electrical/Spoj.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsMath.h"

namespace {
constexpr const wchar_t* kLogSource = L"..\\common\\QUtilsReport";
}

// Appends to the vector without clearing it, as the other collectors here do, so callers can
// accumulate but must pass an empty vector for a fresh list. A null diagram adds nothing, and the
// pages added are never null.
void QUtilsReport::DrawingPages(QCollectionPages* diagram, std::vector<QDocSxe*>& pages) {
  if (!diagram) return;
  for (int i = 0; i < diagram->GetCount(); ++i) {
    const QOnePage entry = diagram->GetAt(i);
    if (entry.GetType() == PAGE_TYPE_DRAWING && entry.GetDoc()) pages.push_back(entry.GetDoc());
  }
}

void QUtilsReport::AllSymbols(QCollectionPages* diagram, std::vector<CElem*>& symbols) {
  std::vector<QDocSxe*> pages;
  DrawingPages(diagram, pages);
  for (QDocSxe* page : pages) page->GetAllCElems(symbols);
}

void QUtilsReport::AllConnections(QCollectionPages* diagram, std::vector<QPoly*>& connections) {
  std::vector<QDocSxe*> pages;
  DrawingPages(diagram, pages);
  for (QDocSxe* page : pages) {
    const QLayersCollection& layers = page->GetLayers();
    for (int l = 0; l < layers.GetCount(); ++l) layers.GetAt(l)->Get_All_Connections(connections);
  }
}

void QUtilsReport::PageWires(QDocSxe* page, std::vector<CSpoj*>& wires) {
  if (!page) return;
  const QLayersCollection& layers = page->GetLayers();
  for (int l = 0; l < layers.GetCount(); ++l) layers.GetAt(l)->GetAllWires(wires);
}

void QUtilsReport::AssignCableNamesToWires(QCollectionPages* diagram) {
  std::vector<QDocSxe*> pages;
  DrawingPages(diagram, pages);
  for (QDocSxe* page : pages) {
    std::vector<QCableSymbol*> cableSymbols;
    page->GetAllCableSymbols(cableSymbols);
    if (cableSymbols.empty()) continue;
    std::vector<CSpoj*> wires;
    PageWires(page, wires);
    // The symbols are applied in turn, so a wire crossed by two of them ends with the name of the
    // later one. A wire that none crosses keeps the cable name it had.
    for (QCableSymbol* symbol : cableSymbols) {
      CPoint a, b;
      symbol->Position2EndPoints(a, b);
      const CString name = symbol->GetName();
      for (CSpoj* wire : wires) {
        // Only the yes or no of the crossing counts here; the segments are dropped.
        std::vector<QSpojSegment> crossed;
        if (wire && wire->GetCrossedSpojSegment(crossed, a, b)) wire->SetCable(name);
      }
    }
  }
}

// Expects an empty map: the pages are appended, so filling the same map twice would list each page
// twice.
void QUtilsReport::FillPageMap(QCollectionPages* diagram, PageMap& map) {
  DrawingPages(diagram, map.pages);
  for (QDocSxe* page : map.pages) {
    page->GetAllCElems(map.symbols[page]);
    PageWires(page, map.wires[page]);
    // The locator copies the symbol list and indexes it at once, so this has to follow the
    // collecting of the page's symbols.
    map.pins[page] = PinLocator(map.symbols[page]);
    auto& byName = map.byName[page];
    for (CSpoj* wire : map.wires[page])
      if (wire && !wire->GetWireName().IsEmpty()) byName[wire->GetWireName()].push_back(wire);
  }
}

namespace {

// The index of the wire's page among the drawing pages, and the wire's name; false (and
// the miss logged when off a drawing page) when there is nothing to search for.
bool ContinuedFrom(const QUtilsReport::PageMap& map, const QPoly* wire, CString& name, int& page) {
  if (!wire) return false;
  name = const_cast<QPoly*>(wire)->GetWireName();
  if (name.IsEmpty()) return false;
  // A document of another type becomes null here. Null matches no entry, because the page list
  // holds only real documents, so the index stays -1.
  const auto* own = dynamic_cast<const QDocSxe*>(wire->GetDocument());
  page = -1;
  for (size_t i = 0; i < map.pages.size(); ++i)
    if (map.pages[i] == own) page = static_cast<int>(i);
  if (page < 0) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return false;
  }
  return true;
}

// The symbol at either end (first end first) of the wires of that name on one page, the
// wires taken from the last drawn when backwards is set.
CElem* SymbolOnPage(const QUtilsReport::PageMap& map, const QDocSxe* page, const CString& name, bool backwards,
                    bool exact, CString& pin) {
  // A page without an entry, or without a wire of this name, gives null, and the caller goes on to
  // the next page.
  const auto named = map.byName.find(page);
  const auto pins = map.pins.find(page);
  if (named == map.byName.end() || pins == map.pins.end()) return nullptr;
  const auto wires = named->second.find(name);
  if (wires == named->second.end()) return nullptr;
  const std::vector<CSpoj*>& list = wires->second;
  for (size_t k = 0; k < list.size(); ++k) {
    // With three wires, k = 0, 1, 2 reads the places 2, 1, 0 when backwards is set.
    const CSpoj* other = list[backwards ? list.size() - 1 - k : k];
    if (!other || other->GetPointsCount() < 1) continue;
    for (bool first : {true, false}) {
      CElem* found = nullptr;
      CString label;
      const CPoint end = other->GetEndingPoint(first);
      // The label reaches the caller's pin only on a hit, so a search without result leaves pin as
      // it was.
      if (exact ? pins->second.At(end, found, label) : pins->second.Near(end, found, label)) {
        pin = label;
        return found;
      }
    }
  }
  return nullptr;
}

}  // namespace

CElem* QUtilsReport::FindContinuedSymbol(const PageMap& map, const QPoly* wire, CString& pin) {
  CString name;
  int p = -1;
  if (!ContinuedFrom(map, wire, name, p)) return nullptr;
  // Trying the last end afterwards would search the same pages again, only in the other
  // order, so the first end's way decides.
  const auto* spoj = dynamic_cast<const CSpoj*>(wire);
  // A connection that is not a CSpoj has no direction to ask for, so it searches the later pages
  // first.
  const QUtilsMath::cardinal_directions way = spoj ? spoj->GetWireDirection(true) : QUtilsMath::UNDETERMINED;
  const bool earlierFirst = way == QUtilsMath::EAST || way == QUtilsMath::SOUTH;
  const int count = static_cast<int>(map.pages.size());
  // Both sides get searched, the preferred one first, and the wire's own page never. For a wire on
  // page index 2 of 5, earlier first visits 1, 0, 3, 4; otherwise the order is 3, 4, 1, 0.
  for (const bool earlier : {earlierFirst, !earlierFirst}) {
    if (earlier) {
      for (int i = p - 1; i >= 0; --i)
        if (CElem* found = SymbolOnPage(map, map.pages[i], name, true, false, pin)) return found;
    } else {
      for (int i = p + 1; i < count; ++i)
        if (CElem* found = SymbolOnPage(map, map.pages[i], name, false, false, pin)) return found;
    }
  }
  return nullptr;
}

// The wire's direction plays no part here: from page index 2 of 5 the order is always 1, 0, 3, 4.
CElem* QUtilsReport::FindContinuedCableEnd(const PageMap& map, const QPoly* wire, CString& pin) {
  CString name;
  int p = -1;
  if (!ContinuedFrom(map, wire, name, p)) return nullptr;
  for (int i = p - 1; i >= 0; --i)
    if (CElem* found = SymbolOnPage(map, map.pages[i], name, false, true, pin)) return found;
  for (int i = p + 1; i < static_cast<int>(map.pages.size()); ++i)
    if (CElem* found = SymbolOnPage(map, map.pages[i], name, false, true, pin)) return found;
  return nullptr;
}

// ------------------------------------------------------------------ locators

namespace {
// The points within Manhattan distance 4 (below 5) of the origin.
const std::vector<CPoint>& NearOffsets() {
  // Built once, on first use, and shared by both locators. It holds 41 offsets: (2, 2) adds up to
  // 4 and is kept, (3, 2) adds up to 5 and is left out.
  static const std::vector<CPoint> offsets = [] {
    std::vector<CPoint> out;
    for (int dx = -4; dx <= 4; ++dx)
      for (int dy = -4; dy <= 4; ++dy)
        if (std::abs(dx) + std::abs(dy) < 5) out.emplace_back(dx, dy);
    return out;
  }();
  return offsets;
}
}  // namespace

QUtilsReport::PinLocator::PinLocator(const std::vector<CElem*>& symbols) : m_symbols(symbols) {
  for (size_t s = 0; s < symbols.size(); ++s) {
    // A null symbol is passed over but keeps its place, so the stored indices still fit m_symbols.
    if (!symbols[s]) continue;
    std::vector<CPoint> points;
    symbols[s]->GetVyvody(points);
    for (size_t i = 0; i < points.size(); ++i)
      m_byPoint[{points[i].x, points[i].y}].push_back(Entry{s, static_cast<int>(i)});
  }
}

bool QUtilsReport::PinLocator::Near(const CPoint& p, CElem*& symbol, CString& pin) const {
  bool found = false;
  Entry best{0, -1};
  for (const CPoint& d : NearOffsets()) {
    const auto it = m_byPoint.find({p.x + d.x, p.y + d.y});
    if (it == m_byPoint.end()) continue;
    // List order decides, not distance: a pin 4 units away on symbol 0 beats one exactly at p on
    // symbol 1. Comparing all the candidates makes the result independent of the order of the
    // offsets.
    for (const Entry& e : it->second)
      if (!found || e.symbol < best.symbol || (e.symbol == best.symbol && e.pin > best.pin)) {
        best = e;
        found = true;
      }
  }
  if (!found) return false;
  symbol = m_symbols[best.symbol];
  pin = symbol->GetOutletLabel(best.pin);
  return true;
}

bool QUtilsReport::PinLocator::At(const CPoint& p, CElem*& symbol, CString& pin) const {
  const auto it = m_byPoint.find({p.x, p.y});
  if (it == m_byPoint.end() || it->second.empty()) return false;
  // Entries are kept in symbol order, and each symbol's pins in pin order.
  const Entry& e = it->second.front();
  symbol = m_symbols[e.symbol];
  pin = symbol->GetOutletLabel(e.pin);
  return true;
}

QUtilsReport::WireEndLocator::WireEndLocator(const std::vector<CSpoj*>& wires) : m_wires(wires) {
  for (size_t i = 0; i < wires.size(); ++i) {
    // Null wires and wires without points never enter the index, which is why Near can use its
    // hits unchecked.
    if (!wires[i] || wires[i]->GetPointsCount() < 1) continue;
    for (bool first : {true, false}) {
      const CPoint p = wires[i]->GetEndingPoint(first);
      // A wire whose two ends share a point is entered there twice; Near removes the repeat.
      m_byPoint[{p.x, p.y}].push_back(i);
    }
  }
}

void QUtilsReport::WireEndLocator::Near(const CPoint& p, std::vector<std::pair<CSpoj*, bool>>& found) const {
  std::vector<size_t> hits;
  for (const CPoint& d : NearOffsets()) {
    const auto it = m_byPoint.find({p.x + d.x, p.y + d.y});
    if (it != m_byPoint.end()) hits.insert(hits.end(), it->second.begin(), it->second.end());
  }
  // The hits come in offset order. Sorting the indices restores list order and puts equal ones
  // side by side, as unique needs, so a wire with both ends near p is reported once.
  std::sort(hits.begin(), hits.end());
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  for (size_t i : hits) {
    CSpoj* wire = m_wires[i];
    const CPoint last = wire->GetEndingPoint(false);
    // The last end wins when both are near. With the last end at (100, 50) and p at (102, 51) the
    // distance is 2 + 1 = 3, so the wire is reported with false.
    const bool atLast = std::abs(last.x - p.x) + std::abs(last.y - p.y) < 5;
    found.emplace_back(wire, !atLast);
  }
}
