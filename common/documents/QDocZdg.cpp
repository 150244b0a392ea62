/*
 * Loads, saves, measures and paints one symbol: its layers of objects, its texts, its default
 * attributes and the repository of the symbols nested in it. LoadFromPath checks a file and then
 * hands the reader to LoadFromXmlFile; LoadFromXmlRepo takes the same way after reading the name.
 * That loader searches the children strictly forward, so it depends on the order in which
 * SaveToXml writes them. Loading also computes m_size, from which ToImage derives its scale, so
 * code that moves or resizes objects must call CalculateSize before an image is drawn to fit.
 */
#include "documents/QDocZdg.h"

#include <algorithm>

#include "electrical/CElem.h"
#include "DC.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/ObjColors.h"
#include "drawing/QFreeText.h"
#include "drawing/QTbText.h"
#include "Markup.h"
#include "foundation/PublicFunctions.h"
#include "electrical/QAttribute.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsText.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QDocZdg";

// Element and attribute names of a part description.
const wchar_t* const kElemDocument = L"document";
const wchar_t* const kElemZdg = L"zdg";
const wchar_t* const kElemRepo = L"repo";
const wchar_t* const kElemElements = L"elements";
const wchar_t* const kElemLayers = L"layers";
const wchar_t* const kElemDefaults = L"defaults";
const wchar_t* const kElemAttributes = L"attributes";
const wchar_t* const kElemAttribute = L"attribute";
const wchar_t* const kElemText = L"text";
const wchar_t* const kAttrName = L"name";
const wchar_t* const kAttrDefRef = L"t";
const wchar_t* const kAttrDefType = L"v";
const wchar_t* const kAttrNorm = L"n";
const wchar_t* const kAttrMemo = L"m";
const wchar_t* const kAttrFirstGuid = L"fG";
const wchar_t* const kAttrLastGuid = L"lG";
const wchar_t* const kAttrFunction = L"function";
// Attributes of one default attribute.
const wchar_t* const kAttrValue = L"value";
// The letters "v" and "t" serve twice: here on an "attribute" element, and on the symbol's own
// element for kAttrDefType and kAttrDefRef. They do not clash because each is read while the
// reader stands on its own element.
const wchar_t* const kAttrVisible = L"v";
const wchar_t* const kAttrCustom = L"custom";
const wchar_t* const kAttrX = L"x";
const wchar_t* const kAttrY = L"y";
const wchar_t* const kAttrAlign = L"al";
const wchar_t* const kAttrTurns = L"t";

// Counted in the unit of Get_Version_Tenths, with which LoadFromPath compares it: a file at 120
// loads, one at 121 is refused with -60.
constexpr int kCurrentVersion = 120;
constexpr int kDefaultLabelAlignment = 6;
// Scale of a symbol drawn at a fixed scale.
constexpr int kFixedImageScale = 2;
// A symbol of more objects than this is drawn into an image without details.
constexpr int kMaxObjectsWithDetails = 20;
// Default attributes named after a pin: the prefix, then the pin number.
const wchar_t* const kOutletAttributePrefix = L"_o";

void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, kLogSource, line, QLogger::GetProductVersion());
}

// The comparison is exact, so a change of case alone counts as a change.
bool SetText(CString& field, const CString& text) {
  if (field == text) return false;
  field = text;
  return true;
}

}  // namespace

QDocZdg::QDocZdg() {
  m_rastr = 10;
  m_zoom = 300;
}

QDocZdg::~QDocZdg() = default;

void QDocZdg::OnNewDocument() {
  AddLayer(L"0");
  m_version = kCurrentVersion;
  m_firstGuid = GenerateGuid();
}

bool QDocZdg::SetDefRef(const CString& text) { return SetText(m_defRef, text); }
bool QDocZdg::SetDefType(const CString& text) { return SetText(m_defType, text); }
bool QDocZdg::SetNorm(const CString& text) { return SetText(m_norm, text); }
bool QDocZdg::SetMemo(const CString& text) { return SetText(m_memo, text); }

bool QDocZdg::SetFunction(int function) {
  if (m_function == function) return false;
  m_function = function;
  return true;
}

