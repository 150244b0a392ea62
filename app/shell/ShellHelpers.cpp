/*
 * Passes requests of the program's windows on to the user interface, the open documents, the file
 * system and the print system. Texts given as keys are translated by Tr first and then go out
 * through ShellUi. The active view and document are looked up afresh at each call, starting from
 * the main frame pointer. That pointer, the symbols palette and the printer lookup are the state
 * shared here; they are set from outside, and no lock guards them. Until the two pointers are set,
 * the functions that need them return null or do nothing, while an unset printer lookup means that
 * lpstat is asked.
 */
#include "ShellHelpers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "FileChoosers.h"
#include "FileSys.h"
#include "IShellUi.h"
#include "KeyState.h"
#include "Process.h"
#include "Profile.h"
#include "QDocsIterator.h"
#include "foundation/QPaperSize.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsText.h"

namespace {

// Not owned: whoever sets it has to set null before the frame is destroyed, because GetActiveView
// follows it at each call.
CFrameWnd* g_mainFrame = nullptr;
ISymbolsPalette* g_palette = nullptr;
PrinterLookup g_printerLookup;

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

const wchar_t kColorsSection[] = L"Colors";
const wchar_t kCustomColors[] = L"CustomColors";

// The leading number of a field (blanks before it allowed); false when there is none.
bool ReadChannel(CString field, int& value) {
  field.TrimLeft();
  if (field.IsEmpty()) return false;
  int v = 0, digits = 0;
  for (int i = 0; i < field.GetLength() && field[i] >= L'0' && field[i] <= L'9'; ++i, ++digits)
    v = v * 10 + (field[i] - L'0');
  // Digits are needed at the start: "12x" gives 12, while "x12" and "-5" are refused.
  if (!digits) return false;
  // Only the low byte is kept, so the value fits a colour channel: 300 (0x12C) becomes 44 (0x2C).
  value = v & 0xFF;
  return true;
}

// A folder path in the one form the comparisons use: backslashes, none at either end.
CString NormalFolder(CString path) {
  // "a/b/" becomes "a\b", the form in which FillFolderLevel builds the path it compares with.
  path.Replace(L'/', L'\\');
  path.Trim(L'\\');
  return path;
}

// Goes depth first: folder is the full path being listed, below the same place relative to the top
// (empty at the top), and wanted the relative path to select. chain holds the resolved paths of
// the folders entered on the way down to here, which is how a loop of links is noticed.
void FillFolderLevel(IFolderTree& tree, IFolderTree::Item parent, CString folder, const CString& below,
                     const CString& wanted, std::set<std::filesystem::path>& chain, const FileNameFilter& listFile) {
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\') folder += L'\\';
  std::vector<FileSys::FolderEntry> entries;
  // A folder that cannot be listed keeps its item in the tree, without children.
  if (!FileSys::ListFolder(folder, entries)) return;
  for (const FileSys::FolderEntry& e : entries) {
    if (!e.isFolder) {
      // Files are left to listFile alone; the rule about a leading "_" below applies to folders
      // only.
      if (listFile && listFile(e.name)) tree.InsertSorted(parent, e.name);
      continue;
    }
    if (e.name.IsEmpty() || e.name[0] == L'_' || e.name == L"." || e.name == L"..") continue;
    const IFolderTree::Item item = tree.InsertSorted(parent, e.name);
    const CString path = below.IsEmpty() ? e.name : below + L"\\" + e.name;
    if (!wanted.IsEmpty() && path == wanted) tree.SelectItem(item);
    // A link back to a folder above would lead round for ever.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(FileSys::ToFsPath(folder + e.name), ec);
    // The item is already in the tree at this point, so a link that cannot be resolved or that
    // leads back up is shown but not entered.
    if (ec || chain.count(real)) continue;
    chain.insert(real);
    FillFolderLevel(tree, item, folder + e.name, path, wanted, chain, listFile);
    // Taken out again on the way back, so that chain names only the folders above the current one.
    // A folder linked from two sibling folders is therefore filled in under both; only a way round
    // is cut.
    chain.erase(real);
  }
}

// Asks the print system (CUPS) through lpstat. The name reaches lpstat as an
// argument of its own, never as part of a command text; a name lpstat would read as
// an option is no printer. The answer is awaited for at most a few seconds.
bool SystemPrinterExists(const CString& name) {
  if (name.IsEmpty() || name[0] == L'-') return false;
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] < 0x20) return false;
  // The "sh" after the script becomes $0, which makes the name $1. Through exec, timeout takes the
  // shell's place, so the exit code read below is the one timeout gives: lpstat's own, or a
  // nonzero one when the five seconds ran out.
  auto process = CProcess::Start(L"sh", {L"-c", L"exec timeout 5 lpstat -p \"$1\" >/dev/null 2>&1", L"sh", name});
  if (!process) return false;
  int code = -1;
  // One second more than timeout allows lpstat, so this limit matters only when timeout itself has
  // not ended by then.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  while (!process->HasEnded(&code)) {
    if (std::chrono::steady_clock::now() > end) {
      process->NotifyOnEnd(nullptr);  // collected when it ends
      return false;
    }
    // The calling thread is blocked meanwhile; a caller on the window's thread holds the window up
    // for as long.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return code == 0;
}

}  // namespace

