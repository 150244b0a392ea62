/*
 * Lets a diagram page and a report page be handled as one kind of page. The constructors set at
 * most one of the two shared pointers, and the methods forward to whichever is there, asking the
 * diagram first. With neither, they fall back to a default value or do nothing, and some of them
 * log it.
 */
#include "documents/QOnePage.h"

#include <utility>

#include "documents/QDocSxe.h"
#include "documents/QOnePageProps.h"
#include "documents/QSummInfo.h"
#include "foundation/QLogger.h"
#include "reports/QReportGridBom.h"
#include "reports/QReportGridLoc.h"
#include "reports/QReportGridLop.h"
#include "reports/QReportGridLot.h"
#include "reports/QReportGridLow.h"
#include "reports/QReportPage.h"

namespace {
constexpr const wchar_t* kLogSource = L"..\\common\\QOnePage";
// The line is a parameter so that the log shows the caller's position, not this one.
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }
}  // namespace

QOnePage::QOnePage(std::shared_ptr<QDocSxe> page) : m_type(PAGE_TYPE_DRAWING), m_page(std::move(page)) {}

QOnePage::QOnePage(std::shared_ptr<QReportPage> report) : m_report(std::move(report)) {
  // Reads the member, because the parameter has been moved from and is empty by now.
  if (m_report) m_type = m_report->GetTypeOfPage();
}

QOnePage::QOnePage(TypesOfPages type) : m_type(type) {
  switch (type) {
    case PAGE_TYPE_BOM:
      m_report = std::make_shared<QReportGridBom>();
      break;
    case PAGE_TYPE_LOW:
      m_report = std::make_shared<QReportGridLow>();
      break;
    case PAGE_TYPE_LOP:
      m_report = std::make_shared<QReportGridLop>();
      break;
    case PAGE_TYPE_LOC:
      m_report = std::make_shared<QReportGridLoc>();
      break;
    case PAGE_TYPE_LOT:
      m_report = std::make_shared<QReportGridLot>();
      break;
    // Any other type, the drawing type included, leaves the page without content, although m_type
    // keeps the type asked for.
    default:
      Log(__LINE__);
      break;
  }
}

CString QOnePage::GetName() const {
  if (m_page) return m_page->GetName();
  if (m_report) return m_report->GetName();
  return L"unknown Q";
}

QOnePageProps* QOnePage::GetProps() const {
  if (m_page) return m_page->GetProps();
  if (m_report) return m_report->GetProps();
  return nullptr;
}

QSummInfo* QOnePage::GetSummInfo() const {
  QOnePageProps* props = GetProps();
  if (!props) {
    Log(__LINE__);
    return nullptr;
  }
  return props->GetSummInfo();
}

void QOnePage::SetSummary(const QSummInfo* summary, QCollectionPages* pages) const {
  if (m_page) {
    m_page->SetSummary(summary);
  } else if (m_report) {
    m_report->SetSummary(summary, pages);
  } else {
    Log(__LINE__);
  }
}

EnumPageOri QOnePage::GetPageOri() const {
  if (m_page) return m_page->GetPageOri();
  if (m_report) return m_report->GetPageOri();
  return PAGE_ORI_PORTRAIT;
}

// Only a report needs the page collection here; a diagram page works from its own data.
void QOnePage::RecalculatePageSize(QCollectionPages* pages) const {
  if (m_page) m_page->RecalculatePageSize();
  if (m_report) m_report->RecalculatePageSize(pages);
}

void QOnePage::AddSysVarsToSummary(QCollectionPages* pages) const {
  if (m_page) m_page->AddSysVarsToSummary();
  if (m_report) m_report->AddSysVarsToSummary(pages);
}

// False also when the page has no properties, without logging.
bool QOnePage::GetShowTb() const {
  const QOnePageProps* props = GetProps();
  return props && props->GetKbxPosition()->GetUseTb() != 0;
}

void QOnePage::OnEndPrinting(CDC* dc, CPrintInfo* info) const {
  // Leaves before GetSummInfo, which logs when there are no properties.
  if (IsEmpty()) return;
  if (QSummInfo* summary = GetSummInfo()) summary->ClearPcsPcsc();
  if (m_report) m_report->OnEndPrinting(dc, info);
}
