#include "KestrovaApp.h"

#include "Profile.h"

bool KestrovaApp::OnInit() {
  CAppContext::InstallDefault();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Kestrova", wxDefaultPosition, wxSize(1024, 768));
  frame->Show();
  return true;
}

int KestrovaApp::OnExit() {
  CAppContext::Install(nullptr);
  return wxApp::OnExit();
}
