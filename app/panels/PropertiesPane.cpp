/*
 * Keeps a model of categories, rows and verbs for the selected drawing object or objects, feeds it
 * to a grid window and carries edits back. Between BeginRegistration and EndRegistration the Add
 * calls fill the model, and the window is rebuilt once at the end; outside a registration a
 * changed row is sent to the window at once. OnRowEdited stores the new text, passes it to the
 * context and then reads the values again. m_current names the single object being edited; while
 * it is null, edits go to the objects in m_batch. Without a created grid the Add calls do nothing.
 */
#include "panels/PropertiesPane.h"

#include <algorithm>
#include <cmath>

#include "drawing/DRAWOBJ.h"
#include "drawing/QLin.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QNumber.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"

const wchar_t* const CPropertiesPane::kLogSource = L"PropertiesPane";

namespace {

// The pane constructed last. The static functions work through it, and ShowObject and
// OpenDefaultEditorStatic do nothing while it is null.
CPropertiesPane* g_pane = nullptr;

// Ids from here up are computed, four to a point; ids below it name fixed properties and are
// looked up in tables.
constexpr int kFirstPoint = PROP_FIRST_DYNAMIC;
// The registration kind that has a saved layout of its own; the other kinds share one.
constexpr int kSymbolKind = 6;
const wchar_t kChangedCaption[] = L"props of an object changed";

// Notes the source line of an Add call that was dropped because its id did not fit the method.
void LogPane(int line) { QLogger::Log(10, CString(), CPropertiesPane::kLogSource, line, QLogger::GetProductVersion()); }

CString Decimal(int v) { return Int2String(v); }

// For rows, which have no pane to ask. Unlike Tr it does not look at the prefix: the key goes to
// the translator as it is, and comes back unchanged when there is no translator.
CString Translated(const wchar_t* key) {
  QTranslator* t = QTranslator::GetTranslator();
  return t ? t->TranslateString(key) : CString(key);
}

}  // namespace

// ---- row values

CString PropertyRow::ValueText() const {
  // The switch has no default, so that a compiler can warn when a new kind lacks a case. The
  // return after it serves only a value outside the enumeration.
  switch (kind) {
    case PropertyRowKind::Text:
    case PropertyRowKind::LineType:
      return text;
    case PropertyRowKind::Real:
      // Every digit, not only those shown: what was typed is what the object gets.
      return QUtilsConvert::Double2String_Non_Scientific(real);
    case PropertyRowKind::Check:
      return checked ? L"True" : L"False";
    case PropertyRowKind::Colour:
      return unspecified ? CString() : QUtilsConvert::Color2String(colour);
    case PropertyRowKind::Number:
    case PropertyRowKind::LineEnding:
    case PropertyRowKind::WireShape:
    case PropertyRowKind::Arrow:
    case PropertyRowKind::Hatch:
    case PropertyRowKind::Choice:
      return Decimal(number);
  }
  return text;
}

// Reads what was typed into the field that belongs to the row's kind. On failure it fills message
// and returns false before anything is assigned, so the old value and the unspecified mark stay.
// Success clears that mark, since the row now has one definite value.
bool PropertyRow::ReadTyped(const CString& typed, int unitScale, CString& message) {
  switch (kind) {
    case PropertyRowKind::Number: {
      int value = 0;
      bool read = QUtilsConvert::ShownText2Int(typed, value);
      QNumber withUnit;
      // A length with its unit, in the row's document units (a bare number is one already).
      if (!read && length && QNumber::From_String_With_Unit(typed, 1, withUnit) &&
          std::fabs(withUnit.ToDouble()) < 2147483647.0) {
        // The bound tested above keeps the rounded result within int: 2147483646.7 passes and
        // becomes 2147483647, the largest int, while 2147483647.0 is refused.
        value = withUnit.ToInt_Rounded();
        read = true;
      }
      if (!read) {
        message = Translated(length ? L"ids_dlg_enter_length_tenths" : L"ids_dlg_enter_integer");
        return false;
      }
      // Both ends belong to the range. An angle row from -1800 to 1799 takes 1799 and refuses
      // 1800, with both limits written into the message.
      if (value < minimum || value > maximum) {
        message = Translated(L"ids_dlg_enter_integer_range");
        message.Replace(L"%1", Decimal(minimum).GetString());
        message.Replace(L"%2", Decimal(maximum).GetString());
        return false;
      }
      number = value;
      break;
    }
    case PropertyRowKind::Real: {
      double value = 0;
      if (!QUtilsConvert::ShownText2Double(typed, value)) {
        message = Translated(L"ids_dlg_enter_number");
        return false;
      }
      real = value;
      break;
    }
    case PropertyRowKind::Text: {
      QNumber value;
      // The parsed length serves as a test alone; the row keeps the words as typed. Without a unit
      // scale, or for a row that is no length, whatever was typed is accepted.
      if (length && unitScale != 0 && !QUtilsConvert::String_2_Length_In_One_Unit(typed, unitScale, value)) {
        message = Translated(L"ids_dlg_enter_length");
        return false;
      }
      text = typed;
      break;
    }
    default:
      text = typed;
      break;
  }
  unspecified = false;
  return true;
}

// ---- the rows that AddText makes, by id

struct CPropertiesPane::RowSpec {
  // Departures from what the kind alone would give. PutTextRow carries them out after parsing the
  // value, except PartSymbolOnly, which AddText checks before a row is made.
  enum Special { None, Inverse, Area, FileSize, Function, PartSymbolOnly, FewerArrows, ScaleCaption };
  int id;
  const wchar_t* category;
  const wchar_t* caption;  // a key starting "ids_", else literal
  PropertyRowKind kind;
  // The table fills these fields by position. An entry that sets special must therefore spell out
  // the range and both flags first, and a new field belongs at the end, or the existing entries
  // would shift.
  int minimum = PropertyRow::kSpinMin, maximum = PropertyRow::kSpinMax;
  bool multiLine = false, readOnly = false;
  Special special = None;
  int decimals = 3;  // of real rows
};

