// Queries and changes that span every drawing page of a diagram: the objects of all pages,
// cross references between the parts of a component, and cables followed across pages.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "documents/CSoucastky.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsText.h"
#include "reports/WireWithElemsRecord.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QCollectionPages";
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

CString NameOf(const CSpoj* wire) { return const_cast<CSpoj*>(wire)->GetWireName(); }

}  // namespace

// ---- objects of every drawing page

void QCollectionPages::GetAllCElems(std::vector<CElem*>& symbols) const {
  for (const QOnePage& entry : m_pages)
    if (const QDocSxe* page = entry.GetDoc()) page->GetAllCElems(symbols);
}

void QCollectionPages::GetAllCElems(std::vector<CElem*>& symbols, const CStringArray& layerNames) const {
  for (const QOnePage& entry : m_pages)
    if (const QDocSxe* page = entry.GetDoc()) page->GetAllCElems(symbols, layerNames);
}

void QCollectionPages::GetAllElems(CSoucastky& objects) const {
  for (const QOnePage& entry : m_pages)
    if (const QDocSxe* page = entry.GetDoc()) page->GetAllElems(objects);
}

void QCollectionPages::GetAllWires(std::vector<CSpoj*>& wires) const {
  for (const QOnePage& entry : m_pages)
    if (const QDocSxe* page = entry.GetDoc()) page->GetAllWires(wires);
}

void QCollectionPages::Get_All_Connections(std::vector<QPoly*>& connections) const {
  for (const QOnePage& entry : m_pages)
    if (const QDocSxe* page = entry.GetDoc()) page->Get_All_Connections(connections);
}

void QCollectionPages::GetAllCableSymbols(std::vector<QCableSymbol*>& symbols) const {
  for (const QOnePage& entry : m_pages)
    if (const QDocSxe* page = entry.GetDoc()) page->GetAllCableSymbols(symbols);
}

void QCollectionPages::Fill_Map_Celems(std::map<int, std::vector<CElem*>>& symbols) const {
  for (int i = 0; i < GetCount(); ++i)
    if (const QDocSxe* page = (*this)[i]) page->GetAllCElems(symbols[i]);
}

void QCollectionPages::Search(const CString& what, std::vector<std::pair<CDrawObj*, CString>>& found) const {
  for (const QOnePage& entry : m_pages)
    if (const QDocSxe* page = entry.GetDoc()) page->Search(what, found);
}

bool QCollectionPages::GetPageLayer(const CDrawObj* obj, int& page, int& layer) const {
  for (int i = 0; i < GetCount(); ++i) {
    const QDocSxe* doc = (*this)[i];
    if (doc && doc->GetObjectLayer(obj, layer)) {
      page = i;
      return true;
    }
  }
  return false;
}

void QCollectionPages::Get_Intersections_Wires(const CPoint& a, const CPoint& b,
                                               std::vector<QSpojSegment>& segments) const {
  if (a.x != b.x && a.y != b.y) return;
  if (QDocSxe* page = CurrentDoc()) page->Get_Crossed_Spoj_Points(segments, a, b);
}

// ---- cross references of symbols

namespace {

CRect TableRect(const CElem* symbol) {
  CRect r(0, 0, 0, 0);
  if (CDrawObj* table = symbol->GetRefTable()) {
    r = table->GetPosition();
    r.NormalizeRect();
  }
  return r;
}

// The wire numbers near the tables that came, went or moved are laid out anew, page by
// page. Whether any table did.
bool LayOutNumbersNearMovedTables(const std::vector<CElem*>& symbols, const std::vector<CRect>& tablesBefore) {
  std::map<QDocSxe*, std::vector<CRect>> areas;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (!symbols[i]) continue;
    const CRect after = TableRect(symbols[i]);
    if (after == tablesBefore[i]) continue;
    QDocSxe* page = symbols[i]->GetDiagram();
    if (!page) continue;
    for (const CRect& r : {tablesBefore[i], after})
      if (!r.IsRectNull()) areas[page].push_back(r);
  }
  for (auto& [page, near] : areas) page->LayOutWireNumbersNear(near);
  return !areas.empty();
}

}  // namespace

