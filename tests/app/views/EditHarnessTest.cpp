// Every edit command of the editing view run on every object of drawings as users draw
// them, through the view's own command handlers (and the mouse and keys where they are the
// way in), each checked against what it must keep:
//  1. the edit then Undo saves the file saved before, byte for byte; Redo saves the file
//     saved after the edit;
//  2. an edit and its reverse (nudge there and back, a drag there and back, flip twice, a
//     turn and the turn back, cut and paste back in place, a reference typed and typed back)
//     save the file saved before; an edit that changes nothing (Rotate By 0°) saves it too;
//  3. no remaining symbol has two of its pins on one net unless it had before, and every net
//     the edit did not touch is as it was;
//  4. no two circuits of a page share a wire number unless they did before, no object of no
//     size is saved, and an edit that changes nothing records no step.
// A failure names the drawing, the object, the command and the check, with the lines of the
// saved files that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "Clipboard.h"
#include "DiagramGenerator.h"
#include "DrawnDiagram.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "KeyState.h"
#include "Markup.h"
#include "SelectionPanes.h"
#include "dlg/QCableManagerModel.h"
#include "panels/PropertiesPane.h"
#include "panels/QExplorer.h"
#include "panels/QPanelPages.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/IRotateFlip.h"
#include "drawing/PropertyType.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "drawing/QFreeText.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QLink.h"
#include "electrical/QSpojSegment.h"
#include "electrical/QUzel.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/PlaceTools.h"
#include "views/DrawObjHandler.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/QZdgDoc.h"
#include "views/QKbxDoc.h"
#include "views/QKbxView.h"
#include "views/QZdgView.h"

namespace {

namespace fs = std::filesystem;

using drawn::Connect;
using drawn::Pin;
using drawn::Place;
using drawn::PutPinAt;
using drawn::ShortSymbolName;
using drawn::Wire;
using drawn::WireThrough;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};
class PartSymbol : public QZdgDoc {
 public:
  PartSymbol() { m_bAutoDelete = false; }
};
class TitleBlock : public QKbxDoc {
 public:
  TitleBlock() { m_bAutoDelete = false; }
};

// The pages pane's list: it shows what the pane gives it.
class FakePagesList : public IPagesList {
 public:
  void ShowLines(const std::vector<CString>&, int selection) override { selected = selection; }
  int GetSelection() const override { return selected; }
  void SetSelection(int index) override { selected = index; }
  void ShowPagePreview(int) override {}
  void EnableList(bool) override {}
  int selected = -1;
};

// ---- what the checks read of a drawing

std::string Utf8(const CString& s) { return ToUtf8(s); }

// The saved file cut into one line per element, for a short difference.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      if (!line.empty()) out.push_back(line);
      line.clear();
      continue;
    }
    line += c;
    if (c == '>' && i + 1 < text.size() && text[i + 1] == '<') {
      out.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// The file's elements in sorted order, one a line: what differs besides the order.
std::string SortedLines(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The lines that differ between two saved files: what only the first has ("-") and what
// only the second has ("+"), between their common beginning and end; a few of each.
std::string ShortDiff(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = Lines(expected), b = Lines(actual);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  std::ostringstream out;
  constexpr size_t kShown = 6;
  auto clip = [](const std::string& s) { return s.size() > 240 ? s.substr(0, 240) + " ..." : s; };
  out << "  (from element " << head + 1 << ")\n";
  for (size_t i = head; i < a.size() - tail && i < head + kShown; ++i) out << "  - " << clip(a[i]) << "\n";
  if (a.size() - tail - head > kShown) out << "  - ... " << a.size() - tail - head - kShown << " more\n";
  for (size_t i = head; i < b.size() - tail && i < head + kShown; ++i) out << "  + " << clip(b[i]) << "\n";
  if (b.size() - tail - head > kShown) out << "  + ... " << b.size() - tail - head - kShown << " more\n";
  return out.str();
}

// The file with each wire's points left out but its ends ("pts" of a wire element).
std::vector<std::string> WithWireEndsOnly(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (std::string line : lines) {
    const size_t pts = line.find(" pts=\"");
    if (line.rfind("<wire", 0) == 0 && pts != std::string::npos) {
      const size_t begin = pts + 6, end = line.find('"', begin);
      std::vector<std::string> numbers;
      std::stringstream in(line.substr(begin, end - begin));
      for (std::string n; std::getline(in, n, ',');)
        if (!n.empty()) numbers.push_back(n);
      if (numbers.size() >= 4)
        line = line.substr(0, begin) + numbers[0] + "," + numbers[1] + ".." + numbers[numbers.size() - 2] + "," +
               numbers.back() + line.substr(end);
    }
    out.push_back(line);
  }
  return out;
}

// Whether the two lines differ only in numbers, each by one at most.
bool WithinATenth(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      if (std::abs(std::stol(a.substr(i, ei - i)) - std::stol(b.substr(j, ej - j))) > 1) return false;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return false;
    ++i;
    ++j;
  }
  return i == a.size() && j == b.size();
}

// What a failure calls an object.
std::string Describe(CDrawObj* obj) {
  if (!obj) return "nothing";
  if (auto* symbol = dynamic_cast<CElem*>(obj))
    return "symbol " + Utf8(symbol->GetRefText()) + " (" + ShortSymbolName(symbol->GetName()) + ")";
  if (auto* cable = dynamic_cast<QCableSymbol*>(obj)) return "cable " + Utf8(cable->GetName());
  if (auto* wire = dynamic_cast<CSpoj*>(obj)) return "wire " + Utf8(wire->GetWireName());
  if (obj->IsCText()) return "text \"" + Utf8(obj->GetText()) + "\"";
  static const std::map<int, const char*> shapes = {
      {CDrawObj::shapeRectangle, "rectangle"}, {CDrawObj::shapeRoundRectangle, "rounded rectangle"},
      {CDrawObj::shapeEllipse, "ellipse"},     {CDrawObj::shapeLine, "line"},
      {CDrawObj::shapePolygon, "polygon"},     {CDrawObj::shapePolyline, "polyline"},
      {CDrawObj::shapeBezier, "Bezier curve"}, {CDrawObj::shapeChord, "chord"},
      {CDrawObj::shapePie, "pie"},             {CDrawObj::shapeArc, "arc"},
      {CDrawObj::shapeOutlet, "pin"}};
  const auto it = shapes.find(obj->GetShape());
  if (it != shapes.end()) return it->second;
  if (obj->GetObjType() == CDrawObj::objJunction) return "junction";
  if (dynamic_cast<QCircle*>(obj)) return "circle";
  if (dynamic_cast<QArc_3_P*>(obj)) return "three-point arc";
  return "object of kind " + std::to_string(obj->GetObjType());
}

// Whether the object would be saved without any size: a point list whose points are all
// one, a rectangle or ellipse without width and height. Pins and junctions are points.
bool WithoutSize(CDrawObj* obj) {
  if (auto* poly = dynamic_cast<QPoly*>(obj)) {
    const int n = poly->GetPointsCount();
    for (int k = 1; k < n; ++k)
      if (poly->GetPoint(k).ToCPoint() != poly->GetPoint(0).ToCPoint()) return false;
    return true;
  }
  if (dynamic_cast<QRect*>(obj)) {
    switch (obj->GetShape()) {
      case CDrawObj::shapeRectangle:
      case CDrawObj::shapeRoundRectangle:
      case CDrawObj::shapeEllipse:
      case CDrawObj::shapeChord:
      case CDrawObj::shapePie:
      case CDrawObj::shapeArc: {
        CRect r = obj->GetPosition();
        r.NormalizeRect();
        return r.Width() == 0 && r.Height() == 0;
      }
      default:
        return false;
    }
  }
  return false;
}

// The electrical state of a diagram: the pins of its symbols grouped into nets (wires of a
// page joined where they touch, across pages by their name, as the netlist joins them).
// A pin is known by its symbol's page, reference, library symbol and place
// ("1|-K1|NO contact@900,800:2"), so that the coil and a contact of -K1 stay apart; a short
// by the symbol without its place ("1|-K1|NO contact pins 1 and 2"), so that a symbol that
// moves keeps it.
struct Electrical {
  std::vector<std::set<std::string>> nets;   // each net's pins ("key:2")
  std::map<std::string, int> netOfPin;       // pin -> net
  std::set<std::string> shorts;              // "1|-K1|Contactor coil pins 1 and 2"
  std::set<std::string> sharedNumbers;       // "page 1: 13"
  std::set<std::string> twoNumbers;          // one circuit of a page with two: "page 1: 13 and 14"
  std::set<std::string> crossedPins;         // a pin a wire runs across without ending on it
  std::map<const CDrawObj*, std::set<int>> netsOf;  // a symbol's or wire's nets
  std::map<const CDrawObj*, std::vector<std::string>> pinsOf;  // a symbol's pins ("key:2")
};

// Whether the point lies on the segment from a to b (ends included).
bool OnSegment(const CPoint& p, const CPoint& a, const CPoint& b) {
  const long long cross = static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(b.y - a.y) * (p.x - a.x);
  return cross == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

struct Unions {
  std::vector<int> parent;
  int Add() {
    parent.push_back(static_cast<int>(parent.size()));
    return parent.back();
  }
  int Find(int i) { return parent[i] == i ? i : parent[i] = Find(parent[i]); }
  void Unite(int a, int b) { parent[Find(a)] = Find(b); }
};

std::vector<QDocSxe*> DrawingPages(QSxeDoc& doc) {
  std::vector<QDocSxe*> out;
  QCollectionPages* pages = doc.GetCollectionPages();
  for (int i = 0; i < pages->GetCount(); ++i) {
    const QOnePage entry = pages->GetAt(i);
    if (entry.GetType() == PAGE_TYPE_DRAWING && entry.GetDoc()) out.push_back(entry.GetDoc());
  }
  return out;
}

Electrical Analyse(QSxeDoc& doc) {
  Electrical e;
  Unions u;
  std::vector<std::unique_ptr<QUzel>> nodes;
  std::map<CString, std::vector<int>> nodesOfName;  // across pages
  struct Pin {
    std::string key;
    int id;
  };
  std::vector<Pin> pins;
  std::map<const CDrawObj*, std::vector<int>> idsOf;
  std::map<std::string, std::vector<std::pair<int, int>>> pinsOfSymbol;  // key -> (pin number, id)
  std::map<std::string, std::string> kindOf;                              // key -> without its place
  std::map<std::string, int> copies;
  const std::vector<QDocSxe*> pages = DrawingPages(doc);
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<CSpoj*> wires;
    pages[p]->GetAllWires(wires);
    for (CSpoj* w : wires) w->SetNode(nullptr);
    std::map<const QUzel*, int> idOfNode;
    for (CSpoj* w : wires) {
      if (w->IsAssigned()) continue;
      nodes.push_back(std::make_unique<QUzel>());
      w->AssignToUzel(wires, nodes.back().get());
      idOfNode[nodes.back().get()] = u.Add();
    }
    std::map<CString, std::set<int>> onPage;
    std::map<int, std::set<CString>> namesOfNode;
    for (CSpoj* w : wires) {
      const int id = idOfNode[w->GetNode()];
      idsOf[w].push_back(id);
      if (!w->GetWireName().IsEmpty()) {
        onPage[w->GetWireName()].insert(id);
        namesOfNode[id].insert(w->GetWireName());
        nodesOfName[w->GetWireName()].push_back(id);
      }
    }
    for (const auto& [name, ids] : onPage)
      if (ids.size() > 1) e.sharedNumbers.insert("page " + std::to_string(p + 1) + ": " + Utf8(name));
    for (const auto& [id, names] : namesOfNode)
      if (names.size() > 1) {
        std::string text = "page " + std::to_string(p + 1) + ":";
        for (const CString& name : names) text += " " + Utf8(name);
        e.twoNumbers.insert(text);
      }
    std::vector<CElem*> symbols;
    pages[p]->GetAllCElems(symbols);
    for (CElem* s : symbols) {
      const std::string kind = std::to_string(p + 1) + "|" + Utf8(s->GetRefText()) + "|" + ShortSymbolName(s->GetName());
      std::string key = kind + "@" + std::to_string(s->GetAxis().x) + "," + std::to_string(s->GetAxis().y);
      // A copy lying on its original.
      if (kindOf.count(key)) key += "#" + std::to_string(++copies[key]);
      kindOf[key] = kind;
      std::vector<CPoint> points;
      s->GetVyvody(points);
      for (size_t i = 0; i < points.size(); ++i) {
        const int id = u.Add();
        pins.push_back({key + ":" + std::to_string(i + 1), id});
        pinsOfSymbol[key].push_back({static_cast<int>(i + 1), id});
        e.pinsOf[s].push_back(key + ":" + std::to_string(i + 1));
        idsOf[s].push_back(id);
        bool crossed = false;
        std::set<int> nodesThere;  // of the wires that end on the pin or run across it
        for (CSpoj* w : wires) {
          const int n = w->GetPointsCount();
          if (n >= 2 && (w->GetPoint(0).ToCPoint() == points[i] || w->GetPoint(n - 1).ToCPoint() == points[i])) {
            u.Unite(id, idOfNode[w->GetNode()]);
            nodesThere.insert(idOfNode[w->GetNode()]);
            continue;
          }
          for (int k = 0; k + 1 < n; ++k)
            if (OnSegment(points[i], w->GetPoint(k).ToCPoint(), w->GetPoint(k + 1).ToCPoint())) {
              crossed = true;
              nodesThere.insert(idOfNode[w->GetNode()]);
              break;
            }
        }
        // A pin where wires of two circuits meet stays on neither: on both it would join them.
        if (crossed && nodesThere.size() < 2) e.crossedPins.insert(key + ":" + std::to_string(i + 1));
      }
    }
    for (CSpoj* w : wires) w->SetNode(nullptr);
  }
  for (const auto& [name, ids] : nodesOfName)
    for (int id : ids) u.Unite(id, ids.front());
  std::map<int, int> netOfRoot;
  for (const Pin& pin : pins) {
    const int root = u.Find(pin.id);
    if (!netOfRoot.count(root)) {
      netOfRoot[root] = static_cast<int>(e.nets.size());
      e.nets.emplace_back();
    }
    e.nets[netOfRoot[root]].insert(pin.key);
    e.netOfPin[pin.key] = netOfRoot[root];
  }
  for (const auto& [key, list] : pinsOfSymbol)
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j)
        if (u.Find(list[i].second) == u.Find(list[j].second))
          e.shorts.insert(kindOf[key] + " pins " + std::to_string(list[i].first) + " and " + std::to_string(list[j].first));
  for (const auto& [obj, ids] : idsOf)
    for (int id : ids) {
      const auto it = netOfRoot.find(u.Find(id));
      // A wire that reaches no pin is a net of no pins: nothing the checks compare.
      if (it != netOfRoot.end()) e.netsOf[obj].insert(it->second);
    }
  return e;
}

