// The page collection's netlist, connection check and numbering of wires, symbols and
// cables: everything that must see the wires and symbols of all drawing pages at once.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/CSoucastky.h"
#include "documents/IndexGroups.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "drawing/DrawPoly.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QComponents.h"
#include "electrical/QJunction.h"
#include "electrical/QUzel.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsText.h"

namespace {

// The drawing pages of the collection in page order.
std::vector<QDocSxe*> DrawingPages(const QCollectionPages& pages) {
  std::vector<QDocSxe*> out;
  for (int i = 0; i < pages.GetCount(); ++i) {
    const QOnePage entry = pages.GetAt(i);
    if (entry.GetType() == PAGE_TYPE_DRAWING && entry.GetDoc() != nullptr) out.push_back(entry.GetDoc());
  }
  return out;
}

std::vector<CSpoj*> PageWires(const QDocSxe* page) {
  std::vector<CSpoj*> out;
  for (int l = 0; l < page->GetLayers().GetCount(); ++l) page->GetLayers().GetAt(l)->GetAllWires(out);
  return out;
}

std::vector<QPoly*> PageConnections(const QDocSxe* page) {
  std::vector<QPoly*> out;
  for (int l = 0; l < page->GetLayers().GetCount(); ++l) page->GetLayers().GetAt(l)->Get_All_Connections(out);
  return out;
}

std::vector<CElem*> AllSymbols(const QCollectionPages& pages) {
  std::vector<CElem*> out;
  for (QDocSxe* page : DrawingPages(pages)) page->GetAllCElems(out);
  return out;
}

std::vector<QCableSymbol*> AllCables(const QCollectionPages& pages) {
  std::vector<QCableSymbol*> out;
  for (QDocSxe* page : DrawingPages(pages)) page->GetAllCableSymbols(out);
  return out;
}

using Groups = IndexGroups;

// The key under which names join: numbers by their value (05 and 5 are one), other
// names as they are; empty for an unnamed connection.
CString NameKey(const CString& name) {
  if (name.IsEmpty()) return CString();
  if (QUtilsText::IsStringNumeric(name))
    return CString(L"#") + CString(std::to_wstring(QUtilsConvert::String2Int(name)).c_str());
  return CString(L"=") + name;
}

// The component part of a reference ("-K1" of "-K1.1") and the rest (".1").
void SplitComponent(const CString& reference, CString& component, CString& rest) {
  component = QComponents::GetComponentName(reference);
  rest = reference.Mid(component.GetLength());
}

CString Join(const CString& prefix, int number) {
  return prefix + CString(std::to_wstring(number).c_str());
}

// Joins the wires among all[from, to), the connections of one page, that CSpoj::IsConnected
// tells connected: an end of one on the other, or both passing one junction of the current
// layer of the page of the first (in page order) of the two. The pairs asked are only those
// whose boxes meet, and each junction joins the wires that pass it, so that a page of
// thousands of wires does not ask every pair and look through every junction for each.
void JoinConnectedWiresOfPage(const std::vector<QPoly*>& all, size_t from, size_t to, Groups& groups) {
  struct Box {
    size_t index;
    CSpoj* wire;
    long long left, top, right, bottom;
  };
  std::vector<Box> boxes;
  long long farthest = 0;
  for (size_t i = from; i < to; ++i) {
    auto* wire = dynamic_cast<CSpoj*>(all[i]);
    // A wire of fewer than two points is connected to nothing.
    if (wire == nullptr || wire->GetPointsCount() < 2) continue;
    Box box{i, wire, 0, 0, 0, 0};
    bool firstPoint = true;
    for (const QPoint& q : wire->GetPoints()) {
      const CPoint p = q.ToCPoint();
      if (firstPoint) {
        box.left = box.right = p.x;
        box.top = box.bottom = p.y;
        firstPoint = false;
      }
      box.left = std::min<long long>(box.left, p.x);
      box.right = std::max<long long>(box.right, p.x);
      box.top = std::min<long long>(box.top, p.y);
      box.bottom = std::max<long long>(box.bottom, p.y);
      farthest = std::max({farthest, std::llabs(static_cast<long long>(p.x)), std::llabs(static_cast<long long>(p.y))});
    }
    boxes.push_back(box);
  }

  // Ends on another wire: a point a wire takes as its hit lies within a few units of the
  // wire's box; the margin also covers the rounding of the nearest point on a slanted
  // segment, which grows with the size of the numbers.
  const long long margin = 16 + (farthest >> 16);
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&boxes](size_t a, size_t b) {
    return boxes[a].left != boxes[b].left ? boxes[a].left < boxes[b].left : a < b;
  });
  for (size_t k = 0; k < order.size(); ++k) {
    const Box& a = boxes[order[k]];
    for (size_t m = k + 1; m < order.size(); ++m) {
      const Box& b = boxes[order[m]];
      if (b.left - margin > a.right + margin) break;
      if (b.top - margin > a.bottom + margin || a.top - margin > b.bottom + margin) continue;
      if (groups.Find(a.index) == groups.Find(b.index)) continue;
      if (a.wire->TestHit(b.wire) == 1 || b.wire->TestHit(a.wire) == 1) groups.Unite(a.index, b.index);
    }
  }

  // Junctions: those of the current layer of each wire's page (the page's own, but a wire
  // may name another).
  std::map<QDocShared*, std::vector<std::pair<CPoint, size_t>>> junctionsOf;  // by x, then y
  std::vector<std::vector<size_t>> onJunction;  // the boxes that pass each junction
  std::vector<QDocShared*> junctionPage;
  std::vector<QDocShared*> pageOfBox(boxes.size(), nullptr);
  for (size_t b = 0; b < boxes.size(); ++b) {
    QDocShared* page = boxes[b].wire->CDrawObj::GetDocument();
    pageOfBox[b] = page;
    if (page == nullptr || junctionsOf.count(page) != 0) continue;
    std::vector<std::pair<CPoint, size_t>>& junctions = junctionsOf[page];
    CSoucastky* objects = page->GetObjectsFromCurrentLayer();
    if (objects == nullptr) continue;
    for (int i = 0; i < objects->GetCount(); ++i) {
      CDrawObj* obj = objects->GetAt(i);
      if (obj == nullptr || obj->GetObjType() != CDrawObj::objJunction) continue;
      const auto* junction = dynamic_cast<const QJunction*>(obj);
      if (junction == nullptr) continue;
      junctions.emplace_back(junction->GetCentre(), onJunction.size());
      onJunction.emplace_back();
      junctionPage.push_back(page);
    }
    std::sort(junctions.begin(), junctions.end(), [](const auto& a, const auto& b) {
      return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
    });
  }
  if (onJunction.empty()) return;
  // Every wire against the junctions within its box of every page named: a junction a wire
  // passes lies on one of its straight segments.
  for (const auto& [page, junctions] : junctionsOf) {
    if (junctions.empty()) continue;
    for (size_t b = 0; b < boxes.size(); ++b) {
      const Box& box = boxes[b];
      auto it = std::lower_bound(junctions.begin(), junctions.end(), box.left,
                                 [](const auto& j, long long x) { return j.first.x < x; });
      for (; it != junctions.end() && it->first.x <= box.right; ++it)
        if (it->first.y >= box.top && it->first.y <= box.bottom && box.wire->PointOnSpoj(it->first))
          onJunction[it->second].push_back(b);
    }
  }
  // A pair passing a junction is connected when the junction is of the page of the earlier
  // of the two: the earliest such wire of each junction joins every later wire passing it.
  for (size_t j = 0; j < onJunction.size(); ++j) {
    std::vector<size_t>& passing = onJunction[j];
    std::sort(passing.begin(), passing.end());  // boxes are in page order
    size_t k = 0;
    while (k < passing.size() && pageOfBox[passing[k]] != junctionPage[j]) ++k;
    for (size_t m = k + 1; m < passing.size(); ++m) groups.Unite(boxes[passing[k]].index, boxes[passing[m]].index);
  }
}

}  // namespace

