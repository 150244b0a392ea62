#pragma once
// A part with two pins for wiring tests: an outline of 200 by 100 around the part's
// centre and pins 100 units left and right of it, and symbols of it on a page.
#include <gtest/gtest.h>

#include "CString.h"
#include "Markup.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/Repository.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/CElem.h"

namespace testutil {

// A piece of a part's drawing that draws and writes nothing.
class PinPiece : public CDrawObj {
 public:
  PinPiece(const CRect& r, Shape shape) : CDrawObj(r) { SetShape(shape); }
  void Draw(CDC*, const ObjColors&, double, double, double, int) const override {}
  bool IsZeroSize() override { return false; }
  void SaveToXml(CMarkup*) const override {}
};

// Gives the part its outline and its two pins, at (-100, 0) and (100, 0).
inline void DrawTwoPins(QDocZdg* pd) {
  pd->Add(new PinPiece(CRect(-100, -50, 100, 50), CDrawObj::shapeRectangle));
  pd->Add(new PinPiece(CRect(-101, -1, -99, 1), CDrawObj::shapeOutlet));
  pd->Add(new PinPiece(CRect(99, -1, 101, 1), CDrawObj::shapeOutlet));
  pd->CalculateSize();
}

inline const wchar_t* const kTwoPinGuid = L"G-TWO";

// Puts the part "Relays\K2.zdg" (guid kTwoPinGuid) into the repository. Call it under
// ASSERT_NO_FATAL_FAILURE.
inline void AddTwoPinPart(Repository* repository) {
  CMarkup repo{CString(L"<repo><zdg name=\"Relays\\K2.zdg\" lG=\"G-TWO\"/></repo>")};
  ASSERT_TRUE(repo.FindElem(L"repo"));
  repository->LoadFromXml(&repo, false);
  QDocZdg* pd = repository->GetPdVolatile(kTwoPinGuid);
  ASSERT_NE(pd, nullptr);
  if (pd->GetLayers().GetCount() == 0) pd->OnNewDocument();
  DrawTwoPins(pd);
}

// A symbol of the part centred on c (pins at c ± (100, 0)) with the reference ref, made
// for the page but not put on it.
inline CElem* NewTwoPinSymbol(QDocSxe& page, const CPoint& c, const CString& ref) {
  auto* e = new CElem(CRect(c.x - 100, c.y - 50, c.x + 100, c.y + 50), kTwoPinGuid, &page, 1.0);
  e->UpdateSize();
  e->AddDefaultRefAndType(ref, L"", 0, 0);
  return e;
}

}  // namespace testutil
