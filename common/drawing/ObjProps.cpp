/*
 * Carries an object's outline and fill settings between memory and XML, and compares two sets of
 * them. FromTokens starts from the member defaults and overrides what the reader's element holds,
 * while the save methods leave out line settings that equal those defaults, so both directions
 * depend on the same default values. SaveToXml writes the line group first, which puts the line
 * type child ahead of the hatch child, the order in which FromTokens searches for them.
 */
#include "drawing/ObjProps.h"

#include "Markup.h"
#include "foundation/QUtilsConvert.h"

namespace {

// Element and attribute names.
const wchar_t* const kElemLineType = L"op-lt";
const wchar_t* const kAttrHead = L"head";
const wchar_t* const kAttrBody = L"body";
const wchar_t* const kAttrLineWidth = L"op-lw";
const wchar_t* const kAttrLineColor = L"op-lc";
const wchar_t* const kAttrFill = L"op-fd";
const wchar_t* const kAttrFillColor = L"op-fc";
const wchar_t* const kAttrArrowType = L"op-at";
const wchar_t* const kElemHatch = L"hatch";
const wchar_t* const kAttrHatchType = L"type";
const wchar_t* const kAttrHatchPenSize = L"penSize";
const wchar_t* const kAttrHatchSpacing = L"spacing";
const wchar_t* const kAttrHatchOffsetX = L"offSetX";
const wchar_t* const kAttrHatchOffsetY = L"offSetY";
const wchar_t* const kAttrContour = L"op-contour2";
const wchar_t* const kAttrInsulation = L"op-insulation";
const wchar_t* const kAttrLineScale = L"op-line-scale";
const wchar_t* const kAttrLineEnd = L"end";
const wchar_t* const kAttrSymbolColor = L"c";

CString Decimal(int v) { return FormatString(L"%d", v); }
// A colour as the decimal integer of its COLORREF.
CString Decimal(COLORREF c) { return Decimal(static_cast<int>(c)); }

// Sets value from the attribute when it is present and not empty.
template <class T, class F>
void ReadIfSet(const CMarkup* reader, const wchar_t* name, T& value, F convert) {
  // A missing attribute and an empty one both give an empty string, so convert never sees empty
  // text and value keeps what it held before.
  const CString text = reader->GetAttrib(name);
  if (!text.IsEmpty()) value = convert(text);
}

}  // namespace

void ObjProps::SetBrush(bool on) {
  if (on) {
    m_flags = static_cast<BYTE>(m_flags | kFlagFill);
  } else {
    m_flags = static_cast<BYTE>(m_flags & ~kFlagFill);
  }
}

// An ending of 3 on flags of 2 (fill on) gives 2 | 12 = 14; an ending of 5 is cut to 1 by the mask
// and cannot spill into higher bits.
void ObjProps::SetLineEnding(int ending) {
  // Only the two bits of the end cap change, whatever the value holds beyond them.
  m_flags = static_cast<BYTE>((m_flags & ~0x0C) | ((ending & 3) << 2));
}

// The fill flag is not looked at, so a caller has to ask GetBrush first. With the default style,
// BS_SOLID, GDI ignores the hatch value.
LOGBRUSH ObjProps::GetLogBrush() const {
  return LOGBRUSH{static_cast<UINT>(m_fillStyle), m_fillColor, static_cast<ULONG_PTR>(m_fillHatch)};
}

ObjProps ObjProps::FromTokens(CMarkup* reader) {
  ObjProps p;
  if (!reader) return p;
  const auto toInt = [](const CString& s) { return QUtilsConvert::String2Int(s); };
  const auto toColor = [](const CString& s) { return static_cast<COLORREF>(QUtilsConvert::String2Int(s)); };

  if (reader->FindChildElem(kElemLineType)) {
    // GetAttrib reads the current element, so the reader steps into the child and back out;
    // without OutOfElem the attributes below would be looked up on the child.
    reader->IntoElem();
    p.m_lin.Init(reader->GetAttrib(kAttrHead), reader->GetAttrib(kAttrBody));
    reader->OutOfElem();
  }

  ReadIfSet(reader, kAttrLineWidth, p.m_lineWidth, [](const CString& s) { return QNumber(QUtilsConvert::String2Double(s)); });
  ReadIfSet(reader, kAttrLineColor, p.m_lineColor, toColor);
  const CString fill = reader->GetAttrib(kAttrFill);
  if (!fill.IsEmpty()) p.SetBrush(QUtilsConvert::String2Int(fill) == 1);
  ReadIfSet(reader, kAttrFillColor, p.m_fillColor, toColor);
  ReadIfSet(reader, kAttrArrowType, p.m_arrowType, toInt);

  if (reader->FindChildElem(kElemHatch)) {  // searched after "op-lt"
    reader->IntoElem();
    ReadIfSet(reader, kAttrHatchType, p.m_hatchType, toInt);
    ReadIfSet(reader, kAttrHatchPenSize, p.m_hatchPenSize, toInt);
    ReadIfSet(reader, kAttrHatchSpacing, p.m_hatchSpacing, toInt);
    ReadIfSet(reader, kAttrHatchOffsetX, p.m_hatchOffsetX, toInt);
    ReadIfSet(reader, kAttrHatchOffsetY, p.m_hatchOffsetY, toInt);
    reader->OutOfElem();
  }

  const CString contour = reader->GetAttrib(kAttrContour);
  // The attribute's presence is the switch and its value the colour, so black, written as 0, still
  // turns the contour on. Insulation works the same way.
  if (!contour.IsEmpty()) {
    p.m_contour = true;
    p.m_contourColor = toColor(contour);
  }
  const CString insulation = reader->GetAttrib(kAttrInsulation);
  if (!insulation.IsEmpty()) {
    p.m_insulation = true;
    p.m_insulationColor = toColor(insulation);
  }
  ReadIfSet(reader, kAttrLineScale, p.m_lineScale, [](const CString& s) { return QUtilsConvert::String2Double(s); });
  const CString end = reader->GetAttrib(kAttrLineEnd);
  if (!end.IsEmpty()) p.SetLineEnding(QUtilsConvert::String2Int(end));
  return p;
}

