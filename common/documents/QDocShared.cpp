/*
 * Keeps a drawing's objects in layers and its shared data in a repository, and gives the document
 * types built on it their common reading, writing, searching, purging and drawing. XML elements
 * are turned into objects one by one, and those that survive their checks are adopted by the
 * document and appended to the current layer. Almost everything works through m_layers and
 * m_currentLayer, an index that may be out of range, so methods fetch the layer through
 * Get_Current_Layer and test it for null. Objects may refer to repository data, so layers have to
 * be emptied before the repository is cleared.
 */
#include "documents/QDocShared.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <memory>

#include "electrical/CElem.h"
#include "electrical/QIObvod.h"
#include "DC.h"
#include "documents/PreviewMapping.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "drawing/ObjColors.h"
#include "drawing/QFreeText.h"
#include "drawing/QImage.h"
#include "drawing/QImageDescription.h"
#include "drawing/QTbText.h"
#include "documents/QDocZdg.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsConvert.h"
#include "electrical/Spoj.h"

const wchar_t* const QDocShared::kLogSource = L"..\\common\\QDocShared";

namespace {

// Element and attribute names of the layers of a document.
const wchar_t* const kElemLayers = L"layers";
const wchar_t* const kElemLayer = L"layer";
const wchar_t* const kElemCurrentLayer = L"currentLayer";
const wchar_t* const kElemDocument = L"document";
const wchar_t* const kAttrCurrent = L"current";
const wchar_t* const kAttrName = L"name";
// Written as "1" on a visible layer and left out on a hidden one, so a layer without this
// attribute is read back as hidden.
const wchar_t* const kAttrVisible = L"v";
const wchar_t* const kAttrType = L"type";
const wchar_t* const kAttrVersion = L"version";

// Below this format version (in tenths) files stored no layer per object.
constexpr int kFirstVersionWithLayers = 60;

// The text is optional, so a caller that has only a place to report passes just __LINE__.
void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, QDocShared::kLogSource, line, QLogger::GetProductVersion());
}

}  // namespace

QDocShared::QDocShared() = default;

// Members are destroyed in reverse order of declaration, so m_repository, declared after m_layers,
// would be gone first if the layers were not emptied in this body.
QDocShared::~QDocShared() {
  // The objects go before the repository: they may still look their data up there.
  m_layers.RemoveAll();
}

// ---- adding and removing objects

void QDocShared::Adopt(CDrawObj* obj) {
  obj->SetDocument(this);
  // An object that a layer still keeps among its removed ones is live again.
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.GetAt(i)->ForgetRemoved(obj);
}

// Unlike AddSimply, this neither counts for the legacy layer split nor touches the selection.
void QDocShared::Add(CDrawObj* obj) {
  if (!obj) return;
  Adopt(obj);
  if (m_layers.IsEmpty()) {
    // Without a layer the object would belong to nobody: it gets the first layer.
    m_currentLayer = m_layers.AddLayerByName(L"0");
  }
  QLayer* layer = Get_Current_Layer();
  // An index out of range sends the object to the last layer, which exists because the empty case
  // was handled above. m_currentLayer itself keeps its value here, whereas AddIntoCurrentLayer
  // corrects it.
  if (!layer) {
    Log(__LINE__);
    layer = m_layers.GetAt(m_layers.GetUpperBound());
  }
  layer->Add(obj);
}

// The split runs before the null test on purpose: an element that was read but dropped arrives
// here as null and still has to be counted, or later objects of an old file would land on the
// wrong layer.
CDrawObj* QDocShared::AddSimply(CDrawObj* obj, int select) {
  ApplyLegacyLayerSplit();
  if (!obj) return nullptr;
  AddIntoCurrentLayer(obj, select);
  return obj;
}

