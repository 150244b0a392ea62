#include "electrical/QCableSymbol.h"

#include <algorithm>
#include <cwctype>

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "drawing/CText.h"
#include "drawing/IPropertyChanger.h"
#include "electrical/QAttribute.h"
#include "electrical/QCable.h"
#include "electrical/QSpojSegment.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QSettingsWires.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"

namespace {

const wchar_t* const kElemCableSymbol = L"CableSymbol";
const wchar_t* const kAttrMin = L"min";
const wchar_t* const kAttrCom = L"com";
const wchar_t* const kAttrMax = L"max";
const wchar_t* const kAttrHor = L"hor";
const wchar_t* const kAttrSkip = L"sbm";
const wchar_t* const kRef = L"_ref";
const wchar_t* const kType = L"_type";
const wchar_t* const kLen = L"_len";

constexpr COLORREF kEmphasized = 255;
constexpr COLORREF kLeaderColor = 0x507FFF;
constexpr int kStrokeWidth = 2;

bool IsCoreName(const CString& name) { return name.GetLength() >= 2 && name[0] == L'_' && name[1] == L'c'; }

CString Lower(const CString& s) {
  std::wstring w = s.GetString();
  for (auto& c : w) c = static_cast<wchar_t>(std::towlower(c));
  return CString(w.c_str());
}

bool LabelsLeft() { return QSettings::GetInstance()->GetSettingsSymbols()->GetLabelsLeft(); }

}  // namespace

const wchar_t* const QCableSymbol::kLogSource = L"..\\common\\QCableSymbol";

void QCableSymbol::Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

QCableSymbol::QCableSymbol(QDocShared* page) { m_pDocument = page; }

QCableSymbol::QCableSymbol(int min, int com, int max, bool horizontal, QDocShared* page) : m_horizontal(horizontal) {
  m_pDocument = page;
  SetMinComMax(min, com, max);
}

QCableSymbol::QCableSymbol(CMarkup* reader, QDocShared* page) {
  m_pDocument = page;
  if (!reader) {
    Log(__LINE__);
    return;
  }
  // The labels stand beside and beyond the cable, as far again as it is long, and are
  // written as distances from its middle: the cable keeps within a quarter of the
  // coordinate range, so that every label it places is read back where it was written.
  const int limit = static_cast<int>(QUtilsConvert::kMaxCoordinate / 4);
  auto coordinate = [reader, limit](const wchar_t* name) {
    return std::clamp(QUtilsConvert::String2IntCoordinate(reader->GetAttrib(name)), -limit, limit);
  };
  const int min = coordinate(kAttrMin);
  const int com = coordinate(kAttrCom);
  const int max = coordinate(kAttrMax);
  m_horizontal = !reader->GetAttrib(kAttrHor).IsEmpty();
  m_skipList = !reader->GetAttrib(kAttrSkip).IsEmpty();
  SetMinComMax(min, com, max);
  m_attributes.FromXmlAttributes(reader, GetFontCollection());
  EnsureSystemAttributes();
}

QCableSymbol::~QCableSymbol() = default;

// ---- geometry

int QCableSymbol::GetMin() const {
  const CRect r = GetPosition();
  return m_horizontal ? r.left : r.top;
}

int QCableSymbol::GetCom() const {
  const CRect r = GetPosition();
  return m_horizontal ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
}

int QCableSymbol::GetMax() const {
  const CRect r = GetPosition();
  return m_horizontal ? r.right : r.bottom;
}

void QCableSymbol::SetMinComMax(int min, int com, int max) {
  if (m_horizontal)
    m_position = FrFrect(min, com - kHalfWidth, max, com + kHalfWidth);
  else
    m_position = FrFrect(com - kHalfWidth, min, com + kHalfWidth, max);
}

