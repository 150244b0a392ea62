// The diagram view's snippet commands: the selection saved as a snippet file of the
// library, and a snippet inserted into the current layer.
#include "foundation/QTranslator.h"
#include "shell/CCmdUI.h"
#include "shell/IDialogs.h"
#include "shell/ShellHelpers.h"
#include "views/QSelection.h"
#include "views/QSxeView.h"

void QSxeView::RegisterSnippetCommands() {
  OnCommand(kCmdSaveSnippet, [this] { SaveSelectionAsSnippet(); });
  OnUpdateCommandUI(kCmdSaveSnippet, [this](CCmdUI* ui) {
    ui->Enable(Dialogs().HasSnippets() && GetDocument() && GetSelection().GetSelectedCount() > 0);
  });
  OnCommand(kCmdInsertSnippet, [this] { InsertSnippetFromLibrary(); });
  OnUpdateCommandUI(kCmdInsertSnippet,
                    [this](CCmdUI* ui) { ui->Enable(Dialogs().HasSnippets() && GetDocument() != nullptr); });
}

bool QSxeView::SaveSelectionAsSnippet() {
  QSelection& selection = GetSelection();
  if (selection.GetSelectedCount() == 0) return false;
  CString path;
  if (!Dialogs().RunSnippets(false, path) || path.IsEmpty()) return false;
  // "Saved" only for a file that was written.
  if (!selection.SaveSnippet(path)) {
    ShowEcho(QTranslator::GetTranslator()->TranslateString(L"ids_snippet_not_saved") + L"\n" + path);
    return false;
  }
  ShowEchoKey(L"ids_snippet_saved");
  return true;
}

bool QSxeView::InsertSnippetFromLibrary() {
  CString path;
  if (!Dialogs().RunSnippets(true, path) || path.IsEmpty()) return false;
  path += L".snippet";
  Select(nullptr);
  if (!GetSelection().InsertSnippet(path)) {
    ShowEcho(QTranslator::GetTranslator()->TranslateString(L"ids_opening_damaged_file") + L"\n" + path);
    return false;
  }
  CheckPoint(L"inserted snippet");
  UpdateExplorer();
  Invalidate(false);
  ShowEchoKey(L"ids_snippet_inserted");
  return true;
}
