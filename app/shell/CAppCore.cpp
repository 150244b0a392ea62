#include "CAppCore.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>

#include <wx/app.h>

#include "AtomicFile.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CCmdUI.h"
#include "CommandIds.h"
#include "FileSys.h"
#include "FilesInUse.h"
#include "IDialogs.h"
#include "FileChoosers.h"
#include "ShellHelpers.h"
#include "Process.h"
#include "QUpdateCheck.h"
#include "AppSettings.h"
#include "RecoveryFiles.h"
#include "views/MyDoc.h"
#include "views/SymbolDocHelpers.h"
#include "views/QZoomingView.h"
#include "IShellUi.h"
#include "Markup.h"
#include "PrinterInfo.h"
#include "Profile.h"
#include "documents/QDocKbx.h"
#include "documents/QuickPainter.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawPoly.h"
#include "drawing/QLins.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "panels/QAttributesCache.h"
#include "panels/QFavView.h"
#include "panels/QFavourites.h"
#include "panels/QPrntSymView.h"
#include "panels/QSearchManager.h"
#include "panels/QStyles.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/QCommonView.h"
#include "views/QKbxDoc.h"
#include "views/QKbxView.h"
#include "views/QVnqDoc.h"
#include "views/QVnqView.h"
#include "views/QZdgDoc.h"
#include "views/QZdgView.h"

namespace {

CAppCore* g_app = nullptr;
CString g_symbolPath;     // the symbol chosen for insertion
CString g_favouritePath;  // the favourite last chosen

const wchar_t kMachinePaths[] = L"Software\\Kestrova\\Paths";
const wchar_t kMachineSymbols[] = L"Software\\Kestrova\\Symbols";

// Workspace file: each open document with a path, in template order, and each of
// its windows with the place of its view; the active window is marked.
//   <workspace>
//     <document path="/home/me/plan.sxe">
//       <window zoom="150" x="0" y="240" page="2" active="1"/>
//       <window x="0" y="0"/>
//     </document>
//   </workspace>
const wchar_t kWsRoot[] = L"workspace";
const wchar_t kWsDoc[] = L"document";
const wchar_t kWsPath[] = L"path";
const wchar_t kWsActive[] = L"active";
const wchar_t kWsWindow[] = L"window";
const wchar_t kWsZoom[] = L"zoom";
const wchar_t kWsX[] = L"x";
const wchar_t kWsY[] = L"y";
const wchar_t kWsPage[] = L"page";

// The windows of a document, in the order of its views.
std::vector<CFrameWnd*> FramesOf(const CDocument* doc) {
  std::vector<CFrameWnd*> frames;
  for (CView* v : doc->GetViews())
    if (CFrameWnd* f = v->GetParentFrame(); f && std::find(frames.begin(), frames.end(), f) == frames.end())
      frames.push_back(f);
  return frames;
}

// The document's view that a window shows: its active view, else its first one.
CView* ViewIn(CFrameWnd* frame, const CDocument* doc) {
  if (CView* v = frame->GetActiveView(); v && v->GetDocument() == doc) return v;
  for (CView* v : doc->GetViews())
    if (v->GetParentFrame() == frame) return v;
  return nullptr;
}

int IntAttrib(CMarkup& xml, const wchar_t* name, int fallback) {
  const CString text = xml.GetAttrib(name);
  return text.IsEmpty() ? fallback : QUtilsConvert::String2Int(text);
}

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// Commands of the application object that the shell names nowhere else.
constexpr unsigned kCmdNewZdg = 32955, kCmdNewVnqd = 32958, kCmdNewKbx = 32959;
constexpr unsigned kCmdLibrarySetup = 33043, kCmdViewCenter = 32973;
constexpr unsigned kCmdPrintLibrary = 33011, kCmdPrintDrawings = 33034;

// The help commands and the language-file keys of their addresses.
struct HelpPage {
  unsigned command;
  const wchar_t* urlKey;
};
constexpr HelpPage kHelpPages[] = {
    {57667, L"ids_help_index_url"},        {32972, L"ids_help_online_url"},         {32975, L"ids_help_k7d_online_url"},
    {32978, L"ids_help_video_online_url"}, {32979, L"ids_help_opinion_online_url"}, {32911, L"ids_help_gallery_url"},
};

// A page of the program's own help: a plain file name ending in ".html", nothing that
// could name another folder.
bool IsHelpPageName(const CString& name) {
  if (name.GetLength() <= 5 || name.Right(5) != L".html") return false;
  for (wchar_t c : name.str())
    if (!std::iswalnum(c) && c != L'-' && c != L'_' && c != L'.') return false;
  return name.Find(L"..") < 0;
}

// The library configuration program of the installation.
CString LibrarySetupProgram() { return QUtilsIO::GetCurrentPath() + L"\\lib\\Setvex"; }

}  // namespace

bool CAppCore::OpenHelpPage(const CString& urlKey) {
  return OpenHelpAddress(QTranslator::HasTranslator() ? Tr(urlKey) : CString());
}