CFrameWnd* GetMainFrameWnd() { return g_mainFrame; }
void SetMainFrameWnd(CFrameWnd* frame) { g_mainFrame = frame; }

CView* GetActiveView() {
  if (!g_mainFrame) return nullptr;
  CFrameWnd* active = g_mainFrame->GetActiveFrame();
  return active ? active->GetActiveView() : nullptr;
}

CDocument* GetActiveDocument() {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

void InvalidateActiveView() {
  if (CView* view = GetActiveView()) view->Invalidate(true);
}

CView* GetFirstView(CDocument* doc) { return doc && !doc->GetViews().empty() ? doc->GetViews().front() : nullptr; }

// Compares the text alone, so another spelling of the same file is not found; FindDocumentOpenOn
// finds that too.
bool IsDocumentOpen(const CString& path) {
  for (QDocsIterator it; it.GetDocument(); it.Next())
    if (it.GetDocument()->GetPathName() == path) return true;
  return false;
}

// The tests run from cheap to costly: equal text, equal path after "." and ".." are resolved, and
// only then the file system. Two empty paths are not the same file, so documents never saved do
// not match each other.
bool IsSameFile(const CString& a, const CString& b) {
  if (a.IsEmpty() || b.IsEmpty()) return false;
  if (a == b) return true;
  const std::filesystem::path pa = FileSys::ToFsPath(a), pb = FileSys::ToFsPath(b);
  if (pa.lexically_normal() == pb.lexically_normal()) return true;
  std::error_code error;
  // With the error argument a failed lookup, as when neither file exists, gives false and does not
  // throw.
  return std::filesystem::equivalent(pa, pb, error);
}

CDocument* FindDocumentOpenOn(const CString& path, const CDocument* except) {
  if (path.IsEmpty()) return nullptr;
  for (QDocsIterator it; it.GetDocument(); it.Next())
    if (CDocument* doc = it.GetDocument(); doc != except && IsSameFile(doc->GetPathName(), path)) return doc;
  return nullptr;
}

void ShowStatusPrompt(UINT stringId) { ShellUi().ShowStatusPrompt(stringId); }
void ShowStatusMessage(const CString& text, bool severe) { ShellUi().ShowStatusMessage(text, severe); }
void ShowStatusMessageKey(const wchar_t* key, bool severe) { ShowStatusMessage(Tr(key), severe); }
void ShowStatusMessageKeys(const wchar_t* key1, const CString& text, const wchar_t* key2) {
  ShowStatusMessage(Tr(key1) + text + Tr(key2), false);
}
void ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra) {
  ShellUi().ShowStatusCoordinates(page, x, y, extra);
}
void ShowStatusPage(const CString& text) { ShellUi().ShowStatusPage(text); }

void ShowEcho(const CString& markup) { ShellUi().ShowEcho(markup); }

