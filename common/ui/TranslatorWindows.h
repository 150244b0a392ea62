#pragma once
// Helpers shared by the translated dialog and page bases (wxWidgets side only).
#include <functional>

#include <wx/string.h>
#include <wx/window.h>

#include "CString.h"

namespace translator_windows {

// Plain panels and group boxes only arrange controls: their children count as the
// controls of the window they sit in.
bool IsLayoutContainer(const wxWindow* w);
// Calls fn for every control of the window, in window order, looking into layout
// containers but not into other controls, top-level windows or translated pages.
void ForEachControl(wxWindow* parent, const std::function<void(wxWindow*)>& fn);

wxString ToWx(const CString& s);
CString FromWx(const wxString& s);

}  // namespace translator_windows

namespace translator_windows {

// After fonts and captions changed: lays the window out again and grows its
// top-level window (never shrinks it) so the new texts fit; once now and once more
// when the toolkit has settled the sizes of the new font.
void GrowToFit(wxWindow* window);

// After the font of a window that is laid out already changed: lays it out again (as
// GrowToFit does) at the toolkit's next layout pass of its top-level window, when GTK has
// restyled its controls for the new font and before it gives them their sizes.
void RelayoutWhenRestyled(wxWindow* window);

}  // namespace translator_windows
