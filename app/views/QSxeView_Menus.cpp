// The diagram view's context menus and the diagram's own commands of the view:
// framing, the settings pages of the diagram, the cable and dimension tools, and the
// menus of symbols, wires and the empty page.
#include "FileSys.h"
#include "Markup.h"
#include "Profile.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawPoly.h"
#include "drawing/QImage.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "documents/QPartPlacement.h"
#include "electrical/Spoj.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "documents/QDocZdg.h"
#include "documents/Repository.h"
#include "documents/QLayer.h"
#include "documents/QDocSxe.h"
#include "documents/CSoucastky.h"
#include "shell/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/IDialogs.h"
#include "shell/IViewWindow.h"
#include "shell/WaitCursor.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/DimTools.h"
#include "views/DrawObjHandler.h"
#include "views/QSelection.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

void LogMenus(int line) { QLogger::Log(10, CString(), QSxeView::kLogSource, line, QLogger::GetProductVersion()); }

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
CString TrMenu(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateMenuString(key); }
// The item starts with its last field false; OnEmptyContextMenu fills in the enabled and checked
// states afterwards.
PopupMenuItem Item(UINT command, const CString& text) { return PopupMenuItem{command, text, false}; }
PopupMenuItem Separator() { return PopupMenuItem{}; }

}  // namespace