CString CAppCore::GetHelpFolder() { return QUtilsIO::GetCurrentPath() + L"\\help"; }

CString CAppCore::HelpPagePath(const CString& name) {
  if (!IsHelpPageName(name)) return CString();
  const CString path = GetHelpFolder() + L"\\" + name;
  // The page must be a file inside the help folder, wherever a link would lead.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::canonical(FileSys::ToFsPath(GetHelpFolder()), ec);
  if (ec) return CString();
  const std::filesystem::path page = std::filesystem::canonical(FileSys::ToFsPath(path), ec);
  if (ec || page.parent_path() != folder || !std::filesystem::is_regular_file(page, ec)) return CString();
  return FileSys::ToStoredPath(page);
}

bool CAppCore::OpenHelpAddress(const CString& text) {
  CString address = text;
  address.Trim();
  // A page of the program's own help opens in the desktop's browser; of any other
  // address only a secure web address goes to the shell: a file elsewhere, a program,
  // a plain http address or any other kind of link that a language file might name is
  // never opened from here.
  CString scheme = address.Left(8);
  scheme.MakeLower();
  bool web = scheme == L"https://";
  for (wchar_t c : address.str())
    if (c <= L' ' || c == 0x7F) web = false;
  auto said = [](const wchar_t* key) { return QTranslator::HasTranslator() ? Tr(key) : CString(key); };
  // A page that is there but that the desktop could not open (no opener installed, or
  // it failed) is named, so that the user can open it another way.
  CString notOpened;
  if (web && address.GetLength() > 8) {
    if (ShellUi().ShellOpen(address)) return true;
    notOpened = address;
  } else if (const CString page = HelpPagePath(address); !page.IsEmpty()) {
    if (ShellUi().ShellOpen(page)) return true;
    notOpened = FileSys::ToSystemText(page);
  }
  if (!notOpened.IsEmpty())
    ShellUi().MessageBox(said(L"ids_help_page_not_opened") + L"\n" + notOpened, MB_OK | MB_ICONWARNING);
  else
    ShellUi().MessageBox(said(L"ids_help_page_unavailable"), MB_OK | MB_ICONINFORMATION);
  return false;
}