// Chooses the layer by counting objects, for formats that did not store it. With m_layerStop 2 and
// two layers, objects 1 and 2 set the current layer to 0, and object 3 (3 > 2) sets it to 1. The
// count advances even while there are no layers. m_version starts at 0, which is below the limit,
// so the split also overrides the current layer in a document whose version has not been set.
void QDocShared::ApplyLegacyLayerSplit() {
  if (m_version >= kFirstVersionWithLayers) return;
  ++m_legacyCount;
  if (m_layers.IsEmpty()) return;
  m_currentLayer = m_legacyCount > m_layerStop ? m_layers.GetUpperBound() : 0;
}

void QDocShared::AddIntoCurrentLayer(CDrawObj* obj, int select) {
  if (!obj) return;
  Adopt(obj);
  // A zero select leaves the object's selection as it is; it does not deselect.
  if (select) {
    obj->SetSelected(1);
    obj->SelectTypeRefAndAttributesAndRefTable(1);
  }
  if (m_layers.IsEmpty()) m_currentLayer = m_layers.AddLayerByName(L"0");
  QLayer* layer = Get_Current_Layer();
  // Here the index is repaired as well: the last layer becomes current, so that the following
  // objects go to the same place without another log entry.
  if (!layer) {
    Log(__LINE__);
    m_currentLayer = m_layers.GetUpperBound();
    layer = Get_Current_Layer();
  }
  layer->Add(obj);
}

void QDocShared::AddIntoSameLayerAsModel(CDrawObj* obj, CDrawObj* model) {
  if (!obj) return;
  // The layer is looked up before the object is adopted, so on failure the object's document
  // pointer is unchanged and the caller still owns it.
  const int index = GetObjectLayer(model);
  if (index < 0) {
    Log(__LINE__);
    return;
  }
  Adopt(obj);
  m_layers.GetAt(index)->Add(obj);
}

// Stops at the first layer that gives the object up. The object is not deleted and this method
// does not reset its document pointer; 0 means that no layer held it.
int QDocShared::Remove(CDrawObj* obj) {
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    if (m_layers.GetAt(i)->Remove_Object(obj)) return 1;
  }
  return 0;
}

// ---- reading objects

CDrawObj* QDocShared::ProcessXmlElement(const CString& element, CMarkup* reader, int select) {
  // The element name selects the class to build. The shape branches hold the new object in a
  // unique_ptr while it may still be rejected, then release it to AddSimply; a rejected shape is
  // released as null, so null is returned and nothing is added.
  if (!reader) return nullptr;
  if (element == L"line" || element == L"polyline" || element == L"polygon" || element == L"polybezier") {
    // A line or polyline of zero size is dropped; it still counts for the legacy layer split.
    std::unique_ptr<QPoly> curve = QPoly::FromXmlElement(element, reader, this);
    return AddSimply(curve.release(), select);
  }
  if (QRect::ShapeFromElement(element) != CDrawObj::shapeNone) {
    // A shape without width or height is dropped; an outlet is a point and always kept.
    std::unique_ptr<QRect> shape = QRect::FromXmlElement(element, reader);
    return AddSimply(shape.release(), select);
  }
  if (element == L"arc_3p" || element == L"circle") {
    std::unique_ptr<CDrawObj> shape;
    if (element == L"arc_3p") shape = std::make_unique<QArc_3_P>(reader);
    else shape = std::make_unique<QCircle>(reader);
    // Validity can be judged only after the constructor has read the element, so an invalid arc or
    // circle is destroyed here and goes on as null.
    if (!shape->IsValid()) shape.reset();
    return AddSimply(shape.release(), select);
  }
  if (element == L"elem") return MakeCElem(reader, select);
  if (element == L"img") {
    // Kept even without its data, so that the file written back still names it.
    auto* image = new QImage();
    // The document is set before the element is read, so the image already knows it while FromXml
    // runs.
    image->SetDocument(this);
    image->FromXml(reader);
    return AddSimply(image, select);
  }
  if (element == L"text") {
    // A text without text is dropped.
    auto text = std::make_unique<QFreeText>(reader);
    // Returns before AddSimply, so an empty text, unlike a dropped shape, does not count for the
    // legacy layer split.
    if (text->GetText().IsEmpty()) return nullptr;
    text->Refresh();
    return AddSimply(text.release(), select);
  }
  if (element == L"ic") return AddReadSymbol(new QIObvod(reader, this, GetFontCollection()), select);
  // An element of a kind this document does not know: skipped, reading goes on.
  Log(__LINE__, element);
  return nullptr;
}

