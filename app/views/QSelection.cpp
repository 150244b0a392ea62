/*
 * Answers what is selected by reading the flag on each object, and moves selected objects to and
 * from XML. Counts pass HasDoc and then Current, which reuses one stored summary until a flag, a
 * list or the model changes. Walks that a caller steps through, and the label search, use
 * NextSelectedDeep and read the lists afresh. Copying to bytes or to a snippet takes GUIDs from
 * the whole page, while the envelope takes objects from the current layer; pasting hands parsed
 * XML to the document's model.
 */
#include "views/QSelection.h"

#include "Clipboard.h"
#include "Markup.h"
#include "documents/QLayer.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/QImage.h"
#include "drawing/QLabel.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QLogger.h"
#include "views/MyDoc.h"

const wchar_t* const QSelection::kLogSource = L"QSelection";
const char* const QSelection::kClipboardFormat = "Kestrova 9";

namespace {

void LogSelection(int line) {
  QLogger::Log(10, CString(), QSelection::kLogSource, line, QLogger::GetProductVersion());
}

// Null counts as not selected, so loops over a list with holes need no check of their own.
bool IsSelected(const CDrawObj* obj) { return obj && obj->GetSelected(); }

// The next selected object of a deep walk of the list, or null at its end. A walk
// steps over holes in the list, which give null without ending it.
CDrawObj* NextSelectedDeep(const CSoucastky* list, POSITION_DEEP& pos) {
  if (!list) return nullptr;
  // An index of -1, the head position of an empty document, ends the walk at once.
  while (pos.index >= 0 && pos.index < list->GetCount()) {
    CDrawObj* obj = list->GetNext(pos);
    if (IsSelected(obj)) return obj;
  }
  return nullptr;
}

}  // namespace

long QSelection::s_walks = 0;

QSelection::~QSelection() = default;

// The result refers to m_summary, which a later call may refill in place. A loop over
// layerSelected that changes flags and then asks another question can therefore have the vector
// rebuilt under it.
const QSelection::Summary& QSelection::Current() const {
  Summary& s = m_summary;
  if (!m_doc) {
    s = Summary();
    return s;
  }
  const QDocShared* model = m_doc->GetDocShared();
  const CSoucastky* layer = m_doc->GetObjectsFromCurrentLayer();
  const QLayersCollection* layers = m_doc->GetLayers();
  const int count = layers ? layers->GetCount() : 0;
  const unsigned long long epoch = SelectionFlag::GetEpoch();
  // The stored pointers are only compared, never followed; versions are read from the lists the
  // document has now. The layer count must match too, since the loop below pairs the layers with
  // s.lists by index.
  bool same = s.valid && s.model == model && s.layer == layer && (!layer || s.layerVersion == layer->GetVersion()) &&
              s.epoch == epoch && s.lists.size() == static_cast<size_t>(count);
  for (int i = 0; same && i < count; ++i) {
    const QLayer* l = layers->GetAt(i);
    const CSoucastky* list = l ? l->GetObjects() : nullptr;
    same = s.lists[static_cast<size_t>(i)].first == list &&
           (!list || s.lists[static_cast<size_t>(i)].second == list->GetVersion());
  }
  if (same) return s;
  ++s_walks;
  s = Summary();
  s.valid = true;
  // One counter serves all selections, so a new walk never repeats an earlier revision number.
  s.revision = s_walks;
  s.model = model;
  s.layer = layer;
  s.layerVersion = layer ? layer->GetVersion() : 0;
  s.epoch = epoch;
  for (int i = 0; i < count; ++i) {
    const QLayer* l = layers->GetAt(i);
    const CSoucastky* list = l ? l->GetObjects() : nullptr;
    // A layer without a list still gets an entry, with version 0, to keep the indexes in step with
    // the layers.
    s.lists.emplace_back(list, list ? list->GetVersion() : 0);
    if (!list) continue;
    for (int j = 0; j < list->GetCount(); ++j) {
      CDrawObj* obj = list->GetAt(j);
      if (!IsSelected(obj)) continue;
      if (!s.pageFirst) s.pageFirst = obj;
      if (!obj->IsSatelite()) ++s.pageNoSatellites;
    }
  }
  if (layer) {
    for (int j = 0; j < layer->GetCount(); ++j) {
      CDrawObj* obj = layer->GetAt(j);
      if (!IsSelected(obj)) continue;
      s.layerSelected.push_back(obj);
      if (!obj->IsSatelite()) {
        ++s.layerNoSatellites;
        // Overwritten by each further hit, so it means something only while layerNoSatellites is
        // 1.
        s.layerSingleNoSatellite = obj;
      }
    }
    // Children are counted in a second, deep walk: one selected object with two selected children
    // gives one entry in layerSelected but a layerDeep of 3.
    POSITION_DEEP pos;
    while (NextSelectedDeep(layer, pos)) ++s.layerDeep;
  }
  return s;
}

