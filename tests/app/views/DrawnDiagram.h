#pragma once
// Drawing a diagram as a user draws it, before a test opens it: symbols of the starter
// library placed and moved by a pin, wires laid from point to point.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "shell/CAppCore.h"
#include "tools/CDrawTool.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"

namespace drawn {

// A short name of a library symbol ("NO contact" of "IEC\Contacts\NO contact.zdg").
inline std::string ShortSymbolName(const CString& path) {
  std::string s = ToUtf8(path);
  const size_t slash = s.find_last_of("\\/");
  if (slash != std::string::npos) s = s.substr(slash + 1);
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".zdg") == 0) s.resize(s.size() - 4);
  return s;
}

// The symbol of the starter library (relative to its "IEC" folder) placed at the point.
inline CElem* Place(QSxeDoc& d, const wchar_t* relative, CPoint at, const wchar_t* ref) {
  CAppCore::SetSymbolPath(CString(L"IEC\\") + relative);
  auto* symbol = dynamic_cast<CElem*>(d.InsertElem(Tools::kKindSymbol, CRect(at, at)));
  CAppCore::SetSymbolPath(CString());
  EXPECT_NE(symbol, nullptr) << ToUtf8(CString(relative));
  if (symbol) symbol->SetRefText(ref);
  return symbol;
}
inline CPoint Pin(CElem* symbol, int n) {
  std::vector<CPoint> pins;
  if (symbol) symbol->GetVyvody(pins);
  return n >= 1 && n <= static_cast<int>(pins.size()) ? pins[n - 1] : CPoint(0, 0);
}
// The symbol moved so that its pin n lies on the point (as the user drags it there).
inline void PutPinAt(CElem* symbol, int n, const CPoint& at) {
  const CPoint pin = Pin(symbol, n);
  QCommonView::MoveWithSatellites(symbol, CSize(at.x - pin.x, at.y - pin.y), nullptr);
}
inline void Wire(QSxeDoc& d, std::initializer_list<CPoint> points) {
  auto* wire = new CSpoj();
  for (const CPoint& p : points) wire->AddPoint(p);
  d.AddWire(wire);
}
// A vertical run from a down to b, turning halfway when they are not one above the other.
inline void Connect(QSxeDoc& d, CPoint a, CPoint b) {
  if (a.x == b.x) Wire(d, {a, b});
  else {
    const int y = (a.y + b.y) / 2 / 20 * 20;
    Wire(d, {a, CPoint(a.x, y), CPoint(b.x, y), b});
  }
}
// The wire of the page that has a point (an end or a bend) on the point.
inline CSpoj* WireThrough(QDocSxe& page, const CPoint& p) {
  std::vector<CSpoj*> wires;
  page.GetAllWires(wires);
  for (CSpoj* w : wires)
    for (int k = 0; k < w->GetPointsCount(); ++k)
      if (w->GetPoint(k).ToCPoint() == p) return w;
  return nullptr;
}

}  // namespace drawn