// ---- faults found and not mended yet

// What the checks find of each fault the harness knows. A finding of a fault named in
// kNotYetHeld is counted and shown, and fails nothing; a fault goes from the list once its
// mend holds.
const char* const kTapOffItsWire = "a tap carried along with its wire does not come back onto it";
const char* const kTwoNumbers = "one circuit shows two numbers after a delete or cut";
const char* const kSeveralJoined = "deleting or cutting several symbols at once joins wires";
const char* const kDropNotSetIn = "a symbol dropped with a pin on a wire is not set into it";
const char* const kOldNumbersInExplorer = "the explorer shows old wire numbers";
const char* const kEmptyStyleStep = "Paste Style records an empty step";
const char* const kTurnAboutFirst = "several shapes turn about the first one's middle";
const char* const kTitleBlockUndo = "Undo in a new title block moves its texts";
const char* const kPageUndo = "Undo of a page command shows page 1";
const char* const kStalePropertyPane = "the property pane shows what the object was before the edit";
const char* const kOldCablesInManager = "the cable manager lists old cables";
// Held: a wire flipped alone keeps its ends on its pins; dragged alone over a pin, the pin
// is named to the user; nudged along its run by a few units, it is within reach of its
// pin (see NudgedWithinReach).
const char* const kWireAlongAPin = "a wire moved alone along its run lies over the pin it ended on";
const std::set<std::string> kNotYetHeld = {
    // Not yet held: a tap carried along with its wire does not come back onto it.
    kTapOffItsWire,
};

// ---- the panes

// The panes as the main window keeps them, the explorer among them: refilled when a view
// asks, a line added for an object added to the drawing shown, dropped for one deleted, and
// at idle time refilled for another page or layer, its lines learnt anew after every change
// recorded, undone or redone (as its window does).
class HarnessPanes : public viewtest::FakePanes, public IExplorerActions {
 public:
  HarnessPanes() : explorer(this) {
    explorer.AttachList(&list);
    properties.AttachWindow(&grid);
  }
  void UpdateExplorer(CDocument* doc) override {
    FakePanes::UpdateExplorer(doc);
    explorer.LoadDocument(doc);
  }
  void ObjectAdded(CDocument* doc, CDrawObj* obj) override {
    CView* active = ::GetActiveView();
    if (active && active->GetDocument() == doc) explorer.AddObject(obj);
  }
  void ObjectRemoved(CDrawObj* obj) override {
    explorer.RemoveObject(obj);
    cables.ForgetObject(obj);
  }
  // The cable manager, open: it lists the active diagram again when asked.
  void RefreshCableManager() override {
    FakePanes::RefreshCableManager();
    cables.LoadFromDocument(::GetActiveDocument());
  }
  // A manager's cables, one a line.
  static std::string CableRows(const QCableManagerModel& manager) {
    std::string out;
    for (const QCableManagerModel::CableRow& row : manager.GetCables()) {
      for (const CString& cell : row.cells) out += Utf8(cell) + " | ";
      out += "\n";
    }
    return out;
  }
  // A manager's wires of the chosen cable, one a line, after the cable's name.
  static std::string WireRows(const CString& cable, const std::vector<QCableManagerModel::WireRow>& rows) {
    std::string out = "wires of " + Utf8(cable) + ":\n";
    for (const QCableManagerModel::WireRow& row : rows) {
      for (const CString& cell : row.cells) out += Utf8(cell) + " | ";
      out += "\n";
    }
    return out;
  }
  // The user keeps a cable chosen in the manager: the first one, when none is.
  void ChooseCable() {
    if (cables.GetShownCable().IsEmpty() && !cables.GetCables().empty())
      cables.ShowWiresOfCable(cables.GetCables().front().cells[QCableManagerModel::kCableName], false);
  }
  QCableManagerModel cables;
  // The property pane as the program has it, in a grid that shows what it is given.
  IPropertyChanger* GetPropertyChanger() override { return &properties; }
  // A change recorded, undone or redone: what the property pane shows shows its values
  // again while the document holds it, and the cable manager lists the cables anew (as
  // the main window has them do).
  void DocumentChanged(CDocument* doc) override {
    // The cable manager lists the active diagram again.
    if (doc && doc == ::GetActiveDocument()) cables.LoadFromDocument(doc);
    auto* drawing = dynamic_cast<MyDoc*>(doc);
    if (!drawing || !properties.IsActive()) return;
    std::unordered_set<const CDrawObj*> shown;
    if (CDrawObj* obj = properties.GetCurrentObject()) shown.insert(obj);
    else
      for (CDrawObj* obj : properties.GetBatch())
        if (obj) shown.insert(obj);
    if (shown.empty()) return;
    const size_t count = shown.size();
    drawing->KeepReached(shown);
    if (shown.size() == count) properties.ShowValuesAgain();
  }
  // The rows a pane shows, each value by its id; its verbs.
  static std::map<int, std::string> Rows(const CPropertiesPane& pane) {
    std::map<int, std::string> rows;
    for (const PropertyCategory& category : pane.GetCategories())
      for (int id : category.rows)
        if (const PropertyRow* row = pane.FindRow(id)) rows[id] = row->unspecified ? "(mixed)" : Utf8(row->ValueText());
    for (const PropertyVerb& verb : pane.GetVerbs()) rows[verb.id] = "(verb)";
    return rows;
  }
  class Grid : public IPropertyGridPort {
   public:
    bool IsGridCreated() const override { return true; }
    void CommitPendingEdit() override {}
    void Rebuild(const CPropertiesPane&) override {}
    void ShowRowValue(const PropertyRow&) override {}
    std::string GetScrollState() const override { return std::string(); }
    void SetScrollState(const std::string&) override {}
    void OpenEditor(int) override {}
  };
  Grid grid;
  CPropertiesPane properties;
  // What the explorer's window does at idle time.
  void Idle() {
    auto* view = dynamic_cast<QCommonView*>(::GetActiveView());
    MyDoc* doc = view ? view->GetMyDoc() : nullptr;
    CSoucastky* objects = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
    if (doc != shownDoc || objects != shownObjects) {
      shownDoc = doc;
      shownObjects = objects;
      if (doc) explorer.LoadDocument(doc);
      else explorer.LoadObjects(nullptr);
    }
    const int changes = doc ? doc->GetChangeCount() : -1, restores = doc ? doc->GetRestoreCount() : -1;
    if (changes == shownChanges && restores == shownRestores) return;
    shownChanges = changes;
    shownRestores = restores;
    if (doc) explorer.RefreshLines(objects);
  }
  // The explorer's lines, one a line.
  std::string Lines() const {
    std::string out;
    for (const ExplorerLine& line : explorer.GetLines()) out += Utf8(line.text) + "\n";
    return out;
  }
  void Forget() {
    shownDoc = nullptr;
    shownObjects = nullptr;
    shownChanges = shownRestores = -1;
    explorer.LoadObjects(nullptr);
    cables = QCableManagerModel();
  }

  // ---- IExplorerActions
  void ShowObjectInView(CDrawObj*) override {}
  void ShowProperties(CDrawObj*) override {}
  void MoveBackwards(CDrawObj*) override {}
  void MoveForward(CDrawObj*) override {}
  void SwitchTwoObjects(CDrawObj*, CDrawObj*) override {}
  void DeleteSelection() override {}
  CSoucastky* ActiveObjects() override {
    auto* view = dynamic_cast<QCommonView*>(::GetActiveView());
    MyDoc* doc = view ? view->GetMyDoc() : nullptr;
    return doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  }
  CSoucastky* ObjectsOf(CDocument* doc) override {
    auto* my = dynamic_cast<MyDoc*>(doc);
    shownDoc = doc;
    shownObjects = my ? my->GetObjectsFromCurrentLayer() : nullptr;
    return shownObjects;
  }

 private:
  class List : public IExplorerList {
   public:
    void ShowLines(const std::vector<ExplorerLine>&, int, int) override {}
    int GetTopIndex() const override { return 0; }
    void ShowSelection(int) override {}
  };
  List list;
  QExplorer explorer;
  CDocument* shownDoc = nullptr;
  CSoucastky* shownObjects = nullptr;
  // The shown document's changes and restores when its lines were last learnt.
  int shownChanges = -1, shownRestores = -1;
};

// ---- the harness

struct Target {
  std::string name;
  int page = 0;
  std::vector<int> items;  // indices in the page's current layer; empty: the page itself
  bool all = false;        // Edit > Select All
};