// A null leaves the earlier document in place. The summary needs no reset for a new document,
// because Current compares the model and lists it was built from.
void QSelection::SetDocument(MyDoc* doc) {
  if (!doc) {
    LogSelection(__LINE__);
    return;
  }
  m_doc = doc;
}

// Callers pass their own line, so the log shows which operation was tried without a document.
bool QSelection::HasDoc(int line) const {
  if (m_doc) return true;
  LogSelection(line);
  return false;
}

CSoucastky* QSelection::Layer() const { return m_doc ? m_doc->GetObjectsFromCurrentLayer() : nullptr; }

void QSelection::Page(CSoucastky& out) const {
  if (m_doc) m_doc->GetObjectsCurrentPage(&out);
}

// ---- the current layer

const std::vector<CDrawObj*>& QSelection::GetSelectedObjects() const {
  // Lives as long as the program, so a reference can be returned even without a document.
  static const std::vector<CDrawObj*> none;
  return HasDoc(__LINE__) ? Current().layerSelected : none;
}

int QSelection::GetSelectedCount() const {
  if (!HasDoc(__LINE__)) return 0;
  return static_cast<int>(Current().layerSelected.size());
}

int QSelection::GetSelectedCountDeep() const {
  if (!HasDoc(__LINE__)) return 0;
  return Current().layerDeep;
}

int QSelection::GetSelectedCountNoSatellites() const {
  if (!HasDoc(__LINE__)) return 0;
  return Current().layerNoSatellites;
}

CDrawObj* QSelection::GetFirstSelected() const { return HasDoc(__LINE__) ? GetSelectedAt(0) : nullptr; }

CDrawObj* QSelection::GetSelectedAt(int n) const {
  if (!HasDoc(__LINE__) || n < 0) return nullptr;
  const std::vector<CDrawObj*>& selected = Current().layerSelected;
  return static_cast<size_t>(n) < selected.size() ? selected[static_cast<size_t>(n)] : nullptr;
}

bool QSelection::IsSingleSelection() const { return HasDoc(__LINE__) && Current().layerNoSatellites == 1; }

CDrawObj* QSelection::GetSingleSelectedObject() const {
  if (!HasDoc(__LINE__)) return nullptr;
  const Summary& s = Current();
  // A symbol selected with two satellite labels has three entries but one non-satellite, so the
  // symbol is returned. A satellite selected alone is returned here, although IsSingleSelection is
  // false for it.
  if (s.layerSelected.size() == 1) return s.layerSelected.front();
  return s.layerNoSatellites == 1 ? s.layerSingleNoSatellite : nullptr;
}

bool QSelection::HasNoSelection() const {
  if (!HasDoc(__LINE__)) return false;
  // Uses the deep count, so a selected child is enough to make this false while GetSelectedCount
  // is still 0.
  return Current().layerDeep == 0;
}

bool QSelection::GetSingleSelectedLabel(QLabel*& label) const {
  label = nullptr;
  if (!HasDoc(__LINE__)) return false;
  int count = 0;
  POSITION_DEEP pos;
  const CSoucastky* list = Layer();
  while (CDrawObj* obj = NextSelectedDeep(list, pos)) {
    if (auto* l = dynamic_cast<QLabel*>(obj)) {
      // A second label settles the answer, so the walk stops; label is then cleared below, as it
      // still holds the first one.
      if (++count > 1) break;
      label = l;
    }
  }
  if (count != 1) label = nullptr;
  return count == 1;
}