CDrawObj* QDocShared::MakeCElem(CMarkup* reader, int select) { return AddReadSymbol(new CElem(reader, this), select); }

// The size is brought up to date before a layer receives the symbol. A symbol is never dropped, so
// the split and the insertion follow directly, without the null test of AddSimply.
CDrawObj* QDocShared::AddReadSymbol(CElem* symbol, int select) {
  symbol->UpdateSize();
  ApplyLegacyLayerSplit();
  AddIntoCurrentLayer(symbol, select);
  return symbol;
}

void QDocShared::LoadFromXmlElements(CMarkup* reader, int select) {
  // When the element cannot be entered, the reader has not moved and there is nothing to leave.
  // Otherwise OutOfElem brings it back to the element it stood on, which lets callers go on with
  // the next sibling.
  if (!reader || !reader->IntoElem()) return;
  while (reader->FindElem()) ProcessXmlElement(reader->GetTagName(), reader, select);
  reader->OutOfElem();
}

int QDocShared::Get_Version_Tenths(CMarkup* reader) {
  if (!reader) return 0;
  const CString text = reader->GetAttrib(kAttrVersion);
  if (text.IsEmpty()) return 0;
  // Read in the C locale: "1.5" is 15 whatever the process locale says.
  const double value = QUtilsConvert::String2Double(text) * 10;
  // Converting NaN or a value outside the range of int is undefined in C++, so these cases are
  // settled before the cast. A version of "300000000" becomes 3000000000 and is answered with
  // INT_MAX.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;  // no int holds it: newer than anything
  if (value <= -2147483648.0) return INT_MIN;
  // The cast cuts toward zero: "1.25" gives 12.5 and so 12.
  return static_cast<int>(value);
}

void QDocShared::LoadFromXmlFile(CMarkup*) {
  // Every document type that is read from a file reads itself.
  Log(__LINE__);
}

void QDocShared::LoadFromXmlFileCurrentLayer(CMarkup*) {
  // Every document type that takes pasted content reads it itself.
  Log(__LINE__);
}

void QDocShared::SaveToXmlRepoAndSelectedElems(CMarkup* writer, const std::vector<CString>& guids) const {
  if (!writer) return;
  // The repository precedes the objects in the output, restricted to the given GUIDs.
  GetRepositoryConst()->SaveToXml(writer, &guids, false);
  writer->AddElem(kElemCurrentLayer);
  QLayer* current = Get_Current_Layer();
  // Without a current layer the "currentLayer" element stays empty; the writer has not entered it
  // yet, so no OutOfElem is owed.
  if (!current) return;
  writer->IntoElem();
  writer->AddElem(kElemLayer);
  writer->SetAttrib(kAttrName, current->GetName());
  if (current->GetVisible()) writer->SetAttrib(kAttrVisible, L"1");
  writer->IntoElem();
  // The selected objects of every layer, in layer order: a selection made over all layers
  // goes whole, onto the one layer it is pasted on.
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    const CSoucastky* objects = m_layers.GetAt(i)->GetObjects();
    for (int k = 0; k < objects->GetCount(); ++k)
      if (CDrawObj* obj = objects->GetAt(k); obj && obj->GetSelected()) obj->SaveToXml(writer);
  }
  // Two levels were entered, "currentLayer" and "layer", so two have to be left.
  writer->OutOfElem();
  writer->OutOfElem();
}

void QDocShared::LoadLayersFromXml(CMarkup* reader, bool select) {
  if (!reader || !reader->IntoElem()) return;
  while (reader->FindElem(kElemLayer)) {
    // The layer has to become current before its children are read, because they are added to the
    // current layer. An existing layer of the same name is reused and receives the objects too,
    // and the last layer read stays current.
    m_currentLayer = m_layers.AddLayerByName(reader->GetAttrib(kAttrName));
    Get_Current_Layer()->SetVisible(reader->GetAttrib(kAttrVisible) == L"1" ? 1 : 0);
    LoadFromXmlElements(reader, select ? 1 : 0);
  }
  reader->OutOfElem();
}

