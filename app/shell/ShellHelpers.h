#pragma once
// The small services every window of the program uses: the active view and
// document, status texts, short messages and questions, the colour chooser with the
// stored custom colours, the PDF file chooser, key states. They reach the user
// through IShellUi and the main frame through the frame set at start-up; each does
// nothing when what it needs is missing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

struct QPaperSize;

class CDocument;
class CFrameWnd;
class CView;

// The main frame (window-free side); null before it exists and after it is gone.
CFrameWnd* GetMainFrameWnd();
void SetMainFrameWnd(CFrameWnd* frame);

CView* GetActiveView();
CDocument* GetActiveDocument();
void InvalidateActiveView();
CView* GetFirstView(CDocument* doc);
// Whether an open document has exactly this full path.
bool IsDocumentOpen(const CString& path);
// Whether two stored paths name one file: the same text, the same path once "." and ".."
// are resolved, or (for files that exist) the same file reached another way.
bool IsSameFile(const CString& a, const CString& b);
// The open document, other than except, whose file is the file at path (IsSameFile);
// null when there is none.
CDocument* FindDocumentOpenOn(const CString& path, const CDocument* except = nullptr);

void ShowStatusPrompt(UINT stringId);
void ShowStatusMessage(const CString& text, bool severe = false);
void ShowStatusMessageKey(const wchar_t* key, bool severe = false);
void ShowStatusMessageKeys(const wchar_t* key1, const CString& text, const wchar_t* key2);
void ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra = CString());
void ShowStatusPage(const CString& text);

void ShowEcho(const CString& markup);
// A text to go into the library's markup as it stands: "&", "<", ">", quotes as entities.
CString EscapeMarkup(const CString& text);
void ShowEchoKey(const wchar_t* key);
void ShowMessageKeys(const wchar_t* key1, const CString& text, const wchar_t* key2);
// The question before a deletion with "don't ask again", answered "Delete" (IDYES) or
// "Cancel" (IDNO), with kDontAskAgainBit when ticked.
int AskToDeleteDontAskAgain(const wchar_t* key);
// The system's text for an error number, up to its first line end; "Unknown error
// code %08x (%d)" when there is none.
CString GetErrorText(int code);

// The colour chooser with the custom colours kept in "Colors"/"CustomColors";
// true (and the colour set) on OK, which also stores the custom colours.
bool ChooseColour(COLORREF& colour);
// A PDF file to write, proposed after the document; empty when cancelled. The
// extension must be "pdf" (added when missing).
CString AskPdfPath(const CString& documentPath);
// Before an output writes its files: those of them that exist, except the one a file
// chooser asked about already, are named in one question whether to replace them (the
// question speaks of one file or of several). The answer (buttons as for a message box),
// or IDYES when no file would be replaced.
int AskToReplaceFiles(const std::vector<CString>& files, const CString& askedAlready, UINT buttons);

// Opens a link or file named in a document with the desktop's program, only after
// the user agreed: nothing a document names is opened unasked.
bool OpenFromDocument(const CString& target);
// Shows the folder in the desktop's file manager. A folder that does not exist, or an
// opener that cannot be started, is told to the user with the folder's path; false then.
bool OpenFolderOnDesktop(const CString& folder);

bool ContainsString(const std::vector<CString>& list, const CString& text);
bool IsImageConverterInstalled();
bool IsShiftDown();
bool IsKeyDown(int virtualKey);

// ---- lists and trees the panes and dialogs fill ----------------------------------

// A tree of folders as FillFolderTree fills it; the groups pane's tree control
// implements it. Item 0 is the tree's root.
class IFolderTree {
 public:
  using Item = std::intptr_t;
  virtual ~IFolderTree() = default;
  // A new child of parent at its place in the tree's sorted order.
  virtual Item InsertSorted(Item parent, const CString& text) = 0;
  virtual void SelectItem(Item item) = 0;
};

// Puts every subfolder of folder (but "." and ".." and names beginning with "_")
// under parent, each followed at once by its own subfolders. The item of the
// folder whose path below folder is relativePath (either separator; empty selects
// nothing) is selected. A folder reached again through a link is listed but not
// entered a second time. With listFile, the files of each folder whose names it
// accepts are put among its subfolders too.
using FileNameFilter = std::function<bool(const CString& name)>;
void FillFolderTree(IFolderTree& tree, IFolderTree::Item parent, const CString& folder, const CString& relativePath,
                    const FileNameFilter& listFile = nullptr);

// A list box of formatted items (library markup) with a number kept per item; the
// paper lists of the page dialogs implement it.
class IMarkupList {
 public:
  virtual ~IMarkupList() = default;
  // Appends an item; its index.
  virtual int AddItem(const CString& markup) = 0;
  virtual void SetItemValue(int index, int value) = 0;
};

// One item per paper, in order: the name's first word in bold, the rest in blue;
// the item's number is the paper's code.
void FillPaperSizesList(IMarkupList& list, std::vector<std::shared_ptr<QPaperSize>> papers);

// ---- printers ---------------------------------------------------------------------

// Whether a printer of this name is known to the print system.
bool PrinterExists(const CString& name);
// Answers PrinterExists instead of the print system (tests); null restores it.
using PrinterLookup = std::function<bool(const CString& name)>;
void SetPrinterLookup(PrinterLookup lookup);

// ---- the floating palette of the symbols pane --------------------------------------

// What the helpers ask of the symbols pane; the pane registers itself once its
// window exists and unregisters when it goes.
class ISymbolsPalette {
 public:
  virtual ~ISymbolsPalette() = default;
  // The palette stays down for count ticks of the pane's timer.
  virtual void SuppressPopup(int count) = 0;
  // Sets every pending hover slot to value.
  virtual void ResetHoverHistory(int value) = 0;
};
void SetSymbolsPalette(ISymbolsPalette* palette);
ISymbolsPalette* GetSymbolsPalette();

// Keeps the symbols pane's floating palette from popping up for count ticks of its
// timer (a drawing tool was chosen); nothing without the main frame or the pane.
void SuppressSymbolsPalette(int count);
// Clears the symbols pane's pending hover slots; nothing without the main frame or the pane.
void ResetSymbolsPaletteSlots();
