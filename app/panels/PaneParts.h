#pragma once
// Parts of the panes that list a drawing's objects, pages or layers.
//
// The tool bar of a pane whose buttons carry command numbers: the pane handles their
// commands and update events on the bar itself, so they never reach the main frame's
// command routing, which would run or disable them as the frame's own commands.
#include <functional>
#include <vector>

#include <wx/artprov.h>
#include <wx/string.h>

class wxToolBar;
class wxWindow;

struct PaneTool {
  unsigned command = 0;  // 0: a separator
  wxArtID art;
  wxString tooltip;
};

wxToolBar* MakePaneToolBar(wxWindow* parent, const std::vector<PaneTool>& tools,
                           std::function<bool(unsigned)> enabled, std::function<void(unsigned)> run);

// The pane's tool bar above its list, the list filling the rest, all in the larger font.
// The list's id names no command: its update events end at the pane, or the frame's
// command routing would disable the list as a command without a handler.
void LayOutListPane(wxWindow* pane, wxWindow* toolbar, wxWindow* list);
