#include "KestrovaApp.h"

#include "MainFrm.h"
#include "Profile.h"
#include "drawing/QLins.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"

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
  auto* frame = new CMainFrame;
  SetTopWindow(frame);
  frame->Show();
  m_lins = std::make_unique<QLins>();
  m_lins->Init();
  return true;
}

int KestrovaApp::OnExit() {
  m_lins.reset();
  QTranslator::DeleteTranslator();
  QSettings::DeleteInstance();
  CAppContext::Install(nullptr);
  return wxApp::OnExit();
}