CAppCore::CAppCore() : m_favourites(std::make_unique<QFavourites>()) {
  g_app = this;
  CDocManager::SetCurrent(&m_docManager);
  SetAppTarget(this);
  m_docManager.SetRecentFileHook([this](const CString& path) { m_recent.Add(path); });

  OnCommand(Cmd::FileNew, [this] { NewDocument(1); });
  // One Open command, on the menu, the toolbar and Ctrl+O: every kind of document, the
  // diagrams first, and all files; it starts in the folder diagrams were last opened
  // from, which a chosen diagram then updates.
  const auto openAnyDocument = [this] {
    CString filter;
    for (CDocTemplate* t : m_docManager.GetTemplates()) {
      CString name, ext;
      if (t->IsVisible() && t->GetDocString(name, CDocTemplate::filterName) &&
          t->GetDocString(ext, CDocTemplate::filterExt))
        filter += name + L"|*" + ext + L"|";
    }
    filter += Tr(L"ids_all_files") + L"|*|";
    QSettings* settings = QSettings::GetInstance();
    const CString folder = settings->GetSxePathRecent();
    CString chosen;
    if (!ChooseOpenPath(filter, folder.IsEmpty() ? CString() : folder + L"\\", chosen)) return;
    CString ext = QUtilsIO::GetFileExtension(chosen);
    ext.MakeLower();
    if (ext == L"sxe" || ext == L".sxe") settings->SetSxePathRecent(QUtilsIO::RemoveFileNameFromPath(chosen));
    OpenDocumentFile(chosen);
  };
  for (UINT id : {Cmd::FileOpen, Cmd::FileOpenSxe}) OnCommand(id, openAnyDocument);
  // A title block from the library's title-block folder.
  OnCommand(Cmd::FileOpenKbx, [this] {
    const CString folder = QSettings::GetInstance()->GetTbPath();
    CString chosen;
    if (ChooseOpenPath(Tr(L"ids_files_kbx") + L"|*.kbx||", folder.IsEmpty() ? CString() : folder + L"\\",
                       chosen))
      OpenDocumentFile(chosen);
  });
  OnCommand(Cmd::AppSetup, [this] { OnFileAppSetup(); });
  OnUpdateCommandUI(Cmd::AppSetup, [](CCmdUI* ui) { ui->Enable(CanEditDocumentProperties()); });
  OnCommandRange(Cmd::FileMruFirst, Cmd::FileMruLast, [this](UINT id) {
    const size_t index = id - Cmd::FileMruFirst;
    if (index < m_recent.GetPaths().size()) OpenDocumentFile(m_recent.GetPaths()[index]);
  });
  // The about box and the diagrams found on the computer; without their dialog the
  // commands are disabled.
  OnCommand(Cmd::AppAbout, [] { Dialogs().RunAbout(); });
  OnUpdateCommandUI(Cmd::AppAbout, [](CCmdUI* ui) { ui->Enable(Dialogs().HasAbout()); });
  // The library catalogue: its window when one is open, else a new one.
  OnCommand(kCmdPrintLibrary, [this] {
    CDocTemplate* catalogue = GetTemplate(5);
    if (!catalogue) return;
    for (CDocument* doc : catalogue->GetDocuments())
      for (CView* view : doc->GetViews())
        if (CFrameWnd* frame = view->GetParentFrame()) {
          frame->ActivateFrame();
          return;
        }
    catalogue->OpenDocumentFile(CString());
  });
  OnCommand(kCmdPrintDrawings, [] { Dialogs().RunPrintDiagrams(); });
  OnUpdateCommandUI(kCmdPrintDrawings, [](CCmdUI* ui) { ui->Enable(Dialogs().HasPrintDiagrams()); });
  OnCommand(Cmd::FileRecentDocs, [] { Dialogs().RunRecentDocs(); });
  OnUpdateCommandUI(Cmd::FileRecentDocs, [](CCmdUI* ui) { ui->Enable(Dialogs().HasRecentDocs()); });
  OnCommand(Cmd::AppExit, [this] {
    if (m_host) m_host->CloseMainWindow();
  });
  // New documents of the other kinds; a new part symbol's area is centred.
  OnCommand(kCmdNewZdg, [this] {
    if (!NewDocument(3)) return;
    if (CView* view = ::GetActiveView(); dynamic_cast<QZdgView*>(view))
      view->OnCmdMsg(kCmdViewCenter, CN_COMMAND, nullptr);
  });
  OnCommand(kCmdNewVnqd, [this] { NewDocument(4); });
  OnCommand(kCmdNewKbx, [this] { NewDocument(2); });
  for (const HelpPage& page : kHelpPages) OnCommand(page.command, [key = page.urlKey] { OpenHelpPage(key); });
  // The library configuration program, when the installation has it.
  OnCommand(kCmdLibrarySetup, [] {
    const CString program = LibrarySetupProgram();
    if (FileSys::IsFile(program)) CProcess::Start(program, {}, nullptr, QUtilsIO::GetCurrentPath());
  });
  OnUpdateCommandUI(kCmdLibrarySetup, [](CCmdUI* ui) { ui->Enable(FileSys::IsFile(LibrarySetupProgram())); });
  OnCommand(Cmd::FileUpdate, [this] { GetUpdateCheck().Run(); });
  OnUpdateCommandUI(Cmd::FileUpdate, [this](CCmdUI* ui) { ui->Enable(!m_updateCheck || !m_updateCheck->IsRunning()); });
  // Automatic scrolling at the frame's edge, for this session only.
  OnCommand(Cmd::AutoScrollToggle, [] { QSettings::GetInstance()->Toggle_Auto_Scrolling(); });
}

QUpdateCheck& CAppCore::GetUpdateCheck() {
  if (!m_updateCheck)
    m_updateCheck = std::make_unique<QUpdateCheck>(QUtilsIO::GetCurrentPath(), [](std::function<void()> fn) {
      if (wxTheApp) wxTheApp->CallAfter(std::move(fn));
    });
  return *m_updateCheck;
}

CAppCore::~CAppCore() {
  m_docManager.CloseAllDocuments();
  if (GetAppTarget() == this) SetAppTarget(nullptr);
  if (CDocManager::Get() == &m_docManager) CDocManager::SetCurrent(nullptr);
  if (g_app == this) g_app = nullptr;
}

CAppCore* CAppCore::Get() { return g_app; }

// One spelling for every library path: the palette, the search and stored diagrams agree.
void CAppCore::SetSymbolPath(const CString& path) { g_symbolPath = QUtilsIO::WithoutDotFolders(path); }
CString CAppCore::GetSymbolPath() { return g_symbolPath; }
void CAppCore::SetFavouritePath(const CString& path) { g_favouritePath = path; }
CString CAppCore::GetFavouritePath() { return g_favouritePath; }

QFavourites& CAppCore::GetFavourites() {
  m_favourites->Load();
  return *m_favourites;
}

void CAppCore::AddFavourite(const CString& fullPath) {
  GetFavourites().Add(QSettings::GetInstance()->FullPathToMiniPath(fullPath));
  QFavView::Redraw();
}

void CAppCore::AddSymbolToFavourites(bool add) {
  if (!add || !QFavView::GetInstance()) return;
  GetFavourites().Add(GetSymbolPath());
  QFavView::Redraw();
}

void CAppCore::SelectFavourite(int n) { SetFavouritePath(GetFavourites().GetAt(n)); }

CString CAppCore::GetFavouriteFullPath(int n) {
  return QSettings::GetInstance()->GetLibPath() + L"\\" + GetFavourites().GetAt(n);
}