// Width and height are maximised separately and may come from different objects: sizes 40 x 10 and
// 20 x 30 give 40 x 30. A symbol without objects gets 0 x 0.
void QDocZdg::CalculateSize() {
  CSize size(0, 0);
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    QIter_Deep_Fw it(m_layers.GetAt(i)->GetObjects());
    while (CDrawObj* obj = it.GetNext()) {
      const CSize s = obj->GetSize();
      if (s.cx > size.cx) size.cx = s.cx;
      if (s.cy > size.cy) size.cy = s.cy;
    }
  }
  m_size = size;
}

// Looks at the current layer only, and at its top-level list, whose order sets the pin order.
// Points are appended, so a caller that wants just this symbol's pins must pass an empty vector.
void QDocZdg::GetOutlets(std::vector<CPoint>& outlets) const {
  QLayer* layer = Get_Current_Layer();
  if (!layer) return;
  const CSoucastky* list = layer->GetObjects();
  for (int i = 0; i < list->GetCount(); ++i) {
    const CDrawObj* obj = list->GetAt(i);
    if (!obj) continue;
    if (obj->IsOutlet()) {
      outlets.push_back(obj->GetPosition().CenterPoint());
    } else if (const auto* symbol = dynamic_cast<const CElem*>(obj)) {
      symbol->GetVyvody(outlets);  // a nested symbol's pins, in its own order
    }
  }
}

// Copies the pointers, not the attributes: a change made through the result is seen by this
// document too.
void QDocZdg::GetDefaults(std::vector<std::shared_ptr<QAttribute_With_Label_Position>>& defaults) const {
  defaults.insert(defaults.end(), m_defaults.begin(), m_defaults.end());
}

void QDocZdg::SetAttributes(const std::vector<std::shared_ptr<QAttribute_With_Label_Position>>& defaults) {
  m_defaults = defaults;
}

// Works in two passes: first the common rectangle of all objects, then one equal shift for each,
// which keeps their relative positions. A rectangle from (10, 20) to (50, 40) has its centre at
// (30, 30), so everything moves by (-30, -30). The halves are whole numbers, so an offset of half
// a unit counts as centred. m_size is not recomputed here.
bool QDocZdg::Center() {
  QLayer* layer = Get_Current_Layer();
  if (!layer || layer->IsEmpty()) return false;
  const CSoucastky* list = layer->GetObjects();
  CRect all;
  bool first = true;
  for (int i = 0; i < list->GetCount(); ++i) {
    CDrawObj* obj = list->GetAt(i);
    if (!obj) continue;
    CRect r = obj->GetInvalidateRect();
    r.NormalizeRect();
    // UnionRect ignores an empty rectangle, so a purely horizontal or vertical line would drop out
    // of the common rectangle. Growing it by 1 on each side keeps it in.
    if (r.Width() == 0 || r.Height() == 0) r.InflateRect(1, 1);
    if (first) {
      all = r;
      first = false;
    } else {
      all.UnionRect(all, r);
    }
  }
  // Reached with first still set when the list holds nothing but null entries.
  if (first) return false;
  const CPoint centre((all.left + all.right) / 2, (all.top + all.bottom) / 2);
  if (centre.x == 0 && centre.y == 0) return false;
  for (int i = 0; i < list->GetCount(); ++i) {
    if (CDrawObj* obj = list->GetAt(i)) obj->MoveBy(CSize(-centre.x, -centre.y));
  }
  return true;
}

// Covers all layers, unlike Center, and also leaves m_size as it was.
void QDocZdg::Resize(double factor) {
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    QIter_Deep_Fw it(m_layers.GetAt(i)->GetObjects());
    while (CDrawObj* obj = it.GetNext()) obj->Resize(factor);
  }
}

void QDocZdg::Purge() {
  PurgeStat stat;
  PurgeImages(stat);
}

// The pin count comes from GetOutlets, so pins of nested symbols in the current layer count as
// well. With 4 pins "_o4" stays and "_o5" goes; names without the prefix are passed over.
bool QDocZdg::Delete_Unused_Outlet_Attributes() {
  bool dropped = false;
  std::vector<CPoint> pins;
  GetOutlets(pins);
  const int count = static_cast<int>(pins.size());
  const CString prefix(kOutletAttributePrefix);
  // Running from the back keeps the indexes still to be visited valid after an erase.
  for (int i = static_cast<int>(m_defaults.size()) - 1; i >= 0; --i) {
    const CString& name = m_defaults[static_cast<size_t>(i)]->GetName();
    if (name.Left(prefix.GetLength()) != prefix) continue;
    if (QUtilsConvert::String2Int(name.Mid(prefix.GetLength())) > count) {
      m_defaults.erase(m_defaults.begin() + i);
      dropped = true;
    }
  }
  return dropped;
}

