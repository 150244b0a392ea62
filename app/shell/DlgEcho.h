#pragma once
// The short message that closes itself: a borderless modal box at the top left of
// the main window, large bold blue type on warm yellow. It ends at the 10th tick of
// its 100 ms timer or at the 31st mouse move over it, whichever comes first.
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "CString.h"

class QDlgEcho : public wxDialog {
 public:
  static constexpr int kTimerMs = 100;
  static constexpr int kTicks = 10;
  static constexpr int kMoves = 31;

  explicit QDlgEcho(wxWindow* parent);

  // The message; markup of the library ("<Bold>", "<Run Foreground='Red'>" ...) takes effect.
  CString m_text;

  int ShowModal() override;
  int GetTicks() const { return m_ticks; }
  int GetMoves() const { return m_moves; }
  wxStaticText* GetMessageLabel() const { return m_label; }

 private:
  void OnTimer(wxTimerEvent& event);
  void OnMotion(wxMouseEvent& event);

  wxStaticText* m_label;
  wxTimer m_timer;
  int m_ticks = 0;
  int m_moves = 0;
};

// The library's inline markup as Pango markup for wx labels: <Bold>, <Italic>,
// <Underline>, <LineBreak/>, <Run Foreground='c'>; other tags are dropped; text outside
// tags may hold the entities &amp; &lt; &gt; &apos; &quot; and is escaped.
wxString LibraryMarkupToWx(const CString& text);