CString CAppCore::GetProgramHomeFolder() { return GetHomeFolder() + L"\\Kestrova"; }
CString CAppCore::GetProgramStateFolder() { return FileSys::GetStateFolder() + L"\\kestrova"; }
CString CAppCore::GetWorkspacePath() { return GetProgramHomeFolder() + L"\\Kestrova.wsp"; }

bool CAppCore::Startup(IAppHost& host, const StartOptions& options) {
  m_host = &host;
  ForgetLastChosenFolder();
  // The profile stands in for the program's registry key.
  if (!CAppContext::Get()) CAppContext::InstallDefault();
  CAppContext::Get()->SetRegistryKey(L"Kestrova");
  QSettings* settings = QSettings::GetInstance();

  SetDefaultLibraryPath();
  SetDefaultSamplesPath();
  // Where the settings and the workspace go, and the log and the recovery copies.
  const CString profileFolder = FileSys::ToStoredPath(CProfileStore::DefaultPath().parent_path());
  const CString stateFolder = GetProgramStateFolder();
  bool noRecovery = false;
  for (const CString& folder : {profileFolder, GetProgramHomeFolder(), stateFolder}) {
    if (std::find(m_unwritableFolders.begin(), m_unwritableFolders.end(), folder) != m_unwritableFolders.end() ||
        CanWriteInto(folder))
      continue;
    m_unwritableFolders.push_back(folder);
    noRecovery = noRecovery || folder == stateFolder;
  }

  m_iniScale = QUtilsConvert::MyDecimal2Double(settings->GetIniScale());
  m_coefThick = QUtilsConvert::MyDecimal2Double(settings->GetCoefThick());
  CDrawObj::m_coefThick = m_coefThick;

  m_recent.ReadList();
  RegisterDocumentTemplates();

  if (options.chooseLanguage || host.IsShiftHeld()) {
    const CString lang = host.ChooseLanguage();
    if (!lang.IsEmpty()) {
      settings->SetLang(lang);
      QTranslator::DeleteTranslator();  // the next text comes in the new language
    }
  }

  // The files named are read while the window is made.
  for (const CString& path : options.files) CMarkup::ReadAhead(path);
  struct Forget {
    ~Forget() { CMarkup::DropReadAheads(); }
  } forget;
  if (!host.CreateMainFrame()) return false;
  // A file that is no title block is named to the user wherever one is loaded.
  QDocKbx::SetLoadMessageHandler([](const CString& key, const CString& path) {
    ShellUi().MessageBox(Tr(key) + L"\n" + FileSys::ToSystemText(path), MB_OK | MB_ICONWARNING);
  });

  // The documents the command line names; one that fails does not stop start-up.
  // Their first undo snapshots are taken once the window shows them.
  {
    MyDoc::SetFirstSnapshotsLater(true);
    struct Later {
      ~Later() { MyDoc::SetFirstSnapshotsLater(false); }
    } later;
    for (const CString& path : options.files) OpenDocumentFile(path);
  }
  CMarkup::DropReadAheads();
  TellNamesNotUtf8(options.namesNotUtf8);

  const CString home = GetProgramHomeFolder();
  if (!QUtilsIO::FolderExists(home)) FileSys::CreateFolderRecursive(home);
  QLogger::Init();

  host.TranslateActions();
  CDrawObj::m_bShowoutlets = false;
  CDrawObj::m_bShowoutletnumbers = false;
  CDrawObj::m_bShow_helper_lines = false;
  host.ShowMainWindow(settings->GetMaxMainWindow() != 0);
  host.SetTitleText(Tr(L"ids_app_name") + L" " + QLogger::GetProductVersion());
  if (!m_unwritableFolders.empty()) {
    CString text = Tr(L"ids_folders_not_writable");
    for (const CString& folder : m_unwritableFolders) text += L"\n" + FileSys::ToSystemText(folder);
    if (m_libraryIsStarter) text += L"\n\n" + Tr(L"ids_library_shipped_used");
    if (noRecovery) text += L"\n\n" + Tr(L"ids_recovery_not_kept");
    QLogger::Log(10, text, L"CAppCore", __LINE__, QLogger::GetProductVersion());
    ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
  }

  if (settings->GetLoadRecentDocs())
    RestoreWorkspace();
  else if (settings->GetNewDocOnStart() && !host.HasActiveView())
    NewDocument(1);
  // What the last run did not save; a document opened above was asked about already.
  OfferRecoveredDocuments();

  if (settings->GetUpdateAuto()) host.StartUpdateCheck();

  m_lins = std::make_unique<QLins>();
  m_lins->Init();
  return true;
}

void CAppCore::TellNamesNotUtf8(const std::vector<CString>& names) {
  if (names.empty()) return;
  CString text = Tr(L"ids_file_name_not_utf8");
  for (const CString& name : names) text += L"\n" + name;
  QLogger::Log(10, text, L"CAppCore", __LINE__, QLogger::GetProductVersion());
  ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
}

