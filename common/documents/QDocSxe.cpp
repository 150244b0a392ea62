#include "documents/QDocSxe.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <unordered_map>

#include "Markup.h"
#include "DC.h"
#include "GdiObjects.h"
#include "Profile.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocZdg.h"
#include "documents/QKbxPosition.h"
#include "documents/QLayer.h"
#include "documents/QSummInfo.h"
#include "documents/RefGrid.h"
#include "drawing/QDimStyleManager.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QHradlo.h"
#include "electrical/QIObvod.h"
#include "electrical/QJunction.h"
#include "electrical/QLink.h"
#include "electrical/QTrafo.h"
#include "electrical/QUzel.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsRefGrid.h"
#include "drawing/QDimCircle.h"
#include "drawing/QDimLine.h"
#include "electrical/Spoj.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QDocSxe";

// A computed page side below this many document units is not a page.
constexpr int kMinPageSide = 100;
constexpr int kFallbackPageSide = 1000;
constexpr int kCurrentVersion = 120;

// The page element.
constexpr const wchar_t* kAttrScale = L"scale";
constexpr const wchar_t* kAttrHideRefGrid = L"hide_ref_grid";
constexpr const wchar_t* kAttrShowRefGrid = L"show_ref_grid";
constexpr const wchar_t* kAttrDimStyleName = L"dim_style_name";
constexpr const wchar_t* kAttrVersion = L"version";
constexpr const wchar_t* kAttrCurrent = L"current";
constexpr const wchar_t* kElemElements = L"elements";
constexpr const wchar_t* kElemLayers = L"layers";

// The profile's dimension style of new pages.
constexpr const wchar_t* kSecInitValues = L"InitValues";
constexpr const wchar_t* kValDimStyle = L"dim_style";

// Drawing.
constexpr COLORREF kGridBackground = RGB(255, 0, 255);
constexpr COLORREF kSheetBorderColor = RGB(212, 212, 212);
constexpr int kFramePenWidth = 5;
constexpr int kGridSpacing = 100;
constexpr double kGridSpacingInch = 254.0;
constexpr double kGridSpacingFoot = 304.8;
// The strip of the reference grid that the title block keeps clear of.
constexpr int kRefGridStrip = 50;

// Wire ends closer than this (Manhattan distance) to a pin touch it.
constexpr int kPinTolerance = 5;

void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

CString Decimal(int v) {
  CString s;
  s.Format(L"%d", v);
  return s;
}

CPoint Vertex(const CSpoj* wire, bool first) {
  return wire->GetPoint(first ? 0 : wire->GetPointsCount() - 1).ToCPoint();
}

// The wire's name (its accessor is not const).
const CString& NameOf(const CSpoj* wire) { return wire->WireNameRef(); }

bool HasLooseEnd(const CSpoj* wire) { return !wire->Is_connected_first() || !wire->Is_connected_last(); }

bool EndConnected(const CSpoj* wire, bool first) {
  return first ? wire->Is_connected_first() : wire->Is_connected_last();
}

// Walks every object of every layer of the page.
template <typename F>
void ForEachObject(const QLayersCollection& layers, F f) {
  for (int l = 0; l < layers.GetCount(); ++l) {
    const CSoucastky* objects = layers.GetAt(l)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i)
      if (CDrawObj* obj = objects->GetAt(i)) f(obj);
  }
}

}  // namespace

QDocSxe::QDocSxe(QCollectionPages* pages) : m_pages(pages) {}

QDocSxe::~QDocSxe() {
  // The objects go while the page is still a page: they may ask it for its repository.
  m_layers.RemoveAll();
}

// ---- set-up, reading and writing

void QDocSxe::OnNewDocument() {
  m_version = kCurrentVersion;
  m_pageSizeSettings.Load_From_Registry();
  m_dimStyleName = CAppContext::Get() ? GetProfileString(kSecInitValues, kValDimStyle, L"") : CString();
  RefreshSequence();
  m_currentLayer = m_layers.AddLayerByName(L"0");
}

void QDocSxe::RefreshSequence() {
  AddSysVarsToSummary();
  RecalculatePageSize();
  ResolveTexts();
  SetupWireStatusConnected();
  if (!m_pages || !m_pages->LaysOutWireNumbersAfterReading()) Setup_Wire_Labels(CSpoj::Update);
  m_version = kCurrentVersion;
}

void QDocSxe::LoadFromXmlFile(CMarkup* reader) { LoadFromXmlFileWithRenumbering(reader, false); }

void QDocSxe::LoadFromXmlFileWithRenumbering(CMarkup* reader, bool paste) {
  if (!reader) return;
  const CString version = reader->GetAttrib(kAttrVersion);
  if (!version.IsEmpty()) m_version = Get_Version_Tenths(reader);

  if (m_pageSizeSettings.LoadFromXml(reader)) {
    m_pagePrintSettings.LoadFromXml(reader);
  } else if (m_pages) {
    // Files from before per-page settings: the diagram's settings hold the page's.
    m_pageSizeSettings.Init_From_Old_Page_Settings(m_pages->GetSettingsPage(), m_pages->GetPrintSettings(),
                                                   m_pages->GetPrinterSettings());
    m_pagePrintSettings.Init_From_Old_Page_Settings(m_pages->GetSettingsPage(), m_pages->GetPrintSettings(),
                                                    m_pages->GetPrinterSettings());
    if (m_version == 50) {
      const int legacyOri = static_cast<int>(m_pages->GetSettingsPage()->GetPageOriLegacy());
      m_pageSizeSettings.Adjust_Ori_To_Legacy_Ori(legacyOri);
      m_pagePrintSettings.Adjust_Ori_To_Legacy_Ori(legacyOri);
    }
  }
  reader->ResetChildPos();
  m_props.GetKbxPosition()->FromXmlWithOrWithoutDoc(reader, m_version, true, GetRepository());
  if (!paste) {
    reader->ResetChildPos();
    m_props.GetSummInfo()->FromXml(reader);
  }
  m_scale = QUtilsConvert::String2Int(reader->GetAttrib(kAttrScale));
  m_props.LoadFromXml(reader);
  if (m_props.GetHasOwnOri()) {
    m_pagePrintSettings.SetOrientation(m_props.GetPageOri());
    m_pageSizeSettings.SetOrientation(m_props.GetPageOri());
  }
  m_hideRefGrid = reader->GetAttrib(kAttrShowRefGrid) == L"0" || reader->GetAttrib(kAttrHideRefGrid) == L"1";
  m_dimStyleName = reader->GetAttrib(kAttrDimStyleName);

  reader->ResetChildPos();
  if (reader->FindChildElem(kElemElements) && reader->IntoElem()) {
    LoadFromXmlElements(reader, 0);
    reader->OutOfElem();
  }
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemLayers) && reader->IntoElem()) {
    const CString current = reader->GetAttrib(kAttrCurrent);
    LoadLayersFromXml(reader, paste);
    reader->OutOfElem();
    if (!current.IsEmpty()) SetCurrentLayer(QUtilsConvert::String2Int(current));
  }
  RefreshSequence();
  NameWiresOfCables();
  m_partedOff.clear();
  NoteWireNumbers();
}

int QDocSxe::SaveToXml(CMarkup* writer) const {
  if (!writer) return 0;
  if (m_scale != 0) writer->SetAttrib(kAttrScale, m_scale);
  if (m_hideRefGrid) writer->SetAttrib(kAttrHideRefGrid, 1);
  if (!m_dimStyleName.IsEmpty()) writer->SetAttrib(kAttrDimStyleName, m_dimStyleName);
  writer->IntoElem();
  m_pageSizeSettings.SaveToXml(writer);
  m_pagePrintSettings.SaveToXml(writer);
  m_props.GetKbxPosition()->SaveToXml(writer);
  m_props.GetSummInfo()->SaveToXml(writer);
  SaveToXmlInner(writer, 0);
  writer->OutOfElem();
  return 1;
}

CDrawObj* QDocSxe::ProcessXmlElement(const CString& element, CMarkup* reader, int select) {
  // Dimensions are kept as read, whatever their state.
  if (reader && element == L"dim_line") return AddSimply(new QDimLine(reader, this), select);
  if (reader && element == L"dim_circle") return AddSimply(new QDimCircle(reader, this), select);
  if (reader && element == L"junction") return AddSimply(QJunction::FromXml(reader), select);
  if (reader && element == L"wire") {
    auto* wire = new CSpoj(reader, this);
    // A wire without two points, or whose points all coincide, is no wire: it is dropped.
    if (!wire->IsValid() || wire->IsZeroSize()) {
      delete wire;
      return nullptr;
    }
    // A pasted wire whose name another wire has gets a new number.
    if (select && m_pages) m_pages->RecalcWire(wire, true);
    return AddSimply(wire, select);
  }
  if (reader && element == L"CableSymbol") return AddSimply(new QCableSymbol(reader, this), select);
  CElem* symbol = nullptr;
  if (reader && element == L"gate") symbol = new QHradlo(reader, this);
  else if (reader && element == L"trafo") symbol = new QTrafo(reader, this);
  else if (reader && select && m_pages && element == L"elem") symbol = new CElem(reader, this);
  else if (reader && select && m_pages && element == L"ic") symbol = new QIObvod(reader, this, GetFontCollection());
  if (symbol) {
    // A pasted symbol gets its reference from the diagram.
    if (select && m_pages) m_pages->RecalcElemsIndex(symbol);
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
  // One paste: wires that shared a name, and the parts of one component, keep together.
  if (m_pages) m_pages->BeginPaste();
  LoadFromXmlFileCurrentLayerCommon(reader);
  if (m_pages) m_pages->EndPaste();
  LayOutPastedWires();
}

void QDocSxe::LoadPastedElements(CMarkup* reader) {
  if (m_pages) m_pages->BeginPaste();
  QDocShared::LoadPastedElements(reader);
  if (m_pages) m_pages->EndPaste();
  LayOutPastedWires();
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

bool QDocSxe::HasName(const CString& name) const { return m_props.GetSummInfo()->GetPageAbbr() == name; }

void QDocSxe::SetName(const CString& name) { m_props.GetSummInfo()->SetPageAbbr(name); }

void QDocSxe::SetName(CString&& name) { m_props.GetSummInfo()->SetPageAbbr(std::move(name)); }

CString QDocSxe::GetExtension() const { return L"sxe"; }

int QDocSxe::LoadFromPath(const CString&) { return 0; }

bool QDocSxe::IsCurrentLayerVisible() const {
  QLayer* layer = Get_Current_Layer();
  return layer && layer->GetVisible();
}

EnumPageOri QDocSxe::GetPageOri() const {
  if (m_props.GetHasOwnOri()) return m_props.GetPageOri();
  return m_pages ? m_pages->GetPrintSettings()->GetPageOri() : QDocShared::GetPageOri();
}

QFontCollection* QDocSxe::GetFontCollection() { return m_pages ? m_pages->GetFontCollection() : nullptr; }

QSettingsNumberingWire* QDocSxe::GetSettingsNumberingWire() const {
  return m_pages ? m_pages->GetSettingsNumberingWire() : nullptr;
}

int QDocSxe::PageIndex() const { return m_pages ? m_pages->GetPageIndex(this) : -1; }

// ---- position texts

CRect QDocSxe::GetDrawingArea() const {
  if (m_hideRefGrid || !m_pages) return GetRect();
  return GetRefGridInside(GetRect(), *m_pages->GetSettingsRefGrid());
}

void QDocSxe::KeepInsideDrawingArea(CRect& box) const {
  const CRect area = GetDrawingArea();
  if (area.IsRectEmpty()) return;
  box.NormalizeRect();
  int dx = 0, dy = 0;
  if (box.right > area.right) dx = area.right - box.right;
  if (box.left + dx < area.left) dx = area.left - box.left;
  if (box.bottom > area.bottom) dy = area.bottom - box.bottom;
  if (box.top + dy < area.top) dy = area.top - box.top;
  box.OffsetRect(dx, dy);
}

void QDocSxe::GetRefGridCoordinates(const QDocSxe* page, const CPoint& pt, CString& zone) {
  if (!page) return;
  const QSettingsRefGrid settings =
      page->m_pages ? *page->m_pages->GetSettingsRefGrid() : QSettingsRefGrid();
  GetRefGridZone(page->GetRect(), pt, zone, settings);
}

CString QDocSxe::GetPageAndZone(const CPoint& pt) {
  CString zone;
  GetRefGridCoordinates(this, pt, zone);
  CString text;
  text.Format(L"/%s.%s", GetName().GetString(), zone.GetString());
  return text;
}

CString QDocSxe::GetPageAndZone(const QPoly* poly, bool first) {
  if (!poly || poly->GetPointsCount() < 1) return CString();
  auto* page = dynamic_cast<QDocSxe*>(poly->GetDocument());
  if (!page) return CString();
  return page->GetPageAndZone(poly->GetPoint(first ? 0 : poly->GetPointsCount() - 1).ToCPoint());
}

bool QDocSxe::GetPageAndZoneSeparately(const CElem* symbol, CString& page, CString& zone) {
  if (!symbol) return false;
  const QDocSxe* diagram = symbol->GetDiagram();
  if (!diagram) return false;
  const CRect r = symbol->GetPosition();
  page = diagram->GetName();
  zone.Empty();
  GetRefGridCoordinates(diagram, CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), zone);
  return true;
}

bool QDocSxe::GetPageAndZoneSeparately(const QCableSymbol* symbol, CString& page, CString& zone) const {
  if (!symbol) return false;
  page = GetName();
  zone.Empty();
  GetRefGridCoordinates(this, symbol->GetPosition().CenterPoint(), zone);
  return true;
}

// ---- scale and dimension style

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

QDimStyle QDocSxe::FindDimStyle(const CString& name) {
  if (!name.IsEmpty()) {
    // Only the library's style of that very name: none other stands in for it here.
    QDimStyle style;
    if (QDimStyleManager::FindDimStyle(name, style)) return style;
    if (const QDimStyle* own = GetRepository()->GetDimStyle(name)) return *own;
  }
  return QDimStyle(name);
}

void QDocSxe::SetDimStyleName(const CString& name) {
  m_dimStyleName = name;
  m_props.GetSummInfo()->SetDimUnit(GetDimUnitAsText());
}

void QDocSxe::SetStyle(const QDimStyle& style) {
  if (style.m_name.IsEmpty()) {
    Log(__LINE__);
    return;
  }
  m_dimStyleName = style.m_name;
  GetRepository()->AddDimStyle(style);
  m_props.GetSummInfo()->SetDimUnit(GetDimUnitAsText());
}

CString QDocSxe::GetDimUnitAsText() { return GetDimStyle().GetUnitAsText(); }

// ---- page size and sheets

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
  // Sizes and margins come from the file: reckoned wide, a page beyond the coordinate
  // range is as unusable as one too small.
  const std::int64_t width = (std::int64_t{sheet.cx} - margins.left - margins.right) * 10 * count.cx;
  const std::int64_t height = (std::int64_t{sheet.cy} - margins.top - margins.bottom) * 10 * count.cy;
  constexpr auto kMaxPageSide = static_cast<std::int64_t>(QUtilsConvert::kMaxCoordinate);
  if (width < kMinPageSide || height < kMinPageSide || width > kMaxPageSide || height > kMaxPageSide) {
    Log(__LINE__);
    m_pageWidth = kFallbackPageSide;
    m_pageHeight = kFallbackPageSide;
    return;
  }
  m_pageWidth = static_cast<int>(width);
  m_pageHeight = static_cast<int>(height);
}

