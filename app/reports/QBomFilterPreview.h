#pragma once
// The live test of the bill-of-materials name filters: which names of a set (the symbols
// of the diagram, or the symbol paths of the library) pass the include and exclude texts,
// by the rule the bill of materials applies, and how many of how many.
#include <set>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

class QBomFilterPreview {
 public:
  // The colours of passing and failing names: chartreuse and pink.
  static constexpr COLORREF kPassColour = RGB(127, 255, 0);
  static constexpr COLORREF kFailColour = RGB(255, 192, 203);

  struct Line {
    const CString* text;  // in the set tested; valid while the set is
    bool passes;
  };

  // Tests every name of the set in its order. With onlyPassing the lines are the passing
  // names only, else every name with its result.
  void Run(const CString& include, const CString& exclude, const std::set<CString>& names, bool onlyPassing);

  const std::vector<Line>& GetLines() const { return m_lines; }
  int GetPassed() const { return m_passed; }
  int GetTotal() const { return m_total; }
  // "passed / total".
  CString GetCounter() const;

 private:
  std::vector<Line> m_lines;
  int m_passed = 0;
  int m_total = 0;
};
