#pragma once
// The page settings of one drawing, and the program-wide default that new
// drawings copy.
#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"

class CMarkup;

class QSettingsPage {
 public:
  QSettingsPage() = default;
  QSettingsPage(const QSettingsPage&) = default;
  QSettingsPage& operator=(const QSettingsPage&) = default;
  virtual ~QSettingsPage() = default;

  // Orientation of drawings of older versions (1 landscape).
  unsigned int GetPageOriLegacy() const { return m_pageOriLegacy; }
  int SetPageOriLegacy(unsigned int value);
  // Sheets down and across (older versions).
  int GetPagesVer() const { return m_pagesVer; }
  int SetPagesVer(int value);
  int GetPagesHor() const { return m_pagesHor; }
  int SetPagesHor(int value);
  // Background of the page. Setting it also stores it as the default of new
  // drawings when the program's profile is there.
  COLORREF GetPaperColor() const { return m_paperColor; }
  void SetPaperColor(COLORREF color);
  // Only this drawing's background; the default of new drawings stays.
  void SetPaperColorOfDocument(COLORREF color) { m_paperColor = color; }
  // The page frame.
  int GetOramovani() const { return m_frame; }
  int SetOramovani(int value);
  int GetShow_types() const { return m_showTypes; }
  int SetShow_types(int value);
  int GetShow_values() const { return m_showValues; }
  int SetShow_values(int value);
  // Margins in mm (left, top, right, bottom), older versions.
  CRect GetPageMargins() const { return m_pageMargins; }
  void SetPageMargins(const CRect& margins) { m_pageMargins = margins; }
  // Print zoom in percent, older versions.
  int GetRatioTisk() const { return m_printZoom; }
  // View zoom in percent: 5..5000, anything else gives 100.
  int GetZoomView() const { return m_zoomView; }
  void SetZoomView(int zoom);
  bool GetIncludeMargins() const { return m_includeMargins; }
  void SetIncludeMargins(bool include) { m_includeMargins = include; }

  // Adds a "PageSettings" element at the writer's current level.
  void SaveToXml(CMarkup* xml) const;
  // Reads the "PageSettings" child of the reader's current element; nothing
  // changes when there is none. The reader's position is kept.
  void FromXml(CMarkup* xml);

  // The view zoom and the legacy orientation do not count.
  bool operator==(const QSettingsPage& other) const;
  bool operator!=(const QSettingsPage& other) const { return !(*this == other); }

 private:
  unsigned int m_pageOriLegacy = 0;
  int m_pagesVer = 1;
  int m_pagesHor = 1;
  COLORREF m_paperColor = 16777215;
  int m_frame = 1;
  int m_showTypes = 1;
  int m_showValues = 1;
  CRect m_pageMargins{10, 10, 10, 10};
  int m_printZoom = 100;
  int m_zoomView = 100;
  bool m_includeMargins = true;
};