void QCollectionPages::SetupSymbolsLinks(bool numbers) {
  m_linkedRefs.clear();
  if (!CurrentDoc()) return;
  // Every page's symbols, in the pages' order; where each page's begin.
  std::vector<CElem*> symbols;
  std::vector<size_t> pageStart;
  pageStart.reserve(m_pages.size() + 1);
  for (const QOnePage& entry : m_pages) {
    pageStart.push_back(symbols.size());
    if (const QDocSxe* page = entry.GetDoc()) page->GetAllCElems(symbols);
  }
  pageStart.push_back(symbols.size());
  // Where each table stood, and so where it stands after: the wire numbers around one
  // that came, went or moved are laid out anew.
  std::vector<CRect> tablesBefore(symbols.size());
  for (size_t i = 0; i < symbols.size(); ++i)
    if (symbols[i]) tablesBefore[i] = TableRect(symbols[i]);
  auto layOutNumbers = [&] {
    if (numbers) LayOutNumbersNearMovedTables(symbols, tablesBefore);
  };
  if (!QSettings::GetInstance()->GetSettingsSymbols()->GetUse_cross_ref_symbols()) {
    for (CElem* symbol : symbols)
      if (symbol) symbol->DeleteRefTable();
    layOutNumbers();
    return;
  }
  CElem::BeginRefTablePass();

  m_components.Clear();
  // The tables of every page are placed against an index of that page.
  std::vector<std::unique_ptr<QDocSxe::IndexScope>> indexed;
  for (int i = 0; i < GetCount(); ++i)
    if (const QDocSxe* page = (*this)[i]) indexed.push_back(std::make_unique<QDocSxe::IndexScope>(page));
  // Each symbol's reference, read once, and its component: the reference's start (as
  // QComponents::GetComponentName cuts it), looked at in place.
  std::vector<CString> refs(symbols.size());
  std::vector<std::wstring_view> componentOf(symbols.size());
  // Whether a component has parts of two references or more: the first reference seen;
  // and the component of that name once it is set up.
  struct References {
    const CString* first = nullptr;
    bool several = false;
    const QComponent* component = nullptr;
  };
  std::unordered_map<std::wstring_view, References> references;
  references.reserve(symbols.size());
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (!symbols[i]) continue;
    refs[i] = symbols[i]->GetRefText();
    if (refs[i].IsEmpty()) continue;
    const int dot = refs[i].Find(L'.');
    componentOf[i] = std::wstring_view(refs[i].str()).substr(0, dot > 0 ? static_cast<size_t>(dot) : std::wstring_view::npos);
    References& seen = references[componentOf[i]];
    if (!seen.first) seen.first = &refs[i];
    else if (!seen.several && *seen.first != refs[i]) seen.several = true;
  }
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (!symbols[i] || refs[i].IsEmpty() || !references[componentOf[i]].several) continue;
    CString pageName;
    CString zone;
    QDocSxe::GetPageAndZoneSeparately(symbols[i], pageName, zone);
    const QDocSxe* page = symbols[i]->GetDiagram();
    m_components.AddSymbolToComponent(refs[i], GetPageIndex(page) + 1, pageName, zone);
  }
  // Only a component of several references was set up.
  for (auto& [name, seen] : references)
    if (seen.several) seen.component = m_components.GetComponent(CString(name));
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (!symbols[i] || refs[i].IsEmpty()) continue;
    if (const QComponent* found = references[componentOf[i]].component)
      symbols[i]->UpdateQRefTable(found);
    else
      symbols[i]->DeleteRefTable();
  }
  layOutNumbers();
  references.clear();
  componentOf.clear();
  m_linkedRefs.resize(m_pages.size());
  for (size_t p = 0; p < m_pages.size(); ++p) {
    std::vector<CString>& kept = m_linkedRefs[p];
    kept.reserve(pageStart[p + 1] - pageStart[p]);
    for (size_t i = pageStart[p]; i < pageStart[p + 1]; ++i) kept.push_back(std::move(refs[i]));
  }
}

