#pragma once
// The small services every window of the program uses: the active view and
// document, status texts, short messages and questions, the colour chooser with the
// stored custom colours, the PDF file chooser, key states. They reach the user
// through IShellUi and the main frame through the frame set at start-up; each does
// nothing when what it needs is missing.
#include <vector>

#include "CString.h"
#include "WinTypes.h"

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

void ShowStatusPrompt(UINT stringId);
void ShowStatusMessage(const CString& text, bool severe = false);
void ShowStatusMessageKey(const wchar_t* key, bool severe = false);
void ShowStatusMessageKeys(const wchar_t* key1, const CString& text, const wchar_t* key2);
void ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra = CString());
void ShowStatusPage(const CString& text);

void ShowEcho(const CString& markup);
void ShowEchoKey(const wchar_t* key);
void ShowMessageKeys(const wchar_t* key1, const CString& text, const wchar_t* key2);
// Yes/No with "don't ask again": IDYES or IDNO, with kDontAskAgainBit when ticked.
int AskYesNoDontAskAgain(const wchar_t* key);
// The system's text for an error number, up to its first line end; "Unknown error
// code %08x (%d)" when there is none.
CString GetErrorText(int code);

// The colour chooser with the custom colours kept in "Colors"/"CustomColors";
// true (and the colour set) on OK, which also stores the custom colours.
bool ChooseColour(COLORREF& colour);
// A PDF file to write, proposed after the document; empty when cancelled. The
// extension must be "pdf" (added when missing).
CString AskPdfPath(const CString& documentPath);

// Opens a link or file named in a document with the desktop's program, only after
// the user agreed: nothing a document names is opened unasked.
bool OpenFromDocument(const CString& target);

bool ContainsString(const std::vector<CString>& list, const CString& text);
bool IsImageConverterInstalled();
bool IsShiftDown();
bool IsKeyDown(int virtualKey);