void QCableSymbol::Position2EndPoints(CPoint& a, CPoint& b) const {
  const CRect r = GetPosition();
  const int com = GetCom();
  if (m_horizontal) {
    a = CPoint(r.left + kHalfWidth, com);
    b = CPoint(r.right - kHalfWidth, com);
  } else {
    a = CPoint(com, r.top + kHalfWidth);
    b = CPoint(com, r.bottom - kHalfWidth);
  }
}

CPoint QCableSymbol::GetCenterPoint() const { return GetPosition().CenterPoint(); }

// ---- cable data

CString QCableSymbol::GetValue(const wchar_t* name) const {
  auto a = GetAttributeByName(name);
  return a ? a->GetValue() : CString();
}

void QCableSymbol::SetExisting(const wchar_t* name, const CString& value) {
  auto a = GetAttributeByName(name);
  if (!a) return;
  a->SetValue(value);
  m_attributes.UpdateAttributesCTexts();
}

CString QCableSymbol::GetName() const { return GetValue(kRef); }
void QCableSymbol::SetName(const CString& name) { SetExisting(kRef, name); }
CString QCableSymbol::GetCableType() const { return GetValue(kType); }
void QCableSymbol::SetCableType(const CString& type) { SetExisting(kType, type); }
CString QCableSymbol::GetCableLenAsString() const { return GetValue(kLen); }

double QCableSymbol::GetCableLen() const {
  auto a = GetAttributeByName(kLen);
  return a ? QUtilsConvert::String2Double(a->GetValue()) : 0;
}

// The value goes into the file: written with a decimal point whatever the user's locale.
void QCableSymbol::SetCableLen(double length) {
  SetExisting(kLen, QUtilsConvert::Double2String_Non_Scientific(length));
}

void QCableSymbol::GetCable(QCable& cable) const {
  cable.SetReference(GetName());
  cable.SetType(GetCableType());
  cable.SetLength(GetCableLen());
  cable.GetCores().clear();
  for (const auto& a : GetAttributesInCustody())
    if (IsCoreName(a->GetName())) cable.GetCores().push_back(a->GetValue());
  cable.GetAttributes() = GetAttributesInCustody().Get_Custom_Attributes();
}

// ---- attributes

std::shared_ptr<QAttribute> QCableSymbol::GetAttributeByName(const CString& name) const {
  return GetAttributesInCustody().GetAttributeByName(name);
}

void QCableSymbol::AddAttributes(const QAttributes& attributes, bool labelsLeft) {
  for (const auto& a : attributes) m_attributes.AddAttribute(a, labelsLeft);
}

void QCableSymbol::SetAttribValue(const CString& name, const CString& value) {
  m_attributes.AddOrUpdate(name, value, LabelsLeft());
}

void QCableSymbol::EnsureSystemAttributes() {
  // A file written by hand or by an older program may lack one of them; the property
  // rows and the cable list rely on all three.
  for (const wchar_t* name : {kRef, kType, kLen}) {
    if (GetAttributeByName(name)) continue;
    Log(__LINE__);
    const bool shown = name != kLen;
    m_attributes.AddAttribute(std::make_shared<QAttribute>(name, CString(), shown, CString()), LabelsLeft());
  }
}

void QCableSymbol::ShowAttribute(const wchar_t* name, bool shown) {
  if (auto a = GetAttributeByName(name)) {
    a->SetVisible(shown);
    if (a->GetLabel()) a->GetLabel()->SetVisible(shown);
    return;
  }
  m_attributes.AddAttribute(std::make_shared<QAttribute>(name, CString(), shown, CString()), LabelsLeft());
}

// ---- handles

CPoint QCableSymbol::GetHandle(int h) {
  CPoint a, b;
  Position2EndPoints(a, b);
  if (h == 1) return a;
  if (h != 2) Log(__LINE__);
  return b;
}

CursorKind QCableSymbol::GetHandleCursor(int) {
  return m_horizontal ? CursorKind::SizeWE : CursorKind::SizeNS;
}