namespace {

using K = PropertyRowKind;

}  // namespace

const std::vector<CPropertiesPane::RowSpec>& CPropertiesPane::TextRows() {
  using S = RowSpec;
  // Built at the first call and kept, so the pointers FindSpec returns into it stay valid. The
  // order of the entries does not affect the pane, where rows appear in the order they are added.
  // AddText drops a fixed id that has no entry here.
  static const std::vector<S> rows = {
      {PROP_ANGLE_START, L"ids_props_position", L"ids_angle_start", K::Number, -1800, 1799},
      {PROP_ANGLE_END, L"ids_props_position", L"ids_angle_end", K::Number, -1800, 1799},
      {PROP_ROTATION_ANGLE, L"ids_props_position", L"ids_angle_rot", K::Number, -1800, 1799},
      {PROP_FILL, L"ids_props_fill", L"ids_transparent", K::Check, 0, 0, false, false, S::Inverse},
      {PROP_FILL_COLOR, L"ids_props_fill", L"ids_props_color", K::Colour},
      {PROP_LINE_TYPE, L"ids_props_contour", L"ids_props_linetype", K::LineType},
      {PROP_LINE_END, L"ids_props_contour", L"ids_line_end", K::LineEnding},
      {PROP_LINE_TYPE_SCALE, L"ids_props_contour", L"ids_props_linescale", K::Real},
      {PROP_ARROW_TYPE, L"ids_arrow", L"ids_arrowtype", K::Arrow},
      {PROP_ARROW, L"ids_arrow", L"ids_arrowtype", K::Arrow, 0, 0, false, false, S::FewerArrows},
      {PROP_ARROW_SCALE_X, L"ids_arrow", L" X", K::Real, 0, 0, false, false, S::ScaleCaption},
      {PROP_ARROW_SCALE_Y, L"ids_arrow", L" Y", K::Real, 0, 0, false, false, S::ScaleCaption},
      {PROP_LINE_COLOR, L"ids_props_contour", L"ids_props_color", K::Colour},
      {PROP_CONTOUR_COLOR, L"ids_props_contour2", L"ids_props_color", K::Colour},
      {PROP_CONTOUR, L"ids_props_contour2", L"ids_enable", K::Check},
      {PROP_INSULATION_COLOR, L"ids_props_insulation", L"ids_props_color", K::Colour},
      {PROP_INSULATION, L"ids_props_insulation", L"ids_transparent", K::Check},
      {PROP_TEXT, L"ids_props_fill", L"Text", K::Text, 0, 0, true},
      {PROP_TURN_WITH_SYMBOL, L"ids_props_position", L"ids_turn_with_symbol", K::Check, 0, 0, false, false,
       S::PartSymbolOnly},
      {PROP_HATCH_PEN, L"ids_htching", L"ids_htch_thickness", K::Number, 0, 100},
      {PROP_HATCH_SPACING, L"ids_htching", L"ids_htch_spacing", K::Number},
      {PROP_HATCH_OFFSET_X, L"ids_htching", L"ids_htch_offset_x", K::Number},
      {PROP_HATCH_OFFSET_Y, L"ids_htching", L"ids_htch_offset_y", K::Number},
      {PROP_HATCH_TYPE, L"ids_htching", L"ids_htch_type", K::Hatch},
      {PROP_REF_TEXT, L"ids_reference", L"ids_typevalue_text", K::Text},
      {PROP_REF_OFFSET_X, L"ids_reference", L"ids_typevalue_offset_x", K::Number},
      {PROP_REF_OFFSET_Y, L"ids_reference", L"ids_typevalue_offset_y", K::Number},
      {PROP_REF_SHOW, L"ids_reference", L"ids_typevalue_show", K::Check},
      {PROP_TYPE_TEXT, L"ids_props_type", L"ids_typevalue_text", K::Text},
      {PROP_TYPE_OFFSET_X, L"ids_props_type", L"ids_typevalue_offset_x", K::Number},
      {PROP_TYPE_OFFSET_Y, L"ids_props_type", L"ids_typevalue_offset_y", K::Number},
      {PROP_TYPE_SHOW, L"ids_props_type", L"ids_typevalue_show", K::Check},
      {PROP_WIRE_SHAPE, L"ids_props_contour", L"ids_wire_shape", K::WireShape},
      {PROP_WIRE_NAME, L"ids_name", L"ids_name", K::Text},
      {PROP_WIRE_CABLE, L"ids_name", L"ids_wire_cable", K::Text},
      {PROP_WIRE_SHOW_NUMBER, L"ids_props_others", L"ids_dlg_show_wire_numbers", K::Check},
      {PROP_WIRE_SHOW_LINKS, L"ids_props_others", L"ids_dlg_show_wire_links", K::Check},
      {PROP_SYMBOL_NAME, L"ids_name", L"ids_name", K::Text, 0, 0, true, true},
      {PROP_SKIP_BILL_MATERIAL, L"ids_props_others", L"ids_skip_bill_material", K::Check},
      {PROP_SKIP_LIST_CABLES, L"ids_props_others", L"ids_skip_list_cables", K::Check},
      {PROP_SCALE_X, L"ids_props_scale", L"X", K::Real},
      {PROP_SCALE_Y, L"ids_props_scale", L"Y", K::Real},
      {PROP_OUTLET_NAME, L"ids_props_outlet", L"ids_props_outlet_name", K::Text},
      {PROP_OUTLET_SHOW, L"ids_props_outlet", L"ids_props_outlet_show", K::Check},
      {PROP_OUTLET_DIR, L"ids_props_outlet", L"ids_props_outlet_dir", K::Text},
      {PROP_FUNCTION, L"ids_props_others", L"ids_dlg_function", K::Choice, 0, 0, false, false, S::Function},
      // Two decimals, as the cable manager shows a cable's length.
      {PROP_CABLE_LENGTH, L"ids_len", L"ids_len", K::Real, 0, 0, false, false, S::None, 2},
      {PROP_CABLE_FLAG, L"ids_len", L"ids_typevalue_show", K::Check},
      // Worked out from the outline: shown, not edited.
      {PROP_AREA, L"ids_props_fill", L"ids_area", K::Number, 0, 0, false, true, S::Area},
      {PROP_LINK, L"ids_props_others", L"ids_link", K::Text},
      {PROP_CUSTOM_TEXT, L"ids_props_others", L"ids_custom_text", K::Text},
      {PROP_DATA_SIZE, L"ids_props_others", L"ids_data_size", K::Text, 0, 0, false, true, S::FileSize},
      {PROP_ORIG_WIDTH, L"ids_orig_size", L"ids_width", K::Text, 0, 0, false, true},
      {PROP_ORIG_HEIGHT, L"ids_orig_size", L"ids_height", K::Text, 0, 0, false, true},
  };
  return rows;
}

