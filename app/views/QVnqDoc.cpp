/*
 * Passes loading, saving, drawing and edits of one symbol on to its model, which draws on the
 * document's font collection, and sets or clears the modified flag by what the model returns.
 */
#include "views/QVnqDoc.h"

#include <cerrno>

#include "shell/CCmdUI.h"
#include "shell/CommandIds.h"
#include "drawing/ObjColors.h"
#include "foundation/PositionAspect.h"
#include "views/SymbolDocHelpers.h"

QVnqDoc::QVnqDoc() : m_model(std::make_shared<QDocVnq>(&m_fonts)) {
  m_fonts.Init();
  OnUpdateCommandUI(Cmd::FileSave, [this](CCmdUI* ui) { ui->Enable(IsModified()); });
}

// Members are destroyed in reverse order of declaration, so m_fonts would go before m_model; the
// reset drops the model while its fonts still exist.
QVnqDoc::~QVnqDoc() { m_model.reset(); }

bool QVnqDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  m_fonts.Init();
  return true;
}

bool QVnqDoc::OnOpenDocument(const CString& path) {
  m_fonts.Init();
  const int result = m_model->LoadFromPath(path);
  UpdateAllViews(nullptr, 4);
  if (result != 0) {
    ReportSymbolLoadFailure(result, path);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool QVnqDoc::OnSaveDocument(const CString& path) {
  const bool written = m_model->WriteToFile(path);
  // errno is read before the library refresh, whose own calls could overwrite it.
  if (written)
    SetModifiedFlag(false);
  else
    SetSaveError(errno);
  RefreshLibraryItems();
  return written;
}

void QVnqDoc::SetIcd(const QICD& icd) {
  if (m_model->SetIcd(icd)) SetModifiedFlag(true);
}

void QVnqDoc::Draw(CDC* dc, int flag, const PositionAspect& pa, int showOutletNumbers,
                   const ObjColors& colors) const {
  m_model->Draw(dc, flag, pa, showOutletNumbers, colors);
}
