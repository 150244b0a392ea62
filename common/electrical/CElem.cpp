/*
 * Implements a symbol placed on a drawing: its reading and writing, its attributes with their
 * labels, its parameters, its cross-reference table, its geometry and its drawing. Shape, pins and
 * size come from a part description that is looked up by m_guid in the document, so most of the
 * work has a branch for a missing part. Pins and the drawn outline pass through PrevodBodu, which
 * applies the placement of GetPlacement. The table belongs to the document and is held here by a
 * bare pointer. When the scale changes, the wires on the pins must be noted before the change and
 * reshaped after it.
 */
#include "electrical/CElem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>

#include "drawing/CText.h"
#include "DC.h"
#include "GdiObjects.h"
#include "drawing/IPropertyChanger.h"
#include "Markup.h"
#include "foundation/PublicFunctions.h"
#include "electrical/QAttribute.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/QRefTable.h"
#include "foundation/QLogger.h"
#include "foundation/QPivot.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"
#include "electrical/Spoj.h"

namespace {

const wchar_t* const kSource = L"..\\common\\CElem";
// These limits are applied in three ways: the constructor ignores a scale outside them,
// On_Scale_Changed refuses it and keeps the old one, and VerifyScaleValid brings it to the nearer
// limit.
constexpr double kMinScale = 0.001;
constexpr double kMaxScale = 200.0;

// A pin's designation is an attribute named "_o" and the pin's number counted from 1, such as
// "_o3". The test looks at the prefix alone, so a caller that needs the number must still read and
// check what follows.
bool StartsWithPin(const CString& name) { return name.GetLength() >= 2 && name.Left(2) == L"_o"; }

// Reads the leading digits: "12a" gives 12, and text that does not start with a number gives 0,
// the same as empty text. Callers that must tell these apart check the text first.
int ToInt(const CString& text) { return text.IsEmpty() ? 0 : static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

CString Decimal(int v) {
  CString s;
  s.Format(L"%d", v);
  return s;
}

bool LabelsLeft() { return QSettings::GetInstance()->GetSettingsSymbols()->GetLabelsLeft(); }

CString Lower(const CString& s) {
  std::wstring w = s.GetString();
  for (auto& c : w) c = static_cast<wchar_t>(std::towlower(c));
  return CString(w.c_str());
}

}  // namespace

void CElem::Log(int line) { QLogger::Log(10, L"", kSource, line, QLogger::GetProductVersion()); }

void CElem::InitKind() {
  m_objType = objSymbol;
  m_nShape = shapeSymbol;
  m_bSelected = 0;
}

CElem::CElem() { InitKind(); }

// The guid and the document must be in place before FillParameters, which finds the part through
// both. A scale outside the limits leaves the default scale.
CElem::CElem(const CRect& position, const CString& guid, QDocShared* document, double scale)
    : IRotateFlip(position), m_guid(guid) {
  InitKind();
  m_pDocument = document;
  if (scale >= kMinScale && scale <= kMaxScale) m_scaleX = m_scaleY = scale;
  FillParameters();
}

CElem::CElem(CMarkup* reader, QDocShared* document) {
  InitKind();
  m_pDocument = document;
  if (!document || !reader) {
    Log(__LINE__);
    return;
  }
  m_guid = reader->GetAttrib(L"lG");
  // Two names are accepted for the guid when reading; SaveToXml writes "lG".
  if (m_guid.IsEmpty()) m_guid = reader->GetAttrib(L"lGuid");

  const QPoint centre = QUtilsConvert::Attrib2QPoint(reader, L"");
  // Both corners are set to the centre, so the rectangle has no extent yet; UpdateSize is what
  // gives it one, from the part and the scales. The centre must be known before the labels are
  // read below, because their offsets are taken from it.
  m_position.SetRect(centre, centre);

  // The presence of a value is what counts here, not the value itself; SaveToXmlCommon leaves the
  // attribute out for a symbol that is not flipped.
  m_bFlipHor = reader->GetAttrib(L"h").IsEmpty() ? 0 : 1;
  m_bFlipVer = reader->GetAttrib(L"v").IsEmpty() ? 0 : 1;
  const CString turns = reader->GetAttrib(L"t");
  const CString angle = reader->GetAttrib(L"a");
  // A number of turns wins over an angle when both are given. Writing uses the angle "a".
  if (!turns.IsEmpty())
    SetAngle(QUtilsConvert::Turns2Angle(ToInt(turns)));
  else if (!angle.IsEmpty())
    SetAngle(ToInt(angle));

  // Zero stands for no colour of the symbol's own: Draw then keeps the colour it is handed.
  m_ObjProps.m_lineColor = 0;
  const CString color = reader->GetAttrib(L"c");
  if (!color.IsEmpty()) m_ObjProps.m_lineColor = QUtilsConvert::String2Color(color);
  const CString fill = reader->GetAttrib(L"op-fd");
  if (!fill.IsEmpty()) m_ObjProps.SetBrush(ToInt(fill) == 1);
  const CString fillColor = reader->GetAttrib(L"op-fc");
  if (!fillColor.IsEmpty()) m_ObjProps.m_fillColor = static_cast<COLORREF>(std::wcstoul(fillColor.GetString(), nullptr, 10));

  m_skipBillMaterial = reader->GetAttrib(L"sbm").IsEmpty() ? 0 : 1;
  // A scale beyond what the program sets (a damaged file) is brought to the limit; one that
  // is no number keeps 1: the symbol's size must stay a number of document units.
  auto scale = [](const CString& text, double& value) {
    if (text.IsEmpty()) return;
    const double v = QUtilsConvert::String2Double(text);
    if (std::isfinite(v)) value = std::clamp(v, -kMaxScale, kMaxScale);
  };
  scale(reader->GetAttrib(L"sX"), m_scaleX);
  scale(reader->GetAttrib(L"sY"), m_scaleY);

  // Labels, parameters and the table's place are read for a symbol of a diagram; in another kind
  // of document this part is passed over.
  if (QDocSxe* diagram = GetDiagram()) {
    QFontCollection* fonts = diagram->GetFontCollection();
    FromTokensTypeValue(reader, true, fonts);
    FromTokensTypeValue(reader, false, fonts);
    m_attributes.FromXmlAttributes(reader, fonts);
    FromXmlParameters(reader);
    FromXmlRefTable(reader);
  }
}

CElem::~CElem() {
  // The table is the document's: in a layer, or among a layer's removed objects.
  CleanUpWires();
}

// ---------------------------------------------------------------- reading helpers

void CElem::FromTokensTypeValue(CMarkup* reader, bool type, QFontCollection*) {
  // The search for a child goes on from the current one, so each of these readers starts again
  // from the first. Without that, an element standing before the one found last would be missed.
  reader->ResetChildPos();
  if (!reader->FindChildElem(CText::GetTagName(type))) return;
  // Inside the element GetData and GetAttrib speak of the child. The matching OutOfElem has to
  // come before the method ends, or the next reader would search in the wrong element.
  reader->IntoElem();
  const CString value = reader->GetData();
  const int x = QUtilsConvert::String2IntCoordinate(reader->GetAttrib(L"x"));
  const int y = QUtilsConvert::String2IntCoordinate(reader->GetAttrib(L"y"));
  const bool shown = !reader->GetAttrib(L"v").IsEmpty();
  const CString al = reader->GetAttrib(L"al");
  const int alignment = al.IsEmpty() ? 2 : ToInt(al);
  const int turns = ToInt(reader->GetAttrib(L"t"));
  reader->OutOfElem();
  const CPoint centre = m_position.CenterPoint();
  // The file holds the label's place in drawing coordinates, while the attribute takes an offset
  // from the symbol's centre: a label at x = 230 on a symbol centred at 200 gets 30.
  QAttribute_With_Label_Position attribute(QAttribute(type ? L"_ref" : L"_type", value, shown, L""), x - centre.x,
                                           y - centre.y, alignment, turns);
  m_attributes.AddAttribute_With_Label_Position(attribute);
}

void CElem::FromXmlParameters(CMarkup* reader) {
  reader->ResetChildPos();
  if (!reader->FindChildElem(L"parameters")) return;
  reader->IntoElem();
  while (reader->FindChildElem(L"parameter")) {
    const CString name = reader->GetChildAttrib(L"name");
    // A parameter without a name is dropped. Repeated names are all kept, in file order, and
    // Find_Param and Set_Param then work with the first of them.
    if (!name.IsEmpty()) m_params.emplace_back(name, reader->GetChildAttrib(L"value"));
  }
  reader->OutOfElem();
}

void CElem::FromXmlRefTable(CMarkup* reader) {
  reader->ResetChildPos();
  if (!reader->FindChildElem(L"refTable")) return;
  // Just the place is noted here; the table itself is made from it by UpdateQRefTable.
  if (!m_tablePlace) m_tablePlace = std::make_unique<TablePlace>();
  m_tablePlace->left = ToInt(reader->GetChildAttrib(L"left"));
  m_tablePlace->right = ToInt(reader->GetChildAttrib(L"right"));
  m_tablePlace->top = ToInt(reader->GetChildAttrib(L"top"));
  // The height is not in the file, so a provisional one is used: top 120 gives bottom 170.
  m_tablePlace->bottom = m_tablePlace->top + 50;
  m_tablePlace->relative = reader->GetChildAttrib(L"rel") == L"1";
}

// ---------------------------------------------------------------- writing

void CElem::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(L"elem");
  writer->SetAttrib(L"lG", m_guid);
  if (m_skipBillMaterial) writer->SetAttrib(L"sbm", L"1");
  SaveToXmlCommon(writer);
}

