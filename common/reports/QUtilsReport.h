#pragma once
// What the lists of wires, terminals and cables ask of a diagram: its drawing pages, their
// symbols and connections in page, layer and drawing order, the cable names that cable
// symbols give the wires they cross, and the symbol at the far end of a wire that
// continues on another page through its name.
#include <map>
#include <vector>

#include "CString.h"
#include "Geometry.h"

class CElem;
class CSpoj;
class QCollectionPages;
class QDocSxe;
class QPoly;

class QUtilsReport {
 public:
  QUtilsReport() = delete;

  // The drawing pages in page order.
  static void DrawingPages(QCollectionPages* diagram, std::vector<QDocSxe*>& pages);
  // The symbols of all drawing pages: page by page, layer by layer, in drawing order.
  static void AllSymbols(QCollectionPages* diagram, std::vector<CElem*>& symbols);
  // The wires of all drawing pages, and the Bézier curves that touch a pin of their
  // layer, in the same order.
  static void AllConnections(QCollectionPages* diagram, std::vector<QPoly*>& connections);
  // The wires of every layer of a page, in layer and drawing order.
  static void PageWires(QDocSxe* page, std::vector<CSpoj*>& wires);
  // Every wire that a cable symbol's stroke crosses, on the symbol's page (all layers),
  // takes that cable's name.
  static void AssignCableNamesToWires(QCollectionPages* diagram);

  // The pins of a list of symbols by their points, for quick searches near a point.
  class PinLocator {
   public:
    PinLocator() = default;
    explicit PinLocator(const std::vector<CElem*>& symbols);
    // The symbol earliest in the list with a pin within Manhattan distance 5 of p, and
    // of its pins the last that is; false when there is none.
    bool Near(const CPoint& p, CElem*& symbol, CString& pin) const;
    // The symbol earliest in the list with a pin exactly at p, and of its pins the first
    // there; false when there is none.
    bool At(const CPoint& p, CElem*& symbol, CString& pin) const;

   private:
    struct Entry {
      size_t symbol;
      int pin;
    };
    std::vector<CElem*> m_symbols;
    std::map<std::pair<int, int>, std::vector<Entry>> m_byPoint;
  };

  // The wire ends of a list of wires by their points.
  class WireEndLocator {
   public:
    WireEndLocator() = default;
    explicit WireEndLocator(const std::vector<CSpoj*>& wires);
    // Every wire with an end within Manhattan distance 5 of p, in list order, with
    // whether p is at its first end (only when its last end is not that near).
    void Near(const CPoint& p, std::vector<std::pair<CSpoj*, bool>>& found) const;

   private:
    std::vector<CSpoj*> m_wires;
    std::map<std::pair<int, int>, std::vector<size_t>> m_byPoint;
  };

  // The symbols and wires of each drawing page, and the page order, for the searches
  // below.
  struct PageMap {
    std::vector<QDocSxe*> pages;
    std::map<const QDocSxe*, std::vector<CElem*>> symbols;
    std::map<const QDocSxe*, std::vector<CSpoj*>> wires;
    std::map<const QDocSxe*, PinLocator> pins;
    // The named wires of each page by name, in page order.
    std::map<const QDocSxe*, std::map<CString, std::vector<CSpoj*>>> byName;
  };
  static void FillPageMap(QCollectionPages* diagram, PageMap& map);
  // The symbol connected to a same-named wire on another page, and its pin, for the list
  // of terminals. The way the wire runs from its first end picks the side looked at first:
  // east or south, the earlier pages (nearest first, each page's wires of that name from
  // the last drawn), then the later pages; otherwise the later pages (in page order, each
  // page's wires in drawing order), then the earlier ones. Each wire found counts at its
  // first end, then its last end, with a pin within Manhattan distance 5.
  // Null for a wire without a name, off a drawing page, or without such a symbol.
  static CElem* FindContinuedSymbol(const PageMap& map, const QPoly* wire, CString& pin);
  // The same for a cable's wire: the earlier pages nearest first, then the later pages;
  // on each page the wires of that name in drawing order, each at its first end, then its
  // last end, with a pin exactly there.
  static CElem* FindContinuedCableEnd(const PageMap& map, const QPoly* wire, CString& pin);
};
