/*
 * Keeps one preview window for a panel and decides when it is on screen. A hover message from the
 * list reaches the derived class's ShowPreview, which can call PlaceAndShowPreview to position the
 * window and start the timer. Each tick then runs HideIfLeft until the preview is hidden, and that
 * stops the timer.
 */
#include "panels/QPanel_With_Preview.h"

#include <cstdlib>

#include <wx/app.h>
#include <wx/utils.h>

#include "panels/QDlgPagePreview.h"
#include "shell/PrivateMessage.h"

QPanel_With_Preview::QPanel_With_Preview(wxWindow* parent, int timerId, int timerMs)
    : wxPanel(parent, wxID_ANY), m_timer(this, timerId) {
  Bind(EVT_PRIVATE_MESSAGE, [this](wxCommandEvent& e) { ShowPreview(e.GetInt()); }, kMsgHover);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HideIfLeft(); }, timerId);
  // The timer runs while a preview is shown: a program left alone is not woken by it.
  m_timerMs = timerMs;
}

QPanel_With_Preview::~QPanel_With_Preview() {
  m_timer.Stop();
  // The preview is normally a child of the top-level window, so it would outlive the panel unless
  // destroyed here.
  if (m_preview) m_preview->Destroy();
}

wxRect QPanel_With_Preview::PlacePreview(const wxRect& panel, const wxRect& main) {
  const int toRight = std::abs(main.GetRight() - panel.GetRight());
  const int toLeft = std::abs(panel.GetLeft() - main.GetLeft());
  // With a main window spanning 0 to 999 and a panel 0 to 199, the distances are 800 and 0, so x
  // is 199 + 1 + 10 = 210.
  const int x = toRight > toLeft ? panel.GetRight() + 1 + kPreviewGap : panel.GetLeft() - kPreviewGap - kPreviewWidth;
  return wxRect(x, panel.GetTop(), kPreviewWidth, kPreviewHeight);
}

QDlgPagePreview* QPanel_With_Preview::PlaceAndShowPreview() {
  wxWindow* main = wxGetTopLevelParent(this);
  if (!m_preview) m_preview = new QDlgPagePreview(main ? main : this);
  m_placement = PlacePreview(GetScreenRect(), main ? main->GetScreenRect() : GetScreenRect());
  m_preview->SetSize(m_placement);
  if (!m_preview->IsShown()) m_preview->Show();
  m_shown = true;
  if (!m_timer.IsRunning()) m_timer.Start(m_timerMs);
  return m_preview;
}

void QPanel_With_Preview::HideIfLeft() {
  if (!m_shown || m_placement.IsEmpty() || !m_preview || !m_preview->IsShown()) {
    m_timer.Stop();
    return;
  }
  const wxPoint pointer = ScreenToClient(wxGetMousePosition());
  if (GetClientRect().Contains(pointer)) return;
  m_preview->Hide();
  m_shown = false;
  m_timer.Stop();
}
