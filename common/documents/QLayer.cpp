/*
 * Keeps the ordered object lists behind a drawing's layers and answers queries, saving and drawing
 * from them. An object enters through Add, may be reordered, and on Remove_Object goes from the
 * list into a bounded queue, from which Add can bring it back; the list and the queue both own
 * what they hold, so the code takes care that an object in both, or listed twice, is destroyed
 * once. Queries for symbols and wires share a cache tied to the list's version, while the other
 * queries walk the list each time. Drawing has two paths: a deep walk with clipping and text
 * switches, and a transformed one for a layer nested in another drawing. The collection at the end
 * owns the layers and their order.
 */
#include "documents/QLayer.h"

#include <algorithm>
#include <unordered_set>

#include "electrical/CElem.h"
#include "electrical/JedenVyvod.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QUtilsWire.h"
#include "electrical/Spoj.h"
#include "DC.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawPoly.h"
#include "Markup.h"
#include "drawing/QImage.h"
#include "drawing/QLabel.h"
#include "drawing/ObjColors.h"

namespace {

const wchar_t* const kLayer = L"layer";
const wchar_t* const kName = L"name";
const wchar_t* const kVisible = L"v";

// While details are off (previews) a layer draws at most this many objects.
constexpr int kMaxObjectsInPreview = 1000000;

}  // namespace

QLayer::~QLayer() {
  // Every object is destroyed, whatever happens to the others: the listed ones in list
  // order, then the queued ones from the oldest. An object may be listed more than once,
  // or listed and queued: each is destroyed once.
  std::unordered_set<CDrawObj*> destroyed;
  // The set's insert reports true only the first time a pointer is seen, so a second listing or a
  // queue entry of the same object is skipped. Only the address is compared, so a pointer whose
  // object is already gone does no harm here.
  auto destroy = [&destroyed](CDrawObj* obj) {
    if (obj && destroyed.insert(obj).second) delete obj;
  };
  for (int i = 0; i < m_objects.GetCount(); ++i) destroy(m_objects.GetAt(i));
  m_objects.RemoveAll();
  for (CDrawObj* obj : m_removed) destroy(obj);
  m_removed.clear();
}

// Does not check whether the object is listed already: adding it twice lists it twice. That is why
// removal strips every occurrence and destruction goes through a set.
void QLayer::Add(CDrawObj* obj) {
  ForgetRemoved(obj);
  m_objects.Add(obj);
}

bool QLayer::VerifyPointer(const CDrawObj* obj) const {
  POSITION_DEEP pos;
  while (CDrawObj* o = m_objects.GetNext(pos)) {
    if (o == obj) return true;
  }
  return false;
}

// With 101 objects queued, the next removal destroys the oldest and the queue stays at 101. A
// pointer to a removed object therefore stays usable only until enough later removals push it out,
// or the layer is destroyed.
int QLayer::Remove_Object(CDrawObj* obj) {
  if (!obj || m_objects.Find(obj) < 0) return 0;
  // Walks from the end, because RemoveAt shifts the entries behind the index; a forward walk would
  // skip the neighbour of each entry removed.
  for (int i = m_objects.GetUpperBound(); i >= 0; --i) {
    if (m_objects.GetAt(i) == obj) m_objects.RemoveAt(i);
  }
  ForgetRemoved(obj);  // queued once
  if (static_cast<int>(m_removed.size()) >= kMaxRemoved) {
    CDrawObj* oldest = m_removed.front();
    m_removed.pop_front();
    delete oldest;
  }
  m_removed.push_back(obj);
  return 1;
}

// Leaves the removed-object queue alone. For an object that may be waiting there, ForgetRemoved
// has to be called as well before another owner takes it, or the layer would still destroy it.
void QLayer::RemoveDoNotDestroy(CDrawObj* obj) {
  for (int i = m_objects.GetUpperBound(); i >= 0; --i) {
    if (m_objects.GetAt(i) == obj) m_objects.RemoveAt(i);
  }
}

bool QLayer::ForgetRemoved(const CDrawObj* obj) {
  auto it = std::find(m_removed.begin(), m_removed.end(), obj);
  if (it == m_removed.end()) return false;
  m_removed.erase(it);
  return true;
}

void QLayer::DeleteContents() {
  std::unordered_set<CDrawObj*> destroyed;
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    CDrawObj* obj = m_objects.GetAt(i);
    if (!obj || !destroyed.insert(obj).second) continue;
    // The queue must let go of the object before it is deleted, since the queue outlives this call
    // and would destroy it a second time later.
    ForgetRemoved(obj);
    delete obj;
  }
  m_objects.RemoveAll();
}

