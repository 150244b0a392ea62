#include "MainFrm.h"

#include "UiText.h"
#include "views/DrawCanvas.h"

CMainFrame::CMainFrame() : wxFrame(nullptr, wxID_ANY, "Kestrova", wxDefaultPosition, wxSize(1024, 768)) {
  BuildMenu();
  m_canvas = new CDrawCanvas(this);
  Bind(wxEVT_MENU, &CMainFrame::OnExit, this, wxID_EXIT);
}

void CMainFrame::BuildMenu() {
  auto* file = new wxMenu;
  file->Append(wxID_EXIT, MenuText(L"ids_menu_file_exit"));
  auto* bar = new wxMenuBar;
  bar->Append(file, MenuText(L"ids_menu_file"));
  SetMenuBar(bar);
}

void CMainFrame::OnExit(wxCommandEvent&) { Close(); }
