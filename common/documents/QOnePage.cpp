#include "documents/QOnePage.h"

#include "documents/QDocSxe.h"
#include "foundation/QLogger.h"
#include "reports/QReportGridBom.h"
#include "reports/QReportGridLoc.h"
#include "reports/QReportGridLop.h"
#include "reports/QReportGridLot.h"
#include "reports/QReportGridLow.h"

namespace {
constexpr const wchar_t* kLogSource = L"..\\common\\QOnePage";
}

QOnePage::QOnePage(std::shared_ptr<QDocSxe> page) : m_type(PAGE_TYPE_DRAWING), m_page(std::move(page)) {}

QOnePage::QOnePage(std::shared_ptr<QReportPage> report) : m_report(std::move(report)) {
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
    default:
      QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
      break;
  }
}

QSummInfo* QOnePage::GetSummInfo() const {
  if (m_report) return m_report->GetProps()->GetSummInfo();
  if (m_page) return m_page->GetProps()->GetSummInfo();
  return nullptr;
}
