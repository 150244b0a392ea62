#include "documents/QCollectionPages.h"

#include <algorithm>

#include "Markup.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "electrical/CElem.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "reports/QConfRepCols.h"
#include "reports/QReportGridBom.h"
#include "reports/QReportPage.h"

namespace {
constexpr const wchar_t* kLogSource = L"..\\common\\QCollectionPages";
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

constexpr const wchar_t* kElemPageReport = L"pageReport";
constexpr const wchar_t* kAttrType = L"type";
}  // namespace

QCollectionPages::QCollectionPages() = default;

QCollectionPages::~QCollectionPages() = default;

bool QCollectionPages::RenameCable(const CString& oldName, const CString& newName) {
  if (oldName == newName) return true;
  if (m_cables.Find(newName)) return false;
  m_cables.RenameCable(oldName, newName);
  // Each page renames its own cable symbols and wires (QDocSxe::RenameCable); the page of
  // the symbol being edited does so for itself.
  return true;
}

bool QCollectionPages::Set_Print_Report_Settings(const QPrintReportsSettings& settings) {
  if (settings == m_printReportsSettings) return false;
  m_printReportsSettings = settings;
  m_printReportsSettings.SetToRegistry();
  return true;
}

// ------------------------------------------------------------------ page list

QOnePage QCollectionPages::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return QOnePage();
  return m_pages[static_cast<size_t>(index)];
}

int QCollectionPages::GetPageType(int index) const {
  if (index < 0 || index >= GetCount()) return 0;
  return m_pages[static_cast<size_t>(index)].GetType();
}

int QCollectionPages::GetPageIndex(const QReportPage* report) const {
  if (!report) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (m_pages[static_cast<size_t>(i)].GetReport() == report) return i;
  return -1;
}

int QCollectionPages::GetPageIndex(const QDocSxe* page) const {
  if (!page) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (m_pages[static_cast<size_t>(i)].GetDoc() == page) return i;
  return -1;
}

int QCollectionPages::GetPageIndexTb(const QReportPage* report) const {
  const int index = GetPageIndex(report);
  if (index < 0) return 0;
  // Drawing pages show the diagram's title block; report pages say whether they show one.
  int ordinal = 0;
  for (int i = 0; i <= index; ++i) {
    const QReportPage* r = m_pages[static_cast<size_t>(i)].GetReport();
    if (!r || r->GetProps()->GetKbxPosition()->GetUseTb()) ++ordinal;
  }
  return ordinal;
}

void QCollectionPages::SaveReportPage(CMarkup* writer, QReportPage* report) {
  if (!writer || !report) return;
  writer->AddElem(kElemPageReport);
  report->SaveToXml(writer);
}

QOnePage QCollectionPages::LoadReportPage(CMarkup* reader) {
  if (!reader) return QOnePage();
  const int type = QUtilsConvert::String2Int(reader->GetAttrib(kAttrType));
  QOnePage page(static_cast<TypesOfPages>(type));
  QReportPage* report = page.GetReport();
  if (!report) {
    Log(__LINE__);
    return QOnePage();
  }
  report->LoadFromXml(reader, GetRepository());
  AddPage(page);
  report->AddSysVarsToSummary(this);
  return page;
}

// ------------------------------------------------------------------ reports

std::shared_ptr<QConfRepCols> QCollectionPages::GetConfColumns(TypesOfPages type) {
  if (type < PAGE_TYPE_LOP || type > PAGE_TYPE_LOT) return nullptr;
  auto& columns = m_confColumns[type];
  if (!columns) columns = std::make_shared<QConfRepCols>();
  return columns;
}

void QCollectionPages::GetCElemsForBill(std::vector<CElem*>* out, const std::vector<CString>& layers,
                                        const std::vector<CString>& include,
                                        const std::vector<CString>& exclude) const {
  if (!out) return;
  std::vector<CString> wanted;
  for (CString name : layers) {
    name.Trim();
    wanted.push_back(name);
  }
  std::vector<CElem*> found;
  for (const auto& entry : m_pages) {
    const QDocSxe* page = entry.GetDoc();
    if (!page) continue;
    const QLayersCollection& pageLayers = page->GetLayers();
    for (int l = 0; l < pageLayers.GetCount(); ++l) {
      const QLayer* layer = pageLayers.GetAt(l);
      if (!layer) continue;
      if (!wanted.empty()) {
        CString name = layer->GetName();
        name.Trim();
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) continue;
      }
      found.clear();
      layer->GetAllCElems(found);
      for (CElem* symbol : found) {
        if (!symbol || symbol->GetSkipBillMaterial()) continue;
        if (QReportGridBom::Bom_Filter_Symbol(symbol->GetName(), include, exclude)) out->push_back(symbol);
      }
    }
  }
}

CString QCollectionPages::GetPageAndZone(const CElem* symbol) {
  return symbol ? symbol->GetPageAndZone() : CString();
}
