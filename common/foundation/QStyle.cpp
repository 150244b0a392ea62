/*
 * Writes a style as one element and reads it back, with the closed flag deciding whether fill
 * properties go along with the line. Loading assumes the reader already stands on the element.
 */
#include "foundation/QStyle.h"

#include "Markup.h"
#include "drawing/DrawPoly.h"

namespace {

const wchar_t* const kElemStyle = L"Style";
const wchar_t* const kAttrClosed = L"closed";
const wchar_t* const kAttrName = L"trigger";

}  // namespace

void QStyle::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemStyle);
  if (m_closed) writer->SetAttrib(kAttrClosed, L"1");
  if (!m_name.IsEmpty()) writer->SetAttrib(kAttrName, m_name);
  QPoly::Save_Arrow_Scale_Static(writer, m_arrowScaleX, m_arrowScaleY);
  if (m_closed) {
    m_props.SaveToXml(writer);
  } else {
    m_props.SaveLineToXml(writer);
  }
}

void QStyle::LoadFromXml(CMarkup* reader) {
  if (!reader) return;
  // The presence of the attribute is the flag, as the writer leaves it out for an open style.
  m_closed = !reader->GetAttrib(kAttrClosed).IsEmpty();
  m_name = reader->GetAttrib(kAttrName);
  // The writer leaves out scales of 1, so an absent scale is 1, not what this
  // record held before.
  m_arrowScaleX = 1.0;
  m_arrowScaleY = 1.0;
  QPoly::Arrow_Scales_FromXml(reader, m_arrowScaleX, m_arrowScaleY);
  // Starts again before the first child, so that the properties are read from the beginning of the
  // element.
  reader->ResetChildPos();
  m_props = ObjProps::FromTokens(reader);
}

bool operator==(const QStyle& a, const QStyle& b) {
  return a.m_props == b.m_props && a.m_arrowScaleX == b.m_arrowScaleX && a.m_arrowScaleY == b.m_arrowScaleY;
}

bool operator!=(const QStyle& a, const QStyle& b) { return !(a == b); }
