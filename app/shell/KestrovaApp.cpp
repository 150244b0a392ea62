#include "KestrovaApp.h"
#include "QUpdateCheck.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/ipc.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "CDocument.h"
#include "CView.h"
#include "ChildFrm.h"
#include "FailureReport.h"
#include "FileSys.h"
#include "KeyState.h"
#include "MainFrm.h"
#include "PrintJob.h"
#include "Profile.h"
#include "QDlgSelectLang.h"
#include "WaitCursor.h"
#include "WxPaths.h"
#include "foundation/QTranslator.h"

namespace {

const char kOpenTopic[] = "open";

bool UnderTest() { return std::getenv("KESTROVA_TEST") != nullptr; }

}  // namespace

// Receives the files of a second start: one path per line.
class COpenConnection : public wxConnection {
 public:
  bool OnExecute(const wxString&, const void* data, size_t size, wxIPCFormat) override {
    const wxString text = wxString::FromUTF8(static_cast<const char*>(data), size);
    wxTheApp->CallAfter([text] {
      CAppCore* app = CAppCore::Get();
      if (!app) return;
      for (const wxString& line : wxSplit(text, '\n', 0))
        if (!line.empty()) app->OpenDocumentFile(StoredPathOf(line));
      if (wxWindow* top = wxTheApp->GetTopWindow()) top->Raise();
    });
    return true;
  }
};

class COpenServer : public wxServer {
 public:
  wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
    return topic == kOpenTopic ? new COpenConnection : nullptr;
  }
};

KestrovaApp::KestrovaApp() = default;
KestrovaApp::~KestrovaApp() = default;

wxString KestrovaApp::GetServiceName() {
  wxString dir;
  if (!wxGetEnv("XDG_RUNTIME_DIR", &dir) || dir.empty()) dir = wxFileName::GetTempDir();
  return dir + "/kestrova-" + wxGetUserId() + ".sock";
}

wxString KestrovaApp::GetLockFolder() {
  wxString dir;
  if (wxGetEnv("XDG_RUNTIME_DIR", &dir) && dir.StartsWith("/") && wxDirExists(dir)) return dir;
  // No runtime folder: the program's folder among the user's settings.
  const CString home = GetProgramHomeFolder();
  if (!FileSys::IsFolder(home)) FileSys::CreateFolderRecursive(home);
  if (!CanWriteInto(home)) return wxFileName::GetTempDir();  // a home that cannot be written
  return WxPathText(home);
}

std::unique_ptr<wxSingleInstanceChecker> KestrovaApp::MakeInstanceChecker() {
  return std::make_unique<wxSingleInstanceChecker>("kestrova-" + wxGetUserId(), GetLockFolder());
}

namespace {

// The arguments main() was given, as bytes; null in the tests, which run no main().
int g_rawArgc = 0;
char** g_rawArgv = nullptr;

}  // namespace

void KestrovaApp::KeepRawArguments(int argc, char** argv) {
  g_rawArgc = argc;
  g_rawArgv = argv;
}

