#include "views/QZdgDoc.h"

#include <cerrno>

#include "DC.h"
#include "Markup.h"
#include "WinTypes.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/ObjColors.h"
#include "foundation/PositionAspect.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "shell/DiagramDialogs.h"
#include "shell/ShellHelpers.h"
#include "views/QZdgView.h"
#include "views/SymbolDocHelpers.h"

QZdgDoc::QZdgDoc() : m_model(std::make_unique<QDocZdg>()) {
  m_fonts.Init();
  SetZoomView(300);
}

QZdgDoc::~QZdgDoc() {
  // The tools and the store let go of the model before it goes.
  DeleteContents();
}

int QZdgDoc::EditorSizeFor(const CSize& symbolSize) {
  const int larger = std::max(symbolSize.cx, symbolSize.cy);
  const int size = MulDiv(larger, 6, 5);
  if (size <= 100) return 100;
  if (size > 9999) return 10000;
  return size;
}

bool QZdgDoc::OnNewDocument() {
  if (!MyDoc::OnNewDocument()) return false;
  m_model->OnNewDocument();
  SuppressSymbolsPalette(5);
  return true;
}

bool QZdgDoc::OnOpenDocument(const CString& path) {
  const int result = m_model->LoadFromPath(path);
  if (result != 0) {
    // The size of a symbol that did not load says nothing: the setting stays.
    ReportSymbolLoadFailure(result, path);
    return false;
  }
  QDocZdg::SetEditorSize(EditorSizeFor(m_model->GetZdgSize()));
  SetModifiedFlag(false);
  return true;
}

void QZdgDoc::Draw(CDC* dc, CView*, const CRect*, bool grid, bool, int) {
  if (!dc) return;
  // The pins are numbered afresh in every paint.
  CDrawObj::m_outletno = 0;
  PositionAspect pa;
  pa.m_scaleX = m_scaleX;
  pa.m_scaleY = m_scaleY;
  m_model->DrawTransformed(dc, 0, pa, 1, ObjColors(), nullptr, grid);
}

bool QZdgDoc::DropUnused(PurgeStats& stats) {
  m_model->PurgeImages(stats.images);
  const bool symbols = m_model->PurgeZdgs(stats.symbols);
  return symbols || stats.images.after != stats.images.before;
}

void QZdgDoc::Purge(PurgeStats* stats) {
  PurgeStats local;
  // A purge that finds nothing to drop leaves the symbol as it is: no undo step.
  if (DropUnused(stats ? *stats : local)) CheckPoint(L"purge");
}

void QZdgDoc::SetLayerVisible(int index, bool visible) { m_model->SetLayerVisible(index, visible); }

void QZdgDoc::BeforeSave(const CString&) {
  // The save is an undo step only when it changes the drawing (a new identity for the
  // file is no change of it).
  const bool attributes = m_model->Delete_Unused_Outlet_Attributes();
  m_model->SetLastGuid(GenerateGuid());
  PurgeStats stats;
  const bool purged = DropUnused(stats);
  if (attributes || purged) CheckPoint(L"purge");
}

void QZdgDoc::AfterSave(const CString&) { RefreshLibraryItems(); }

bool QZdgDoc::EditProperties(IPropertySheet* sheet) {
  if (!sheet) return false;
  QSettings* settings = QSettings::GetInstance();
  SymbolPropertyPage page;
  page.norm = m_model->GetNorm();
  page.memo = m_model->GetMemo();
  page.defType = m_model->GetDefType();
  page.defRef = m_model->GetDefRef();
  page.function = m_model->GetFunction();
  page.editorSize = settings->GetZdgEditorSize();
  page.useUnits = settings->GetSettingsSymbols()->Get_Use_Units();
  const int oldSize = page.editorSize;
  const bool oldUnits = page.useUnits;
  if (!sheet->RunWithSymbolPage(page)) return false;

  // All five are applied; any change is one undo step.
  bool changed = m_model->SetNorm(page.norm);
  changed = m_model->SetMemo(page.memo) || changed;
  changed = m_model->SetDefType(page.defType) || changed;
  changed = m_model->SetDefRef(page.defRef) || changed;
  changed = m_model->SetFunction(page.function) || changed;
  if (changed) CheckPoint(L"changed props of doc");

  auto* view = dynamic_cast<QZdgView*>(GetActiveView());
  settings->SetZdgEditorSize(page.editorSize);
  if (page.editorSize != oldSize && view) view->RefreshEditorSize();
  settings->GetSettingsSymbols()->Set_Use_Units(page.useUnits);
  if (page.useUnits != oldUnits && view) {
    view->UpdateRulers();
    view->Invalidate(false);
  }
  return true;
}

void QZdgDoc::Resize(int percent) {
  m_model->Resize(percent / 100.0);
  CheckPoint(L"resized symbol");
}

bool QZdgDoc::Center() { return m_model->Center(); }

void QZdgDoc::SetScale(double factor) {
  m_scaleX = factor;
  m_scaleY = factor;
}