bool QCollectionPages::SetupSymbolsLinksOfReadPages(const std::vector<int>& indexes) {
  if (indexes.empty() || m_linkedRefs.size() != m_pages.size()) return false;
  std::vector<const QDocSxe*> read;
  std::vector<CElem*> symbols;
  for (int i : indexes) {
    if (i < 0 || i >= GetCount()) return false;
    const QDocSxe* page = (*this)[i];
    if (!page) return false;
    symbols.clear();
    page->GetAllCElems(symbols);
    const std::vector<CString>& before = m_linkedRefs[static_cast<size_t>(i)];
    if (symbols.size() != before.size()) return false;
    for (size_t k = 0; k < symbols.size(); ++k)
      if (!symbols[k] || symbols[k]->GetRefText() != before[k]) return false;
    read.push_back(page);
  }
  return SetupSymbolsLinksOfMovedPages(read);
}

bool QCollectionPages::SetupSymbolsLinksOfMovedPages(const std::vector<const QDocSxe*>& moved, bool* tablesMoved) {
  if (!CurrentDoc() || moved.empty() || !QSettings::GetInstance()->GetSettingsSymbols()->GetUse_cross_ref_symbols())
    return false;
  // The symbols of the pages moved on, in the order of a whole linking.
  std::vector<CElem*> symbols;
  std::vector<const QComponent*> componentOf;
  std::vector<int> pageOf;
  for (int i = 0; i < GetCount(); ++i) {
    QDocSxe* page = (*this)[i];
    if (!page || std::find(moved.begin(), moved.end(), page) == moved.end()) continue;
    page->GetAllCElems(symbols);
    pageOf.resize(symbols.size(), i);
  }
  // Each part of a component on those pages stands in the zone the component lists for
  // it, in the component's order, and the component lists no other part there.
  // (References do not change with moves, and so neither does which components have
  // several references: those the last linking set up.)
  struct Listed {
    const QComponent* component;
    int pageNo;
    bool operator==(const Listed& o) const { return component == o.component && pageNo == o.pageNo; }
  };
  struct ListedHash {
    size_t operator()(const Listed& l) const { return std::hash<const void*>()(l.component) ^ static_cast<size_t>(l.pageNo); }
  };
  std::unordered_map<Listed, size_t, ListedHash> next;
  componentOf.resize(symbols.size(), nullptr);
  std::vector<bool> hasRef(symbols.size(), false);
  for (size_t i = 0; i < symbols.size(); ++i) {
    CElem* symbol = symbols[i];
    if (!symbol || symbol->GetDiagram() != (*this)[pageOf[i]]) return false;
    const CString ref = symbol->GetRefText();
    if (ref.IsEmpty()) continue;
    hasRef[i] = true;
    const QComponent* component = m_components.GetComponent(QComponents::GetComponentName(ref));
    if (!component) continue;
    componentOf[i] = component;
    const int pageNo = pageOf[i] + 1;
    const std::vector<QComponent::Symbol>& parts = component->GetSymbols();
    size_t& at = next[Listed{component, pageNo}];
    while (at < parts.size() && parts[at].pageNo != pageNo) ++at;
    if (at >= parts.size()) return false;
    CString pageName;
    CString zone;
    QDocSxe::GetPageAndZoneSeparately(symbol, pageName, zone);
    const QComponent::Symbol& part = parts[at++];
    if (part.ref != ref || part.page != pageName || part.zone != zone) return false;
  }
  for (const auto& [listed, at] : next) {
    const std::vector<QComponent::Symbol>& parts = listed.component->GetSymbols();
    if (std::any_of(parts.begin() + static_cast<std::ptrdiff_t>(at), parts.end(),
                    [&listed = listed](const QComponent::Symbol& part) { return part.pageNo == listed.pageNo; }))
      return false;
  }
  // A component without parts on those pages names none of their symbols either way.
  for (int i = 0; i < m_components.GetCount(); ++i)
    for (const QComponent::Symbol& part : m_components.GetAt(i)->GetSymbols())
      if (part.pageNo >= 1 && part.pageNo <= GetCount() &&
          std::find(moved.begin(), moved.end(), (*this)[part.pageNo - 1]) != moved.end() &&
          !next.count(Listed{m_components.GetAt(i), part.pageNo}))
        return false;
  // The linking: the tables elsewhere stand as it would place them. A table keeps clear
  // of what lies on its own page only, so those of other pages are never asked whether
  // they are still to be placed in this pass, and are left alone.
  CElem::BeginRefTablePass();
  std::vector<std::unique_ptr<QDocSxe::IndexScope>> indexed;
  for (const QDocSxe* page : moved)
    if (page && GetPageIndex(page) >= 0) indexed.push_back(std::make_unique<QDocSxe::IndexScope>(page));
  std::vector<CRect> tablesBefore(symbols.size());
  for (size_t i = 0; i < symbols.size(); ++i) tablesBefore[i] = TableRect(symbols[i]);
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (!hasRef[i]) continue;
    if (componentOf[i]) symbols[i]->UpdateQRefTable(componentOf[i]);
    else symbols[i]->DeleteRefTable();
  }
  const bool anyMoved = LayOutNumbersNearMovedTables(symbols, tablesBefore);
  if (tablesMoved) *tablesMoved = anyMoved;
  return true;
}