// What has its default value is left out: no flip, angle 0, scale 1. The reading constructor
// starts from the same defaults, so both sides must change together.
void CElem::SaveToXmlCommon(CMarkup* writer) const {
  QUtilsConvert::QPoint2Attrib(writer, L"", m_position.GetCenterPoint());
  if (m_bFlipHor) writer->SetAttrib(L"h", L"1");
  if (m_bFlipVer) writer->SetAttrib(L"v", L"1");
  if (m_angle != 0) writer->SetAttrib(L"a", Decimal(m_angle));
  m_ObjProps.SaveToXml_CElem(writer);
  if (m_scaleX != 1.0) writer->SetAttrib(L"sX", QUtilsConvert::Double2String(m_scaleX, 4));
  if (m_scaleY != 1.0) writer->SetAttrib(L"sY", QUtilsConvert::Double2String(m_scaleY, 4));

  m_attributes.SaveAttributes(writer);
  if (!m_params.empty()) {
    writer->AddChildElem(L"parameters");
    writer->IntoElem();
    for (const auto& [name, value] : m_params) {
      writer->AddChildElem(L"parameter");
      writer->SetChildAttrib(L"name", name);
      writer->SetChildAttrib(L"value", value);
    }
    writer->OutOfElem();
  }
  if (m_pRefTable) {
    // A live table is written relative to the symbol's centre.
    const CPoint centre = m_position.CenterPoint();
    const FrFrect& t = m_pRefTable->GetPositionF();
    // With the centre at x = 200, a left edge at 260 is written as 60; UpdateQRefTable adds the
    // centre back because "rel" is "1".
    writer->AddChildElem(L"refTable");
    writer->SetChildAttrib(L"left", static_cast<int>((t.left - centre.x).ToDouble()));
    writer->SetChildAttrib(L"right", static_cast<int>((t.right - centre.x).ToDouble()));
    writer->SetChildAttrib(L"top", static_cast<int>((t.top - centre.y).ToDouble()));
    writer->SetChildAttrib(L"rel", L"1");
  } else if (m_tablePlace) {
    // The stored place goes back in the form in which it was read: an absolute place
    // stays absolute, so that it does not move after the next reading.
    writer->AddChildElem(L"refTable");
    writer->SetChildAttrib(L"left", m_tablePlace->left);
    writer->SetChildAttrib(L"right", m_tablePlace->right);
    writer->SetChildAttrib(L"top", m_tablePlace->top);
    if (m_tablePlace->relative) writer->SetChildAttrib(L"rel", L"1");
  }
}

// ---------------------------------------------------------------- part description

const QDocZdg* CElem::GetPartDescription() const {
  // The part is looked up at each call and not kept, so callers test for null each time.
  if (!m_pDocument) return nullptr;
  return m_pDocument->GetPdFromGuid(m_guid);
}

QDocZdg* CElem::GetPartDescriptionVolatile() const {
  QDocSxe* diagram = GetDiagram();
  return diagram ? diagram->GetPdFromGuidVolatile(m_guid) : nullptr;
}

// Gives null without a document and also for a document that is no diagram, so one test covers
// both cases.
QDocSxe* CElem::GetDiagram() const { return dynamic_cast<QDocSxe*>(m_pDocument); }

int CElem::GetFunction() const {
  const QDocZdg* part = GetPartDescription();
  return part ? part->GetFunction() : 0;
}

// The function is a property of the part description, not of the symbol, so without a diagram or a
// part the call does nothing.
void CElem::SetFunction(int function) {
  if (QDocZdg* part = GetPartDescriptionVolatile()) part->SetFunction(function);
}

bool CElem::IsTerminal() const {
  const QDocZdg* part = GetPartDescription();
  return part && part->GetFunction() == 1;
}

CString CElem::GetName() const {
  if (const QDocZdg* part = GetPartDescription()) return part->GetName();
  // GetPropNameForListOfObjects is not const, hence the cast; this name stands in when the part is
  // missing.
  CElem* self = const_cast<CElem*>(this);
  return QTranslator::GetTranslator()->TranslateString(self->GetPropNameForListOfObjects());
}

CString CElem::GetElemPartName() const {
  const QDocZdg* part = GetPartDescription();
  return part ? part->GetName() : CString();
}

CString CElem::GetGroupName() const {
  const QDocZdg* part = GetPartDescription();
  if (!part) return CString();
  const CString name = part->GetName();
  const int slash = name.ReverseFind(L'\\');
  // The group is everything before the last backslash: "a\b\c" gives "a\b". A name without a
  // backslash, or with its only one at the very start, is returned whole.
  return slash > 0 ? name.Left(slash) : name;
}

void CElem::WriteToFile(const CString& path) const {
  if (const QDocZdg* part = GetPartDescription()) part->WriteToFile(path);
}

CString CElem::GetPageAndZone() const {
  QDocSxe* diagram = GetDiagram();
  return diagram ? diagram->GetPageAndZone(m_position.CenterPoint()) : CString();
}

// Any text other than "i", the empty one included, counts as 1.
int CElem::Custom2OutletDirection(const CString& text) { return text == L"i" ? 0 : 1; }

QFontCollection* CElem::GetFontCollection() const {
  QDocSxe* diagram = GetDiagram();
  return diagram ? diagram->GetFontCollection() : nullptr;
}

// ---------------------------------------------------------------- attributes

std::shared_ptr<QAttribute> CElem::GetAttributeByName(const CString& name) const {
  return GetAttributesInCustody().GetAttributeByName(name);
}

// When there is no such attribute, value stays as it was, so a caller can put its default there
// beforehand.
void CElem::Get_Attribute_Value_By_Name(const CString& name, CString& value) const {
  if (auto a = GetAttributeByName(name)) value = a->GetValue();
}

void CElem::AddAttributes(const QAttributes& attributes, bool labelsLeft) {
  for (const auto& a : attributes) m_attributes.AddAttribute(a, labelsLeft);
}

void CElem::SetAttribValue(const CString& name, const CString& value) {
  m_attributes.AddOrUpdate(name, value, LabelsLeft());
}

namespace {

// The value of the symbol's first attribute of that name, empty when it has none; asked of
// every symbol of the diagram after each change, so without a shared copy or a new string.
CString ValueOfAttribute(const QAttributes& attributes, const CString& name) {
  for (const auto& a : attributes)
    if (a->GetName() == name) return a->GetValue();
  return CString();
}

}  // namespace

CString CElem::GetRefText() const {
  static const CString kName(L"_ref");
  return ValueOfAttribute(GetAttributesInCustody(), kName);
}

CString CElem::GetTypeText() const {
  static const CString kName(L"_type");
  return ValueOfAttribute(GetAttributesInCustody(), kName);
}

void CElem::SetRefText(const CString& text) { m_attributes.SetAttribValue(L"_ref", text); }
void CElem::SetTypeText(const CString& text) { m_attributes.SetAttribValue(L"_type", text); }

// The attribute and its label each hold a visibility of their own and both are set. A missing
// attribute is added with an empty value, so that the choice is kept until a text arrives.
void CElem::SetPsat(const wchar_t* name, bool shown) {
  if (auto a = GetAttributeByName(name)) {
    a->SetVisible(shown);
    if (a->GetLabel()) a->GetLabel()->SetVisible(shown);
    return;
  }
  m_attributes.AddAttribute(std::make_shared<QAttribute>(name, L"", shown, L""), LabelsLeft());
}

// n counts from 0 and the attribute names from 1: n = 0 asks for "_o1", and without that attribute
// the label is "1".
CString CElem::GetOutletLabel(int n) const {
  if (auto a = GetAttributeByName(L"_o" + Decimal(n + 1))) return a->GetValue();
  return Decimal(n + 1);
}