// ---- connection check and netlist

int QCollectionPages::CheckNetlistRules(CString& report, const CString& missing, const CString& duplicate,
                                        const CString& fix) const {
  int result = 1;
  std::vector<CString> seen;
  for (const CElem* symbol : AllSymbols(*this)) {
    const CString ref = symbol->GetRefText();
    if (ref.IsEmpty()) {
      report += missing + L": " + symbol->GetElemPartName() + L" - " + symbol->GetTypeText() + L"\r\n";
      result = 0;
      continue;
    }
    for (const CString& earlier : seen) {
      if (earlier != ref) continue;
      report += duplicate + L": (" + ref + L") " + symbol->GetElemPartName() + L"\r\n";
      result = 0;
    }
    seen.push_back(ref);
  }
  if (result == 0) report += fix;
  return result;
}

CString QCollectionPages::GetNetList(const CString& missing, const CString& duplicate, const CString& fix) const {
  CString report;
  if (CheckNetlistRules(report, missing, duplicate, fix) == 0) return report;

  struct PageWiresAndSymbols {
    std::vector<CSpoj*> wires;
    CSoucastky objects;
  };
  const std::vector<QDocSxe*> pages = DrawingPages(*this);
  std::vector<std::unique_ptr<PageWiresAndSymbols>> perPage;
  std::vector<std::unique_ptr<QUzel>> nodes;
  std::map<const QUzel*, size_t> nodeIndex;
  // Nodes are made page by page: wires touch only the wires of their own page.
  for (QDocSxe* page : pages) {
    auto data = std::make_unique<PageWiresAndSymbols>();
    data->wires = PageWires(page);
    page->GetAllElems(data->objects);
    for (CSpoj* wire : data->wires) wire->AssignToUzel(data->wires, nullptr);
    for (CSpoj* wire : data->wires) {
      if (wire->IsAssigned()) continue;
      nodes.push_back(std::make_unique<QUzel>());
      nodeIndex[nodes.back().get()] = nodes.size() - 1;
      wire->AssignToUzel(data->wires, nodes.back().get());
    }
    perPage.push_back(std::move(data));
  }
  // Across pages, a wire continues in the wires of its name on the other pages.
  Groups groups(nodes.size());
  std::map<CString, std::map<size_t, size_t>> nodeOfNameOnPage;  // name -> page -> node
  for (size_t p = 0; p < perPage.size(); ++p)
    for (CSpoj* wire : perPage[p]->wires) {
      const CString name = wire->GetWireName();
      if (name.IsEmpty()) continue;
      const size_t node = nodeIndex[wire->GetNode()];
      auto& onPages = nodeOfNameOnPage[name];
      for (const auto& [page, other] : onPages)
        if (page != p) groups.Unite(node, other);
      onPages.emplace(p, node);
    }
  for (const auto& data : perPage)
    for (CSpoj* wire : data->wires) wire->SetNode(nodes[groups.Find(nodeIndex[wire->GetNode()])].get());
  for (const auto& data : perPage)
    for (CSpoj* wire : data->wires) wire->AddElemsToUzel(&data->objects);

  CString result;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (groups.Find(i) != i) continue;
    CString line = nodes[i]->GetNetListLine();
    line.TrimRight();
    if (!line.IsEmpty()) result += line + L"\n";
  }
  // The nodes go now: no wire may keep pointing at one.
  for (const auto& data : perPage)
    for (CSpoj* wire : data->wires) wire->SetNode(nullptr);
  return result;
}

