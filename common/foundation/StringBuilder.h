#pragma once
// Joins pieces of text with single blanks: each piece is trimmed of white
// space, empty pieces are skipped.
#include "CString.h"

class StringBuilder {
 public:
  StringBuilder& operator+=(const CString& piece) { Add(piece); return *this; }
  void Add(const CString& piece);
  operator CString() const { return m_text; }

 private:
  CString m_text;
};
