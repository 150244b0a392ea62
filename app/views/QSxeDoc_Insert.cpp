// QSxeDoc: placing library symbols, integrated circuits, gates and transformers, giving a
// new symbol its reference and type, switching what a placed symbol shows, and
// connecting symbols to the wires they land on.
//
// Placing records no undo step: the symbol tool records one when the symbol is dropped,
// so a symbol that only followed the mouse and was given up leaves nothing behind.
#include <algorithm>

#include "DC.h"
#include "FileSys.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/Repository.h"
#include "drawing/CText.h"
#include "electrical/CElem.h"
#include "electrical/QHradlo.h"
#include "electrical/QIObvod.h"
#include "electrical/QTrafo.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "panels/QAttributesCache.h"
#include "shell/CAppCore.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"

namespace {

// How far the type of a new integrated circuit stands above its outline with its pins'
// texts; its reference stands above the type.
constexpr int kIcLabelsAbove = 10;
// How far the labels of a new symbol stand beside its drawing.
constexpr int kLabelsBeside = 25;

double IniScale() { return QUtilsConvert::MyDecimal2Double(QSettings::GetInstance()->GetIniScale()); }

// The side of new labels: 0 left, 2 right, as the symbol settings say.
int LabelSide() { return QSettings::GetInstance()->GetSettingsSymbols()->GetLabelsLeft() ? 0 : 2; }

CString LibraryPath(const CString& relative) { return QSettings::GetInstance()->GetLibPath() + L"\\" + relative; }

}  // namespace

void QSxeDoc::ReportUnloadableSymbol(const CString& fullPath) {
  QLogger::Log(10, fullPath, kLogSource, __LINE__, QLogger::GetProductVersion());
  const wchar_t* key = QUtilsIO::FileExists(fullPath) ? L"ids_opening_damaged_file" : L"ids_could_not_find";
  ShowEcho(QTranslator::GetTranslator()->TranslateString(key) + L"\n" + FileSys::ToSystemText(fullPath));
}

CString QSxeDoc::LoadLibrarySymbol(QDocSxe* page, const CString& path, CString& prefix, CString& type) {
  const CString guid = page->GetRepository()->AddZdg(path, prefix, type);
  // The chosen file is gone or does not load: the user learns which one.
  if (guid.IsEmpty()) ReportUnloadableSymbol(LibraryPath(path));
  return guid;
}

CDrawObj* QSxeDoc::InsertElem(int kind, const CRect& rect) {
  if (IsCurrentLayerOff()) {
    ShowEchoKey(L"ids_current_layer_off");
    return nullptr;
  }
  const double scale = IniScale();
  if (kind == Tools::kKindGate) return InsertGate(rect, scale);
  if (kind == Tools::kKindTrafo) return InsertTrafo(rect, scale);
  const CString path = CAppCore::GetSymbolPath();
  if (!IsSupportedFile(path)) return nullptr;
  if (GetItemType(path) == SupItem_Vnqd) return InsertIC(rect, scale, path);
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page) return nullptr;
  CString prefix, type;
  const CString guid = LoadLibrarySymbol(page, path, prefix, type);
  if (guid.IsEmpty()) return nullptr;
  auto* symbol = new CElem(rect, guid, page, scale);
  AddRefAndType(symbol, prefix, type, LabelSide());
  Add(symbol);
  symbol->Refresh();
  symbol->UpdateSize();
  // The part's default attributes, with their pin designations.
  symbol->AddDefaults();
  // Then what the library defines for the symbol's folder.
  symbol->AddAttributes(*QAttributesCache::GetInstance()->GetAttributes(path), LabelSide() == 0);
  return symbol;
}

void QSxeDoc::AddRefAndType(CElem* symbol, const CString& prefix, const CString& type, int side) {
  if (!symbol) return;
  const CString reference = prefix + FormatString(L"%d", m_pages.FindHighIndexSymbols(prefix) + 1);
  symbol->UpdateSize();
  // Beside what the part draws: a part whose drawing reaches farther to one side of its
  // centre (an image in it) has its labels no farther off on the other.
  const CRect drawn = symbol->GetDrawnRect();
  const int centre = symbol->GetPosition().CenterPoint().x;
  int offset = drawn.right - centre + kLabelsBeside, code = 0;
  if (side == 2) {
    code = 2;
  } else if (side == 0) {
    offset = drawn.left - centre - kLabelsBeside;
    code = 6;
  }
  symbol->AddDefaultRefAndType(reference, type, offset, code);
}