bool QLayer::MoveObjectToHead(CDrawObj* obj) {
  const int i = m_objects.Find(obj);
  if (i < 0) return false;
  m_objects.RemoveAt(i);
  m_objects.InsertAt(0, obj);
  return true;
}

bool QLayer::MoveObjectToTail(CDrawObj* obj) {
  const int i = m_objects.Find(obj);
  if (i < 0) return false;
  m_objects.RemoveAt(i);
  m_objects.Add(obj);
  return true;
}

// The neighbour is moved, not the object itself. In [x, y, z], moving z (i = 2) takes y out at 1
// and inserts it at 2, giving [x, z, y]. Index 0 is refused because nothing lies before it.
bool QLayer::MoveObjectBackwards(CDrawObj* obj) {
  const int i = m_objects.Find(obj);
  if (i <= 0) return false;
  CDrawObj* before = m_objects.GetAt(i - 1);
  m_objects.RemoveAt(i - 1);
  m_objects.InsertAt(i, before);
  return true;
}

// Mirror of MoveObjectBackwards: in [x, y, z], moving x (i = 0) takes y out at 1 and inserts it at
// 0, giving [y, x, z]. The last object cannot move.
bool QLayer::MoveObjectForward(CDrawObj* obj) {
  const int i = m_objects.Find(obj);
  if (i < 0 || i >= m_objects.GetUpperBound()) return false;
  CDrawObj* after = m_objects.GetAt(i + 1);
  m_objects.RemoveAt(i + 1);
  m_objects.InsertAt(i, after);
  return true;
}

void QLayer::Move_Object_Before_Another(CDrawObj* a, CDrawObj* b) {
  const int ia = m_objects.Find(a);
  int ib = m_objects.Find(b);
  if (ia < 0 || ib < 0 || a == b) return;
  m_objects.RemoveAt(ia);
  // Taking a out shifts b down by one when a stood before it. In [a, x, b], ia = 0 and ib = 2;
  // after the removal b is at 1, and inserting there gives [x, a, b]. When a stood behind b, ib is
  // still right.
  if (ia < ib) --ib;
  m_objects.InsertAt(ib, a);
}

void QLayer::Delete_QLabel_Current_Layer(QLabel* label) {
  if (!label) return;
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    CDrawObj* obj = m_objects.GetAt(i);
    if (!obj || !obj->IsBezier()) continue;
    auto* curve = dynamic_cast<QPoly*>(obj);
    // The curve that holds the label hands it over; it is destroyed here.
    if (curve && curve->Delete_QLabel(label)) return;
  }
}

void QLayer::GetAllElems(CSoucastky& out) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) out.Add(m_objects.GetAt(i));
}

// Nothing is filtered: a null entry or an object listed twice reaches the vector as it is.
void QLayer::GetAllElems(std::vector<CDrawObj*>& out) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) out.push_back(m_objects.GetAt(i));
}

// Rebuilds both vectors only when the list's version differs from the one they were learnt at. The
// reference returned is to the cache itself, so its contents change at the next rebuild; the
// callers here copy from it at once. The static casts rely on IsCElem and IsWire being true only
// for objects of those classes.
const QLayer::Kinds& QLayer::KindsNow() const {
  if (m_kinds.version == m_objects.GetVersion()) return m_kinds;
  m_kinds.symbols.clear();
  m_kinds.wires.clear();
  // The object's own answer, not a cast through its class tree.
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    CDrawObj* obj = m_objects.GetAt(i);
    if (!obj) continue;
    if (obj->IsCElem()) m_kinds.symbols.push_back(static_cast<CElem*>(obj));
    if (obj->IsWire()) m_kinds.wires.push_back(static_cast<CSpoj*>(obj));
  }
  m_kinds.version = m_objects.GetVersion();
  return m_kinds;
}

void QLayer::GetAllCElems(std::vector<CElem*>& out) const {
  const std::vector<CElem*>& symbols = KindsNow().symbols;
  out.insert(out.end(), symbols.begin(), symbols.end());
}

void QLayer::GetAllImages(std::vector<QImage*>& out) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    if (auto* image = dynamic_cast<QImage*>(m_objects.GetAt(i))) out.push_back(image);
  }
}

