// The window side of the translator: titles and control captions of dialogs and
// pages. Laid out with wxWidgets, a dialog's controls may sit inside plain panels
// and group boxes; those count as the dialog's own controls. Windows inside other
// controls, other top-level windows and translated pages (which translate
// themselves when they open) are left alone.
#include <algorithm>
#include <memory>

#include <wx/wx.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <glib-object.h>

#include "ui/QDlgTranslator.h"
#include "ui/QPPageTranslator.h"
#include "foundation/QTranslator.h"
#include "foundation/QUiText.h"
#include "ui/TranslatorWindows.h"

namespace translator_windows {

bool IsLayoutContainer(const wxWindow* w) {
  if (w->IsTopLevel()) return false;
  if (dynamic_cast<const QPPageTranslator*>(w)) return false;
  return dynamic_cast<const wxStaticBox*>(w) || dynamic_cast<const wxPanel*>(w);
}

void ForEachControl(wxWindow* parent, const std::function<void(wxWindow*)>& fn) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || dynamic_cast<QPPageTranslator*>(child)) continue;
    fn(child);
    if (IsLayoutContainer(child)) ForEachControl(child, fn);
  }
}

namespace {

void GrowToFitNow(wxWindow* window) {
  wxWindow* top = wxGetTopLevelParent(window);
  for (wxWindow* w = window; w; w = w->GetParent()) {
    w->InvalidateBestSize();
    if (w == top) break;
  }
  if (window != top) {
    // In a window that scrolls (a form in a pane) it takes the room it needs.
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(window->GetParent())) scrolled->FitInside();
    window->Layout();
  }
  if (!top || !top->GetSizer()) return;
  // A form shown in a pane of the main window makes do with the pane's room: showing a
  // pane never resizes the main window.
  if (window != top && !dynamic_cast<wxDialog*>(top)) return;
  const wxSize fit = top->GetSizer()->ComputeFittingWindowSize(top);
  const wxSize now = top->GetSize();
  const wxSize grown(std::max(now.x, fit.x), std::max(now.y, fit.y));
  const wxSize min = top->GetMinSize();
  if (min != wxDefaultSize) top->SetMinSize(wxSize(std::max(min.x, fit.x), std::max(min.y, fit.y)));
  if (grown != now) top->SetSize(grown);
  top->Layout();
}

// Forgets the measured sizes of the window and of every window inside it.
void ForgetBestSizes(wxWindow* window) {
  window->InvalidateBestSize();
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) ForgetBestSizes(child);
}

// Lays the window out again once GTK has restyled it for a new font. GTK restyles
// controls only in a layout pass of their top-level window, after the styles and just
// before it gives the controls their sizes; until then they measure with the old font.
// Laid out at that moment, with the sizes of the new font, no control is given less
// room than it needs (which GTK refuses with a warning, and which cuts its text).
class RelayoutOnRestyle {
 public:
  static void Connect(wxWindow* window) {
    wxWindow* top = wxGetTopLevelParent(window);
    gpointer styled = window->m_wxwindow ? window->m_wxwindow : window->m_widget;
    if (!top || !top->m_widget || !styled) return;
    auto state = std::make_shared<RelayoutOnRestyle>();
    state->m_window = window;
    state->m_top = top->m_widget;
    state->m_styled = styled;
    state->m_restyled = g_signal_connect_data(styled, "style-updated", G_CALLBACK(&OnRestyled), Hold(state),
                                              &Release, GConnectFlags(0));
    state->m_checkResize = g_signal_connect_data(state->m_top, "check-resize", G_CALLBACK(&OnCheckResize),
                                                 Hold(state), &Release, GConnectFlags(0));
  }

 private:
  using State = std::shared_ptr<RelayoutOnRestyle>;
  static gpointer Hold(const State& state) { return new State(state); }
  static void Release(gpointer data, GClosure*) { delete static_cast<State*>(data); }

  static void OnRestyled(gpointer, gpointer data) { (*static_cast<State*>(data))->m_seen = true; }

  // Between the styles and the sizes of the layout pass.
  static void OnCheckResize(gpointer, gpointer data) {
    const State state = *static_cast<State*>(data);
    wxWindow* window = state->m_window.get();
    if (window && !state->m_seen) return;
    g_signal_handler_disconnect(state->m_top, state->m_checkResize);
    // A window that is gone took its widget and the handler with it.
    if (!window) return;
    g_signal_handler_disconnect(state->m_styled, state->m_restyled);
    ForgetBestSizes(window);
    GrowToFitNow(window);
  }

  wxWeakRef<wxWindow> m_window;
  gpointer m_top = nullptr;
  gpointer m_styled = nullptr;
  gulong m_restyled = 0;
  gulong m_checkResize = 0;
  bool m_seen = false;
};

}  // namespace

void RelayoutWhenRestyled(wxWindow* window) { RelayoutOnRestyle::Connect(window); }

void GrowToFit(wxWindow* window) {
  GrowToFitNow(window);
  RelayoutWhenRestyled(window);
  // Sizes of native controls follow a font change only once the toolkit has
  // restyled them; a queued call is dropped when the window goes first.
  window->CallAfter([window] {
    ForgetBestSizes(window);
    GrowToFitNow(window);
  });
}

wxString ToWx(const CString& s) { return wxString(s.GetString()); }
CString FromWx(const wxString& s) { return CString(s.ToStdWstring()); }

}  // namespace translator_windows

namespace {

using translator_windows::FromWx;
using translator_windows::ToWx;

// Static texts, buttons of every kind and group boxes carry translatable captions
// (edit fields, lists and the like do not).
bool HasTranslatableCaption(const wxWindow* w) {
  return dynamic_cast<const wxStaticText*>(w) || dynamic_cast<const wxButton*>(w) ||
         dynamic_cast<const wxToggleButton*>(w) || dynamic_cast<const wxCheckBox*>(w) ||
         dynamic_cast<const wxRadioButton*>(w) || dynamic_cast<const wxStaticBox*>(w);
}

void TranslateControls(const CConfig& config, wxWindow* window) {
  auto translate = [&](const wxString& caption) {
    return ToWx(config.Get(L"dialog", FromWx(caption), FromWx(caption)));
  };
  translator_windows::ForEachControl(window, [&](wxWindow* w) {
    if (auto* radio = dynamic_cast<wxRadioBox*>(w)) {
      // A radio box is a group box with its radio buttons in one control.
      if (!radio->GetLabel().empty()) radio->SetLabel(translate(radio->GetLabel()));
      for (unsigned i = 0; i < radio->GetCount(); ++i)
        if (!radio->GetString(i).empty()) radio->SetString(i, translate(radio->GetString(i)));
      return;
    }
    if (!HasTranslatableCaption(w)) return;
    const wxString caption = w->GetLabel();
    if (caption.empty()) return;
    const wxString text = translate(caption);
    if (text != caption) w->SetLabel(text);
  });
  if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(window)) {
    tlw->SetTitle(ToWx(QUiText::WindowTitle(FromWx(translate(tlw->GetTitle())))));
  } else if (!window->GetLabel().empty()) {
    window->SetLabel(translate(window->GetLabel()));
  }
}

}  // namespace

void QTranslator::TranslateDialog(wxWindow* dialog) const {
  if (dialog) TranslateControls(m_config, dialog);
}

void QTranslator::TranslateWnd(wxWindow* wnd) const {
  if (wnd) TranslateControls(m_config, wnd);
}
