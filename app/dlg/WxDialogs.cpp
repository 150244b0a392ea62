/*
 * Runs the program's dialogs for callers that know just the IDialogs interface. A typical call
 * builds the dialog as a local object over the window Owner() finds, hands it the caller's values,
 * blocks in ShowModal and copies the answers back while the dialog still exists. Values are copied
 * into the caller's parameters after wxID_OK, so a cancelled dialog leaves them as they were. Some
 * calls pass on to a free function instead, and some give the dialog a reference to the caller's
 * object and read nothing back. The ad-hoc reports share one helper, RunAdHocReport.
 */
#include "dlg/WxDialogs.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "dlg/GateDialogs.h"
#include "dlg/QDlgAttributes.h"
#include "dlg/QDlgCableSymbol.h"
#include "dlg/QDlgExport.h"
#include "dlg/QDlgExportAutoCAD.h"
#include "dlg/QDlgExported.h"
#include "dlg/QDlgInsertAutoCAD.h"
#include "dlg/QDlg_Import_AutoCAD.h"
#include "dlg/QDlg_Insert_Cad.h"
#include "dlg/QDlgOutlets.h"
#include "dlg/QDlgPreviewSymbol.h"
#include "dlg/QDlgPrintDiagrams.h"
#include "dlg/QDlgQuickSearch.h"
#include "dlg/QDlgRenumber.h"
#include "dlg/QDlgScaleSymbol.h"
#include "dlg/QDlgLayerAdd.h"
#include "dlg/QDlgLineTypes.h"
#include "dlg/QDlgMoveToLayer.h"
#include "dlg/QDlgRename.h"
#include "dlg/QDlgRotate.h"
#include "dlg/QDlgRozpiska.h"
#include "dlg/QDlgText.h"
#include "dlg/QDlgZdg.h"
#include "dlg/QDlgPurge.h"
#include "dlg/QPage_Setup_Sheets.h"
#include "panels/QDlgSnippets.h"
#include "panels/QDlgStylesLibrary.h"
#include "reports/QBomFilterSheet.h"
#include "reports/QDlgBillFilterLayers.h"
#include "reports/QDlgBillFilterSymbols.h"
#include "reports/QDlgAdHocReport.h"
#include "reports/QDlgReportColumn.h"
#include "reports/QDlgReportColumns.h"
#include "reports/QDlgReportColumnsSaveLoad.h"
#include "shell/CAboutDlg.h"
#include "shell/QDlgRecentDocs.h"
#include "reports/QDlgSpecialPage.h"

