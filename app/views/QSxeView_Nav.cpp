// The diagram view's navigation: Page Up and Page Down, cross references to a symbol
// or a wire on another page, and links of free texts. A link never starts a program:
// web addresses and documents open with the desktop's program only after the user
// agreed, and a diagram opens in this program.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "FileSys.h"
#include "KeyState.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/CElem.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/IShellUi.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

// The caller passes its own __LINE__, so the log entry names the check that gave up rather than
// this helper.
void LogNavigation(int line) {
  QLogger::Log(10, CString(), QSxeView::kLogSource, line, QLogger::GetProductVersion());
}

bool StartsWithNoCase(const CString& text, const wchar_t* prefix) {
  const CString p(prefix);
  return text.GetLength() >= p.GetLength() && text.Left(p.GetLength()).CompareNoCase(p) == 0;
}

// A page number of the reference: digits only, from 1; 0 when it is none.
int PageNumberOf(const CString& text) {
  // The limit of six characters keeps n at 999999 or less, so the sum below can't overflow an int.
  // "12" gives 12 and "007" gives 7, while "0", "12a" and an empty text all give 0.
  if (text.IsEmpty() || text.GetLength() > 6) return 0;
  int n = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c < L'0' || c > L'9') return 0;
    n = n * 10 + (c - L'0');
  }
  return n;
}

// Files that would run rather than open: anything executable, and the kinds of file
// that desktops and interpreters start.
bool IsProgramFile(const std::filesystem::path& path) {
  static const wchar_t* const kProgramExtensions[] = {
      L"desktop", L"sh",  L"bash", L"zsh", L"csh", L"ksh", L"command", L"run", L"bin", L"appimage", L"exe",
      L"com",     L"bat", L"cmd",  L"msi", L"scr", L"pif", L"lnk",     L"jar", L"py",  L"pl",       L"rb",
      L"ps1",     L"vbs", L"vbe",  L"js",  L"jse", L"wsf", L"wsh",     L"hta", L"cpl", L"reg",      L"url"};
  std::error_code ec;
  // Both the name as given and the file it resolves to are checked, so a symbolic link "a.pdf"
  // that leads to "run.sh" counts as a program. When canonical fails it returns an empty path,
  // which the loop skips.
  for (const std::filesystem::path& p : {path, std::filesystem::canonical(path, ec)}) {
    if (p.empty()) continue;
    CString ext = FileSys::ToStoredPath(p.extension());
    ext.TrimLeft(L'.');
    for (const wchar_t* e : kProgramExtensions)
      if (ext.CompareNoCase(e) == 0) return true;
  }
  // This call sets ec anew, so a failure of canonical above doesn't carry over. A file whose
  // status can't be read is treated as a program, and so is one with an execute bit for owner,
  // group or others, whatever its extension.
  const auto status = std::filesystem::status(path, ec);
  if (ec) return true;
  using std::filesystem::perms;
  return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

}  // namespace

// Splits at the first slash and the last dot, so a page name may itself contain dots: "K1/3.B2"
// gives "K1", "3" and "B2", and "/Main.A.4" gives an empty reference, "Main.A" and "4". Without a
// dot the rest is the page and the zone is empty. Without a slash the outputs stay untouched.
bool QSxeView::ParseCrossReference(const CString& text, CString& reference, CString& page, CString& zone) {
  const int slash = text.Find(L'/');
  if (slash < 0) return false;
  reference = text.Left(slash);
  const int dot = text.ReverseFind(L'.');
  if (dot < 0) {
    page = text.Mid(slash + 1);
    zone.Empty();
  } else {
    page = dot > slash ? text.Mid(slash + 1, dot - slash - 1) : CString();
    zone = text.Mid(dot + 1);
  }
  return true;
}

bool QSxeView::OnKeyDown(UINT virtualKey) {
  if (virtualKey == VK_PRIOR || virtualKey == VK_NEXT) {
    Select(nullptr);
    if (CDocument* doc = GetDocument())
      doc->OnCmdMsg(virtualKey == VK_PRIOR ? QSxeDoc::kCmdPageUp : QSxeDoc::kCmdPageDown, CN_COMMAND, nullptr);
    return true;
  }
  return QCommonView::OnKeyDown(virtualKey);
}