namespace {

// The units of rows that show a bare number, named after the caption as the dialogs name
// theirs: lengths in document units (tenths of a millimetre) while the view shows no
// units of its own, angles in tenths of a degree, the sides of a picture in pixels.
const wchar_t kUnitLength[] = L"ids_unit_tenth_mm";
// The square of a tenth of a millimetre, so 100 of these units make one square millimetre.
const wchar_t kUnitArea[] = L"ids_unit_hundredth_mm2";
const wchar_t kUnitTenthDegree[] = L"ids_unit_tenth_degree";
// Whole degrees, for the segment angles of point rows; the start, end and rotation angles count in
// tenths.
const wchar_t kUnitDegree[] = L"ids_unit_degree";
const wchar_t kUnitPixel[] = L"ids_unit_pixel";

// The unit of a row that AddText makes, null for a text, a choice or a factor.
const wchar_t* UnitOfTextRow(int id) {
  switch (id) {
    case PROP_ANGLE_START:
    case PROP_ANGLE_END:
    case PROP_ROTATION_ANGLE:
      return kUnitTenthDegree;
    case PROP_HATCH_PEN:
    case PROP_HATCH_SPACING:
    case PROP_HATCH_OFFSET_X:
    case PROP_HATCH_OFFSET_Y:
    case PROP_REF_OFFSET_X:
    case PROP_REF_OFFSET_Y:
    case PROP_TYPE_OFFSET_X:
    case PROP_TYPE_OFFSET_Y:
      // PutTextRow recognises a length by comparing this pointer, not the characters. A new length
      // row must return this same constant, or ReadTyped would not accept a unit for it.
      return kUnitLength;
    case PROP_ORIG_WIDTH:
    case PROP_ORIG_HEIGHT:
      return kUnitPixel;
    default:
      return nullptr;
  }
}

// A row whose value arrives as a number through AddNumber. It has no kind here because PutLength
// chooses between text and number by the unit scale.
struct LengthSpec {
  int id;
  const wchar_t* category;
  const wchar_t* caption;
};

const LengthSpec kLengthRows[] = {
    {PROP_LEFT, L"ids_props_position", L"ids_left"},     {PROP_TOP, L"ids_props_position", L"ids_top"},
    {PROP_RIGHT, L"ids_props_position", L"ids_right"},   {PROP_BOTTOM, L"ids_props_position", L"ids_bottom"},
    {PROP_WIDTH, L"ids_props_position", L"ids_width"},   {PROP_HEIGHT, L"ids_props_position", L"ids_height"},
    {PROP_CENTER_X, L"ids_props_position", L"X"},        {PROP_CENTER_Y, L"ids_props_position", L"Y"},
    {PROP_RADIUS, L"ids_props_position", L"ids_radius"}, {PROP_POINT_A_X, L"ids_props_position", L"A x"},
    {PROP_POINT_A_Y, L"ids_props_position", L"A y"},     {PROP_POINT_B_X, L"ids_props_position", L"B x"},
    {PROP_POINT_B_Y, L"ids_props_position", L"B y"},     {PROP_POINT_C_X, L"ids_props_position", L"C x"},
    {PROP_POINT_C_Y, L"ids_props_position", L"C y"},     {PROP_LINE_WIDTH, L"ids_props_contour", L"ids_contour_thickness"},
};

struct VerbSpec {
  int id;
  const wchar_t* caption;
};

// The verbs the pane can offer. AddVerb ignores an id that is not listed, and the caption is
// translated when the verb is added.
const VerbSpec kVerbs[] = {
    {PROP_VERB_SAVE_COPY, L"ids_saveCopy"},
    {PROP_VERB_FLIP_ARROW, L"ids_verbFlipArrow"},
    {PROP_VERB_SHOW_ATTRIBUTES, L"ids_showAttributes"},
    {PROP_VERB_SHOW_PARAMETERS, L"ids_showParameters"},
    {PROP_VERB_SET_SYMBOL_NAME, L"ids_setSymbolName"},
    {PROP_VERB_LINK_TARGET, L"ids_verbLinkTarget"},
    {PROP_VERB_INSERT_WIRE_NAME_LABEL, L"ids_insert_wire_name_label"},
};

// Ids asked of every object of a multi-selection, in this order.
const int kBatchIds[] = {PROP_WIRE_NAME,  PROP_WIRE_CABLE,      PROP_LINE_COLOR,    PROP_FILL,
                         PROP_FILL_COLOR, PROP_LINE_WIDTH,      PROP_LINE_END,      PROP_LINE_TYPE,
                         PROP_LINE_TYPE_SCALE, PROP_CONTOUR_COLOR, PROP_CONTOUR, PROP_ARROW_TYPE,
                         PROP_ARROW,      PROP_SCALE_X,         PROP_SCALE_Y,       PROP_SKIP_BILL_MATERIAL};

// Each value is captioned with its own digits, so 13 becomes the choice 13 with the text "13".
std::vector<PropertyChoice> Choices(std::initializer_list<int> values) {
  std::vector<PropertyChoice> list;
  for (int v : values) list.push_back({v, Decimal(v)});
  return list;
}

}  // namespace

