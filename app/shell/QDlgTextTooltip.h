#pragma once
// A one-line tooltip of our own: the text in a light yellow box with a slightly darker
// 4-pixel rim, its top-left corner at a screen point and sized to the text. The owner
// keeps one for as long as it lives, shows texts in it, hides it and destroys it; the
// last text stays readable while the window is hidden, so the owner can tell whether a
// new text differs. The text is measured and painted with the same font.
#include <wx/popupwin.h>

#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"
#include "dlg/QCanvas.h"

class CFont;

class QDlgTextTooltip : public wxPopupWindow, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 1409, kIdCanvas = 213;
  static constexpr int kRim = 4;
  static constexpr COLORREF kRimColour = RGB(255, 255, 212), kInnerColour = RGB(255, 255, 242);

  // Created hidden.
  explicit QDlgTextTooltip(wxWindow* parent);
  ~QDlgTextTooltip() override;

  // Stores the text, moves the window's top-left corner to the screen point and sizes it
  // 8 pixels wider and taller than the text; shows it when hidden (a shown tooltip is
  // moved in place) and repaints it.
  void ShowText(const CString& text, const wxPoint& screen);
  // The text last shown, also while the window is hidden.
  CString GetText() const { return m_text; }
  // The size of the text on one line, in pixels, with the tooltip's font.
  CSize MeasureText(const CString& text) const;

  QCanvas* GetCanvas() const { return m_canvas; }

  // QCanvasPainter: the rim, the inner box and the text centred at its top.
  void Paint(CDC* dc, const CRect& client) override;

 private:
  // The canvas covers the whole client area.
  void FitCanvas();
  // The tooltip's font, made for the device context.
  void MakeFont(CFont& font, CDC* dc) const;

  QCanvas* m_canvas = nullptr;
  CString m_text;
};