// ---- cables across pages

QCables QCollectionPages::GetCables(bool includeExcluded) const {
  QCables cables;
  std::vector<QCableSymbol*> symbols;
  GetAllCableSymbols(symbols);
  for (const QCableSymbol* symbol : symbols) {
    if (!symbol || (symbol->GetSkipList() && !includeExcluded)) continue;
    QCable cable;
    symbol->GetCable(cable);
    cables.Add(cable);
  }
  return cables;
}

void QCollectionPages::UpdateCableType(const CString& name, const CString& type) {
  std::vector<QCableSymbol*> symbols;
  GetAllCableSymbols(symbols);
  for (QCableSymbol* symbol : symbols)
    if (symbol && symbol->GetName() == name) symbol->SetCableType(type);
}

void QCollectionPages::UpdateCableLen(const CString& name, double length) {
  std::vector<QCableSymbol*> symbols;
  GetAllCableSymbols(symbols);
  for (QCableSymbol* symbol : symbols)
    if (symbol && symbol->GetName() == name) symbol->SetCableLen(length);
}

void QCollectionPages::UpdateCableAttribute(const CString& name, const CString& attribute, const CString& value) {
  std::vector<QCableSymbol*> symbols;
  GetAllCableSymbols(symbols);
  for (QCableSymbol* symbol : symbols)
    if (symbol && symbol->GetName() == name) symbol->SetAttribValue(attribute, value);
}

void QCollectionPages::ChangeCableOfWires(const CString& oldName, const CString& newName) {
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  for (CSpoj* wire : wires)
    if (wire && wire->GetCable() == oldName) wire->SetCable(newName);
}

void QCollectionPages::DeleteCable(const CString& name) {
  m_cables.DeleteCable(name);
  ChangeCableOfWires(name, CString());
}

void QCollectionPages::Assign_Cablename_To_Wires_Crossed_By_Cable_Symbol() {
  // Cleared first: a wire that no cable symbol crosses any more must not keep the cable
  // in the reports.
  std::vector<CSpoj*> wires;
  GetAllWires(wires);
  for (CSpoj* wire : wires)
    if (wire) wire->SetCable(CString());

  std::vector<QCableSymbol*> symbols;
  GetAllCableSymbols(symbols);
  for (QCableSymbol* symbol : symbols) {
    if (!symbol) continue;
    QDocSxe* page = dynamic_cast<QDocSxe*>(symbol->GetDocument());
    if (!page) {
      Log(__LINE__);
      continue;
    }
    CPoint a;
    CPoint b;
    symbol->Position2EndPoints(a, b);
    std::vector<CSpoj*> crossed;
    page->Get_Crossed_Spojs(crossed, a, b);
    const CString name = symbol->GetName();
    for (CSpoj* wire : crossed) wire->SetCable(name);
  }
}