// ---- life

CPropertiesPane::CPropertiesPane(IPropertiesContext* context) : m_context(context) { g_pane = this; }

// A pane constructed later may have taken the pointer over; the test keeps the end of an older
// pane from clearing it.
CPropertiesPane::~CPropertiesPane() {
  if (g_pane == this) g_pane = nullptr;
}

IPropertyChanger* CPropertiesPane::GetPropertyChanger() { return g_pane; }
CPropertiesPane* CPropertiesPane::GetInstance() { return g_pane; }

void CPropertiesPane::ShowObject(CDrawObj* obj) {
  // A null object leaves the pane as it is; emptying it is the work of Clear.
  if (!g_pane || !obj) return;
  // A value still being typed belongs to the object shown now, not to this one.
  g_pane->CommitPending();
  // A pane without a context counts as not showing a diagram.
  g_pane->SetSchematic(g_pane->m_context && g_pane->m_context->IsDiagramView() ? 1 : 0);
  obj->RegisterProps(g_pane);
}

void CPropertiesPane::OpenDefaultEditorStatic() {
  if (g_pane) g_pane->OpenDefaultEditor();
}

// Storing the pointer draws nothing. Rows are accepted once the window reports its grid as
// created, which IsActive asks; null detaches the window.
void CPropertiesPane::AttachWindow(IPropertyGridPort* window) { m_window = window; }

// ---- helpers

CString CPropertiesPane::Tr(const wchar_t* key) const {
  const CString k(key);
  if (k.Left(4) != L"ids_") return k;
  QTranslator* t = QTranslator::GetTranslator();
  return t ? t->TranslateString(k) : k;
}

// Finds the category or creates it. The reference points into m_categories and holds only until
// another category is appended, as the vector may then move its elements.
PropertyCategory& CPropertiesPane::Category(const CString& key) {
  for (PropertyCategory& c : m_categories)
    if (c.key == key) return c;
  PropertyCategory c;
  // Ids count from 1 in the order of first use: with two categories present, the next gets 3. That
  // leaves 0 free to mean no category.
  c.id = static_cast<int>(m_categories.size()) + 1;
  c.key = key;
  c.caption = Tr(key.GetString());
  m_categories.push_back(c);
  return m_categories.back();
}

const PropertyCategory* CPropertiesPane::FindCategory(int categoryId) const {
  for (const PropertyCategory& c : m_categories)
    if (c.id == categoryId) return &c;
  return nullptr;
}

const PropertyCategory* CPropertiesPane::FindCategoryByKey(const CString& key) const {
  for (const PropertyCategory& c : m_categories)
    if (c.key == key) return &c;
  return nullptr;
}

// The pointer leads into m_rows and is lost when a row is added or the model is emptied, so use it
// at once or keep the id instead.
const PropertyRow* CPropertiesPane::FindRow(int id) const {
  for (const PropertyRow& r : m_rows)
    if (r.id == id) return &r;
  return nullptr;
}

const CPropertiesPane::RowSpec* CPropertiesPane::FindSpec(const std::vector<RowSpec>& table, int id) {
  for (const RowSpec& s : table)
    if (s.id == id) return &s;
  return nullptr;
}

// Adds a row or updates the one that has its id, so an id occurs once in the pane. For an existing
// row the category, caption, kind, range and choices stay as first set, which is what lets a
// refresh run through the same Add calls without moving anything.
PropertyRow& CPropertiesPane::PutRow(const CString& categoryKey, const CString& caption, PropertyRow value) {
  PropertyCategory& category = Category(categoryKey);
  for (PropertyRow& r : m_rows) {
    if (r.id != value.id) continue;
    // An existing row only takes the new value, and is shown again only when it changed.
    const bool same = r.text == value.text && r.number == value.number && r.real == value.real &&
                      r.checked == value.checked && r.colour == value.colour && r.unspecified == value.unspecified;
    if (same) return r;
    r.text = value.text;
    r.number = value.number;
    r.real = value.real;
    r.checked = value.checked;
    r.colour = value.colour;
    r.unspecified = value.unspecified;
    ShowValue(r);
    return r;
  }
  value.category = category.id;
  value.caption = caption;
  // The category lists ids rather than pointers, because m_rows moves its elements as it grows.
  category.rows.push_back(value.id);
  m_rows.push_back(std::move(value));
  // Rows added outside a registration (a point added while it is dragged) need the
  // window to show them.
  if (!m_registering && m_window) m_window->Rebuild(*this);
  return m_rows.back();
}

// Silent during a registration, since EndRegistration rebuilds the whole window anyway. A refresh
// does not set m_registering, so there the changed rows are sent one by one.
void CPropertiesPane::ShowValue(const PropertyRow& row) {
  if (!m_registering && m_window) m_window->ShowRowValue(row);
}

CString CPropertiesPane::WithUnit(const CString& caption, const wchar_t* unitKey) const {
  return caption + L" " + Tr(unitKey);
}