bool CAppCore::PrintDiagramFile(const CString& path, const CString& printer, CString& error) {
  // Lines as the program prints them, also when it prints from the command line.
  CDrawObj::ApplyLineThicknessSetting();
  // The document goes with its view at the end.
  auto* doc = new QSxeDoc;
  QSxeView view;
  doc->AddView(&view);
  // A file that does not open has said so already.
  if (!doc->OnOpenDocument(path)) return false;
  doc->SetPathName(path, false);
  return view.PrintDirect(printer, &error);
}

void CAppCore::Exit() {
  QDocKbx::SetLoadMessageHandler(nullptr);
  // The favourites go first, then the styles library when it was used (its files were
  // found through the settings, so it goes before them).
  m_favourites->Save();
  QStyles::SaveInstance();
  QStyles::DeleteInstance();
  QSettings::DeleteInstance();
  QTranslator::DeleteTranslator();
  QuickPainter::DeleteQuickPainter();
  QAttributesCache::DestroyInstance();
  QSearchManager::ReleaseIndex();
  m_recent.WriteList();
  m_host = nullptr;
}

bool CAppCore::CanWriteInto(const CString& folder) {
  std::filesystem::path dir = FileSys::ToFsPath(folder);
  std::error_code ec;
  while (!std::filesystem::exists(dir, ec) && dir.has_relative_path()) dir = dir.parent_path();
  std::string probe = (dir / ".kestrova-probe-XXXXXX").native();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

CString CAppCore::GetStarterLibraryFolder() { return QUtilsIO::GetCurrentPath() + L"\\Kestrova Library"; }

CString CAppCore::GetUserLibraryFolder() { return FileSys::GetDataFolder() + L"\\kestrova"; }

CString CAppCore::GetUserDrawingsFolder() { return FileSys::GetDocumentsFolder() + L"\\Kestrova"; }

bool CAppCore::MakeUserDrawingsFolderWhenMissing() {
  if (!QSettings::HasInstance()) return false;
  const CString folder = QSettings::GetInstance()->GetSxePath();
  if (folder.IsEmpty()) return false;
  if (FileSys::IsFolder(folder)) return true;
  // Another folder the user chose is never made behind their back: it may lie on a
  // drive that is not there now.
  const auto same = [](const CString& a, const CString& b) {
    return FileSys::ToFsPath(a).lexically_normal() / "" == FileSys::ToFsPath(b).lexically_normal() / "";
  };
  if (!same(folder, GetUserDrawingsFolder())) return false;
  if (FileSys::CreateFolderRecursive(folder)) return true;
  QLogger::Log(10, folder, L"CAppCore", __LINE__, QLogger::GetProductVersion());
  return FileSys::IsFolder(folder);
}

const wchar_t* const CAppCore::kStarterCopiedMark = L"_starter library copied";

bool CAppCore::FillUserLibrary(const CString& starter, const CString& folder) {
  namespace fs = std::filesystem;
  const auto log = [](int line, const CString& text) {
    QLogger::Log(10, text, L"CAppCore", line, QLogger::GetProductVersion());
  };
  const fs::path target = FileSys::ToFsPath(folder).lexically_normal();
  const fs::path mark = target / FileSys::ToFsPath(kStarterCopiedMark);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(mark, ec))) return true;  // filled once: the user's from then on
  const fs::path source = FileSys::ToFsPath(starter);
  if (!fs::is_directory(source, ec)) {
    log(__LINE__, L"no starter library: " + starter);
    return false;
  }
  // Every folder is made and every file copied as the user's own, whatever rights the
  // shipped ones have (an installed program's are read-only). What the folder holds
  // already is left as it is: a copy cut short before is completed, never replaced.
  const auto fail = [&](int line, const fs::path& where) {
    log(line, L"library not made: " + folder + L" (" + FileSys::ToStoredPath(where) + L")");
    return false;
  };
  const auto makeFolder = [&](const fs::path& dir) {
    std::error_code err;
    fs::create_directories(dir, err);
    if (!fs::is_directory(dir, err)) return false;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, err);
    return !err;
  };
  if (!makeFolder(target)) return fail(__LINE__, target);
  auto it = fs::recursive_directory_iterator(source, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path to = target / it->path().lexically_relative(source);
    std::error_code err;
    if (it->is_directory(err)) {
      if (!makeFolder(to)) return fail(__LINE__, to);
      continue;
    }
    if (fs::exists(fs::symlink_status(to, err))) continue;
    // Written whole under a passing name and renamed into place, so no file is ever half there.
    if (!FileSys::CopyFile(FileSys::ToStoredPath(it->path()), FileSys::ToStoredPath(to), false))
      return fail(__LINE__, to);
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, err);
  }
  if (ec) return fail(__LINE__, source);
  if (!WriteFileAtomically(mark, "The starter library was copied into this folder whole. Remove this file to have\n"
                                 "the starter symbols that this folder lacks copied again at the next start.\n"))
    return fail(__LINE__, mark);
  return true;
}