void QCollectionPages::Get_Wires_With_Elems_Crossed_by_Cable(std::vector<WireWithElemsRecord>& records,
                                                             const CString& name, CString& page,
                                                             CString& zone) const {
  std::vector<CSpoj*> wires;
  for (const QOnePage& entry : m_pages)
    if (QDocSxe* doc = entry.GetDoc()) doc->Get_Wires_Crossed_By_Cable_Name(name, wires, page, zone);

  for (CSpoj* wire : wires) {
    WireWithElemsRecord record;
    record.SetSpoj(wire);
    const QDocSxe* doc = dynamic_cast<const QDocSxe*>(wire->GetDocument());
    if (!doc) {
      Log(__LINE__);
      records.push_back(record);
      continue;
    }
    // Each end at the pin it lies on, else at the device its net leads to.
    for (const bool first : {true, false}) {
      CString label;
      CElem* symbol = doc->Get_CElem_Connected_To_Wire(first, wire, label);
      if (!symbol) symbol = doc->Get_CElem_On_Net_Of_Wire_End(first, wire, label);
      if (first) {
        record.SetElem1(symbol);
        record.SetElemOutletNo1(label);
      } else {
        record.SetElem2(symbol);
        record.SetElemOutletNo2(label);
      }
    }
    // Where each end lies ("/page.zone"), as the list of wires gives it.
    record.SetSectorFrom(QDocSxe::GetPageAndZone(wire, true));
    record.SetSectorTo(QDocSxe::GetPageAndZone(wire, false));

    // One end found, the other not: the wire goes on on another page under its name.
    if ((record.GetElem1() == nullptr) != (record.GetElem2() == nullptr)) {
      const int here = GetPageIndex(doc);
      const CString wireName = NameOf(wire);
      std::vector<int> order;
      for (int i = here - 1; i >= 0; --i) order.push_back(i);
      for (int i = here + 1; i < GetCount(); ++i) order.push_back(i);
      CElem* found = nullptr;
      CString foundLabel;
      CString foundSector;  // where the wire of that name meets the symbol
      for (const int i : order) {
        const QDocSxe* other = (*this)[i];
        if (!other || wireName.IsEmpty()) continue;
        std::vector<CSpoj*> otherWires;
        other->GetAllWires(otherWires);
        for (const CSpoj* candidate : otherWires) {
          if (!candidate || NameOf(candidate) != wireName) continue;
          for (const bool first : {true, false}) {
            foundLabel.Empty();
            found = other->Get_CElem_Connected_To_Wire(first, candidate, foundLabel);
            if (!found) continue;
            foundSector = QDocSxe::GetPageAndZone(candidate, first);
            break;
          }
          if (found) break;
        }
        if (found) break;
      }
      if (found && !record.GetElem1()) {
        record.SetElem1(found);
        record.SetElemOutletNo1(foundLabel);
        record.SetSectorFrom(foundSector);
      } else if (found) {
        record.SetElem2(found);
        record.SetElemOutletNo2(foundLabel);
        record.SetSectorTo(foundSector);
      }
    }
    records.push_back(record);
  }
}

void QCollectionPages::Get_Cable_Connected_Refs(bool asLines, const CString& name, CString& firstEnds,
                                                CString& lastEnds, CString& wireNames, CString& page,
                                                CString& zone) const {
  std::vector<WireWithElemsRecord> records;
  Get_Wires_With_Elems_Crossed_by_Cable(records, name, page, zone);
  std::vector<CString> names;
  std::vector<CString> firsts;
  std::vector<CString> lasts;
  auto endText = [](const CElem* symbol, const CString& pin) {
    return symbol ? symbol->GetRefText() + L":" + pin : CString();
  };
  for (const WireWithElemsRecord& record : records) {
    if (!record.GetSpoj()) continue;
    names.push_back(record.GetSpoj()->GetWireName());
    firsts.push_back(endText(record.GetElem1(), record.GetElemOutletNo1()));
    lasts.push_back(endText(record.GetElem2(), record.GetElemOutletNo2()));
  }
  auto join = [](const std::vector<CString>& items, const wchar_t* separator) {
    CString text;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) text += separator;
      text += items[i];
    }
    return text;
  };
  if (asLines) {
    firstEnds = join(firsts, L"\r\n");
    lastEnds = join(lasts, L"\r\n");
    wireNames = join(names, L"\r\n");
  } else {
    firstEnds = QUtilsText::Vector2Csv_Merge_1st_Part(firsts);
    lastEnds = QUtilsText::Vector2Csv_Merge_1st_Part(lasts);
    wireNames = join(names, L"; ");
  }
}
