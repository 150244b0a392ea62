/*
 * Trims a copy of the piece, and puts a blank before it only when text is already there.
 */
#include "foundation/StringBuilder.h"

void StringBuilder::Add(const CString& piece) {
  CString p(piece);
  p.Trim();
  if (p.IsEmpty()) return;
  if (!m_text.IsEmpty()) m_text += L' ';
  m_text += p;
}