namespace {

// The window the dialogs are modal over: the one the user works in (a dialog already
// open, such as a report dialog), else the main frame.
wxWindow* Owner() {
  // A window just hidden (the symbols palette, hidden as the search opens) may still be
  // the active one: a dialog over it would bring it back.
  if (wxWindow* active = wxGetActiveWindow())
    if (wxWindow* top = wxGetTopLevelParent(active); top && top->IsShown()) return top;
  // Reached when no window is active or the active one is hidden. Without an application object
  // the result is null, and the dialog is then built with no parent.
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

// --- Objects and layers ---

bool WxDialogs::RunScaleSymbol(int& percent, IScaleSymbol* preview) {
  // The dialog has to hold the start scale and the preview before ShowModal, which returns after
  // the user has finished. With percent 100 on entry and 150 confirmed, percent becomes 150; after
  // Cancel it is still 100.
  QDlgScaleSymbol dlg(Owner());
  dlg.SetScale(percent);
  dlg.SetScaling(preview);
  if (dlg.ShowModal() != wxID_OK) return false;
  percent = dlg.GetScale();
  return true;
}

// The names and the renamed index go in through the constructor. The incoming name is not read
// here, so a caller cannot use it to suggest a text.
bool WxDialogs::RunLayerName(const std::vector<CString>& names, int renamed, CString& name) {
  QDlgLayerAdd dlg(Owner(), names, renamed);
  if (dlg.ShowModal() != wxID_OK) return false;
  name = dlg.GetLayerName();
  return true;
}

// The values travel through public members of the dialog, set before ShowModal and read after it.
// The centre is split into x and y on the way in and joined into a new CPoint on the way out. All
// three parts of the request change together on OK, or none does.
bool WxDialogs::RunRotate(RotateRequest& request) {
  QDlgRotate dlg(Owner());
  dlg.m_angle = request.angle;
  dlg.m_x = request.centre.x;
  dlg.m_y = request.centre.y;
  dlg.m_copy = request.copy;
  if (dlg.ShowModal() != wxID_OK) return false;
  request.angle = dlg.m_angle;
  request.centre = CPoint(dlg.m_x, dlg.m_y);
  request.copy = dlg.m_copy;
  return true;
}

bool WxDialogs::RunMoveToLayer(const std::vector<CString>& names, int& chosen) {
  QDlgMoveToLayer dlg(Owner());
  // The list is passed by address, not by value. That address stays good for the dialog's whole
  // life, because the caller's vector outlives this call and the dialog is a local of it.
  dlg.SetLayerNames(&names);
  if (dlg.ShowModal() != wxID_OK) return false;
  // The value chosen had on entry is not shown to the dialog, so it cannot preselect a layer.
  chosen = dlg.GetSelectedLayer();
  return true;
}

// The caller's line type is the start value and is replaced as a whole on OK.
bool WxDialogs::RunLineType(QLin& lin) {
  QDlgLineTypes dlg(Owner());
  dlg.SetLineType(lin);
  if (dlg.ShowModal() != wxID_OK) return false;
  lin = dlg.GetLineType();
  return true;
}

// The old name is the start text. GetNewName is taken as it comes: an empty or unchanged name is
// not filtered here, so a caller that minds has to test for it.
bool WxDialogs::RunRenameSymbol(CString& name) {
  QDlgRename dlg(Owner());
  dlg.SetName(name);
  if (dlg.ShowModal() != wxID_OK) return false;
  name = dlg.GetNewName();
  return true;
}

// --- Texts ---

bool WxDialogs::RunTextDialog(CString& text, bool singleLine) {
  // The single-line mode and the text are both set before the dialog runs. The confirmed text may
  // be empty and still gives true, unlike the empty paths of RunSnippets and RunQuickSearch.
  QDlgText dlg(Owner());
  dlg.SetSingleLine(singleLine);
  dlg.SetText(text);
  if (dlg.ShowModal() != wxID_OK) return false;
  text = dlg.GetText();
  return true;
}

// --- Clipboard, styles and snippets ---

bool WxDialogs::RunStylesLibrary(QStyle& chosen) {
  QDlgStylesLibrary dlg(Owner());
  if (dlg.ShowModal() != wxID_OK) return false;
  // OK alone is not enough: GetResult decides whether there is a style to hand over, so a
  // confirmed dialog can still give false.
  return dlg.GetResult(chosen);
}

bool WxDialogs::RunSnippets(bool choose, CString& path) {
  QDlgSnippets dlg(choose, Owner());
  // An empty path counts as a cancel even after OK. The test comes before the assignment, so path
  // keeps its old value in both cases.
  if (dlg.ShowModal() != wxID_OK || dlg.GetResultPath().IsEmpty()) return false;
  path = dlg.GetResultPath();
  return true;
}

// --- Diagram ---

bool WxDialogs::RunNetlistText(const CString& text) {
  // The text goes one way: it is shown, and the caller learns just whether the dialog was
  // confirmed.
  QDlgRozpiska dlg(Owner());
  dlg.SetText(text);
  return dlg.ShowModal() == wxID_OK;
}

// The dialog gets the document itself. How it was closed is dropped, so the caller cannot tell OK
// from Cancel and must not assume that anything was renumbered.
void WxDialogs::RunRenumberWires(QSxeDoc& doc) {
  QDlgRenumberWires dlg(Owner(), &doc);
  dlg.ShowModal();
}

// Works as RunRenumberWires does: the document goes in by pointer and the way the dialog was
// closed is not reported.
void WxDialogs::RunRenumberTerminals(QSxeDoc& doc) {
  QDlg_Renumber_Terminals dlg(Owner(), &doc);
  dlg.ShowModal();
}

bool WxDialogs::RunGate(QHradlo& gate) { return RunGateDialog(Owner(), gate); }

bool WxDialogs::RunTransformer(TransformerDialog& dialog) { return RunTransformerDialog(Owner(), dialog); }

// --- Cables, attributes, parameters, outlets ---

bool WxDialogs::RunCableSymbol(CableSymbolDialog& dialog) {
  // Opened by the cable tool in the middle of the drawing's input: closed, it gives the
  // keyboard back to the drawing, in its window made active again (a desktop without a
  // window manager activates none when a dialog closes, and Esc or Ctrl+Z would reach
  // nothing).
  wxWeakRef<wxWindow> had = wxWindow::FindFocus();
  // The focus has to be noted before this line, since a dialog that runs takes the keyboard.
  QDlgCableSymbol dlg(Owner(), dialog);
  const bool ok = dlg.ShowModal() == wxID_OK;
  // The weak reference turns null if the window was destroyed while the dialog was open; there is
  // then nothing to give the keyboard back to. This runs after OK and Cancel alike, which is why
  // the answer is kept in ok first.
  if (had) {
    // The frame is raised before the control gets the focus, because a control in an inactive
    // window would not receive the keys. A frame that is already active is left alone.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(had)); top && !top->IsActive()) top->Raise();
    had->SetFocus();
  }
  return ok;
}

// Nothing is read back from the dialog here: what it changes it has to write through the reference
// it was given. The caller should pass a copy, as the name says, and use it after true.
bool WxDialogs::RunAttributes(QAttributes& copy) {
  QDlgAttributes dlg(Owner(), copy);
  return dlg.ShowModal() == wxID_OK;
}

bool WxDialogs::RunLineAttributes(QPoly& line, std::map<CString, CString>& attributes) {
  QDlg_Attributes dlg(Owner(), line);
  dlg.SetAttribs(attributes);
  if (dlg.ShowModal() != wxID_OK) return false;
  // The whole map is replaced, not merged. If the caller had A and B and the dialog answers with A
  // and C, B is gone afterwards.
  attributes = dlg.GetAttribs();
  return true;
}

bool WxDialogs::RunParameters(std::vector<std::pair<CString, CString>>& parameters) {
  QDlgParameters dlg(Owner(), parameters);
  if (dlg.ShowModal() != wxID_OK) return false;
  // The list is replaced as a whole, so parameters missing from the dialog's answer disappear and
  // the order is the dialog's.
  parameters = dlg.GetParams();
  return true;
}

// As with RunAttributes, the dialog is handed the caller's objects and the result says just
// whether it was confirmed.
bool WxDialogs::RunOutlets(CElem& symbol, QAttributes& copy) {
  QDlgOutlets dlg(Owner(), symbol, copy);
  return dlg.ShowModal() == wxID_OK;
}

void WxDialogs::RunSaveLabels(CElem& symbol) {
  QDlgSaveLabels dlg(Owner(), symbol);
  dlg.ShowModal();
}

// --- Page setup and document properties ---

bool WxDialogs::RunPageSetup(PageSetupSheet& sheet) { return RunPageSetupSheet(Owner(), sheet); }

bool WxDialogs::RunSelectPages(const CStringArray& drawingPages, CStringArray& chosen) {
  return RunSelectPagesDialog(Owner(), drawingPages, chosen);
}

void WxDialogs::RunPurge(MyDoc& doc) {
  QDlgPurge dialog(nullptr);
  // The document must be set before ShowModal, as the constructor is not given one.
  dialog.SetDocument(&doc);
  dialog.ShowModal();
}

// --- Reports ---

bool WxDialogs::RunReportColumns(const std::vector<QBillColumn>& predefined,
                                 std::vector<std::shared_ptr<QBillColumn>>& columns, const CString& configName,
                                 bool allowOwn) {
  // The predefined columns, the current ones, the configuration name and the permission for own
  // columns are all handed over before the dialog runs. On OK the caller's vector is replaced by
  // the dialog's, so columns can be added, dropped or reordered in one go.
  QDlgReportColumns dlg(Owner());
  dlg.SetPredefined(predefined);
  dlg.SetColumns(columns);
  dlg.SetConfigName(configName);
  dlg.SetAllowOwn(allowOwn);
  if (dlg.ShowModal() != wxID_OK) return false;
  columns = dlg.GetColumns();
  return true;
}

// Takes the same in-and-out vector as RunReportColumns, but without predefined columns or the
// permission for own ones.
bool WxDialogs::RunReportColumnSets(std::vector<std::shared_ptr<QBillColumn>>& columns, const CString& configName) {
  QDlgReportColumnsSaveLoad dlg(Owner());
  dlg.SetColumns(columns);
  dlg.SetConfigName(configName);
  if (dlg.ShowModal() != wxID_OK) return false;
  columns = dlg.GetColumns();
  return true;
}

bool WxDialogs::RunReportColumn(const std::vector<QBillColumn>& predefined, const QBillColumn* column, bool allowOwn,
                                QBillColumn& result) {
  QDlgReportColumn dlg(Owner());
  dlg.SetPredefined(predefined);
  // A null column means there is none to start from, and the dialog keeps its own initial state.
  // The column passed in is const; the answer goes to result, so the caller decides whether it
  // replaces the old one.
  if (column) dlg.SetColumn(*column);
  dlg.SetAllowOwn(allowOwn);
  if (dlg.ShowModal() != wxID_OK) return false;
  result = dlg.GetResult();
  return true;
}

bool WxDialogs::RunBomFilters(CString& include, CString& exclude, CString& layers, const std::set<CString>& names,
                              const std::set<CString>& paths) {
  // The filters go in through the constructor and come back from two pages of the sheet: include
  // and exclude from the symbols page, layers from the layers page. The two sets are passed by
  // address and have to live until the sheet closes, which the caller's references ensure.
  QBomFilterSheet sheet(Owner(), include, exclude, layers, &names, &paths);
  if (sheet.ShowModal() != wxID_OK) return false;
  include = sheet.GetSymbolsPage()->GetInclude();
  exclude = sheet.GetSymbolsPage()->GetExclude();
  layers = sheet.GetLayersPage()->GetLayers();
  return true;
}

namespace {

// The ad-hoc report of a page type over the diagram, run modally.
void RunAdHocReport(int pageType, QSxeDoc& doc) {
  // The factory may have no dialog for a page type; the call then ends without showing anything.
  // Otherwise the document is set before the dialog runs, and the unique_ptr destroys the dialog
  // when this function returns.
  std::unique_ptr<QDlgAdHocReport> dlg = MakeAdHocReport(Owner(), pageType);
  if (!dlg) return;
  dlg->SetDocument(&doc);
  dlg->ShowModal();
}

}  // namespace

// Turns the kind of report into the page type the factory understands, for example ListOfWires
// into PAGE_TYPE_LOW. There is no default branch, so a new ReportDialog value needs its own case
// here or the call does nothing.
void WxDialogs::RunReportDialog(ReportDialog kind, QSxeDoc& doc) {
  switch (kind) {
    case ReportDialog::BillOfMaterials: RunAdHocReport(PAGE_TYPE_BOM, doc); break;
    case ReportDialog::ListOfWires: RunAdHocReport(PAGE_TYPE_LOW, doc); break;
    case ReportDialog::ListOfTerminals: RunAdHocReport(PAGE_TYPE_LOT, doc); break;
    case ReportDialog::ListOfCables: RunAdHocReport(PAGE_TYPE_LOC, doc); break;
  }
}

// The result is true however the dialog was closed, and also when the factory gave none, so it
// must not be read as a confirmation.
bool WxDialogs::RunListOfPages(QSxeDoc& doc) {
  RunAdHocReport(PAGE_TYPE_LOP, doc);
  return true;
}

bool WxDialogs::RunReportPageChoice(int& type) {
  QDlgSpecialPage dlg(Owner());
  if (dlg.ShowModal() != wxID_OK) return false;
  // The type is written before it is tested. A confirmed dialog without a chosen page type
  // therefore gives false and leaves type at 0, while Cancel leaves the old value.
  type = dlg.GetPageType();
  return type != 0;
}

// --- Export and import ---

bool WxDialogs::RunImageExportOptions(ImageExportOptions& options) {
  // Area, frame and colour are set from the options and read back together on OK, so the options
  // are never half updated.
  QDlgExport dlg(Owner());
  dlg.SetArea(options.type);
  dlg.SetFrame(options.frame);
  dlg.SetColour(options.colour);
  if (dlg.ShowModal() != wxID_OK) return false;
  options.type = dlg.GetArea();
  options.frame = dlg.GetFrame();
  options.colour = dlg.GetColour();
  return true;
}

// The path and the document are both set before the dialog runs. The export's outcome is not
// returned to the caller.
void WxDialogs::RunExportDxf(const CString& path, QSxeDoc& doc) {
  QDlgExportAutoCAD dlg(Owner());
  dlg.SetDiagramPath(path);
  dlg.SetDocument(&doc);
  dlg.ShowModal();
}

void WxDialogs::RunExportedFiles(const std::vector<CString>& files, const CString& path) {
  QDlgExported dlg(Owner(), files, path);
  dlg.ShowModal();
}

int WxDialogs::RunCadImportChoice() {
  QDlg_Import_AutoCAD dlg(Owner());
  // The way the dialog was closed is ignored on purpose of the return type: GetChoice is asked
  // after Cancel too, so the number has to tell the caller by itself whether something was chosen.
  dlg.ShowModal();
  return dlg.GetChoice();
}

// The result is handed to a callback instead of being returned, because the dialog and its folder
// last no longer than this call. An empty result or an unset callback means nothing is inserted.
void WxDialogs::RunCadToSymbol(const CadSymbolInsert& insert) {
  QDlg_Insert_Cad dlg(Owner());
  // The symbol is inserted while its file, in the dialog's folder, is still there.
  if (dlg.ShowModal() == wxID_OK && !dlg.GetResult().IsEmpty() && insert)
    insert(dlg.GetResult(), dlg.GetMeasuredSize());
}

// Follows the same rule as RunCadToSymbol: the callback runs while the dialog is still alive. An
// image is passed without a measured size.
void WxDialogs::RunCadToImage(const CadImageInsert& insert) {
  QDlgInsertAutoCAD dlg(Owner());
  if (dlg.ShowModal() == wxID_OK && !dlg.GetResult().IsEmpty() && insert) insert(dlg.GetResult());
}

// --- Printing: folders of diagrams ---

void WxDialogs::RunPrintDiagrams() {
  QDlgPrintDiagrams dlg(Owner());
  dlg.ShowModal();
}

// --- Search ---

bool WxDialogs::RunQuickSearch(CString& path) {
  QDlgQuickSearch dlg(Owner());
  // OK with nothing selected is treated like Cancel, so true guarantees a path that is not empty.
  if (dlg.ShowModal() != wxID_OK || dlg.GetSelectedPath().IsEmpty()) return false;
  path = dlg.GetSelectedPath();
  return true;
}

// Both symbol files and the names are set before the dialog runs. The change is const here: the
// dialog merely asks, and the caller makes the switch after true.
bool WxDialogs::RunSwitchPreview(const SymbolSwitch& change) {
  QDlgPreviewSymbol dlg(Owner());
  dlg.SetOldSymbolPath(change.oldFile);
  dlg.SetNewSymbolPath(change.newFile);
  dlg.SetNames(change.name, change.newPath);
  return dlg.ShowModal() == wxID_OK;
}

// --- Application ---

// --- Application ---

IPropertySheet* WxDialogs::GetSettingsSheet() { return &DocumentPropertySheet(); }
void WxDialogs::RunRecentDocs() {
  QDlgRecentDocs dlg(Owner());
  dlg.ShowModal();
}

void WxDialogs::RunAbout() {
  CAboutDlg dlg(Owner());
  dlg.ShowModal();
}
