#pragma once
// A line type: a named dash pattern with which outlines are drawn, and the pen
// made from it.
//
// Header: name "," description (the form in which documents and files store it).
// Pattern: "A" and comma-separated lengths, alternately of a dash (positive) and
// a gap (negative), 0 being a dot; "A,.5,-.25". An empty pattern is a continuous
// line. At a line-type scale of 1.0 a length of 1 is 100 document units.
#include <vector>

#include "CString.h"
#include "WinTypes.h"

class CPen;

class QLin {
 public:
  QLin();
  QLin(const QLin& other) = default;
  QLin& operator=(const QLin& other) = default;
  virtual ~QLin();

  // Sets the line type from a header and a pattern. The header's first comma-separated
  // piece becomes the name, the second (when there is one) the description; a
  // description already held stays when the header has no second piece. 1 on success;
  // 0 (logged, nothing changed) for an empty header.
  int Init(const CString& head, const CString& body);

  CString GetName() const { return m_name; }
  CString GetDesc() const { return m_desc; }
  CString GetBody() const { return m_body; }
  // name "," description
  CString GetHead() const;

  bool IsContinuous() const { return m_body.IsEmpty(); }
  // The pattern is longer than 3 characters.
  bool Is_Valid_Body() const { return m_body.GetLength() > 3; }
  // False for null; otherwise the names and the patterns are equal (letter case counts).
  bool Equals(const QLin* other) const;

  // The pen's end cap of a line ending: 1 square, 2 flat, anything else round.
  static int LineType2PenstyleEndCap(int cap);

  // Creates the pen of this line type: width in logical units, the colour, the
  // line-type scale and the line ending (0 plain, 1 square, 2 flat, 3 round). A
  // pattern that yields fewer than two dash lengths (or none at this scale) gives a
  // continuous pen. True when the pen was created.
  bool MakePen(CPen& pen, int width, COLORREF colour, double scale, int cap) const;

  // The dash lengths of the pattern at a scale, as the pen uses them: |length| ×
  // Round(scale × 100), truncated. Empty (and logged) when Round(scale × 100) lies
  // outside 5..500 or a length is not a number; empty for a continuous pattern.
  std::vector<DWORD> GetStyleArray(double scale) const;

 private:
  CString m_name;
  CString m_desc;
  CString m_body;
};

// Equal when name, description and pattern are equal (letter case counts).
bool operator==(const QLin& a, const QLin& b);
bool operator!=(const QLin& a, const QLin& b);