int QDocSxe::GetNumberOfSectors() const {
  const CSize sheets = m_pageSizeSettings.GetSheetsCount();
  return sheets.cx * sheets.cy;
}

CSize QDocSxe::GetSizePerOneSheet() const {
  const CSize sheets = m_pageSizeSettings.GetSheetsCount();
  return CSize(sheets.cx ? m_pageWidth / sheets.cx : m_pageWidth, sheets.cy ? m_pageHeight / sheets.cy : m_pageHeight);
}

void QDocSxe::Enlarge_Number_Of_Pages_To_Size(const CSize& size) {
  const CSize share = GetSizePerOneSheet();
  CSize sheets = m_pageSizeSettings.GetSheetsCount();
  auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 1; };
  sheets.cx = std::max(static_cast<int>(sheets.cx), ceilDiv(size.cx, share.cx));
  sheets.cy = std::max(static_cast<int>(sheets.cy), ceilDiv(size.cy, share.cy));
  m_pageSizeSettings.SetSheetsCount(sheets);
  RecalculatePageSize();
}

int QDocSxe::Get_Print_Zoom_Direct_Or_Calculated() const {
  if (m_pagePrintSettings.Get_Zoom_or_Fit_to() != FIT_TO) return m_pagePrintSettings.Get_Print_Zoom();
  const CRect margins = m_pageSizeSettings.GetMargins();
  const CSize sheet = m_pagePrintSettings.GetSheetSize();
  const CSize sheets = m_pagePrintSettings.GetSheetsCount();
  const double availableW = (static_cast<double>(sheet.cx) - margins.left - margins.right) * sheets.cx * 10;
  const double availableH = (static_cast<double>(sheet.cy) - margins.top - margins.bottom) * sheets.cy * 10;
  if (m_pageWidth <= 0 || m_pageHeight <= 0) {
    Log(__LINE__);
    return 100;
  }
  const double zoom = 100.0 * std::min(availableW / m_pageWidth, availableH / m_pageHeight);
  return static_cast<int>(std::clamp(zoom, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void QDocSxe::GetNumberOfPagesReal(int& across, int& down) {
  const CRect margins = m_pageSizeSettings.GetMargins();
  const CSize sheet = m_pagePrintSettings.GetSheetSize();
  const std::int64_t printableW = (std::int64_t{sheet.cx} - margins.left - margins.right) * 10;
  const std::int64_t printableH = (std::int64_t{sheet.cy} - margins.top - margins.bottom) * 10;
  if (printableW <= 0 || printableH <= 0) {
    // The margins leave nothing of the sheet to print on.
    Log(__LINE__);
    across = 1;
    down = 1;
    return;
  }
  const int zoom = GetRatioTisk();
  const std::int64_t width = std::int64_t{m_pageWidth} * zoom / 100;
  const std::int64_t height = std::int64_t{m_pageHeight} * zoom / 100;
  across = static_cast<int>(width / printableW + (width % printableW ? 1 : 0));
  down = static_cast<int>(height / printableH + (height % printableH ? 1 : 0));
  if (across == 0) Log(__LINE__);
  if (down == 0) Log(__LINE__);
}

// ---- page properties and summary

void QDocSxe::SetSummary(const QSummInfo* summary) {
  if (!summary) return;
  QSummInfo* own = m_props.GetSummInfo();
  const CString name = GetName();
  *own = *summary;
  // A summary without the page's name leaves the page its name.
  if (!summary->GetFields().count(L"_pa")) SetName(name);
  AddSysVarsToSummary();
}

void QDocSxe::AddSysVarsToSummary() {
  QSummInfo* summary = m_props.GetSummInfo();
  summary->SetPageOrdinary(PageIndex() + 1);
  summary->SetPageOrdinaryTb(m_pages ? m_pages->GetPageIndexTb(this) : 0);
  summary->SetPageScale(m_scale);
  summary->SetDimUnit(GetDimUnitAsText());
}

const QKbxPosition* QDocSxe::GetQKbxPositionAuto() const {
  const QKbxPosition* own = m_props.GetKbxPosition();
  if (!own->GetName().IsEmpty() || !m_pages) return own;
  return m_pages->GetKbxPosition();
}

void QDocSxe::ResolveTexts() {
  const QSummInfo* diagramSummary = m_pages ? m_pages->GetSummInfo() : nullptr;
  GetQKbxPositionAuto()->ResolveTexts(diagramSummary, m_props.GetSummInfo(), GetRepository());
}

bool QDocSxe::GetShowTb() const { return m_props.GetKbxPosition()->GetUseTb() != 0; }

// ---- objects of the page

void QDocSxe::GetAllWires(std::vector<CSpoj*>& wires) const {
  for (int l = 0; l < m_layers.GetCount(); ++l) m_layers.GetAt(l)->GetAllWires(wires);
}

void QDocSxe::GetAllWires(WiresOfPages& wires, int tag) const {
  for (int l = 0; l < m_layers.GetCount(); ++l) m_layers.GetAt(l)->GetAllWires(wires, tag);
}

void QDocSxe::Get_All_Connections(std::vector<QPoly*>& out) const {
  for (int l = 0; l < m_layers.GetCount(); ++l) m_layers.GetAt(l)->Get_All_Connections(out);
}

void QDocSxe::Get_All_Beziers(std::vector<QPoly*>& out) const {
  for (int l = 0; l < m_layers.GetCount(); ++l) m_layers.GetAt(l)->Get_All_Beziers(out);
}

void QDocSxe::Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) const {
  for (int l = 0; l < m_layers.GetCount(); ++l) m_layers.GetAt(l)->Priprav_Kotovaci_Zlomy(points);
}

void QDocSxe::Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool vertical) const {
  for (int l = 0; l < m_layers.GetCount(); ++l) m_layers.GetAt(l)->Priprav_Kotovaci_Ticks(ticks, vertical);
}

void QDocSxe::Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) const {
  for (int l = 0; l < m_layers.GetCount(); ++l) m_layers.GetAt(l)->Priprav_Circles_To_Dim(circles);
}

bool QDocSxe::GetObjectLayer(const CDrawObj* obj, int& index) const {
  const int found = QDocShared::GetObjectLayer(obj);
  if (found < 0) return false;
  index = found;
  return true;
}

void QDocSxe::MoveToLayer(CDrawObj* obj, int index) {
  if (index < 0) {
    Log(__LINE__);
    return;
  }
  // The index skips the current layer.
  if (index >= m_currentLayer) ++index;
  if (index > m_layers.GetUpperBound()) {
    Log(__LINE__);
    return;
  }
  QLayer* current = Get_Current_Layer();
  if (!current || !obj) return;
  current->RemoveDoNotDestroy(obj);
  m_layers.GetAt(index)->Add(obj);
}

// ---- drawing

void QDocSxe::Draw(CDC* dc, bool inView, const CRect* clip, bool grid, bool sheetBorders, int frame) {
  if (!dc) return;
  const int showTypes = m_pages ? m_pages->GetShowTypes() : 1;
  const int showValues = m_pages ? m_pages->GetShowValues() : 1;
  // The grid lies under the objects of every layer, not only under those of the
  // current one: a wire on a grid line stays in sight whichever layer is current.
  if (inView && !dc->IsPrinting() && m_currentLayer >= 0 && m_currentLayer < m_layers.GetCount())
    DrawGrid(dc, grid, sheetBorders);
  for (int l = 0; l < m_layers.GetCount(); ++l) {
    QLayer* layer = m_layers.GetAt(l);
    if (inView) {
      CDrawObj::m_bEmphasizeOutlets = l == m_currentLayer && CDrawObj::m_bIs_Drawing_Wire;
      layer->Draw_Layer_In_Sxe(dc, clip, showTypes, showValues);
    } else {
      layer->Draw_Layer_In_Sxe(dc, nullptr, showTypes, showValues);
    }
  }
  if (frame) {
    DrawFrame(dc);
    DrawReferenceGrid(dc);
    DrawTitleBlock(dc);
  }
}