// Designations that are no numbers are skipped: "3", "A1" and "12" give 12. The result is 0 when
// no pin has a numeric designation.
int CElem::Get_Highest_Terminal() const {
  int highest = 0;
  for (const auto& a : GetAttributesInCustody()) {
    if (!StartsWithPin(a->GetName()) || !QUtilsText::IsStringNumeric(a->GetValue())) continue;
    const int v = ToInt(a->GetValue());
    if (v > highest) highest = v;
  }
  return highest;
}

void CElem::AddDefaultRefAndType(const CString& ref, const CString& type, int dx, int alignment) {
  // The type decides for both: with an empty type the reference is hidden as well.
  const bool shown = !type.IsEmpty();
  m_attributes.AddAttribute_With_Label_Position(
      QAttribute_With_Label_Position(QAttribute(L"_ref", ref, shown, L""), dx, -20, alignment, 0));
  m_attributes.AddAttribute_With_Label_Position(
      QAttribute_With_Label_Position(QAttribute(L"_type", type, shown, L""), dx, 20, alignment, 0));
}

void CElem::AddDefaults() {
  const QDocZdg* part = GetPartDescription();
  if (!part) return;
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> defaults;
  part->GetDefaults(defaults);
  const CPoint centre = m_position.CenterPoint();
  for (const auto& d : defaults) {
    if (!d) continue;
    if (d->GetName() == L"_ref" || d->GetName() == L"_type") {
      // A reference or type from the defaults does not add an attribute, it places the label the
      // symbol already has. A symbol without that attribute or label is passed over.
      auto own = GetAttributeByName(d->GetName());
      if (!own || !own->GetLabel()) continue;
      CText* label = own->GetLabel().get();
      const CPoint pivot = label->GetPivot();
      // The label is shifted so that its pivot lands at the default offset from the centre: centre
      // x 100, offset 30 and pivot 110 give a move by 20.
      label->MoveBy(CSize(centre.x + d->GetX() - pivot.x, centre.y + d->GetY() - pivot.y));
      if (d->GetTurns() != 0) label->Otoc(d->GetTurns());
      continue;
    }
    m_attributes.AddAttribute_With_Label_Position(*d);
  }
}

// ---------------------------------------------------------------- parameters

bool CElem::SetParameters(const Params& params) {
  // The result tells the caller whether anything changed. Names, values and their order are all
  // compared.
  if (params == m_params) return false;
  m_params = params;
  return true;
}

// Starts the list anew from the names the part declares, with empty values; values set earlier are
// lost. Without a part the list ends up empty.
void CElem::FillParameters() {
  m_params.clear();
  const QDocZdg* part = GetPartDescription();
  if (!part) return;
  const CStringArray* names = part->GetParams();
  for (int i = 0; i < names->GetSize(); ++i) {
    const CString name = names->GetAt(i);
    if (!name.IsEmpty()) m_params.emplace_back(name, CString());
  }
}

bool CElem::Find_Param(const CString& name, CString& value) const {
  for (const auto& [n, v] : m_params) {
    if (n == name) {
      value = v;
      return true;
    }
  }
  return false;
}

void CElem::Set_Param(const CString& name, const CString& value) {
  for (auto& p : m_params) {
    if (p.first == name) {
      p.second = value;
      return;
    }
  }
  m_params.emplace_back(name, value);
}

// Numbers the pins in pairs from the seed and stores the seed as a parameter, from which the
// property pane shows it again. A seed outside 1 to 1000 is logged and changes nothing.
void CElem::Set_Terminal_Seed(int seed) {
  if (seed < 1 || seed > 1000) {
    Log(__LINE__);
    return;
  }
  Set_Param(L"_terminal_seed", Decimal(seed));
  for (const auto& a : GetAttributesInCustody()) {
    // A designation that is not a number was given as text, and the numbering leaves it alone.
    if (!StartsWithPin(a->GetName()) || !QUtilsText::IsStringNumeric(a->GetValue())) continue;
    const int n = ToInt(a->GetName().Mid(2));
    // Two neighbouring pins share one number: with seed 5, "_o1" and "_o2" get 5, "_o3" and "_o4"
    // get 6. The integer division makes the pairs.
    const CString value = Decimal((n + 1) / 2 + seed - 1);
    a->SetValue(value);
    if (a->GetLabel()) {
      a->GetLabel()->SetText(value);
      a->GetLabel()->Refresh();
    }
  }
}

// Text that is no number, and a value below 1, are ignored without a log entry; a number above
// 1000 goes on to the other overload, which logs and refuses it.
void CElem::Set_Terminal_Seed(const CString& seed) {
  if (!QUtilsText::IsStringNumeric(seed)) return;
  const int v = ToInt(seed);
  if (v > 0) Set_Terminal_Seed(v);
}

// ---------------------------------------------------------------- reference table

void CElem::SetRefTable(CDrawObj* table) {
  // Without this test, setting the same table again would remove it from the document and then
  // keep a pointer to it.
  if (table == m_pRefTable) return;
  DeleteRefTable();
  m_pRefTable = table;
}

void CElem::DeleteRefTable() {
  if (!m_pRefTable) return;
  // The layer that held the table keeps it among its removed objects and deletes it;
  // the symbol forgets it and where it stood, so that nothing of it is written again.
  if (m_pDocument) m_pDocument->Remove(m_pRefTable);
  m_pRefTable = nullptr;
  m_tablePlace.reset();
  m_tableOwner = TableOwner::Unknown;
  m_tableLeft.reset();
  // Comes last, so that the diagram files the symbol in its state without the table.
  if (const QDocSxe* diagram = GetDiagram()) diagram->Refile(this);
}

namespace {

// How far a table keeps from wires and other texts.
constexpr int kTableClearance = 4;

// The shown label of the attribute, or null.
const CText* ShownLabel(const CElem& symbol, const wchar_t* name) {
  const auto attribute = symbol.GetAttributeByName(name);
  if (!attribute || !attribute->GetLabel()) return nullptr;
  const CText* label = attribute->GetLabel().get();
  return label->Is_Visible_And_Not_Empty() ? label : nullptr;
}

CRect Normalized(CRect r) {
  r.NormalizeRect();
  return r;
}

// The place of a new cross-reference table: below the label of the symbol's type, or of
// its reference when the type shows none, in the column of those labels beside the
// symbol, not below the last pin's designation, where the wire leaves the symbol. False
// when neither label shows.
bool PlaceBelowReference(const CElem& symbol, CRect& r) {
  for (const wchar_t* name : {L"_type", L"_ref"}) {
    const CText* label = ShownLabel(symbol, name);
    if (!label) continue;
    r = Normalized(label->GetPosition());
    // Moving down by its own height puts the top of the rectangle on the label's bottom edge, and
    // the gap is added to that: a label from 100 to 112 gives a top of 112 plus the gap.
    r.OffsetRect(0, r.Height() + QAttributesHolder::kLabelGap);
    return true;
  }
  return false;
}

bool LabelsLeftOfSymbols() { return QSettings::GetInstance()->GetSettingsSymbols()->GetLabelsLeft(); }

// The table of that size with its top left at the label's column and at y = top: its
// right edge on the column's when labels stand left, as the table keeps it.
CRect TableAt(const CRect& column, int top, CSize size) {
  // With labels on the left, a column ending at x = 80 and a table 50 wide give a left edge of 30;
  // otherwise the left edges coincide.
  const int left = LabelsLeftOfSymbols() ? column.right - size.cx : column.left;
  return CRect(left, top, left + size.cx, top + size.cy);
}

}  // namespace

// Lists at most two places, the preferred one first, since ChooseRefTablePlace takes the front one
// as its origin. The list is empty when neither label shows.
std::vector<CRect> CElem::GetRefTablePlaces(CSize size) const {
  std::vector<CRect> places;
  CRect below;
  if (!PlaceBelowReference(*this, below)) return places;
  places.push_back(TableAt(below, below.top, size));
  // Above the reference (or the type when it shows alone), in the same column.
  for (const wchar_t* name : {L"_ref", L"_type"}) {
    if (const CText* label = ShownLabel(*this, name)) {
      const CRect top = Normalized(label->GetPosition());
      places.push_back(TableAt(top, top.top - QAttributesHolder::kLabelGap - size.cy, size));
      break;
    }
  }
  return places;
}

