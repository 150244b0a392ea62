#pragma once
// A large diagram built in memory for the speed benchmarks: drawing pages of placed
// symbols of a few parts, with references, types and an attribute, spread over layers.
#include <memory>
#include <string>

#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "electrical/CElem.h"

namespace bench {

// Fills the diagram with `symbols` symbols spread over `pages` pages of two layers each.
inline void BuildDiagram(QCollectionPages& diagram, int symbols, int pages) {
  static const wchar_t* kParts[][3] = {
      {L"B-K", L"Relays\\Relay.zdg", L"-K"},
      {L"B-R", L"Passive\\Resistor.zdg", L"R"},
      {L"B-C", L"Passive\\Capacitor.zdg", L"C"},
      {L"B-Q", L"Protection\\Breaker.zdg", L"-Q"},
      {L"B-X", L"Terminals\\Terminal.zdg", L"-X"},
  };
  CString xml = L"<repo>";
  for (const auto& p : kParts) xml += CString(L"<zdg name=\"") + p[1] + L"\" lG=\"" + p[0] + L"\"/>";
  xml += L"</repo>";
  CMarkup repo{xml};
  repo.FindElem(L"repo");
  diagram.GetRepository()->LoadFromXml(&repo, false);
  for (const auto& p : kParts)
    if (QDocZdg* pd = diagram.GetRepository()->GetPdVolatile(p[0]); pd && pd->GetLayers().GetCount() == 0)
      pd->OnNewDocument();

  const int perPage = (symbols + pages - 1) / pages;
  int placed = 0;
  for (int pg = 0; pg < pages && placed < symbols; ++pg) {
    auto page = std::make_shared<QDocSxe>(&diagram);
    page->SetName(CString(std::to_wstring(pg + 1).c_str()));
    page->AddLayer(L"Power");
    page->AddLayer(L"Control");
    for (int i = 0; i < perPage && placed < symbols; ++i, ++placed) {
      const auto& part = kParts[placed % 5];
      page->SetCurrentLayer(i % 2);
      const int x = 100 + (i % 40) * 200;
      const int y = 100 + (i / 40) * 200;
      auto* symbol = new CElem(CRect(x, y, x + 100, y + 100), part[0], page.get(), 1.0);
      symbol->SetAttribValue(L"_ref", CString(part[2]) + CString(std::to_wstring(placed / 5 + 1).c_str()));
      symbol->SetAttribValue(L"_type", CString(L"T") + CString(std::to_wstring(placed % 17).c_str()));
      symbol->SetAttribValue(L"maker", placed % 3 ? L"ACME" : L"Other");
      page->Add(symbol);
    }
    diagram.AddPage(QOnePage(page));
  }
}

}  // namespace bench