void QDocSxe::DrawGrid(CDC* dc, bool grid, bool sheetBorders) const {
  if (!dc || (!grid && !sheetBorders)) return;
  double spacing = kGridSpacing;
  if (QSettings::GetInstance()->GetUnits() != 0) spacing = m_scale < 20 ? kGridSpacingInch : kGridSpacingFoot;
  const COLORREF oldBk = dc->SetBkColor(kGridBackground);
  CPen pen(PS_SOLID, 1, m_gridColor);
  CPen* oldPen = dc->SelectObject(&pen);
  if (grid) {
    for (double x = spacing; std::lround(x) < m_pageWidth; x += spacing) {
      const int ix = static_cast<int>(std::lround(x));
      dc->MoveTo(ix, 0);
      dc->LineTo(ix, m_pageHeight);
    }
    for (double y = spacing; std::lround(y) < m_pageHeight; y += spacing) {
      const int iy = static_cast<int>(std::lround(y));
      dc->MoveTo(0, iy);
      dc->LineTo(m_pageWidth, iy);
    }
    dc->MoveTo(0, 0);
    dc->LineTo(m_pageWidth, 0);
    dc->LineTo(m_pageWidth, m_pageHeight);
    dc->LineTo(0, m_pageHeight);
    dc->LineTo(0, 0);
  }
  dc->SelectObject(oldPen);
  dc->SetBkColor(oldBk);
  if (sheetBorders && m_pageSizeSettings.Get_Paper_Size_Source() != PAPER_SIZE_SOURCE_CUSTOM) {
    const CSize sheets = m_pageSizeSettings.GetSheetsCount();
    if (sheets.cx > 1 || sheets.cy > 1) DrawPageBorders(dc, GetRect(), sheets.cx, sheets.cy);
  }
}

void QDocSxe::DrawPageBorders(CDC* dc, const CRect& rect, int across, int down) {
  if (!dc) return;
  CPen pen(PS_DASHDOT, 0, kSheetBorderColor);
  CPen* oldPen = dc->SelectObject(&pen);
  for (int n = 1; n < across; ++n) {
    const int x = MulDiv(n, rect.right + rect.left, across);
    dc->MoveTo(x, rect.top);
    dc->LineTo(x, rect.bottom);
  }
  for (int n = 1; n < down; ++n) {
    const int y = MulDiv(n, rect.bottom + rect.top, down);
    dc->MoveTo(rect.left, y);
    dc->LineTo(rect.right, y);
  }
  dc->SelectObject(oldPen);
}

void QDocSxe::DrawFrame(CDC* dc) const {
  const bool frame = m_pages ? m_pages->GetSettingsPage()->GetOramovani() != 0 : true;
  if (!frame) return;
  if (!dc) {
    Log(__LINE__);
    return;
  }
  CPen pen(PS_SOLID, kFramePenWidth, RGB(0, 0, 0));
  CPen* oldPen = dc->SelectObject(&pen);
  const CRect r = GetRect();
  dc->MoveTo(r.left, r.top);
  dc->LineTo(r.right, r.top);
  dc->LineTo(r.right, r.bottom);
  dc->LineTo(r.left, r.bottom);
  dc->LineTo(r.left, r.top);
  dc->SelectObject(oldPen);
}

void QDocSxe::DrawReferenceGrid(CDC* dc) const {
  if (m_hideRefGrid) return;
  if (!dc) {
    Log(__LINE__);
    return;
  }
  CPen pen(PS_SOLID, kFramePenWidth, RGB(0, 0, 0));
  CPen* oldPen = dc->SelectObject(&pen);
  DrawRefGrid(dc, GetRect(), m_pages ? *m_pages->GetSettingsRefGrid() : QSettingsRefGrid());
  dc->SelectObject(oldPen);
}

void QDocSxe::DrawTitleBlock(CDC* dc) const {
  if (!dc || !GetShowTb()) return;
  CRect r = GetRect();
  // The title block keeps clear of the strips of the reference grid.
  if (m_pages && !m_hideRefGrid) {
    const QSettingsRefGrid* grid = m_pages->GetSettingsRefGrid();
    if (grid->GetGridLeft()) r.left += kRefGridStrip;
    if (grid->GetGridTop()) r.top += kRefGridStrip;
    if (grid->GetGridRight()) r.right -= kRefGridStrip;
    if (grid->GetGridBottom()) r.bottom -= kRefGridStrip;
  }
  GetQKbxPositionAuto()->Draw(dc, r, GetRepositoryConst());
}

void QDocSxe::ToImage(CDC* dc, int width, int height, CSize offset, int, bool) {
  if (!dc || width <= 0 || height <= 0) return;
  RefreshSequence();
  const CRect used = GetUsedRect();
  int drawnW = used.Width();
  int drawnH = used.Height();
  if (drawnW == 0 || drawnH == 0) {
    drawnW = 100;
    drawnH = 100;
  }
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(offset.cx, offset.cy, offset.cx + width, offset.cy + height);
  dc->SetMapMode(MM_ANISOTROPIC);
  // The used part keeps its proportions and fits both sides of the target: a tall page
  // in a wide target is not cut at the bottom.
  const int side = std::min(width, height);
  dc->SetViewportExt(side, side);
  dc->SetViewportOrg(offset.cx, offset.cy);
  const int extent = std::max(2 * std::max(std::abs(drawnW) / 2, std::abs(drawnH) / 2), 1);
  dc->SetWindowExt(extent, extent);
  dc->SetWindowOrg(used.left, used.top);
  const int showTypes = m_pages ? m_pages->GetShowTypes() : 1;
  const int showValues = m_pages ? m_pages->GetShowValues() : 1;
  for (int l = 0; l < m_layers.GetCount(); ++l) m_layers.GetAt(l)->Draw_Layer_In_Sxe(dc, nullptr, showTypes, showValues);
  dc->RestoreDC(saved);
}

// ---- wires: connection status and labels

void QDocSxe::SetupWireStatusConnected(CSpoj* wire, const std::vector<CPoint>& pins) {
  if (!wire || wire->GetPointsCount() < 1) return;
  wire->SetIs_connected_first(false);
  wire->SetIs_connected_last(false);
  const CPoint first = Vertex(wire, true);
  const CPoint last = Vertex(wire, false);
  for (const CPoint& pin : pins) {
    if (QUtilsMath::EasyDistance2Points(first, pin) < kPinTolerance) wire->SetIs_connected_first(true);
    if (QUtilsMath::EasyDistance2Points(last, pin) < kPinTolerance) wire->SetIs_connected_last(true);
    if (wire->Is_connected_first() && wire->Is_connected_last()) break;
  }
}

void QDocSxe::SetupWireStatusConnected() {
  std::vector<CPoint> pins;
  PripravVyvody(pins, true);
  // Sorted along x: each end asks only the pins within the tolerance of its x.
  std::sort(pins.begin(), pins.end(), [](const CPoint& a, const CPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto onPin = [&](CPoint end) {
    auto it = std::lower_bound(pins.begin(), pins.end(), end.x - kPinTolerance,
                               [](const CPoint& pin, int x) { return pin.x < x; });
    for (; it != pins.end() && it->x <= end.x + kPinTolerance; ++it)
      if (QUtilsMath::EasyDistance2Points(end, *it) < kPinTolerance) return true;
    return false;
  };
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  for (CSpoj* wire : wires) {
    if (wire->GetPointsCount() >= 1) {
      wire->SetIs_connected_first(onPin(Vertex(wire, true)));
      wire->SetIs_connected_last(onPin(Vertex(wire, false)));
    }
    wire->SetupWireStatusConnectedKapky();
  }
}

void QDocSxe::Setup_Wire_Labels(CSpoj::UpdateDetermine mode) {
  // Only a layout asks what lies around; finding out which labels the user moved does not.
  const IndexScope indexed(mode == CSpoj::Update ? this : nullptr);
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  for (CSpoj* wire : wires)
    if (wire->IsValid()) wire->Setup_Wire_Labels(mode);
}

void QDocSxe::LayOutWireNumbersNear(const std::vector<CRect>& areas) {
  if (areas.empty()) return;
  // A number stands within this of its wire: beside an end, a run or a bend.
  constexpr int kReach = 150;
  const IndexScope indexed(this);
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  for (CSpoj* wire : wires) {
    if (!wire->IsValid() || wire->GetWireName().IsEmpty()) continue;
    CRect near = wire->GetPosition();
    near.NormalizeRect();
    near.InflateRect(kReach, kReach);
    if (std::any_of(areas.begin(), areas.end(), [&](const CRect& a) {
          return a.left < near.right && near.left < a.right && a.top < near.bottom && near.top < a.bottom;
        }))
      wire->Setup_Wire_Labels(CSpoj::Update);
  }
}

void QDocSxe::LayOutPastedWires() {
  CSoucastky* objects = GetObjectsFromCurrentLayer();
  if (!objects) return;
  const IndexScope indexed(this);
  std::vector<CPoint> pins;
  PripravVyvody(pins, true);
  for (int i = 0; i < objects->GetCount(); ++i) {
    auto* wire = dynamic_cast<CSpoj*>(objects->GetAt(i));
    if (!wire || !wire->GetSelected() || !wire->IsValid()) continue;
    SetupWireStatusConnected(wire, pins);
    wire->SetupWireStatusConnectedKapky();
    wire->Setup_Wire_Labels(CSpoj::Update);
    // Where it lies now, the cable it was in may cross it no more.
    wire->SetCable(CString());
  }
  NumberPastedWires();
  NameWiresOfCables();
}

void QDocSxe::NumberPastedWires() {
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  // The circuits of the page as they lie now: each wire's node.
  std::vector<std::unique_ptr<QUzel>> nodes;
  for (CSpoj* wire : wires) wire->AssignToUzel(wires, nullptr);
  for (CSpoj* wire : wires) {
    if (wire->IsAssigned()) continue;
    nodes.push_back(std::make_unique<QUzel>());
    wire->AssignToUzel(wires, nodes.back().get());
  }
  // By name: the circuits of the wires that stayed, and the pasted wires by circuit.
  std::map<CString, std::set<const QUzel*>> stayed;
  std::map<CString, std::vector<std::pair<const QUzel*, std::vector<CSpoj*>>>> pasted;
  for (CSpoj* wire : wires) {
    const CString name = wire->GetWireName();
    if (name.IsEmpty()) continue;
    if (!wire->GetSelected()) {
      stayed[name].insert(wire->GetNode());
      continue;
    }
    auto& groups = pasted[name];
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == wire->GetNode(); });
    if (it == groups.end()) it = groups.insert(groups.end(), {wire->GetNode(), {}});
    it->second.push_back(wire);
  }
  for (CSpoj* wire : wires) wire->SetNode(nullptr);
  // A pasted circuit keeps its number where it joins the circuit of that number, or where
  // no circuit of the page that stayed has it; else the pasted wires of that number take
  // the next one, all of them one (they were one conductor where they were copied from).
  for (auto& [name, groups] : pasted) {
    const auto own = stayed.find(name);
    if (own == stayed.end()) continue;
    CString next;
    for (auto& [node, members] : groups) {
      if (own->second.count(node) != 0) continue;
      if (next.IsEmpty()) next = NextWireNumber();
      for (CSpoj* wire : members) {
        wire->SetWireName(next);
        wire->Setup_Wire_Labels(CSpoj::Update);
      }
    }
  }
}