// ---- wires

namespace {

// The number as decimal text, with prefill padded with zeros to at least digits.
CString WireNumber(int number, bool prefill, int digits) {
  std::wstring text = std::to_wstring(number);
  if (prefill && digits > 0 && static_cast<int>(text.size()) < digits)
    text.insert(0, static_cast<size_t>(digits) - text.size(), L'0');
  return CString(text.c_str());
}

}  // namespace

int QCollectionPages::FindHighIndexWires() const {
  int high = 0;
  for (QDocSxe* page : DrawingPages(*this))
    for (QPoly* connection : PageConnections(page))
      high = std::max(high, QUtilsConvert::String2Int(connection->GetWireName()));
  return high;
}

CString QCollectionPages::NextWireNumber() const {
  return WireNumber(FindHighIndexWires() + 1, m_settingsNumberingWire.GetPrefill(), m_settingsNumberingWire.GetDigits());
}

bool QCollectionPages::IsDuplicateWire(const CString& name) const {
  for (QDocSxe* page : DrawingPages(*this))
    for (CSpoj* wire : PageWires(page))
      if (wire->GetWireName() == name) return true;
  return false;
}

void QCollectionPages::RenumberWires(int type, bool prefill, int digits) {
  const std::vector<QDocSxe*> pages = DrawingPages(*this);
  for (QDocSxe* page : pages)
    for (CSpoj* wire : PageWires(page)) wire->Setup_Wire_Labels(CSpoj::Determine);
  // The cores' labels the user moved, found out before the wires change.
  std::vector<std::pair<QCableSymbol*, std::vector<const CText*>>> movedCores;
  for (QDocSxe* page : pages) {
    std::vector<QCableSymbol*> cables;
    page->GetAllCableSymbols(cables);
    for (QCableSymbol* cable : cables) movedCores.emplace_back(cable, cable->GetMovedCoreLabels());
  }

  // Every connection with its page; groups of connections that are one conductor: joined
  // on their page, or sharing a name anywhere in the diagram.
  std::vector<QPoly*> all;
  std::vector<size_t> firstOfPage;
  for (QDocSxe* page : pages) {
    firstOfPage.push_back(all.size());
    for (QPoly* c : PageConnections(page)) all.push_back(c);
  }
  firstOfPage.push_back(all.size());
  Groups groups(all.size());
  for (size_t p = 0; p + 1 < firstOfPage.size(); ++p) JoinConnectedWiresOfPage(all, firstOfPage[p], firstOfPage[p + 1], groups);
  std::map<CString, size_t> firstOfName;
  std::vector<CString> oldNames(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    oldNames[i] = all[i]->GetWireName();
    const CString key = NameKey(oldNames[i]);
    if (key.IsEmpty()) continue;
    auto [it, added] = firstOfName.emplace(key, i);
    if (!added) groups.Unite(it->second, i);
  }

  auto keepsName = [type](const CString& name) {
    if (type == 0 || name.IsEmpty()) return false;
    return type == 2 || !QUtilsText::IsStringNumeric(name);
  };
  // The first name that a group keeps, given to its unnamed wires.
  std::map<size_t, CString> keptName;
  for (size_t i = 0; i < all.size(); ++i)
    if (keepsName(oldNames[i])) keptName.emplace(groups.Find(i), oldNames[i]);

  int counter = type == 2 ? FindHighIndexWires() : 0;
  std::map<int, int> byOldNumber;
  std::map<size_t, int> groupNumber;
  for (size_t i = 0; i < all.size(); ++i) {
    const CString& name = oldNames[i];
    if (keepsName(name)) continue;
    const size_t g = groups.Find(i);
    if (type == 2 && !name.IsEmpty()) continue;
    if (name.IsEmpty()) {
      if (auto kept = keptName.find(g); kept != keptName.end()) {
        all[i]->SetWireName(kept->second);
        continue;
      }
    }
    int number = 0;
    auto known = groupNumber.find(g);
    const bool numeric = QUtilsText::IsStringNumeric(name) != 0;
    auto mapped = numeric ? byOldNumber.find(QUtilsConvert::String2Int(name)) : byOldNumber.end();
    if (mapped != byOldNumber.end())
      number = mapped->second;
    else if (known != groupNumber.end())
      number = known->second;
    else
      number = ++counter;
    if (numeric) byOldNumber.emplace(QUtilsConvert::String2Int(name), number);
    groupNumber.emplace(g, number);
    all[i]->SetWireName(WireNumber(number, prefill, digits));
  }

  for (QDocSxe* page : pages) page->Setup_Wire_Links_All_Wires_In_This_Page();
  // The cores' labels and the new numbers laid out again, each beside its own core: the
  // cores' labels first (the others stay), then the numbers clear of them.
  for (auto& [cable, moved] : movedCores) cable->PlaceCoreLabels(moved);
  for (QDocSxe* page : pages) page->Setup_Wire_Labels(CSpoj::Update);
}