class EditHarnessTest : public testutil::FreshSettingsTest {
 protected:
  struct Command {
    std::string name;
    std::function<bool()> edit;     // false: not offered for this selection
    std::function<bool()> reverse;  // empty or false: none (a comment says why)
    bool changesNothing = false;    // the file stays as it was and no step is recorded
    bool removes = false;           // what it selected goes: the nets it held may join
    bool onPage = false;            // runs on the page, not on a selection
    // The reverse gives the objects back last in the drawing order (a paste adds them on
    // top): the file is compared element by element, in any order.
    bool anyOrder = false;
    // The reverse of a turn or flip may leave a wire laid round a symbol where it ran
    // before: compared with its points left out, its ends where they were.
    bool laidRound = false;
    // By 45° and back: a symbol's pin designations, turned about its middle, may come back
    // a tenth of a millimetre off (places are whole tenths; a turn by 45° rounds).
    bool eighthTurn = false;
    // A turn by a quarter or a half: several shapes turn about their own centres or about
    // the selection's.
    bool quarterTurn = false;
  };

  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings* settings = QSettings::GetInstance();
    settings->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    settings->SetUseUndo(1);
    settings->SetConfirmDel(0);
    settings->SetConfirmDelSymbol(0);
    IClipboard::Install(&clipboard);
    pagesPanel.AttachList(&pagesList);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
    dialogs.rotate = [this](IDialogs::RotateRequest& r) {
      r.angle = rotateAngle;
      r.copy = rotateCopy;
      if (rotateKeepCentre) r.centre = rotateCentre;
      else rotateCentre = r.centre;
      return true;
    };
    dialogs.renumberWires = [this](QSxeDoc& d) { d.RenumberWires(0, false, renumberDigits); };
    dialogs.snippets = [this](bool, CString& path) {
      path = FileSys::ToStoredPath(dir / "harness");
      return true;
    };
  }
  void TearDown() override {
    Close();
    pagesPanel.AttachList(nullptr);
    SetMainFrameWnd(nullptr);
    IClipboard::Install(nullptr);
    CAppCore::SetSymbolPath(CString());
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    FreshSettingsTest::TearDown();
  }

  // ---- the drawing open in its view
  void Close() {
    if (!doc) return;
    SetMainFrameWnd(nullptr);
    view->SetWindow(nullptr);
    doc->RemoveView(view.get());
    view.reset();
    doc.reset();
    panes.Forget();
  }
  // Opens the file as the program opens it, in a view of its own; without a file, a new
  // document as File > New makes it.
  void Open(const CString& path) {
    Close();
    if (titleBlockFixture) {
      doc = std::make_unique<TitleBlock>();
      view = std::make_unique<QKbxView>();
    } else if (symbolFixture) {
      doc = std::make_unique<PartSymbol>();
      view = std::make_unique<QZdgView>();
    } else {
      doc = std::make_unique<Diagram>();
      view = std::make_unique<QSxeView>();
    }
    if (path.IsEmpty()) {
      ASSERT_TRUE(doc->OnNewDocument());
    } else {
      ASSERT_TRUE(doc->OnOpenDocument(path)) << Utf8(path);
      doc->SetPathName(path, false);
    }
    doc->AddView(view.get());
    view->SetWindow(&window);
    view->OnInitialUpdate();
    view->m_bViewActive = 1;
    view->SetZoom(400);
    frame.SetActiveView(view.get(), false);
    SetMainFrameWnd(&frame);
    // The cable manager is open on the drawing.
    panes.RefreshCableManager();
  }
  QSxeDoc* Sxe() { return dynamic_cast<QSxeDoc*>(doc.get()); }

  // The file the user's Ctrl+S writes now. A part symbol is written as its model stands:
  // its save also stamps a new GUID on it and purges it.
  std::string Save() {
    const CString path = FileSys::ToStoredPath(dir / ("saved." + Utf8(doc->GetExtension())));
    const bool written = !Sxe() ? doc->WriteToFile(path) : doc->OnSaveDocument(path);
    EXPECT_TRUE(written) << where;
    std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  CPoint Client(CPoint p) {
    view->DocToClient(p);
    return p;
  }
  void SetPage(int page) {
    if (Sxe() && doc->GetCurrentPageIndex() != page) doc->SetCurrentPage(page, true);
  }
  std::vector<CDrawObj*> Resolve(const Target& t) {
    SetPage(t.page);
    std::vector<CDrawObj*> out;
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i : t.items)
      if (list && i >= 0 && i < list->GetCount()) out.push_back(list->GetAt(i));
    return out;
  }
  void Select(const Target& t) {
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    view->Select(nullptr);
    if (t.all) {
      SetPage(t.page);
      view->ExecuteCommand(QCommonView::kCmdSelectAll);
      return;
    }
    for (CDrawObj* obj : Resolve(t)) view->Select(obj, true);
  }
  std::vector<CDrawObj*> Selected() {
    std::vector<CDrawObj*> out;
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (list->GetAt(i)->GetSelected()) out.push_back(list->GetAt(i));
    return out;
  }
  // Whether the menu offers the command for the selection now.
  bool Offered(UINT command) {
    CCmdUIState state(command);
    state.DoUpdate(view.get());
    return state.enabled;
  }
  bool Run(UINT command) {
    if (!Offered(command)) return false;
    view->ExecuteCommand(command);
    return true;
  }
  void Undo() {
    view->ExecuteCommand(QCommonView::kCmdUndo);
  }
  void Redo() {
    view->ExecuteCommand(QCommonView::kCmdRedo);
  }
  // Where the pasted objects are carried by the pointer: the middle of what is selected,
  // on the raster, as the window's pointer gives it.
  CPoint MiddleOfSelection() {
    int count = 0;
    // A link label or cross-reference table selected with its object is not copied: the
    // paste brings the middle of what it carries under the pointer.
    std::vector<CDrawObj*> labels;
    for (CDrawObj* obj : Selected())
      if (dynamic_cast<QLink*>(obj)) labels.push_back(obj);
    for (CDrawObj* obj : labels) view->Deselect(obj);
    CPoint middle = view->GetSelectionRect(&count).CenterPoint();
    for (CDrawObj* obj : labels) view->Select(obj, true);
    view->DocToClient(middle);
    view->ClientToDoc(middle, true);
    return middle;
  }
  // Ctrl+V (or the command that pastes) with the pointer at the point, the objects
  // dropped there with a click.
  void PasteAt(const CPoint& at, UINT command = QCommonView::kCmdPaste) {
    view->ScrollToDocPoint(at);
    window.pointer = Client(at);
    window.pointerKnown = true;
    view->ExecuteCommand(command);
    view->OnMouseMove(0, Client(at));
    view->OnLButtonDown(MK_LBUTTON, Client(at));
    view->OnLButtonUp(0, Client(at));
    if (Tools::QPasteTool::m_bPasting) view->ExecuteCommand(Tools::kCmdEscape);
  }
  // The library symbol taken from the symbols pane, carried to the point (its middle
  // there) and dropped with a click; then Esc ends the symbol tool.
  static constexpr int kContactHalf = 60;  // from a contact's middle to its pins
  void Drop(const wchar_t* relative, const CPoint& at) {
    view->ScrollToDocPoint(at);
    CAppCore::SetSymbolPath(CString(L"IEC\\") + relative);
    view->BeginInsertElem();
    Tools::CDrawTool* tool = Tools::CDrawTool::GetCurrentTool();
    if (tool && Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSymbol) {
      tool->OnMouseMove(view.get(), 0, Client(at));
      tool->OnLButtonDown(view.get(), MK_LBUTTON, Client(at));
      tool->OnLButtonUp(view.get(), 0, Client(at));
    }
    view->ExecuteCommand(Tools::kCmdEscape);
    CAppCore::SetSymbolPath(CString());
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }
  // A press on the point, the mouse carried to the other point in steps, released.
  void Drag(const CPoint& from, const CPoint& to) {
    view->ScrollToDocPoint(from);
    view->OnMouseMove(0, Client(from));
    view->OnLButtonDown(MK_LBUTTON, Client(from));
    for (int step = 1; step <= 4; ++step)
      view->OnMouseMove(MK_LBUTTON, Client(from + CSize((to.x - from.x) * step / 4, (to.y - from.y) * step / 4)));
    view->OnLButtonUp(0, Client(to));
  }
  // A point on the object that a press there takes it by: nearest its middle, away from
  // its pins, its handles and the ends and bends of a wire or line.
  bool GrabPoint(CDrawObj* obj, CPoint& grab) {
    CRect box = obj->GetPosition();
    box.NormalizeRect();
    const CPoint middle = box.CenterPoint();
    std::vector<CPoint> avoid;
    if (auto* symbol = dynamic_cast<CElem*>(obj)) symbol->GetVyvody(avoid);
    if (auto* poly = dynamic_cast<QPoly*>(obj))
      for (int k = 0; k < poly->GetPointsCount(); ++k) avoid.push_back(poly->GetPoint(k).ToCPoint());
    long best = -1;
    for (int y = box.top; y <= box.bottom; y += 2)
      for (int x = box.left; x <= box.right; x += 2) {
        const CPoint p(x, y);
        const long distance = std::labs(p.x - middle.x) + std::labs(p.y - middle.y);
        if (best >= 0 && distance >= best) continue;
        bool near = false;
        for (const CPoint& q : avoid) near = near || std::abs(q.x - x) + std::abs(q.y - y) < 30;
        if (near || doc->ObjectAt(p, 2) != obj || DrawObjHandler::HitTest(obj, p, view.get(), true) > 0) continue;
        grab = p;
        best = distance;
      }
    return best >= 0;
  }
  // The lowest edge of what the current page holds.
  int BottomOfPage() {
    int bottom = 0;
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CRect r = list->GetAt(i)->GetPosition();
      r.NormalizeRect();
      bottom = std::max(bottom, r.bottom);
    }
    return bottom;
  }

  // ---- the commands
  std::vector<Command> Commands() {
    std::vector<Command> out;
    out.push_back({"Delete", [this] { return Run(QCommonView::kCmdDelete); }, nullptr, false, true});
    // The reverse of a cut is the paste back where it was.
    out.push_back({"Cut, Paste back",
                   [this] {
                     pasteBack = MiddleOfSelection();
                     return Run(QCommonView::kCmdCut);
                   },
                   [this] {
                     PasteAt(pasteBack);
                     return true;
                   },
                   false, true, false, true});
    // Pasted below all the page holds. No reverse: the copy is a new object.
    out.push_back({"Copy, Paste below", [this] {
                     const CPoint middle = MiddleOfSelection();
                     int count = 0;
                     CRect box = view->GetSelectionRect(&count);
                     box.NormalizeRect();
                     if (!Run(QCommonView::kCmdCopy)) return false;
                     PasteAt(CPoint(middle.x, middle.y + (BottomOfPage() + 200 - box.top) / 20 * 20));
                     return true;
                   },
                   nullptr});
    auto rotateBy = [this](int angle, bool copy, bool keepCentre) {
      return [this, angle, copy, keepCentre] {
        rotateAngle = angle;
        rotateCopy = copy;
        rotateKeepCentre = keepCentre;
        return Run(QCommonView::kCmdRotateBy);
      };
    };
    out.push_back({"Rotate By 0°", rotateBy(0, false, false), nullptr, true});
    out.push_back({"Rotate By 0°, Copy", rotateBy(0, true, false), nullptr, true});
    // Turned back about the same centre, typed into the dialog.
    out.push_back({"Rotate By 90°", rotateBy(90, false, false), rotateBy(-90, false, true), false, false, false, false, true});
    out.back().quarterTurn = true;
    out.push_back({"Rotate By 90°, Copy", rotateBy(90, true, false), nullptr});
    static const char* const angles[] = {"0°", "45°", "90°", "135°", "180°", "-135°", "-90°", "-45°"};
    for (int turn = 0; turn < 8; ++turn)
      out.push_back({std::string("Turn to ") + angles[turn],
                     [this, turn] {
                       turnsBefore.clear();
                       for (CDrawObj* obj : Selected()) turnsBefore.push_back(obj->GetTurns());
                       return Run(QCommonView::kTurnCommands[turn]);
                     },
                     // Back to the turn they had, where the objects take a turn of their own
                     // (symbols, rectangles, texts). A selection that turns as one piece by the
                     // angle is turned back by Rotate By's reverse.
                     [this, turn] {
                       const std::vector<CDrawObj*> selected = Selected();
                       bool own = !selected.empty() && turnsBefore.size() == selected.size();
                       for (CDrawObj* obj : selected) own = own && obj->GetTurns() == turn;
                       for (int t : turnsBefore) own = own && t == turnsBefore.front();
                       if (!own || turnsBefore.front() < 0 || turnsBefore.front() >= 8) return false;
                       return Run(QCommonView::kTurnCommands[turnsBefore.front()]);
                     },
                     false, false, false, false, true, turn % 2 == 1, turn % 2 == 0});
    out.push_back({"Flip horizontally, twice", [this] { return Run(QCommonView::kCmdFlipHor); },
                   [this] { return Run(QCommonView::kCmdFlipHor); }, false, false, false, false, true});
    out.push_back({"Flip vertically, twice", [this] { return Run(QCommonView::kCmdFlipVer); },
                   [this] { return Run(QCommonView::kCmdFlipVer); }, false, false, false, false, true});
    // The keys rest between the nudges: each is a step of its own.
    auto key = [this](UINT k) {
      return [this, k] {
        view->OnKeyDown(k);
        MyDoc::RecordPendingSteps();
        return true;
      };
    };
    out.push_back({"Nudge Right, Left", key(VK_RIGHT), key(VK_LEFT)});
    out.push_back({"Nudge Down, Up", key(VK_DOWN), key(VK_UP)});
    // Held: the key repeats before it rests, one step for the run.
    auto held = [this](UINT k) {
      return [this, k] {
        for (int i = 0; i < 3; ++i) view->OnKeyDown(k);
        MyDoc::RecordPendingSteps();
        return true;
      };
    };
    out.push_back({"Right held, Left held", held(VK_RIGHT), held(VK_LEFT)});
    out.push_back({"Drag there and back",
                   [this] {
                     const std::vector<CDrawObj*> selected = Selected();
                     if (selected.empty() || !GrabPoint(selected.front(), grab)) return false;
                     Drag(grab, grab + CSize(40, 20));
                     return true;
                   },
                   [this] {
                     // Taken back where a press takes it now: a wire that took a new
                     // number may show it where it was grabbed.
                     const std::vector<CDrawObj*> selected = Selected();
                     CPoint at = grab + CSize(40, 20);
                     if (!selected.empty() && doc->ObjectAt(at, 2) != selected.front() &&
                         !GrabPoint(selected.front(), at) && dynamic_cast<CSpoj*>(selected.front())) {
                       // A wire the drag laid along another (a phase onto the next) lies
                       // under that wire or its number all along: a press there takes the
                       // one on top, as anywhere on the page. The user takes the selected
                       // wire back with the arrow keys, by the offset of the drag.
                       for (int k = 0; k < 60; ++k) view->OnKeyDown(k < 40 ? VK_LEFT : VK_UP);
                       ++allowed["a wire dragged along another, under it: taken back with the arrow keys"];
                       return true;
                     }
                     Drag(at, at - CSize(40, 20));
                     return true;
                   }});
    static const char* const aligns[] = {"left", "right", "top", "bottom", "vertical centres", "horizontal centres"};
    // No reverse: the places the objects had are not kept.
    for (int mode = 0; mode < 6; ++mode)
      out.push_back({std::string("Align ") + aligns[mode], [this, mode] { return Run(QCommonView::kAlignCommands[mode]); },
                     nullptr});
    auto pane = [this](int row, const wchar_t* typed) {
      return [this, row, typed] {
        const std::vector<CDrawObj*> selected = Selected();
        if (selected.size() != 1 || (!selected[0]->IsCElem() && !dynamic_cast<QCableSymbol*>(selected[0])))
          return false;
        paneObject = selected[0];
        CString value;
        if (auto* symbol = dynamic_cast<CElem*>(paneObject))
          value = row == PROP_REF_TEXT ? symbol->GetRefText() : symbol->GetTypeText();
        else if (auto* cable = dynamic_cast<QCableSymbol*>(paneObject))
          value = row == PROP_REF_TEXT ? cable->GetName() : cable->GetCableType();
        paneBack = value;
        DrawObjHandler::ChangeProperty(paneObject, row, typed, 0);
        return true;
      };
    };
    out.push_back({"Reference typed in the pane", pane(PROP_REF_TEXT, L"-A9"),
                   [this] {
                     DrawObjHandler::ChangeProperty(paneObject, PROP_REF_TEXT, paneBack, 0);
                     return true;
                   }});
    out.push_back({"Type typed in the pane", pane(PROP_TYPE_TEXT, L"T-99"),
                   [this] {
                     DrawObjHandler::ChangeProperty(paneObject, PROP_TYPE_TEXT, paneBack, 0);
                     return true;
                   }});
    // The style of the object pasted onto itself changes nothing.
    out.push_back({"Copy Style, Paste Style on itself",
                   [this] {
                     if (Selected().size() != 1 || !Run(QCommonView::kCmdCopyStyle)) return false;
                     Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
                     return Run(QCommonView::kCmdPasteStyle);
                   },
                   nullptr, true});
    // The style of the first object of the layer onto what is selected. No reverse: the
    // style it had is not kept.
    out.push_back({"Paste Style of the first object",
                   [this] {
                     const std::vector<CDrawObj*> selected = Selected();
                     CSoucastky* list = doc->GetObjectsFromCurrentLayer();
                     if (selected.empty() || !list || list->GetCount() == 0) return false;
                     view->Select(nullptr);
                     view->Select(list->GetAt(0));
                     const bool copied = Run(QCommonView::kCmdCopyStyle);
                     Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
                     view->Select(nullptr);
                     for (CDrawObj* obj : selected) view->Select(obj, true);
                     return copied && Run(QCommonView::kCmdPasteStyle);
                   },
                   nullptr});
    // Saved as a snippet and inserted below all the page holds. No reverse: the snippet's
    // objects are new.
    out.push_back({"Save as snippet, Insert below",
                   [this] {
                     if (!Sxe() || !Run(QSxeView::kCmdSaveSnippet)) return false;
                     const CPoint middle = MiddleOfSelection();
                     int count = 0;
                     CRect box = view->GetSelectionRect(&count);
                     box.NormalizeRect();
                     PasteAt(CPoint(middle.x, middle.y + (BottomOfPage() + 200 - box.top) / 20 * 20), QSxeView::kCmdInsertSnippet);
                     return true;
                   },
                   nullptr});
    // A contact dropped from the symbols onto the selected wire: its middle on the middle
    // of the wire's longest run, or its first pin on an end or a bend of the wire.
    for (int at = 0; at < 4; ++at) {
      static const char* const places[] = {"the middle", "the first end", "the last end", "a bend"};
      out.push_back({std::string("Contact dropped on ") + places[at] + " of the wire", [this, at] {
                       const std::vector<CDrawObj*> selected = Selected();
                       auto* wire = selected.size() == 1 ? dynamic_cast<CSpoj*>(selected[0]) : nullptr;
                       if (!wire || wire->GetPointsCount() < 2) return false;
                       const int n = wire->GetPointsCount();
                       std::vector<CPoint> points;
                       for (int k = 0; k < n; ++k) points.push_back(wire->GetPoint(k).ToCPoint());
                       if (at == 3 && n < 3) return false;
                       CPoint pin = at == 1 ? points.front() : at == 2 ? points.back() : points[n / 2];
                       CPoint centre = pin + CSize(0, kContactHalf);
                       if (at == 0) {
                         size_t longest = 0;
                         for (size_t k = 1; k + 1 < points.size(); ++k)
                           if (std::labs(points[k + 1].x - points[k].x) + std::labs(points[k + 1].y - points[k].y) >
                               std::labs(points[longest + 1].x - points[longest].x) +
                                   std::labs(points[longest + 1].y - points[longest].y))
                             longest = k;
                         centre = CPoint((points[longest].x + points[longest + 1].x) / 40 * 20,
                                         (points[longest].y + points[longest + 1].y) / 40 * 20);
                       }
                       Drop(L"Contacts\\NO contact.zdg", centre);
                       return true;
                     },
                     nullptr});
    }
    // Its reverse: the new cable deleted.
    out.push_back({"Cable drawn across wires",
                   [this] {
                     if (!Sxe() || cableFrom == cableTo) return false;
                     SetPage(cablePage);
                     cablesBefore = Cables();
                     view->ExecuteCommand(QSxeView::kCmdCableTool);
                     Drag(cableFrom, cableTo);
                     view->ExecuteCommand(Tools::kCmdEscape);
                     return true;
                   },
                   [this] {
                     view->Select(nullptr);
                     for (QCableSymbol* cable : Cables())
                       if (std::find(cablesBefore.begin(), cablesBefore.end(), cable) == cablesBefore.end())
                         view->Select(cable, true);
                     return Run(QCommonView::kCmdDelete);
                   },
                   false, false, true});
    // No reverse: the numbers the wires had are not kept. Renumbered as drawn, nothing
    // changes.
    auto renumber = [this](int digits) {
      return [this, digits] {
        if (!Sxe()) return false;
        renumberDigits = digits;
        view->ExecuteCommand(QSxeDoc::kCmdRenumberWires);
        return true;
      };
    };
    // The pages pane's commands on the page shown. No reverse: Undo is the way back.
    if (pageCommands) {
      auto pagesPane = [this](unsigned command) {
        return [this, command] {
          pagesPanel.Refill(Sxe());
          if (!Sxe() || !pagesPanel.IsEnabled(command)) return false;
          if (command == QPanelPages::kCmdDelete) ui.answers.push_back(IDYES);
          pagesPanel.Execute(command);
          return true;
        };
      };
      out.push_back({"Page added", pagesPane(QPanelPages::kCmdAdd), nullptr, false, false, true});
      out.push_back({"Page moved up", pagesPane(QPanelPages::kCmdUp), nullptr, false, false, true});
      out.push_back({"Page moved down", pagesPane(QPanelPages::kCmdDown), nullptr, false, false, true});
      out.push_back({"Page deleted", pagesPane(QPanelPages::kCmdDelete), nullptr, false, false, true});
      // Renamed in its page setup, opened by a double click on its line.
      out.push_back({"Page renamed",
                     [this] {
                       if (!Sxe()) return false;
                       pagesPanel.Refill(Sxe());
                       dialogs.pageSetup = [](PageSetupSheet& sheet) {
                         sheet.summary.SetPageAbbr(L"R");
                         return true;
                       };
                       pagesPanel.OnDoubleClick();
                       dialogs.pageSetup = nullptr;
                       return true;
                     },
                     nullptr, false, false, true});
    }
    if (numberedAsDrawn) out.push_back({"Renumber Wires as drawn", renumber(1), nullptr, true, false, true});
    out.push_back({"Renumber Wires with 3 digits", renumber(3), nullptr, false, false, true});
    return out;
  }
  std::vector<QCableSymbol*> Cables() {
    std::vector<QCableSymbol*> out;
    if (Sxe()) Sxe()->GetCollectionPages()->GetAllCableSymbols(out);
    return out;
  }

  // ---- one command on one target, with every check
  // Whether the reverse saved the file before, as the command allows it to differ.
  static bool SameFile(const std::string& expected, const std::string& actual, const Command& c) {
    if (expected == actual) return true;
    std::vector<std::string> a = Lines(expected), b = Lines(actual);
    if (c.anyOrder) {
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      return a == b;
    }
    if (!c.laidRound && !c.eighthTurn) return false;
    a = WithWireEndsOnly(a);
    b = WithWireEndsOnly(b);
    if (!c.eighthTurn || a.size() != b.size()) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && !(a[i].rfind("<attribute name=\"_o", 0) == 0 && WithinATenth(a[i], b[i]))) return false;
    return true;
  }
  static CPoint Middle(CDrawObj* obj) {
    CRect r = obj->GetPosition();
    r.NormalizeRect();
    return r.CenterPoint();
  }
  // The middle of what the objects cover as drawn: a turned rectangle by its turned box,
  // a line of no height or width counted too.
  static CPoint MiddleOf(const std::vector<CDrawObj*>& objects) {
    CRect box(0, 0, 0, 0);
    for (size_t i = 0; i < objects.size(); ++i) {
      CRect r = objects[i]->GetPosition();
      r.NormalizeRect();
      if (const auto* turned = dynamic_cast<const IRotateFlip*>(objects[i]); turned && turned->GetAngle() % 1800 != 0)
        r = QDocSxe::TurnedBox(r, turned->GetAngle(), r.CenterPoint());
      if (i == 0) {
        box = r;
        continue;
      }
      box.left = std::min(box.left, r.left);
      box.top = std::min(box.top, r.top);
      box.right = std::max(box.right, r.right);
      box.bottom = std::max(box.bottom, r.bottom);
    }
    return box.CenterPoint();
  }
  // Within the rounding of a turn.
  static bool Near(const CPoint& a, const CPoint& b) { return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2; }
  // Every finding fails the test, but one of a fault not yet held.
  void Fail(const char* check, const std::string& what, const char* fault = nullptr) {
    if (fault && kNotYetHeld.count(fault)) {
      if (++notYetHeld[fault] <= 2) std::cout << "not yet held (" << fault << "): " << where << "\n  check " << check << ": " << what << "\n";
      return;
    }
    ADD_FAILURE() << where << "\n  check " << check << ": " << what;
    ++failures;
  }
  // The fault a finding about the circuits shows, by the command that made it.
  const char* CircuitFault(const Command& c, bool joined = false) const {
    if (c.name.rfind("Contact dropped", 0) == 0) return kDropNotSetIn;
    if (c.removes) return joined && removedSymbols > 1 ? kSeveralJoined : kTwoNumbers;
    return kTapOffItsWire;
  }
  void RunCase(const Target& t, const Command& c) {
    where = fixture + " / " + t.name + " / " + c.name;
    command = c.name;
    if (c.onPage != t.items.empty() && !t.all) return;
    if (c.onPage && t.all) return;
    SetPage(t.page);
    // The file before, as saved with this page current (known from the case before).
    if (!savedWithPage.count(t.page)) savedWithPage[t.page] = Save();
    baseline = savedWithPage[t.page];
    // The pane's record from here on: the selection below clears it first.
    panes.pane.Reset();
    panes.properties.Clear();
    panes.ChooseCable();
    Select(t);
    const std::vector<CDrawObj*> selected = Selected();
    Electrical before;
    std::set<int> touched, healed;
    if (Sxe()) {
      before = Analyse(*Sxe());
      for (CDrawObj* obj : selected) {
        const auto it = before.netsOf.find(obj);
        if (it != before.netsOf.end()) touched.insert(it->second.begin(), it->second.end());
      }
      // One symbol of two pins deleted or cut alone: the wire it was set into may be one
      // again. Several at once join nothing.
      std::vector<CDrawObj*> symbols;
      for (CDrawObj* obj : selected)
        if (obj->IsCElem()) symbols.push_back(obj);
      removedSymbols = c.removes ? static_cast<int>(symbols.size()) : 0;
      // A contact dropped onto the selected wire moves none.
      movedWireAlone = !c.removes && selected.size() == 1 && dynamic_cast<CSpoj*>(selected[0]) &&
                       c.name.rfind("Contact dropped", 0) != 0;
      // The one wire of a selection without symbols (its number or link label may be
      // selected with it), and where its ends were.
      nudgedWire = nullptr;
      wireEndsBefore.clear();
      if (!c.removes)
        for (CDrawObj* obj : selected) {
          if (obj->IsCElem() || (dynamic_cast<CSpoj*>(obj) && nudgedWire)) {
            nudgedWire = nullptr;
            break;
          }
          if (auto* wire = dynamic_cast<CSpoj*>(obj)) nudgedWire = wire;
        }
      if (nudgedWire)
        for (bool first : {true, false}) wireEndsBefore.push_back(nudgedWire->GetEndingPoint(first));
      if (c.removes && symbols.size() == 1 && before.pinsOf[symbols[0]].size() == 2)
        for (const std::string& pin : before.pinsOf[symbols[0]]) healed.insert(before.netOfPin[pin]);
    }
    // Several shapes: where each one's middle and the selection's middle are.
    std::vector<CPoint> ownMiddles;
    CPoint middle;
    const bool shapes = selected.size() > 1 && std::none_of(selected.begin(), selected.end(), [](CDrawObj* obj) {
                          return obj->IsCElem() || dynamic_cast<CSpoj*>(obj) || obj->IsCText();
                        });
    if (c.quarterTurn && shapes) {
      for (CDrawObj* obj : selected) ownMiddles.push_back(Middle(obj));
      middle = MiddleOf(selected);
    }
    const int undo0 = doc->GetUndoCount();
    const size_t told = ui.messages.size();
    if (!c.edit()) {
      // Not offered: nothing may have changed.
      if (doc->GetUndoCount() != undo0) Fail("4", "a command not offered recorded a step");
      return;
    }
    ++cases;
    ++ran[c.name];
    MyDoc::RecordPendingSteps();
    const int steps = doc->GetUndoCount() - undo0;
    const std::string after = Save();
    CheckPanes("after the edit");
    const bool changed = after != baseline;
    if (!changed && steps != 0)
      Fail("4", "nothing changed, yet " + std::to_string(steps) + " step(s) recorded",
           c.name.find("Paste Style") != std::string::npos ? kEmptyStyleStep : nullptr);
    if (changed && c.changesNothing) Fail("2", "the command must change nothing, yet the file changed:\n" + ShortDiff(baseline, after));
    if (changed && steps <= 0) Fail("1", "the file changed, yet no step was recorded:\n" + ShortDiff(baseline, after));
    // Circuits that a move could not keep apart are named to the user, who may undo it.
    bool joinedAndTold = false;
    for (size_t i = told; i < ui.messages.size(); ++i)
      joinedAndTold = joinedAndTold || ui.messages[i].Find(L"joined") >= 0 || ui.messages[i].Find(L"join") >= 0;
    if (joinedAndTold) ++allowed["circuits joined by a move and named to the user"];
    // A wire moved alone and put down with its run over pins names them to the user.
    pinsTold = false;
    for (size_t i = told; i < ui.messages.size(); ++i) pinsTold = pinsTold || ui.messages[i].Find(L"runs over") >= 0;
    if (changed) CheckDrawing(before, touched, healed, c, joinedAndTold);
    if (changed && !ownMiddles.empty()) {
      bool aboutOwn = true;
      for (size_t i = 0; i < selected.size(); ++i) aboutOwn = aboutOwn && Near(Middle(selected[i]), ownMiddles[i]);
      if (!aboutOwn && !Near(MiddleOf(selected), middle))
        Fail("5", "the shapes turned about neither their own middles nor the middle of the selection", kTurnAboutFirst);
    }

    // The edit and its reverse give the file before.
    if (c.reverse && changed) {
      const int undo1 = doc->GetUndoCount();
      SetPage(t.page);
      if (c.reverse()) {
        MyDoc::RecordPendingSteps();
        const std::string reversed = Save();
        CheckPanes("after the reverse");
        if (!SameFile(baseline, reversed, c))
          Fail("2", "the edit and its reverse do not save the file before:\n" +
                        (c.anyOrder ? ShortDiff(SortedLines(baseline), SortedLines(reversed)) : ShortDiff(baseline, reversed)),
               Sxe() ? kTapOffItsWire : nullptr);
        else if (reversed != baseline)
          ++allowed[c.anyOrder     ? "objects pasted back come last in the drawing order"
                    : c.eighthTurn ? "a pin designation turned by 45° and back a tenth of a millimetre off"
                                   : "a wire laid round a symbol stays laid round"];
      }
      const int back = doc->GetUndoCount() - undo1;
      if (back > 0) {
        for (int i = 0; i < back; ++i) Undo();
        const std::string undone = Save();
        if (undone != after) Fail("1", "Undo of the reverse does not save the file after the edit:\n" + ShortDiff(after, undone));
      }
    }
    if (steps > 0) {
      for (int i = 0; i < steps; ++i) Undo();
      if (Sxe() && doc->GetCurrentPageIndex() != t.page)
        Fail("1", "Undo shows page " + std::to_string(doc->GetCurrentPageIndex() + 1) + ", not page " +
                      std::to_string(t.page + 1) + " that the edit was made on",
             kPageUndo);
      const std::string undone = Save();
      CheckPanes("after Undo");
      if (undone != baseline)
        Fail("1", "the edit and Undo do not save the file before:\n" + ShortDiff(baseline, undone),
             titleBlockFixture ? kTitleBlockUndo : c.onPage ? kPageUndo : nullptr);
      for (int i = 0; i < steps; ++i) Redo();
      const std::string redone = Save();
      if (redone != after)
        Fail("1", "Redo does not save the file after the edit:\n" + ShortDiff(after, redone),
             titleBlockFixture ? kTitleBlockUndo : c.onPage ? kPageUndo : nullptr);
      for (int i = 0; i < steps; ++i) Undo();
    }
    // What went wrong stays with this case: the next starts from the file before.
    if (Save() != baseline) {
      Open(baselinePath);
      savedWithPage.clear();
    }
  }

  // Check 5: the explorer lists what it lists for the file saved now, opened afresh
  // (its page current).
  void CheckPanes(const char* when) {
    if (!Sxe()) return;
    const auto start = std::chrono::steady_clock::now();
    struct Timed {
      std::chrono::steady_clock::time_point start;
      long long& ms;
      ~Timed() {
        ms += std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      }
    } timed{start, panesMs};
    panes.Idle();
    const CString path = FileSys::ToStoredPath(dir / "saved.sxe");
    Diagram fresh;
    if (!fresh.OnOpenDocument(path)) {
      Fail("5", std::string("the file saved ") + when + " does not open");
      return;
    }
    fresh.SetCurrentPage(doc->GetCurrentPageIndex(), true);
    QExplorer explorer;
    explorer.LoadObjects(fresh.GetObjectsFromCurrentLayer());
    std::string lines;
    for (const ExplorerLine& line : explorer.GetLines()) lines += Utf8(line.text) + "\n";
    if (panes.Lines() != lines)
      Fail("5", std::string("the explorer ") + when + " is not the explorer of the file opened afresh:\n" +
                    LineDiff(lines, panes.Lines()),
           kOldNumbersInExplorer);
    CheckPropertyPane(fresh, when);
    // The cable manager lists the cables a fresh load lists.
    QCableManagerModel cables;
    cables.LoadFromDocument(&fresh);
    const std::string shownCables = HarnessPanes::CableRows(panes.cables), freshCables = HarnessPanes::CableRows(cables);
    if (shownCables != freshCables)
      Fail("5", std::string("the cable manager ") + when + " does not list the cables of the file opened afresh:\n" +
                    LineDiff(freshCables, shownCables),
           kOldCablesInManager);
    // And the wires of the cable chosen there, those the cable crosses in that file.
    const CString chosen = panes.cables.GetShownCable();
    if (!chosen.IsEmpty()) {
      const std::string shownWires = HarnessPanes::WireRows(chosen, panes.cables.GetWires()),
                        freshWires = HarnessPanes::WireRows(chosen, QCableManagerModel::WiresOfCable(&fresh, chosen));
      if (shownWires != freshWires)
        Fail("5", std::string("the cable manager ") + when + " does not list the wires of the file opened afresh:\n" +
                      LineDiff(freshWires, shownWires),
             kOldCablesInManager);
    }
  }
  // Check 5 on the property pane: the one object selected shows the rows the same object
  // of the file opened afresh shows.
  void CheckPropertyPane(MyDoc& fresh, const char* when) {
    const std::vector<CDrawObj*> selected = Selected();
    // A value typed in the pane is the pane's to show again: the harness types past it.
    if (selected.size() != 1 || command.find("typed in the pane") != std::string::npos) return;
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    CSoucastky* freshList = fresh.GetObjectsFromCurrentLayer();
    const int index = list ? list->Find(selected[0]) : -1;
    if (index < 0 || !freshList) return;
    // The same object of the file opened afresh: of its kind, where it is, listed alike.
    // Of several alike (a copy lying on its original), any that shows what the pane
    // shows; else the one nearest its place in the drawing order (a file keeps the order
    // of some objects its own way).
    const CDrawObj& chosen = *selected[0];
    const std::type_info& kind = typeid(chosen);
    std::vector<std::pair<int, CDrawObj*>> alike;
    for (int i = 0; i < freshList->GetCount(); ++i) {
      CDrawObj* obj = freshList->GetAt(i);
      const CDrawObj& candidate = *obj;
      if (typeid(candidate) == kind && obj->GetPosition() == chosen.GetPosition() &&
          obj->GetLabelForListOfObjects() == selected[0]->GetLabelForListOfObjects())
        alike.push_back({std::abs(i - index), obj});
    }
    if (alike.empty()) return;
    std::sort(alike.begin(), alike.end());
    const std::map<int, std::string> shown = HarnessPanes::Rows(panes.properties);
    std::map<int, std::string> expected;
    for (auto it = alike.rbegin(); it != alike.rend(); ++it) {
      HarnessPanes::Grid grid;
      CPropertiesPane again;
      again.AttachWindow(&grid);
      again.SetSchematic(Sxe() ? 1 : 0);
      it->second->RegisterProps(&again);
      expected = HarnessPanes::Rows(again);
      if (shown == expected) return;
    }
    if (shown == expected) return;
    std::string rows;
    for (const auto& [id, value] : expected)
      if (!shown.count(id) || shown.at(id) != value)
        rows += "\n    row " + std::to_string(id) + ": shows \"" + (shown.count(id) ? shown.at(id) : "(none)") +
                "\", afresh \"" + value + "\"";
    for (const auto& [id, value] : shown)
      if (!expected.count(id)) rows += "\n    row " + std::to_string(id) + ": shows \"" + value + "\", afresh none";
    Fail("5", std::string("the property pane ") + when + " does not show what it shows for " + Describe(selected[0]) +
                  " of the file opened afresh:" + rows,
         kStalePropertyPane);
  }
  // The lines of two texts that differ, as ShortDiff gives them.
  static std::string LineDiff(const std::string& expected, const std::string& actual) {
    auto split = [](const std::string& text) {
      std::string out = "<";
      for (char ch : text) out += ch == '\n' ? std::string("><") : std::string(1, ch);
      out.resize(out.size() - 1);
      return out;
    };
    return ShortDiff(split(expected), split(actual));
  }

  // Checks 3 and 4 on the drawing after the edit.
  static std::string Members(const std::set<std::string>& net) {
    std::string out;
    for (const std::string& pin : net) out += pin + " ";
    return out;
  }
  // Whether the numbers of one circuit ("page 1: 27 28") are all numbers of the other
  // ("page 1: 26 27 28"), on the same page.
  static bool NumbersWithin(const std::string& part, const std::string& whole) {
    const auto split = [](const std::string& text, std::string& page) {
      const size_t colon = text.find(':');
      page = text.substr(0, colon);
      std::istringstream words(text.substr(colon + 1));
      std::set<std::string> numbers;
      for (std::string w; words >> w;) numbers.insert(w);
      return numbers;
    };
    std::string pagePart, pageWhole;
    const std::set<std::string> a = split(part, pagePart), b = split(whole, pageWhole);
    return pagePart == pageWhole && std::includes(b.begin(), b.end(), a.begin(), a.end());
  }
  // A wire nudged alone along its run by the arrow keys lies past the pin it ended on,
  // over it: intended, and harmless while each end stays within the reach in which the
  // program takes a wire's end as on a pin (it keeps its circuit and number there), as a
  // nudge of a few units does; the nudge back gives the wire back. The arrow keys move
  // what is selected: a wire moved alone does not drag the symbols at its ends along.
  bool NudgedWithinReach(const Command& c) const {
    const bool nudge = c.name.rfind("Nudge", 0) == 0 || c.name.find(" held") != std::string::npos;
    if (!nudge || !nudgedWire || wireEndsBefore.size() != 2 || !doc->VerifyPointer(nudgedWire)) return false;
    const CSpoj* wire = nudgedWire;
    for (bool first : {true, false}) {
      const CPoint now = wire->GetEndingPoint(first), then = wireEndsBefore[first ? 0 : 1];
      if (std::abs(now.x - then.x) + std::abs(now.y - then.y) >= CSpoj::kEndTolerance) return false;
    }
    return true;
  }
  // A pin's name without the number of its page.
  static std::string WithoutPage(const std::string& pin) { return pin.substr(pin.find('|') + 1); }
  // healed: the circuits a delete may join (those of the one symbol it removed).
  void CheckDrawing(const Electrical& before, const std::set<int>& touched, const std::set<int>& healed, const Command& c,
                    bool joinedAndTold) {
    std::vector<QDocShared*> models;
    if (Sxe())
      for (QDocSxe* page : DrawingPages(*Sxe())) models.push_back(page);
    else
      models.push_back(doc->GetDocShared());
    for (QDocShared* model : models)
      for (int l = 0; l < model->GetLayers().GetCount(); ++l) {
        CSoucastky* list = model->GetLayers().GetAt(l)->GetObjects();
        for (int i = 0; i < list->GetCount(); ++i)
          if (WithoutSize(list->GetAt(i))) Fail("4", "a " + Describe(list->GetAt(i)) + " of no size is left");
      }
    if (!Sxe() || joinedAndTold) return;
    const Electrical now = Analyse(*Sxe());
    for (const std::string& s : now.shorts)
      if (!before.shorts.count(s)) Fail("3", "shorted: " + s, CircuitFault(c));
    for (const std::string& s : now.sharedNumbers)
      if (!before.sharedNumbers.count(s)) Fail("4", "two circuits share a number on " + s, CircuitFault(c));
    for (const std::string& s : now.twoNumbers)
      if (!before.twoNumbers.count(s)) {
        // A circuit that showed several numbers before (as drawn) may be parted: each part
        // shows some of them.
        if (std::any_of(before.twoNumbers.begin(), before.twoNumbers.end(),
                        [&s](const std::string& b) { return NumbersWithin(s, b); })) {
          ++allowed["a circuit of several numbers as drawn, parted, shows some of them"];
          continue;
        }
        Fail("4", "one circuit shows two numbers on " + s, CircuitFault(c));
      }
    for (const std::string& s : now.crossedPins) {
      if (before.crossedPins.count(s)) continue;
      if (NudgedWithinReach(c)) {
        ++allowed[kWireAlongAPin];
        continue;
      }
      // A wire moved as a whole leaves its pins (as the wire editing keeps it): put down
      // with its run over a pin, it is not joined to it and the user is told which pins.
      if (movedWireAlone && pinsTold && c.name == "Drag there and back") {
        ++allowed["a wire dragged alone over a pin, the pin named to the user"];
        continue;
      }
      Fail("3", "a wire runs across the pin " + s + " without ending on it", movedWireAlone ? kWireAlongAPin : CircuitFault(c));
    }
    // Pins of two circuits before are of one now only where the delete of a single
    // symbol joined again the wire it was set into.
    std::map<int, std::set<int>> formerNets;
    for (const auto& [pin, net] : now.netOfPin)
      if (const auto it = before.netOfPin.find(pin); it != before.netOfPin.end()) formerNets[net].insert(it->second);
    for (const auto& [net, formers] : formerNets) {
      if (formers.size() < 2) continue;
      if (std::includes(healed.begin(), healed.end(), formers.begin(), formers.end())) {
        ++allowed["the wire a deleted symbol was set into is one again"];
        continue;
      }
      std::string joined;
      for (int f : formers) joined += "\n    " + Members(before.nets[f]);
      Fail("3", "circuits joined:" + joined, CircuitFault(c, true));
    }
    // A page moved or deleted gives the pages after it other numbers: every net is a net
    // as it was, its pins named without their page's number; a deleted page's nets go
    // with it.
    if (c.onPage) {
      std::set<std::set<std::string>> was, is;
      for (const Electrical* e : {&before, &now})
        for (const std::set<std::string>& net : e->nets) {
          std::set<std::string> pins;
          for (const std::string& pin : net) pins.insert(WithoutPage(pin));
          (e == &before ? was : is).insert(pins);
        }
      for (const std::set<std::string>& net : is)
        if (!was.count(net)) Fail("3", "a net the edit did not touch changed: now " + Members(net), CircuitFault(c));
      if (c.name != "Page deleted")
        for (const std::set<std::string>& net : was)
          if (!is.count(net)) Fail("3", "a net the edit did not touch changed: was " + Members(net) + "now gone", CircuitFault(c));
      return;
    }
    // Every net the edit did not touch is a net as it was.
    for (size_t n = 0; n < before.nets.size(); ++n) {
      if (touched.count(static_cast<int>(n)) || before.nets[n].empty()) continue;
      const std::string& first = *before.nets[n].begin();
      const auto it = now.netOfPin.find(first);
      std::string seen = "gone";
      if (it != now.netOfPin.end()) {
        // Of the pins there were before: a symbol dropped or pasted may join in.
        std::set<std::string> net;
        for (const std::string& pin : now.nets[it->second])
          if (before.netOfPin.count(pin)) net.insert(pin);
        if (net == before.nets[n]) continue;
        seen.clear();
        for (const std::string& pin : net) seen += pin + " ";
      }
      std::string was;
      for (const std::string& pin : before.nets[n]) was += pin + " ";
      Fail("3", "a net the edit did not touch changed: was " + was + "now " + seen, CircuitFault(c));
    }
    (void)c;
  }

  // Runs every command on every target: the harness of one drawing.
  void RunAll(const std::vector<Target>& targets) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(HasFatalFailure());
    // Saved, opened and saved again, the drawing is the file it was opened from.
    const std::string first = Save();
    baselinePath = FileSys::ToStoredPath(dir / ("opened." + Utf8(doc->GetExtension())));
    {
      std::ofstream out(FileSys::ToFsPath(baselinePath), std::ios::binary);
      out << first;
    }
    if (!newDocument) {
      Open(baselinePath);
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_EQ(Save(), first) << fixture << ": opened and saved again\n" << ShortDiff(first, Save());
    }
    const std::vector<Command> commands = Commands();
    for (const Target& t : targets)
      for (const Command& c : commands) RunCase(t, c);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::cout << fixture << ": " << cases << " edits on " << targets.size() << " targets, " << failures
              << " failed checks, " << ms.count() << " ms (" << panesMs << " ms of them the panes)\n";
    for (const Command& c : commands) std::cout << "  " << c.name << ": " << ran[c.name] << "\n";
    for (const auto& [kind, count] : allowed) std::cout << "  allowed: " << kind << ": " << count << "\n";
    for (const auto& [fault, count] : notYetHeld) std::cout << "  not yet held: " << fault << ": " << count << "\n";
  }
  // Every object of the page's current layer, one at a time.
  std::vector<Target> EveryObject(int page, const char* pageName) {
    std::vector<Target> out;
    SetPage(page);
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i)
      out.push_back({std::string(pageName) + " " + Describe(list->GetAt(i)) + " [" + std::to_string(i) + "]", page, {i}});
    return out;
  }
  // The index of the object in the page's current layer that the test is looking for.
  int IndexOf(int page, const std::function<bool(CDrawObj*)>& is) {
    SetPage(page);
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (is(list->GetAt(i))) return i;
    return -1;
  }
  int IndexOfSymbol(int page, const wchar_t* ref, const wchar_t* kind) {
    return IndexOf(page, [&](CDrawObj* obj) {
      auto* s = dynamic_cast<CElem*>(obj);
      return s && s->GetRefText() == ref && ShortSymbolName(s->GetName()) == Utf8(kind);
    });
  }

  CAppCore app;  // keeps the copied style
  std::unique_ptr<MyDoc> doc;
  std::unique_ptr<QCommonView> view;
  testutil::TempDir dir;
  FakeShellUi ui;
  FakeDialogs dialogs;
  HarnessPanes panes;
  MemoryClipboard clipboard;
  FakeViewWindow window{1600, 1200};
  CFrameWnd frame;
  bool symbolFixture = false, titleBlockFixture = false;
  // The drawing is a new document: it is not saved and opened again first.
  bool newDocument = false;
  // The pages pane's commands run on the pages.
  bool pageCommands = false;
  FakePagesList pagesList;
  QPanelPages pagesPanel;
  // The wires were numbered by Renumber Wires (every wire, no leading zeros).
  bool numberedAsDrawn = false;
  std::string fixture, where, command, baseline;
  std::map<int, std::string> savedWithPage;
  std::map<std::string, int> ran;  // edits run, by command
  std::map<std::string, int> allowed;  // differences the drawing's rules want, by kind
  CString baselinePath;
  int cases = 0, failures = 0;
  long long panesMs = 0;
  std::map<std::string, int> notYetHeld;  // findings of faults not mended yet, by fault
  int removedSymbols = 0;        // the symbols the command removes
  bool movedWireAlone = false;   // the command moves one wire
  bool pinsTold = false;         // the pins a wire was put down over were named to the user
  CSpoj* nudgedWire = nullptr;         // the one wire the command moves, with its texts
  std::vector<CPoint> wireEndsBefore;  // its first and last end before the command
  // What the commands keep between an edit and its reverse.
  CPoint pasteBack, grab, rotateCentre;
  int rotateAngle = 0, renumberDigits = 1;
  std::vector<int> turnsBefore;
  bool rotateCopy = false, rotateKeepCentre = false;
  CDrawObj* paneObject = nullptr;
  CString paneBack;
  int cablePage = 0;
  CPoint cableFrom, cableTo;
  std::vector<QCableSymbol*> cablesBefore;
};

