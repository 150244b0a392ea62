// QCommonView: turning the selection (the symbol tool turns the symbol it places).
#include <vector>

#include "drawing/DRAWOBJ.h"
#include "views/QCommonView.h"

void QCommonView::TurnSelection(int turns) {
  std::vector<CDrawObj*> selected;
  for (int i = 0; i < GetSelection().GetSelectedCount(); ++i) {
    if (CDrawObj* obj = GetSelection().GetSelectedAt(i)) selected.push_back(obj);
  }
  for (CDrawObj* obj : selected) {
    InvalidateObject(obj);
    obj->Otoc(turns);
    InvalidateObject(obj);
  }
}