void QCollectionPages::RecalcWire(CDrawObj* wire, bool onlyWhenDuplicate) {
  if (wire == nullptr) return;
  // A page being pasted is numbered as a whole once it is read (RenumberPastedPage).
  if (m_pastingPage) return;
  const CString old = wire->GetWireName();
  if (m_pasting && !old.IsEmpty()) {
    if (auto it = m_pasteWireNames.find(old); it != m_pasteWireNames.end()) {
      wire->SetWireName(it->second);
      return;
    }
  }
  CString name = old;
  if ((!onlyWhenDuplicate || IsDuplicateWire(old)) && m_settingsNumberingWire.GetEnabled())
    name = WireNumber(FindHighIndexWires() + 1, m_settingsNumberingWire.GetPrefill(),
                          m_settingsNumberingWire.GetDigits());
  wire->SetWireName(name);
  if (m_pasting && !old.IsEmpty()) m_pasteWireNames.emplace(old, name);
}

// ---- symbols

int QCollectionPages::IsDuplicate(const CString& reference) const {
  for (const CElem* symbol : AllSymbols(*this))
    if (symbol->GetRefText() == reference) return 1;
  return 0;
}

namespace {

// The prefix and number of a reference's component ("-K" and 12 of "-K12.1").
void ComponentNumber(const CString& reference, CString& prefix, int& number) {
  number = 0;
  QUtilsText::SplitElemType(QComponents::GetComponentName(reference), prefix, number);
}

// The smallest number above lowerBound that is not used.
int FirstFree(const std::set<int>& used, int lowerBound) {
  for (int candidate = 1; candidate <= 99999; ++candidate)
    if (candidate > lowerBound && used.count(candidate) == 0) return candidate;
  return used.empty() ? 1 : *used.rbegin() + 1;
}

// The name a pasted component (its name, prefix and number) takes by the program's option
// for pasted symbols: inUse says whether its name is taken, used gives the numbers in use
// with its prefix (each asked only when the option needs it).
CString RenamedComponent(const CString& component, const CString& prefix, int number,
                         const std::function<bool()>& inUse, const std::function<std::set<int>()>& used) {
  const QSettings* settings = QSettings::GetInstance();
  switch (settings->GetCopyingRenumberingOption()) {
    case Renumber_First_Free:
      return inUse() ? Join(prefix, FirstFree(used(), 0)) : component;
    case Renumber_Next_Free_Above:
      return Join(prefix, FirstFree(used(), number));
    case Renumber_After_Highest: {
      const std::set<int> numbers = used();
      return Join(prefix, (numbers.empty() ? 0 : std::max(0, *numbers.rbegin())) + 1);
    }
    case Renumber_Add_Value:
      return Join(prefix, number + settings->GetCopyingRenumberingAddValue());
    default:
      return component;
  }
}

}  // namespace