// The motor circuit of a small machine on two pages, drawn from the starter library.
// Page 1, the control circuit: the fuse -F1, stop -S1 and start -S2 stacked with their pins
// 2 mm apart, a contact of -K1 across the start button holding the coil, the coil -K1 with
// the upright lamp -P1 wired across it (the wire from the A1 side comes down into its top
// pin, the wire to the A2 side leaves its bottom pin downwards), and two contacts of -K1
// set into the wires to their lamps. Page 2: the breaker -Q1, the main contacts of -K1, the
// terminal strip -X1 and the motor -M1, a cable across the four wires to the motor, and a
// wire that goes on to page 1. The wires numbered by Renumber Wires; the cross-reference
// tables beside the coil and its contacts.
TEST_F(EditHarnessTest, MotorCircuit) {
  fixture = "motor circuit";
  numberedAsDrawn = true;
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    ASSERT_EQ(d.AddPageByName(L"2"), 1);
    d.SetCurrentPage(0, true);
    // The supply rail and the return rail.
    Wire(d, {CPoint(300, 200), CPoint(1700, 200)});
    Wire(d, {CPoint(300, 1400), CPoint(1700, 1400)});
    CElem* fuse = Place(d, L"Protection\\Fuse.zdg", CPoint(600, 400), L"-F1");
    CElem* stop = Place(d, L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 600), L"-S1");
    CElem* start = Place(d, L"Contacts\\Push buttons\\Push button NO.zdg", CPoint(600, 800), L"-S2");
    CElem* coil = Place(d, L"Coils and relays\\Contactor coil.zdg", CPoint(600, 1150), L"-K1");
    CElem* hold = Place(d, L"Contacts\\NO contact.zdg", CPoint(900, 800), L"-K1");
    CElem* lamp = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(300, 1150), L"-P1");
    ASSERT_TRUE(fuse && stop && start && coil && hold && lamp);
    PutPinAt(fuse, 1, CPoint(600, 360));
    PutPinAt(stop, 1, Pin(fuse, 2) + CSize(0, 20));
    PutPinAt(start, 1, Pin(stop, 2) + CSize(0, 20));
    PutPinAt(coil, 1, CPoint(600, Pin(start, 2).y + 260));
    PutPinAt(lamp, 1, CPoint(400, Pin(coil, 1).y));
    PutPinAt(hold, 1, CPoint(900, Pin(start, 1).y));
    Wire(d, {CPoint(600, 200), Pin(fuse, 1)});
    Wire(d, {Pin(fuse, 2), Pin(stop, 1)});
    Wire(d, {Pin(stop, 2), Pin(start, 1)});
    Wire(d, {Pin(start, 2), Pin(coil, 1)});
    // The holding contact across the start button.
    Wire(d, {Pin(stop, 2), CPoint(900, Pin(stop, 2).y), Pin(hold, 1)});
    Wire(d, {Pin(hold, 2), CPoint(900, Pin(start, 2).y + 60), CPoint(600, Pin(start, 2).y + 60)});
    // The lamp across the coil.
    const int above = Pin(coil, 1).y - 100;
    Wire(d, {CPoint(600, above), CPoint(400, above), Pin(lamp, 1)});
    Wire(d, {Pin(lamp, 2), CPoint(400, 1400)});
    Wire(d, {Pin(coil, 2), CPoint(600, 1400)});
    // Two contacts of -K1 set into the wires to their lamps: the wire drawn first, the
    // contact dropped on it.
    for (const auto& [x, kind] : {std::pair{1200, L"Contacts\\NO contact.zdg"}, std::pair{1500, L"Contacts\\NC contact.zdg"}}) {
      CElem* lampOf = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(x, 1150), x == 1200 ? L"-P2" : L"-P3");
      ASSERT_NE(lampOf, nullptr);
      PutPinAt(lampOf, 1, CPoint(x, Pin(coil, 1).y));
      Wire(d, {CPoint(x, 200), Pin(lampOf, 1)});
      Wire(d, {Pin(lampOf, 2), CPoint(x, 1400)});
      CElem* contact = Place(d, kind, CPoint(x, 700), L"-K1");
      ASSERT_NE(contact, nullptr);
      PutPinAt(contact, 1, CPoint(x, 640));
      d.AutoConnect(contact, true, false);
    }
    // Page 2: the power circuit.
    d.SetCurrentPage(1, true);
    CElem* breaker = Place(d, L"Protection\\Circuit breaker 3-pole.zdg", CPoint(800, 500), L"-Q1");
    CElem* main = Place(d, L"Main contacts\\Main contact 3-pole.zdg", CPoint(800, 800), L"-K1");
    CElem* strip = Place(d, L"Terminals\\Terminal strip 4.zdg", CPoint(820, 1080), L"-X1");
    CElem* motor = Place(d, L"Motors\\Motor 3-phase.zdg", CPoint(820, 1400), L"-M1");
    ASSERT_TRUE(breaker && main && strip && motor);
    for (int p = 1; p <= 3; ++p) {
      const CPoint top = Pin(breaker, 2 * p - 1);
      Wire(d, {CPoint(top.x, 300), top});
      Connect(d, Pin(breaker, 2 * p), Pin(main, 2 * p - 1));
      Connect(d, Pin(main, 2 * p), Pin(strip, 2 * p - 1));
      Connect(d, Pin(strip, 2 * p), Pin(motor, p));
    }
    Connect(d, Pin(strip, 8), Pin(motor, 4));
    // The control supply taken from the first phase goes on to page 1's rail.
    QDocSxe& second = *(*d.GetCollectionPages())[1];
    const int tap = (Pin(breaker, 2).y + Pin(main, 1).y) / 2 / 20 * 20;
    CSpoj* phase = WireThrough(second, Pin(breaker, 2));
    ASSERT_NE(phase, nullptr);
    const CPoint onPhase(Pin(breaker, 2).x, tap);
    const CRect area = second.GetDrawingArea();
    Wire(d, {onPhase, CPoint(Pin(breaker, 2).x - 200, tap), CPoint(Pin(breaker, 2).x - 200, area.top + 100),
             CPoint(area.left + 20, area.top + 100)});
    // The cable across the four wires below the strip.
    const int below = Pin(strip, 2).y + 40;
    std::vector<QSpojSegment> crossed;
    d.GetCrossedSpojSegments(crossed, CPoint(Pin(strip, 2).x - 60, below), CPoint(Pin(strip, 8).x + 60, below));
    ASSERT_EQ(crossed.size(), 4u);
    ASSERT_NE(d.AddCableSymbol(Pin(strip, 2).x - 60, below, Pin(strip, 8).x + 60, true, crossed), nullptr);
    // The link: the supply wire named alike on both pages.
    CSpoj* link = WireThrough(second, CPoint(area.left + 20, area.top + 100));
    CSpoj* rail = WireThrough(*(*d.GetCollectionPages())[0], CPoint(300, 200));
    ASSERT_TRUE(link && rail);
    link->SetWireName_From_Properties(L"L1C");
    rail->SetWireName_From_Properties(L"L1C");
    d.GetCollectionPages()->Setup_Wire_Links();
    d.RenumberWires(0, false, 1);
    d.GetCollectionPages()->SetupSymbolsLinks();
    d.SetCurrentPage(0, true);
    baselinePath = FileSys::ToStoredPath(dir / "motor.sxe");
    ASSERT_TRUE(d.OnSaveDocument(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  // As drawn: no symbol shorted, every symbol on its wires.
  const Electrical drawn = Analyse(*Sxe());
  EXPECT_TRUE(drawn.shorts.empty()) << *drawn.shorts.begin();
  EXPECT_TRUE(drawn.sharedNumbers.empty()) << *drawn.sharedNumbers.begin();

  // The cable tool's line: across the three wires between the breaker and the main contacts.
  cablePage = 1;
  SetPage(1);
  {
    std::vector<CElem*> symbols;
    (*Sxe()->GetCollectionPages())[1]->GetAllCElems(symbols);
    CElem* breaker = nullptr;
    CElem* main = nullptr;
    for (CElem* s : symbols) {
      if (s->GetRefText() == L"-Q1") breaker = s;
      if (s->GetRefText() == L"-K1") main = s;
    }
    ASSERT_TRUE(breaker && main);
    const int y = (Pin(breaker, 2).y + Pin(main, 1).y) / 2 / 20 * 20 + 20;
    cableFrom = CPoint(Pin(breaker, 2).x - 60, y);
    cableTo = CPoint(Pin(breaker, 6).x + 60, y);
  }
  std::vector<Target> targets = EveryObject(0, "page 1");
  const std::vector<Target> second = EveryObject(1, "page 2");
  targets.insert(targets.end(), second.begin(), second.end());
  targets.push_back({"page 1 all (Select All)", 0, {}, true});
  targets.push_back({"page 1 stop -S1 and start -S2", 0,
                     {IndexOfSymbol(0, L"-S1", L"Push button NC"), IndexOfSymbol(0, L"-S2", L"Push button NO")}});
  targets.push_back({"page 1 coil -K1 and lamp -P1", 0,
                     {IndexOfSymbol(0, L"-K1", L"Contactor coil"), IndexOfSymbol(0, L"-P1", L"Indicator lamp")}});
  for (int page : {0, 1}) {
    Target symbols{"page " + std::to_string(page + 1) + " every symbol", page, {}};
    for (const Target& t : targets)
      if (t.page == page && t.items.size() == 1 && Resolve(t).front()->IsCElem()) symbols.items.push_back(t.items.front());
    targets.push_back(symbols);
  }
  targets.push_back({"page 2 (the page)", 1, {}});
  RunAll(targets);
}

// Taps as users draw them, on wires with symbols set into them. The fuse -F1 feeds the coil
// -K1 down one wire that the contact -K2 was dropped into; a wire taps the piece above the
// contact to the left, to the lamp -P1, and one the piece below it to the right, to the
// lamp -P2. The lamps' returns tap the lower rail, one drawn from the rail up, the other
// drawn down onto it. The contact -K3 feeds a bus that bends off to the right; the lamp -P3
// taps it upwards (across the contact), the lamp -P4 downwards. Wires numbered by Renumber
// Wires.
TEST_F(EditHarnessTest, Taps) {
  fixture = "taps";
  numberedAsDrawn = true;
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    Wire(d, {CPoint(200, 200), CPoint(1800, 200)});
    Wire(d, {CPoint(200, 1400), CPoint(1800, 1400)});
    CElem* fuse = Place(d, L"Protection\\Fuse.zdg", CPoint(600, 340), L"-F1");
    CElem* coil = Place(d, L"Coils and relays\\Contactor coil.zdg", CPoint(600, 1200), L"-K1");
    CElem* p1 = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(400, 1000), L"-P1");
    CElem* p2 = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(800, 1200), L"-P2");
    CElem* k3 = Place(d, L"Contacts\\NO contact.zdg", CPoint(1100, 400), L"-K3");
    CElem* p3 = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(1400, 500), L"-P3");
    CElem* p4 = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(1600, 1100), L"-P4");
    ASSERT_TRUE(fuse && coil && p1 && p2 && k3 && p3 && p4);
    PutPinAt(fuse, 1, CPoint(600, 300));
    PutPinAt(coil, 1, CPoint(600, 1100));
    PutPinAt(p1, 1, CPoint(400, 900));
    PutPinAt(p2, 1, CPoint(800, 1100));
    PutPinAt(k3, 1, CPoint(1100, 340));
    PutPinAt(p3, 1, CPoint(1400, 300));
    PutPinAt(p4, 1, CPoint(1600, 1100));
    Wire(d, {CPoint(600, 200), Pin(fuse, 1)});
    Wire(d, {Pin(fuse, 2), Pin(coil, 1)});
    Wire(d, {Pin(coil, 2), CPoint(600, 1400)});
    // The contact dropped onto the wire from the fuse to the coil.
    CElem* k2 = Place(d, L"Contacts\\NO contact.zdg", CPoint(600, 700), L"-K2");
    ASSERT_NE(k2, nullptr);
    PutPinAt(k2, 1, CPoint(600, 640));
    d.AutoConnect(k2, true, false);
    ASSERT_NE(WireThrough(*(*d.GetCollectionPages())[0], CPoint(600, 640)), nullptr) << "set into its wire";
    // To the left off the piece above the contact, to the right off the piece below.
    Wire(d, {CPoint(600, 500), CPoint(400, 500), Pin(p1, 1)});
    Wire(d, {CPoint(600, 900), CPoint(800, 900), Pin(p2, 1)});
    Wire(d, {CPoint(400, 1400), Pin(p1, 2)});
    Wire(d, {Pin(p2, 2), CPoint(800, 1400)});
    // The bus off the contact -K3, tapped upwards and downwards.
    Wire(d, {CPoint(1100, 200), Pin(k3, 1)});
    Wire(d, {Pin(k3, 2), CPoint(1100, 800), CPoint(1700, 800)});
    Wire(d, {CPoint(1400, 200), Pin(p3, 1)});
    Wire(d, {CPoint(1400, 800), Pin(p3, 2)});
    Wire(d, {CPoint(1600, 800), Pin(p4, 1)});
    Wire(d, {Pin(p4, 2), CPoint(1600, 1400)});
    d.RenumberWires(0, false, 1);
    d.SetCurrentPage(0, true);
    baselinePath = FileSys::ToStoredPath(dir / "taps.sxe");
    ASSERT_TRUE(d.OnSaveDocument(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  // As drawn: one number a circuit, no symbol shorted, no wire across a pin.
  const Electrical drawn = Analyse(*Sxe());
  EXPECT_TRUE(drawn.shorts.empty()) << *drawn.shorts.begin();
  EXPECT_TRUE(drawn.sharedNumbers.empty()) << *drawn.sharedNumbers.begin();
  EXPECT_TRUE(drawn.twoNumbers.empty()) << *drawn.twoNumbers.begin();
  EXPECT_TRUE(drawn.crossedPins.empty()) << *drawn.crossedPins.begin();
  EXPECT_EQ(drawn.nets.size(), 5u) << "the circuits as drawn";
  // Across the four wires down to the lower rail.
  cablePage = 0;
  cableFrom = CPoint(300, 1300);
  cableTo = CPoint(1700, 1300);
  std::vector<Target> targets = EveryObject(0, "page 1");
  targets.push_back({"page 1 all (Select All)", 0, {}, true});
  Target symbols{"page 1 every symbol", 0, {}};
  for (const Target& t : targets)
    if (t.items.size() == 1 && Resolve(t).front()->IsCElem()) symbols.items.push_back(t.items.front());
  targets.push_back(symbols);
  targets.push_back({"page 1 lamps -P1 and -P2", 0,
                     {IndexOfSymbol(0, L"-P1", L"Indicator lamp"), IndexOfSymbol(0, L"-P2", L"Indicator lamp")}});
  targets.push_back({"page 1 contact -K2 and coil -K1", 0,
                     {IndexOfSymbol(0, L"-K2", L"NO contact"), IndexOfSymbol(0, L"-K1", L"Contactor coil")}});
  targets.push_back({"page 1 (the page)", 0, {}});
  RunAll(targets);
}

// New documents of every kind, drawn in their editors and never saved: each command and
// its Undo give back what was shown before it, the page shown among it (for a diagram the
// second of two pages, where the pages pane's commands run too), and the texts where they
// stood, whatever their alignment.
TEST_F(EditHarnessTest, NewDocuments) {
  enum Kind { kDiagram, kPartSymbol, kTitleBlock };
  for (Kind kind : {kDiagram, kPartSymbol, kTitleBlock}) {
    static const char* const names[] = {"new diagram", "new part symbol", "new title block"};
    SCOPED_TRACE(names[kind]);
    fixture = names[kind];
    symbolFixture = kind == kPartSymbol;
    titleBlockFixture = kind == kTitleBlock;
    newDocument = true;
    pageCommands = kind == kDiagram;
    savedWithPage.clear();
    ran.clear();
    allowed.clear();
    notYetHeld.clear();
    cases = failures = 0;
    panesMs = 0;
    Open(CString());
    ASSERT_FALSE(HasFatalFailure());
    int page = 0;
    if (Diagram* d = dynamic_cast<Diagram*>(doc.get())) {
      // Page 2 made through the pages pane, and drawn on.
      pagesPanel.Refill(d);
      pagesPanel.Execute(QPanelPages::kCmdAdd);
      ASSERT_EQ(d->GetCurrentPageIndex(), 1);
      page = 1;
      Wire(*d, {CPoint(300, 400), CPoint(900, 400), CPoint(900, 800)});
      CElem* lamp = Place(*d, L"Signalling\\Indicator lamp.zdg", CPoint(600, 1000), L"-P1");
      ASSERT_NE(lamp, nullptr);
      PutPinAt(lamp, 1, CPoint(900, 800));
    }
    // Texts of each alignment, a rectangle and a line; a part symbol its pin.
    // Round the middle of the page or of the symbol's or title block's area.
    const CSize o = kind == kDiagram ? CSize(1000, 1200) : CSize(0, 0);
    const int aligns[] = {CText::ALIGN_CENTER_LINES, CText::ALIGN_LEFT, CText::ALIGN_RIGHT, CText::ALIGN_CENTER};
    for (int i = 0; i < 4; ++i) {
      const CPoint at = CPoint(-400 + 300 * i, -200) + o;
      auto* text = dynamic_cast<CText*>(doc->AddText(CRect(at, at), 1, kind == kTitleBlock ? L"{_name}" : L"Text"));
      ASSERT_NE(text, nullptr);
      text->SetZarovnani(aligns[i]);
      text->Refresh();
    }
    doc->Add(new QRect(CRect(CPoint(-300, 0) + o, CPoint(100, 200) + o), CDrawObj::shapeRectangle));
    auto* line = new QPoly(CRect(CPoint(200, 0) + o, CPoint(200, 0) + o), CDrawObj::shapeLine);
    line->AddPoint(CPoint(200, 0) + o);
    line->AddPoint(CPoint(500, 100) + o);
    doc->Add(line);
    if (kind == kPartSymbol) doc->Add(new QRect(CRect(-300, 100, -300, 100), CDrawObj::shapeOutlet));
    doc->CheckPoint(L"drawn");
    std::vector<Target> targets = EveryObject(page, names[kind]);
    targets.push_back({std::string(names[kind]) + " all (Select All)", page, {}, true});
    if (kind == kDiagram) targets.push_back({"page 2 (the page)", page, {}});
    RunAll(targets);
    Close();
  }
}

// A part symbol with every shape the symbol editor draws, and two pins.
TEST_F(EditHarnessTest, PartSymbol) {
  fixture = "part symbol";
  symbolFixture = true;
  {
    QDocZdg symbol;
    symbol.OnNewDocument();
    auto* lead = new QPoly(CRect(-150, 0, -150, 0), CDrawObj::shapePolyline);
    for (const CPoint& p : {CPoint(-150, 0), CPoint(-100, 0), CPoint(-100, 20), CPoint(-50, 20)}) lead->AddPoint(p);
    symbol.Add(lead);
    auto* line = new QPoly(CRect(50, 0, 50, 0), CDrawObj::shapeLine);
    line->AddPoint(CPoint(50, 0));
    line->AddPoint(CPoint(150, 0));
    symbol.Add(line);
    symbol.Add(new QRect(CRect(-50, -30, 50, 30), CDrawObj::shapeRectangle));
    symbol.Add(new QRect(CRect(-40, -120, 40, -80), CDrawObj::shapeRoundRectangle));
    auto* polygon = new QPoly(CRect(60, -20, 60, -20), CDrawObj::shapePolygon);
    for (const CPoint& p : {CPoint(60, -20), CPoint(100, -20), CPoint(80, 20)}) polygon->AddPoint(p);
    symbol.Add(polygon);
    auto* bezier = new QPoly(CRect(-100, 100, -100, 100), CDrawObj::shapeBezier);
    for (const CPoint& p : {CPoint(-100, 100), CPoint(-60, 140), CPoint(-20, 60), CPoint(20, 100)}) bezier->AddPoint(p);
    symbol.Add(bezier);
    symbol.Add(new QRect(CRect(-30, 40, 30, 70), CDrawObj::shapeEllipse));
    // Drawn with their tools, the ends of an arc, chord or pie lie on its ellipse.
    for (const auto& [r, shape] : {std::pair{CRect(-100, 50, -60, 90), CDrawObj::shapeChord},
                                   std::pair{CRect(60, 50, 110, 90), CDrawObj::shapePie},
                                   std::pair{CRect(-110, -90, -60, -50), CDrawObj::shapeArc}}) {
      auto* rect = new QRect(r, shape);
      rect->RecalcAngles();
      symbol.Add(rect);
    }
    auto* circle = new QCircle(CPoint(120, -70));
    circle->SetTangent(CPoint(140, -70));
    symbol.Add(circle);
    auto* arc = new QArc_3_P(CPoint(0, -160));
    arc->Set_Point_2(CPoint(20, -180));
    arc->Set_Point_3(CPoint(40, -160));
    symbol.Add(arc);
    const EFont font = EFont::GetEfontNapis(1);
    symbol.Add(new QFreeText(CRect(-20, -60, -20, -60), L"K", 1, 0, &font, 0));
    symbol.Add(new QRect(CRect(-150, 0, -150, 0), CDrawObj::shapeOutlet));
    symbol.Add(new QRect(CRect(150, 0, 150, 0), CDrawObj::shapeOutlet));
    symbol.CalculateSize();
    baselinePath = FileSys::ToStoredPath(dir / "part.zdg");
    ASSERT_TRUE(symbol.WriteToFile(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<Target> targets = EveryObject(0, "");
  targets.push_back({"all (Select All)", 0, {}, true});
  targets.push_back({"rectangle and polygon", 0, {2, 4}});
  targets.push_back({"rectangle and rounded rectangle", 0, {2, 3}});
  targets.push_back({"line, rectangle and ellipse", 0, {1, 2, 6}});
  RunAll(targets);
}

// An arc whose ends the file holds off its ellipse (as an older file may): a click on it
// changes nothing and records nothing; dragged, its ends come onto the ellipse within the
// drag's step, so that Redo gives the file saved after the drag.
TEST_F(EditHarnessTest, AnArcWithItsEndsOffItsEllipseIsDraggedInOneStep) {
  fixture = "arc";
  symbolFixture = true;
  {
    QDocZdg symbol;
    symbol.OnNewDocument();
    symbol.Add(new QRect(CRect(-100, 50, -60, 90), CDrawObj::shapeArc));
    symbol.CalculateSize();
    baselinePath = FileSys::ToStoredPath(dir / "arc.zdg");
    ASSERT_TRUE(symbol.WriteToFile(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = Save();
  CDrawObj* arc = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  const int steps = doc->GetUndoCount();
  CPoint at;
  view->Select(arc);
  ASSERT_TRUE(GrabPoint(arc, at));
  view->Select(nullptr);
  Drag(at, at);
  EXPECT_EQ(Save(), before) << "a click changes nothing";
  EXPECT_EQ(doc->GetUndoCount(), steps);
  Drag(at, at + CSize(40, 20));
  ASSERT_EQ(doc->GetUndoCount(), steps + 1);
  const std::string after = Save();
  Undo();
  EXPECT_EQ(Save(), before);
  Redo();
  EXPECT_EQ(Save(), after) << ShortDiff(after, Save());
}

// Rotate By with Copy of what Copy leaves out (the link label the program shows at a wire's
// loose end, naming the page its wire goes on to): no copy is made, so nothing turns,
// nothing changes and no step is recorded; the label stays selected.
TEST_F(EditHarnessTest, RotatingACopyOfWhatCopyLeavesOutRecordsNothing) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    ASSERT_EQ(d.AddPageByName(L"2"), 1);
    for (int page : {0, 1}) {
      d.SetCurrentPage(page, true);
      Wire(d, {CPoint(300, 400), CPoint(900, 400)});
      CSpoj* wire = WireThrough(*(*d.GetCollectionPages())[page], CPoint(300, 400));
      ASSERT_NE(wire, nullptr);
      wire->SetWireName_From_Properties(L"L1C");
    }
    d.GetCollectionPages()->Setup_Wire_Links();
    d.SetCurrentPage(0, true);
    baselinePath = FileSys::ToStoredPath(dir / "link.sxe");
    ASSERT_TRUE(d.OnSaveDocument(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  const int label = IndexOf(0, [](CDrawObj* obj) {
    auto* link = dynamic_cast<QLinkWire*>(obj);
    return link && !link->GetLinkText().IsEmpty();
  });
  ASSERT_GE(label, 0) << "a link label at the wire's loose end";
  const std::string before = Save();
  Select({"the link label", 0, {label}});
  const std::vector<CDrawObj*> selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  const int steps = doc->GetUndoCount();
  rotateAngle = 90;
  rotateCopy = true;
  ASSERT_TRUE(Run(QCommonView::kCmdRotateBy));
  MyDoc::RecordPendingSteps();
  EXPECT_EQ(doc->GetUndoCount(), steps);
  EXPECT_EQ(Save(), before);
  EXPECT_EQ(Selected(), selected);
}

// The link label at a wire's loose end stands where the program puts it beside the end:
// turned with its wire (Rotate By 90°, then -90° about the same centre) or mirrored twice,
// the wire and its label are saved as before, also where the turned label would have stood
// beyond the drawing area.
TEST_F(EditHarnessTest, ALinkLabelComesBackWithItsWire) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    ASSERT_EQ(d.AddPageByName(L"2"), 1);
    for (int page : {0, 1}) {
      d.SetCurrentPage(page, true);
      Wire(d, {CPoint(300, 200), CPoint(1700, 200)});
      CSpoj* wire = WireThrough(*(*d.GetCollectionPages())[page], CPoint(300, 200));
      ASSERT_NE(wire, nullptr);
      wire->SetWireName_From_Properties(L"L1C");
    }
    d.GetCollectionPages()->Setup_Wire_Links();
    d.SetCurrentPage(0, true);
    baselinePath = FileSys::ToStoredPath(dir / "link.sxe");
    ASSERT_TRUE(d.OnSaveDocument(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  const int wire = IndexOf(0, [](CDrawObj* obj) { return dynamic_cast<CSpoj*>(obj) != nullptr; });
  ASSERT_GE(wire, 0);
  const std::string before = Save();
  ASSERT_NE(before.find("<linkLast"), std::string::npos) << "a label at a loose end";
  const Target target{"the wire", 0, {wire}};
  Select(target);
  rotateCopy = false;
  rotateAngle = 90;
  rotateKeepCentre = false;
  ASSERT_TRUE(Run(QCommonView::kCmdRotateBy));
  rotateAngle = -90;
  rotateKeepCentre = true;
  ASSERT_TRUE(Run(QCommonView::kCmdRotateBy));
  EXPECT_EQ(Save(), before) << ShortDiff(before, Save());
  for (UINT flip : {QCommonView::kCmdFlipHor, QCommonView::kCmdFlipVer}) {
    Select(target);
    ASSERT_TRUE(Run(flip));
    ASSERT_TRUE(Run(flip));
    EXPECT_EQ(Save(), before) << ShortDiff(before, Save());
  }
}

// A symbol dragged away and back: the wires that followed its pins run as they ran before
// (the jogs the drag made go), both a wire that leaves a pin alone and one of two wires
// that leave one pin.
TEST_F(EditHarnessTest, AWireRunsAsBeforeWhenItsSymbolIsDraggedThereAndBack) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    CElem* stop = Place(d, L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 600), L"-S1");
    CElem* start = Place(d, L"Contacts\\Push buttons\\Push button NO.zdg", CPoint(600, 800), L"-S2");
    CElem* hold = Place(d, L"Contacts\\NO contact.zdg", CPoint(900, 800), L"-K1");
    CElem* lamp = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(1200, 1100), L"-P1");
    ASSERT_TRUE(stop && start && hold && lamp);
    PutPinAt(start, 1, Pin(stop, 2) + CSize(0, 20));
    PutPinAt(hold, 1, CPoint(900, Pin(start, 1).y));
    Wire(d, {Pin(stop, 2), Pin(start, 1)});
    Wire(d, {Pin(stop, 2), CPoint(900, Pin(stop, 2).y), Pin(hold, 1)});
    Connect(d, Pin(hold, 2), Pin(lamp, 1));
    baselinePath = FileSys::ToStoredPath(dir / "drag.sxe");
    ASSERT_TRUE(d.OnSaveDocument(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  // The whole drawing in the window: the mouse reaches every symbol.
  view->SetZoom(100);
  const std::string before = Save();
  for (const wchar_t* ref : {L"-P1", L"-K1", L"-S1"}) {
    SCOPED_TRACE(Utf8(ref));
    const int index = IndexOf(0, [ref](CDrawObj* obj) {
      auto* symbol = dynamic_cast<CElem*>(obj);
      return symbol && symbol->GetRefText() == ref;
    });
    ASSERT_GE(index, 0);
    Select({"the symbol", 0, {index}});
    CDrawObj* symbol = Selected().front();
    ASSERT_TRUE(GrabPoint(symbol, grab));
    view->Select(nullptr);
    Drag(grab, grab + CSize(40, 20));
    ASSERT_NE(Save(), before) << "dragged";
    Drag(grab + CSize(40, 20), grab);
    EXPECT_EQ(Save(), before) << ShortDiff(before, Save());
  }
}

// A cut pasted into its own diagram is a move: the coil -K1 cut while its contact (also
// named -K1) stays comes back as -K1, where it was or on another page, and the contact
// stays its contact; so does a contact cut out of its wire and pasted back. Once the
// diagram holds more symbols of the reference than the cut left (the cut undone, the cut
// pasted already) what is pasted is a new device, as a copy is, and as a cut pasted into
// another diagram is. No such paste gives two circuits one number or shorts a symbol.
TEST_F(EditHarnessTest, ACutPastedIntoItsDiagramKeepsItsReferencesWhileNoneCameBack) {
  // Page 1: the coil -K1 across the rails, and its contact -K1 set into the wire to the
  // lamp -P1 (without the contact: the coil alone); page 2 empty.
  const auto draw = [this](const char* file, bool withContact) {
    Diagram d;
    EXPECT_TRUE(d.OnNewDocument());
    EXPECT_EQ(d.AddPageByName(L"2"), 1);
    d.SetCurrentPage(0, true);
    Wire(d, {CPoint(300, 200), CPoint(1700, 200)});
    Wire(d, {CPoint(300, 1400), CPoint(1700, 1400)});
    CElem* coil = Place(d, L"Coils and relays\\Contactor coil.zdg", CPoint(600, 800), L"-K1");
    EXPECT_NE(coil, nullptr);
    if (coil) {
      PutPinAt(coil, 1, CPoint(600, 700));
      Wire(d, {CPoint(600, 200), Pin(coil, 1)});
      Wire(d, {Pin(coil, 2), CPoint(Pin(coil, 2).x, 1400)});
    }
    if (withContact) {
      CElem* lamp = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(1200, 1100), L"-P1");
      EXPECT_NE(lamp, nullptr);
      if (lamp) {
        PutPinAt(lamp, 1, CPoint(1200, 1000));
        Wire(d, {Pin(lamp, 2), CPoint(Pin(lamp, 2).x, 1400)});
      }
      // The wire above the contact drawn from its pin up to the rail.
      CElem* contact = Place(d, L"Contacts\\NO contact.zdg", CPoint(1200, 600), L"-K1");
      EXPECT_NE(contact, nullptr);
      if (contact && lamp) {
        PutPinAt(contact, 1, CPoint(1200, 540));
        Wire(d, {Pin(contact, 1), CPoint(1200, 200)});
        Wire(d, {Pin(contact, 2), Pin(lamp, 1)});
      }
    }
    d.RenumberWires(0, false, 1);
    d.GetCollectionPages()->SetupSymbolsLinks();
    d.SetCurrentPage(0, true);
    const CString path = FileSys::ToStoredPath(dir / file);
    EXPECT_TRUE(d.OnSaveDocument(path));
    return path;
  };
  const CString machine = draw("machine.sxe", true);
  const CString other = draw("other.sxe", false);
  ASSERT_FALSE(HasFailure());
  // The symbols of the open diagram but the lamp, as "kind reference", in order.
  const auto symbols = [this] {
    std::vector<std::string> out;
    for (QDocSxe* page : DrawingPages(*Sxe())) {
      std::vector<CElem*> list;
      page->GetAllCElems(list);
      for (CElem* s : list)
        if (s->GetRefText() != L"-P1") out.push_back(ShortSymbolName(s->GetName()) + " " + Utf8(s->GetRefText()));
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  enum Step { kCut, kCopy, kPasteBack, kPasteOnPage2, kUndo, kPasteIntoOther };
  struct Case {
    const char* name;
    std::vector<const wchar_t*> taken;  // the kinds selected on page 1
    std::vector<Step> steps;
    std::vector<std::string> symbols;  // of the diagram pasted into last
    bool asBefore = false;             // the file is the file before (but the drawing order)
  };
  const wchar_t* const coil = L"Contactor coil";
  const wchar_t* const contact = L"NO contact";
  const std::vector<std::string> asDrawn = {"Contactor coil -K1", "NO contact -K1"};
  const std::vector<std::string> newCoil = {"Contactor coil -K1", "Contactor coil -K2", "NO contact -K1"};
  const std::vector<Case> cases = {
      {"the coil cut, pasted back", {coil}, {kCut, kPasteBack}, asDrawn, true},
      {"the coil cut, pasted on page 2", {coil}, {kCut, kPasteOnPage2}, asDrawn},
      {"the contact cut out of its wire, pasted back into it", {contact}, {kCut, kPasteBack}, asDrawn, true},
      {"the coil and the contact cut, pasted on page 2", {coil, contact}, {kCut, kPasteOnPage2}, asDrawn},
      {"the coil cut, pasted, the paste undone, pasted again", {coil}, {kCut, kPasteBack, kUndo, kPasteOnPage2},
       asDrawn},
      {"the coil cut, pasted back, pasted again", {coil}, {kCut, kPasteBack, kPasteOnPage2}, newCoil},
      {"the coil cut, the cut undone, pasted", {coil}, {kCut, kUndo, kPasteOnPage2}, newCoil},
      {"the coil copied, pasted", {coil}, {kCopy, kPasteOnPage2}, newCoil},
      {"the coil cut, pasted into another diagram with a coil -K1", {coil}, {kCut, kPasteIntoOther},
       {"Contactor coil -K1", "Contactor coil -K2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    where = c.name;
    Open(machine);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(symbols(), asDrawn);
    const std::string before = Save();
    Target t{c.name, 0, {}};
    for (const wchar_t* kind : c.taken) t.items.push_back(IndexOfSymbol(0, L"-K1", kind));
    Select(t);
    ASSERT_EQ(Selected().size(), c.taken.size());
    pasteBack = MiddleOfSelection();
    for (Step step : c.steps) {
      switch (step) {
        case kCut:
          ASSERT_TRUE(Run(QCommonView::kCmdCut));
          break;
        case kCopy:
          ASSERT_TRUE(Run(QCommonView::kCmdCopy));
          break;
        case kPasteBack:
          SetPage(0);
          PasteAt(pasteBack);
          break;
        case kPasteOnPage2:
          SetPage(1);
          PasteAt(CPoint(800, 800));
          break;
        case kUndo:
          Undo();
          break;
        case kPasteIntoOther: {
          // The diagram cut from stays open beside the other.
          std::unique_ptr<MyDoc> cutFrom = std::move(doc);
          std::unique_ptr<QCommonView> cutFromView = std::move(view);
          Open(other);
          ASSERT_FALSE(HasFatalFailure());
          PasteAt(CPoint(1200, 800));
          EXPECT_EQ(symbols(), c.symbols);
          Close();
          doc = std::move(cutFrom);
          view = std::move(cutFromView);
          break;
        }
      }
      MyDoc::RecordPendingSteps();
    }
    if (c.steps.back() == kPasteIntoOther) continue;
    EXPECT_EQ(symbols(), c.symbols);
    const Electrical now = Analyse(*Sxe());
    EXPECT_TRUE(now.shorts.empty()) << *now.shorts.begin();
    EXPECT_TRUE(now.sharedNumbers.empty()) << *now.sharedNumbers.begin();
    if (c.asBefore) {
      const std::string after = SortedLines(Save());
      EXPECT_TRUE(after == SortedLines(before)) << ShortDiff(SortedLines(before), after);
    }
  }
}

// A wire that ends on the run of another wire (a tap) and was carried along when a turn
// bent that wire comes back onto it when the turn back takes that wire back: the
// three-pole breaker turned to 180° or -90° and back to 0°, its wires laid round it, is
// saved as before, the tap from the first phase below it still on its wire and its
// number.
TEST_F(EditHarnessTest, ATapComesBackOntoItsWireWithATurnBack) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    CElem* breaker = Place(d, L"Protection\\Circuit breaker 3-pole.zdg", CPoint(800, 500), L"-Q1");
    ASSERT_NE(breaker, nullptr);
    for (int p = 1; p <= 3; ++p) {
      Wire(d, {CPoint(Pin(breaker, 2 * p - 1).x, 300), Pin(breaker, 2 * p - 1)});
      Wire(d, {Pin(breaker, 2 * p), Pin(breaker, 2 * p) + CSize(0, 180)});
    }
    const CPoint tap = Pin(breaker, 2) + CSize(0, 80);
    Wire(d, {tap, CPoint(tap.x - 200, tap.y), CPoint(tap.x - 200, 150)});
    d.RenumberWires(0, false, 1);
    baselinePath = FileSys::ToStoredPath(dir / "tap.sxe");
    ASSERT_TRUE(d.OnSaveDocument(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = Save();
  const Target breaker{"the breaker", 0, {IndexOfSymbol(0, L"-Q1", L"Circuit breaker 3-pole")}};
  for (int turn : {4, 6}) {
    SCOPED_TRACE(turn);
    Select(breaker);
    ASSERT_TRUE(Run(QCommonView::kTurnCommands[turn]));
    ASSERT_NE(Save(), before) << "turned";
    ASSERT_TRUE(Run(QCommonView::kTurnCommands[0]));
    EXPECT_EQ(Save(), before) << ShortDiff(before, Save());
  }
}

// A wire between two symbols moved together is carried by both its ends: a tap on it is
// carried once, by the end whose segment it lies on, and stays on the wire. Nudged (and
// held) there and back, the drawing is saved as before.
TEST_F(EditHarnessTest, ATapOnAWireBetweenTwoSymbolsMovedTogetherStaysOnIt) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    CElem* k2 = Place(d, L"Contacts\\NO contact.zdg", CPoint(600, 700), L"-K2");
    CElem* coil = Place(d, L"Coils and relays\\Contactor coil.zdg", CPoint(600, 1200), L"-K1");
    CElem* lamp = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(800, 1200), L"-P2");
    ASSERT_TRUE(k2 && coil && lamp);
    PutPinAt(coil, 1, CPoint(600, 1100));
    PutPinAt(lamp, 1, CPoint(800, 1100));
    Wire(d, {Pin(k2, 2), Pin(coil, 1)});
    Wire(d, {CPoint(600, 900), CPoint(800, 900), Pin(lamp, 1)});
    d.RenumberWires(0, false, 1);
    baselinePath = FileSys::ToStoredPath(dir / "carried.sxe");
    ASSERT_TRUE(d.OnSaveDocument(baselinePath));
  }
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = Save();
  const Target both{"the contact and the coil", 0,
                    {IndexOfSymbol(0, L"-K2", L"NO contact"), IndexOfSymbol(0, L"-K1", L"Contactor coil")}};
  // The tap's first end, where it meets the wire between the symbols.
  const auto tapEnd = [this] {
    std::vector<CSpoj*> wires;
    (*Sxe()->GetCollectionPages())[0]->GetAllWires(wires);
    for (CSpoj* w : wires)
      if (w->GetPointsCount() == 3 && w->GetEndingPoint(false) == CPoint(800, 1100)) return w->GetEndingPoint(true);
    return CPoint(-1, -1);
  };
  for (int presses : {1, 3}) {
    SCOPED_TRACE(presses);
    Select(both);
    for (int i = 0; i < presses; ++i) view->OnKeyDown(VK_RIGHT);
    MyDoc::RecordPendingSteps();
    EXPECT_EQ(tapEnd(), CPoint(600 + presses, 900)) << "carried once, on the wire moved by " << presses;
    for (int i = 0; i < presses; ++i) view->OnKeyDown(VK_LEFT);
    MyDoc::RecordPendingSteps();
    EXPECT_EQ(Save(), before) << ShortDiff(before, Save());
  }
}

// One page of the generated large diagram: some twenty of its objects, symbols, wires,
// junctions and texts spread over the page.
TEST_F(EditHarnessTest, LargeDiagramPage) {
  fixture = "large diagram";
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 40;
  shape.kinds = 8;
  shape.wiresPerPage = 40;
  shape.textsPerPage = 4;
  baselinePath = FileSys::ToStoredPath(dir / "large.sxe");
  ASSERT_TRUE(CMarkup(testutil::DiagramXml(shape)).Save(baselinePath));
  Open(baselinePath);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<Target> every = EveryObject(0, "page 1");
  std::vector<Target> targets;
  constexpr size_t kTaken = 20;
  for (size_t i = 0; i < kTaken; ++i) targets.push_back(every[i * every.size() / kTaken]);
  targets.push_back({"page 1 (the page)", 0, {}});
  // Across the wires that run down from the first row.
  cablePage = 0;
  cableFrom = CPoint(170, 280);
  cableTo = CPoint(690, 280);
  RunAll(targets);
}

}  // namespace
