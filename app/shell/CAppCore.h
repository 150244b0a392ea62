#pragma once
// The application without its windows: the document templates and the document
// manager, the values the whole program reads (drawing scale, line-thickness
// coefficient, line types, the copied style, the symbol chosen for insertion),
// the recent files, and start-up and exit in their order. The windows it needs
// (main frame, language choice) come through IAppHost, which the wx application
// implements and tests fake.
#include <memory>
#include <vector>

#include "CCmdTarget.h"
#include "CDocManager.h"
#include "CRecentFileList.h"
#include "CString.h"
#include "drawing/ObjProps.h"

class CDocTemplate;
class CDocument;
class CView;
class CFrameWnd;
class QLins;
class QFavourites;
class QUpdateCheck;
struct AppSettingsValues;

// What start-up and exit need of the windows.
class IAppHost {
 public:
  virtual ~IAppHost() = default;
  // Whether Shift is held now (the language choice at start-up).
  virtual bool IsShiftHeld() = 0;
  // Lets the user choose the language of the user interface; empty when cancelled.
  virtual CString ChooseLanguage() = 0;
  // Creates the main frame (it becomes the place of document windows); false stops start-up.
  virtual bool CreateMainFrame() = 0;
  virtual void TranslateActions() = 0;
  virtual void ShowMainWindow(bool maximised) = 0;
  virtual void SetTitleText(const CString& title) = 0;
  // Whether a document window is active.
  virtual bool HasActiveView() = 0;
  // The check for a newer version, when the settings ask for it at start-up.
  virtual void StartUpdateCheck() = 0;
  // Closes the main window (the exit command).
  virtual void CloseMainWindow() = 0;
};

// What the command line asks for.
struct StartOptions {
  std::vector<CString> files;   // documents to open
  bool chooseLanguage = false;  // as when Shift is held
  // The shell's print command: this diagram is printed on the printer (the default one
  // when empty), and the program ends.
  CString printFile;
  CString printer;
  // Names given that are not UTF-8, so no file's (each bad byte shown as U+FFFD): the
  // user is told, nothing is opened for them.
  std::vector<CString> namesNotUtf8;
};

class CAppCore : public CCmdTarget {
 public:
  CAppCore();
  ~CAppCore() override;

  // The program's application object, or null.
  static CAppCore* Get();

  // Start-up, in its order; false ends the program.
  bool Startup(IAppHost& host, const StartOptions& options);
  // Tells the user that these names of the command line are no file names (not UTF-8).
  static void TellNamesNotUtf8(const std::vector<CString>& names);
  // The shell's print command: the diagram at the path, in a document of its own that no
  // window shows, printed without a dialog on the printer (the default one when empty);
  // false, with error saying why, when it was not printed.
  static bool PrintDiagramFile(const CString& path, const CString& printer, CString& error);
  // Exit, in its order (no window is touched).
  void Exit();

  CDocManager& GetDocManager() { return m_docManager; }
  // Templates 1 to 6, in their order; null before they are registered.
  CDocTemplate* GetTemplate(int number) const;
  // Registers the six document templates (window-free documents and views; the
  // document kinds bring their own when they exist).
  virtual void RegisterDocumentTemplates();

  // Opens a document file of any registered kind; a path that is not an existing
  // file is named in a message (missing, or a folder) and nothing opens.
  CDocument* OpenDocumentFile(const CString& path);
  // A new document of template 1 to 4.
  CDocument* NewDocument(int templateNumber);

  // The library and drawings folders at start-up. The library: the one the user set,
  // else the machine's, else the user's own library (GetUserLibraryFolder), filled
  // from the starter library the first time. The starter library beside the program
  // is no one's library: a profile that names it gets the user's own library instead.
  // While the user's own cannot be made (a home that cannot be written), the starter
  // library serves as it is, and the start says so once.
  // The drawings: the user's, the machine's, else the user's own drawings folder
  // (GetUserDrawingsFolder), made when first needed.
  void SetDefaultLibraryPath();
  void SetDefaultSamplesPath();
  void ImportInstallerSymbolSettings();
  // The starter library shipped beside the program ("Kestrova Library").
  static CString GetStarterLibraryFolder();
  // The user's own library: "kestrova" in the user's data folder ($XDG_DATA_HOME,
  // else ~/.local/share).
  static CString GetUserLibraryFolder();
  // The user's own drawings folder: "Kestrova" in the documents folder the desktop
  // names (FileSys::GetDocumentsFolder).
  static CString GetUserDrawingsFolder();
  // Makes the drawings folder when it is the user's own one and does not exist yet;
  // true when the drawings folder exists afterwards.
  static bool MakeUserDrawingsFolderWhenMissing();
  // Makes the library folder a copy of the starter library, file by file, each file
  // written whole; a folder and file the folder holds already is kept, so a copy cut
  // short at an earlier start is completed. A whole copy leaves kStarterCopiedMark in
  // the folder: from then on the folder is the user's alone and never touched again.
  // Copied folders and files are the user's to change, whatever rights the starter's
  // have. True when the folder holds a whole copy; false when there was nothing to
  // copy or the copy failed (logged).
  static bool FillUserLibrary(const CString& starter, const CString& folder);
  static const wchar_t* const kStarterCopiedMark;
  // True when the running user can make a file in the folder, whatever its mode bits
  // say: a file is made there and removed again. A folder not there yet is tried in the
  // nearest folder above it that is, where it would be made.
  static bool CanWriteInto(const CString& folder);

