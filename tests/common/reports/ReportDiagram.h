#pragma once
// A diagram made in memory for report tests: parts in the repository by GUID, drawing
// pages with named layers, and symbols placed with their reference, type and attributes.
#include <memory>
#include <utility>
#include <vector>

#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"

namespace testutil {

// The English texts for the lifetime of the object, whatever the user's language.
class EnglishTexts {
 public:
  EnglishTexts() {
    QTranslator::DeleteTranslator();
    QSettings::GetInstance()->SetLang(L"english");
  }
  ~EnglishTexts() { QTranslator::DeleteTranslator(); }
};

class ReportDiagram {
 public:
  // Parts: (GUID, library path such as "Relays\\Relay.zdg"). The diagram is built in
  // target (a document's page collection) or, without one, in a collection of its own.
  explicit ReportDiagram(const std::vector<std::pair<CString, CString>>& parts, QCollectionPages* target = nullptr)
      : pages(target ? *target : m_own) {
    CString xml = L"<repo>";
    for (const auto& [guid, path] : parts) xml += L"<zdg name=\"" + path + L"\" lG=\"" + guid + L"\"/>";
    xml += L"</repo>";
    CMarkup repo{xml};
    repo.FindElem(L"repo");
    pages.GetRepository()->LoadFromXml(&repo, false);
    for (const auto& part : parts) {
      QDocZdg* pd = pages.GetRepository()->GetPdVolatile(part.first);
      if (pd && pd->GetLayers().GetCount() == 0) pd->OnNewDocument();
    }
  }

  // A drawing page with layers of these names; the first is current.
  QDocSxe* AddPage(const CString& name, const std::vector<CString>& layers = {L"0"}) {
    auto page = std::make_shared<QDocSxe>(&pages);
    page->SetName(name);
    for (const auto& layer : layers) page->AddLayer(layer);
    page->SetCurrentLayer(0);
    pages.AddPage(QOnePage(page));
    return page.get();
  }

  // A symbol on the page's current layer.
  CElem* AddSymbol(QDocSxe* page, const CString& guid, const CString& ref, const CString& type,
                   const std::vector<std::pair<CString, CString>>& attributes = {}) {
    auto* symbol = new CElem(CRect(100, 100, 120, 120), guid, page, 1.0);
    symbol->SetAttribValue(L"_ref", ref);
    symbol->SetAttribValue(L"_type", type);
    for (const auto& [name, value] : attributes) symbol->SetAttribValue(name, value);
    page->Add(symbol);
    return symbol;
  }

  ReportDiagram(const ReportDiagram&) = delete;
  ReportDiagram& operator=(const ReportDiagram&) = delete;

 private:
  QCollectionPages m_own;

 public:
  QCollectionPages& pages;
};

}  // namespace testutil