// Compares the GUIDs of the image data, not the objects, and skips the image passed in, so the
// answer tells whether the data is still used by another image of this layer.
bool QLayer::ContainsImage(const QImage* image) const {
  if (!image) return false;
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    const auto* other = dynamic_cast<const QImage*>(m_objects.GetAt(i));
    if (other && other != image && other->GetLastGuid() == image->GetLastGuid()) return true;
  }
  return false;
}

void QLayer::GetAllCableSymbols(std::vector<QCableSymbol*>& out) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    if (auto* symbol = dynamic_cast<QCableSymbol*>(m_objects.GetAt(i))) out.push_back(symbol);
  }
}

void QLayer::Get_All_Beziers(std::vector<QPoly*>& out) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    CDrawObj* obj = m_objects.GetAt(i);
    if (obj && obj->IsBezier()) {
      if (auto* curve = dynamic_cast<QPoly*>(obj)) out.push_back(curve);
    }
  }
}

void QLayer::GetAllWires(std::vector<CSpoj*>& out) const {
  const std::vector<CSpoj*>& wires = KindsNow().wires;
  out.insert(out.end(), wires.begin(), wires.end());
}

void QLayer::GetAllWires(std::vector<std::pair<CSpoj*, int>>& out, int tag) const {
  const std::vector<CSpoj*>& wires = KindsNow().wires;
  for (CSpoj* wire : wires) out.emplace_back(wire, tag);
}

void QLayer::Get_All_Connections(std::vector<QPoly*>& out) const {
  std::vector<JedenVyvod> pins;
  bool pinsCollected = false;
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    CDrawObj* obj = m_objects.GetAt(i);
    if (!obj) continue;
    if (obj->IsWire()) {
      out.push_back(static_cast<CSpoj*>(obj));
      continue;
    }
    if (!obj->IsBezier()) continue;
    auto* curve = dynamic_cast<QPoly*>(obj);
    if (!curve || curve->GetPointsCount() == 0) continue;
    // Pins are needed only to judge curves, so a layer with wires alone never pays for collecting
    // them.
    if (!pinsCollected) {  // once per call, at the first curve
      std::vector<CElem*> symbols;
      GetAllCElems(symbols);
      QUtilsWire::NaplnPoleVyvodu(symbols, pins);
      pinsCollected = true;
    }
    const CPoint first = curve->GetPoint(0).ToCPoint();
    const CPoint last = curve->GetPoint(curve->GetPointsCount() - 1).ToCPoint();
    for (const JedenVyvod& pin : pins) {
      // The match is exact, without tolerance. The break keeps a curve with both ends on pins from
      // being added twice.
      if (pin.point == first || pin.point == last) {
        out.push_back(curve);
        break;
      }
    }
  }
}

void QLayer::Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    if (CDrawObj* obj = m_objects.GetAt(i)) obj->Priprav_Kotovaci_Zlomy(points);
  }
}

void QLayer::Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool vertical) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    if (CDrawObj* obj = m_objects.GetAt(i)) obj->Priprav_Kotovaci_Ticks(ticks, vertical);
  }
}

void QLayer::Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    if (CDrawObj* obj = m_objects.GetAt(i)) obj->Priprav_Circles_To_Dim(circles);
  }
}

void QLayer::Search(const CString& what, std::vector<std::pair<CDrawObj*, CString>>& found) const {
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    CDrawObj* obj = m_objects.GetAt(i);
    CString text;
    if (obj && obj->Search(what, text)) found.emplace_back(obj, text);
  }
}

CRect QLayer::GetDocRect() const {
  CRect result(0, 0, 0, 0);
  bool first = true;
  POSITION_DEEP pos;
  // Tests the index instead of the returned pointer, so that a null entry is skipped and does not
  // end the walk.
  while (pos.index < m_objects.GetCount()) {
    CDrawObj* obj = m_objects.GetNext(pos);
    if (!obj) continue;
    CRect r = obj->GetInvalidateRect();
    if (r.left == r.right && r.top == r.bottom) continue;  // a single point
    r.NormalizeRect();
    // Gives straight horizontal or vertical lines an area: (10, 20, 10, 50) becomes (9, 19, 11,
    // 51). The single-point test has to come before this, because afterwards no rectangle is a
    // point.
    r.InflateRect(1, 1);
    if (first) {
      result = r;
      first = false;
    } else {
      result.UnionRect(result, r);
      result.NormalizeRect();
    }
  }
  return result;
}