namespace {

// What a table keeps clear of. Not the wire numbers: those keep clear of the tables, and
// a table placed after them would stand where the order of the edits put them.
constexpr unsigned kTableClearOf = QDocSxe::kClearOfWires | QDocSxe::kClearOfCables | QDocSxe::kClearOfLabels |
                                   QDocSxe::kClearOfSymbols | QDocSxe::kClearOfTexts;
// How far beyond its places and the symbol's body a table may go to stand clear.
constexpr int kTableReach = 60;

// The sum of the shifts in x and y of the top left corner; enough here because the rectangles
// compared have the same size.
int Distance(const CRect& a, const CRect& b) { return std::abs(a.left - b.left) + std::abs(a.top - b.top); }

// The comparisons are strict, so rectangles that merely touch at an edge do not overlap.
bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The table lies over one of the symbol's shown labels.
bool OverItsLabels(const CElem& symbol, const CRect& table) {
  for (const auto& attribute : symbol.GetAttributesInCustody()) {
    const CText* label = attribute->GetLabel().get();
    // A label's rectangle is stored unturned, so the test uses the box that the text covers after
    // turning about its pivot.
    if (label && label->Is_Visible_And_Not_Empty() &&
        Overlap(table, QDocSxe::TurnedBox(label->GetPosition(), label->GetAngle(), label->GetPivot())))
      return true;
  }
  return false;
}

// A table that the program still has to place in this linking: none keeps clear of it.
bool PendingTable(const QPageIndex::Box& b) {
  // The item must differ from its owner, which leaves out a symbol's own box. The cast then also
  // deals with an owner that is null or no symbol.
  if (b.kind != QDocSxe::kClearOfLabels || b.item == b.owner) return false;
  const auto* symbol = dynamic_cast<const CElem*>(b.owner);
  return symbol && b.item == symbol->GetRefTable() && symbol->IsRefTablePending();
}

}  // namespace

// One value for all symbols; UpdateQRefTable copies it into the symbol's m_tablePass when that
// symbol's table has been dealt with.
unsigned CElem::s_tablePass = 0;

// Records the table's place together with how the symbol stands. UpdateQRefTable compares two such
// records: if the symbol part is equal and the table differs, the table was moved alone.
CElem::TableLeft CElem::TableLeftNow(const CRect& table) const {
  return TableLeft{table, Normalized(GetPosition()), m_angle, m_bFlipHor, m_bFlipVer};
}

// Works out a place without moving the table. The origin is where the table stands when fromNow is
// true, else the preferred place by the labels. A clear origin is returned at once; otherwise the
// nearest clear candidate is taken, and when none is clear the origin is returned in spite of what
// lies there.
CRect CElem::ChooseRefTablePlace(const QRefTable* table, bool fromNow) const {
  const QDocSxe* diagram = GetDiagram();
  const CRect now = Normalized(const_cast<QRefTable*>(table)->GetPosition());
  std::vector<CRect> places = GetRefTablePlaces(now.Size());
  if (places.empty()) {
    // Without a label to stand by, the table's present place is the answer, or the one candidate
    // to start from when fromNow is true.
    if (!fromNow) return now;
    places.push_back(now);
  }
  const CRect origin = fromNow ? now : places.front();
  if (!diagram) return origin;
  const auto notPending = [](const QPageIndex::Box& b) { return !PendingTable(b); };
  // Most often the origin is clear: found out by a look at it alone.
  std::vector<CRect> obstacles;
  // The table itself is left out of the obstacles, or it would block the place where it stands.
  diagram->GetObstacles(origin, kTableClearOf, kTableClearance, {table}, obstacles, notPending);
  if (!QDocSxe::FirstObstacle(origin, obstacles)) return origin;
  // Beside the symbol: its body and the table's places, and a little around them.
  CRect area = Normalized(GetPosition());
  for (const CRect& p : places) area.UnionRect(area, p);
  area.InflateRect(now.Width() + kTableReach, now.Height() + kTableReach);
  obstacles.clear();
  diagram->GetObstacles(area, kTableClearOf, kTableClearance, {table}, obstacles, notPending);
  // Obstacles were gathered for the area alone, so nothing is known of a place reaching beyond it;
  // such a place must not count as clear.
  auto inside = [&](const CRect& r) {
    return r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom;
  };
  auto clear = [&](const CRect& r) { return inside(r) && !QDocSxe::FirstObstacle(r, obstacles); };
  // The clear place nearest to the origin: one of the table's places, or the origin slid
  // up, down or aside past what lies there.
  std::vector<CRect> candidates = places;
  for (const bool vertical : {true, false})
    for (const int way : {1, -1}) {
      // Each of the four slides begins with a fresh copy of the origin, because SlideClear moves
      // the rectangle it is given.
      CRect slid = origin;
      if (QDocSxe::SlideClear(slid, obstacles, vertical, {way}, vertical ? area.top : area.left,
                              vertical ? area.bottom : area.right))
        candidates.push_back(slid);
    }
  CRect chosen = origin;
  int best = -1;
  for (const CRect& c : candidates) {
    // best is -1 until a clear place is found. At equal distance the earlier candidate stays, so
    // the places by the labels win over slid ones.
    if (!clear(c) || (best >= 0 && Distance(c, origin) >= best)) continue;
    best = Distance(c, origin);
    chosen = c;
  }
  return chosen;
}

// Makes the table when there is none, notices whether the user moved it, fills it, and then places
// it according to its owner. The order matters: a move must be recognised before filling changes
// the rectangle, and a place can be chosen only when the filled size is known.
void CElem::UpdateQRefTable(const QComponent* component) {
  QDocSxe* diagram = GetDiagram();
  if (!diagram) return;
  if (!m_pRefTable) {
    CRect r(0, 0, 0, 0);
    m_tableOwner = TableOwner::Unknown;
    if (m_tablePlace) {
      // A place from the file is taken over as it is, and the owner stays Unknown until the table
      // is filled and its size can be judged.
      r = CRect(m_tablePlace->left, m_tablePlace->top, m_tablePlace->right, m_tablePlace->bottom);
      if (m_tablePlace->relative) {
        const CPoint centre = m_position.CenterPoint();
        r.OffsetRect(centre.x, centre.y);
      }
    } else if (PlaceBelowReference(*this, r)) {
      m_tableOwner = TableOwner::Program;
    } else {
      // No label shows to stand by: the next attribute position, where it stays.
      m_attributes.GetPositionForNextAttribute(r, CString());
      m_tableOwner = TableOwner::User;
    }
    auto* table = new QRefTable(r, diagram->GetFontCollection());
    // The document holds the table from here on; the symbol keeps a plain pointer and gives the
    // table up through DeleteRefTable.
    diagram->Add(table);
    m_pRefTable = table;
    // A new table has no earlier standing, and a record left from a former one would make it look
    // moved.
    m_tableLeft.reset();
  }
  // SetRefTable accepts any drawing object, so one that is no QRefTable is left untouched.
  auto* table = dynamic_cast<QRefTable*>(m_pRefTable);
  if (!table) return;
  // Moved alone since the last linking (its symbol stands as it stood): by the user.
  if (m_tableOwner != TableOwner::User && m_tableLeft) {
    const TableLeft now = TableLeftNow(Normalized(table->GetPosition()));
    const TableLeft& left = *m_tableLeft;
    if (now.symbol == left.symbol && now.angle == left.angle && now.flipHor == left.flipHor &&
        now.flipVer == left.flipVer && now.table != left.table)
      m_tableOwner = TableOwner::User;
  }
  table->Update(GetRefText(), component);
  auto moveTo = [&](const CRect& chosen) {
    const CRect at = Normalized(table->GetPosition());
    // Only the top left corner is compared and moved to; the size stays what Update made it.
    if (chosen != at) table->MoveBy(CSize(chosen.left - at.left, chosen.top - at.top));
  };
  // An empty table is not placed and its owner is not decided, since its size says nothing yet.
  if (table->GetRowCount() > 0) {
    const CRect filled = Normalized(table->GetPosition());
    if (m_tableOwner == TableOwner::Unknown) {
      // Read from a file. Filled with more rows than it had when saved (or in a taller
      // font), it may reach over its own symbol's labels: it takes the clear place nearest,
      // and is the program's. Else it stays, and is the program's when it stands where the
      // program would place it now (as it placed it before saving), the user's otherwise:
      // placed by an earlier program or by the user, it stays where the file placed it.
      const std::vector<CRect> places = GetRefTablePlaces(filled.Size());
      if (places.empty()) {
        m_tableOwner = TableOwner::User;
      } else if (OverItsLabels(*this, filled)) {
        moveTo(ChooseRefTablePlace(table, true));
        m_tableOwner = TableOwner::Program;
      } else {
        m_tableOwner = ChooseRefTablePlace(table, false) == filled ? TableOwner::Program : TableOwner::User;
      }
    } else if (m_tableOwner == TableOwner::Program) {
      moveTo(ChooseRefTablePlace(table, false));
    }
  }
  m_tablePass = s_tablePass;
  // Recorded after any move made above, so that at the next call a difference shows a move made
  // elsewhere and not the program's own.
  m_tableLeft = TableLeftNow(Normalized(table->GetPosition()));
  diagram->Refile(this);
}