// Runs from the constructor, before the view can rely on a document. The handlers therefore fetch
// the document when the command arrives and do nothing with it when there is none.
void QSxeView::RegisterDiagramCommands() {
  using Tools::CDrawTool;
  OnCommand(kCmdRefreshCrossRefs, [this] { RefreshCrossReferences(); });
  OnUpdateCommandUI(kCmdRefreshCrossRefs, [](CCmdUI* ui) { ui->Enable(true); });
  OnCommand(kCmdFraming, [this] {
    QSxeDoc* doc = GetSxeDoc();
    if (!doc) return;
    // The new state comes from the document, not from the settings, so the command flips what this
    // diagram shows even where the default for new diagrams differs.
    const bool show = !doc->GetShowFrame();
    doc->SetShowFrame(show);
    doc->CheckPoint(L"framing");
    // New diagrams take it too.
    QSettingsPage page = QSettings::GetInstance()->GetSettingsPage();
    // page is a copy, so the change reaches the settings only through SetSettingsPage.
    page.SetOramovani(show ? 1 : 0);
    QSettings::GetInstance()->SetSettingsPage(page);
    Invalidate(true);
  });
  OnUpdateCommandUI(kCmdFraming, [this](CCmdUI* ui) {
    QSxeDoc* doc = GetSxeDoc();
    ui->SetCheck(doc && doc->GetShowFrame() ? 1 : 0);
  });
  // Empty handlers claim these commands, so they count as handled and have no effect.
  for (UINT ignored : {1266u, 1274u, 1275u}) OnCommand(ignored, [] {});
  OnCommand(QSxeDoc::kCmdBillOfMaterials, [this] {
    if (QSxeDoc* doc = GetSxeDoc()) Dialogs().RunReportDialog(ReportDialog::BillOfMaterials, *doc);
  });
  OnCommand(QSxeDoc::kCmdNetlist, [this] { InsertNetlist(); });
  RegisterCadCommands();
  // The attribute map of the one selected line or wire.
  OnCommand(kCmdPolylineAttributes, [this] {
    QSelection& selection = GetSelection();
    if (selection.GetSelectedCount() != 1) return;
    CDrawObj* obj = selection.GetFirstSelected();
    // VerifyPointer has to come before dynamic_cast, which reads the object and needs it to be
    // alive. A selected object that is not a QPoly is ignored.
    if (obj && VerifyPointer(obj) && dynamic_cast<QPoly*>(obj)) DrawObjHandler::EditLineAttributes(obj);
  });
  OnUpdateCommandUI(kCmdPolylineAttributes, [](CCmdUI* ui) { ui->Enable(Dialogs().HasLineAttributes()); });
  // Page setup of the current page: 1272 remembers the size tab, 1276 the tab last used.
  OnCommand(kCmdPageSetupTab, [this] {
    if (QSxeDoc* doc = GetSxeDoc()) doc->PageSetup(1);
  });
  OnCommand(kCmdPageSetup, [this] {
    CWaitCursor wait;
    if (QSxeDoc* doc = GetSxeDoc()) doc->PageSetup(-1);
    UpdateRulers();
    Invalidate(true);
  });
  for (UINT id : {kCmdPageSetupTab, kCmdPageSetup})
    OnUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(Dialogs().HasPageSetup()); });
  // The settings sheet opens on the diagram's summary or title-block page.
  auto settingsPage = [](int page) {
    QSettings* s = QSettings::GetInstance();
    // The indices passed in assume that neither service page is shown; each one that is shown
    // moves the target up by one. Page 8 becomes 9 with one of them and 10 with both.
    if (s->GetWantsShowService()) ++page;
    if (s->GetWants_QA_Service()) ++page;
    // Stored before the command is sent, because the settings sheet takes its opening page from
    // this profile entry.
    WriteProfileInt(L"OptionsDlg", L"CurrentIndex", page);
    if (CCmdTarget* app = CCmdTarget::GetAppTarget()) app->OnCmdMsg(Cmd::AppSetup, CN_COMMAND, nullptr);
  };
  // The lambda is captured by value: settingsPage is local to this method, while the handlers live
  // on after it returns.
  OnCommand(kCmdSummaryPage, [settingsPage] { settingsPage(8); });
  OnCommand(kCmdTitleBlockPage, [settingsPage] { settingsPage(10); });
  OnCommand(kCmdCableTool, [this] {
    // The previous tool's unfinished work is ended before the current shape changes to the cable.
    CDrawTool::EndUnfinished(nullptr, this);
    CDrawTool::m_nCurrentShape = Tools::kShapeCable;
    ShowStatusMessageKey(L"ids_cross_wires_to_draw_cable");
    SuppressSymbolsPalette(5);
  });
  OnUpdateCommandUI(kCmdCableTool,
                    [](CCmdUI* ui) { ui->SetRadio(CDrawTool::m_nCurrentShape == Tools::kShapeCable); });
  struct Dim {
    UINT command;
    int shape;
    const wchar_t* prompt;
  };
  for (const Dim& d : {Dim{33141, Tools::kShapeDimLinear, L"ids_dim_specify_1st_point"},
                       Dim{33142, Tools::kShapeDimAligned, L"ids_dim_specify_1st_point"},
                       Dim{33147, Tools::kShapeDimCircle, L"ids_dim_select_circle"}}) {
    // d is copied into the handler, as the list it comes from is gone by the time the command
    // runs.
    OnCommand(d.command, [this, d] {
      CDrawTool::EndUnfinished(nullptr, this);
      CDrawTool::m_nCurrentShape = d.shape;
      CDrawTool* tool = CDrawTool::FindTool(d.shape);
      // The two tool classes are started through their own types. When FindTool yields neither,
      // including null, both casts give null and no tool is started.
      if (auto* dim = dynamic_cast<Tools::QDimTool*>(tool))
        dim->Start(this);
      else if (auto* circle = dynamic_cast<Tools::QDimToolCircle*>(tool))
        circle->Start(this);
      ShowStatusMessageKey(d.prompt);
      SuppressSymbolsPalette(5);
    });
    OnUpdateCommandUI(d.command, [d](CCmdUI* ui) { ui->SetRadio(CDrawTool::m_nCurrentShape == d.shape); });
  }
}

void QSxeView::InsertNetlist() {
  QSxeDoc* doc = GetSxeDoc();
  if (!doc) return;
  const CString text = doc->GetNetListText();
  // The dialog's result tells reading from inserting: on false the text was only shown and the
  // diagram stays as it is.
  if (!Dialogs().RunNetlistText(text)) return;
  CPoint centre(0, 0);
  if (IViewWindow* w = GetWindow()) centre = w->GetClientRect().CenterPoint();
  // The centre is found in window coordinates and converted to the page; passing true puts it on
  // the raster, as in SnapToGrid. Without a window the conversion starts from (0, 0).
  ClientToDoc(centre, true);
  // Both corners are the same point, so the rectangle gives the text a position but no size.
  doc->AddText(CRect(centre, centre), 1, text);
  doc->CheckPoint(L"bill of material inserted");
  Invalidate(true);
}

