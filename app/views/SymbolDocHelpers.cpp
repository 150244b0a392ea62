/*
 * Turns the result number of a symbol or title-block load into translated text with the file's
 * path under it, and shows that text as a warning. The library refresh is sent as a command to the
 * main frame, and nothing happens when there is none.
 */
#include "views/SymbolDocHelpers.h"

#include "FileSys.h"
#include "WinTypes.h"
#include "documents/QDocKbx.h"
#include "foundation/QTranslator.h"
#include "shell/CFrameWnd.h"
#include "shell/CommandIds.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

}  // namespace

CString SymbolLoadMessage(int result, const CString& path) {
  if (result == 0) return CString();
  const CString file = FileSys::ToSystemText(path);
  if (result == -9) return Tr(L"ids_could_not_find") + L"\n" + file;
  if (result > 0) return Tr(L"ids_opening_unreadable") + L"\n" + file + L"\n" + GetErrorText(result);
  if (result == -2) return Tr(L"ids_kbx_not_title_block") + L"\n" + file;
  if (result == -60) return Tr(L"ids_opening_future_version") + L"\n" + file;
  return Tr(L"ids_opening_wrong_kind") + L"\n" + file;
}

void ReportSymbolLoadFailure(int result, const CString& path) {
  if (result == 0) return;
  // Only -2 is held back; any other failure is shown even with a handler set.
  if (result == -2 && QDocKbx::HasLoadMessageHandler()) return;
  ShellUi().MessageBox(SymbolLoadMessage(result, path), MB_OK | MB_ICONWARNING);
}

void RefreshLibraryItems() {
  if (CFrameWnd* frame = GetMainFrameWnd()) frame->OnCmdMsg(Cmd::RefreshItems, CN_COMMAND, nullptr);
}