void CElem::OnDelete() { DeleteRefTable(); }

// ---------------------------------------------------------------- other data

void CElem::RecalcOriginalRatio() {
  const CRect r = GetPosition();
  if (r.Height() == 0) return;
  // The ratio of width to height in thousandths: 200 by 100 gives 2000. MoveHandleTo passes it on
  // while a handle is dragged; a rectangle without height keeps the former ratio.
  m_startingRatio = MulDiv(1000, r.Width(), r.Height());
}

void CElem::VerifyScaleValid(double& scale) {
  if (scale < kMinScale) scale = kMinScale;
  if (scale > kMaxScale) scale = kMaxScale;
}

// ---------------------------------------------------------------- geometry

PositionAspect CElem::GetPlacement() const {
  PositionAspect pa;
  const CPoint axis = GetAxis();
  pa.m_x = axis.x;
  pa.m_y = axis.y;
  pa.m_angle = m_angle;
  // The names cross over: m_bFlipHor mirrors about the horizontal axis and so reverses y, as
  // Mirror shows, and this is held as m_flipV. m_bFlipVer reverses x in the same way.
  pa.m_flipV = m_bFlipHor;
  pa.m_flipH = m_bFlipVer;
  pa.m_scaleX = m_scaleX;
  pa.m_scaleY = m_scaleY;
  return pa;
}

// Takes a point in drawing coordinates, with the symbol unturned: callers add the axis to a part's
// own offset first. The first line returns the point unchanged when the placement would not alter
// it.
CPoint CElem::PrevodBodu(const CPoint& p) const {
  if (m_angle == 0 && !m_bFlipHor && !m_bFlipVer && m_scaleX == 1.0 && m_scaleY == 1.0) return p;
  return QPivot(GetPlacement()).PrevodBodu(p);
}

CRect CElem::GetDrawnRect() const {
  CRect r = GetPosition();
  r.NormalizeRect();
  const CPoint c = r.CenterPoint();
  // Rebuilt from the centre with halved sizes, so both sides are equally long; a width of 101
  // gives 50 on each side.
  const CRect position(c.x - r.Width() / 2, c.y - r.Height() / 2, c.x + r.Width() / 2, c.y + r.Height() / 2);
  const QDocZdg* part = GetPartDescription();
  if (!part) return position;
  const CRect used = part->GetUsedRect();
  if (used.IsRectEmpty()) return position;
  const CPoint axis = GetAxis();
  CRect drawn;
  bool first = true;
  // All four corners are converted, because after a turn or a flip any of them can be the
  // outermost.
  for (const CPoint& corner : {used.TopLeft(), CPoint(used.right, used.top), used.BottomRight(),
                               CPoint(used.left, used.bottom)}) {
    const CPoint p = PrevodBodu(CPoint(axis.x + corner.x, axis.y + corner.y));
    if (first) {
      // The first corner starts the rectangle; starting from an empty one would draw in the point
      // 0, 0.
      drawn = CRect(p, p);
      first = false;
    }
    drawn.left = std::min(drawn.left, p.x);
    drawn.top = std::min(drawn.top, p.y);
    drawn.right = std::max(drawn.right, p.x);
    drawn.bottom = std::max(drawn.bottom, p.y);
  }
  return drawn;
}

// Works in two stages: first whole columns of labels change sides, then each label that still
// leaves the sheet is shifted by itself. The result tells whether any label moved.
bool CElem::KeepLabelsWithin(const CRect& sheet) {
  bool moved = false;
  struct Shown {
    CText* label;
    CRect box;
    bool pin;
  };
  std::vector<Shown> shown;
  for (const auto& attribute : GetAttributesInCustody()) {
    CText* label = attribute->GetLabel().get();
    if (!label || !label->Is_Visible_And_Not_Empty()) continue;
    shown.push_back({label, QDocSxe::TurnedBox(label->GetPosition(), label->GetAngle(), label->GetPivot()),
                     StartsWithPin(attribute->GetName())});
  }
  const CRect drawn = GetDrawnRect();
  // A column of level labels wholly beside the drawing that leaves the sheet goes to the
  // other side, as far from the drawing as it stood; a pin's designation stays by its pin.
  for (const bool leftSide : {true, false}) {
    auto beside = [&](const Shown& s) {
      // Pins and turned labels are not part of a column, nor is a label that reaches over the
      // drawing's edge.
      return !s.pin && s.label->GetAngle() == 0 && (leftSide ? s.box.right <= drawn.left : s.box.left >= drawn.right);
    };
    bool off = false, roomOpposite = true;
    for (const Shown& s : shown) {
      if (!beside(s)) continue;
      if (leftSide ? s.box.left < sheet.left : s.box.right > sheet.right) off = true;
      // An x is mirrored as left + right - x. With a drawing from 100 to 200, a label from 40 to
      // 90 goes to 210 to 260 and keeps its distance of 10.
      const int mirroredLeft = drawn.left + drawn.right - s.box.right;
      const int mirroredRight = drawn.left + drawn.right - s.box.left;
      if (mirroredLeft < sheet.left || mirroredRight > sheet.right) roomOpposite = false;
    }
    // The column moves as a whole or not at all: one label without room on the other side keeps
    // all of them where they are.
    if (!off || !roomOpposite) continue;
    for (Shown& s : shown) {
      if (!beside(s)) continue;
      const int alignment = s.label->GetZarovnani();
      if (alignment == CText::ALIGN_LEFT || alignment == CText::ALIGN_RIGHT)
        s.label->SetZarovnani(alignment == CText::ALIGN_LEFT ? CText::ALIGN_RIGHT : CText::ALIGN_LEFT);
      // The changed alignment has to take effect before the pivot is read and the label moved by
      // it.
      s.label->Refresh();
      const CPoint pivot = s.label->GetPivot();
      // The pivot stood at one edge of the box; mirrored, it stands at the other.
      const int target = drawn.left + drawn.right - (alignment == CText::ALIGN_LEFT    ? s.box.left
                                                      : alignment == CText::ALIGN_RIGHT ? s.box.right
                                                                                        : s.box.CenterPoint().x);
      s.label->MoveBy(CSize(target - pivot.x, 0));
      moved = true;
      // The box is measured again because the following steps judge the label by it.
      s.box = QDocSxe::TurnedBox(s.label->GetPosition(), s.label->GetAngle(), s.label->GetPivot());
    }
  }
  // Whatever still leaves the sheet moves onto it.
  for (Shown& s : shown) {
    int dx = 0, dy = 0;
    // The shift from the right edge is limited so that the left edge does not leave the sheet:
    // with a sheet from 0 to 1000 and a label from 100 to 1250, the larger of -100 and -250 is
    // taken. The label then starts at 0 and still reaches beyond the right. The vertical direction
    // works alike.
    if (s.box.left < sheet.left) dx = sheet.left - s.box.left;
    else if (s.box.right > sheet.right) dx = std::max(sheet.left - s.box.left, sheet.right - s.box.right);
    if (s.box.top < sheet.top) dy = sheet.top - s.box.top;
    else if (s.box.bottom > sheet.bottom) dy = std::max(sheet.top - s.box.top, sheet.bottom - s.box.bottom);
    if (dx || dy) {
      s.label->MoveBy(CSize(dx, dy));
      moved = true;
    }
  }
  return moved;
}

// UpdateSize uses these as half the width and half the height; without a part the symbol gets 100
// each way.
CSize CElem::GetSizeFromCenter() const {
  const QDocZdg* part = GetPartDescription();
  return part ? part->GetZdgSize() : CSize(100, 100);
}

void CElem::UpdateSize() {
  const QPoint c = m_position.GetCenterPoint();
  const CSize half = GetSizeFromCenter();
  // A large part at a large scale stays within the coordinate range.
  const double limit = QUtilsConvert::kMaxCoordinate;
  // Half a width of 40 at scale 1.5 gives 60, so the symbol becomes 120 wide. The limit is applied
  // before the cast, since a double beyond the range of int has no defined conversion.
  const int hw = static_cast<int>(std::clamp(half.cx * m_scaleX, -limit, limit));
  const int hh = static_cast<int>(std::clamp(half.cy * m_scaleY, -limit, limit));
  m_position = FrFrect(c.x - hw, c.y - hh, c.x + hw, c.y + hh);
}

// The turns replace the present angle, they are not added to it.
void CElem::Otoc(int turns) {
  SetTurns(turns);
  UpdateSize();
}

void CElem::SetTurns(int turns) { SetAngle(QUtilsConvert::Turns2Angle(turns)); }

