#pragma once
// The base of the pages and layers panels: the hover preview beside the panel. The
// panel's list reports the hovered line (kMsgHover); the panel shows that line's
// preview, left or right of itself, whichever side has more room up to the main
// window's edge; a timer, and the pointer leaving the panel, hide it again once the
// pointer is outside the panel. The timer runs only while a preview is shown.
#include <wx/panel.h>
#include <wx/timer.h>

class QDlgPagePreview;

class QPanel_With_Preview : public wxPanel {
 public:
  static constexpr int kMsgHover = 0x800E;
  static constexpr int kPreviewWidth = 300, kPreviewHeight = 200, kPreviewGap = 10;

  QPanel_With_Preview(wxWindow* parent, int timerId, int timerMs);
  ~QPanel_With_Preview() override;

  // Shows the preview of the line (each panel fills it).
  virtual void ShowPreview(int index) = 0;

  // Where the preview goes, in screen coordinates, beside a panel in the main window:
  // at the panel's top, 10 pixels right of the panel when its right edge is farther from
  // the main window's right edge than its left edge is from the main window's left edge,
  // else (ties too) 10 pixels left of it.
  static wxRect PlacePreview(const wxRect& panel, const wxRect& mainWindow);

  // The preview window: null until first shown.
  QDlgPagePreview* GetPreview() const { return m_preview; }
  bool IsPreviewShown() const { return m_shown; }
  // The timer that hides the preview runs only while a preview is shown.
  bool IsTimerRunning() const { return m_timer.IsRunning(); }
  // Hides the preview when the pointer is outside the panel (what the timer does).
  void HideIfLeft();

 protected:
  // Creates the preview on first use, places it beside the panel and shows it; the
  // caller then sets its index and mode.
  QDlgPagePreview* PlaceAndShowPreview();

 private:
  wxTimer m_timer;
  int m_timerMs = 0;
  QDlgPagePreview* m_preview = nullptr;
  bool m_shown = false;
  wxRect m_placement;
};
