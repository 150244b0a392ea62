#include "documents/QDocSxe.h"

#include <algorithm>

#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocZdg.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QHradlo.h"
#include "electrical/QJunction.h"
#include "electrical/QTrafo.h"
#include "foundation/QLogger.h"
#include "foundation/QSettingsRefGrid.h"
#include "documents/RefGrid.h"
#include "drawing/QDimCircle.h"
#include "drawing/QDimLine.h"
#include "drawing/QDimStyleManager.h"
#include "electrical/Spoj.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QDocSxe";

// A computed page side below this many document units is not a page.
constexpr int kMinPageSide = 100;
constexpr int kFallbackPageSide = 1000;

void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

}  // namespace

QDocSxe::QDocSxe(QCollectionPages* pages) : m_pages(pages) {}

QDocSxe::~QDocSxe() {
  // The objects go while the page is still a page: they may ask it for its repository.
  m_layers.RemoveAll();
}

CDrawObj* QDocSxe::ProcessXmlElement(const CString& element, CMarkup* reader, int select) {
  // Dimensions are kept as read, whatever their state.
  if (reader && element == L"dim_line") return AddSimply(new QDimLine(reader, this), select);
  if (reader && element == L"dim_circle") return AddSimply(new QDimCircle(reader, this), select);
  if (reader && element == L"junction") return AddSimply(QJunction::FromXml(reader), select);
  if (reader && element == L"wire") {
    auto* wire = new CSpoj(reader, this);
    // A wire without two points is no wire: it is dropped (the wire has logged why).
    if (!wire->IsValid()) {
      delete wire;
      return nullptr;
    }
    return AddSimply(wire, select);
  }
  if (reader && element == L"CableSymbol") return AddSimply(new QCableSymbol(reader, this), select);
  if (reader && (element == L"gate" || element == L"trafo")) {
    CElem* symbol = element == L"gate" ? static_cast<CElem*>(new QHradlo(reader, this)) : new QTrafo(reader, this);
    return AddReadSymbol(symbol, select);
  }
  return QDocShared::ProcessXmlElement(element, reader, select);
}

void QDocSxe::LoadFromXmlFileCurrentLayer(CMarkup* reader) {
  if (!reader) return;
  if (reader->IntoElem()) {
    if (reader->FindElem(L"repo")) GetRepository()->LoadFromXml(reader, true);
    reader->OutOfElem();
  }
  LoadFromXmlFileCurrentLayerCommon(reader);
}

const QDocZdg* QDocSxe::GetPdFromGuid(const CString& guid) const {
  if (guid.IsEmpty()) return nullptr;
  return GetRepositoryConst()->GetPd(guid);
}

QDocZdg* QDocSxe::GetPdFromGuidVolatile(const CString& guid) {
  if (guid.IsEmpty()) return nullptr;
  return GetRepository()->GetPdVolatile(guid);
}

Repository* QDocSxe::GetRepository() { return m_pages ? m_pages->GetRepository() : QDocShared::GetRepository(); }

const Repository* QDocSxe::GetRepositoryConst() const {
  return m_pages ? m_pages->GetRepositoryConst() : QDocShared::GetRepositoryConst();
}

CString QDocSxe::GetName() const { return m_props.GetSummInfo()->GetPageAbbr(); }

void QDocSxe::SetName(const CString& name) { m_props.GetSummInfo()->SetPageAbbr(name); }

CString QDocSxe::GetExtension() const { return L"sxe"; }

int QDocSxe::LoadFromPath(const CString&) { return 0; }

bool QDocSxe::IsCurrentLayerVisible() const {
  QLayer* layer = Get_Current_Layer();
  return layer && layer->GetVisible();
}

QFontCollection* QDocSxe::GetFontCollection() { return m_pages ? m_pages->GetFontCollection() : nullptr; }

QSettingsNumberingWire* QDocSxe::GetSettingsNumberingWire() const {
  return m_pages ? m_pages->GetSettingsNumberingWire() : nullptr;
}

CString QDocSxe::GetPageAndZone(const CPoint& pt) {
  const QSettingsRefGrid settings = m_pages ? *m_pages->GetSettingsRefGrid() : QSettingsRefGrid();
  CString zone;
  GetRefGridZone(GetRect(), pt, zone, settings);
  CString text;
  text.Format(L"/%s.%s", GetName().GetString(), zone.GetString());
  return text;
}

void QDocSxe::SetScale(int scale) {
  m_scale = scale;
  m_props.GetSummInfo()->SetPageScale(scale);
}

QDimStyle QDocSxe::GetDimStyle() {
  Repository* repository = GetRepository();
  if (const QDimStyle* stored = repository->GetDimStyle(m_dimStyleName)) return *stored;
  QDimStyle style = QDimStyleManager::GetDimStyle(m_dimStyleName);
  if (style.m_name.IsEmpty()) style.m_name = L"standard";
  m_dimStyleName = style.m_name;
  repository->AddDimStyle(style);
  return style;
}

void QDocSxe::SetDimStyleName(const CString& name) {
  m_dimStyleName = name;
  m_props.GetSummInfo()->SetDimUnit(GetDimUnitAsText());
}

CString QDocSxe::GetDimUnitAsText() { return GetDimStyle().GetUnitAsText(); }