namespace {

// The wire's points, as a hash.
size_t ShapeOf(const CSpoj* wire) {
  size_t hash = static_cast<size_t>(wire->GetPointsCount());
  for (const QPoint& q : wire->GetPoints()) {
    const CPoint p = q.ToCPoint();
    hash = hash * 1000003u ^ (static_cast<size_t>(static_cast<unsigned>(p.x)) * 0x9E3779B1u + static_cast<unsigned>(p.y));
  }
  return hash;
}

// The numbers of the wires that do not all join one another by wires of their number:
// more than one circuit carries them (or one circuit joined through wires of other
// numbers, which is taken as several).
std::vector<CString> NumbersOnSeveralCircuits(const std::vector<CSpoj*>& wires) {
  std::map<CString, std::vector<const CSpoj*>> byNumber;
  for (const CSpoj* wire : wires)
    if (!NameOf(wire).IsEmpty()) byNumber[NameOf(wire)].push_back(wire);
  std::vector<CString> out;
  for (const auto& [number, members] : byNumber) {
    if (members.size() < 2) continue;
    std::vector<bool> reached(members.size(), false);
    std::vector<size_t> todo{0};
    reached[0] = true;
    while (!todo.empty()) {
      const size_t at = todo.back();
      todo.pop_back();
      for (size_t k = 0; k < members.size(); ++k)
        if (!reached[k] && members[at]->IsConnected(members[k])) {
          reached[k] = true;
          todo.push_back(k);
        }
    }
    if (std::find(reached.begin(), reached.end(), false) != reached.end()) out.push_back(number);
  }
  return out;
}

}  // namespace

void QDocSxe::NoteWireNumbers() {
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  m_notedNumbers.clear();
  m_notedShapes.clear();
  for (const CSpoj* wire : wires) {
    m_notedNumbers[wire] = NameOf(wire);
    m_notedShapes[wire] = ShapeOf(wire);
  }
  m_notedShared = NumbersOnSeveralCircuits(wires);
  m_piecesOf.clear();
  for (auto* remembered : {&m_partedOff, &m_joinedInto})
    for (auto it = remembered->begin(); it != remembered->end();) {
      const auto noted = m_notedNumbers.find(it->first);
      if (noted == m_notedNumbers.end() || noted->second != it->second.as) it = remembered->erase(it);
      else ++it;
    }
}

bool QDocSxe::NumberJoinedCircuits() {
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  // The wires the edit made (the pieces of a cut wire) or joined (a symbol taken out of
  // its wire), not those it pasted (numbered by NumberPastedWires) or only moved: a circuit
  // a move joins is named to the user, who may take the move back.
  std::vector<CSpoj*> reshaped;
  for (CSpoj* wire : wires)
    if (!m_notedNumbers.count(wire) && !wire->GetSelected()) reshaped.push_back(wire);
  if (reshaped.empty() && m_joinedInto.empty()) return false;
  // The circuit of each wire met, found from the wires of interest only.
  std::unordered_map<const CSpoj*, int> circuitOf;
  std::vector<std::vector<CSpoj*>> members;
  const auto circuit = [&](CSpoj* start) {
    const auto found = circuitOf.find(start);
    if (found != circuitOf.end()) return found->second;
    const int id = static_cast<int>(members.size());
    members.push_back({start});
    circuitOf[start] = id;
    for (size_t k = 0; k < members[id].size(); ++k) {
      const CSpoj* at = members[id][k];
      for (CSpoj* other : wires)
        if (!circuitOf.count(other) && at->IsConnected(other)) {
          circuitOf[other] = id;
          members[id].push_back(other);
        }
    }
    return id;
  };
  // Whether a wire outside the circuit carries the number.
  const auto elsewhere = [&](const CString& number, int id) {
    return std::any_of(wires.begin(), wires.end(),
                       [&](CSpoj* w) { return NameOf(w) == number && circuit(w) != id; });
  };
  bool changed = false;
  const auto rename = [&](CSpoj* wire, const CString& number) {
    wire->SetWireName(number);
    wire->Setup_Wire_Labels(CSpoj::Update);
    changed = true;
  };

  // Wires parted again from the circuit whose number they took take theirs back.
  std::vector<std::pair<CSpoj*, PartedOff>> back;
  for (CSpoj* wire : wires) {
    const auto it = m_joinedInto.find(wire);
    if (it == m_joinedInto.end() || NameOf(wire) != it->second.as) continue;
    const int id = circuit(wire);
    const bool joined = std::any_of(members[id].begin(), members[id].end(), [&](const CSpoj* w) {
      const auto other = m_joinedInto.find(w);
      return NameOf(w) == it->second.as && (other == m_joinedInto.end() || other->second.as != it->second.as);
    });
    if (!joined) back.emplace_back(wire, it->second);
  }
  for (const auto& [wire, was] : back)
    if (!elsewhere(was.from, circuit(wire))) {
      rename(wire, was.from);
      m_joinedInto.erase(wire);
    }

  std::vector<bool> seen;
  for (CSpoj* start : reshaped) {
    const int id = circuit(start);
    if (static_cast<size_t>(id) < seen.size() && seen[id]) continue;
    if (seen.size() <= static_cast<size_t>(id)) seen.resize(static_cast<size_t>(id) + 1, false);
    seen[id] = true;
    std::map<CString, int> numbers;  // on how many of its wires
    bool keep = false;
    for (const CSpoj* w : members[id]) {
      const CString& name = NameOf(w);
      if (name.IsEmpty()) continue;
      const auto noted = m_notedNumbers.find(w);
      keep = keep || !QUtilsText::IsStringNumeric(name) || (noted != m_notedNumbers.end() && noted->second != name);
      ++numbers[name];
    }
    if (keep || numbers.size() < 2) continue;
    // Wires the step left as they were that touch with different numbers: the circuit
    // carried several before (as drawn, or typed so): left as it is.
    std::vector<const CSpoj*> old;
    for (const CSpoj* w : members[id])
      if (m_notedNumbers.count(w) && !NameOf(w).IsEmpty()) old.push_back(w);
    bool mixedBefore = false;
    for (size_t i = 0; i < old.size() && !mixedBefore; ++i)
      for (size_t j = i + 1; j < old.size() && !mixedBefore; ++j)
        mixedBefore = NameOf(old[i]) != NameOf(old[j]) && old[i]->IsConnected(old[j]);
    if (mixedBefore) continue;
    CString number;
    std::tuple<bool, int, int> best{false, 0, 0};
    for (const auto& [name, count] : numbers) {
      if (elsewhere(name, id)) continue;
      bool linked = false;
      if (m_pages)
        for (int p = 0; p < m_pages->GetCount() && !linked; ++p) {
          const QDocSxe* other = (*m_pages)[p];
          linked = other && other != this && other->Get_Wire_By_Name(name);
        }
      const std::tuple<bool, int, int> score{linked, count, -QUtilsConvert::String2Int(name)};
      if (number.IsEmpty() || score > best) {
        number = name;
        best = score;
      }
    }
    if (number.IsEmpty()) number = NextWireNumber();
    for (CSpoj* w : members[id]) {
      const CString was = NameOf(w);
      if (was.IsEmpty() || was == number) continue;
      rename(w, number);
      // What it remembers of the symbols taken out of it goes on under its new number.
      if (w->GetHealedAs() == was) w->SetHealedEnds(w->GetHealedEnds(), number);
      const auto earlier = m_joinedInto.find(w);
      m_joinedInto[w] = {earlier != m_joinedInto.end() ? earlier->second.from : was, number};
    }
  }
  return changed;
}

bool QDocSxe::NumberPartedCircuits() {
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  // A piece of a wire cut or parted by a symbol carries the number the wire had.
  const auto had = [&](const CSpoj* wire, const CString& number) {
    const auto it = m_notedNumbers.find(wire);
    if (it != m_notedNumbers.end()) return it->second == number;
    const auto piece = m_piecesOf.find(wire);
    return piece != m_piecesOf.end() && piece->second == number;
  };
  const auto isNew = [&](const CString& number) {
    return std::find(m_notedShared.begin(), m_notedShared.end(), number) == m_notedShared.end();
  };
  // What the wires that took a new number remember holds while they carry it.
  std::map<const CSpoj*, PartedOff> partedOff;
  for (const CSpoj* wire : wires) {
    const auto it = m_partedOff.find(wire);
    if (it != m_partedOff.end() && had(wire, it->second.as) && NameOf(wire) == it->second.as)
      partedOff.insert(*it);
  }
  std::vector<CString> parted;
  for (const CString& number : NumbersOnSeveralCircuits(wires)) {
    if (!isNew(number)) continue;
    if (std::all_of(wires.begin(), wires.end(),
                    [&](const CSpoj* w) { return NameOf(w) != number || had(w, number); }))
      parted.push_back(number);
  }
  if (parted.empty() && partedOff.empty()) return false;

  // The circuit of each wire met, found from the wires of interest only.
  std::unordered_map<const CSpoj*, int> circuitOf;
  int circuits = 0;
  const auto circuit = [&](const CSpoj* start) {
    const auto found = circuitOf.find(start);
    if (found != circuitOf.end()) return found->second;
    const int id = circuits++;
    circuitOf[start] = id;
    std::vector<const CSpoj*> todo{start};
    while (!todo.empty()) {
      const CSpoj* at = todo.back();
      todo.pop_back();
      for (const CSpoj* other : wires)
        if (!circuitOf.count(other) && at->IsConnected(other)) {
          circuitOf[other] = id;
          todo.push_back(other);
        }
    }
    return id;
  };
  bool changed = false;
  const auto rename = [&](CSpoj* wire, const CString& number) {
    wire->SetWireName(number);
    wire->Setup_Wire_Labels(CSpoj::Update);
    changed = true;
  };

  // Wires back on a circuit of the number they had take it again.
  for (const auto& entry : partedOff) {
    const CSpoj* key = entry.first;
    const PartedOff& was = entry.second;
    const int id = circuit(key);
    const bool back = std::any_of(wires.begin(), wires.end(), [&, &was = was](const CSpoj* w) {
      return NameOf(w) == was.from && !partedOff.count(w) && circuit(w) == id;
    });
    if (!back) continue;
    for (CSpoj* wire : wires)
      if (wire == key) {
        rename(wire, was.from);
        m_partedOff.erase(wire);
      }
  }

  for (const CString& number : parted) {
    struct Part {
      int circuit;
      std::vector<CSpoj*> wires;
      int stayed = 0;
    };
    std::vector<Part> parts;  // in the order of their first wire
    for (CSpoj* wire : wires) {
      if (NameOf(wire) != number) continue;
      const int id = circuit(wire);
      auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.circuit == id; });
      if (it == parts.end()) it = parts.insert(parts.end(), Part{id, {}, 0});
      it->wires.push_back(wire);
      if (!wire->GetSelected()) ++it->stayed;
    }
    if (parts.size() < 2) continue;
    size_t keeper = 0;
    for (size_t k = 1; k < parts.size(); ++k)
      if (std::make_pair(parts[k].stayed, parts[k].wires.size()) >
          std::make_pair(parts[keeper].stayed, parts[keeper].wires.size()))
        keeper = k;
    for (size_t k = 0; k < parts.size(); ++k) {
      if (k == keeper) continue;
      const CString next = NextWireNumber();
      for (CSpoj* wire : parts[k].wires) {
        rename(wire, next);
        m_partedOff[wire] = {number, next};
      }
    }
  }
  return changed;
}

// ---- wires continued on other pages

void QDocSxe::Setup_Wire_Links_All_Wires_In_This_Page() {
  WiresOfPages all;
  if (m_pages) m_pages->GetAllWires(all);
  Setup_Wire_Links_All_Wires_In_This_Page(WiresByName(all));
}

std::unordered_map<std::wstring, QDocSxe::WiresOfPages> QDocSxe::WiresByName(const WiresOfPages& wires) {
  // A wire's partners on other pages are only those of its name: each wire gets the
  // wires of its name, in the pages' order, not all the diagram's wires to search (a
  // large diagram asked millions of names).
  // Only wires with a loose end link: a wire joined at both ends neither looks for a
  // partner nor is one, and most wires of a diagram are.
  std::unordered_map<std::wstring, WiresOfPages> ofName;
  for (const auto& entry : wires)
    if (entry.first && HasLooseEnd(entry.first) && !NameOf(entry.first).IsEmpty())
      ofName[NameOf(entry.first).str()].push_back(entry);
  return ofName;
}