void QSxeDoc::AddRefAndTypeToIC(CElem* ic, const CString& prefix, const CString& type) {
  if (!ic) return;
  const CString reference = prefix + FormatString(L"%d", m_pages.FindHighIndexSymbols(prefix) + 1);
  ic->UpdateSize();
  ic->AddDefaultRefAndType(reference, type, 0, 0);
  // The body is full of pin texts, and the top pins' texts stand above it: the type stands
  // above them all (the outline reaches as far as they do), centred, the reference above
  // the type.
  CRect outline = ic->GetPosition();
  outline.NormalizeRect();
  int bottom = outline.top - kIcLabelsAbove;
  for (const wchar_t* name : {L"_type", L"_ref"}) {
    auto attribute = ic->GetAttributeByName(name);
    const auto label = attribute ? attribute->GetLabel() : nullptr;
    if (!label) continue;
    CRect box = label->GetPosition();
    box.NormalizeRect();
    label->MoveBy(CSize(0, bottom - box.bottom));
    bottom -= box.Height() + QAttributesHolder::kLabelGap;
  }
}

QIObvod* QSxeDoc::MakeIC(const CRect& rect, double scale, const CString& path) {
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page) return nullptr;
  const CString full = LibraryPath(path);
  auto* ic = new QIObvod(rect, page, m_pages.GetCollectionFonts(), scale);
  if (!ic->InitFromPath(full)) {
    delete ic;
    ReportUnloadableSymbol(full);
    return nullptr;
  }
  ic->SetName(path);
  ic->MoveTo(rect);
  AddRefAndTypeToIC(ic, ic->GetElemPartName(), QUtilsIO::Path2FilenameWithoutExtension(path));
  return ic;
}

QIObvod* QSxeDoc::InsertIC(const CRect& rect, double scale, const CString& path) {
  QIObvod* ic = MakeIC(rect, scale, path);
  if (!ic) return nullptr;
  Add(ic);
  ic->UpdateSize();
  ic->Refresh();
  return ic;
}

CElem* QSxeDoc::InsertGate(const CRect& rect, double scale) {
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page) return nullptr;
  const CRect widened(rect.left - 100, rect.top + 100, rect.right + 100, rect.bottom - 100);
  auto* gate = new QHradlo(widened, page, scale);
  gate->SetDistinctive(QHradlo::ini_ASA != 0);
  gate->SetCompact(QHradlo::ini_stesnat != 0);
  gate->SetInputCountCode(QHradlo::ini_pocetvstupu);
  gate->SetGateType(QHradlo::ini_tvar);
  AddRefAndType(gate, gate->GetElemPartName(), CString(), LabelSide());
  Add(gate);
  gate->Refresh();
  return gate;
}

CElem* QSxeDoc::InsertTrafo(const CRect& rect, double scale) {
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page) return nullptr;
  auto* trafo = new QTrafo(rect, page, scale);
  AddRefAndType(trafo, trafo->GetElemPartName(), CString(), LabelSide());
  Add(trafo);
  trafo->Refresh();
  return trafo;
}

CElem* QSxeDoc::SwitchSymbol(CElem* symbol, const CString& path) {
  if (!symbol) {
    QLogger::Log(10, CString(), kLogSource, __LINE__, QLogger::GetProductVersion());
    return nullptr;
  }
  CString ext = QUtilsIO::GetFileExtension(path);
  ext.MakeLower();
  if (ext == L"vnqd" || ext == L".vnqd") {
    CElem* ic = ReplaceSymbolByIC(symbol, path);
    if (ic) CheckPoint(L"switch symbol");
    return ic;
  }
  if (symbol->IsQIObvod()) {
    // The new symbol is made first: when it cannot be placed the circuit stays.
    CAppCore::SetSymbolPath(path);
    auto* replacement = dynamic_cast<CElem*>(InsertElem(Tools::kKindSymbol, symbol->GetPosition()));
    if (!replacement) return nullptr;
    Remove(symbol);
    replacement->Refresh();
    replacement->UpdateSize();
    CheckPoint(L"switch symbol");
    return replacement;
  }
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page) return nullptr;
  CString prefix, type;
  const CString guid = LoadLibrarySymbol(page, path, prefix, type);
  if (guid.IsEmpty()) return nullptr;
  symbol->SetLastGuid(guid);
  symbol->FillParameters();
  symbol->Refresh();
  symbol->UpdateSize();
  CheckPoint(L"switch symbol");
  return symbol;
}