// Changes the scales alone; the rectangle follows only after UpdateSize.
void CElem::Set_Scales(double x, double y) {
  m_scaleX = x;
  m_scaleY = y;
  VerifyScaleValid(m_scaleX);
  VerifyScaleValid(m_scaleY);
}

void CElem::Resize(double factor) {
  ResizePosition(factor);
  m_scaleX *= factor;
  m_scaleY *= factor;
  // Comes last, as it builds the rectangle from the new scales around the centre that
  // ResizePosition left.
  UpdateSize();
}

// Appends to the list without clearing it, in the order in which the part gives its outlets; index
// 0 belongs to "_o1". The result is 0 without a part and 1 with one, even if that part has no
// outlets.
int CElem::GetVyvody(std::vector<CPoint>& pins) const {
  const QDocZdg* part = GetPartDescription();
  if (!part) return 0;
  std::vector<CPoint> outlets;
  part->GetOutlets(outlets);
  const CPoint axis = GetAxis();
  for (const CPoint& o : outlets) pins.push_back(PrevodBodu(CPoint(axis.x + o.x, axis.y + o.y)));
  return 1;
}

void CElem::AddVyvod(std::vector<CPoint>& pins, int x, int y) const { pins.push_back(PrevodBodu(x, y)); }

// Puts out pairs of points, one pair for every two pins on a common horizontal or vertical line,
// the smaller point first. Pins at (0,0), (0,40) and (30,40) give two pairs; the slanting one is
// skipped, and so are two pins at the same point.
void CElem::AddSticks(std::vector<CPoint>* out) const {
  if (!out) return;
  std::vector<CPoint> pins;
  GetVyvody(pins);
  for (size_t i = 0; i < pins.size(); ++i) {
    for (size_t j = i + 1; j < pins.size(); ++j) {
      const CPoint a = pins[i], b = pins[j];
      if (a == b || (a.x != b.x && a.y != b.y)) continue;
      out->push_back(QUtilsMath::Smaller(a, b));
      out->push_back(QUtilsMath::Greater(a, b));
    }
  }
}

// For a pin's name the result is a box of one unit, 10 to the left of that pin; it fails when the
// number is missing or beyond the pins. For any other name it is the symbol's own rectangle.
bool CElem::GetPositionOfValue(CRect& r, const CString& name) const {
  if (StartsWithPin(name)) {
    if (name.GetLength() <= 2) return false;
    const int n = ToInt(name.Mid(2));
    std::vector<CPoint> pins;
    GetVyvody(pins);
    if (n < 1 || n > static_cast<int>(pins.size())) return false;
    const CPoint pin = pins[static_cast<size_t>(n - 1)];
    r = CRect(pin.x - 11, pin.y, pin.x - 10, pin.y + 1);
    return true;
  }
  r = GetPosition();
  return true;
}

void CElem::MoveBy(const CSize& offset) {
  // The wires learn of the shift before the symbol moves, in the same order as in MoveTo.
  QWires::TriggerShapeWires(offset);
  CDrawObj::MoveBy(offset);
}

// Moves the labels and the table; the symbol itself stays where it is.
void CElem::MoveByWithSatelites(const CSize& offset) {
  std::vector<CDrawObj*> satellites;
  GetSatelittes(satellites);
  for (CDrawObj* s : satellites) s->MoveBy(offset);
}

int CElem::MoveTo(const CRect& r) {
  const CPoint axis = GetAxis();
  // The shift leads from the present axis to the middle of the new rectangle, so it must be taken
  // before the base class moves the symbol.
  const CSize offset((r.left + r.right) / 2 - axis.x, (r.top + r.bottom) / 2 - axis.y);
  QWires::TriggerShapeWires(offset);
  return CDrawObj::MoveTo(r);
}

CSize CElem::Align(int mode, CDrawObj& other) {
  const CSize offset = CDrawObj::Align(mode, other);
  // The base class aligns the symbol and returns the shift, which the labels then follow.
  for (const auto& a : GetAttributesInCustody())
    if (a->GetLabel()) a->GetLabel()->MoveBy(offset);
  return offset;
}

// Twice the distance to the line carries the axis to its far side: with the axis at 100 and the
// line at 130 the symbol moves by 60, to 160.
void CElem::ToggleHorizontal(int y) { Mirror(true, 2 * y - 2 * GetAxis().y); }

void CElem::ToggleVertical(int x) { Mirror(false, 2 * x - 2 * GetAxis().x); }

void CElem::Mirror(bool horizontal, int d) {
  // Taken before the position shifts: the designations are mirrored about the old axis, and the
  // shift is then added as a separate term.
  const CPoint axis = GetAxis();
  const CSize move = horizontal ? CSize(0, d) : CSize(d, 0);
  m_position.OffsetRect(move);
  if (horizontal)
    m_bFlipHor = m_bFlipHor ? 0 : 1;
  else
    m_bFlipVer = m_bFlipVer ? 0 : 1;
  // The pins mirror about the symbol's own axis line (its x axis for the horizontal flip,
  // its y axis for the vertical one), turned with the symbol, and then move with it. A
  // pin's designation goes the same way, so that it stays by its pin; the other labels
  // only move with the symbol.
  const double phi = 2 * QUtilsConvert::Angle2Radians(m_angle);
  const double sign = horizontal ? 1.0 : -1.0;
  // These are the terms of a reflection about a line at the symbol's angle, hence the doubled
  // angle. At angle 0 the horizontal flip gives a = 1, b = 0: dx stays and dy is reversed. The
  // minus sign turns this into a reflection about the line at right angles.
  const double a = sign * std::cos(phi), b = sign * std::sin(phi);
  for (const auto& attribute : GetAttributesInCustody()) {
    CText* label = attribute->GetLabel().get();
    if (!label) continue;
    CRect r = label->GetPosition();
    CSize offset = move;
    if (QAttributesHolder::GetDruhPismaByAttribName(attribute->GetName()) == QAttributesHolder::kFontPins) {
      const CPoint c = r.CenterPoint();
      const double dx = c.x - axis.x, dy = c.y - axis.y;
      offset.cx = QUtilsMath::Round(axis.x + move.cx + a * dx + b * dy) - c.x;
      offset.cy = QUtilsMath::Round(axis.y + move.cy + b * dx - a * dy) - c.y;
    }
    r.OffsetRect(offset);
    label->MoveTo(r);
  }
}

int CElem::GetHandleCount(int zoom) const { return CDrawObj::GetHandleCount(zoom) ? 9 : 0; }

// The reverse of UpdateSize: the scale follows from the rectangle that was dragged. A width of 120
// with a half size of 40 gives 1.5. A part with no extent in one direction keeps its scale there,
// which also avoids dividing by zero.
void CElem::MoveHandleTo(int& n, CPoint p, int) {
  MoveHandleToCommon(n, p, m_startingRatio);
  const CSize half = GetSizeFromCenter();
  const CRect r = GetPosition();
  if (half.cx != 0) m_scaleX = r.Width() * 0.5 / half.cx;
  if (half.cy != 0) m_scaleY = r.Height() * 0.5 / half.cy;
  VerifyScaleValid(m_scaleX);
  VerifyScaleValid(m_scaleY);
  if (GetDiagram()) ReAttach_Wires_After_Resize();
}

// The wires are noted once, when sizing begins, with the pins still at their old places, and
// forgotten when it ends, because the notes hold plain pointers to wires. Both tests need the
// former m_bSizing, so the flag is set last.
void CElem::SetSizing(bool sizing) {
  if (sizing && !m_bSizing) Prepare_Wires_For_Resize();
  if (!sizing && m_bSizing) m_reattach.clear();
  SetSizingInternal(sizing ? 1 : 0);
}

// Notes each wire end that lies on a pin, with the pin's index. A wire can be noted more than
// once, for instance when both its ends are on this symbol. Entries are appended, so the list must
// be cleared after use.
void CElem::Prepare_Wires_For_Resize() {
  if (!GetDiagram()) return;
  std::vector<CPoint> pins;
  GetVyvody(pins);
  std::vector<CSpoj*> wires;
  m_pDocument->GetAllWiresFromCurrentLayer(wires);
  for (CSpoj* wire : wires) {
    if (!wire) continue;
    wire->ClearMover();
    for (size_t i = 0; i < pins.size(); ++i) {
      smerycary first{}, second{};
      const int r = wire->TestPoint(pins[i], first, second);
      if (r != 0) m_reattach.push_back({wire, r, static_cast<int>(i), first, second});
    }
  }
}