void QCableSymbol::MoveHandleTo(int& h, CPoint p, int ratio) {
  int handle = 0;
  if (h == 1)
    handle = m_horizontal ? 8 : 2;
  else if (h == 2)
    handle = m_horizontal ? 4 : 6;
  else
    Log(__LINE__);
  CDrawObj::MoveHandleTo(handle, p, ratio);
}

// ---- drawing

void QCableSymbol::Draw(CDC* dc, const ObjColors&, double, double, double, int) const {
  if (!dc) return;
  CSaveDC saved(dc);
  if (QUtilsBL::Should_Draw_Helper_Lines(dc)) {
    CPen leader(PS_SOLID, 1, kLeaderColor);
    CPen* old = dc->SelectObject(&leader);
    const CPoint centre = GetCenterPoint();
    for (const auto& a : GetAttributesInCustody()) {
      const CText* label = a->GetLabel().get();
      if (label && label->Is_Visible_And_Not_Empty())
        QUtilsDraw::DrawLeaderLine(dc, centre, label->GetPivotRotated());
    }
    dc->SelectObject(old);
  }
  const COLORREF color = m_bEmphasized ? kEmphasized : QSettingsWires::Get_Cable_Symbol_Color();
  CPen pen(PS_SOLID, kStrokeWidth, color);
  CPen* old = dc->SelectObject(&pen);
  CPoint a, b;
  Position2EndPoints(a, b);
  dc->MoveTo(a);
  dc->LineTo(b);
  dc->SelectObject(old);
}

// ---- document

QDocSxe* QCableSymbol::GetPage() const {
  return m_pDocument && m_pDocument->IsDiagramPage() ? static_cast<QDocSxe*>(m_pDocument) : nullptr;
}

QFontCollection* QCableSymbol::GetFontCollection() const {
  QDocSxe* page = GetPage();
  return page ? page->GetFontCollection() : nullptr;
}

void QCableSymbol::OnDelete() {
  if (m_pDocument) m_pDocument->OnDeleteCableSymbol(this);
}

bool QCableSymbol::GetPositionOfValue(CRect& r, const CString& name) const {
  if (IsCoreName(name)) {
    const int n = QUtilsConvert::String2Int(name.Mid(2));
    if (n < 1) return false;
    QDocSxe* page = GetPage();
    if (!page) return false;
    CPoint a, b;
    Position2EndPoints(a, b);
    std::vector<QSpojSegment> crossed;
    page->Get_Crossed_Spoj_Points(crossed, a, b);
    if (n > static_cast<int>(crossed.size())) return false;
    const CPoint p = crossed[static_cast<size_t>(n - 1)].crossing;
    r = CRect(p.x - 6, p.y, p.x - 5, p.y + 1);
    return true;
  }
  r = GetPosition();
  if (m_horizontal) {
    // Above the stroke and beside the wires it crosses: ending 30 units before the first
    // wire (labels on the left) or beginning 30 units after the last, so the reference and
    // the type run neither across the wires nor into the cores' labels and the wires'
    // numbers.
    const int dx = r.Width() + 10;
    r.OffsetRect(LabelsLeft() ? -dx : dx, -74);
    return true;
  }
  r.OffsetRect(-r.Width(), -200);
  return true;
}

// ---- lists and search

bool QCableSymbol::Search(const CString& what, CString& found) {
  const CString needle = Lower(what);
  const CString name = GetName();
  if (Lower(name).Find(needle.GetString()) >= 0) {
    found = name;
    return true;
  }
  const CString type = GetCableType();
  if (Lower(type).Find(needle.GetString()) >= 0) {
    found = type;
    return true;
  }
  return false;
}

CString QCableSymbol::GetLabelForListOfObjects() {
  return QTranslator::GetTranslator()->TranslateString(GetPropNameForListOfObjects()) + L" " + GetName();
}

int QCableSymbol::GetChildrenCount() { return GetAttributesInCustody().GetCount(); }

bool QCableSymbol::HasChild(int n) { return n >= 1 && n <= GetChildrenCount(); }

