#pragma once
// The modal boxes on the screen, whether the desktop's own message boxes (which wx
// does not list) or the toolkit's dialogs: where one is, and every one cancelled so that
// a failing test never hangs. The toolkit's functions are found in the running program.
#include <dlfcn.h>
#include <glib-object.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

namespace testutil {

// The screen rectangle of a modal window on the screen; false while none is shown.
inline bool ShownModalBox(wxRect& rect) {
  struct Area {
    int x, y, width, height;
  };
  const auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
  auto toplevels = reinterpret_cast<GList* (*)()>(fn("gtk_window_list_toplevels"));
  auto visible = reinterpret_cast<gboolean (*)(void*)>(fn("gtk_widget_get_visible"));
  auto modal = reinterpret_cast<gboolean (*)(void*)>(fn("gtk_window_get_modal"));
  auto area = reinterpret_cast<void (*)(void*, Area*)>(fn("gtk_widget_get_allocation"));
  auto gdkWindow = reinterpret_cast<void* (*)(void*)>(fn("gtk_widget_get_window"));
  auto origin = reinterpret_cast<int (*)(void*, int*, int*)>(fn("gdk_window_get_origin"));
  if (!toplevels || !visible || !modal || !area || !gdkWindow || !origin) return false;
  bool found = false;
  GList* windows = toplevels();
  for (GList* w = windows; w && !found; w = w->next) {
    if (!visible(w->data) || !modal(w->data) || !gdkWindow(w->data)) continue;
    int ox = 0, oy = 0;
    origin(gdkWindow(w->data), &ox, &oy);
    Area size{};
    area(w->data, &size);
    if (size.width < 20 || size.height < 20) continue;
    rect = wxRect(ox, oy, size.width, size.height);
    found = true;
  }
  g_list_free(windows);
  return found;
}

// Every modal box still open is cancelled.
inline void CancelEveryModalBox() {
  auto list = reinterpret_cast<GList* (*)()>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
  auto modal = reinterpret_cast<gboolean (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_window_get_modal"));
  auto respond = reinterpret_cast<void (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
  const GType dialogType = g_type_from_name("GtkDialog");
  if (list && modal && respond && dialogType) {
    GList* windows = list();
    for (GList* w = windows; w; w = w->next)
      if (g_type_is_a(G_OBJECT_TYPE(w->data), dialogType) && modal(w->data)) respond(w->data, -6);
    g_list_free(windows);
  }
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* dlg = dynamic_cast<wxDialog*>(w); dlg && dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
}

}  // namespace testutil
