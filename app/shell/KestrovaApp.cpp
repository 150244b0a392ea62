#include "KestrovaApp.h"
#include "QUpdateCheck.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <glib-unix.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "CDocument.h"
#include "CView.h"
#include "ChildFrm.h"
#include "DisplayName.h"
#include "FailureReport.h"
#include "FileSys.h"
#include "KeyState.h"
#include "MainFrm.h"
#include "PrintJob.h"
#include "Profile.h"
#include "QDlgSelectLang.h"
#include "FilesInUse.h"
#include "RunningCopy.h"
#include "WaitCursor.h"
#include "WxPaths.h"
#include "foundation/QTranslator.h"

namespace {

bool UnderTest() { return std::getenv("KESTROVA_TEST") != nullptr; }

}  // namespace

KestrovaApp::KestrovaApp() = default;
KestrovaApp::~KestrovaApp() = default;

namespace {

// A part of a file name: letters, digits, ".", "-" and "_" as they are, anything else "_".
wxString FileNamePart(const wxString& text) {
  wxString part;
  for (wxUniChar c : text) {
    const bool plain = c.IsAscii() && (std::isalnum(static_cast<unsigned char>(c.GetValue())) || c == '.' || c == '-' ||
                                       c == '_');
    part += plain ? c : wxUniChar('_');
  }
  return part;
}

// A folder as the file system resolves it ("/home/me/", "/home/./me" and a link to it
// are one folder), as UTF-8.
std::string ResolvedPath(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  if (ec || resolved.empty()) resolved = path.lexically_normal();
  std::string text = resolved.native();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// FNV-1a: the same text gives the same number in every copy and every version.
std::uint64_t StableHash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

wxString KestrovaApp::DisplayKey(const wxString& display) {
  const wxString name = wxString(display).Trim(true).Trim(false);
  if (name.empty()) return "nodisplay";
  const int colon = name.Find(':', true);
  if (colon == wxNOT_FOUND) return "w" + FileNamePart(name);  // a Wayland socket's name
  const wxString number = name.Mid(colon + 1).BeforeFirst('.');
  if (number.empty() || !number.IsNumber()) return "w" + FileNamePart(name);
  unsigned long value = 0;
  number.ToCULong(&value);
  wxString host = name.Left(colon).Lower();
  if (host.StartsWith("[") && host.EndsWith("]")) host = host.Mid(1, host.length() - 2);
  const wxString key = wxString::Format("x%lu", value);
  static const char* const kThisMachine[] = {"", "unix", "localhost", "127.0.0.1", "::1"};
  for (const char* local : kThisMachine)
    if (host == local) return key;
  if (host == wxGetHostName().Lower() || host == wxGetFullHostName().Lower()) return key;
  return key + "@" + FileNamePart(host);
}

wxString KestrovaApp::GetInstanceName() {
  // The home and the profile as one number: a copy started with another home (another
  // HOME, another settings folder) keeps its own settings and gets its own files.
  const std::string home = ResolvedPath(FileSys::ToFsPath(FileSys::GetHomeFolder())) + "\n" +
                           ResolvedPath(CProfileStore::DefaultPath().parent_path());
  return "kestrova-" + FileNamePart(wxGetUserId()) + "-" + DisplayKey(ConnectedDisplayName()) +
         wxString::Format("-%016llx", static_cast<unsigned long long>(StableHash(home)));
}

wxString KestrovaApp::GetServiceName() {
  wxString dir;
  if (!wxGetEnv("XDG_RUNTIME_DIR", &dir) || dir.empty()) dir = wxFileName::GetTempDir();
  return dir + "/" + GetInstanceName() + ".sock";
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

std::unique_ptr<CInstanceLock> KestrovaApp::MakeInstanceLock() {
  return std::make_unique<CInstanceLock>(std::string((GetLockFolder() + "/" + GetInstanceName()).utf8_str()));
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

namespace {

// The topics of a later start's message: the files to open, one path a line (the text
// may be empty, which still raises the window), or a request to offer the languages.
const char kOpenTopic[] = "open";
const char kLanguageTopic[] = "choose-language";
// How long a later start waits for the running copy's answer at each try.
constexpr int kAnswerTimeoutMs = 1000;

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

}  // namespace

bool KestrovaApp::HandFilesToRunningCopy(const std::vector<CString>& files, bool chooseLanguage) {
  const std::string service = Utf8(GetServiceName());
  // No file (a start given none, or only names that are not UTF-8) still raises the
  // running copy's window, unless the language request does.
  if (!files.empty() || !chooseLanguage) {
    std::string text;
    for (const CString& f : files) text += Utf8(WxPathText(f)) + "\n";
    if (!SendToRunningCopy(service, kOpenTopic, text, kAnswerTimeoutMs)) return false;
  }
  if (chooseLanguage) {
    // The files went over already: this start ends either way, so that they are not
    // opened twice.
    return SendToRunningCopy(service, kLanguageTopic, std::string(), kAnswerTimeoutMs) || !files.empty();
  }
  return true;
}

void KestrovaApp::TakeMessage(const std::string& topic, const std::string& text) {
  // On the listener's thread: the window's thread does the work.
  if (topic == kOpenTopic) {
    CallAfter([this, text] {
      std::vector<CString> files;
      for (const wxString& line : wxSplit(wxString::FromUTF8(text.data(), text.size()), '\n', 0))
        if (!line.empty()) files.push_back(StoredPathOf(line));
      OpenHandedFiles(files);
    });
  } else if (topic == kLanguageTopic) {
    CallAfter([this] { OfferLanguagesWhenStarted(); });
  }
}

void KestrovaApp::OpenHandedFiles(const std::vector<CString>& files) {
  if (m_starting) {
    // Start-up still runs (a question of its own may be open): the files wait for it,
    // and a file it opens from its recovered drawing is not opened again.
    m_handedWhileStarting.insert(m_handedWhileStarting.end(), files.begin(), files.end());
    m_raiseWhenStarted = true;
    return;
  }
  for (const CString& file : files) OpenDocumentFile(file);
  if (wxWindow* top = GetTopWindow()) top->Raise();
}

void KestrovaApp::OfferLanguagesWhenStarted() {
  if (m_starting) {
    m_languagesWhenStarted = true;
    return;
  }
  if (wxWindow* top = GetTopWindow()) top->Raise();
  ChooseLanguageWhileRunning();
}

bool KestrovaApp::ListenForOtherStarts() {
  // The lock of this copy's name in its folder (the one made by HandToRunningInstance,
  // unless display, home or runtime folder changed since).
  const wxString lockPath = GetLockFolder() + "/" + GetInstanceName();
  if (!m_lock || m_lock->GetPath() != Utf8(lockPath)) {
    m_lock.reset();
    m_lock = MakeInstanceLock();
  }
  // Held by another process only when that copy does not answer (stopped or hung):
  // this one listens in its place.
  m_lock->Take();
  if (!m_listener) m_listener = std::make_unique<CStartsListener>();
  return m_listener->Listen(Utf8(GetServiceName()),
                            [this](const std::string& topic, const std::string& text) { TakeMessage(topic, text); });
}

bool KestrovaApp::HandToRunningInstance(const StartOptions& options) {
  m_lock = MakeInstanceLock();
  // A copy that has just taken the lock listens a moment later; one that holds it and has
  // not answered for two seconds is stopped or hung, and this one runs and listens in its
  // place. A lock file nobody holds (a copy that was killed, one not yet collected, one
  // whose process number another program now has) is no copy at all.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    if (m_lock->Take() != CInstanceLock::Result::held) break;
    if (HandFilesToRunningCopy(options.files, options.chooseLanguage)) return true;
    if (std::chrono::steady_clock::now() >= deadline) break;
    ::usleep(100 * 1000);
  }
  ListenForOtherStarts();
  return false;
}

namespace {

// The session ends (SIGTERM) or the terminal went (SIGHUP): run on the window's thread by
// GLib's main loop, never inside the signal handler.
gboolean OnEndSignal(gpointer signal) {
  if (auto* app = dynamic_cast<KestrovaApp*>(wxTheApp)) app->EndOnSignal(static_cast<int>(reinterpret_cast<intptr_t>(signal)));
  return G_SOURCE_REMOVE;
}

}  // namespace

void KestrovaApp::EndOnSignal(int signal) {
  // Changed documents go to their recovery files, offered at the next start; the next
  // start finds no lock and no socket of this copy, nor the locks of its open files.
  FailureReport::SaveWorkAtSignal(signal);
  StopListeningForOtherStarts();
  FilesInUse::Stop();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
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
  if (!UnderTest()) {
    // The files open here are seen by the other copies of the user, and theirs here.
    FilesInUse::Start();
    // An end asked for by the session leaves the work in the recovery files.
    for (const int signal : {SIGTERM, SIGHUP})
      g_unix_signal_add(signal, OnEndSignal, reinterpret_cast<gpointer>(static_cast<intptr_t>(signal)));
  }
  m_starting = true;
  const bool started = Startup(*this, options);
  m_starting = false;
  if (started && (!m_handedWhileStarting.empty() || m_raiseWhenStarted || m_languagesWhenStarted)) {
    CallAfter([this] {
      std::vector<CString> files;
      files.swap(m_handedWhileStarting);
      if (m_raiseWhenStarted) OpenHandedFiles(files);
      m_raiseWhenStarted = false;
      if (m_languagesWhenStarted) OfferLanguagesWhenStarted();
      m_languagesWhenStarted = false;
    });
  }
  return started;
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

void KestrovaApp::StopListeningForOtherStarts() {
  m_listener.reset();
  m_lock.reset();
}

int KestrovaApp::OnExit() {
  StopListeningForOtherStarts();
  if (!m_handedOver) CAppCore::Exit();
  FilesInUse::Stop();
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