// Relies on GetVyvody giving the pins in the same order as when the wires were noted.
void CElem::ReAttach_Wires_After_Resize() {
  std::vector<CPoint> pins;
  GetVyvody(pins);
  for (const WireToReattach& w : m_reattach) {
    if (w.pin >= static_cast<int>(pins.size()) || w.wire->GetPointsCount() == 0) continue;
    const QPoint& e = w.end == 1 ? w.wire->GetPoints().front() : w.wire->GetPoints().back();
    const CPoint& pin = pins[static_cast<size_t>(w.pin)];
    // The shift is the distance from where the wire's end is now to the pin, so repeated calls
    // during one drag add just what is still missing.
    w.wire->ShapeWire(nullptr, w.end, w.first, w.second, pin.x - static_cast<int>(e.x), pin.y - static_cast<int>(e.y));
  }
}

// scale is a reference to m_scaleX or m_scaleY, so it must not be set before the wires are noted
// at the old pins. Text that is no number, or a value such as 250 beyond the limits, leaves
// everything as it was.
void CElem::On_Scale_Changed(const CString& text, double& scale) {
  int error = 0;
  const double v = QUtilsConvert::String2DoubleWithError(text, &error);
  if (error || v < kMinScale || v > kMaxScale) return;
  Prepare_Wires_For_Resize();
  scale = v;
  UpdateSize();
  ReAttach_Wires_After_Resize();
  m_reattach.clear();
}

CString CElem::PrintObjPosition() {
  CString s = CDrawObj::PrintObjPosition();
  CString tail;
  if (m_scaleX == m_scaleY)
    tail.Format(L"    scale=%f", m_scaleX);
  else
    tail.Format(L"    scale X=%f, Y=%f", m_scaleX, m_scaleY);
  return s + tail;
}

// ---------------------------------------------------------------- drawing

void CElem::Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double, int) const {
  if (!dc) return;
  ObjColors own = colors;
  if (m_ObjProps.m_lineColor != 0) own.m_color = m_ObjProps.m_lineColor;
  // Overrides both the colour handed in and the symbol's own, but on paper the emphasis does not
  // appear.
  if (m_bEmphasized && !dc->IsPrinting()) own.m_color = RGB(255, 0, 0);
  if (m_ObjProps.GetBrush()) own.m_bkColor = m_ObjProps.m_fillColor;
  own.m_normalFill = colors.m_normalFill && !m_ObjProps.GetBrush();

  const QDocZdg* part = GetPartDescription();
  if (!part) {
    Show_Error_LG_missing(dc);
    return;
  }
  if (QUtilsBL::Should_Draw_Helper_Lines(dc)) Draw_Helper_Lines(dc);

  PositionAspect pa = GetPlacement();
  // The place is scaled by the drawing's scale alone, while the size below takes the product of
  // that and the symbol's own scale.
  if (scaleX != 1.0) pa.m_x = static_cast<int>(pa.m_x * scaleX);
  if (scaleY != 1.0) pa.m_y = static_cast<int>(pa.m_y * scaleY);
  pa.m_scaleX = m_scaleX * scaleX;
  pa.m_scaleY = m_scaleY * scaleY;
  pa.m_lineCoef = m_coefThick;

  // Keeps the transform in force, so that RestoreDC takes the symbol's own turn away again;
  // otherwise what is drawn next would be turned with it.
  const int saved = dc->SaveDC();
  // A world transform can be set only in the advanced mode. The call returns 0 when the mode
  // cannot be set, and then the transform is left out.
  const int oldMode = dc->SetGraphicsMode(GM_ADVANCED);
  if (oldMode) {
    XFORM xf;
    QUtilsDraw::SetXForm_Flip_Rotate(&xf, pa);
    // The symbol's own turn first, then whatever transform was in force.
    dc->ModifyWorldTransform(&xf, MWT_LEFTMULTIPLY);
  }
  if (m_bSelected) {
    CRect r = GetPosition();
    const CPoint c = m_position.CenterPoint();
    // Taken relative to the centre, in the symbol's own coordinates, because the transform is
    // already in force.
    r.OffsetRect(-c.x, -c.y);
    DrawHiliteRect(dc, r, true);
  }
  const TextPairs params(m_params.begin(), m_params.end());
  part->DrawTransformed(dc, 0, pa, 0, own, &params, false);
  if (oldMode) dc->SetGraphicsMode(oldMode);
  dc->RestoreDC(saved);
}

void CElem::Show_Error_LG_missing(CDC* dc) const {
  CString text;
  text.Format(L"missing zdg with lG %s", m_guid.GetString());
  CRect r = GetPosition();
  dc->DrawText(text, &r, 0x140);
}

void CElem::Draw_Helper_Lines(CDC* dc) const {
  CPen pen(PS_SOLID, 1, 0x507FFF);
  CPen* old = dc->SelectObject(&pen);
  std::vector<CPoint> pins;
  GetVyvody(pins);
  const CPoint axis = GetAxis();
  int k = -1;
  for (const auto& a : GetAttributesInCustody()) {
    CPoint start = axis;
    const CText* label = a->GetLabel().get();
    if (StartsWithPin(a->GetName())) {
      // Counted for every pin attribute, shown or not, so that k stays in step with the order of
      // the pins.
      ++k;
      if (!a->GetValue().IsEmpty() && label && label->GetVisible()) {
        if (k < static_cast<int>(pins.size()))
          start = pins[static_cast<size_t>(k)];
        else
          Log(__LINE__);
      }
    }
    if (label && label->Is_Visible_And_Not_Empty()) QUtilsDraw::DrawLeaderLine(dc, start, label->GetPivotRotated());
  }
  if (m_pRefTable) QUtilsDraw::DrawLeaderLine(dc, axis, m_pRefTable->GetAxis());
  // The former pen must be back in the device context before the local one is destroyed.
  dc->SelectObject(old);
}

void CElem::DrawHiliteRect(CDC* dc, const CRect& r, bool thick) {
  if (!dc) return;
  CPen pen(PS_SOLID, thick ? 8 : 4, 0x00FFFF);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(r.left, r.top);
  dc->LineTo(r.right, r.top);
  dc->LineTo(r.right, r.bottom);
  dc->LineTo(r.left, r.bottom);
  dc->LineTo(r.left, r.top);
  dc->SelectObject(old);
}

void CElem::DrawOutletNumbersDescendantsOnly(CDC* dc) const {
  std::vector<CPoint> pins;
  GetVyvody(pins);
  for (const CPoint& p : pins) DrawOutletNumberDescendant(dc, p.x, p.y);
}

void CElem::DrawOutletNumberDescendant(CDC* dc, int x, int y) {
  // The counter is shared by all symbols and is not reset here, so the numbers run on from one
  // symbol to the next.
  ++m_outletno;
  const CPoint p(x, y);
  const CString number = Decimal(m_outletno);
  QUtilsDraw::DrawOutletNumber(dc, &p, &number, false);
}

void CElem::DrawEmphasizedOutlets(CDC* dc) const {
  std::vector<CPoint> pins;
  GetVyvody(pins);
  for (const CPoint& p : pins) QUtilsDraw::EmphasizeOutlet(dc, &p);
}

CPoint CElem::My_MoveTo(CDC* dc, int x, int y) const { return dc->MoveTo(PrevodBodu(x, y)); }

void CElem::My_LineTo(CDC* dc, int x, int y) const { dc->LineTo(PrevodBodu(x, y)); }

// Drawn as four lines between converted corners, since a turned rectangle no longer has its sides
// along the axes.
int CElem::My_Rectangle(CDC* dc, int left, int top, int right, int bottom) const {
  dc->MoveTo(PrevodBodu(left, top));
  dc->LineTo(PrevodBodu(right, top));
  dc->LineTo(PrevodBodu(right, bottom));
  dc->LineTo(PrevodBodu(left, bottom));
  dc->LineTo(PrevodBodu(left, top));
  return 1;
}

void CElem::My_Kruh(CDC* dc, const CPoint& centre, CSize radii) const {
  const CPoint c = PrevodBodu(centre);
  // The radii take the symbol's scale but not its turn.
  const int rx = static_cast<int>(radii.cx * m_scaleX);
  const int ry = static_cast<int>(radii.cy * m_scaleY);
  dc->Ellipse(c.x - rx, c.y - ry, c.x + rx, c.y + ry);
}

int CElem::My_Oblouk(CDC* dc, const CPoint& centre, CSize radii, const CPoint& a, const CPoint& b) const {
  const CPoint c = PrevodBodu(centre);
  const int rx = static_cast<int>(radii.cx * m_scaleX);
  const int ry = static_cast<int>(radii.cy * m_scaleY);
  const CPoint pa = PrevodBodu(a), pb = PrevodBodu(b);
  // A single flip reverses the sense in which the arc runs, so its ends change places. Two flips
  // together amount to half a turn and keep the sense.
  const bool oneFlip = (m_bFlipHor != 0) != (m_bFlipVer != 0);
  const CPoint from = oneFlip ? pa : pb;
  const CPoint to = oneFlip ? pb : pa;
  dc->Arc(c.x - rx, c.y + ry, c.x + rx, c.y - ry, from.x, from.y, to.x, to.y);
  return 1;
}