void QDocZdg::ToImage(CDC* dc, int width, int height, CSize offset, int fixedScale, bool fullDetail) {
  if (!dc || width <= 0 || height <= 0) return;
  // m_size holds half extents, so the larger of them is fitted into half the width.
  const int scale =
      fixedScale ? kFixedImageScale : CalculateScale(std::max(m_size.cx, m_size.cy), width / 2);
  // The clip region, mapping mode, extents and origins set below all belong to the caller's
  // context; RestoreDC at the end puts them back together.
  const int saved = dc->SaveDC();
  // The clip must be set before the mapping changes, because its coordinates are read in the
  // mapping in force at the time of the call.
  dc->IntersectClipRect(offset.cx, offset.cy, offset.cx + width, offset.cy + height);
  // width × scale document units fill width pixels, alike on both axes; the origin of the
  // symbol lies at the centre of the target.
  dc->SetMapMode(MM_ANISOTROPIC);
  // The width serves for both axes so that the drawing is not distorted when the height differs.
  // With width 100 and scale 2, 200 units fill 100 pixels, and a point 50 units right of the
  // origin lands 25 pixels right of the centre.
  dc->SetWindowExt(width * scale, width * scale);
  dc->SetViewportExt(width, width);
  dc->SetWindowOrg(0, 0);
  dc->SetViewportOrg(offset.cx + width / 2, offset.cy + height / 2);

  // A static counter shared by all drawing objects; it restarts so that an earlier drawing does
  // not influence this one.
  CDrawObj::m_outletno = 0;
  const int oldMinLine = CDrawObj::m_min_line_len_to_draw;
  if (!fullDetail) {
    int objects = 0;
    // The count only has to show whether the limit is passed, so no further layer is opened once
    // it is. Exactly 20 objects keep their details, 21 lose them.
    for (int i = 0; i < m_layers.GetCount() && objects <= kMaxObjectsWithDetails; ++i) {
      QIter_Deep_Fw it(m_layers.GetAt(i)->GetObjects());
      while (it.GetNext()) ++objects;
    }
    if (objects > kMaxObjectsWithDetails) {
      CDrawObj::m_bShowDetails = false;
      // The limit grows with the image: 200 x 100 pixels give 300 / 20 = 15.
      CDrawObj::m_min_line_len_to_draw = (width + height) / 20;
    }
  }
  DrawTransformed(dc, 0, PositionAspect(), 0, ObjColors(), nullptr, false);
  // Both settings are static and would otherwise carry over into later drawing of other documents.
  CDrawObj::m_bShowDetails = true;
  CDrawObj::m_min_line_len_to_draw = oldMinLine;
  dc->RestoreDC(saved);
}

int QDocZdg::Path2Image(const CString& path, CDC* dc, int width, int height, CSize offset, int fixedScale,
                        bool fullDetail) {
  QDocZdg pd;
  const int result = pd.LoadFromPath(path);
  if (result == 0) pd.ToImage(dc, width, height, offset, fixedScale, fullDetail);
  return result;
}

// The setting counts hundreds: 12 means 1200 units. SetEditorSize divides whole numbers, so 1250
// is stored as 12 and the odd 50 units are lost.
int QDocZdg::GetEditorSize() { return QSettings::GetInstance()->GetZdgEditorSize() * 100; }

void QDocZdg::SetEditorSize(int size) { QSettings::GetInstance()->SetZdgEditorSize(size / 100); }

CRect QDocZdg::GetEditorRect() {
  // The editor size is half a side: 1200 gives a square from -1200 to 1200, 2400 units across,
  // with the origin in the middle.
  const int half = GetEditorSize();
  return CRect(-half, -half, half, half);
}

CString QDocZdg::GetExtension() const { return L"zdg"; }

bool QDocZdg::IsCurrentLayerVisible() const {
  QLayer* layer = Get_Current_Layer();
  return layer && layer->GetVisible();
}

