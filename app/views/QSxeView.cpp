#include "views/QSxeView.h"

#include "documents/QDocSxe.h"
#include "foundation/QTranslator.h"
#include "shell/ShellHelpers.h"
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
  const QDocShared* page = doc ? doc->GetDocShared() : nullptr;
  return page ? page->GetRect() : CRect(0, 0, 1000, 1000);
}

int QSxeView::GetScale() {
  QSxeDoc* doc = GetSxeDoc();
  QDocSxe* page = doc ? doc->GetPageDoc(doc->GetCurrentPageIndex()) : nullptr;
  return page ? page->GetScale() : 0;
}

void QSxeView::OnInitialUpdate() {
  QCommonView::OnInitialUpdate();
  if (QSxeDoc* doc = GetSxeDoc())
    ShowStatusMessage(QTranslator::GetTranslator()->TranslateString(L"ids_doc_number_of_pages") +
                      FormatString(L" %d", doc->GetPageCount()));
}
