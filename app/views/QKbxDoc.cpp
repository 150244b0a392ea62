/*
 * Runs one title block as a document: it creates, loads, draws and purges through a single shared
 * model, made in the constructor and kept for the document's whole life. BeforeSave calls Purge,
 * so dropping unused images goes through the same path on a save as on request. The editing area
 * is kept in the settings, and EditProperties tells the active view to read it again.
 */
#include "views/QKbxDoc.h"

#include "DC.h"
#include "drawing/EFont.h"
#include "drawing/QTbText.h"
#include "drawing/ObjColors.h"
#include "foundation/PositionAspect.h"
#include "foundation/QSettings.h"
#include "shell/DiagramDialogs.h"
#include "shell/ShellHelpers.h"
#include "views/QKbxView.h"
#include "views/SymbolDocHelpers.h"

QKbxDoc::QKbxDoc() : m_model(std::make_shared<QDocKbx>()) {}

QKbxDoc::~QKbxDoc() { DeleteContents(); }

bool QKbxDoc::OnNewDocument() {
  if (!MyDoc::OnNewDocument()) return false;
  m_model->OnNewDocument();
  SuppressSymbolsPalette(5);
  return true;
}

bool QKbxDoc::OnOpenDocument(const CString& path) {
  DeleteContents();
  // The old contents are already gone here, so a failed load does not bring the previous title
  // block back.
  const int result = m_model->LoadFromPath(path);
  SuppressSymbolsPalette(5);
  if (result != 0) {
    ReportSymbolLoadFailure(result, path);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

void QKbxDoc::Draw(CDC* dc, CView*, const CRect*, bool, bool, int) {
  if (!dc) return;
  m_model->DrawTransformed(dc, 0, PositionAspect(), 0, ObjColors(), nullptr, true);
}

CDrawObj* QKbxDoc::AddText(const CRect& rect, int fontKind, const CString& text) {
  const EFont font = EFont::GetEfontNapis(fontKind);
  auto* obj = new QTbText(rect, text, static_cast<unsigned>(fontKind), 0, &font, 0);
  Add(obj);
  obj->Refresh();
  return obj;
}

void QKbxDoc::Purge(PurgeStats* stats) {
  PurgeStats local;
  // The before and after counts decide on the checkpoint below, so they need a place even when the
  // caller passes no record.
  PurgeStat& images = (stats ? *stats : local).images;
  m_model->PurgeImages(images);
  // A purge that finds nothing to drop leaves the title block as it is: no undo step.
  if (images.after != images.before) CheckPoint(L"purge");
}

void QKbxDoc::BeforeSave(const CString&) {
  PurgeStats discarded;
  Purge(&discarded);
}

bool QKbxDoc::EditProperties(IPropertySheet* sheet) {
  if (!sheet) return false;
  QSettings* settings = QSettings::GetInstance();
  const CSize before = settings->GetTbEditorSize();
  TitleBlockSizePage page;
  page.x = before.cx;
  page.y = before.cy;
  if (!sheet->RunWithTitleBlockSizePage(page)) return false;
  // OK with both numbers unchanged still returns true, but writes no setting and leaves the view
  // alone.
  if (page.x != before.cx || page.y != before.cy) {
    settings->SetTbEditorSize(CSize(page.x, page.y));
    if (auto* view = dynamic_cast<QKbxView*>(GetActiveView())) view->RefreshEditorSize();
  }
  return true;
}