void QDocShared::LoadFromXmlFileCurrentLayerCommon(CMarkup* reader) {
  if (!reader || !reader->IntoElem()) return;
  // The name and visibility stored with the pasted layer are ignored: its objects join whatever
  // layer is current in this document. Only the first "layer" element is read.
  if (reader->FindElem(kElemCurrentLayer) && reader->IntoElem()) {
    if (reader->FindElem(kElemLayer)) LoadFromXmlElements(reader, 1);
    reader->OutOfElem();
  }
  reader->OutOfElem();
}

void QDocShared::SaveToXmlInner(CMarkup* writer, int selectedOnly) const {
  if (!writer || m_layers.IsEmpty()) return;
  // A negative index writes nothing at all, while an index past the last layer only omits the
  // "current" attribute and the layers are still written.
  if (m_currentLayer < 0) {
    Log(__LINE__);
    return;
  }
  writer->AddElem(kElemLayers);
  if (m_currentLayer <= m_layers.GetUpperBound()) writer->SetAttrib(kAttrCurrent, m_currentLayer);
  writer->IntoElem();
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.GetAt(i)->SaveToXml(writer, selectedOnly != 0);
  writer->OutOfElem();
}

void QDocShared::SaveToXmlInnerCurrentLayer(CMarkup* writer, int selectedOnly) const {
  if (!writer) return;
  writer->AddElem(kElemCurrentLayer);
  if (QLayer* layer = Get_Current_Layer()) {
    writer->IntoElem();
    layer->SaveToXml(writer, selectedOnly != 0);
    writer->OutOfElem();
  }
}

// ---- layers

int QDocShared::AddLayer(const CString& name) {
  m_currentLayer = m_layers.AddLayerByName(name);
  return m_currentLayer;
}

void QDocShared::SetCurrentLayer(int index) {
  if (index >= 0 && index <= m_layers.GetUpperBound()) m_currentLayer = index;
}

CString QDocShared::GetCurrentLayerName() const {
  QLayer* layer = Get_Current_Layer();
  return layer ? layer->GetName() : CString();
}

bool QDocShared::Is_Current_Layer_Off() const {
  QLayer* layer = Get_Current_Layer();
  return layer && !layer->GetVisible();
}

int QDocShared::RenameLayer(const CString& name) {
  QLayer* layer = Get_Current_Layer();
  if (!layer) return 0;
  layer->SetName(name);
  return m_currentLayer;
}

void QDocShared::DeleteCurrentLayer() {
  if (m_layers.GetCount() < 2) return;
  QLayer* layer = Get_Current_Layer();
  if (!layer) return;
  // The layer is taken out of the collection first and destroyed afterwards, so the collection
  // never lists a deleted layer. The index is corrected last: with three layers and layer 0
  // deleted, two remain and index 1 becomes current.
  m_layers.RemoveAt(m_currentLayer);
  delete layer;
  m_currentLayer = m_layers.GetUpperBound();
}

void QDocShared::GetListOfOtherLayers(CStringArray& names) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    if (i != m_currentLayer) names.Add(m_layers.GetAt(i)->GetName());
  }
}

void QDocShared::GetListOfLayerNames(CStringArray& names) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) names.Add(m_layers.GetAt(i)->GetName());
}

void QDocShared::SetLayerVisible(int index, bool visible) {
  // The subscript answers null for an index out of range, unlike the GetAt calls, which are made
  // here with indexes known to exist. A wrong index is therefore ignored.
  if (QLayer* layer = m_layers[index]) layer->SetVisible(visible ? 1 : 0);
}

// ---- objects

int QDocShared::GetObjectLayer(const CDrawObj* obj) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    if (m_layers.GetAt(i)->VerifyObject(obj)) return i;
  }
  return -1;
}