void ObjProps::SaveLineToXml(CMarkup* writer) const {
  if (!writer) return;
  if (!m_lin.IsContinuous() && m_lin.Is_Valid_Body()) {
    writer->AddChildElem(kElemLineType);
    writer->SetChildAttrib(kAttrHead, m_lin.GetHead());
    writer->SetChildAttrib(kAttrBody, m_lin.GetBody());
  }
  // These literals repeat the member defaults of the class. If a default changed on one side only,
  // an object saved without the attribute would read back with a different value.
  if (m_lineWidth != 2) writer->SetAttrib(kAttrLineWidth, m_lineWidth.ToString());
  if (m_lineColor != 0) writer->SetAttrib(kAttrLineColor, Decimal(m_lineColor));
  if (m_arrowType != 0) writer->SetAttrib(kAttrArrowType, Decimal(m_arrowType));
  if (m_contour) writer->SetAttrib(kAttrContour, Decimal(m_contourColor));
  if (m_insulation) writer->SetAttrib(kAttrInsulation, Decimal(m_insulationColor));
  if (m_lineScale != 1.0) writer->SetAttrib(kAttrLineScale, FormatString(L"%.3f", m_lineScale));
  if (GetLineEnding() != 0) writer->SetAttrib(kAttrLineEnd, Decimal(GetLineEnding()));
}

void ObjProps::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  SaveLineToXml(writer);
  // The fill colour is written only while the fill is on; otherwise it reads back as the default
  // colour.
  if (GetBrush()) {
    writer->SetAttrib(kAttrFill, L"1");
    writer->SetAttrib(kAttrFillColor, Decimal(m_fillColor));
  }
  if (m_hatchType != -1) {
    writer->AddChildElem(kElemHatch);
    writer->SetChildAttrib(kAttrHatchType, m_hatchType);
    writer->SetChildAttrib(kAttrHatchPenSize, m_hatchPenSize);
    writer->SetChildAttrib(kAttrHatchSpacing, m_hatchSpacing);
    writer->SetChildAttrib(kAttrHatchOffsetX, m_hatchOffsetX);
    writer->SetChildAttrib(kAttrHatchOffsetY, m_hatchOffsetY);
  }
}

// The line colour goes under its own attribute name and through Color2String, not as the decimal
// number that SaveLineToXml writes.
void ObjProps::SaveToXml_CElem(CMarkup* writer) const {
  if (!writer) return;
  if (m_lineColor != 0) writer->SetAttrib(kAttrSymbolColor, QUtilsConvert::Color2String(m_lineColor));
  if (GetBrush()) {
    writer->SetAttrib(kAttrFill, L"1");
    writer->SetAttrib(kAttrFillColor, Decimal(m_fillColor));
  }
}

// Members without a visible effect count too, such as the contour colour while the contour is off.
// A new member has to be added here, or sets that differ in it compare as equal.
bool operator==(const ObjProps& a, const ObjProps& b) {
  return a.m_contourColor == b.m_contourColor && a.m_contour == b.m_contour && a.m_flags == b.m_flags &&
         a.m_hatchOffsetX == b.m_hatchOffsetX && a.m_hatchOffsetY == b.m_hatchOffsetY &&
         a.m_hatchPenSize == b.m_hatchPenSize && a.m_hatchSpacing == b.m_hatchSpacing &&
         a.m_hatchType == b.m_hatchType && a.m_insulationColor == b.m_insulationColor &&
         a.m_insulation == b.m_insulation && a.m_lin.Equals(&b.m_lin) && a.m_lineScale == b.m_lineScale &&
         a.m_fillColor == b.m_fillColor && a.m_fillHatch == b.m_fillHatch && a.m_fillStyle == b.m_fillStyle &&
         a.m_arrowType == b.m_arrowType && a.m_lineColor == b.m_lineColor && a.m_lineWidth == b.m_lineWidth;
}

bool operator!=(const ObjProps& a, const ObjProps& b) { return !(a == b); }