// With a unit scale the length becomes formatted text in the view's unit. Without one it is a
// whole number of document units, and the caption names that unit.
void CPropertiesPane::PutLength(const CString& categoryKey, const CString& caption, int id, const QNumber& value) {
  PropertyRow row;
  row.id = id;
  // Makes ReadTyped treat the input as a length in both forms, text and number.
  row.length = true;
  if (m_unitScale != 0) {
    row.kind = K::Text;
    row.text = QUtilsConvert::FormatLengthInOneUnit(m_unitScale, value);
    PutRow(categoryKey, caption, row);
    return;
  }
  row.kind = K::Number;
  row.number = static_cast<int>(value);
  PutRow(categoryKey, WithUnit(caption, kUnitLength), row);
}

// Builds a row from its table entry and the object's text in three steps: the common fields, the
// value parsed by kind, then the special treatment, which relies on the parsed value being there
// already.
void CPropertiesPane::PutTextRow(int id, const RowSpec& spec, const CString& value) {
  PropertyRow row;
  row.id = id;
  row.kind = spec.kind;
  row.minimum = spec.minimum;
  row.maximum = spec.maximum;
  row.multiLine = spec.multiLine;
  row.readOnly = spec.readOnly;
  row.decimals = spec.decimals;
  // Non-text rows without a value: the objects of a multi-selection differ.
  row.unspecified = value.IsEmpty() && spec.kind != K::Text;
  CString caption = Tr(spec.caption);
  const wchar_t* unit = UnitOfTextRow(id);
  // Number rows of this table keep document units and say so in the caption, even while the view
  // has a unit scale. Only lengths that go through PutLength, and the area below, are converted.
  if (unit) caption = WithUnit(caption, unit);
  row.length = unit == kUnitLength;
  switch (spec.kind) {
    case K::Text:
    case K::LineType:
      row.text = value;
      break;
    case K::Number:
      row.number = QUtilsConvert::String2Int(value);
      break;
    case K::Real:
      row.real = QUtilsConvert::String2Double(value);
      break;
    case K::Check:
      row.checked = String2bool(value);
      break;
    case K::Colour:
      row.colour = QUtilsConvert::String2Color(value);
      break;
    case K::LineEnding:
      row.number = QUtilsConvert::String2Int(value);
      row.choices = Choices({0, 1, 2});
      break;
    case K::WireShape:
      row.number = QUtilsConvert::String2Int(value);
      row.choices = Choices({0, 1, 2, 3});
      break;
    case K::Arrow:
      row.number = QUtilsConvert::String2Int(value);
      row.choices = Choices({0, 5, 6, 13, 7, 8, 9, 10, 11, 12});
      break;
    case K::Hatch:
      row.number = QUtilsConvert::String2Int(value);
      row.choices = Choices({-1, 0, 1, 2, 3, 4, 5});
      break;
    // This kind brings no choices of its own; the special treatment below supplies them.
    case K::Choice:
      row.number = QUtilsConvert::String2Int(value);
      break;
  }
  switch (spec.special) {
    case RowSpec::None:
    case RowSpec::PartSymbolOnly:
      break;
    // The caption says the opposite of the stored property, so a value parsed as true is shown
    // unticked.
    case RowSpec::Inverse:
      row.checked = !row.checked;
      break;
    case RowSpec::Area:
      // The kind changes after the value was parsed as a number, because the formatted area lives
      // in text and ValueText must read it from there. Without a unit scale the plain number stays
      // and the caption gets the unit.
      if (m_unitScale != 0) {
        row.kind = K::Text;
        row.text = QUtilsConvert::FormatArea(m_unitScale, value);
        row.unspecified = false;
      } else {
        caption = WithUnit(caption, kUnitArea);
      }
      break;
    case RowSpec::FileSize:
      // Replaces the raw number of bytes, copied as text above, with its readable form.
      row.text = FormatFileSize(QUtilsConvert::String2Int(value));
      break;
    case RowSpec::Function:
      row.choices = {{0, CString()}, {1, Tr(L"ids_terminal")}};
      break;
    case RowSpec::FewerArrows:
      // Edited back under the id of the full arrow row.
      row.id = PROP_ARROW_TYPE;
      // Replaces the ten choices that the arrow kind set above with these five.
      row.choices = Choices({0, 5, 6, 10, 12});
      break;
    case RowSpec::ScaleCaption:
      // The entry's caption begins with a blank, which parts the translated word from the X or Y.
      caption = Tr(L"ids_props_scale") + spec.caption;
      break;
  }
  PutRow(spec.category, caption, row);
}

// Point rows: id = first + 4 * point index + part (0 x, 1 y, 2 angle, 3 length of
// the segment to the next point). number is given for parts that come as numbers.
void CPropertiesPane::PutPointRow(int id, int part, const CString& text, const QNumber* number) {
  // For id kFirstPoint + 9 the index k is 2 and the part is 1, which gives "3. y"; kFirstPoint +
  // 10 has part 2 and gives "[3 < 4]", the angle of the segment from the third point to the
  // fourth.
  const int k = (id - kFirstPoint) / 4;
  CString caption;
  switch (part) {
    case 0: caption.Format(L"%d. x", k + 1); break;
    case 1: caption.Format(L"%d. y", k + 1); break;
    case 2: caption.Format(L"[%d < %d]", k + 1, k + 2); break;
    default: caption.Format(L"[%d d %d]", k + 1, k + 2); break;
  }
  // Coordinates and segment lengths follow the unit scale like other lengths. What goes on below
  // is the angle: the callers that pass no number have already refused the other parts.
  if (number && (part <= 1 || part == 3)) {
    PutLength(L"ids_points", caption, id, *number);
    return;
  }
  // The angle of the segment, in degrees with two decimals.
  PropertyRow row;
  row.id = id;
  row.kind = K::Real;
  row.decimals = 2;
  // An angle that comes as a number passes through int and so has no fraction; one that comes as
  // text can keep its decimals.
  row.real = number ? static_cast<double>(static_cast<int>(*number)) : QUtilsConvert::String2Double(text);
  PutRow(L"ids_points", WithUnit(caption, kUnitDegree), row);
}