// All checks come before LoadFromXmlFile, the step that empties the document. Existence is tested
// first so that a missing file yields -9 instead of an open error.
int QDocZdg::LoadFromPath(const CString& path) {
  if (!QUtilsIO::FileExists(path)) return -9;
  int isXml = 0;
  int error = 0;
  GetVersionNumber(path, isXml, error);
  if (error) return error;
  if (!isXml) return -1;  // symbols of the old text form are not read
  CMarkup xml;
  if (!xml.Load(path) || !xml.FindElem(kElemDocument)) return -1;
  if (Get_Version_Tenths(&xml) > kCurrentVersion) return -60;
  LoadFromXmlFile(&xml);
  return 0;
}

void QDocZdg::LoadFromXmlFile(CMarkup* reader) {
  if (!reader) return;
  DeleteContents();
  m_version = kCurrentVersion;  // a symbol's objects are read as objects of the current format
  m_defRef = reader->GetAttrib(kAttrDefRef);
  m_defType = reader->GetAttrib(kAttrDefType);
  m_norm = reader->GetAttrib(kAttrNorm);
  m_memo = reader->GetAttrib(kAttrMemo);
  m_firstGuid = reader->GetAttrib(kAttrFirstGuid);
  m_lastGuid = reader->GetAttrib(kAttrLastGuid);
  const CString function = reader->GetAttrib(kAttrFunction);
  if (!function.IsEmpty()) m_function = QUtilsConvert::String2Int(function);
  m_defaults.clear();

  if (!reader->IntoElem()) return;
  // The children come in the writer's order; each search goes on after the previous find.
  if (reader->FindElem(kElemRepo)) GetRepository()->LoadFromXml(reader, true);
  // The repository has been read by now, so the parts of nested symbols are at hand while the
  // elements that place them are read.
  if (reader->FindElem(kElemElements)) {
    LoadFromXmlElements(reader, 0);
    CalculateSize();
  }
  if (reader->FindElem(kElemLayers)) {
    LoadLayersFromXml(reader, false);
    CalculateSize();
  }
  if (reader->FindElem(kElemDefaults)) {
    LoadDefaults(reader);
    CalculateSize();
  }
  reader->OutOfElem();
  // Has to follow the objects: only when they are all loaded is it known which image records are
  // in use.
  Purge();
  // The parameter names are collected anew from the loaded symbol; emptying the list first keeps
  // names of an earlier load out.
  m_params.RemoveAll();
  GetFieldNames(m_params);
}

// Each successful IntoElem is paired with an OutOfElem, so the reader ends on "defaults" again,
// where the caller's own OutOfElem expects it.
void QDocZdg::LoadDefaults(CMarkup* reader) {
  if (!reader->IntoElem()) return;
  if (reader->FindElem(kElemAttributes) && reader->IntoElem()) {
    while (reader->FindElem(kElemAttribute)) {
      const CString name = reader->GetAttrib(kAttrName);
      bool duplicate = false;
      // Names are unique in the list: the first attribute of a name wins, later ones are logged
      // and skipped.
      for (const auto& a : m_defaults) duplicate = duplicate || a->GetName() == name;
      if (duplicate) {
        Log(__LINE__, name);
        continue;
      }
      // Only "1" makes the attribute visible; a missing value means hidden, which is why SaveToXml
      // writes it for visible ones alone.
      const QAttribute attribute(name, reader->GetAttrib(kAttrValue), reader->GetAttrib(kAttrVisible) == L"1",
                                 reader->GetAttrib(kAttrCustom));
      // Alignment and turns are fetched as text first, so that a missing value can be told from a
      // written 0: missing alignment becomes 6, missing turns 0.
      const CString align = reader->GetAttrib(kAttrAlign);
      const CString turns = reader->GetAttrib(kAttrTurns);
      m_defaults.push_back(std::make_shared<QAttribute_With_Label_Position>(
          attribute, QUtilsConvert::String2IntCoordinate(reader->GetAttrib(kAttrX)),
          QUtilsConvert::String2IntCoordinate(reader->GetAttrib(kAttrY)),
          align.IsEmpty() ? kDefaultLabelAlignment : QUtilsConvert::String2Int(align),
          turns.IsEmpty() ? 0 : QUtilsConvert::String2Int(turns)));
    }
    reader->OutOfElem();
  }
  reader->OutOfElem();
}

