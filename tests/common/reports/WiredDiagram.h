#pragma once
// A small wired diagram of two pages for the lists of wires, terminals and cables.
//
// Parts: a relay and a terminal, both with two pins 100 left and right of their centre.
// Page 1: relay K1 at (1000, 500) (pins 1 at (900, 500), 2 at (1100, 500)); terminal X1
// at (1000, 1000), both pins labelled "1", pin 1 on the incoming side ("i"), pin 2 on the
// outgoing side; wire 3 from K1:1 down to X1:1; wire 5 in two pieces from K1:2 to a
// free end (400 + 300 long); an unnamed wire with both ends free, on the second layer;
// wire 7 from X1:2 to a free end (it continues on page 2); wire 8 from X1:1 to a free
// end; cable symbol W1 (type A, 10 m, core "bk") across wire 3.
// Page 2: relay K2 at (400, 300); wire 7 from K2:2 to a free end; cable symbol W1 (core
// "bu") across wire 7; cable symbol W2 (type B, 2.5 m) across nothing.
#include <initializer_list>

#include "ReportDiagram.h"
#include "TwoPinPart.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/QAttribute.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"

namespace testutil {

class WiredDiagram : public ReportDiagram {
 public:
  explicit WiredDiagram(QCollectionPages* target = nullptr)
      : ReportDiagram({{L"W-K", L"Relays\\Relay.zdg"}, {L"W-X", L"Terminals\\Terminal.zdg"}}, target) {
    for (const wchar_t* guid : {L"W-K", L"W-X"}) {
      QDocZdg* pd = pages.GetRepository()->GetPdVolatile(guid);
      DrawTwoPins(pd);
    }
    pages.GetRepository()->GetPdVolatile(L"W-X")->SetFunction(1);

    p1 = AddPage(L"1", {L"0", L"1"});
    k1 = Place(p1, L"W-K", {1000, 500}, L"K1", L"24V");
    x1 = Place(p1, L"W-X", {1000, 1000}, L"X1", L"");
    Pin(x1, 1, L"1", L"i");
    Pin(x1, 2, L"1", L"o");
    w3 = Wire(p1, L"3", {{900, 500}, {900, 1000}});
    w5a = Wire(p1, L"5", {{1100, 500}, {1500, 500}});
    w5b = Wire(p1, L"5", {{1500, 500}, {1500, 800}});
    p1->SetCurrentLayer(1);
    loose = Wire(p1, L"", {{300, 300}, {300, 600}});
    p1->SetCurrentLayer(0);
    w7a = Wire(p1, L"7", {{1100, 1000}, {1600, 1000}});
    w8 = Wire(p1, L"8", {{900, 1000}, {900, 1300}});
    Cable(p1, L"W1", L"A", L"10", {L"bk"}, 850, 750, 950, true);

    p2 = AddPage(L"2");
    k2 = Place(p2, L"W-K", {400, 300}, L"K2", L"24V");
    w7b = Wire(p2, L"7", {{500, 300}, {900, 300}});
    Cable(p2, L"W1", L"A", L"10", {L"bu"}, 250, 700, 350, false);
    Cable(p2, L"W2", L"B", L"2.5", {}, 3000, 3000, 3100, true);
  }

  CElem* Place(QDocSxe* page, const CString& guid, const CPoint& c, const CString& ref, const CString& type) {
    auto* e = new CElem(CRect(c.x - 100, c.y - 50, c.x + 100, c.y + 50), guid, page, 1.0);
    e->UpdateSize();
    e->AddDefaultRefAndType(ref, type, 0, 0);
    page->Add(e);
    return e;
  }

  static void Pin(CElem* symbol, int n, const CString& label, const CString& direction) {
    const CString name = L"_o" + CString(std::to_wstring(n).c_str());
    symbol->SetAttribValue(name, label);
    symbol->GetAttributeByName(name)->SetCustom(direction);
  }

  static CSpoj* Wire(QDocSxe* page, const CString& name, std::initializer_list<CPoint> points) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    wire->SetWireName(name);
    page->Add(wire);
    return wire;
  }

  static QCableSymbol* Cable(QDocSxe* page, const CString& ref, const CString& type, const CString& len,
                             std::initializer_list<const wchar_t*> cores, int min, int com, int max, bool horizontal) {
    auto* symbol = new QCableSymbol(min, com, max, horizontal, page);
    symbol->SetAttribValue(L"_ref", ref);
    symbol->SetAttribValue(L"_type", type);
    symbol->SetAttribValue(L"_len", len);
    int n = 1;
    for (const wchar_t* core : cores) symbol->SetAttribValue(L"_c" + CString(std::to_wstring(n++).c_str()), core);
    page->Add(symbol);
    return symbol;
  }

  QDocSxe* p1 = nullptr;
  QDocSxe* p2 = nullptr;
  CElem* k1 = nullptr;
  CElem* x1 = nullptr;
  CElem* k2 = nullptr;
  CSpoj *w3 = nullptr, *w5a = nullptr, *w5b = nullptr, *loose = nullptr, *w7a = nullptr, *w8 = nullptr,
        *w7b = nullptr;
};

}  // namespace testutil