// Clears the expanded flags and the selection along with the rows, so callers save the state
// first. The object, the batch and the saved layouts are left alone.
void CPropertiesPane::Empty() {
  m_categories.clear();
  m_rows.clear();
  m_verbs.clear();
  m_selected = 0;
}

// The answer depends on m_kind. BeginRegistration must therefore save the old layout before it
// stores the new kind, or the layout would land in the wrong place.
PropertyGridState& CPropertiesPane::StateOfKind() { return m_kind == kSymbolKind ? m_stateSymbols : m_stateOthers; }

void CPropertiesPane::SaveState() {
  PropertyGridState& state = StateOfKind();
  // Overwrites only the flags of categories shown now; entries for other ids remain in the map.
  for (const PropertyCategory& c : m_categories) state.expanded[c.id] = c.expanded;
  state.selected = m_selected;
  if (m_window) state.scroll = m_window->GetScrollState();
}

// Puts back the expanded flags and the selection but not the scroll position, which
// EndRegistration sets after the rebuild. A category without a saved flag keeps its default.
void CPropertiesPane::RestoreState() {
  const PropertyGridState& state = StateOfKind();
  for (PropertyCategory& c : m_categories) {
    auto it = state.expanded.find(c.id);
    if (it != state.expanded.end()) c.expanded = it->second;
  }
  // The remembered row may not exist for the new object; 0 then means that nothing is selected.
  m_selected = FindRow(state.selected) ? state.selected : 0;
}

// The window may answer by calling OnRowEdited before this returns. Call it while m_current,
// m_batch and the rows still belong to the edit being typed.
void CPropertiesPane::CommitPending() {
  if (m_window) m_window->CommitPendingEdit();
}

// ---- IPropertyChanger

void CPropertiesPane::UpdateNumber(PropertyType id, const QNumber& value) {
  // Changes a row that is already there. Unlike the Add calls, it makes no row for an unknown id.
  for (PropertyRow& r : m_rows) {
    if (r.id != id) continue;
    if (m_unitScale != 0) {
      r.text = QUtilsConvert::FormatLengthInOneUnit(m_unitScale, value);
    } else if (r.kind == K::Number) {
      r.number = static_cast<int>(value);
    } else {
      // Without a unit scale a row of another kind is left untouched, its unspecified mark
      // included.
      return;
    }
    r.unspecified = false;
    ShowValue(r);
    return;
  }
}

void CPropertiesPane::SetBool(PropertyType id, bool value) {
  for (PropertyRow& r : m_rows) {
    if (r.id != id || r.kind != K::Check) continue;
    r.checked = value;
    r.unspecified = false;
    ShowValue(r);
    return;
  }
}

void CPropertiesPane::SetText(PropertyType id, const CString& text) {
  for (PropertyRow& r : m_rows) {
    if (r.id != id) continue;
    // The default case takes the number rows and the choice rows alike, as both keep their value
    // in number.
    switch (r.kind) {
      case K::Text:
      case K::LineType: r.text = text; break;
      case K::Real: r.real = QUtilsConvert::String2Double(text); break;
      case K::Check: r.checked = String2bool(text); break;
      case K::Colour: r.colour = QUtilsConvert::String2Color(text); break;
      default: r.number = QUtilsConvert::String2Int(text); break;
    }
    // For text and line types an empty string is a value here; for the other kinds it means that
    // there is no common value to show.
    r.unspecified = text.IsEmpty() && r.kind != K::Text && r.kind != K::LineType;
    ShowValue(r);
    return;
  }
}

// The Add calls ask this first, so no rows pile up for a window that has no grid yet.
bool CPropertiesPane::IsActive() { return m_window && m_window->IsGridCreated(); }

void CPropertiesPane::BeginRegistration(int kind) {
  // Showing the values again keeps the rows, their layout and the registration's kind.
  if (m_refreshing) return;
  // The pending edit first: it belongs to the rows (and object) shown until now.
  CommitPending();
  // Without a grid only the kind is noted; the rows and saved layouts stay untouched.
  if (!IsActive()) {
    m_kind = kind;
    return;
  }
  // Read once and kept for the life of these rows. Edits are passed on with the same scale, so
  // text is read in the unit it was shown in even if the view's scale has changed since.
  m_unitScale = m_context ? m_context->GetUnitScale() : 0;
  // The layout shown until now is kept for the kind it was shown for.
  SaveState();
  m_kind = kind;
  Empty();
  m_registering = true;
}

void CPropertiesPane::EndRegistration() {
  if (m_refreshing) return;
  // Reset before the test below, so the flag does not stay set if the window loses its grid during
  // the registration.
  m_registering = false;
  if (!IsActive()) return;
  // The flags and the selection must be in the model before Rebuild reads it, and the scroll
  // position makes sense only once the new rows are in the window.
  RestoreState();
  m_window->Rebuild(*this);
  m_window->SetScrollState(StateOfKind().scroll);
}

// Unlike the other Add calls, this one does not make obj the current object but requires it to be
// that already. It takes only segment angles, part 2 of a point.
void CPropertiesPane::AddAttribute(CDrawObj* obj, PropertyType id, const CString& text) {
  if (!IsActive() || obj != m_current) return;
  if (id < kFirstPoint) {
    LogPane(__LINE__);
    return;
  }
  const int part = (id - kFirstPoint) % 4;
  if (part != 2) {
    LogPane(__LINE__);
    return;
  }
  PutPointRow(id, part, text, nullptr);
}