int CElem::My_BOblouk(CDC* dc, const CPoint&, const CSize& bow, const CPoint& a, const CPoint& b) const {
  // The curve runs from a to b, with the two inner control points set aside by twice the bow's
  // width. All four points are converted, so the bow turns, flips and scales with the symbol.
  const POINT pts[4] = {PrevodBodu(a), PrevodBodu(a.x + 2 * bow.cx, a.y - 1), PrevodBodu(b.x + 2 * bow.cx, b.y + 1),
                        PrevodBodu(b)};
  dc->PolyBezier(pts, 4);
  return 1;
}

// ---------------------------------------------------------------- satellites, lists

void CElem::GetSatelittes(std::vector<CDrawObj*>& out) const {
  m_attributes.GetSatelittes(out);
  if (m_pRefTable) out.push_back(m_pRefTable);
}

void CElem::Refresh() {
  std::vector<CDrawObj*> satellites;
  GetSatelittes(satellites);
  for (CDrawObj* s : satellites)
    if (s->IsCText()) s->Refresh();
  Invalidate();
}

int CElem::GetChildrenCount() { return GetAttributesInCustody().GetCount(); }

bool CElem::HasChild(int n) { return n != 0 && n <= GetChildrenCount(); }

// Children are counted from 1. The result is null beyond the range and also for an attribute that
// has no label.
CDrawObj* CElem::GetChild(int n) {
  if (n < 1 || n > GetChildrenCount()) return nullptr;
  return GetAttributesInCustody().GetAt(n - 1)->GetLabel().get();
}

// A part named "relays\coil" with reference K1 and type 24V gives "coil K1 24V".
CString CElem::GetLabelForListOfObjects() {
  CString first;
  if (const QDocZdg* part = GetPartDescription())
    first = QUtilsIO::RemoveFileExtension(QUtilsIO::Path2Filename(part->GetName()));
  else
    first = QTranslator::GetTranslator()->TranslateString(GetPropNameForListOfObjects());
  CString s;
  s.Format(L"%s %s %s", first.GetString(), GetRefText().GetString(), GetTypeText().GetString());
  return s;
}

// Letter case does not matter, and the reference is tried before the type; found receives the text
// as it is written, not the lowered one.
bool CElem::Search(const CString& what, CString& found) {
  const CString needle = Lower(what);
  const CString ref = GetRefText();
  if (Lower(ref).Find(needle.GetString()) >= 0) {
    found = ref;
    return true;
  }
  const CString type = GetTypeText();
  if (Lower(type).Find(needle.GetString()) >= 0) {
    found = type;
    return true;
  }
  return false;
}

CString CElem::GetDebugString() {
  const QDocZdg* part = GetPartDescription();
  if (!part) return L"Celem without QDocZdg";
  const CPoint c = m_position.CenterPoint();
  CString s;
  s.Format(L"%s %s on pos %d %d\n", part->GetName().GetString(), GetRefText().GetString(), static_cast<int>(c.x),
           static_cast<int>(c.y));
  return s;
}

// ---------------------------------------------------------------- property pane

void CElem::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  pc->BeginRegistration(6);
  const QPoint c = m_position.GetCenterPoint();
  pc->AddNumber(this, PROP_CENTER_X, c.x);
  pc->AddNumber(this, PROP_CENTER_Y, c.y);
  if (pc->IsSchematic()) {
    for (int i = 0; i < 2; ++i) {
      auto a = GetAttributeByName(i == 0 ? L"_ref" : L"_type");
      CString text;
      bool shown = false;
      if (a) {
        // The label's text and visibility go before those of the attribute, because the label is
        // what the drawing shows.
        text = a->GetLabel() ? a->GetLabel()->GetText() : a->GetValue();
        shown = a->GetLabel() ? a->GetLabel()->GetVisible() : a->GetVisible();
      }
      pc->AddText(this, i == 0 ? PROP_REF_TEXT : PROP_TYPE_TEXT, text);
      pc->AddText(this, i == 0 ? PROP_REF_SHOW : PROP_TYPE_SHOW, Bool2String(shown));
    }
    if (GetFunction() == 1) {
      CString seed;
      // Without a stored seed the pane shows 1.
      pc->AddInt(this, PROP_NUMBER_FROM, Find_Param(L"_terminal_seed", seed) ? ToInt(seed) : 1);
    }
  }
  pc->AddText(this, PROP_LINE_COLOR, QUtilsConvert::Color2String(m_ObjProps.m_lineColor));
  if (!IsTrafo()) {
    pc->AddText(this, PROP_FILL, Bool2String(m_ObjProps.GetBrush()));
    pc->AddText(this, PROP_FILL_COLOR, QUtilsConvert::Color2String(m_ObjProps.m_fillColor));
  }
  if (pc->IsSchematic()) {
    pc->AddText(this, PROP_SKIP_BILL_MATERIAL, Bool2String(m_skipBillMaterial));
    pc->AddText(this, PROP_SYMBOL_NAME, GetLabelForListOfObjects());
    pc->AddText(this, PROP_FUNCTION, Decimal(GetFunction()));
  }
  pc->AddText(this, PROP_SCALE_X, QUtilsConvert::Double2StringShown(m_scaleX, 3));
  pc->AddText(this, PROP_SCALE_Y, QUtilsConvert::Double2StringShown(m_scaleY, 3));
  if (pc->IsSchematic()) {
    pc->AddVerb(this, PROP_VERB_SAVE_COPY);
    pc->AddVerb(this, PROP_VERB_SET_SYMBOL_NAME);
    pc->AddVerb(this, PROP_VERB_SHOW_ATTRIBUTES);
    if (HasParameters()) pc->AddVerb(this, PROP_VERB_SHOW_PARAMETERS);
  }
  pc->AddText(this, PROP_ROTATION_ANGLE, Decimal(m_angle));
  pc->EndRegistration();
}

void CElem::Update_Points_In_Properties_Panel(IPropertyChanger* pc) {
  if (!pc) return;
  CDrawObj::Update_Points_In_Properties_Panel(pc);
  pc->AddText(this, PROP_ROTATION_ANGLE, Decimal(m_angle));
  pc->AddText(this, PROP_SCALE_X, QUtilsConvert::Double2StringShown(m_scaleX, 3));
  pc->AddText(this, PROP_SCALE_Y, QUtilsConvert::Double2StringShown(m_scaleY, 3));
}

// For a property not listed here the result is false and value stays untouched.
bool CElem::GetPropertyValue(PropertyType id, CString& value) const {
  switch (id) {
    case PROP_FILL: value = Bool2String(m_ObjProps.GetBrush()); return true;
    case PROP_FILL_COLOR: value = QUtilsConvert::Color2String(m_ObjProps.m_fillColor); return true;
    case PROP_LINE_COLOR: value = QUtilsConvert::Color2String(m_ObjProps.m_lineColor); return true;
    case PROP_SKIP_BILL_MATERIAL: value = Bool2String(m_skipBillMaterial); return true;
    case PROP_SCALE_X: value = QUtilsConvert::Double2StringShown(m_scaleX, 3); return true;
    case PROP_SCALE_Y: value = QUtilsConvert::Double2StringShown(m_scaleY, 3); return true;
    default: return false;
  }
}

void CElem::ChangeProperty(PropertyType id, const CString& value, bool&, int) {
  switch (id) {
    case PROP_REF_TEXT: SetRefText(value); break;
    case PROP_REF_SHOW: SetPsatRef(String2bool(value)); break;
    case PROP_TYPE_TEXT: SetTypeText(value); break;
    case PROP_TYPE_SHOW: SetPsatType(String2bool(value)); break;
    case PROP_SKIP_BILL_MATERIAL: m_skipBillMaterial = String2bool(value) ? 1 : 0; break;
    case PROP_SCALE_X: On_Scale_Changed(value, m_scaleX); break;
    case PROP_SCALE_Y: On_Scale_Changed(value, m_scaleY); break;
    case PROP_ROTATION_ANGLE:
      // Text that is no number gives the angle 0.
      m_angle = ToInt(value);
      NormalizeAngle();
      break;
    case PROP_NUMBER_FROM: Set_Terminal_Seed(value); break;
    // These are accepted without changing anything and still lead to the repaint below; an unknown
    // property returns without one.
    case PROP_REF_OFFSET_X:
    case PROP_REF_OFFSET_Y:
    case PROP_TYPE_OFFSET_X:
    case PROP_TYPE_OFFSET_Y: break;
    default: return;
  }
  Invalidate();
}