void QSxeView::RefreshCrossReferences() {
  if (QSxeDoc* doc = GetSxeDoc()) doc->RefreshLinks();
  Invalidate(true);
}

void QSxeView::AddObjectMenuItems(std::vector<PopupMenuItem>& menu, const CString& text) {
  menu.push_back(Item(kCmdPolylineAttributes, text));
  menu.push_back(Separator());
}

// Chooses by the object's actual class. Symbols, wires and images get a menu, a cable symbol goes
// straight to its editor, and what no branch claims is left to the base class.
void QSxeView::OnObjectContextMenu(CDrawObj* obj) {
  if (!obj) return;
  if (auto* symbol = dynamic_cast<CElem*>(obj)) {
    ShowSymbolMenu(symbol);
  } else if (auto* wire = dynamic_cast<CSpoj*>(obj)) {
    ShowWireMenu(wire);
  } else if (dynamic_cast<QImage*>(obj)) {
    ShowObjectContextMenu(obj);
  } else if (auto* cable = dynamic_cast<QCableSymbol*>(obj)) {
    Select(obj);
    if (QSxeDoc* doc = GetSxeDoc()) doc->EditCableSymbol(cable, false);
    Invalidate(true);
  } else if (obj->IsCText() && !obj->IsFreeText()) {
    // A symbol's own text has no menu.
  } else {
    QCommonView::OnObjectContextMenu(obj);
  }
}

// An integrated circuit without parameters gets 8 entries, separators included; another symbol
// with parameters gets 14. Each command added here also needs a case in ShowSymbolMenu, or
// choosing it is merely logged.
std::vector<PopupMenuItem> QSxeView::SymbolMenu(CElem* symbol) {
  const bool ic = symbol->IsQIObvod() != 0;
  std::vector<PopupMenuItem> menu;
  // This number equals kCmdPolylineAttributes. ShowSymbolMenu hands it to OnSymbolMenuCommand
  // directly, because OnCmdMsg would take it to the handler for lines.
  menu.push_back(Item(10071, Tr(L"ids_showAttributes")));
  if (symbol->HasParameters()) menu.push_back(Item(10072, Tr(L"ids_showParameters")));
  menu.push_back(Item(1229, Tr(L"ids_properties")));
  if (!ic) {
    menu.push_back(Item(57603, Tr(L"ids_saveCopy")));
    menu.push_back(Item(10069, Tr(L"ids_switchSymbol")));
    menu.push_back(Item(1283, Tr(L"ids_outlets")));
    menu.push_back(Item(1285, Tr(L"ids_save_labels")));
  }
  menu.push_back(Item(1290, Tr(L"ids_snap_to_grid")));
  if (!ic) menu.push_back(Item(1371, Tr(L"ids_explode")));
  menu.push_back(Separator());
  menu.push_back(Item(57634, TrMenu(L"ids_menu_edit_copy")));
  menu.push_back(Item(57635, TrMenu(L"ids_menu_edit_cut")));
  menu.push_back(Separator());
  menu.push_back(Item(33125, TrMenu(L"ids_menu_edit_move_to_layer")));
  return menu;
}

void QSxeView::ShowSymbolMenu(CElem* symbol) {
  IViewWindow* w = GetWindow();
  CPoint at;
  if (!w || !w->GetPointerPos(at)) return;
  // Copy, cut and move to layer are sent on as plain commands that carry no object, so the symbol
  // must be the selection before one is chosen.
  Select(symbol);
  const UINT chosen = w->TrackPopupMenu(SymbolMenu(symbol), at);
  switch (chosen) {
    // 0 means the menu was closed without a choice.
    case 0:
      break;
    case 1229:
      // The pointer is checked again after the menu closes, since the symbol could have been
      // deleted while it was open. The other cases that use the symbol do the same.
      if (VerifyPointer(symbol)) ViewPanes().ShowObjectProperties(symbol);
      break;
    case 1290:
      if (VerifyPointer(symbol)) SnapToGrid(symbol);
      break;
    case 57634:
    case 57635:
    case 33125:
      OnCmdMsg(chosen, CN_COMMAND, nullptr);
      break;
    case 10071:
    case 10072:
    case 57603:
    case 10069:
    case 1283:
    case 1285:
    case 1371:
      if (VerifyPointer(symbol)) OnSymbolMenuCommand(symbol, chosen);
      break;
    default:
      LogMenus(__LINE__);
      break;
  }
}