void QDocSxe::Setup_Wire_Links_All_Wires_In_This_Page(const std::unordered_map<std::wstring, WiresOfPages>& byName) {
  const int self = PageIndex();
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  WiresOfPages others;
  for (CSpoj* wire : wires) {
    // What the ends showed before may no longer hold.
    wire->ResetReferenceLabel(true);
    wire->ResetReferenceLabel(false);
    others.clear();
    if (HasLooseEnd(wire) && !NameOf(wire).IsEmpty()) {
      const auto it = byName.find(NameOf(wire).str());
      if (it != byName.end())
        for (const auto& entry : it->second)
          if (entry.second != self) others.push_back(entry);
    }
    Setup_Wire_Links_One_Wire(wire, others);
  }
  // Each label stands beyond its loose end: those of two ends facing each other would
  // stand one over the other. A label that reaches over one laid out before it goes beside
  // its run, in the wires' order, the same at each renewal.
  std::vector<CRect> placed;
  for (CSpoj* wire : wires)
    for (const bool first : {true, false}) {
      const QLinkWire* link = wire->GetLink(first);
      if (!link || link->GetLinkText().IsEmpty()) continue;
      wire->MoveLinkClearOf(first, placed);
      CRect box = link->GetPosition();
      box.NormalizeRect();
      placed.push_back(box);
    }
}

void QDocSxe::Setup_Wire_Links_One_Wire(CSpoj* wire, const WiresOfPages& others) {
  if (!wire || wire->GetPointsCount() < 2) return;
  if (wire->Is_connected_first() && wire->Is_connected_last()) return;
  if (wire->GetWireName().IsEmpty()) return;
  if (!wire->GetWireShowLink()) {
    wire->ResetReferenceLabel(true);
    wire->ResetReferenceLabel(false);
    return;
  }
  const int pageIndex = PageIndex();
  if (!wire->Is_connected_first()) Find_Connected_Wire_And_Create_Wire_Link(wire, pageIndex, others, true);
  if (!wire->Is_connected_last()) Find_Connected_Wire_And_Create_Wire_Link(wire, pageIndex, others, false);
}

void QDocSxe::Find_Connected_Wire_And_Create_Wire_Link(CSpoj* wire, int pageIndex, const WiresOfPages& others,
                                                       bool first) {
  wire->ResetReferenceLabel(first);
  const CString name = wire->GetWireName();
  const QUtilsMath::cardinal_directions dir = wire->GetWireDirection(first);
  const bool upFirst = dir == QUtilsMath::EAST || dir == QUtilsMath::SOUTH;
  CString text;
  const bool found = upFirst ? (HledejNapojenySpojNahoru(pageIndex, others, name, text) ||
                                HledejNapojenySpojDolu(pageIndex, others, name, text))
                             : (HledejNapojenySpojDolu(pageIndex, others, name, text) ||
                                HledejNapojenySpojNahoru(pageIndex, others, name, text));
  if (found) wire->Setup_Wire_Link(first, text, name);
}

bool QDocSxe::HledejNapojenySpojNahoru(int pageIndex, const WiresOfPages& others, const CString& name,
                                       CString& text) {
  // The nearest earlier page first; a partner's loose last end before its loose first end.
  for (auto it = others.rbegin(); it != others.rend(); ++it) {
    const CSpoj* other = it->first;
    if (it->second >= pageIndex || !other || NameOf(other) != name) continue;
    if (!other->Is_connected_last()) text = GetFormatedCrossReference(other, false);
    else if (!other->Is_connected_first()) text = GetFormatedCrossReference(other, true);
    else continue;
    return true;
  }
  return false;
}

bool QDocSxe::HledejNapojenySpojDolu(int pageIndex, const WiresOfPages& others, const CString& name, CString& text) {
  for (const auto& [other, index] : others) {
    if (index <= pageIndex || !other || NameOf(other) != name) continue;
    if (!other->Is_connected_first()) text = GetFormatedCrossReference(other, true);
    else if (!other->Is_connected_last()) text = GetFormatedCrossReference(other, false);
    else continue;
    return true;
  }
  return false;
}

CString QDocSxe::GetFormatedCrossReference(const CSpoj* wire, bool first) {
  CString text = QSettings::GetInstance()->GetSettingsSymbols()->GetCross_ref_format_wires();
  CString page;
  CString zone;
  int index = -1;
  Get_PageAbbrev_PageNo_Zone(wire, first, page, index, zone);
  text.Replace(L"{po}", Decimal(index + 1));
  text.Replace(L"{pa}", page);
  text.Replace(L"{zone}", zone);
  text.Replace(L"{ref}", NameOf(wire));
  return text;
}

void QDocSxe::Get_PageAbbrev_PageNo_Zone(const CSpoj* wire, bool first, CString& page, int& index, CString& zone) {
  if (!wire || wire->GetPointsCount() < 1) return;
  const QDocSxe* diagram = wire->GetDocument();
  if (!diagram) return;
  zone.Empty();
  GetRefGridCoordinates(diagram, Vertex(wire, first), zone);
  page = diagram->GetName();
  index = diagram->PageIndex();
}

// ---- symbols at wire ends

CElem* QDocSxe::NajdiNapojenyCElem(const SymbolsOfPages& symbols, const CSpoj* wire, CString& pin) {
  if (!wire) return nullptr;
  const QDocSxe* page = wire->GetDocument();
  const int pageIndex = page ? page->PageIndex() : PageIndex();
  WiresOfPages others;
  if (m_pages) m_pages->GetAllWiresFromOtherPages(pageIndex, others);
  if (CElem* found = NajdiNapojenyCElem(symbols, wire, pageIndex, others, pin, true)) return found;
  return NajdiNapojenyCElem(symbols, wire, pageIndex, others, pin, false);
}

CElem* QDocSxe::NajdiNapojenyCElem(const SymbolsOfPages& symbols, const CSpoj* wire, int pageIndex,
                                   const WiresOfPages& others, CString& pin, bool first) {
  // Only looks: the link labels of the wire stay as they are.
  if (!wire || wire->GetPointsCount() < 2) return nullptr;
  const CString name = NameOf(wire);
  const QUtilsMath::cardinal_directions dir = wire->GetWireDirection(first);
  const bool upFirst = dir == QUtilsMath::EAST || dir == QUtilsMath::SOUTH;
  CElem* found = nullptr;
  if (upFirst) {
    found = HledejNapojenyCElemNahoru(symbols, pageIndex, others, name, pin);
    if (!found) found = HledejNapojenyCElemDolu(symbols, pageIndex, others, name, pin);
  } else {
    found = HledejNapojenyCElemDolu(symbols, pageIndex, others, name, pin);
    if (!found) found = HledejNapojenyCElemNahoru(symbols, pageIndex, others, name, pin);
  }
  return found;
}

namespace {

// The symbol of the other wire's page at one of its connected ends.
CElem* SymbolAtConnectedEnds(const QDocSxe::SymbolsOfPages& symbols, const CSpoj* other, int index, CString& pin) {
  auto it = symbols.find(index);
  if (it == symbols.end()) return nullptr;
  for (const bool first : {true, false}) {
    if (!EndConnected(other, first)) continue;
    CElem* symbol = nullptr;
    QUtilsWire::Find_CElem_Connected_To_Point(Vertex(other, first), it->second, symbol, pin);
    if (symbol) return symbol;
  }
  return nullptr;
}

}  // namespace

CElem* QDocSxe::HledejNapojenyCElemNahoru(const SymbolsOfPages& symbols, int pageIndex, const WiresOfPages& others,
                                          const CString& name, CString& pin) {
  for (auto it = others.rbegin(); it != others.rend(); ++it) {
    if (it->second >= pageIndex || !it->first || NameOf(it->first) != name) continue;
    if (CElem* symbol = SymbolAtConnectedEnds(symbols, it->first, it->second, pin)) return symbol;
  }
  return nullptr;
}

CElem* QDocSxe::HledejNapojenyCElemDolu(const SymbolsOfPages& symbols, int pageIndex, const WiresOfPages& others,
                                        const CString& name, CString& pin) {
  for (const auto& [other, index] : others) {
    if (index <= pageIndex || !other || NameOf(other) != name) continue;
    if (CElem* symbol = SymbolAtConnectedEnds(symbols, other, index, pin)) return symbol;
  }
  return nullptr;
}

CElem* QDocSxe::Get_CElem_Connected_To_Wire_Inner(const std::vector<CElem*>& symbols, const CPoint& point,
                                                  CString& label) {
  for (CElem* symbol : symbols) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    for (size_t i = 0; i < pins.size(); ++i) {
      if (pins[i] != point) continue;
      label = symbol->GetOutletLabel(static_cast<int>(i));
      return symbol;
    }
  }
  return nullptr;
}

CElem* QDocSxe::Get_CElem_Connected_To_Wire(bool first, const CSpoj* wire, CString& label) const {
  // The wire itself, not the first wire of its name: names repeat or are empty.
  if (!wire || wire->GetPointsCount() < 1) return nullptr;
  std::vector<CElem*> symbols;
  GetAllCElems(symbols);
  return Get_CElem_Connected_To_Wire_Inner(symbols, Vertex(wire, first), label);
}

CElem* QDocSxe::Get_CElem_Connected_To_Wire_Try_Both_Ends(const CSpoj* wire, CString& label) const {
  if (CElem* symbol = Get_CElem_Connected_To_Wire(true, wire, label)) return symbol;
  return Get_CElem_Connected_To_Wire(false, wire, label);
}

CElem* QDocSxe::Get_CElem_On_Net_Of_Wire_End(bool first, const CSpoj* wire, CString& label) const {
  if (!wire || wire->GetPointsCount() < 2) return nullptr;
  const CPoint end = Vertex(wire, first);
  const CPoint origin = Vertex(wire, !first);
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  std::vector<CElem*> symbols;
  GetAllCElems(symbols);
  std::vector<CPoint> junctions;
  for (int l = 0; l < m_layers.GetCount(); ++l) {
    const CSoucastky* objects = m_layers.GetAt(l)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i)
      if (const auto* junction = dynamic_cast<const QJunction*>(objects->GetAt(i)))
        junctions.push_back(junction->GetCentre());
  }
  const auto usable = [](const CSpoj* w) { return w && w->GetPointsCount() >= 2; };
  // Two wires are joined where an end of one lies exactly on the other, or where a
  // junction lies on both: as a cable's wire ends only at a pin it lies exactly on.
  const auto joined = [&](const CSpoj* a, const CSpoj* b) {
    if (a->PointOnSpoj(Vertex(b, true)) || a->PointOnSpoj(Vertex(b, false)) || b->PointOnSpoj(Vertex(a, true)) ||
        b->PointOnSpoj(Vertex(a, false)))
      return true;
    for (const CPoint& j : junctions)
      if (a->PointOnSpoj(j) && b->PointOnSpoj(j)) return true;
    return false;
  };
  std::vector<const CSpoj*> step;
  std::vector<bool> seen(wires.size(), false);
  for (size_t i = 0; i < wires.size(); ++i) {
    if (wires[i] == wire) seen[i] = true;
    if (seen[i] || !usable(wires[i]) || !wires[i]->PointOnSpoj(end)) continue;
    seen[i] = true;
    step.push_back(wires[i]);
  }
  while (!step.empty()) {
    CElem* best = nullptr;
    CString bestLabel;
    int nearest = INT_MAX;
    for (const CSpoj* w : step) {
      for (const bool f : {true, false}) {
        const CPoint p = Vertex(w, f);
        if (p == origin) continue;
        CString pin;
        CElem* symbol = Get_CElem_Connected_To_Wire_Inner(symbols, p, pin);
        const int distance = std::abs(p.x - end.x) + std::abs(p.y - end.y);
        if (!symbol || distance >= nearest) continue;
        best = symbol;
        bestLabel = pin;
        nearest = distance;
      }
    }
    if (best) {
      label = bestLabel;
      return best;
    }
    std::vector<const CSpoj*> next;
    for (size_t i = 0; i < wires.size(); ++i) {
      if (seen[i] || !usable(wires[i])) continue;
      for (const CSpoj* w : step) {
        if (!joined(w, wires[i])) continue;
        seen[i] = true;
        next.push_back(wires[i]);
        break;
      }
    }
    step = std::move(next);
  }
  return nullptr;
}