  double GetIniScale() const { return m_iniScale; }
  double GetCoefThick() const { return m_coefThick; }
  QLins* GetLins() const { return m_lins.get(); }

  CRecentFileList& GetRecentFiles() { return m_recent; }

  // Command 32815: the settings sheet with the active document's own pages (a part
  // symbol's, a title block's); after OK the view is repainted and its settings renewed.
  void OnFileAppSetup();
  // After OK in the settings sheet: stores the page and the values, and brings the
  // running program in line (library panes, line types, rulers, cross references, views).
  void ApplyAppSettings(const AppSettingsValues& values, int page);
  // The language choice that a later start (--choose-language) asks of the running
  // program: the languages are offered, and a language other than the one spoken is
  // stored as the settings sheet stores it, which the program speaks from its next
  // start (as the user is told); the windows already open keep theirs.
  void ChooseLanguageWhileRunning();
  // The update command: the version query and the updater (see QUpdateCheck).
  QUpdateCheck& GetUpdateCheck();
  // A help command: the language file's address for the key, opened by the shell when
  // it names a page of the program's help folder ("index.html") or is an https address;
  // otherwise the user is told the page is unavailable.
  static bool OpenHelpPage(const CString& urlKey);
  static bool OpenHelpAddress(const CString& address);
  // The program's help pages: "help" in the program's folder.
  static CString GetHelpFolder();
  // The stored path of a page of the help folder named by a plain file name ending in
  // ".html"; empty for any other name, a missing page or one that leads elsewhere.
  static CString HelpPagePath(const CString& name);
  static bool CanEditDocumentProperties();

  // The printer set-up of the program: the paper and orientation it prints with
  // from now on. False when the user cancelled (nothing changes).
  bool FilePrintSetup();

  // The symbol last chosen in a panel for insertion; the favourite last chosen.
  static void SetSymbolPath(const CString& path);
  static CString GetSymbolPath();
  static void SetFavouritePath(const CString& path);
  static CString GetFavouritePath();

  // The favourite symbols, read on first use; saved at exit.
  QFavourites& GetFavourites();
  // Appends a symbol file (a full path below the library folder) and repaints the
  // favourites pane.
  void AddFavourite(const CString& fullPath);
  // With add set and a favourites pane shown: appends the symbol chosen for insertion.
  void AddSymbolToFavourites(bool add);
  // Favourite n becomes the favourite last chosen.
  void SelectFavourite(int n);
  // The library folder, "\" and favourite n.
  CString GetFavouriteFullPath(int n);

  // The graphic style copied from an object (an XML text with its "style" element).
  void SetCopiedStyle(const CString& xml) { m_copiedStyle = xml; }
  CString GetCopiedStyle() const { return m_copiedStyle; }
  // The copied style's line and fill properties, closed flag and arrow scales;
  // false (and a log record for a damaged text) when there is none.
  bool ParseCopiedStyle(ObjProps& props, bool& closed, double& arrowScaleX, double& arrowScaleY) const;

  // The program's folder in the user's application-data folder, and the workspace file in it.
  static CString GetProgramHomeFolder();
  static CString GetWorkspacePath();
  // The program's folder in the user's state folder: the log and the recovery copies.
  static CString GetProgramStateFolder();
  // Writes the open documents to the workspace file: each with its windows, each
  // window with its view's zoom, scroll position and page, the active window marked.
  // Documents without a path are left out; modified ones are not asked about.
  // Silent on failure.
  void SaveWorkspace(CFrameWnd* active) const;
  // Opens the documents the workspace file names with as many windows as they had,
  // puts each view back in its place and brings the active window forward; false
  // (silently) when the file is missing or damaged. Files gone since are skipped.
  bool RestoreWorkspace();
  // The recovery files that a run ended without saving left (Recovery::FindOrphans),
  // each offered in turn: opened as a changed document, discarded, or kept for later.
  // One whose document is open already waits until that document is opened again.
  void OfferRecoveredDocuments();

 protected:
  // The document and the view of template 1 to 6; the base makes plain ones until
  // the document kinds bring their own.
  virtual std::unique_ptr<CDocument> MakeDocument(int templateNumber);
  virtual std::unique_ptr<CView> MakeView(int templateNumber);

  IAppHost* m_host = nullptr;

 private:
  CDocManager m_docManager;
  std::vector<CDocTemplate*> m_templates;
  std::unique_ptr<QLins> m_lins;
  CRecentFileList m_recent{16};
  double m_iniScale = 1.0;
  double m_coefThick = 1.0;
  CString m_copiedStyle;
  std::unique_ptr<QFavourites> m_favourites;
  std::unique_ptr<QUpdateCheck> m_updateCheck;
  // Folders the start could not write into (said once, when the window shows), and
  // whether the starter library serves meanwhile.
  std::vector<CString> m_unwritableFolders;
  bool m_libraryIsStarter = false;
};
