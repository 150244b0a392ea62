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

namespace {
constexpr const wchar_t* kLogSource = L"..\\common\\QUtilsReport";
}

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
    for (QCableSymbol* symbol : cableSymbols) {
      CPoint a, b;
      symbol->Position2EndPoints(a, b);
      const CString name = symbol->GetName();
      for (CSpoj* wire : wires) {
        std::vector<QSpojSegment> crossed;
        if (wire && wire->GetCrossedSpojSegment(crossed, a, b)) wire->SetCable(name);
      }
    }
  }
}

void QUtilsReport::FillPageMap(QCollectionPages* diagram, PageMap& map) {
  DrawingPages(diagram, map.pages);
  for (QDocSxe* page : map.pages) {
    page->GetAllCElems(map.symbols[page]);
    PageWires(page, map.wires[page]);
    map.pins[page] = PinLocator(map.symbols[page]);
    auto& byName = map.byName[page];
    for (CSpoj* wire : map.wires[page])
      if (wire && !wire->GetWireName().IsEmpty()) byName[wire->GetWireName()].push_back(wire);
  }
}

CElem* QUtilsReport::FindContinuedSymbol(const PageMap& map, const QPoly* wire, CString& pin) {
  if (!wire) return nullptr;
  const CString name = const_cast<QPoly*>(wire)->GetWireName();
  if (name.IsEmpty()) return nullptr;
  const auto* own = dynamic_cast<const QDocSxe*>(wire->GetDocument());
  int p = -1;
  for (size_t i = 0; i < map.pages.size(); ++i)
    if (map.pages[i] == own) p = static_cast<int>(i);
  if (p < 0) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return nullptr;
  }
  std::vector<int> order;
  for (int i = p - 1; i >= 0; --i) order.push_back(i);
  for (int i = p + 1; i < static_cast<int>(map.pages.size()); ++i) order.push_back(i);
  for (int i : order) {
    const QDocSxe* page = map.pages[i];
    const auto named = map.byName.find(page);
    const auto pins = map.pins.find(page);
    if (named == map.byName.end() || pins == map.pins.end()) continue;
    const auto wires = named->second.find(name);
    if (wires == named->second.end()) continue;
    for (CSpoj* other : wires->second) {
      if (!other || other->GetPointsCount() < 1) continue;
      for (bool first : {true, false}) {
        CElem* found = nullptr;
        CString label;
        if (pins->second.Near(other->GetEndingPoint(first), found, label)) {
          pin = label;
          return found;
        }
      }
    }
  }
  return nullptr;
}

// ------------------------------------------------------------------ locators

namespace {
// The points within Manhattan distance 4 (below 5) of the origin.
const std::vector<CPoint>& NearOffsets() {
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

QUtilsReport::WireEndLocator::WireEndLocator(const std::vector<CSpoj*>& wires) : m_wires(wires) {
  for (size_t i = 0; i < wires.size(); ++i) {
    if (!wires[i] || wires[i]->GetPointsCount() < 1) continue;
    for (bool first : {true, false}) {
      const CPoint p = wires[i]->GetEndingPoint(first);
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
  std::sort(hits.begin(), hits.end());
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  for (size_t i : hits) {
    CSpoj* wire = m_wires[i];
    const CPoint last = wire->GetEndingPoint(false);
    const bool atLast = std::abs(last.x - p.x) + std::abs(last.y - p.y) < 5;
    found.emplace_back(wire, !atLast);
  }
}