// Expects a symbol that the caller has just verified, as ShowSymbolMenu does. It is virtual, so a
// derived view can answer these commands in its own way.
void QSxeView::OnSymbolMenuCommand(CElem* symbol, UINT command) {
  switch (command) {
    case 57603:
      DrawObjHandler::SaveEmbeddedToLibrary(symbol);
      break;
    case 10071:
      DrawObjHandler::EditAttributes(symbol);
      break;
    case 10072:
      DrawObjHandler::EditParameters(symbol);
      break;
    case 1283:
      DrawObjHandler::EditOutlets(symbol);
      break;
    case 1285:
      DrawObjHandler::SaveLabels(symbol);
      break;
    case 10069:
      SwitchSymbolBySearch(symbol);
      break;
    case 1371:
      ExplodeSymbol(symbol);
      break;
    default:
      break;
  }
}

bool QSxeView::ExplodeSymbol(CElem* symbol) {
  QSxeDoc* doc = GetSxeDoc();
  QDocSxe* page = doc ? doc->GetPageDoc(doc->GetCurrentPageIndex()) : nullptr;
  QDocZdg* part = symbol ? symbol->GetPartDescriptionVolatile() : nullptr;
  const QLayer* drawing = part ? part->Get_Current_Layer() : nullptr;
  // Everything needed is checked before the first change, so a false result leaves the diagram
  // untouched.
  if (!page || !part || !part->GetRepository() || !drawing || !VerifyPointer(symbol)) return false;
  CWaitCursor wait;
  // The part's own repository first, so that its nested symbols and images find theirs.
  {
    CMarkup repo;
    // The repository is passed on as XML text: written by one CMarkup, then parsed by a second
    // that must stand on the "repo" element before loading. When that element is not found,
    // nothing is merged and the explosion still goes on.
    part->GetRepository()->SaveToXml(&repo, nullptr, false);
    CMarkup reader;
    reader.SetDoc(repo.GetDoc());
    if (reader.FindElem(L"repo")) page->GetRepository()->LoadFromXml(&reader, false);
  }
  // The menu selected the symbol, which is removed below, so the selection must let go of it
  // first.
  DeselectAll();
  // Each object where the symbol drew it: scaled, mirrored and turned with it.
  QPartPlacement::Explode(*symbol, *page);
  // Only after Explode, which still reads the symbol and its part. The symbol must not be used
  // from here on.
  doc->Remove(symbol);
  // One checkpoint after both the insertion and the removal, so a single undo brings the symbol
  // back and takes the copies away.
  CheckPoint(L"exploded");
  Invalidate(true);
  UpdateExplorer();
  return true;
}

void QSxeView::SwitchSymbolBySearch(CElem* symbol) {
  QSxeDoc* doc = GetSxeDoc();
  QDocZdg* part = symbol ? symbol->GetPartDescriptionVolatile() : nullptr;
  if (!doc || !part) return;
  CString path;
  // The search dialog may stay open for long, so the symbol is verified once more before its name
  // and part are used.
  if (!Dialogs().RunQuickSearch(path) || path.IsEmpty() || !VerifyPointer(symbol)) return;
  // The placed symbol as it is now, written to a temporary file of its own kind for the
  // preview, and removed afterwards.
  const CString base = QUtilsIO::GetTempFilePath();
  if (base.IsEmpty()) return;
  IDialogs::SymbolSwitch change;
  // The copy lies beside the temporary name with the extension added: a base of "ab1" gives
  // "ab1.zdg".
  change.oldFile = base + L".zdg";
  change.name = symbol->GetName();
  change.newPath = path;
  // The chosen path is relative to the library folder. The preview gets the full file name, while
  // SwitchSymbol below takes the relative path.
  change.newFile = QSettings::GetInstance()->GetLibPath() + L"\\" + path;
  // A failed write is logged but does not stop the switch, because the file only serves the
  // preview of the old symbol.
  const bool written = part->WriteToFile(change.oldFile);
  const bool confirmed = Dialogs().RunSwitchPreview(change);
  // Deleted only once the preview has returned, as it shows the symbol from this file. Both names
  // are cleaned up before the early return below, so cancelling leaves neither behind.
  FileSys::DeleteFile(change.oldFile);
  FileSys::DeleteFile(base);
  if (!written) QLogger::Log(10, change.oldFile, L"QSxeView", __LINE__, QLogger::GetProductVersion());
  if (!confirmed || !VerifyPointer(symbol)) return;
  doc->SwitchSymbol(symbol, path);
  Invalidate(true);
  UpdateExplorer();
}

