#include "views/QSxeView.h"

#include "documents/QDocSxe.h"
#include "foundation/QTranslator.h"
#include "shell/ShellHelpers.h"
#include "views/MissingTitleBlocks.h"
#include "views/QSxeDoc.h"

const wchar_t* const QSxeView::kLogSource = L"QSxeView";

QSxeView::QSxeView() {
  // The rulers of a diagram are pale yellow.
  m_rulerBackground = RGB(255, 255, 153);
  RegisterDiagramCommands();
  RegisterToolCommands();
  RegisterPrintCommands();
  RegisterSnippetCommands();
}
QSxeView::~QSxeView() = default;

QSxeDoc* QSxeView::GetSxeDoc() const { return dynamic_cast<QSxeDoc*>(GetDocument()); }

CRect QSxeView::GetEditorRect() const {
  QSxeDoc* doc = GetSxeDoc();
  const QDocSxe* page = doc ? doc->GetPageShownIn(this) : nullptr;
  return page ? page->GetRect() : CRect(0, 0, 1000, 1000);
}

int QSxeView::GetScale() {
  QSxeDoc* doc = GetSxeDoc();
  QDocSxe* page = doc ? doc->GetPageShownIn(this) : nullptr;
  return page ? page->GetScale() : 0;
}

void QSxeView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
  QCommonView::OnActivateView(activate, activated, deactivated);
  if (activate)
    if (QSxeDoc* doc = GetSxeDoc()) doc->ShowCurrentPageInStatusBar();
}

void QSxeView::OnInitialUpdate() {
  QCommonView::OnInitialUpdate();
  QSxeDoc* doc = GetSxeDoc();
  if (!doc) return;
  // The title blocks the diagram lacks were named (and logged) when it was made or
  // opened, but a new window starts with a clear status bar: it names them again, in
  // place of the page count.
  const CString missing = MissingTitleBlocksMessage(*doc->GetCollectionPages());
  ShowStatusMessage(!missing.IsEmpty() ? missing
                                       : QTranslator::GetTranslator()->TranslateString(L"ids_doc_number_of_pages") +
                                             FormatString(L" %d", doc->GetPageCount()));
}