// ---- placing a symbol into wires, taking it out

bool QDocSxe::TryConnectSymbol(CElem* symbol, bool indicate, CDC* dc, bool dropped) {
  if (!symbol) return false;
  std::vector<CPoint> sticks;
  symbol->AddSticks(&sticks);
  // Without sticks nothing is cut; a symbol just dropped still parts the wires across its pins.
  if (sticks.size() < 2 && (indicate || !dropped)) return false;
  std::vector<CPoint> pins;
  symbol->GetVyvody(pins);
  const auto endsOnSymbol = [&pins](const CSpoj* wire) {
    const int n = wire->GetPointsCount();
    if (n < 1) return false;
    const CPoint first = wire->GetPoint(0).ToCPoint(), last = wire->GetPoint(n - 1).ToCPoint();
    return std::find(pins.begin(), pins.end(), first) != pins.end() ||
           std::find(pins.begin(), pins.end(), last) != pins.end();
  };
  std::vector<CSpoj*> wires;
  GetAllWiresFromCurrentLayer(wires);
  bool any = false;
  std::vector<CSpoj*> cut;
  std::vector<CSpoj*> pieces;
  for (CSpoj* wire : wires) {
    if (sticks.size() < 2) break;
    // A wire already on one of its pins that runs back over the symbol (a moved symbol's
    // wire, rerouted) is not cut by it: its pins would be joined. A symbol just dropped
    // has no wires of its own: a wire ending on its pin there only ended where it came.
    if (!wire || (!dropped && endsOnSymbol(wire))) continue;
    if (indicate) {
      any = TryIndicateConnectSymbol(wire, sticks, dc) || any;
    } else if (TryConnectSymbolInternal(wire, sticks, &pieces)) {
      cut.push_back(wire);
    }
  }
  if (indicate) return any;
  for (CSpoj* wire : cut) {
    wire->OnDelete();
    Remove(wire);
  }
  // A wire that runs on across a pin of a symbol just dropped (its pin on the wire's run or
  // bend, where the symbol is not set into the wire: a pin only on it, or its pins across
  // it) is parted there: both parts end on the pin, which is on their circuit. Wires
  // dropped with it (pasted) stay as they came.
  if (dropped) {
    for (const CPoint& pin : pins) {
      std::vector<CSpoj*> now;
      GetAllWiresFromCurrentLayer(now);
      // Where wires of two circuits meet at the pin (crossing, or one ending on the other's
      // run) the pin comes onto neither: it would join them.
      std::vector<const CSpoj*> there;
      for (const CSpoj* wire : now)
        if (wire && (wire->TestPointSimple(pin) || wire->PointOnSpoj(pin))) there.push_back(wire);
      if (there.size() > 1) {
        // The wires met from the first, until all those at the pin are.
        std::vector<const CSpoj*> reached{there.front()};
        size_t found = 1;
        for (size_t k = 0; k < reached.size() && found < there.size(); ++k)
          for (const CSpoj* other : now) {
            if (!other || std::find(reached.begin(), reached.end(), other) != reached.end() ||
                !reached[k]->IsConnected(other))
              continue;
            reached.push_back(other);
            if (std::find(there.begin(), there.end(), other) != there.end()) ++found;
          }
        if (found < there.size()) continue;
      }
      for (CSpoj* wire : now) {
        if (!wire || wire->GetSelected() || !SplitWireAtPin(wire, pin, &pieces)) continue;
        cut.push_back(wire);
        wire->OnDelete();
        Remove(wire);
      }
    }
  }
  if (cut.empty()) return false;
  // A piece parted again is gone with the wire it was.
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                              [&cut](const CSpoj* p) { return std::find(cut.begin(), cut.end(), p) != cut.end(); }),
               pieces.end());
  // The pieces show their numbers at once, laid out where the symbol now stands.
  std::vector<CPoint> allPins;
  PripravVyvody(allPins, true);
  const IndexScope indexed(this);
  for (CSpoj* piece : pieces) {
    if (!piece->IsValid()) continue;
    SetupWireStatusConnected(piece, allPins);
    piece->SetupWireStatusConnectedKapky();
    piece->Setup_Wire_Labels(CSpoj::Update);
  }
  return true;
}

namespace {

// Whether the stick (a, b) lies on the segment (p, q), its ends on the segment's ends
// included.
bool StickOnSegment(const CPoint& p, const CPoint& q, const CPoint& a, const CPoint& b) {
  const auto within = [](int lo, int v, int hi) { return std::min(lo, hi) <= v && v <= std::max(lo, hi); };
  if (p.x == q.x && q.x == a.x && a.x == b.x) return within(p.y, a.y, q.y) && within(p.y, b.y, q.y);
  if (p.y == q.y && q.y == a.y && a.y == b.y) return within(p.x, a.x, q.x) && within(p.x, b.x, q.x);
  return false;
}

// The first stick (a, b) lying on segment i of the wire, its ends where the segment ends
// (at a bend or the wire's end) included, with its ends ordered from the wire's first
// vertex: near, then far. A stick that is the whole wire is none: nothing would be left of
// it. False when no segment holds a stick or a segment of zero length comes first.
bool FindCut(const CSpoj* wire, const std::vector<CPoint>& sticks, int& segment, CPoint& nearEnd, CPoint& farEnd) {
  const int n = wire->GetPointsCount();
  if (n < 2) return false;
  const CPoint first = wire->GetPoint(0).ToCPoint(), last = wire->GetPoint(n - 1).ToCPoint();
  for (int i = 1; i < n; ++i) {
    const CPoint p = wire->GetPoint(i - 1).ToCPoint();
    const CPoint q = wire->GetPoint(i).ToCPoint();
    if (p == q) return false;
    const bool rising = QUtilsMath::IsRaising(p, q);
    for (size_t s = 0; s + 1 < sticks.size(); s += 2) {
      const CPoint a = sticks[s];
      const CPoint b = sticks[s + 1];
      if (a == b || !StickOnSegment(p, q, a, b)) continue;
      if ((a == first && b == last) || (a == last && b == first)) continue;
      segment = i;
      nearEnd = rising ? QUtilsMath::Smaller(a, b) : QUtilsMath::Greater(a, b);
      farEnd = rising ? QUtilsMath::Greater(a, b) : QUtilsMath::Smaller(a, b);
      return true;
    }
  }
  return false;
}

// A piece of a cut wire, called name: the wire's looks, cable and core, and what the wire
// remembers of the pieces it was joined from where those lay.
CSpoj* NewPiece(const CSpoj* wire, const CString& name) {
  auto* piece = new CSpoj();
  piece->SetObjProps(wire->GetObjProps());
  piece->SetWireName(name);
  piece->SetCable(wire->GetCable());
  piece->Set_Core(wire->Get_Core());
  return piece;
}

// The drawing pages of the diagram the page belongs to; the page alone when it belongs to none.
std::vector<QDocSxe*> PagesOfDiagram(QDocSxe* page) {
  std::vector<QDocSxe*> out;
  if (QCollectionPages* pages = page->GetCollectionPages())
    for (int i = 0; i < pages->GetCount(); ++i) {
      const QOnePage entry = pages->GetAt(i);
      if (entry.GetType() == PAGE_TYPE_DRAWING && entry.GetDoc()) out.push_back(entry.GetDoc());
    }
  if (std::find(out.begin(), out.end(), page) == out.end()) out.push_back(page);
  return out;
}

}  // namespace

namespace {

// The nets of a diagram from which symbols are about to go: its wires, followed through
// ends lying on wires, junctions of the current layer of their page and names on other
// pages, as the netlist follows them; and the pins of the symbols that stay.
class NetsWithout {
 public:
  NetsWithout(QDocSxe* page, const std::vector<CElem*>& going) {
    for (QDocSxe* p : PagesOfDiagram(page)) {
      std::vector<CPoint> junctions;
      if (const CSoucastky* objects = p->GetObjectsFromCurrentLayer())
        for (int i = 0; i < objects->GetCount(); ++i)
          if (const auto* junction = dynamic_cast<const QJunction*>(objects->GetAt(i)))
            junctions.push_back(junction->GetCentre());
      std::vector<CSpoj*> wires;
      p->GetAllWires(wires);
      for (CSpoj* w : wires) {
        if (!w || w->GetPointsCount() < 2) continue;
        Wire wire{w, p, {}};
        for (const CPoint& centre : junctions)
          if (w->PointOnSpoj(centre)) wire.junctions.push_back(m_junctionCount + (&centre - junctions.data()));
        m_wires.push_back(std::move(wire));
      }
      m_junctionCount += junctions.size();
      std::vector<CElem*> symbols;
      p->GetAllCElems(symbols);
      for (CElem* symbol : symbols) {
        if (std::find(going.begin(), going.end(), symbol) != going.end()) continue;
        Holder holder{p, {}};
        symbol->GetVyvody(holder.pins);
        if (holder.pins.size() >= 2) m_holders.push_back(std::move(holder));
      }
    }
  }
  // b was joined into a: it is no more, and a passes its junctions as well.
  void Joined(const CSpoj* a, const CSpoj* b) {
    std::vector<size_t> passed;
    for (Wire& w : m_wires)
      if (w.wire == b) {
        w.gone = true;
        passed = w.junctions;
      }
    for (Wire& w : m_wires)
      if (w.wire == a) w.junctions.insert(w.junctions.end(), passed.begin(), passed.end());
  }
  // The wire is taken as gone.
  void Forget(const CSpoj* wire) {
    for (Wire& w : m_wires)
      if (w.wire == wire) w.gone = true;
  }
  // Whether the net holds the wire.
  bool Holds(const std::vector<size_t>& net, const QPoly* wire) const {
    for (size_t i : net)
      if (m_wires[i].wire == wire) return true;
    return false;
  }
  // The indices of the wires on one net with the wire.
  std::vector<size_t> NetOf(const CSpoj* wire) const {
    std::vector<bool> on(m_wires.size(), false);
    std::vector<size_t> net;
    for (size_t i = 0; i < m_wires.size(); ++i)
      if (m_wires[i].wire == wire && !m_wires[i].gone) {
        on[i] = true;
        net.push_back(i);
      }
    for (size_t k = 0; k < net.size(); ++k) {
      const Wire& w = m_wires[net[k]];
      for (size_t i = 0; i < m_wires.size(); ++i) {
        if (on[i] || m_wires[i].gone || !Meet(w, m_wires[i])) continue;
        on[i] = true;
        net.push_back(i);
      }
    }
    return net;
  }
  // Whether a symbol that stays has a pin on a wire of each net: joined, they would put
  // two of its pins on one.
  bool HeldApart(const std::vector<size_t>& a, const std::vector<size_t>& b) const {
    const auto touches = [this](const std::vector<size_t>& net, const QDocSxe* page, const CPoint& pin) {
      for (size_t i : net) {
        const CSpoj* w = m_wires[i].wire;
        if (m_wires[i].page != page) continue;
        if (QUtilsMath::EasyDistance2Points(Vertex(w, true), pin) < kPinTolerance ||
            QUtilsMath::EasyDistance2Points(Vertex(w, false), pin) < kPinTolerance || w->PointOnSpoj(pin))
          return true;
      }
      return false;
    };
    for (const Holder& holder : m_holders) {
      bool onA = false;
      bool onB = false;
      for (const CPoint& pin : holder.pins) {
        onA = onA || touches(a, holder.page, pin);
        onB = onB || touches(b, holder.page, pin);
      }
      if (onA && onB) return true;
    }
    return false;
  }