void CAppCore::SetDefaultLibraryPath() {
  QSettings* settings = QSettings::GetInstance();
  const CString stored = settings->GetLibPath();
  const CString starter = GetStarterLibraryFolder();
  const auto same = [](const CString& a, const CString& b) {
    return FileSys::ToFsPath(a).lexically_normal() / "" == FileSys::ToFsPath(b).lexically_normal() / "";
  };
  if (!stored.IsEmpty() && !same(stored, starter)) return;
  CString folder = GetMachineProfileString(kMachinePaths, L"ZdgLibrary");
  if (folder.IsEmpty()) {
    folder = GetUserLibraryFolder();
    // Until the user's own copy can be made, the shipped library serves as it is; a
    // profile naming it gets the user's own at the next start that can make it.
    if (!FillUserLibrary(starter, folder) && FileSys::IsFolder(starter)) {
      m_unwritableFolders.push_back(folder);
      m_libraryIsStarter = true;
      folder = starter;
    }
    if (stored.IsEmpty()) {
      settings->GetSettingsSymbols()->Set_Use_symbols_sets(1);
      settings->GetSettingsSymbols()->SetShowGroupsNames(1);
    }
  } else {
    ImportInstallerSymbolSettings();
  }
  settings->SetLibPath(folder);
}

void CAppCore::ImportInstallerSymbolSettings() {
  QSettings* settings = QSettings::GetInstance();
  // A program installed with machine-wide values does not look for updates by itself.
  settings->SetUpdateAuto(0);
  QSettingsSymbol* symbols = settings->GetSettingsSymbols();
  const CString sets = GetMachineProfileString(kMachineSymbols, L"UseSymbolsSets");
  if (!sets.IsEmpty()) symbols->Set_Use_symbols_sets(QUtilsConvert::String2Int(sets));
  const CString groups = GetMachineProfileString(kMachineSymbols, L"ShowGroupsNames");
  if (!groups.IsEmpty()) symbols->SetShowGroupsNames(QUtilsConvert::String2Int(groups));
  const CString set = GetMachineProfileString(kMachineSymbols, L"SymbolsSet");
  if (!set.IsEmpty()) symbols->SetSymbolsSet(set);
}

void CAppCore::SetDefaultSamplesPath() {
  QSettings* settings = QSettings::GetInstance();
  if (!settings->GetSxePath().IsEmpty()) return;
  CString folder = GetMachineProfileString(kMachinePaths, L"FolderSxe");
  if (folder.IsEmpty()) folder = GetUserDrawingsFolder();
  settings->SetSxePath(folder);
}

void CAppCore::RegisterDocumentTemplates() {
  if (!m_templates.empty()) return;
  struct Def {
    int resource;
    CDocTemplate::Strings strings;
  };
  const Def defs[] = {
      {3, {L"", L"Kestrova", L"Kestrova", Tr(L"ids_files_sxe"), L".sxe", L"Kestrova.Document", L"Kestrova.Document"}},
      {7, {L"", L"KestrovaKBX", L"KestrovaKBX Document", Tr(L"ids_files_kbx"), L".kbx", L"KestrovaKBX.Document",
           L"KestrovaKBX Document"}},
      {4, {L"", L"KestrovaZDG", L"KestrovaZDG Document", Tr(L"ids_files_zdg"), L".zdg", L"KestrovaZDG.Document",
           L"KestrovaZDG Document"}},
      {5, {L"", L"KestrovaVNQ", L"KestrovaVNQ Document", Tr(L"ids_files_vnqd"), L".vnqd", L"KestrovaVNQ.Document",
           L"KestrovaVNQ Document"}},
      {1188, {}},
      {1188, {}},
  };
  int number = 0;
  for (const Def& d : defs) {
    ++number;
    m_templates.push_back(m_docManager.AddDocTemplate(std::make_unique<CDocTemplate>(
        d.resource, d.strings, [this, number] { return MakeDocument(number); },
        [this, number] { return MakeView(number); })));
  }
}

// The diagram (1), the title block (2), the part symbol (3), the IC symbol (4) and the
// library catalogue (5) have their documents and views; template 6 makes plain ones.
std::unique_ptr<CDocument> CAppCore::MakeDocument(int number) {
  switch (number) {
    case 1: return std::make_unique<QSxeDoc>();
    case 2: return std::make_unique<QKbxDoc>();
    case 3: return std::make_unique<QZdgDoc>();
    case 4: return std::make_unique<QVnqDoc>();
    case 5: return std::make_unique<QPrntSymDoc>();
    default: return std::make_unique<CDocument>();
  }
}

std::unique_ptr<CView> CAppCore::MakeView(int number) {
  switch (number) {
    case 1: return std::make_unique<QSxeView>();
    case 2: return std::make_unique<QKbxView>();
    case 3: return std::make_unique<QZdgView>();
    case 4: return std::make_unique<QVnqView>();
    case 5: return std::make_unique<QPrntSymView>();
    default: return std::make_unique<CView>();
  }
}