bool QDocShared::VerifyPointer(const CDrawObj* obj) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    if (m_layers.GetAt(i)->VerifyPointer(obj)) return true;
  }
  return false;
}

// The pointers passed in are compared but never dereferenced, so the set may contain objects that
// no longer exist. The search ends as soon as as many have been found as were asked for, and an
// empty set causes no walk. The insert result keeps an object met twice from being counted twice.
void QDocShared::KeepReached(std::unordered_set<const CDrawObj*>& objects) const {
  std::unordered_set<const CDrawObj*> reached;
  for (int i = 0; i < m_layers.GetCount() && reached.size() < objects.size(); ++i) {
    const CSoucastky* list = m_layers.GetAt(i)->GetObjects();
    POSITION_DEEP pos;
    while (CDrawObj* o = list->GetNext(pos))
      if (objects.count(o) && reached.insert(o).second && reached.size() == objects.size()) break;
  }
  objects.swap(reached);
}

bool QDocShared::IsEmpty() const {
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    if (!m_layers.GetAt(i)->IsEmpty()) return false;
  }
  return true;
}

int QDocShared::HasElems() const {
  QLayer* layer = Get_Current_Layer();
  if (!layer) return 0;
  const CSoucastky* list = layer->GetObjects();
  // Only the entries of the list itself are looked at, without the deep walk into children that
  // ObjectAt makes.
  for (int i = 0; i < list->GetCount(); ++i) {
    const CDrawObj* obj = list->GetAt(i);
    if (obj && obj->GetObjType() == CDrawObj::objSymbol) return 1;
  }
  return 0;
}

CDrawObj* QDocShared::ObjectAt(const CPoint& point, int tolerance) {
  QLayer* layer = Get_Current_Layer();
  if (!layer || layer->IsEmpty()) return nullptr;
  // Later objects in the list lie on top, so the walk goes backwards and the first hit is the
  // topmost one.
  QIter_Deep_Bw it(layer->GetObjects());
  while (CDrawObj* obj = it.GetNext()) {
    if (obj->Intersects(point, tolerance)) return obj;
  }
  return nullptr;
}

CSoucastky* QDocShared::GetObjectsFromCurrentLayer() {
  QLayer* layer = Get_Current_Layer();
  return layer ? layer->GetObjects() : nullptr;
}

void QDocShared::GetObjectsCurrentPage(CSoucastky* out) const {
  if (out) GetAllElems(*out);
}

void QDocShared::GetAllElems(CSoucastky& out) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.GetAt(i)->GetAllElems(out);
}

void QDocShared::GetAllElems(std::vector<CDrawObj*>& out) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.GetAt(i)->GetAllElems(out);
}

void QDocShared::GetAllCElems(std::vector<CElem*>& out) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.GetAt(i)->GetAllCElems(out);
}

void QDocShared::GetAllCElems(std::vector<CElem*>& out, const CStringArray& layerNames) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    const QLayer* layer = m_layers.GetAt(i);
    // An empty name list accepts the layer at once and skips the comparison. Otherwise the first
    // match ends the loop, so a name given twice does not collect a layer twice.
    bool wanted = layerNames.GetSize() == 0;
    for (int k = 0; !wanted && k < layerNames.GetSize(); ++k) wanted = layerNames.GetAt(k) == layer->GetName();
    if (wanted) layer->GetAllCElems(out);
  }
}

void QDocShared::GetAllImages(std::vector<QImage*>& out) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.GetAt(i)->GetAllImages(out);
}

bool QDocShared::ContainsImage(const QImage* image) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    if (m_layers.GetAt(i)->ContainsImage(image)) return true;
  }
  return false;
}

void QDocShared::Get_All_Objects_From_Current_Layer(std::vector<CDrawObj*>& out) const {
  if (QLayer* layer = Get_Current_Layer()) layer->GetAllElems(out);
}

void QDocShared::GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires) {
  if (QLayer* layer = Get_Current_Layer()) layer->GetAllWires(wires);
}