void QLayer::SaveToXml(CMarkup* writer, bool selectedOnly) const {
  if (!writer) return;
  writer->AddElem(kLayer);
  writer->SetAttrib(kName, m_name);
  // A hidden layer is written without the attribute, not with "0".
  if (m_visible) writer->SetAttrib(kVisible, L"1");
  writer->IntoElem();
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    CDrawObj* obj = m_objects.GetAt(i);
    if (!obj || (selectedOnly && !obj->GetSelected())) continue;
    obj->SaveToXml(writer);
  }
  // Returns the writer to the layer's own level, so that the next layer becomes a sibling and not
  // a child.
  writer->OutOfElem();
}

// Children are reached by the deep walk and each is tested against the clip rectangle on its own.
// Without details all texts of this type are left out; otherwise kind 2 follows showTypes, kind 3
// follows showValues, and other kinds are drawn.
void QLayer::Draw_Layer_In_Sxe(CDC* dc, const CRect* clip, int showTypes, int showValues) const {
  if (!m_visible || !dc) return;
  CDrawObj::m_n_Layer_in_zdg_level = 0;
  const ObjColors colors;
  const bool printing = dc->IsPrinting();
  POSITION_DEEP pos;
  while (CDrawObj* obj = m_objects.GetNext(pos)) {
    if (clip && !obj->Intersects(*clip)) continue;
    if (obj->IsCElem()) {
      CDrawObj::m_outletno = 0;
    } else if (obj->GetObjType() == CDrawObj::objText && obj->IsCText()) {
      if (!CDrawObj::m_bShowDetails) continue;
      const unsigned kind = obj->GetDruhPisma();
      if (kind == 2 && !showTypes) continue;
      if (kind == 3 && !showValues) continue;
    }
    obj->Draw(dc, colors, 1.0, 1.0, 1.0, 0);
    if (!printing && obj->GetSelected()) obj->DrawTracker(dc, CDrawObj::trackSelected);
  }
}

void QLayer::Draw_Layer_In_Zdg(CDC* dc, int flag, const PositionAspect& pa, int showOutlets, const ObjColors& colors,
                               const std::vector<std::pair<CString, CString>>* params) const {
  if (!m_visible || !dc) return;
  // Counts how deeply layers are nested while drawing; the destructor lowers the level again on
  // every way out, an exception included.
  struct Nesting {
    Nesting() { ++CDrawObj::m_n_Layer_in_zdg_level; }
    ~Nesting() { --CDrawObj::m_n_Layer_in_zdg_level; }
  } nesting;
  const bool printing = dc->IsPrinting();
  int drawn = 0;
  for (int i = 0; i < m_objects.GetCount(); ++i) {
    CDrawObj* obj = m_objects.GetAt(i);
    if (!obj) continue;
    if (!CDrawObj::m_bShowDetails && drawn >= kMaxObjectsInPreview) break;
    obj->DrawTransformed(dc, flag, pa, showOutlets, colors, params, false);
    ++drawn;
    if (!printing && obj->GetSelected()) obj->DrawTracker(dc, CDrawObj::trackSelected);
  }
}

// ---- QLayersCollection

QLayersCollection::~QLayersCollection() { RemoveAll(); }

int QLayersCollection::AddLayerByName(const CString& name) {
  for (int i = 0; i < GetCount(); ++i) {
    if (m_layers[static_cast<size_t>(i)]->GetName() == name) return i;
  }
  m_layers.push_back(new QLayer(name));
  return GetUpperBound();
}

bool QLayersCollection::MoveLayerUp(int index) {
  if (index < 1 || index > GetUpperBound()) return false;
  std::swap(m_layers[static_cast<size_t>(index - 1)], m_layers[static_cast<size_t>(index)]);
  return true;
}

bool QLayersCollection::MoveLayerDown(int index) {
  if (index < 0 || index > GetCount() - 2) return false;
  std::swap(m_layers[static_cast<size_t>(index)], m_layers[static_cast<size_t>(index + 1)]);
  return true;
}

// The pointer is dropped here, so a caller must fetch the layer first and take over its ownership.
void QLayersCollection::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_layers.erase(m_layers.begin() + index);
}

void QLayersCollection::RemoveAll() {
  for (QLayer* layer : m_layers) {
    // Destroys the listed objects; the queued ones follow in the layer's destructor.
    layer->DeleteContents();
    delete layer;
  }
  m_layers.clear();
}