 private:
  struct Wire {
    CSpoj* wire;
    QDocSxe* page;
    std::vector<size_t> junctions;  // those it passes, numbered over the diagram
    bool gone = false;
  };
  struct Holder {
    QDocSxe* page;
    std::vector<CPoint> pins;
  };
  bool Meet(const Wire& a, const Wire& b) const {
    if (a.page != b.page) return !NameOf(a.wire).IsEmpty() && NameOf(a.wire) == NameOf(b.wire);
    if (a.wire->TestHit(b.wire) == 1 || b.wire->TestHit(a.wire) == 1) return true;
    for (size_t j : a.junctions)
      if (std::find(b.junctions.begin(), b.junctions.end(), j) != b.junctions.end()) return true;
    return false;
  }
  std::vector<Wire> m_wires;
  size_t m_junctionCount = 0;
  std::vector<Holder> m_holders;
};

}  // namespace

void QDocSxe::PutInPlaceOf(const CSpoj* wire, const std::vector<CSpoj*>& made) {
  QLayer* layer = Get_Current_Layer();
  if (!layer) return;
  CSoucastky* list = layer->GetObjects();
  const int at = list->Find(const_cast<CSpoj*>(wire));
  const int count = static_cast<int>(made.size());
  bool last = at >= 0 && list->GetCount() >= count;
  for (int k = 0; last && k < count; ++k) last = list->GetAt(list->GetCount() - count + k) == made[k];
  if (!last) return;
  for (int k = 0; k < count; ++k) list->RemoveAt(list->GetCount() - 1);
  for (int k = count - 1; k >= 0; --k) list->InsertAt(at, made[k]);
}

bool QDocSxe::SplitWireAtPin(CSpoj* wire, const CPoint& pin, std::vector<CSpoj*>* pieces) {
  const int n = wire->GetPointsCount();
  if (n < 2) return false;
  std::vector<CPoint> points;
  for (int k = 0; k < n; ++k) points.push_back(wire->GetPoint(k).ToCPoint());
  // A wire that ends on the pin ends there already.
  if (pin == points.front() || pin == points.back()) return false;
  int segment = -1;
  for (int k = 0; k + 1 < n && segment < 0; ++k) {
    const CPoint& p = points[k];
    const CPoint& q = points[k + 1];
    const long long cross = static_cast<long long>(q.x - p.x) * (pin.y - p.y) - static_cast<long long>(q.y - p.y) * (pin.x - p.x);
    if (p != q && cross == 0 && std::min(p.x, q.x) <= pin.x && pin.x <= std::max(p.x, q.x) &&
        std::min(p.y, q.y) <= pin.y && pin.y <= std::max(p.y, q.y))
      segment = k;
  }
  if (segment < 0) return false;
  CSpoj* a = NewPiece(wire, NameOf(wire));
  a->SetWireShape(wire->GetDropFirst() ? 1 : 0);
  for (int k = 0; k <= segment; ++k) a->AddPoint(wire->GetPoint(k));
  if (points[segment] != pin) a->AddPoint(pin);
  CSpoj* b = NewPiece(wire, NameOf(wire));
  b->SetWireShape(wire->GetDropLast() ? 2 : 0);
  b->AddPoint(pin);
  for (int k = segment + 1; k < n; ++k)
    if (points[k] != pin) b->AddPoint(wire->GetPoint(k));
  // What the wire remembers of symbols taken out of it goes on with the part it lies on.
  if (wire->GetHealedAs() == NameOf(wire) && !wire->GetHealedEnds().empty())
    for (CSpoj* piece : {a, b}) {
      std::vector<CSpoj::HealedEnd> own;
      for (const CSpoj::HealedEnd& end : wire->GetHealedEnds())
        if (piece->PointOnSpoj(end.at)) own.push_back(end);
      if (!own.empty()) piece->SetHealedEnds(std::move(own), NameOf(piece));
    }
  Add(a);
  Add(b);
  PutInPlaceOf(wire, {a, b});
  for (CSpoj* piece : {a, b}) {
    m_piecesOf[piece] = NameOf(wire);
    if (pieces) pieces->push_back(piece);
  }
  return true;
}

bool QDocSxe::TryConnectSymbolInternal(CSpoj* wire, const std::vector<CPoint>& sticks, std::vector<CSpoj*>* pieces) {
  if (!wire) return false;
  int segment = 0;
  CPoint nearEnd;
  CPoint farEnd;
  if (!FindCut(wire, sticks, segment, nearEnd, farEnd)) return false;
  // The names the pieces had where they ended at a symbol taken out of the wire, as long
  // as the wire is still called what it was called then.
  const auto healed = [wire](const CPoint& at) -> const CSpoj::HealedEnd* {
    if (wire->GetHealedAs() != NameOf(wire)) return nullptr;
    const auto& ends = wire->GetHealedEnds();
    for (auto it = ends.rbegin(); it != ends.rend(); ++it)
      if (it->at == at) return &*it;
    return nullptr;
  };
  const CSpoj::HealedEnd* nearHealed = healed(nearEnd);
  const CSpoj::HealedEnd* farHealed = healed(farEnd);
  const CString nearName = nearHealed ? nearHealed->name : CString();
  const CString farName = farHealed ? farHealed->name : CString();
  // Each piece runs the way the wire ran that ended there before it was joined.
  const bool turnA = nearHealed && nearHealed->began;
  const bool turnB = farHealed && !farHealed->began;
  std::vector<CSpoj::HealedEnd> kept;
  for (const CSpoj::HealedEnd& end : wire->GetHealedEnds())
    if (end.at != nearEnd && end.at != farEnd) kept.push_back(end);
  CSpoj* a = NewPiece(wire, NameOf(wire));
  a->SetWireShape(wire->GetDropFirst() ? 1 : 0);
  for (int k = 0; k < segment; ++k) a->AddPoint(wire->GetPoint(k));
  if (nearEnd != wire->GetPoint(segment - 1).ToCPoint()) a->AddPoint(nearEnd);
  CSpoj* b = NewPiece(wire, CString());
  b->SetWireShape(wire->GetDropLast() ? 2 : 0);
  if (farEnd != wire->GetPoint(segment).ToCPoint()) b->AddPoint(farEnd);
  for (int k = segment; k < wire->GetPointsCount(); ++k) b->AddPoint(wire->GetPoint(k));
  // A stick ending where the wire ends leaves nothing of it on that side: no piece there.
  std::vector<CSpoj*> made;
  for (CSpoj* piece : {a, b}) {
    if (piece->GetPointsCount() >= 2) {
      Add(piece);
      made.push_back(piece);
    }
  }
  if (a->GetPointsCount() < 2) {
    delete a;
    a = nullptr;
  }
  if (b->GetPointsCount() < 2) {
    delete b;
    b = nullptr;
  }
  // The pieces take the wire's place in the drawing order.
  PutInPlaceOf(wire, made);
  // What the wire remembers of other symbols taken out of it goes on with the piece it lies on.
  const auto keepHealed = [&](CSpoj* piece) {
    std::vector<CSpoj::HealedEnd> own;
    for (const CSpoj::HealedEnd& end : kept)
      if (piece->PointOnSpoj(end.at)) own.push_back(end);
    if (!own.empty() && wire->GetHealedAs() == NameOf(wire)) piece->SetHealedEnds(std::move(own), NameOf(piece));
  };
  // One piece only: the wire, shortened to the symbol, keeps its name.
  if (!a || !b) {
    CSpoj* piece = a ? a : b;
    piece->SetWireName(NameOf(wire));
    keepHealed(piece);
    m_piecesOf[piece] = NameOf(wire);
    if (pieces) pieces->push_back(piece);
    return true;
  }
  // A name a piece may take back: no wire off its net (the wire cut aside) carries it.
  NetsWithout nets(this, {});
  nets.Forget(wire);
  const std::vector<size_t> netA = nets.NetOf(a);
  const std::vector<size_t> netB = nets.NetOf(b);
  const auto free = [&](const CString& name, const std::vector<size_t>& net) {
    if (name.IsEmpty()) return false;
    for (QDocSxe* p : PagesOfDiagram(this)) {
      std::vector<QPoly*> connections;
      p->Get_All_Connections(connections);
      for (const QPoly* c : connections)
        if (c != wire && c->WireNameRef() == name && !nets.Holds(net, c)) return false;
    }
    return true;
  };
  CString nameA = NameOf(wire);
  CString nameB;
  if (nearName != nameA && free(nearName, netA) && farName == nameA) {
    // The symbol was set in the other way round: the wire's own name goes on beyond it.
    nameB = nameA;
    nameA = nearName;
  } else if (farName != nameA && free(farName, netB)) {
    nameB = farName;
  } else if (!nameA.IsEmpty()) {
    nameB = NextWireNumber();
  }
  a->SetWireName(nameA);
  b->SetWireName(nameB);
  for (CSpoj* piece : {turnA ? a : nullptr, turnB ? b : nullptr}) {
    if (!piece) continue;
    const bool dotFirst = piece->GetDropFirst();
    const bool dotLast = piece->GetDropLast();
    piece->FlipArrow();
    piece->SetWireShape((dotLast ? 1 : 0) | (dotFirst ? 2 : 0));
  }
  for (CSpoj* piece : {a, b}) {
    keepHealed(piece);
    if (NameOf(piece) == NameOf(wire)) m_piecesOf[piece] = NameOf(wire);
  }
  if (pieces) {
    pieces->push_back(a);
    pieces->push_back(b);
  }
  return true;
}

CString QDocSxe::NextWireNumber() {
  if (m_pages) return m_pages->NextWireNumber();
  int high = 0;
  std::vector<QPoly*> connections;
  Get_All_Connections(connections);
  for (const QPoly* c : connections) high = std::max(high, QUtilsConvert::String2Int(c->WireNameRef()));
  return Decimal(high + 1);
}

bool QDocSxe::TryIndicateConnectSymbol(const CSpoj* wire, const std::vector<CPoint>& sticks, CDC* dc) {
  if (!wire) return false;
  int segment = 0;
  CPoint nearEnd;
  CPoint farEnd;
  if (!FindCut(wire, sticks, segment, nearEnd, farEnd)) return false;
  if (!dc) return true;
  CPen red(PS_SOLID, 5, RGB(255, 0, 0));
  CPen white(PS_SOLID, 5, RGB(255, 255, 255));
  CPen* oldPen = dc->SelectObject(&red);
  dc->MoveTo(wire->GetPoint(0).ToCPoint());
  for (int k = 1; k < segment; ++k) dc->LineTo(wire->GetPoint(k).ToCPoint());
  dc->LineTo(nearEnd);
  dc->SelectObject(&white);
  dc->LineTo(farEnd);
  dc->SelectObject(&red);
  for (int k = segment; k < wire->GetPointsCount(); ++k) dc->LineTo(wire->GetPoint(k).ToCPoint());
  dc->SelectObject(oldPen);
  return true;
}

namespace {

// Whether the wire's end (1 its first vertex, else its last) at pin lies on the straight
// line through pin and other and runs on from pin away from other: the wire would go on
// through the symbol there, as a wire that the symbol was set into does.
bool RunsOnThrough(const CSpoj* wire, int end, const CPoint& pin, const CPoint& other) {
  const int n = wire->GetPointsCount();
  // The nearest vertex along the wire that is not on the pin.
  CPoint next = pin;
  for (int k = 1; k < n && next == pin; ++k) next = wire->GetPoint(end == 1 ? k : n - 1 - k).ToCPoint();
  if (next == pin) return false;
  const long long ux = next.x - pin.x, uy = next.y - pin.y;
  const long long vx = other.x - pin.x, vy = other.y - pin.y;
  return ux * vy - uy * vx == 0 && ux * vx + uy * vy < 0;
}

}  // namespace