void QDocShared::ClearWireMovers() {
  std::vector<CSpoj*> wires;
  // The call is virtual, so a document type that overrides it decides which wires are cleared.
  // PrepareIntersections asks the layer directly instead.
  GetAllWiresFromCurrentLayer(wires);
  for (CSpoj* wire : wires)
    if (wire) wire->ClearMover();
}

void QDocShared::PrepareIntersections(std::vector<CPoint>& crossings) {
  crossings.clear();
  QLayer* layer = Get_Current_Layer();
  if (!layer) return;
  std::vector<CSpoj*> wires;
  layer->GetAllWires(wires);
  for (size_t i = 0; i < wires.size(); ++i) {
    // Starting at i + 1 tests each pair once and no wire against itself: 4 wires need 6 tests, and
    // the work grows with the square of the count. A point where several pairs cross is listed
    // once for each pair.
    for (size_t k = i + 1; k < wires.size(); ++k) {
      CPoint crossing;
      if (wires[i]->IsCrossing(wires[k], &crossing)) crossings.push_back(crossing);
    }
  }
}

void QDocShared::OnDeleteCableSymbol(QCableSymbol*) {}

void QDocShared::Search(const CString& what, std::vector<std::pair<CDrawObj*, CString>>& found) const {
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.GetAt(i)->Search(what, found);
}

void QDocShared::MoveObjectToFront(CDrawObj* obj) {
  // Front means the tail of the list, since the tail is what ObjectAt meets first.
  if (QLayer* layer = Get_Current_Layer()) layer->MoveObjectToTail(obj);
}

void QDocShared::MoveObjectToBack(CDrawObj* obj) {
  if (QLayer* layer = Get_Current_Layer()) layer->MoveObjectToHead(obj);
}

void QDocShared::MoveObjectForward(CDrawObj* obj) {
  if (QLayer* layer = Get_Current_Layer()) layer->MoveObjectForward(obj);
}

void QDocShared::MoveObjectBackwards(CDrawObj* obj) {
  if (QLayer* layer = Get_Current_Layer()) layer->MoveObjectBackwards(obj);
}

void QDocShared::SwitchTwoObjects(CDrawObj* a, CDrawObj* b) {
  if (QLayer* layer = Get_Current_Layer()) layer->Move_Object_Before_Another(a, b);
}

void QDocShared::Delete_QLabel_Current_Layer(QLabel* label) {
  if (QLayer* layer = Get_Current_Layer()) layer->Delete_QLabel_Current_Layer(label);
}

bool QDocShared::IsObjectFirstLast(const CDrawObj* obj, bool first) const {
  QLayer* layer = Get_Current_Layer();
  return layer && layer->IsObjectFirstLast(obj, first);
}

void QDocShared::GetFieldNames(CStringArray& names) const {
  QLayer* layer = Get_Current_Layer();
  if (!layer) return;
  const CSoucastky* list = layer->GetObjects();
  for (int i = 0; i < list->GetCount(); ++i) {
    // The cast gives null for a null entry as well as for another kind of object, so both are
    // skipped. Repeated names are not filtered out.
    const auto* text = dynamic_cast<const QTbText*>(list->GetAt(i));
    if (!text) continue;
    const CString name = text->GetParamName();
    if (!name.IsEmpty()) names.Add(name);
  }
}

CRect QDocShared::GetUsedRect() const {
  CRect result(0, 0, 0, 0);
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    CRect r = m_layers.GetAt(i)->GetDocRect();
    // A union expects left <= right and top <= bottom, so each rectangle is put in order first.
    // Layers covering (10, 10, 50, 40) and (30, 20, 80, 30) give (10, 10, 80, 40). Hidden layers
    // count as well.
    r.NormalizeRect();
    if (i == 0) {
      result = r;
    } else {
      result.UnionRect(result, r);
    }
  }
  return result;
}

