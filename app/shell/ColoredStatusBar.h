#pragma once
// The main frame's status bar: a message pane that highlights a new message for
// 600 ms (light yellow, light red for a severe one) and then keeps it on the normal
// background; a lasting alert beside it, shown (light red) only while something stands
// that the user must not lose sight of; a pane for page and coordinates; the lock-key
// indicators.
#include <wx/statusbr.h>
#include <wx/timer.h>

#include "CString.h"

class CColoredStatusBarCtrl : public wxStatusBar {
 public:
  enum Pane { kMessage = 0, kAlert = 1, kCoordinates = 2, kCaps = 3, kNum = 4, kScroll = 5 };
  static constexpr int kHighlightMs = 600;

  explicit CColoredStatusBarCtrl(wxWindow* parent);

  // Shows the text in the message pane, highlighted by its severity (none for an
  // empty text); the highlight lasts 600 ms from the latest message.
  int SetMessage(const CString& text, bool severe);
  // The message pane's text without highlight (prompts).
  void SetPrompt(const CString& text);
  const CString& GetMessage() const { return m_text; }
  bool IsHighlighted() const { return m_highlight; }
  // Whether the text shown is a severe message (a prompt is not).
  bool IsSevere() const { return m_severe; }
  // The colour the message pane is painted with now.
  wxColour GetMessageColour() const;
  // Ends the highlight now (as the timer does).
  void EndHighlight();
  // Shows the mark in the alert pane, which stays until an empty mark takes it back
  // (no message or prompt replaces it); details become its tooltip. The pane takes no room
  // while it has no mark.
  void SetAlert(const CString& mark, const CString& details);
  const CString& GetAlert() const { return m_alert; }
  const CString& GetAlertDetails() const { return m_alertDetails; }
  // Shows the page name and what follows it (the coordinates) in the coordinates pane;
  // a page name too long for the pane is shortened in the middle ("…"), so the text
  // after it always shows whole.
  void SetPageText(const CString& page, const CString& after);
  // The tooltip of the pane at a point of the bar; empty where there is none.
  wxString TooltipAt(const wxPoint& pt) const;
  // Brings the lock-key indicators up to date.
  void UpdateLockKeys();
  // The toolkit's colours and font of a status bar, learnt once: the toolkit looks them up
  // in its theme each time they are asked, which every paint and every measuring does.
  wxVisualAttributes GetDefaultAttributes() const override;

 protected:
  void DrawField(wxDC& dc, int i, int textHeight) override;
  // A message shows at once (it may come just before a lengthy operation), but during a
  // drag (a window holds the mouse) and in the other panes (the coordinates at every move
  // of the pointer, the lock keys) with the next paint of the window, as the drawing
  // does.
  void DoUpdateStatusText(int number) override;

 private:
  void OnTimer(wxTimerEvent& event);
  void OnMotion(wxMouseEvent& event);

  bool m_highlight = false;
  wxTimer m_timer;
  CString m_text;
  bool m_severe = false;
  CString m_alert;
  CString m_alertDetails;
};