CElem* QSxeDoc::ReplaceSymbolByIC(CElem* symbol, const CString& path) {
  if (!symbol || !GetPageDoc(GetCurrentPageIndex())) return nullptr;
  const CRect place = symbol->GetPosition();
  QIObvod* ic = MakeIC(place, IniScale(), path);
  if (!ic) return nullptr;
  Remove(symbol);
  Add(ic);
  ic->UpdateSize();
  ic->Refresh();
  return ic;
}

bool QSxeDoc::InsertSymbolFromFile(int x, int y, const CString& fullPath) {
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page) return false;
  Repository* repository = page->GetRepository();
  const CString guid = repository->AddZdg_Not_From_Library(fullPath);
  if (guid.IsEmpty()) {
    QLogger::Log(10, fullPath, kLogSource, __LINE__, QLogger::GetProductVersion());
    return false;
  }
  // A symbol stored just now is known by its file's name, not by the folder it was read
  // from: a converted drawing's folder is gone with the dialog that made it, and a copy
  // saved to the library goes to the library's own folder.
  if (QDocZdg* stored = repository->GetPdVolatile(guid); stored && stored->GetName() == fullPath)
    stored->SetName(QUtilsIO::Path2Filename(fullPath));
  auto* symbol = new CElem(CRect(x, y, x, y), guid, page, 1.0);
  Add(symbol);
  symbol->Refresh();
  symbol->UpdateSize();
  return true;
}

void QSxeDoc::RenameSymbols(const CString& guid, const CString& newName) {
  m_pages.RenameSymbols(guid, newName);
  CheckPoint(L"symbol renamed");
}

void QSxeDoc::RenameIC(QIObvod* ic, const CString& newName) {
  if (!ic) return;
  ic->SetName(newName);
  CheckPoint(L"symbol renamed");
}

bool QSxeDoc::KeepLabelsOnSheet(CElem* symbol) {
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  return symbol && page && symbol->KeepLabelsWithin(page->GetRect());
}

bool QSxeDoc::AutoConnect(CElem* symbol, bool connect, bool record, bool dropped) {
  if (!QSettings::GetInstance()->GetUseAutoConnectSymbol()) return false;
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page || !symbol) return false;
  if (connect) {
    if (!page->TryConnectSymbol(symbol, false, nullptr, dropped)) return false;
    if (record) CheckPoint(L"auto-connect");
    return true;
  }
  if (!page->TryUnConnectSymbol(symbol)) return false;
  if (record) CheckPoint(L"auto-unconnect");
  return true;
}

bool QSxeDoc::TakeOutOfWires(const std::vector<CElem*>& going) {
  if (!QSettings::GetInstance()->GetUseAutoConnectSymbol() || going.empty()) return false;
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  return page && page->TryUnConnectSymbols(going);
}

bool QSxeDoc::TryConnectSymbol(CElem* symbol, QCommonView* view, bool dropped) {
  const QSettings* settings = QSettings::GetInstance();
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  m_previewDropped = dropped;
  const bool connectable = symbol && page && settings->GetUseAutoConnectSymbol() &&
                           settings->GetUseAutoConnectSymbolHilite() &&
                           page->TryConnectSymbol(symbol, true, nullptr, dropped);
  if (view) view->SetConnectionPreview(connectable ? symbol : nullptr);
  return connectable;
}

void QSxeDoc::DrawConnectionPreview(CElem* symbol, CDC* dc) {
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!symbol || !dc || !page) return;
  if (!page->TryConnectSymbol(symbol, true, dc, m_previewDropped)) return;
  symbol->Draw(dc, ObjColors(), 1.0, 1.0, 1.0, 0);
}