void QDocSxe::Set_Page_Size_Settings(const QPageSizeSettings& settings) {
  m_pageSizeSettings = settings;
  m_pageSizeSettings.Save_To_Registry();
}

void QDocSxe::Set_Page_Print_Settings(const QPagePrintSettings& settings) {
  m_pagePrintSettings = settings;
  m_pagePrintSettings.Save_To_Registry();
}

void QDocSxe::RecalculatePageSize() {
  const CRect margins = m_pageSizeSettings.GetMargins();
  const CSize sheets = m_pageSizeSettings.GetSheetsCount();
  CSize sheet = m_pageSizeSettings.GetPA();
  CSize count(1, 1);
  switch (m_pageSizeSettings.Get_Paper_Size_Source()) {
    case PAPER_SIZE_SOURCE_CUSTOM:
      break;
    case PAPER_SIZE_SOURCE_PREDEFINED:
      count = sheets;
      break;
    default:
      sheet = m_pagePrintSettings.GetSheetSize();
      count = sheets;
      break;
  }
  m_pageWidth = (sheet.cx - margins.left - margins.right) * 10 * count.cx;
  m_pageHeight = (sheet.cy - margins.top - margins.bottom) * 10 * count.cy;
  if (m_pageWidth < kMinPageSide || m_pageHeight < kMinPageSide) {
    Log(__LINE__);
    m_pageWidth = kFallbackPageSide;
    m_pageHeight = kFallbackPageSide;
  }
}

int QDocSxe::GetNumberOfSectors() const {
  const CSize sheets = m_pageSizeSettings.GetSheetsCount();
  return sheets.cx * sheets.cy;
}

CSize QDocSxe::GetSizePerOneSheet() const {
  const CSize sheets = m_pageSizeSettings.GetSheetsCount();
  return CSize(sheets.cx ? m_pageWidth / sheets.cx : m_pageWidth, sheets.cy ? m_pageHeight / sheets.cy : m_pageHeight);
}

// ---- wires of the page

void QDocSxe::GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires) {
  QLayer* layer = Get_Current_Layer();
  if (!layer) return;
  const CSoucastky* objects = layer->GetObjects();
  for (int i = 0; i < objects->GetCount(); ++i) {
    CDrawObj* obj = objects->GetAt(i);
    if (obj && obj->IsWire()) wires.push_back(static_cast<CSpoj*>(obj));
  }
}

void QDocSxe::Setup_Wire_Links_All_Wires_In_This_Page() {
  for (int l = 0; l < m_layers.GetCount(); ++l) {
    const CSoucastky* objects = m_layers.GetAt(l)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i) {
      CDrawObj* obj = objects->GetAt(i);
      if (!obj || !obj->IsWire()) continue;
      auto* wire = static_cast<CSpoj*>(obj);
      wire->ResetReferenceLabel(true);
      wire->ResetReferenceLabel(false);
    }
  }
}

// ---- wires crossed by a line, and cables

void QDocSxe::GetCrossedSpojSegments(std::vector<QSpojSegment>& segments, const CPoint& a, const CPoint& b) {
  std::vector<CSpoj*> wires;
  GetAllWiresFromCurrentLayer(wires);
  for (CSpoj* wire : wires)
    if (wire) wire->GetCrossedSpojSegment(segments, a, b);
}

void QDocSxe::Get_Crossed_Spoj_Points(std::vector<QSpojSegment>& segments, const CPoint& a, const CPoint& b) {
  GetCrossedSpojSegments(segments, a, b);
  std::sort(segments.begin(), segments.end(), [](const QSpojSegment& l, const QSpojSegment& r) {
    return l.crossing.y != r.crossing.y ? l.crossing.y < r.crossing.y : l.crossing.x < r.crossing.x;
  });
}

void QDocSxe::GetAllCableSymbols(std::vector<QCableSymbol*>& symbols) const {
  for (int l = 0; l < m_layers.GetCount(); ++l) {
    const CSoucastky* objects = m_layers.GetAt(l)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i)
      if (auto* symbol = dynamic_cast<QCableSymbol*>(objects->GetAt(i))) symbols.push_back(symbol);
  }
}

namespace {

// Every wire of the page's layers whose cable is old gets the cable name.
void ReplaceCableOfWires(const QLayersCollection& layers, const CString& old, const CString& name) {
  for (int l = 0; l < layers.GetCount(); ++l) {
    const CSoucastky* objects = layers.GetAt(l)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i) {
      CDrawObj* obj = objects->GetAt(i);
      if (!obj || !obj->IsWire()) continue;
      auto* wire = static_cast<CSpoj*>(obj);
      if (wire->GetCable() == old) wire->SetCable(name);
    }
  }
}

}  // namespace

void QDocSxe::OnDeleteCableSymbol(QCableSymbol* symbol) {
  if (!symbol) return;
  ReplaceCableOfWires(m_layers, symbol->GetName(), CString());
}

void QDocSxe::RenameCable(const CString& oldName, const CString& newName) {
  if (oldName == newName) return;
  std::vector<QCableSymbol*> symbols;
  GetAllCableSymbols(symbols);
  for (QCableSymbol* symbol : symbols)
    if (symbol->GetName() == oldName) symbol->SetName(newName);
  ReplaceCableOfWires(m_layers, oldName, newName);
}
