// QCommonView: starting the placement of a library symbol.
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/ToolState.h"
#include "views/QCommonView.h"

namespace {
// The shape of the symbol tool.
constexpr int kShapeSymbol = 13;
}  // namespace

void QCommonView::BeginInsertElem() {
  Tools::SetCurrentShape(kShapeSymbol);
  ShowStatusMessageKey(L"ids_insert_elem_hint");
  if (IViewWindow* window = GetWindow()) window->SetFocus();
}
