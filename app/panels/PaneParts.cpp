#include "panels/PaneParts.h"

#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "shell/WxUiHelpers.h"

#include "shell/CommandIds.h"

wxToolBar* MakePaneToolBar(wxWindow* parent, const std::vector<PaneTool>& tools,
                           std::function<bool(unsigned)> enabled, std::function<void(unsigned)> run) {
  auto* bar = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
  // Small pictures: a docked pane is narrow, and the bar's last buttons would fall off it.
  const wxSize size(16, 16);
  bar->SetToolBitmapSize(size);
  for (const PaneTool& t : tools) {
    if (!t.command) {
      bar->AddSeparator();
      continue;
    }
    const int id = WxId(t.command);
    // The label is not shown on the button; GTK names the tool with it in the menu of the
    // buttons a narrow pane has no room for.
    bar->AddTool(id, t.tooltip, wxArtProvider::GetBitmapBundle(t.art, wxART_TOOLBAR, size), t.tooltip);
    bar->Bind(wxEVT_TOOL, [run, t](wxCommandEvent&) { run(t.command); }, id);
    bar->Bind(wxEVT_UPDATE_UI, [enabled, t](wxUpdateUIEvent& e) { e.Enable(enabled(t.command)); }, id);
  }
  bar->Realize();
  return bar;
}

void LayOutListPane(wxWindow* pane, wxWindow* toolbar, wxWindow* list) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(toolbar, 0, wxEXPAND);
  sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 1);
  pane->SetSizer(sizer);
  wxFont font;
  SetLargerFont(font, pane, true);
  pane->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, list->GetId());
}