void CPropertiesPane::AddInt(CDrawObj* obj, PropertyType id, int value) {
  if (!IsActive()) return;
  // Set before the id is checked, so an object becomes the one being edited even if this id gives
  // no row.
  m_current = obj;
  if (id != PROP_NUMBER_FROM) return;
  PropertyRow row;
  row.id = id;
  row.kind = K::Number;
  row.number = value;
  PutRow(L"ids_props_others", Tr(L"ids_number_from"), row);
}

void CPropertiesPane::AddNumber(CDrawObj* obj, PropertyType id, const QNumber& value) {
  if (!IsActive()) return;
  m_current = obj;
  // An id that is not in the table is dropped without a row.
  for (const LengthSpec& s : kLengthRows)
    if (s.id == id) {
      PutLength(s.category, Tr(s.caption), id, value);
      return;
    }
}

void CPropertiesPane::AddText(CDrawObj* obj, PropertyType id, const CString& value) {
  if (!IsActive()) return;
  m_current = obj;
  if (id >= kFirstPoint) {
    // As text only the segment angle is taken; the coordinates and the segment length have to come
    // as numbers through AddCoordinate.
    const int part = (id - kFirstPoint) % 4;
    if (part != 2) {
      LogPane(__LINE__);
      return;
    }
    PutPointRow(id, part, value, nullptr);
    return;
  }
  const RowSpec* spec = FindSpec(TextRows(), id);
  if (!spec) return;
  // A missing context counts as no part-symbol view. CAppPropertiesContext answers false as well,
  // so with it the row does not appear.
  if (spec->special == RowSpec::PartSymbolOnly && !(m_context && m_context->IsPartSymbolView())) return;
  PutTextRow(id, *spec, value);
}

void CPropertiesPane::AddCoordinate(CDrawObj* obj, PropertyType id, const QNumber& value) {
  if (!IsActive()) return;
  m_current = obj;
  if (id < kFirstPoint) {
    LogPane(__LINE__);
    return;
  }
  // Takes all four parts of a point, the angle included.
  PutPointRow(id, (id - kFirstPoint) % 4, CString(), &value);
}

void CPropertiesPane::AddVerb(CDrawObj* obj, PropertyType id) {
  if (!IsActive()) return;
  m_current = obj;
  for (const VerbSpec& v : kVerbs) {
    if (v.id != id) continue;
    // Keeps a verb from being listed twice. A refresh that adds the same verbs again therefore
    // changes nothing and causes no rebuild.
    if (std::none_of(m_verbs.begin(), m_verbs.end(), [id](const PropertyVerb& x) { return x.id == id; })) {
      m_verbs.push_back({id, Tr(v.caption)});
      if (!m_registering && m_window) m_window->Rebuild(*this);
    }
    return;
  }
}

void CPropertiesPane::Clear() {
  if (!IsActive()) {
    // Nothing is shown, but no object is kept either: it may be deleted next.
    m_current = nullptr;
    m_batch.clear();
    return;
  }
  // The pending edit has to go out while m_current and m_batch still name its objects, and the
  // layout has to be saved before Empty drops it.
  CommitPending();
  SaveState();
  Empty();
  RestoreState();
  m_current = nullptr;
  // The objects of the last multi-selection may be gone as well.
  m_batch.clear();
  // Also ends a registration that was begun but not finished, so later changes reach the window
  // again.
  m_registering = false;
  m_window->Rebuild(*this);
}

void CPropertiesPane::OpenDefaultEditor() {
  // Only a selection with a wire name row has a default editor; for others the call does nothing.
  if (m_window && FindRow(PROP_WIRE_NAME)) m_window->OpenEditor(PROP_WIRE_NAME);
}

void CPropertiesPane::ShowRow(int id) {
  if (!FindRow(id)) return;
  // The category is opened in the model before the window is asked to show the row, so a later
  // rebuild keeps it open too.
  for (PropertyCategory& c : m_categories)
    if (std::find(c.rows.begin(), c.rows.end(), id) != c.rows.end()) c.expanded = true;
  if (m_window) m_window->ShowRow(id);
}

void CPropertiesPane::RegisterBatch(const std::vector<CDrawObj*>& objects) {
  // The pending edit goes to the objects it was typed for, before the batch changes.
  CommitPending();
  // An empty list only forgets the batch; the rows on show stay until Clear or another
  // registration.
  m_batch = objects;
  if (m_batch.empty()) return;
  // Kind 0 shares its saved layout with every kind but the symbols.
  BeginRegistration(0);
  AddBatchRows();
  EndRegistration();
}

void CPropertiesPane::AddBatchRows() {
  // An object that lacks the property is passed over, so one answer is enough for a row. Differing
  // values leave common empty: after 5 and 7 it is empty, and a further 5 differs from the empty
  // text and empties it again, so the difference is not forgotten.
  for (int id : kBatchIds) {
    bool answered = false;
    CString common;
    for (CDrawObj* obj : m_batch) {
      CString value;
      if (!obj || !obj->GetPropertyValue(static_cast<PropertyType>(id), value)) continue;
      if (!answered) {
        common = value;
        answered = true;
      } else if (value != common) {
        common.Empty();
      }
    }
    if (!answered) continue;
    // The line width is a length and takes the number path, where PutLength applies the unit
    // scale; the other ids go through the text table.
    if (id == PROP_LINE_WIDTH) AddNumber(nullptr, static_cast<PropertyType>(id), QNumber(QUtilsConvert::String2Double(common)));
    else AddText(nullptr, static_cast<PropertyType>(id), common);
  }
  // Areas are added up instead of compared: 120 and 80 show as 200. One empty answer drops the
  // row, because the sum would leave that object out.
  bool anyEmpty = false, answered = false;
  int area = 0;
  for (CDrawObj* obj : m_batch) {
    CString value;
    if (!obj || !obj->GetPropertyValue(PROP_AREA, value)) continue;
    answered = true;
    if (value.IsEmpty()) anyEmpty = true;
    else area += QUtilsConvert::String2Int(value);
  }
  if (answered && !anyEmpty) AddText(nullptr, PROP_AREA, Decimal(area));
  // Every row was added without an object: an edit goes to the whole batch.
  m_current = nullptr;
}

