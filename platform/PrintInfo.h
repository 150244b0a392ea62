#pragma once
// What a print job tells the code that prints one sheet: the sheet being printed, the
// range of sheets and the rectangle to draw in (logical units of the printer's context).
// The range the job may print (minimum to maximum) holds the range chosen (from and to);
// a from or to page that was never set follows the minimum or maximum.
#include "Geometry.h"
#include "WinTypes.h"

class CPrintInfo {
 public:
  UINT GetMinPage() const { return m_minPage; }
  void SetMinPage(UINT page) { m_minPage = page; }
  UINT GetMaxPage() const { return m_maxPage; }
  void SetMaxPage(UINT page) { m_maxPage = page; }
  UINT GetFromPage() const { return m_fromPage ? m_fromPage : m_minPage; }
  void SetFromPage(UINT page) { m_fromPage = page; }
  UINT GetToPage() const { return m_toPage ? m_toPage : m_maxPage; }
  void SetToPage(UINT page) { m_toPage = page; }

  // The sheet being printed, from 1.
  UINT m_nCurPage = 1;
  // Where the sheet's contents go.
  CRect m_rectDraw;
  bool m_bPreview = false;
  // Printed without asking the user (no print dialog).
  bool m_bDirect = false;
  // The print dialog's range is the page numbers from and to (not all pages).
  bool m_bPageNumbers = false;
  // Set to false by the printing code to end the job early.
  bool m_bContinuePrinting = true;

 private:
  UINT m_minPage = 1;
  UINT m_maxPage = 0xFFFF;
  UINT m_fromPage = 0;
  UINT m_toPage = 0;
};