bool QDocSxe::TryUnConnectSymbol(CElem* symbol) { return symbol && TryUnConnectSymbols({symbol}); }

bool QDocSxe::TryUnConnectSymbols(const std::vector<CElem*>& going) {
  std::vector<CSpoj*> wires;
  GetAllWiresFromCurrentLayer(wires);
  std::vector<CSpoj*> joined;
  // The wire that ends at the pin and runs on from it away from the other pin, in line.
  auto wireAt = [&](const CPoint& p, const CPoint& other, int& end) -> CSpoj* {
    for (CSpoj* wire : wires) {
      if (wire->GetSelected() || std::find(joined.begin(), joined.end(), wire) != joined.end()) continue;
      end = wire->TestPointSimple(p);
      if (end && RunsOnThrough(wire, end, p, other)) return wire;
    }
    return nullptr;
  };
  // Made only once a pair is found: most symbols are not set into a wire.
  std::unique_ptr<NetsWithout> nets;
  for (CElem* symbol : going) {
    if (!symbol) continue;
    std::vector<CPoint> sticks;
    symbol->AddSticks(&sticks);
    // Only a symbol set into a wire leaves that wire whole: where the wires at its two
    // pins do not run on in one straight line through it, they stay apart. In line, they
    // are joined only where that joins no two circuits that a symbol that stays holds
    // apart (a lamp wired across a coil in line with its pins shorts no coil).
    for (size_t s = 0; s + 1 < sticks.size(); s += 2) {
      int endA = 0;
      int endB = 0;
      CSpoj* a = wireAt(sticks[s], sticks[s + 1], endA);
      CSpoj* b = wireAt(sticks[s + 1], sticks[s], endB);
      if (!a || !b || a == b) continue;
      if (!nets) nets = std::make_unique<NetsWithout>(this, going);
      const std::vector<size_t> netA = nets->NetOf(a);
      const std::vector<size_t> netB = nets->NetOf(b);
      if (netA.empty() || netB.empty() || std::find(netA.begin(), netA.end(), netB.front()) != netA.end()) continue;
      if (nets->HeldApart(netA, netB)) continue;
      // The joined wire remembers the names of the two it was made of, by where each
      // ended at the symbol.
      std::vector<CSpoj::HealedEnd> ends;
      for (const CSpoj* w : {a, b})
        if (w->GetHealedAs() == NameOf(w))
          for (const CSpoj::HealedEnd& end : w->GetHealedEnds()) ends.push_back(end);
      if (!NameOf(a).IsEmpty()) ends.push_back({sticks[s], NameOf(a), endA == 1});
      if (!NameOf(b).IsEmpty()) ends.push_back({sticks[s + 1], NameOf(b), endB == 1});
      ConnectTwoWires(a, endA, b, endB);
      a->SetHealedEnds(std::move(ends), NameOf(a));
      // The joined wire counts as made by the step: its circuit may carry two numbers now.
      m_notedNumbers.erase(a);
      nets->Joined(a, b);
      joined.push_back(b);
    }
  }
  // A wire parted at a pin of the symbol (dropped with the pin on its run or bend) is one
  // again: two wires of one name that end on the pin and nothing else there, no pin of a
  // symbol that stays.
  std::vector<CPoint> staying;
  bool stayingKnown = false;
  for (CElem* symbol : going) {
    if (!symbol) continue;
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    for (const CPoint& pin : pins) {
      std::vector<std::pair<CSpoj*, int>> ending;
      bool other = false;
      for (CSpoj* wire : wires) {
        if (std::find(joined.begin(), joined.end(), wire) != joined.end()) continue;
        const int end = wire->TestPointSimple(pin);
        if (end) ending.emplace_back(wire, end);
        else other = other || wire->PointOnSpoj(pin);
      }
      if (other || ending.size() != 2) continue;
      CSpoj* a = ending[0].first;
      CSpoj* b = ending[1].first;
      if (a == b || a->GetSelected() || b->GetSelected() || NameOf(a) != NameOf(b)) continue;
      if (!stayingKnown) {
        stayingKnown = true;
        std::vector<CElem*> symbols;
        GetAllCElems(symbols);
        for (CElem* s : symbols)
          if (std::find(going.begin(), going.end(), s) == going.end()) s->GetVyvody(staying);
      }
      if (std::find(staying.begin(), staying.end(), pin) != staying.end()) continue;
      ConnectTwoWires(a, ending[0].second, b, ending[1].second);
      joined.push_back(b);
    }
  }
  for (CSpoj* wire : joined) {
    wire->OnDelete();
    Remove(wire);
  }
  return !joined.empty();
}

namespace {

// Where a wire's number at one end stands, and whether the user placed it there.
struct EndLabel {
  CRect rect;
  bool fixed = false;
  bool placed = false;
  CPoint autoCentre;
};

EndLabel TakeLabel(const CSpoj::Wire_Label& label) {
  return {label.GetPosition(), label.fixed, label.placed, label.autoCentre};
}

void PutLabel(CSpoj::Wire_Label& label, const EndLabel& end) {
  label.SetRect(end.rect);
  label.fixed = end.fixed;
  label.placed = end.placed;
  label.autoCentre = end.autoCentre;
}

}  // namespace

void QDocSxe::ConnectTwoWires(CSpoj* a, int endA, CSpoj* b, int endB) {
  if (!a || !b) return;
  // The joined wire keeps the connection dots of the two free ends, and the numbers that
  // stood there; its middle is another, and its number is laid out anew.
  const bool dotFirst = endA == 1 ? a->GetDropLast() : a->GetDropFirst();
  const bool dotLast = endB == 1 ? b->GetDropLast() : b->GetDropFirst();
  const EndLabel labelFirst = TakeLabel(endA == 1 ? a->GetLabelLast() : a->GetLabelFirst());
  const EndLabel labelLast = TakeLabel(endB == 1 ? b->GetLabelLast() : b->GetLabelFirst());
  if (endA == 1) a->FlipArrow();
  if (endB != 1) b->FlipArrow();
  for (const QPoint& p : b->GetPoints()) a->AddPoint(p);
  a->Normalize();
  a->SetWireShape((dotFirst ? 1 : 0) | (dotLast ? 2 : 0));
  PutLabel(a->GetLabelFirst(), labelFirst);
  PutLabel(a->GetLabelLast(), labelLast);
  a->GetLabelMiddle().fixed = a->GetLabelMiddle().placed = false;
}

// ---- lookups

CSpoj* QDocSxe::Get_Wire_By_Name(const CString& name) const {
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  for (CSpoj* wire : wires)
    if (wire->GetWireName() == name) return wire;
  return nullptr;
}

bool QDocSxe::GetCSpojRect(const CString& name, CRect& rect) const {
  const CSpoj* wire = Get_Wire_By_Name(name);
  return wire && wire->Get_Loose_End_Rect(rect);
}

CElem* QDocSxe::Get_CElem_By_Ref(const CString& ref) const {
  std::vector<CElem*> symbols;
  GetAllCElems(symbols);
  for (auto it = symbols.rbegin(); it != symbols.rend(); ++it)
    if ((*it)->GetRefText() == ref) return *it;
  return nullptr;
}

bool QDocSxe::GetCElemRect(const CString& ref, CRect& rect) const {
  const CElem* symbol = Get_CElem_By_Ref(ref);
  if (!symbol) return false;
  rect = symbol->GetPosition();
  return true;
}

void QDocSxe::Priprav_Zlomy(std::vector<CSpoj*>& wires) {
  wires.clear();
  GetAllWiresFromCurrentLayer(wires);
}

void QDocSxe::PripravVyvody(std::vector<CPoint>& pins, bool allLayers) const {
  std::vector<CElem*> symbols;
  if (allLayers) {
    GetAllCElems(symbols);
  } else if (QLayer* layer = Get_Current_Layer()) {
    layer->GetAllCElems(symbols);
  }
  // The outlets of each part are gathered once (a page places a few parts many times);
  // gates, transformers and ICs give their pins themselves.
  std::unordered_map<const QDocZdg*, std::vector<CPoint>> outletsOf;
  for (const CElem* symbol : symbols) {
    if (typeid(*symbol) != typeid(CElem)) {
      symbol->GetVyvody(pins);
      continue;
    }
    const QDocZdg* part = symbol->GetPartDescription();
    if (!part) continue;
    const auto [kept, added] = outletsOf.try_emplace(part);
    if (added) part->GetOutlets(kept->second);
    // As CElem::GetVyvody places them.
    const CPoint axis = symbol->GetAxis();
    for (const CPoint& o : kept->second) pins.push_back(symbol->PrevodBodu(CPoint(axis.x + o.x, axis.y + o.y)));
  }
}

void QDocSxe::GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires) {
  if (QLayer* layer = Get_Current_Layer()) layer->GetAllWires(wires);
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

void QDocSxe::Get_Crossed_Spojs(std::vector<CSpoj*>& wires, const CPoint& a, const CPoint& b) {
  std::vector<CSpoj*> candidates;
  GetAllWiresFromCurrentLayer(candidates);
  std::vector<QSpojSegment> scratch;
  for (CSpoj* wire : candidates)
    if (wire && wire->GetCrossedSpojSegment(scratch, a, b) &&
        std::find(wires.begin(), wires.end(), wire) == wires.end())
      wires.push_back(wire);
}

void QDocSxe::NameWiresOfCables() {
  std::vector<QCableSymbol*> symbols;
  GetAllCableSymbols(symbols);
  if (symbols.empty()) return;
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  // A wire that carries the name of a cable of the page and that no symbol of it crosses
  // now (moved out of it, or a piece of a wire the cable crossed elsewhere) is in no cable.
  std::set<CString> names;
  for (QCableSymbol* symbol : symbols)
    if (symbol) names.insert(symbol->GetName());
  for (CSpoj* wire : wires)
    if (wire && !wire->GetCable().IsEmpty() && names.count(wire->GetCable())) wire->SetCable(CString());
  std::vector<QSpojSegment> scratch;
  for (QCableSymbol* symbol : symbols) {
    if (!symbol) continue;
    CPoint a, b;
    symbol->Position2EndPoints(a, b);
    const CString name = symbol->GetName();
    for (CSpoj* wire : wires) {
      scratch.clear();
      if (wire && wire->GetCrossedSpojSegment(scratch, a, b)) wire->SetCable(name);
    }
  }
}

void QDocSxe::FindCableSymbol(const CString& name, std::vector<QCableSymbol*>& symbols) const {
  std::vector<QCableSymbol*> all;
  GetAllCableSymbols(all);
  for (QCableSymbol* symbol : all)
    if (symbol && !symbol->GetSkipList() && symbol->GetName() == name) symbols.push_back(symbol);
}

bool QDocSxe::Get_Wires_Crossed_By_Cable_Name(const CString& name, std::vector<CSpoj*>& wires, CString& page,
                                              CString& zone) {
  std::vector<QCableSymbol*> symbols;
  FindCableSymbol(name, symbols);
  for (const QCableSymbol* symbol : symbols) {
    GetPageAndZoneSeparately(symbol, page, zone);
    CPoint a;
    CPoint b;
    symbol->Position2EndPoints(a, b);
    Get_Crossed_Spojs(wires, a, b);
  }
  return !symbols.empty();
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
  for (QCableSymbol* symbol : symbols) {
    if (symbol->GetName() != oldName) continue;
    symbol->SetName(newName);
    if (!oldName.IsEmpty()) continue;
    // A symbol without a name: the wires of no cable are not all its own, only those it
    // crosses.
    CPoint a, b;
    symbol->Position2EndPoints(a, b);
    std::vector<CSpoj*> crossed;
    Get_Crossed_Spojs(crossed, a, b);
    for (CSpoj* wire : crossed)
      if (wire->GetCable().IsEmpty()) wire->SetCable(newName);
  }
  if (!oldName.IsEmpty()) ReplaceCableOfWires(m_layers, oldName, newName);
}