// Runs the same Add calls as a registration, but m_refreshing makes BeginRegistration and
// EndRegistration return at once. The rows stay, and PutRow sends only those whose value changed.
// The test at the top keeps a refresh from starting inside another one or inside a registration.
void CPropertiesPane::ShowValuesAgain() {
  if (!IsActive() || m_registering || m_refreshing) return;
  m_refreshing = true;
  if (m_current)
    m_current->RegisterProps(this);
  else if (!m_batch.empty())
    AddBatchRows();
  m_refreshing = false;
}

// ---- what the window reports

void CPropertiesPane::OnRowEdited(int id, const CString& text) {
  for (PropertyRow& r : m_rows)
    if (r.id == id) {
      // The model follows the window: a later save of the state or a rebuild shows the edit.
      SetText(static_cast<PropertyType>(id), text);
      break;
    }
  if (!m_context) return;
  // A local copy, because applying the edit may put another object into m_current; the comparison
  // below depends on it.
  if (CDrawObj* obj = m_current) {
    m_context->ChangeProperty(obj, id, text, m_unitScale);
    ApplyReuse(id, text);
    // Not when the edit has shown another object meanwhile.
    if (m_current == obj) ShowValuesAgain();
    return;
  }
  // Copy: applying an edit may re-register the selection.
  const std::vector<CDrawObj*> batch = m_batch;
  for (CDrawObj* obj : batch)
    if (obj) m_context->ChangeProperty(obj, id, text, m_unitScale);
  // Compares the pointers without following them. If the edit led to another selection, that one
  // has shown its own values already.
  if (!m_current && m_batch == batch) ShowValuesAgain();
}

// Makes an edited width or colour the initial value for new wires or lines, if the settings ask
// for it. It needs a single current object, so an edit of a batch leaves these settings alone.
void CPropertiesPane::ApplyReuse(int id, const CString& text) {
  CDrawObj* obj = m_current;
  QSettings* settings = QSettings::GetInstance();
  if (!obj || !settings || !settings->GetReuseProps()) return;
  // Asked first: an object that is both a wire and a polyline changes the wire settings.
  const bool wire = obj->IsWire();
  if (!wire && !obj->IsPolyline()) return;
  if (id == PROP_LINE_WIDTH) {
    double thickness = 0;
    QNumber typed;
    // With a unit scale the text is a length in the view's unit, otherwise a number that may carry
    // a unit. Text that cannot be read leaves the setting as it was.
    if (m_unitScale != 0 ? !QUtilsConvert::String_2_Length_In_One_Unit(text, m_unitScale, typed)
                         : !QUtilsConvert::String_2_QNumber_WithUnit(text, m_unitScale, typed))
      return;
    thickness = typed.ToDouble();
    if (wire) settings->SetInitWireThickness(thickness);
    else settings->SetInitLineThickness(thickness);
  } else if (id == PROP_LINE_COLOR) {
    const COLORREF colour = QUtilsConvert::String2Color(text);
    if (wire) settings->SetInitWireColor(colour);
    else settings->SetInitLineColor(colour);
  }
}

void CPropertiesPane::OnRowSelected(int id) {
  m_selected = FindRow(id) ? id : 0;
  // Passes the row id, not a point index. Nothing is highlighted for a batch, as it has no current
  // object.
  if (id >= kFirstPoint && m_current && m_context) m_context->HighlightPolyPoint(m_current, id);
}

// Recorded in the model only; SaveState copies it from there before the rows are replaced.
void CPropertiesPane::OnCategoryExpanded(int categoryId, bool expanded) {
  for (PropertyCategory& c : m_categories)
    if (c.id == categoryId) c.expanded = expanded;
}

void CPropertiesPane::OnVerbClicked(int verbId) {
  if (!m_current || !m_context) return;
  // A click counts only if the verb is among those added for the object on show, so a stale button
  // does nothing.
  if (std::none_of(m_verbs.begin(), m_verbs.end(), [verbId](const PropertyVerb& v) { return v.id == verbId; })) return;
  m_context->RunVerb(m_current, verbId);
}

void CPropertiesPane::OnLineTypeButton() {
  if (!m_context || !FindRow(PROP_LINE_TYPE)) return;
  QLin lin;
  // For a batch the dialog starts from a default line type, since the objects may have different
  // ones.
  if (m_current) lin = m_current->GetQLin();
  // Returning false ends the call before the row, the objects or the settings are touched.
  if (!m_context->ChooseLineType(lin)) return;
  SetText(PROP_LINE_TYPE, lin.GetName());
  // The chosen type also becomes the type of the next wires or lines.
  auto remember = [&lin](CDrawObj* obj) {
    QSettings* settings = QSettings::GetInstance();
    if (!settings) return;
    if (obj->IsWire()) {
      settings->SetInitWire_Qlin_Head(lin.GetHead());
      settings->SetInitWire_Qlin_Body(lin.GetBody());
    } else if (obj->IsPolyline()) {
      settings->SetInitLine_Qlin_Head(lin.GetHead());
      settings->SetInitLine_Qlin_Body(lin.GetBody());
    }
  };
  // Only a single object passes its line type on to the settings; a batch changes its objects and
  // nothing else. The reuse setting that ApplyReuse asks for is not consulted here.
  if (m_current) {
    m_current->SetQLin(lin);
    remember(m_current);
  } else {
    for (CDrawObj* obj : m_batch)
      if (obj) obj->SetQLin(lin);
  }
  // Called once after the loop, so a batch makes one checkpoint rather than one for each object.
  m_context->CheckPointActive(kChangedCaption);
}
