#include "KestrovaApp.h"

#include "Profile.h"
#include "QLins.h"
#include "QSettings.h"
#include "QUtilsIO.h"

namespace {

// The symbol library: the user's folder, else the starter library "library"
// beside the program (stored for the user, as a first start does).
void SettleLibraryFolder() {
  QSettings* settings = QSettings::GetInstance();
  if (settings->GetLibPath().IsEmpty()) settings->SetLibPath(QUtilsIO::GetCurrentPath() + L"\\library");
}

}  // namespace

bool KestrovaApp::OnInit() {
  CAppContext::InstallDefault();
  SettleLibraryFolder();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Kestrova", wxDefaultPosition, wxSize(1024, 768));
  frame->Show();
  m_lins = std::make_unique<QLins>();
  m_lins->Init();
  return true;
}

int KestrovaApp::OnExit() {
  m_lins.reset();
  CAppContext::Install(nullptr);
  return wxApp::OnExit();
}