void QSelection::CollectSelectedNoSatellites(std::vector<CDrawObj*>& out) const {
  if (!HasDoc(__LINE__)) return;
  for (CDrawObj* obj : Current().layerSelected)
    if (!obj->IsSatelite()) out.push_back(obj);
}

void QSelection::CollectGuids(std::vector<CString>& out) const {
  if (!HasDoc(__LINE__)) return;
  // Every layer: what is copied is what is selected on the page.
  CSoucastky page;
  Page(page);
  for (int i = 0; i < page.GetCount(); ++i) {
    CDrawObj* obj = page.GetAt(i);
    if (!IsSelected(obj)) continue;
    // Only symbols and images add a GUID; other selected objects are passed over.
    if (obj->IsCElem()) {
      if (auto* elem = dynamic_cast<CElem*>(obj)) out.push_back(elem->GetLastGuid());
    } else if (obj->IsQImage()) {
      if (auto* image = dynamic_cast<QImage*>(obj)) out.push_back(image->GetLastGuid());
    }
  }
}

POSITION_DEEP QSelection::GetHeadPositionDeep() const {
  // Looks at the whole document, not the layer: with an empty current layer the walk starts at (0,
  // 0) and its first step returns null.
  if (!HasDoc(__LINE__) || m_doc->IsEmpty()) return POSITION_DEEP{-1, -1};
  return POSITION_DEEP{0, 0};
}

CDrawObj* QSelection::GetNextSelected(POSITION_DEEP& pos) const {
  if (!HasDoc(__LINE__)) return nullptr;
  return NextSelectedDeep(Layer(), pos);
}

bool QSelection::IsEmpty() const {
  if (!HasDoc(__LINE__)) return true;
  // Tells whether the document is empty, not whether the selection is.
  return m_doc->IsEmpty();
}

// ---- the current page

CDrawObj* QSelection::GetFirstSelectedInPage() const {
  if (!HasDoc(__LINE__)) return nullptr;
  return Current().pageFirst;
}

bool QSelection::IsSingleSelectionInPage() const {
  if (!HasDoc(__LINE__)) return false;
  return Current().pageNoSatellites == 1;
}

POSITION_DEEP QSelection::GetHeadPositionDeepInPage() const {
  if (!HasDoc(__LINE__) || m_doc->IsCurrentPageEmpty()) return POSITION_DEEP{-1, -1};
  return POSITION_DEEP{0, 0};
}

CDrawObj* QSelection::GetNextSelectedInPage(POSITION_DEEP& pos) const {
  if (!HasDoc(__LINE__)) return nullptr;
  // The page list is built again for each step and pos indexes into it, so the page's objects must
  // stay the same during a walk.
  CSoucastky page;
  Page(page);
  return NextSelectedDeep(&page, pos);
}

// ---- changes

void QSelection::DeselectAll() {
  if (!HasDoc(__LINE__)) return;
  CSoucastky page;
  Page(page);
  POSITION_DEEP pos;
  while (pos.index < page.GetCount()) {
    // A hole gives null without ending the loop, so the objects after it are cleared too.
    if (CDrawObj* obj = page.GetNext(pos)) obj->SetSelected(0);
  }
}

void QSelection::ClearSelection() { DeselectAll(); }

// ---- XML of the selection

std::vector<std::uint8_t> QSelection::CopyToBytes() const {
  if (!HasDoc(__LINE__)) return {};
  std::vector<CString> guids;
  CollectGuids(guids);
  return ArchiveWideString(m_doc->SelectionToXml(guids));
}