CDrawObj* QCableSymbol::GetChild(int n) {
  if (!HasChild(n)) return nullptr;
  return GetAttributesInCustody().GetAt(n - 1)->GetLabel().get();
}

void QCableSymbol::GetSatelittes(std::vector<CDrawObj*>& out) const { m_attributes.GetSatelittes(out); }

// ---- property pane

void QCableSymbol::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  pc->BeginRegistration(6);
  struct Row {
    const wchar_t* name;
    PropertyType text;
    PropertyType shown;
  } rows[] = {{kRef, PROP_REF_TEXT, PROP_REF_SHOW},
              {kType, PROP_TYPE_TEXT, PROP_TYPE_SHOW},
              {kLen, PROP_CABLE_LENGTH, PROP_CABLE_FLAG}};
  for (const Row& row : rows) {
    CString text;
    bool shown = false;
    // The attributes exist from reading on; should one still be missing, its rows are
    // empty rather than the symbol failing.
    if (auto a = GetAttributeByName(row.name)) {
      CText* label = a->GetLabel().get();
      text = label ? label->GetText() : a->GetValue();
      shown = label ? label->GetVisible() : a->GetVisible();
    }
    pc->AddText(this, row.text, text);
    pc->AddText(this, row.shown, Bool2String(shown));
  }
  pc->AddText(this, PROP_SKIP_LIST_CABLES, Bool2String(m_skipList));
  if (pc->IsSchematic()) pc->AddVerb(this, PROP_VERB_SHOW_ATTRIBUTES);
  pc->EndRegistration();
}

bool QCableSymbol::GetPropertyValue(PropertyType id, CString& value) const {
  switch (id) {
    case PROP_REF_TEXT: value = GetName(); return true;
    case PROP_TYPE_TEXT: value = GetCableType(); return true;
    case PROP_CABLE_LENGTH: value = GetCableLenAsString(); return true;
    case PROP_SKIP_LIST_CABLES: value = Bool2String(m_skipList); return true;
    default: return false;
  }
}

void QCableSymbol::Rename(const CString& name) {
  m_renameRefused = false;
  const CString old = GetName();
  if (old == name) return;
  QDocSxe* page = GetPage();
  if (page && page->GetCollectionPages() && !page->GetCollectionPages()->RenameCable(old, name)) {
    // Another cable of the diagram already has that name: its record would be lost.
    m_renameRefused = true;
    return;
  }
  // The symbols and wires of this page follow; where the collection has renamed them
  // already, nothing changes.
  if (page) page->RenameCable(old, name);
  if (GetName() == old) SetName(name);
}

void QCableSymbol::ChangeProperty(PropertyType id, const CString& value, bool& changed, int) {
  switch (id) {
    case PROP_REF_TEXT: {
      const CString old = GetName();
      Rename(value);
      if (GetName() != old) changed = true;
      return;
    }
    case PROP_REF_SHOW: ShowAttribute(kRef, String2bool(value)); break;
    case PROP_TYPE_SHOW: ShowAttribute(kType, String2bool(value)); break;
    case PROP_CABLE_FLAG: ShowAttribute(kLen, String2bool(value)); break;
    case PROP_TYPE_TEXT: m_attributes.SetAttribValue(kType, value); break;
    case PROP_SKIP_LIST_CABLES: m_skipList = String2bool(value); break;
    case PROP_CABLE_LENGTH:
      if (!GetAttributeByName(kLen)) ShowAttribute(kLen, false);
      SetCableLen(QUtilsConvert::String2Double(value));
      break;
    default: return;
  }
  changed = true;
}

// ---- XML

void QCableSymbol::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemCableSymbol);
  writer->SetAttrib(kAttrMin, GetMin());
  writer->SetAttrib(kAttrCom, GetCom());
  writer->SetAttrib(kAttrMax, GetMax());
  if (m_horizontal) writer->SetAttrib(kAttrHor, L"1");
  if (m_skipList) writer->SetAttrib(kAttrSkip, L"1");
  m_attributes.SaveAttributes(writer);
}
