#pragma once
// What a print job tells the code that prints one sheet: the sheet being printed, the
// range of sheets and the rectangle to draw in (logical units of the printer's context).
#include "Geometry.h"
#include "WinTypes.h"

class CPrintInfo {
 public:
  UINT GetMinPage() const { return m_minPage; }
  void SetMinPage(UINT page) { m_minPage = page; }
  UINT GetMaxPage() const { return m_maxPage; }
  void SetMaxPage(UINT page) { m_maxPage = page; }
  UINT GetFromPage() const { return m_minPage; }
  UINT GetToPage() const { return m_maxPage; }

  // The sheet being printed, from 1.
  UINT m_nCurPage = 1;
  // Where the sheet's contents go.
  CRect m_rectDraw;
  bool m_bPreview = false;
  // Set to false by the printing code to end the job early.
  bool m_bContinuePrinting = true;

 private:
  UINT m_minPage = 1;
  UINT m_maxPage = 0xFFFF;
};