bool QSelection::DecodeArchiveString(const std::vector<std::uint8_t>& bytes, CString& text) {
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] == 0xFF)
    return UnarchiveWideString(bytes, text);
  // The narrow form: the same lengths, then one byte a character.
  size_t pos = 0;
  // Reads a little-endian number and moves pos only when all its bytes are there. So pos never
  // passes the end, and the unsigned subtraction cannot wrap.
  auto get = [&bytes, &pos](int width, std::uint32_t& value) {
    if (bytes.size() - pos < static_cast<size_t>(width)) return false;
    value = 0;
    for (int i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(bytes[pos + i]) << (8 * i);
    pos += static_cast<size_t>(width);
    return true;
  };
  std::uint32_t n = 0;
  if (!get(1, n)) return false;
  // Lengths below 255 take one byte. Length 300 is FF 2C 01, where FF announces two bytes and 0x2C
  // + 0x01 * 256 = 300; FF FF FF announces a four-byte length.
  if (n == 0xFF) {
    if (!get(2, n)) return false;
    if (n == 0xFFFF && !get(4, n)) return false;
  }
  // Checked before the reserve, so a damaged length cannot ask for a huge buffer. Bytes after the
  // string are ignored, and a length of 0 gives an empty text and true.
  if (bytes.size() - pos < n) return false;
  std::wstring out;
  out.reserve(n);
  // Each byte becomes the character of the same number, with no code page: 0xE9 gives U+00E9.
  for (std::uint32_t i = 0; i < n; ++i) out.push_back(static_cast<wchar_t>(bytes[pos + i]));
  text = CString(out);
  return true;
}

bool QSelection::PasteFromBytes(const std::vector<std::uint8_t>& bytes) {
  if (!HasDoc(__LINE__)) return false;
  CString text;
  if (!DecodeArchiveString(bytes, text)) {
    LogSelection(__LINE__);
    return false;
  }
  return PasteXml(text);
}

bool QSelection::PasteXml(const CString& text) {
  if (!HasDoc(__LINE__)) return false;
  QDocShared* model = m_doc->GetDocShared();
  if (!model) return false;
  CMarkup reader;
  // Both checks come before the model is touched, so text that fails them changes nothing. True
  // means that the XML was handed to the loader, not that objects were added.
  if (!reader.SetDoc(text) || !reader.FindElem()) {
    LogSelection(__LINE__);
    return false;
  }
  model->LoadFromXmlFileCurrentLayer(&reader);
  return true;
}

CString QSelection::CopyToEnvelope() const {
  if (!HasDoc(__LINE__)) return CString();
  CMarkup writer;
  writer.AddElem(L"envelope");
  writer.IntoElem();
  // Without a layer or a selection the result is still an envelope element, just an empty one.
  if (const CSoucastky* list = Layer()) {
    for (int i = 0; i < list->GetCount(); ++i) {
      CDrawObj* obj = list->GetAt(i);
      if (!IsSelected(obj)) continue;
      if (auto* wire = dynamic_cast<CSpoj*>(obj))
        wire->SaveToXmlCloning(&writer);
      else
        obj->SaveToXml(&writer);
    }
  }
  writer.OutOfElem();
  return writer.GetDoc();
}

bool QSelection::PasteEnvelope(const CString& text) {
  if (!HasDoc(__LINE__)) return false;
  QDocShared* model = m_doc->GetDocShared();
  if (!model) return false;
  CMarkup reader;
  if (!reader.SetDoc(text)) {
    LogSelection(__LINE__);
    return false;
  }
  // Expects the element that CopyToEnvelope writes at the top; any other XML is logged and refused
  // before the model is called.
  if (!reader.FindElem(L"envelope")) {
    LogSelection(__LINE__);
    return false;
  }
  model->LoadPastedElements(&reader);
  return true;
}

bool QSelection::SaveSnippet(const CString& path) const {
  if (!HasDoc(__LINE__)) return false;
  std::vector<CString> guids;
  CollectGuids(guids);
  return m_doc->SaveSelectionToFile(path, guids);
}

bool QSelection::InsertSnippet(const CString& path) {
  if (!HasDoc(__LINE__)) return false;
  QDocShared* model = m_doc->GetDocShared();
  if (!model) return false;
  CMarkup reader;
  // A file that cannot be read or has no element returns false without a log entry, unlike
  // PasteXml, and the layer stays as it was.
  if (!reader.Load(path) || !reader.FindElem()) return false;
  model->LoadFromXmlFileCurrentLayer(&reader);
  return true;
}