int QCollectionPages::FindHighIndexSymbols(const CString& prefix) const {
  int high = 0;
  for (const CElem* symbol : AllSymbols(*this)) {
    CString own;
    int number = 0;
    // By each reference's own prefix: "-K1.2" is number 2 of "-K1." and no number of "-K",
    // so a coil drawn after its contacts takes the "-K1" that they name.
    QUtilsText::SplitElemType(symbol->GetRefText(), own, number);
    if (own == prefix) high = std::max(high, number);
  }
  return high;
}

int QCollectionPages::Find_First_Free_Reference_Spot(const CString& prefix, int lowerBound) const {
  std::set<int> used;
  for (const CElem* symbol : AllSymbols(*this)) {
    CString own;
    int number = 0;
    ComponentNumber(symbol->GetRefText(), own, number);
    if (own == prefix) used.insert(number);
  }
  return FirstFree(used, lowerBound);
}

const QCollectionPages::UsedReferences& QCollectionPages::PasteReferences() {
  if (!m_pasteReferences) {
    m_pasteReferences = std::make_unique<UsedReferences>();
    for (const CElem* symbol : AllSymbols(*this)) {
      const CString reference = symbol->GetRefText();
      CString prefix;
      int number = 0;
      ComponentNumber(reference, prefix, number);
      m_pasteReferences->components.insert(QComponents::GetComponentName(reference));
      m_pasteReferences->numbers[prefix].insert(number);
    }
  }
  return *m_pasteReferences;
}

// ---- a cut pasted back

