// The diagram view's snippet commands: the selection saved as a snippet file of the
// library, and a snippet inserted into the current layer.
#include "FileSys.h"
#include "foundation/QTranslator.h"
#include "shell/CCmdUI.h"
#include "shell/IDialogs.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/PlaceTools.h"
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
    ShowEcho(QTranslator::GetTranslator()->TranslateString(L"ids_snippet_not_saved") + L"\n" + FileSys::ToSystemText(path));
    return false;
  }
  ShowEchoKey(L"ids_snippet_saved");
  return true;
}

bool QSxeView::InsertSnippetFromLibrary() {
  CString path;
  if (!Dialogs().RunSnippets(true, path) || path.IsEmpty()) return false;
  path += L".snippet";
  bool inserted = false;
  auto insert = [this, path, &inserted](QCommonView*) {
    Select(nullptr);
    if (!GetSelection().InsertSnippet(path)) {
      ShowEcho(QTranslator::GetTranslator()->TranslateString(L"ids_opening_damaged_file") + L"\n" + FileSys::ToSystemText(path));
      return 0;
    }
    inserted = true;
    UpdateExplorer();
    Invalidate(false);
    ShowEchoKey(L"ids_snippet_inserted");
    // A snippet that brought no object adds nothing, and is no step.
    return GetSelection().GetSelectedCount() > 0 ? static_cast<int>(kPastedObjects) : 0;
  };
  auto* tool = dynamic_cast<Tools::QPasteTool*>(Tools::CDrawTool::FindTool(Tools::kShapePaste));
  if (!tool) {
    // Without the paste tool the snippet stays where its objects were when it was saved.
    if (insert(this) != 0) CheckPoint(L"inserted snippet");
    return inserted;
  }
  // As a paste: the snippet comes under the mouse and follows it until a click drops it
  // (one step); Esc takes it back.
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapePaste;
  tool->Prepare(this);
  tool->SetSource(insert);
  PasteUnderThePointer(tool);
  return inserted;
}
