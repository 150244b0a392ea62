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

// ---- cores' labels

namespace {

// How far cores' labels keep from wires, strokes, other labels and each other.
constexpr int kCoreClearance = 2;
// From a label to the wire it names, and from a label to the stroke it stands beside.
constexpr int kCoreGap = 6;
// Between the labels of a row or column beside the cable, and from the stroke's end.
constexpr int kCoreSpacing = 10;
constexpr int kBesideEnd = 20;
// From a label turned along the wire it names to that wire: the wire's stroke and the
// clearance, so that a label fits between wires as close as a label's height.
constexpr int kTurnedGap = 4;

bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// One core's label and where the layout puts it.
struct QCableSymbol::CorePlace {
  CText* label = nullptr;
  CPoint crossing;
  CSize size;
  int alignment = CText::ALIGN_RIGHT;
  int turns = 0;
  CPoint pivot;
  // The unturned box and the box as drawn.
  CRect box, drawn;
};

std::vector<QCableSymbol::CorePlace> QCableSymbol::PlanCoreLabels(const std::vector<const CText*>& keep) const {
  size_t best = 0;
  std::vector<std::vector<CorePlace>> ways = PlanCoreLabelWays(keep, best);
  return ways.empty() ? std::vector<CorePlace>() : ways[best];
}

std::vector<std::vector<QCableSymbol::CorePlace>> QCableSymbol::PlanCoreLabelWays(const std::vector<const CText*>& keep,
                                                                                  size_t& best) const {
  best = 0;
  std::vector<CorePlace> cores;
  QDocSxe* page = GetPage();
  if (!page) return {};
  CPoint a, b;
  Position2EndPoints(a, b);
  std::vector<QSpojSegment> crossed;
  page->Get_Crossed_Spoj_Points(crossed, a, b);
  std::vector<const CDrawObj*> skip;
  for (const auto& attribute : GetAttributesInCustody()) {
    if (!IsCoreName(attribute->GetName())) continue;
    CText* label = attribute->GetLabel().get();
    if (!label) continue;
    if (std::find(keep.begin(), keep.end(), label) != keep.end()) continue;
    skip.push_back(label);
    const int n = QUtilsConvert::String2Int(attribute->GetName().Mid(2));
    if (n < 1 || n > static_cast<int>(crossed.size()) || !label->Is_Visible_And_Not_Empty()) continue;
    CorePlace core;
    core.label = label;
    core.crossing = crossed[static_cast<size_t>(n - 1)].crossing;
    core.size = label->GetTextSize();
    cores.push_back(core);
  }
  if (cores.empty()) return {};

  const bool left = LabelsLeft();
  // Each way of laying the labels out, for core i; false when the way does not apply.
  auto place = [&](int way, size_t i, int& cursor, CorePlace& c) {
    const CPoint at = c.crossing;
    const int w = c.size.cx, h = c.size.cy;
    c.turns = 0;
    if (m_horizontal) {
      // The wires run down across the stroke; the labels stand below it, else above it
      // (a wire that turns just below the stroke leaves no room there).
      const bool above = way >= 4 && way < 8;
      const int top = at.y + kCoreGap, bottom = at.y - kCoreGap;
      switch (way) {
        case 0:
        case 1:
        case 4:
        case 5: {  // level, beside the wire on the labels' side, then on the other
          const bool before = (way % 4 == 0) == left;
          c.alignment = before ? CText::ALIGN_RIGHT : CText::ALIGN_LEFT;
          c.pivot = CPoint(before ? at.x - kCoreGap : at.x + kCoreGap, above ? bottom - h / 2 : top + h / 2);
          break;
        }
        case 2:
        case 3:
        case 6:
        case 7: {  // turned to read upward along the wire, ending below the stroke or starting above it
          const bool before = (way % 4 == 2) == left;
          c.alignment = above ? CText::ALIGN_LEFT : CText::ALIGN_RIGHT;
          c.turns = 2;
          c.pivot = CPoint(before ? at.x - kTurnedGap - (h + 1) / 2 : at.x + kTurnedGap + (h + 1) / 2,
                           above ? bottom : top);
          break;
        }
        case 8:
        case 9: {  // in a row beyond the stroke's end away from the cable's name, below, else above
          if (i == 0) {
            int total = 0;
            for (const CorePlace& k : cores) total += k.size.cx + kCoreSpacing;
            cursor = left ? b.x + kBesideEnd : a.x - kBesideEnd - total + kCoreSpacing;
          }
          c.alignment = CText::ALIGN_LEFT;
          c.pivot = CPoint(cursor, way == 8 ? a.y + kCoreGap + h / 2 : a.y - kCoreGap - h / 2);
          cursor += w + kCoreSpacing;
          break;
        }
        default: return false;
      }
    } else {
      // The wires run across the vertical stroke; each label stands under (or over) its wire.
      switch (way) {
        case 0:
        case 1:
        case 2:
        case 3: {  // beside the stroke on the labels' side, then the other; under the wire, then over it
          const bool before = (way < 2) == left;
          const bool under = way % 2 == 0;
          c.alignment = before ? CText::ALIGN_RIGHT : CText::ALIGN_LEFT;
          c.pivot = CPoint(before ? at.x - kCoreGap : at.x + kCoreGap,
                           under ? at.y + kCoreGap + h / 2 : at.y - kCoreGap - h / 2);
          break;
        }
        case 4: {  // in a column below the stroke's end
          if (i == 0) cursor = b.y + kBesideEnd;
          c.alignment = left ? CText::ALIGN_RIGHT : CText::ALIGN_LEFT;
          c.pivot = CPoint(left ? at.x - kCoreGap : at.x + kCoreGap, cursor + h / 2);
          cursor += h + kCoreSpacing / 2;
          break;
        }
        default: return false;
      }
    }
    // As the label boxes itself (CText::Refresh), then as it is drawn.
    const int x = c.alignment == CText::ALIGN_RIGHT ? c.pivot.x - w : c.pivot.x;
    c.box = CRect(x, c.pivot.y - h / 2, x + w, c.pivot.y + h / 2);
    c.drawn = QDocSxe::TurnedBox(c.box, QUtilsConvert::Turns2Angle(c.turns), c.pivot);
    return true;
  };

  constexpr int kWays = 10;
  std::vector<std::vector<CorePlace>> ways;
  CRect area = CRect(a, b);
  area.NormalizeRect();
  for (int way = 0; way < kWays; ++way) {
    std::vector<CorePlace> laid = cores;
    int cursor = 0;
    bool applies = true;
    for (size_t i = 0; i < laid.size() && applies; ++i) applies = place(way, i, cursor, laid[i]);
    if (!applies) continue;
    for (const CorePlace& c : laid) area.UnionRect(area, c.drawn);
    ways.push_back(std::move(laid));
  }
  area.InflateRect(kCoreGap, kCoreGap);
  std::vector<CRect> obstacles;
  page->GetObstacles(area, QDocSxe::kClearOfWires | QDocSxe::kClearOfCables | QDocSxe::kClearOfLabels,
                     kCoreClearance, skip, obstacles);
  // The way with the fewest labels over something, the first of equals.
  int fewest = -1;
  for (size_t w = 0; w < ways.size() && fewest != 0; ++w) {
    int over = 0;
    for (size_t i = 0; i < ways[w].size(); ++i) {
      CRect grown = ways[w][i].drawn;
      grown.InflateRect(kCoreClearance, kCoreClearance);
      bool hit = QDocSxe::FirstObstacle(ways[w][i].drawn, obstacles) != nullptr;
      for (size_t j = 0; j < ways[w].size() && !hit; ++j) hit = j != i && Overlap(grown, ways[w][j].drawn);
      if (hit) ++over;
    }
    if (fewest < 0 || over < fewest) {
      fewest = over;
      best = w;
    }
  }
  return ways;
}

void QCableSymbol::PlaceCoreLabels(const std::vector<const CText*>& keep) {
  for (const CorePlace& c : PlanCoreLabels(keep)) {
    c.label->SetZarovnani(c.alignment);
    c.label->SetAngle(QUtilsConvert::Turns2Angle(c.turns));
    c.label->Refresh();
    const CPoint pivot = c.label->GetPivot();
    c.label->MoveBy(CSize(c.pivot.x - pivot.x, c.pivot.y - pivot.y));
  }
  if (const QDocSxe* page = GetPage()) page->Refile(this);
}

std::vector<const CText*> QCableSymbol::GetMovedCoreLabels() const {
  std::vector<const CText*> moved;
  size_t best = 0;
  const std::vector<std::vector<CorePlace>> ways = PlanCoreLabelWays({}, best);
  if (ways.empty()) return moved;
  // Which way the layout takes now depends on what lies around; a label at the place of
  // any way is where the program put it.
  for (size_t i = 0; i < ways[best].size(); ++i) {
    const CorePlace& c = ways[best][i];
    CRect now = QDocSxe::TurnedBox(c.label->GetPosition(), c.label->GetAngle(), c.label->GetPivot());
    if (std::any_of(ways.begin(), ways.end(), [&](const std::vector<CorePlace>& way) { return way[i].drawn == now; }))
      continue;
    // Near its wire it stands where this program or an older one placed it.
    now.InflateRect(2 * c.size.cy, 2 * c.size.cy);
    if (!now.PtInRect(c.crossing)) moved.push_back(c.label);
  }
  return moved;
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