bool KestrovaApp::ParseCommandLine(int argc, char** argv, StartOptions& options, bool& newInstance) {
  static const wxCmdLineEntryDesc desc[] = {
      {wxCMD_LINE_SWITCH, nullptr, "choose-language", nullptr, wxCMD_LINE_VAL_NONE, 0},
      {wxCMD_LINE_SWITCH, nullptr, "new-instance", nullptr, wxCMD_LINE_VAL_NONE, 0},
      // -p FILE prints the diagram on the default printer, --pt FILE PRINTER on that one.
      {wxCMD_LINE_OPTION, "p", nullptr, nullptr, wxCMD_LINE_VAL_STRING, 0},
      {wxCMD_LINE_OPTION, nullptr, "pt", nullptr, wxCMD_LINE_VAL_STRING, 0},
      {wxCMD_LINE_PARAM, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_STRING,
       wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
      {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};
  // File names are the bytes the file system holds, which are UTF-8 whatever the locale
  // says (under LANG=C the locale would read "\xC3\x9C" as two letters). A name that is
  // not UTF-8 cannot be a name of the program's: it is kept with U+FFFD for each bad byte,
  // to be named to the user.
  std::vector<std::wstring> texts;
  std::vector<std::wstring> notUtf8;
  for (int i = 0; i < argc && argv[i]; ++i) {
    const std::string_view bytes(argv[i]);
    texts.push_back(FromUtf8(bytes).str());
    if (!IsValidUtf8(bytes)) notUtf8.push_back(texts.back());
  }
  std::vector<wchar_t*> wide;
  for (std::wstring& text : texts) wide.push_back(text.data());
  wide.push_back(nullptr);
  wxCmdLineParser parser(desc, static_cast<int>(texts.size()), wide.data());
  wxLogNull quiet;  // the parser's own (English) complaints stay unsaid
  if (parser.Parse(false) != 0) {
    std::cerr << ToUtf8(QTranslator::GetTranslator()->TranslateString(L"ids_bad_command_line")) << "\n";
    return false;
  }
  options.chooseLanguage = parser.Found("choose-language");
  newInstance = parser.Found("new-instance");
  auto stored = [](const wxString& path) {
    wxFileName name(path);
    name.MakeAbsolute();
    return StoredPathOf(name.GetFullPath());
  };
  size_t first = 0;
  wxString print;
  if (parser.Found("pt", &print)) {
    // The printer is the word after the file.
    if (parser.GetParamCount() == 0) {
      std::cerr << ToUtf8(QTranslator::GetTranslator()->TranslateString(L"ids_bad_command_line")) << "\n";
      return false;
    }
    options.printFile = stored(print);
    options.printer = CString(parser.GetParam(0).wc_str());
    first = 1;
  } else if (parser.Found("p", &print)) {
    options.printFile = stored(print);
  }
  for (size_t i = first; i < parser.GetParamCount(); ++i) {
    const wxString param = parser.GetParam(i);
    if (std::find(notUtf8.begin(), notUtf8.end(), param.ToStdWstring()) != notUtf8.end())
      options.namesNotUtf8.push_back(CString(param.wc_str()));
    else
      options.files.push_back(stored(param));
  }
  return true;
}

bool KestrovaApp::HandFilesToRunningCopy(const std::vector<CString>& files) {
  wxClient client;
  wxLogNull quiet;
  std::unique_ptr<wxConnectionBase> conn(client.MakeConnection("localhost", GetServiceName(), kOpenTopic));
  if (!conn) return false;
  wxString text;
  for (const CString& f : files) text += WxPathText(f) + "\n";
  // No file (a start given none, or only names that are not UTF-8) still raises the
  // running copy's window; an empty message would be no message to the other side.
  if (text.empty()) text = "\n";
  const wxScopedCharBuffer utf8 = text.utf8_str();
  const bool sent = conn->Execute(utf8.data(), utf8.length());
  conn->Disconnect();
  return sent;
}

bool KestrovaApp::ListenForOtherStarts() {
  if (!m_checker) m_checker = MakeInstanceChecker();
  const wxString service = GetServiceName();
  // A socket left by a copy that crashed is stale: nobody else runs.
  if (wxFileExists(service)) wxRemoveFile(service);
  m_server = std::make_unique<COpenServer>();
  if (!m_server->Create(service)) m_server.reset();
  return m_server != nullptr;
}

bool KestrovaApp::HandToRunningInstance(const StartOptions& options) {
  m_checker = MakeInstanceChecker();
  // When the other copy does not answer, this one runs on its own.
  if (m_checker->IsAnotherRunning()) return HandFilesToRunningCopy(options.files);
  ListenForOtherStarts();
  return false;
}

bool KestrovaApp::OnInit() {
  // Nothing is ever written beside the program: its folder is read-only where it is
  // installed, and what it ships (the starter library) is no one's to change.
  FileSys::SetProtectedFolder(FileSys::GetProgramFolder());
  // Characters and sorting follow the user's locale; numbers stay in the C locale.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_COLLATE, "");
  // An end through std::terminate (an exception nobody catches, one thrown while another
  // unwinds) first writes the changed documents to their recovery files.
  static const std::terminate_handler previous = std::set_terminate([] {
    FailureReport::SaveWorkBeforeTheEnd(FailureReport::DescribeCurrentException());
    if (previous) previous();
    std::abort();
  });
  SetKeyStateQuery([](int vk) {
    switch (vk) {
      case VK_SHIFT: return wxGetKeyState(WXK_SHIFT);
      case VK_CONTROL: return wxGetKeyState(WXK_CONTROL);
      case VK_MENU: return wxGetKeyState(WXK_ALT);
      default: return false;
    }
  });
  SetShellUi(&m_shellUi);
  SetDialogs(&m_dialogs);
  SetPrintDriver(&m_printDriver);
  IClipboard::Install(&m_clipboard);
  // What another program put on the clipboard meanwhile is learnt on coming back.
  m_clipboard.Refresh();
  Bind(wxEVT_ACTIVATE_APP, [this](wxActivateEvent& event) {
    if (event.GetActive()) m_clipboard.Refresh();
    event.Skip();
  });
  CWaitCursor::SetHook([](bool on) {
    if (on)
      wxBeginBusyCursor();
    else
      wxEndBusyCursor();
  });
  StartOptions options;
  bool newInstance = false;
  if (g_rawArgv) {
    ParseCommandLine(g_rawArgc, g_rawArgv, options, newInstance);
  } else {
    std::vector<std::string> bytes;
    for (int i = 0; i < argc; ++i) bytes.push_back(argv[i].utf8_string());
    std::vector<char*> raw;
    for (std::string& b : bytes) raw.push_back(b.data());
    raw.push_back(nullptr);
    ParseCommandLine(static_cast<int>(bytes.size()), raw.data(), options, newInstance);
  }
  if (!options.printFile.IsEmpty()) return PrintAndEnd(options);
  if (!UnderTest() && !newInstance && HandToRunningInstance(options)) {
    // The running copy has the files; this one ends at once, having done what it was
    // asked (status 0), and touches none of the user's settings.
    m_handedOver = true;
    if (!options.namesNotUtf8.empty()) {
      if (!CAppContext::Get()) CAppContext::InstallDefault();
      CAppContext::Get()->SetRegistryKey(L"Kestrova");
      TellNamesNotUtf8(options.namesNotUtf8);
    }
    return true;
  }
  return Startup(*this, options);
}

bool KestrovaApp::PrintAndEnd(const StartOptions& options) {
  if (!CAppContext::Get()) CAppContext::InstallDefault();
  CAppContext::Get()->SetRegistryKey(L"Kestrova");
  CString error;
  m_printFailed = !CAppCore::PrintDiagramFile(options.printFile, options.printer, error);
  if (m_printFailed && !error.IsEmpty()) {
    const CString text =
        QTranslator::GetTranslator()->TranslateString(L"ids_print_failed") + L"\n" + options.printFile + L"\n" + error;
    std::cerr << ToUtf8(text) << "\n";
    m_shellUi.MessageBox(text, MB_OK | MB_ICONWARNING);
  }
  // Nothing more to do: the loop ends at once.
  CallAfter([this] { ExitMainLoop(); });
  return true;
}

bool KestrovaApp::OnExceptionInMainLoop() { return FailureReport::ReportInLoop(); }

void KestrovaApp::OnUnhandledException() {
  FailureReport::SaveWorkBeforeTheEnd(FailureReport::DescribeCurrentException());
  wxApp::OnUnhandledException();
}

void KestrovaApp::ProcessPendingEvents() {
  // wx does not catch what a call made with CallAfter throws: caught here as in the event
  // loop, and the calls after it still run (those after many failures in a row at the
  // next turn of the loop).
  for (int failures = 1; failures <= 100; ++failures) {
    try {
      wxApp::ProcessPendingEvents();
      return;
    } catch (...) {
      if (!OnExceptionInMainLoop()) throw;
    }
  }
}

void KestrovaApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const {
  FailureReport::CDoing doing(FailureReport::CDoing::Event, event.GetEventType(), event.GetId());
  wxApp::CallEventHandler(handler, functor, event);
}

int KestrovaApp::OnRun() {
  if (m_handedOver) return 0;
  const int code = wxApp::OnRun();
  return m_printFailed ? 1 : code;
}

int KestrovaApp::OnExit() {
  m_server.reset();
  m_checker.reset();
  if (!m_handedOver) CAppCore::Exit();
  SetShellUi(nullptr);
  SetDialogs(nullptr);
  SetPrintDriver(nullptr);
  IClipboard::Install(nullptr);
  CWaitCursor::SetHook(nullptr);
  SetKeyStateQuery(nullptr);
  return wxApp::OnExit();
}

bool KestrovaApp::IsShiftHeld() { return wxGetKeyState(WXK_SHIFT); }

CString KestrovaApp::ChooseLanguage() {
  QDlgSelectLang dlg(nullptr);
  if (dlg.ShowModal() != wxID_OK) return CString();
  return dlg.GetLanguage();
}

bool KestrovaApp::CreateMainFrame() {
  m_main = new CMainFrame;
  SetTopWindow(m_main);
  GetDocManager().SetFrameFactory([this](CDocTemplate*, CDocument*) -> CFrameWnd* {
    return m_main ? m_main->CreateChildFrame() : nullptr;
  });
  m_main->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == m_main) m_main = nullptr;
    e.Skip();
  });
  m_main->LoadLayout();
  return true;
}

void KestrovaApp::TranslateActions() {
  if (m_main) m_main->TranslateActions();
}

void KestrovaApp::ShowMainWindow(bool maximised) {
  if (!m_main) return;
  m_main->Show();
  if (maximised && !UnderTest()) m_main->Maximize();
  m_main->Update();
}

void KestrovaApp::SetTitleText(const CString& title) {
  if (m_main) m_main->SetTitleText(title);
}

bool KestrovaApp::HasActiveView() {
  CChildFrame* child = m_main ? m_main->GetActiveChild() : nullptr;
  return child && child->GetActiveView();
}

void KestrovaApp::StartUpdateCheck() { GetUpdateCheck().RunAtStart(); }

void KestrovaApp::CloseMainWindow() {
  if (m_main) m_main->Close();
}