void QSxeView::ShowWireMenu(CSpoj* wire) {
  IViewWindow* w = GetWindow();
  CPoint at;
  if (!w || !w->GetPointerPos(at)) return;
  // The copy and paste style commands carry no object either, so the wire has to be selected
  // before the menu opens.
  Select(wire);
  const std::vector<PopupMenuItem> menu = {Item(1229, Tr(L"ids_properties")),
                                           Item(1310, TrMenu(L"ids_menu_edit_copy_style")),
                                           Item(1311, TrMenu(L"ids_menu_edit_paste_style"))};
  const UINT chosen = w->TrackPopupMenu(menu, at);
  switch (chosen) {
    case 0:
      break;
    case 1229:
      // Properties go straight to the pane with the wire itself, so it is verified again after the
      // menu closes.
      if (VerifyPointer(wire)) ViewPanes().ShowObjectProperties(wire);
      break;
    case 1310:
    case 1311:
      OnCmdMsg(chosen, CN_COMMAND, nullptr);
      break;
    default:
      LogMenus(__LINE__);
      break;
  }
}

void QSxeView::OnEmptyContextMenu() {
  IViewWindow* w = GetWindow();
  CPoint at;
  if (!w || !w->GetPointerPos(at)) return;
  std::vector<PopupMenuItem> menu = {
      Item(32786, TrMenu(L"ids_menu_edit_view_grid")),
      Item(kCmdFraming, QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_frame")),
      Item(1344, Tr(L"ids_print_current_page")),
      Item(kCmdSummaryPage, Tr(L"ids_tb_fill_in")),
      Item(kCmdTitleBlockPage, Tr(L"ids_tb_set")),
      Item(kCmdPageSetup, Tr(L"ids_page_setup"))};
  // An entry whose window is missing shows disabled, a switch that is on ticked, as in
  // the main menu.
  for (PopupMenuItem& item : menu) {
    // Runs the same update handlers as the main menu. With false, an entry that has no update
    // handler, such as kCmdSummaryPage here, stays enabled instead of being greyed.
    CCmdUIState state(item.command);
    state.DoUpdate(this, false);
    item.enabled = state.enabled;
    // Only a full check counts as ticked; the indeterminate state, 2, does not.
    item.checked = state.checked == 1;
  }
  const UINT chosen = w->TrackPopupMenu(menu, at);
  if (chosen) OnCmdMsg(chosen, CN_COMMAND, nullptr);
}

void QSxeView::SnapToGrid(CElem* symbol) {
  const CRect r = symbol->GetPosition();
  // The halves are whole numbers: left 100 and right 141 give 120.
  const CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  CPoint snapped = centre;
  DocToClient(snapped);
  // Going to window coordinates and back with true yields the nearest raster position in page
  // units. The symbol then moves by the difference: a centre of (120, 230) snapped to (125, 225)
  // moves it by (5, -5), and one already on the raster by (0, 0).
  ClientToDoc(snapped, true);
  MyDoc* doc = GetMyDoc();
  MoveWithSatellites(symbol, CSize(snapped.x - centre.x, snapped.y - centre.y),
                     doc ? doc->GetObjectsFromCurrentLayer() : nullptr);
  Invalidate(true);
}