void QDocShared::DeleteContents() {
  // The objects go before the repository, as in the destructor. The current index, the version and
  // the legacy count keep their values.
  m_layers.RemoveAll();
  // The document's own store: a diagram page shares its diagram's, which holds the parts
  // of every other page too.
  m_repository.Clear();
  m_initialised = false;
}

int QDocShared::SetRastr(QNumber step) {
  if (step == m_rastr) return 0;
  m_rastr = step;
  return 1;
}

// ---- purging what no object uses

bool QDocShared::PurgeZdgs(PurgeStat& stat) {
  // The document's own repository: a diagram page shares its diagram's, which only the
  // diagram may purge, over all of its pages.
  stat.before = m_repository.GetZdgsCount();
  std::vector<CElem*> symbols;
  GetAllCElems(symbols);
  m_repository.DeleteMissingZdgs(symbols);
  stat.after = m_repository.GetZdgsCount();
  // Runs after the unused descriptions are gone, so only the remaining ones are searched. What it
  // drops inside them does not show in stat, hence the separate flag in the result.
  const bool inside = m_repository.PurgeZdgs() > 0;
  return inside || stat.after != stat.before;
}

void QDocShared::PurgeImages(PurgeStat& stat) {
  stat.before = m_repository.GetImagesCount();
  std::vector<QImage*> images;
  GetAllImages(images);
  m_repository.DeleteMissingImages(images);
  stat.after = m_repository.GetImagesCount();
}

bool QDocShared::NewImage(CPoint position, const CString& path, int maxSize, bool select) {
  // New data goes into the repository the document works with, which may be a shared one; the
  // purges use m_repository directly.
  Repository* repository = GetRepository();
  const CString guid = repository->AddImageFromFile(path);
  if (guid.IsEmpty()) return false;  // not an image file
  QImageDescription* description = repository->GetImageDesc(guid);
  if (!description || description->GetLastGuid().IsEmpty()) {
    Log(__LINE__);
    return false;
  }
  // The rectangle starts with no size at the insertion point; Init then sizes it within maxSize,
  // which needs the description handed over here.
  auto* image = new QImage(CRect(position, position), description);
  image->SetLastGuid(guid);
  image->Init(maxSize);
  AddSimply(image, select ? 1 : 0);
  return true;
}

void QDocShared::RemoveImage(QImage* image) {
  // Comparing addresses tells whether the document works with its own repository or with one
  // supplied by an override of GetRepository.
  if (!image || GetRepository() != &m_repository) return;
  if (!ContainsImage(image)) m_repository.RemoveImage(image->GetLastGuid());
}

// ---- repository

QImageDescription* QDocShared::GetImageDescFromGuid(const CString& guid) {
  return GetRepository()->GetImageDesc(guid);
}

const QDocZdg* QDocShared::GetPdFromGuid(const CString& guid) const { return GetRepositoryConst()->GetPd(guid); }

// Const methods reach the repository through GetRepositoryConst and the others through this one,
// so a document type that shares a repository has to override both alike, or it would read from
// one and write to another.
Repository* QDocShared::GetRepository() { return &m_repository; }

const Repository* QDocShared::GetRepositoryConst() const { return &m_repository; }

// ---- the document as a whole

CString QDocShared::GetName() const { return CString(); }

int QDocShared::SaveToXml(CMarkup*) const {
  // A document type that has no file content of its own.
  Log(__LINE__);
  return 0;
}

bool QDocShared::WriteToFile(const CString& path) const {
  CMarkup xml;
  xml.AddElem(kElemDocument);
  xml.SetAttrib(kAttrType, L"Kestrova " + GetExtension());
  // Get_Version_Tenths reads this as 120, which is above kFirstVersionWithLayers, so the legacy
  // layer split stays off for such files.
  xml.SetAttrib(kAttrVersion, L"12");
  // The whole content is built in memory first, and the path is used only once that has succeeded.
  if (!SaveToXml(&xml)) return false;
  return xml.Save(path);
}

// The base loads nothing and answers -1 for every path.
int QDocShared::LoadFromPath(const CString&) { return -1; }