// Each character is looked at once, so the "&" of an entity just written is not escaped again:
// "a<b" becomes "a&lt;b". Text that is already escaped must not be passed in, or its entities
// would show as text.
CString EscapeMarkup(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (const wchar_t c = text[i]) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'\'': out += L"&apos;"; break;
      case L'"': out += L"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}
void ShowEchoKey(const wchar_t* key) { ShowEcho(Tr(key)); }
void ShowMessageKeys(const wchar_t* key1, const CString& text, const wchar_t* key2) {
  ShellUi().MessageBox(Tr(key1) + text + Tr(key2), MB_OK);
}

int AskToDeleteDontAskAgain(const wchar_t* key) {
  return ShellUi().AskYesNoDontAskAgain(Tr(key), Tr(L"ids_delete"), Tr(L"ids_cancel"), Tr(L"ids_dont_ask_again"));
}

CString GetErrorText(int code) {
  char buffer[256] = {};
  const char* text = nullptr;
  // The GNU strerror_r returns its text; "Unknown error" marks a number without one.
#if defined(_GNU_SOURCE)
  text = strerror_r(code, buffer, sizeof buffer);
#else
  if (strerror_r(code, buffer, sizeof buffer) == 0) text = buffer;
#endif
  // Zero and negative codes skip the system's text: -1 gives "Unknown error code ffffffff
  // (65535)", the second number being the low 16 bits.
  if (code <= 0 || !text || std::strncmp(text, "Unknown error", 13) == 0)
    return FormatString(L"Unknown error code %08x (%d)", static_cast<unsigned>(code), code & 0xFFFF);
  CString out = FromUtf8(text);
  const int cr = out.FindOneOf(L"\r\n");
  return cr >= 0 ? out.Left(cr) : out;
}

bool ChooseColour(COLORREF& colour) {
  std::array<COLORREF, 16> custom;
  // Slots that the stored text does not fill stay white.
  custom.fill(RGB(255, 255, 255));
  const CString stored = GetProfileString(kColorsSection, kCustomColors);
  if (!stored.IsEmpty()) {
    std::vector<CString> fields;
    CString field;
    for (int i = 0; i <= stored.GetLength(); ++i) {
      // The end of the text closes the last field. The text stored below ends in a blank, so 16
      // colours read back as 49 fields, the last one empty; the loop over triples stops before it.
      if (i == stored.GetLength() || stored[i] == L' ') {
        fields.push_back(field);
        field.Empty();
      } else {
        field += stored[i];
      }
    }
    size_t n = 0;
    for (size_t i = 0; i + 2 < fields.size() && n < custom.size(); i += 3) {
      int r = 0, g = 0, b = 0;
      // n does not advance for a triple that cannot be read, so the colours after it move up one
      // slot.
      if (!ReadChannel(fields[i], r) || !ReadChannel(fields[i + 1], g) || !ReadChannel(fields[i + 2], b)) continue;
      custom[n++] = RGB(r, g, b);
    }
  }
  // The chooser works on copies: on cancel neither the caller's colour nor the stored custom
  // colours change.
  COLORREF chosen = colour;
  if (!ShellUi().ChooseColour(chosen, custom)) return false;
  CString text;
  for (COLORREF c : custom) text.AppendFormat(L"%d %d %d ", GetRValue(c), GetGValue(c), GetBValue(c));
  WriteProfileString(kColorsSection, kCustomColors, text);
  colour = chosen;
  return true;
}

CString AskPdfPath(const CString& documentPath) {
  // The document's name without extension, in the document's folder: the chooser starts there.
  CString proposed;
  if (!documentPath.IsEmpty()) {
    const CString folder = documentPath.Left(documentPath.GetLength() - QUtilsIO::Path2Filename(documentPath).GetLength());
    proposed = folder + QUtilsIO::Path2FilenameWithoutExtension(documentPath);
  }
  for (;;) {
    CString chosen;
    if (!ChooseSavePath(L"PDF |*.pdf;|", L"pdf", proposed, chosen)) return CString();
    // The extension as typed: "PDF" in capitals is asked again.
    const int dot = chosen.ReverseFind(L'.');
    const int sep = std::max(chosen.ReverseFind(L'/'), chosen.ReverseFind(L'\\'));
    // The dot must come after the last separator: in "x.pdf\plan" it belongs to the folder. With
    // neither present both are -1 and the test fails as well.
    if (dot > sep && chosen.Mid(dot + 1) == L"pdf") return chosen;
    ShellUi().MessageBox(Tr(L"ids_specify_pdf_extension"), MB_OK);
    // The next round starts from the name just chosen, so the user only has to correct its
    // extension.
    proposed = chosen;
  }
}

int AskToReplaceFiles(const std::vector<CString>& files, const CString& askedAlready, UINT buttons) {
  std::vector<CString> existing;
  for (const CString& file : files)
    if (file != askedAlready && FileSys::Exists(file) && !ContainsString(existing, file)) existing.push_back(file);
  // IDYES comes back here whatever buttons were asked for, so a caller has to accept it even with
  // a set that has no Yes button.
  if (existing.empty()) return IDYES;
  CString question;
  if (existing.size() == 1) {
    // The translated text is itself the format, so each translation must keep exactly one string
    // placeholder for the path.
    question.Format(Tr(L"ids_export_replace").GetString(), FileSys::ToSystemText(existing[0]).GetString());
  } else {
    question = Tr(L"ids_export_replace_files") + L"\n";
    for (const CString& file : existing) question += L"\n" + FileSys::ToSystemText(file);
  }
  return ShellUi().MessageBox(question, buttons | MB_ICONQUESTION);
}

bool OpenFromDocument(const CString& target) {
  if (target.IsEmpty()) return false;
  CString question = Tr(L"ids_confirm_open_link");
  // A path is shown as the file system writes it; an address as it stands.
  const bool address = target.Find(L"://") > 0 || target.Find(L"mailto:") == 0;
  question += L"\n" + (address ? target : FileSys::ToSystemText(target));
  if (ShellUi().MessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  // The opener gets the target as the document has it, not the form shown in the question.
  return ShellUi().ShellOpen(target);
}

bool OpenFolderOnDesktop(const CString& folder) {
  // A missing folder is said as such: the opener would only report that no program
  // took it.
  const bool exists = !folder.IsEmpty() && FileSys::IsFolder(folder);
  if (exists && ShellUi().ShellOpen(folder)) return true;
  const CString why = Tr(exists ? L"ids_shell_open_not_started" : L"ids_folder_not_found");
  ShellUi().MessageBox(Tr(L"ids_shell_open_failed") + L"\n" + FileSys::ToSystemText(folder) + L"\n" + why,
                       MB_OK | MB_ICONWARNING);
  return false;
}

bool ContainsString(const std::vector<CString>& list, const CString& text) {
  for (const CString& s : list)
    if (s == text) return true;
  return false;
}

bool IsImageConverterInstalled() { return FileSys::IsFile(QUtilsIO::GetPathToImvex()); }
bool IsShiftDown() { return IsKeyHeld(VK_SHIFT); }
bool IsKeyDown(int virtualKey) { return IsKeyHeld(virtualKey); }

void FillFolderTree(IFolderTree& tree, IFolderTree::Item parent, const CString& folder, const CString& relativePath,
                    const FileNameFilter& listFile) {
  std::set<std::filesystem::path> chain;
  std::error_code ec;
  const std::filesystem::path top = std::filesystem::canonical(FileSys::ToFsPath(folder), ec);
  // With the top itself in chain, a link below that leads back to it is listed but not entered.
  // When the top cannot be resolved, filling is still tried with an empty chain.
  if (!ec) chain.insert(top);
  FillFolderLevel(tree, parent, folder, CString(), NormalFolder(relativePath), chain, listFile);
}

void FillPaperSizesList(IMarkupList& list, std::vector<std::shared_ptr<QPaperSize>> papers) {
  for (const auto& paper : papers) {
    // A null paper adds no item, so an index in the list can differ from the one in papers; the
    // code stored with the item tells which paper it is.
    if (!paper) continue;
    CString first, rest;
    QUtilsText::SplitString(paper->m_name, L' ', first, rest);
    CString markup;
    // Both parts are escaped because a "<" or "&" in a paper's name would otherwise be read as
    // markup.
    markup.Format(
        L"<TextBlock FontSize='14' Padding='2, 0, 2, 0'><Bold>%s</Bold> <Run Foreground='Blue'>%s</Run></TextBlock>",
        EscapeMarkup(first).GetString(), EscapeMarkup(rest).GetString());
    const int index = list.AddItem(markup);
    list.SetItemValue(index, paper->m_code);
  }
}

// A lookup that is set decides alone, and its "no" is not checked with the system. Without one,
// each call starts a process and can wait about six seconds, as nothing is remembered between
// calls.
bool PrinterExists(const CString& name) { return g_printerLookup ? g_printerLookup(name) : SystemPrinterExists(name); }
void SetPrinterLookup(PrinterLookup lookup) { g_printerLookup = std::move(lookup); }

// The pointer is kept, not owned: the pane has to pass null before it goes, or the two functions
// below would call a destroyed object.
void SetSymbolsPalette(ISymbolsPalette* palette) { g_palette = palette; }
ISymbolsPalette* GetSymbolsPalette() { return g_palette; }

void SuppressSymbolsPalette(int count) {
  if (g_mainFrame && g_palette) g_palette->SuppressPopup(count);
}

void ResetSymbolsPaletteSlots() {
  if (g_mainFrame && g_palette) g_palette->ResetHoverHistory(0);
}