// An empty wireName means a symbol's reference, otherwise a wire's; each kind has its own format
// setting. The format decides whether the page part is read as a number or looked up as a page
// name.
void QSxeView::GoToReference(const CString& text, const CString& wireName) {
  QSxeDoc* doc = GetSxeDoc();
  if (!doc) return;
  QSettingsSymbol* symbols = QSettings::GetInstance()->GetSettingsSymbols();
  bool pageIsNumber = false;
  if (wireName.IsEmpty()) {
    const CString format = symbols ? symbols->GetCross_ref_format_symbols() : CString();
    if (format.IsEmpty()) {
      LogNavigation(__LINE__);
      return;
    }
    pageIsNumber = format == L"{ref}/{po}.{zone}" || format == L"/{po}.{zone}";
  } else {
    // A slash, a page, a dot and a zone take at least four characters, as in "/3.B".
    if (text.GetLength() < 4) return;
    const CString format = symbols ? symbols->GetCross_ref_format_wires() : CString();
    pageIsNumber = format == L"/{po}.{zone}";
  }
  CString reference, page, zone;
  if (!ParseCrossReference(text, reference, page, zone)) return;
  // Numbers count from 1 and indexes from 0: "3" becomes index 2. Text that is no number gives 0
  // and so -1, which the range check below rejects before anything has changed.
  const int index = pageIsNumber ? PageNumberOf(page) - 1 : doc->GetPageIndexByName(page);
  // A page that is not there (also a number past the last page) changes nothing.
  if (index < 0 || index >= doc->GetPageCount()) {
    LogNavigation(__LINE__);
    return;
  }
  Select(nullptr);
  doc->SetCurrentPage(index, false);
  UpdateScrollSizes();
  Invalidate(true);
  ViewPanes().UpdatePages(doc);
  // A wire is looked for only when the text names no symbol. The page must already be current
  // here, because the scrolling and flashing act on what the view now shows.
  if (reference.IsEmpty() && !wireName.IsEmpty()) {
    CRect wire;
    if (doc->GetWireRect(wireName, wire)) {
      ScrollToDocPoint(wire.CenterPoint());
      FlashRect(wire);
      FlashRect(wire);
    }
  } else if (!reference.IsEmpty()) {
    if (CElem* symbol = doc->GetSymbolByRef(reference)) GoToObject(symbol);
  }
  // Reached whenever the page was changed, even if the symbol or wire wasn't found on it.
  if (IViewWindow* w = GetWindow()) w->PostCommand(kCmdSelectTool);
}

// Switches the layer but not the page, so a caller that needs another page makes it current first,
// as GoToReference does. A null object, or one the document can't place, leaves the view as it
// was.
void QSxeView::GoToObject(CDrawObj* obj) {
  MyDoc* doc = GetMyDoc();
  int page = 0, layer = 0;
  if (!doc || !obj || !doc->GetPageLayer(obj, page, layer)) return;
  if (layer != doc->GetCurrentLayerIndex()) doc->SetCurrentLayer(layer);
  Select(obj);
  ScrollToDocPoint(obj->Get_Anchor_For_Scroll_To_Position());
  Invalidate(true);
  FlashRect(obj->GetPosition());
}

CString QSxeView::FindLinkedFile(const CString& rest) const {
  // "file:///home/x/a.pdf" names "/home/x/a.pdf"; a path that is not there is looked
  // for beside the diagram.
  std::vector<CString> candidates;
  // FollowLink cuts off all three slashes, so the root slash is put back here: "home/x/a.pdf" is
  // tried as "/home/x/a.pdf" first. For a diagram "/d/p.sxe" the second try is "/d/home/x/a.pdf";
  // a diagram without a path has no second try.
  if (!rest.IsEmpty() && rest[0] == L'/')
    candidates.push_back(rest);
  else
    candidates.push_back(L"/" + rest);
  const QSxeDoc* doc = GetSxeDoc();
  const CString own = doc ? doc->GetPathName() : CString();
  if (!own.IsEmpty() && !rest.IsEmpty() && rest[0] != L'/')
    candidates.push_back(FileSys::ToStoredPath(FileSys::ToFsPath(own).parent_path() / FileSys::ToFsPath(rest)));
  for (const CString& c : candidates)
    if (FileSys::IsFile(c)) return c;
  return CString();
}

bool QSxeView::FollowLink(const CString& link) {
  if (StartsWithNoCase(link, L"http://") || StartsWithNoCase(link, L"https://")) return OpenFromDocument(link);
  if (StartsWithNoCase(link, L"file:///")) {
    const CString rest = link.Mid(8);
    CString lower = rest;
    lower.MakeLower();
    // Searched anywhere, not just at the end, since a page reference may follow the file name.
    // This test comes before the program check, so diagrams take their own route.
    if (lower.Find(L".sxe") >= 0) return OpenDrawingAndGoTo(rest);
    const CString path = FindLinkedFile(rest);
    if (path.IsEmpty()) return false;
    if (IsProgramFile(FileSys::ToFsPath(path))) {
      ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_link_is_program") + L"\n" + FileSys::ToSystemText(path),
                           MB_OK | MB_ICONWARNING);
      return false;
    }
    return OpenFromDocument(path);
  }
  // Whatever has none of the prefixes above is taken as a cross reference. The result is true even
  // when it leads to no page.
  GoToReference(link, CString());
  return true;
}

// For "x/a.sxe/3.B2" the match is at 3, so the file is "x/a.sxe" and the remaining "/3.B2" is the
// reference. The position comes from the lowered copy, but the pieces are cut from text itself to
// keep the letter case of the path.
bool QSxeView::OpenDrawingAndGoTo(const CString& text) {
  CString lower = text;
  lower.MakeLower();
  const int at = lower.Find(L".sxe");
  if (at < 0) return false;
  const CString path = FindLinkedFile(text.Left(at + 4));
  if (path.IsEmpty()) return false;
  CAppCore* app = CAppCore::Get();
  CDocument* opened = app ? app->OpenDocumentFile(path) : nullptr;
  if (!opened) return false;
  const CString rest = text.Mid(at + 4);
  // The reference is followed in the opened diagram's view, not in this one. Once the diagram is
  // open the result is true, whether or not the reference is found.
  if (!rest.IsEmpty())
    if (auto* view = dynamic_cast<QSxeView*>(GetFirstView(opened))) view->GoToReference(rest, CString());
  return true;
}