EnumPageOri QDocShared::GetPageOri() const { return PageOriOf(GetRect().Size()); }

void QDocShared::GetNumberOfPagesReal(int& across, int& down) {
  across = 1;
  down = 1;
}

void QDocShared::ToImage(CDC*, int, int, CSize, int, bool) {
  // Every document type that is rendered into an image draws itself.
  Log(__LINE__);
}

// ---- drawing

void QDocShared::DrawTransformed(CDC* dc, int flag, PositionAspect pa, int showOutlets, ObjColors colors,
                                 const std::vector<std::pair<CString, CString>>* params, bool grid) const {
  if (!dc) return;
  // The grid lies under the objects of every layer.
  if (grid && m_currentLayer >= 0 && m_currentLayer < m_layers.GetCount() && !dc->IsPrinting()) DrawGridSimple(dc);
  // Layers are drawn in index order, so a later layer covers an earlier one.
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.GetAt(i)->Draw_Layer_In_Zdg(dc, flag, pa, showOutlets, colors, params);
}

void QDocShared::DrawPreview(CDC* dc, const CRect& target, int marginA, int marginB, int layerIndex,
                             preview_type type) const {
  if (!dc) return;
  // Only the size of the target is used, not its position. Both margins are added together for
  // each direction: 5 and 3 shift the drawing by 8 across and 8 down. When no mapping can be set
  // up, nothing is drawn.
  if (!MapPreviewArea(dc, GetRect(), target.Width(), target.Height(), CPoint(marginA + marginB, marginA + marginB)))
    return;

  if (type == preview_whole) {
    // The flag is static and so applies to all drawing objects; it has to be on again before
    // anything else draws.
    CDrawObj::m_bShowDetails = false;
    DrawTransformed(dc, 0, PositionAspect(), 0, ObjColors(), nullptr, false);
    CDrawObj::m_bShowDetails = true;
  } else if (type == preview_layer) {
    if (QLayer* layer = m_layers[layerIndex]) {
      // The layer is shown just for this drawing and then gets its former visibility back. An
      // index without a layer draws nothing.
      const int visible = layer->GetVisible();
      layer->SetVisible(1);
      layer->Draw_Layer_In_Sxe(dc, nullptr, 1, 1);
      layer->SetVisible(visible);
    }
  }
}

void QDocShared::DrawGridSimple(CDC* dc) const {
  if (!dc) return;
  // The spacing depends on the units setting alone, not on the grid step m_rastr.
  const int s = QSettings::GetInstance()->GetUnits() != 0 ? 254 : 100;
  const CRect area = GetRect();
  CPen axes(PS_SOLID, 3, RGB(212, 212, 255));
  CPen* old = dc->SelectObject(&axes);
  dc->MoveTo(0, area.top);
  dc->LineTo(0, area.bottom);
  dc->MoveTo(area.left, 0);
  dc->LineTo(area.right, 0);

  CPen lines(PS_SOLID, 1, RGB(128, 255, 255));
  dc->SelectObject(&lines);
  // Lines are counted outward from the origin, so they stay aligned with the axes whatever the
  // area is. With s = 100 and an area from -250 to 250 they fall at 100, 200, -100 and -200. Zero
  // is left to the axis, and the strict comparison leaves out a line exactly on the border.
  for (int x = s; x < area.right; x += s) {
    dc->MoveTo(x, area.top);
    dc->LineTo(x, area.bottom);
  }
  for (int x = -s; x > area.left; x -= s) {
    dc->MoveTo(x, area.top);
    dc->LineTo(x, area.bottom);
  }
  for (int y = s; y < area.bottom; y += s) {
    dc->MoveTo(area.left, y);
    dc->LineTo(area.right, y);
  }
  for (int y = -s; y > area.top; y -= s) {
    dc->MoveTo(area.left, y);
    dc->LineTo(area.right, y);
  }
  // Both pens are destroyed when the method ends, and a GDI pen must not be deleted while it is
  // selected, so the former pen goes back first.
  dc->SelectObject(old);
}
