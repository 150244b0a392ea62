// QCommonView: starting the placement of a library symbol, and turning the selection.
#include <vector>

#include "drawing/DRAWOBJ.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/ElemTool.h"
#include "views/QCommonView.h"

void QCommonView::BeginInsertElem() {
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSymbol;
  Tools::QElemTool::m_pInsertedSymbol = nullptr;
  Tools::CDrawTool::m_nObjectKind = Tools::kKindSymbol;
  ShowStatusMessageKey(L"ids_insert_elem_hint");
  if (IViewWindow* window = GetWindow()) window->SetFocus();
}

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