// The settings sheet: the program's own pages and those of the active document.
bool CAppCore::CanEditDocumentProperties() { return Dialogs().HasSettingsSheet(); }

void CAppCore::OnFileAppSetup() {
  IPropertySheet* sheet = Dialogs().GetSettingsSheet();
  if (!sheet) return;
  AppSettingsValues values = AppSettings::Read(m_iniScale, m_coefThick);
  // A document with pages of its own (a diagram, a part symbol, a title block) runs the
  // sheet with them behind the program's pages.
  CDocument* active = ::GetActiveDocument();
  auto* doc = dynamic_cast<MyDoc*>(active);
  const bool withDocument = doc && doc->HasPropertyPages();
  int page = AppSettings::StoredPage();
  sheet->SetAppPages(&values, &page);
  const bool ok = withDocument ? doc->EditProperties(sheet) : sheet->RunAppPages();
  sheet->SetAppPages(nullptr, nullptr);
  if (!ok) return;
  CView* view = ::GetActiveView();
  if (withDocument && view) view->Invalidate();
  ApplyAppSettings(values, page);
}

void CAppCore::ApplyAppSettings(const AppSettingsValues& values, int page) {
  AppSettings::StorePage(page);
  const AppSettingsChanges changes = AppSettings::Write(values);
  m_iniScale = values.drawingScale;
  m_coefThick = values.lineThicknessCoef;
  CDrawObj::m_coefThick = m_coefThick;
  QZoomingView::SetMargin(values.drawingMargin * 10);
  CView* view = ::GetActiveView();
  if (changes.units)
    if (auto* diagram = dynamic_cast<QSxeView*>(view)) diagram->UpdateRulers();
  if (changes.library || changes.drawingsFolder) RefreshLibraryItems();
  if (changes.library && m_lins) m_lins->Init();
  if (changes.crossRefs)
    if (auto* diagram = dynamic_cast<QSxeView*>(view)) diagram->OnCmdMsg(QSxeView::kCmdRefreshCrossRefs, CN_COMMAND, nullptr);
  if (auto* drawing = dynamic_cast<QCommonView*>(view)) drawing->OnSettingsChanged();
}

void CAppCore::ChooseLanguageWhileRunning() {
  if (!m_host) return;
  const CString language = m_host->ChooseLanguage();
  if (!AppSettings::StoreLanguage(language)) return;
  CString text = Tr(L"ids_language_next_start");
  text.Replace(L"%1", language);
  ShellUi().MessageBox(text, MB_OK | MB_ICONINFORMATION);
}

CDocTemplate* CAppCore::GetTemplate(int number) const {
  return number >= 1 && number <= static_cast<int>(m_templates.size()) ? m_templates[number - 1] : nullptr;
}

CDocument* CAppCore::OpenDocumentFile(const CString& path) {
  if (QUtilsIO::FileExists(path)) return m_docManager.OpenDocumentFile(path);
  // A folder named like a document (a file manager hands over what is chosen) is no
  // missing file.
  const wchar_t* key = FileSys::IsFolder(path) ? L"ids_open_folder" : L"ids_could_not_find";
  if (QTranslator::HasTranslator() || QSettings::HasInstance())
    ShellUi().MessageBox(Tr(key) + L"\n" + FileSys::ToSystemText(path), MB_OK | MB_ICONWARNING);
  return nullptr;
}

CDocument* CAppCore::NewDocument(int templateNumber) {
  CDocTemplate* t = GetTemplate(templateNumber);
  return t ? t->OpenDocumentFile(CString()) : nullptr;
}

bool CAppCore::FilePrintSetup() {
  DEVMODE mode;
  if (const DEVMODE* current = PrinterInfo::GetPrinterDefaults()) {
    mode = *current;
  } else {
    mode.dmPaperSize = PrinterInfo::GetDefaultPrinterPaper().paperSize;
  }
  if (!ShellUi().PrintSetup(mode)) return false;
  PrinterInfo::SetPrinterDefaults(mode);
  PrinterInfo::NotifyPrinterDefaultsChanged(nullptr);
  return true;
}

bool CAppCore::ParseCopiedStyle(ObjProps& props, bool& closed, double& arrowScaleX, double& arrowScaleY) const {
  if (m_copiedStyle.IsEmpty()) return false;
  CMarkup xml;
  if (!xml.SetDoc(m_copiedStyle)) {
    QLogger::Log(10, CString(), L"drawcli", __LINE__, QLogger::GetProductVersion());
    return false;
  }
  xml.ResetPos();
  if (!xml.FindElem(L"style")) {
    QLogger::Log(10, CString(), L"drawcli", __LINE__, QLogger::GetProductVersion());
    return false;
  }
  closed = !xml.GetAttrib(L"closed").IsEmpty();
  QPoly::Arrow_Scales_FromXml(&xml, arrowScaleX, arrowScaleY);
  props = ObjProps::FromTokens(&xml);
  return true;
}

