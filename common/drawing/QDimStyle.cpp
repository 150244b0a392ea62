/*
 * Carries a dimension style between memory and its XML element, and compares two styles. Saving
 * puts the plain choices on the element as attributes and then steps inside it for the two line
 * children; loading takes the same path in the same order. Both work at the markup's current
 * position and climb back out, so a caller stays at the style's own element.
 */
#include "drawing/QDimStyle.h"

#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"

const wchar_t* const QDimStyle::TAG_STYLE = L"DimStyle";
const wchar_t* const QDimStyle::kLogSource = L"..\\common\\QDimStyle";

namespace {

const wchar_t* const kAttrName = L"name";
const wchar_t* const kAttrArrow = L"arrow";
const wchar_t* const kAttrFlel = L"flel";
const wchar_t* const kAttrOffOri = L"off_ori";
const wchar_t* const kAttrLblPos = L"lbl_pos";
const wchar_t* const kAttrAlignText = L"align_text";
const wchar_t* const kAttrFont = L"f";
const wchar_t* const kAttrUnit = L"unit";
const wchar_t* const kAttrNumDigits = L"num-digits";
const wchar_t* const kAttrSuppressZeros = L"suppress-zeros";
const wchar_t* const kElemDimLine = L"DimLine";
const wchar_t* const kElemExtLine = L"ExtLine";
const wchar_t* const kAttrLineWidth = L"op-lw";
const wchar_t* const kAttrLineColor = L"op-lc";

void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, QDimStyle::kLogSource, line, QLogger::GetProductVersion());
}

// Adds the child at the writer's current level, so the caller must already have stepped into the
// style element. The colour goes out as a decimal number: pure red, 0x0000FF, is written as 255.
void SaveLine(CMarkup* writer, const wchar_t* tag, const QDimStyle::ColorThickness& line) {
  writer->AddElem(tag);
  writer->SetAttrib(kAttrLineWidth, line.m_width);
  writer->SetAttrib(kAttrLineColor, static_cast<int>(line.m_color));
}

}  // namespace

// The unit code is loaded from XML without a range check, so the default branch serves unknown
// codes as well as unit_mm.
CString QDimStyle::GetUnitAsText() const {
  switch (m_unit) {
    case unit_cm: return L"cm";
    case unit_m: return L"m";
    case unit_km: return L"km";
    case unit_inch: return L"inch";
    case unit_foot: return L"foot";
    default: return L"mm";
  }
}

void QDimStyle::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  // The name is checked before anything is added, so a nameless style leaves the document
  // untouched.
  if (m_name.IsEmpty()) {
    Log(__LINE__);
    return;
  }
  writer->AddElem(TAG_STYLE);
  writer->SetAttrib(kAttrName, m_name);
  writer->SetAttrib(kAttrArrow, m_arrow);
  writer->SetAttrib(kAttrFlel, m_fixedLengthExtLines ? 1 : 0);
  writer->SetAttrib(kAttrOffOri, m_offsetFromOrigin);
  writer->SetAttrib(kAttrLblPos, m_labelPosition);
  writer->SetAttrib(kAttrAlignText, m_alignText ? 1 : 0);
  writer->SetAttrib(kAttrFont, m_font.ToString());
  writer->SetAttrib(kAttrUnit, m_unit);
  writer->SetAttrib(kAttrNumDigits, m_numDigits);
  writer->SetAttrib(kAttrSuppressZeros, m_suppressZeros ? 1 : 0);
  // Without this step the two lines would become siblings of the style instead of its children,
  // and LoadLine would not find them.
  writer->IntoElem();
  SaveLine(writer, kElemDimLine, m_dimLine);
  SaveLine(writer, kElemExtLine, m_extLine);
  writer->OutOfElem();
}

// Every attribute field is overwritten, so the initial values in the class do not survive a
// missing attribute; only a line whose child is missing keeps what it had.
void QDimStyle::FromXml(CMarkup* reader) {
  if (!reader) return;
  m_name = reader->GetAttrib(kAttrName);
  m_arrow = QUtilsConvert::String2Int(reader->GetAttrib(kAttrArrow));
  m_fixedLengthExtLines = QUtilsConvert::String2Bool(reader->GetAttrib(kAttrFlel));
  m_offsetFromOrigin = QUtilsConvert::String2Int(reader->GetAttrib(kAttrOffOri));
  m_labelPosition = QUtilsConvert::String2Int(reader->GetAttrib(kAttrLblPos));
  m_alignText = QUtilsConvert::String2Bool(reader->GetAttrib(kAttrAlignText));
  m_unit = QUtilsConvert::String2Int(reader->GetAttrib(kAttrUnit));
  m_numDigits = QUtilsConvert::String2Int_With_Default(reader->GetAttrib(kAttrNumDigits), 2);
  m_suppressZeros = QUtilsConvert::String2Bool(reader->GetAttrib(kAttrSuppressZeros));
  m_font = EFont::String2Efont(reader->GetAttrib(kAttrFont), 1);
  // The children are sought forward from each other: "DimLine" stands before "ExtLine".
  LoadLine(reader, kElemDimLine, m_dimLine);
  LoadLine(reader, kElemExtLine, m_extLine);
}

// The early return comes before IntoElem, so the reader's level stays balanced whether or not the
// child exists.
void QDimStyle::LoadLine(CMarkup* reader, const CString& child, ColorThickness& line) {
  if (!reader->FindChildElem(child)) {
    Log(__LINE__, child);
    return;
  }
  reader->IntoElem();
  line.m_width = QUtilsConvert::String2Int(reader->GetAttrib(kAttrLineWidth));
  line.m_color = static_cast<COLORREF>(QUtilsConvert::String2Int(reader->GetAttrib(kAttrLineColor)));
  reader->OutOfElem();
}

// The name counts too: two styles that look alike under different names are unequal. A new field
// has to be added here as well as in SaveToXml and FromXml.
bool QDimStyle::operator==(const QDimStyle& o) const {
  return m_extLine == o.m_extLine && m_dimLine == o.m_dimLine && m_name == o.m_name && m_arrow == o.m_arrow &&
         m_fixedLengthExtLines == o.m_fixedLengthExtLines && m_labelPosition == o.m_labelPosition &&
         m_offsetFromOrigin == o.m_offsetFromOrigin && m_unit == o.m_unit && m_font == o.m_font &&
         m_alignText == o.m_alignText && m_suppressZeros == o.m_suppressZeros && m_numDigits == o.m_numDigits;
}