namespace {

// The program's last cut: the diagram it was made in, what it put on the clipboard (its
// length and hash), and for each reference it took the symbols of it left in the diagram.
struct LastCut {
  const QCollectionPages* diagram = nullptr;
  size_t size = 0;
  size_t hash = 0;
  std::map<CString, int> left;
};

LastCut& TheLastCut() {
  static LastCut cut;
  return cut;
}

size_t HashOf(const std::vector<std::uint8_t>& bytes) {
  return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The symbols of each reference in the diagram (with selectedOnly, those selected on the
// page shown: a cut takes its selection from that page alone, and symbols of other pages
// may still carry the mark of a selection made there earlier).
std::map<CString, int> SymbolsByReference(const QCollectionPages& pages, bool selectedOnly) {
  std::map<CString, int> out;
  std::vector<CElem*> symbols;
  if (!selectedOnly) {
    symbols = AllSymbols(pages);
  } else if (pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING) {
    if (QDocSxe* page = pages.GetCurrentPage().GetDoc()) page->GetAllCElems(symbols);
  }
  for (const CElem* symbol : symbols)
    if (!symbol->GetRefText().IsEmpty() && (!selectedOnly || symbol->GetSelected())) ++out[symbol->GetRefText()];
  return out;
}

int CountOf(const std::map<CString, int>& counts, const CString& reference) {
  const auto it = counts.find(reference);
  return it == counts.end() ? 0 : it->second;
}

}  // namespace

void QCollectionPages::BeginCut() {
  m_cutBefore = SymbolsByReference(*this, false);
  m_cutSelected = SymbolsByReference(*this, true);
}

void QCollectionPages::EndCut(const std::vector<std::uint8_t>& clipboard) {
  LastCut& cut = TheLastCut();
  cut = LastCut();
  const std::map<CString, int> after = SymbolsByReference(*this, false);
  for (const auto& [reference, selected] : m_cutSelected) {
    const int left = CountOf(after, reference);
    // A symbol the cut could not take stays: what is pasted of it is a copy.
    if (CountOf(m_cutBefore, reference) - left >= selected) cut.left.emplace(reference, left);
  }
  if (!cut.left.empty()) {
    cut.diagram = this;
    cut.size = clipboard.size();
    cut.hash = HashOf(clipboard);
  }
  m_cutBefore.clear();
  m_cutSelected.clear();
}

void QCollectionPages::SetPastedClipboard(const std::vector<std::uint8_t>* clipboard) {
  m_keptOnPaste.clear();
  const LastCut& cut = TheLastCut();
  if (clipboard == nullptr || cut.diagram != this || clipboard->size() != cut.size || HashOf(*clipboard) != cut.hash)
    return;
  // A reference the diagram holds more of than the cut left was given again (the cut
  // undone, pasted already): what is pasted of it is a new device.
  const std::map<CString, int> now = SymbolsByReference(*this, false);
  for (const auto& [reference, left] : cut.left)
    if (CountOf(now, reference) <= left) m_keptOnPaste.insert(reference);
}

void QCollectionPages::ForgetCut() const {
  if (TheLastCut().diagram == this) TheLastCut() = LastCut();
}

void QCollectionPages::RecalcElemsIndex(CElem* symbol) {
  if (symbol == nullptr || m_pastingPage) return;
  // A symbol of a cut pasted back into its diagram keeps its reference; later symbols of
  // the paste see it in use.
  if (m_pasting && m_keptOnPaste.count(symbol->GetRefText()) != 0) {
    if (m_pasteReferences) {
      CString prefix;
      int number = 0;
      ComponentNumber(symbol->GetRefText(), prefix, number);
      m_pasteReferences->components.insert(QComponents::GetComponentName(symbol->GetRefText()));
      m_pasteReferences->numbers[prefix].insert(number);
    }
    return;
  }
  // The component part is numbered ("-K1" of "-K1.1"), so the parts of one component stay
  // together; within one paste every part of a component takes the same new name.
  CString component, rest;
  SplitComponent(symbol->GetRefText(), component, rest);
  if (m_pasting && !component.IsEmpty()) {
    if (auto it = m_pasteComponents.find(component); it != m_pasteComponents.end()) {
      symbol->SetRefText(it->second + rest);
      return;
    }
  }
  CString prefix;
  int number = 0;
  QUtilsText::SplitElemType(component, prefix, number);
  // Within a paste the references in use are known already; otherwise the diagram is asked.
  const UsedReferences* used = m_pasting ? &PasteReferences() : nullptr;
  auto usedNumbers = [&]() -> std::set<int> {
    if (used) {
      auto it = used->numbers.find(prefix);
      return it == used->numbers.end() ? std::set<int>() : it->second;
    }
    std::set<int> numbers;
    for (const CElem* other : AllSymbols(*this)) {
      CString own;
      int n = 0;
      ComponentNumber(other->GetRefText(), own, n);
      if (own == prefix) numbers.insert(n);
    }
    return numbers;
  };
  auto inUse = [&] {
    if (used) return used->components.count(component) != 0;
    for (const CElem* other : AllSymbols(*this))
      if (QComponents::GetComponentName(other->GetRefText()) == component) return true;
    return false;
  };
  const CString renamed = RenamedComponent(component, prefix, number, inUse, usedNumbers);
  symbol->SetRefText(renamed + rest);
  if (m_pasting && !component.IsEmpty()) m_pasteComponents.emplace(component, renamed);
  // The symbol joins the diagram: later symbols of the paste see its reference.
  if (m_pasteReferences) {
    CString newPrefix;
    int newNumber = 0;
    ComponentNumber(renamed + rest, newPrefix, newNumber);
    m_pasteReferences->components.insert(QComponents::GetComponentName(renamed + rest));
    m_pasteReferences->numbers[newPrefix].insert(newNumber);
  }
}

// ---- cables

bool QCollectionPages::IsDuplicateCable(const CString& name) const {
  for (const QCableSymbol* cable : AllCables(*this))
    if (cable->GetName() == name) return true;
  return false;
}

int QCollectionPages::FindHighIndexCables(CString& prefix) const {
  int high = 0;
  for (const QCableSymbol* cable : AllCables(*this)) {
    CString own;
    int number = 0;
    QUtilsText::SplitElemType(cable->GetName(), own, number);
    if (number > high) {
      high = number;
      prefix = own;
    }
  }
  return high;
}

void QCollectionPages::RecalcCableIndex(QCableSymbol* cable) {
  if (cable == nullptr) return;
  CString prefix;
  int number = 0;
  const CString name = cable->GetName();
  QUtilsText::SplitElemType(name, prefix, number);
  const QSettings* settings = QSettings::GetInstance();
  CString renamed = name;
  switch (settings->GetCopyingRenumberingOption()) {
    case Renumber_After_Highest:
      if (IsDuplicateCable(name)) {
        const int high = FindHighIndexCables(prefix);
        renamed = Join(prefix, high + 1);
      }
      break;
    case Renumber_Add_Value:
      renamed = Join(prefix, number + settings->GetCopyingRenumberingAddValue());
      break;
    default:
      break;
  }
  cable->SetName(renamed);
}

// ---- a pasted page

void QCollectionPages::RenumberPastedPage(QDocSxe* page, const std::vector<CDrawObj*>& objects) {
  if (page == nullptr) return;
  const std::set<const CDrawObj*> isPasted(objects.begin(), objects.end());
  std::vector<CElem*> pasted;
  std::vector<QPoly*> connections;
  std::vector<QCableSymbol*> pastedCables;
  for (CDrawObj* obj : objects) {
    if (auto* symbol = dynamic_cast<CElem*>(obj)) pasted.push_back(symbol);
    if (auto* cable = dynamic_cast<QCableSymbol*>(obj)) pastedCables.push_back(cable);
  }
  for (QPoly* connection : PageConnections(page))
    if (isPasted.count(connection) != 0) connections.push_back(connection);

  // What the diagram held before the paste.
  std::set<CString> references;               // every reference
  std::set<CString> devices;                  // components whose own symbol (a coil) is there
  std::map<CString, std::set<int>> numbers;   // component numbers in use, by prefix
  std::set<CString> wireKeys;                 // the names of the connections (NameKey)
  std::set<CString> cables;                   // the names of the cable symbols
  std::map<CString, int> cableHigh;           // the highest cable number, by prefix
  auto noteCable = [&cableHigh](const CString& name) {
    CString prefix;
    int number = 0;
    QUtilsText::SplitElemType(name, prefix, number);
    int& high = cableHigh[prefix];
    high = std::max(high, number);
  };
  auto noteNumber = [&numbers](const CString& reference) {
    CString prefix;
    int number = 0;
    ComponentNumber(reference, prefix, number);
    numbers[prefix].insert(number);
  };
  for (QDocSxe* other : DrawingPages(*this)) {
    std::vector<CElem*> symbols;
    other->GetAllCElems(symbols);
    for (const CElem* symbol : symbols) {
      const CString reference = symbol->GetRefText();
      if (isPasted.count(symbol) != 0 || reference.IsEmpty()) continue;
      references.insert(reference);
      if (QComponents::GetComponentName(reference) == reference) devices.insert(reference);
      noteNumber(reference);
    }
    for (QPoly* connection : PageConnections(other)) {
      const CString key = NameKey(connection->GetWireName());
      if (isPasted.count(connection) == 0 && !key.IsEmpty()) wireKeys.insert(key);
    }
    std::vector<QCableSymbol*> symbolsOfCables;
    other->GetAllCableSymbols(symbolsOfCables);
    for (const QCableSymbol* cable : symbolsOfCables) {
      noteCable(cable->GetName());
      if (isPasted.count(cable) == 0) cables.insert(cable->GetName());
    }
  }

  // Symbols. A component pasted with its own symbol is a device of its own when the
  // diagram has that symbol already, and takes a new name by the option for pasted
  // symbols; else it keeps its name: contacts pasted without their coil stay that coil's,
  // and a coil whose contacts only are in the diagram becomes theirs. A reference that is
  // taken then takes the next free number of its kind ("-K1.4" beside "-K1.1" ... "-K1.3").
  std::set<CString> pastedDevices;
  std::set<CString> taken = references;
  for (const CElem* symbol : pasted) {
    const CString reference = symbol->GetRefText();
    if (reference.IsEmpty()) continue;
    if (QComponents::GetComponentName(reference) == reference) pastedDevices.insert(reference);
    noteNumber(reference);
    taken.insert(reference);
  }
  std::map<CString, CString> renamedComponents;
  std::set<CString> given;
  for (CElem* symbol : pasted) {
    const CString reference = symbol->GetRefText();
    if (reference.IsEmpty()) continue;
    CString component, rest;
    SplitComponent(reference, component, rest);
    auto known = renamedComponents.find(component);
    if (known == renamedComponents.end()) {
      CString name = component;
      if (pastedDevices.count(component) != 0 && devices.count(component) != 0) {
        CString prefix;
        int number = 0;
        QUtilsText::SplitElemType(component, prefix, number);
        name = RenamedComponent(component, prefix, number, [] { return true; },
                                [&numbers, &prefix] { return numbers[prefix]; });
        noteNumber(name);
      }
      known = renamedComponents.emplace(component, name).first;
    }
    CString renamed = known->second + rest;
    if (references.count(renamed) != 0 || given.count(renamed) != 0) {
      CString prefix;
      int number = 0;
      QUtilsText::SplitElemType(renamed, prefix, number);
      std::set<int> used;
      for (const std::set<CString>* names : {&taken, &given})
        for (const CString& name : *names) {
          CString own;
          int n = 0;
          QUtilsText::SplitElemType(name, own, n);
          if (own == prefix) used.insert(n);
        }
      renamed = Join(prefix, FirstFree(used, 0));
    }
    given.insert(renamed);
    if (renamed != reference) symbol->SetRefText(renamed);
  }

  // Wires: a name that a connection of the diagram has gets the next number, so that the
  // pasted circuit joins none of its nets; the pasted wires of one name keep one.
  int counter = FindHighIndexWires();
  std::map<CString, CString> wireNames;  // by NameKey
  for (QPoly* connection : connections) {
    const CString key = NameKey(connection->GetWireName());
    if (key.IsEmpty() || wireKeys.count(key) == 0) continue;
    auto it = wireNames.find(key);
    if (it == wireNames.end())
      it = wireNames
               .emplace(key, WireNumber(++counter, m_settingsNumberingWire.GetPrefill(),
                                        m_settingsNumberingWire.GetDigits()))
               .first;
    connection->SetWireName(it->second);
  }

  // Cables: a name that a cable symbol of the diagram has gets the next number of its
  // prefix, and the pasted wires of that cable follow it.
  std::map<CString, CString> cableNames;
  for (QCableSymbol* cable : pastedCables) {
    const CString name = cable->GetName();
    if (name.IsEmpty() || cables.count(name) == 0) continue;
    auto it = cableNames.find(name);
    if (it == cableNames.end()) {
      CString prefix;
      int number = 0;
      QUtilsText::SplitElemType(name, prefix, number);
      it = cableNames.emplace(name, Join(prefix, ++cableHigh[prefix])).first;
    }
    cable->SetName(it->second);
  }
  for (QPoly* connection : connections)
    if (auto it = cableNames.find(connection->GetCable()); it != cableNames.end()) connection->SetCable(it->second);
  page->Setup_Wire_Labels(CSpoj::Update);
}

void QCollectionPages::BeginPaste() {
  m_pasting = true;
  m_pasteWireNames.clear();
  m_pasteComponents.clear();
  m_pasteReferences.reset();
}

void QCollectionPages::EndPaste() {
  m_pasting = false;
  m_pasteWireNames.clear();
  m_pasteComponents.clear();
  m_pasteReferences.reset();
}