void CAppCore::SaveWorkspace(CFrameWnd* active) const {
  CMarkup xml;
  xml.AddElem(kWsRoot);
  xml.IntoElem();
  for (CDocTemplate* t : m_docManager.GetTemplates()) {
    if (!t->IsVisible()) continue;  // the printing hosts
    for (CDocument* d : t->GetDocuments()) {
      if (d->GetPathName().IsEmpty()) continue;
      xml.AddElem(kWsDoc);
      xml.SetAttrib(kWsPath, d->GetPathName());
      xml.IntoElem();
      for (CFrameWnd* f : FramesOf(d)) {
        ViewPlace place;
        if (CView* v = ViewIn(f, d)) v->GetViewPlace(place);
        xml.AddElem(kWsWindow);
        if (place.zoom > 0) xml.SetAttrib(kWsZoom, place.zoom);
        xml.SetAttrib(kWsX, static_cast<int>(place.scroll.x));
        xml.SetAttrib(kWsY, static_cast<int>(place.scroll.y));
        if (place.page >= 0) xml.SetAttrib(kWsPage, place.page);
        if (f == active) xml.SetAttrib(kWsActive, 1);
      }
      xml.OutOfElem();
    }
  }
  xml.OutOfElem();
  xml.Save(GetWorkspacePath());
}

void CAppCore::OfferRecoveredDocuments() {
  for (const Recovery::Entry& entry : Recovery::FindOrphans()) {
    if (Recovery::IsPutOff(entry)) continue;
    CDocTemplate* tmpl = nullptr;
    bool open = false;
    for (CDocTemplate* t : m_docManager.GetTemplates()) {
      CDocument* match = nullptr;
      if (!entry.origin.IsEmpty() && t->MatchDocType(entry.origin, match) == CDocTemplate::yesAlreadyOpen) open = true;
      if (!tmpl && t->IsVisible() && t->MatchDocType(entry.drawing, match) == CDocTemplate::yesAttemptNative) tmpl = t;
    }
    if (open || !tmpl) continue;
    // From the question on, the file of the recovered drawing (the drawing itself for one
    // never saved) is this copy's, as a file being opened is: a copy started meanwhile
    // neither opens it nor offers the same drawing. One another copy has open is that
    // copy's, with what was recovered of it. The document holds the file once open.
    const char asking = 0;
    struct Asking {
      const void* token;
      ~Asking() { FilesInUse::Release(token); }
    } held{&asking};
    if (!FilesInUse::Hold(&asking, entry.origin.IsEmpty() ? entry.drawing : entry.origin)) continue;
    if (MyDoc::AskToOpenRecovered(entry)) MyDoc::OpenRecovered(tmpl, entry);
  }
}

bool CAppCore::RestoreWorkspace() {
  CMarkup xml;
  if (!FileSys::IsFile(GetWorkspacePath()) || !xml.Load(GetWorkspacePath())) return false;
  xml.ResetPos();
  if (!xml.FindElem(kWsRoot)) return false;
  xml.IntoElem();
  struct Window {
    ViewPlace place;
    bool active = false;
  };
  CFrameWnd* activeFrame = nullptr;
  while (xml.FindElem(kWsDoc)) {
    const CString path = xml.GetAttrib(kWsPath);
    std::vector<Window> windows;
    xml.IntoElem();
    while (xml.FindElem(kWsWindow)) {
      Window w;
      w.place.zoom = std::max(0, IntAttrib(xml, kWsZoom, 0));
      w.place.scroll = CPoint(IntAttrib(xml, kWsX, 0), IntAttrib(xml, kWsY, 0));
      w.place.page = IntAttrib(xml, kWsPage, -1);
      w.active = IntAttrib(xml, kWsActive, 0) == 1;
      windows.push_back(w);
    }
    xml.OutOfElem();
    // A file gone since is skipped without a word.
    if (path.IsEmpty() || !QUtilsIO::FileExists(path)) continue;
    CDocument* doc = m_docManager.OpenDocumentFile(path, false);
    if (!doc) continue;
    if (windows.empty()) windows.push_back({ViewPlace(), IntAttrib(xml, kWsActive, 0) == 1});
    const std::vector<CFrameWnd*> frames = FramesOf(doc);
    CDocTemplate* tmpl = doc->GetDocTemplate();
    for (size_t i = 0; i < windows.size(); ++i) {
      CFrameWnd* frame = i < frames.size() ? frames[i] : nullptr;
      if (!frame && tmpl) {
        frame = tmpl->CreateNewFrame(doc, nullptr);
        if (frame) tmpl->InitialUpdateFrame(frame, doc, true);
      }
      if (!frame) break;
      if (CView* v = ViewIn(frame, doc)) v->SetViewPlace(windows[i].place);
      if (windows[i].active) activeFrame = frame;
    }
  }
  if (activeFrame) activeFrame->ActivateFrame();
  return true;
}
