#pragma once
// A named, reusable look of a drawing object: its line and fill properties and the
// scales of its arrow heads, as the style-copy command takes it and the styles
// library keeps it. Read from and written to the element "Style".
#include "CString.h"
#include "drawing/ObjProps.h"

class CMarkup;

class QStyle {
 public:
  QStyle() = default;
  QStyle(const QStyle&) = default;
  QStyle& operator=(const QStyle&) = default;
  ~QStyle() = default;

  // Adds the element "Style" at the writer's current level: "closed" (closed styles
  // only), "trigger" (the name, when there is one), the arrow scales that are not 1,
  // then the line properties, and for a closed style the fill and hatch as well.
  void SaveToXml(CMarkup* writer) const;
  // Reads the "Style" element the reader is on (it does not search for it). Every
  // member is replaced: what the element leaves out takes its default, so a record
  // read again keeps nothing of what it held before.
  void LoadFromXml(CMarkup* reader);

  CString m_name;
  bool m_closed = false;  // from a closed shape: carries the fill as well as the line
  ObjProps m_props;
  double m_arrowScaleX = 1.0;
  double m_arrowScaleY = 1.0;
};

// Styles look the same when their properties and both arrow scales are equal; the
// name and the closed flag are not compared, so a library keeps one entry per look.
bool operator==(const QStyle& a, const QStyle& b);
bool operator!=(const QStyle& a, const QStyle& b);
