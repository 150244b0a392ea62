// QSxeDoc: placing library symbols and connecting them to the wires they land on.
#include "DC.h"
#include "documents/QDocSxe.h"
#include "documents/Repository.h"
#include "electrical/CElem.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "panels/QAttributesCache.h"
#include "shell/CAppCore.h"
#include "shell/ShellHelpers.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"

CDrawObj* QSxeDoc::InsertElem(int kind, const CRect& rect) {
  if (IsCurrentLayerOff()) {
    ShowEchoKey(L"ids_current_layer_off");
    return nullptr;
  }
  // Only the library symbol is placed here: a gate or a transformer is never made from
  // whatever library symbol was chosen last.
  if (kind != 0) return nullptr;
  QSettings* settings = QSettings::GetInstance();
  const double scale = QUtilsConvert::MyDecimal2Double(settings->GetIniScale());
  const CString path = CAppCore::GetSymbolPath();
  // Gates, transformers and integrated circuits are placed by their own tools.
  if (!IsSupportedFile(path) || GetItemType(path) != SupItem_Zdg) return nullptr;
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page) return nullptr;
  CString prefix, type;
  const CString guid = page->GetRepository()->AddZdg(path, prefix, type);
  if (guid.IsEmpty()) {
    // The chosen file is gone or does not load: the user learns which one.
    QLogger::Log(10, path, kLogSource, __LINE__, QLogger::GetProductVersion());
    const CString full = settings->GetLibPath() + L"\\" + path;
    const wchar_t* key = QUtilsIO::FileExists(full) ? L"ids_opening_damaged_file" : L"ids_could_not_find";
    ShowEcho(QTranslator::GetTranslator()->TranslateString(key) + L"\n" + full);
    return nullptr;
  }
  auto* symbol = new CElem(rect, guid, page, scale);
  AddRefAndType(symbol, prefix, type, settings->GetSettingsSymbols()->GetLabelsLeft() ? 0 : 2);
  Add(symbol);
  symbol->Refresh();
  symbol->UpdateSize();
  symbol->AddDefaults();
  // Then what the library defines for the symbol's folder.
  symbol->AddAttributes(*QAttributesCache::GetInstance()->GetAttributes(path),
                        settings->GetSettingsSymbols()->GetLabelsLeft());
  return symbol;
}

void QSxeDoc::AddRefAndType(CElem* symbol, const CString& prefix, const CString& type, int side) {
  if (!symbol) return;
  const CString reference = prefix + FormatString(L"%d", m_pages.FindHighIndexSymbols(prefix) + 1);
  symbol->UpdateSize();
  const CRect position = symbol->GetPosition();
  const int d = (position.right - position.left) / 2 + 25;
  int offset = d, code = 0;
  if (side == 2) {
    code = 2;
  } else if (side == 0) {
    offset = -d;
    code = 6;
  }
  symbol->AddDefaultRefAndType(reference, type, offset, code);
}

bool QSxeDoc::AutoConnect(CElem* symbol, bool connect, bool record) {
  if (!QSettings::GetInstance()->GetUseAutoConnectSymbol()) return false;
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page || !symbol) return false;
  if (connect) {
    if (!page->TryConnectSymbol(symbol, false, nullptr)) return false;
    if (record) CheckPoint(L"auto-connect");
    return true;
  }
  if (!page->TryUnConnectSymbol(symbol)) return false;
  if (record) CheckPoint(L"auto-unconnect");
  return true;
}

bool QSxeDoc::TryConnectSymbol(CElem* symbol, QCommonView* view) {
  const QSettings* settings = QSettings::GetInstance();
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  const bool connectable = symbol && page && settings->GetUseAutoConnectSymbol() &&
                           settings->GetUseAutoConnectSymbolHilite() && page->TryConnectSymbol(symbol, true, nullptr);
  if (view) view->SetConnectionPreview(connectable ? symbol : nullptr);
  return connectable;
}

void QSxeDoc::DrawConnectionPreview(CElem* symbol, CDC* dc) {
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!symbol || !dc || !page) return;
  if (!page->TryConnectSymbol(symbol, true, dc)) return;
  symbol->Draw(dc, ObjColors(), 1.0, 1.0, 1.0, 0);
}