CDrawObj* QDocZdg::ProcessXmlElement(const CString& element, CMarkup* reader, int select) {
  if (!reader || element != kElemText) return QDocShared::ProcessXmlElement(element, reader, select);
  std::unique_ptr<CDrawObj> text;
  // The data is decoded before the test, so that the placeholder is looked for in the real text
  // and not in its escaped form.
  if (QUtilsText::HasPlaceholder(QUtilsConvert::DecodeHtml(reader->GetData()))) {
    text = std::make_unique<QTbText>(reader);
  } else {
    text = std::make_unique<QFreeText>(reader);
  }
  text->Refresh();
  // release gives up ownership to the document; until this line the unique_ptr would free the
  // object if Refresh threw.
  return AddSimply(text.release(), select);
}

void QDocZdg::LoadFromXmlFileCurrentLayer(CMarkup* reader) {
  if (!reader) return;
  // Steps in only for the repository and out again whether or not one was found, because the
  // common loader must start from the same element as this method did.
  if (reader->IntoElem()) {
    if (reader->FindElem(kElemRepo)) GetRepository()->LoadFromXml(reader, false);
    reader->OutOfElem();
  }
  LoadFromXmlFileCurrentLayerCommon(reader);
  Purge();
}

void QDocZdg::SetName(const CString& name) { m_name = QUtilsIO::WithoutDotFolders(name); }

void QDocZdg::LoadFromXmlRepo(CMarkup* reader) {
  if (!reader) return;
  // The name exists only in the repository form, where SaveToXmlRepo writes it; LoadFromXmlFile
  // does not read it.
  SetName(reader->GetAttrib(kAttrName));
  LoadFromXmlFile(reader);
}

// The attributes must be set before IntoElem, while the symbol's element is still the current one.
// Empty texts are left out and read back as empty, whereas both GUIDs are written even when empty.
int QDocZdg::SaveToXml(CMarkup* writer) const {
  if (!writer) return 0;
  if (!m_defRef.IsEmpty()) writer->SetAttrib(kAttrDefRef, m_defRef);
  if (!m_defType.IsEmpty()) writer->SetAttrib(kAttrDefType, m_defType);
  if (!m_norm.IsEmpty()) writer->SetAttrib(kAttrNorm, m_norm);
  if (!m_memo.IsEmpty()) writer->SetAttrib(kAttrMemo, m_memo);
  writer->SetAttrib(kAttrFirstGuid, m_firstGuid);
  writer->SetAttrib(kAttrLastGuid, m_lastGuid);
  if (m_function != 0) writer->SetAttrib(kAttrFunction, m_function);

  writer->IntoElem();
  // Repository, drawing, defaults: this order must stay in step with LoadFromXmlFile, whose search
  // would run past a child written too early.
  GetRepositoryConst()->SaveToXml(writer, nullptr, false);
  SaveToXmlInner(writer, 0);
  if (!m_defaults.empty()) {
    writer->AddElem(kElemDefaults);
    writer->IntoElem();
    writer->AddElem(kElemAttributes);
    writer->IntoElem();
    for (const auto& a : m_defaults) {
      writer->AddElem(kElemAttribute);
      writer->SetAttrib(kAttrName, a->GetName());
      writer->SetAttrib(kAttrValue, a->GetValue());
      if (a->GetVisible()) writer->SetAttrib(kAttrVisible, 1);
      if (!a->GetCustom().IsEmpty()) writer->SetAttrib(kAttrCustom, a->GetCustom());
      writer->SetAttrib(kAttrX, a->GetX());
      writer->SetAttrib(kAttrY, a->GetY());
      writer->SetAttrib(kAttrAlign, a->GetAlignment());
      if (a->GetTurns() != 0) writer->SetAttrib(kAttrTurns, a->GetTurns());
    }
    writer->OutOfElem();
    writer->OutOfElem();
  }
  writer->OutOfElem();
  return 1;
}

// SaveToXml ends on the "zdg" element again, so the next call adds its element beside this one and
// not inside it.
void QDocZdg::SaveToXmlRepo(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemZdg);
  writer->SetAttrib(kAttrName, m_name);
  SaveToXml(writer);
}
