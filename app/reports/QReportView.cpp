#include "reports/QReportView.h"

#include "documents/QCollectionPages.h"
#include "foundation/QLogger.h"
#include "PrintInfo.h"
#include "reports/IGrid.h"
#include "reports/QReportPage.h"
#include "shell/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/IDialogs.h"
#include "shell/PrintJob.h"
#include "shell/ShellHelpers.h"
#include "shell/WaitCursor.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

using namespace ReportControl;

void LogView(int line) { QLogger::Log(10, CString(), QReportView::kLogSource, line, QLogger::GetProductVersion()); }

}  // namespace

ReportOptions ReportOptionsOf(QReportPage& page) {
  ReportOptions o;
  o.grouping = page.IsGroupingVisible();
  o.subordinates = page.IsSubordinateSymbolsVisible();
  o.expandRows = page.IsExpandRowsVisible();
  o.connectWires = page.Is_Connect_Wires_Visible();
  o.filter = page.HasFilter();
  return o;
}

const wchar_t* const QReportView::kLogSource = L"QReportView";

QReportView::QReportView() {
  OnCommand(Cmd::EditUndo, [this] { Undo(); });
  OnUpdateCommandUI(Cmd::EditUndo, [this](CCmdUI* ui) {
    QSxeDoc* doc = GetSxeDoc();
    ui->Enable(doc && doc->CanUndo());
  });
  OnCommand(Cmd::EditRedo, [this] { Redo(); });
  OnUpdateCommandUI(Cmd::EditRedo, [this](CCmdUI* ui) {
    QSxeDoc* doc = GetSxeDoc();
    ui->Enable(doc && doc->CanRedo());
  });
  OnCommand(Cmd::FilePrint, [this] { OnFilePrint(); });
  OnCommand(Cmd::FilePrintPreview, [this] { OnFilePrintPreview(); });
  for (UINT id : {Cmd::FilePrint, Cmd::FilePrintPreview})
    OnUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(PrintDriver() != nullptr); });
  // The PDF holds every page, so it is made from a report page as from a drawing page.
  OnCommand(QSxeView::kCmdExportPdf, [this] { QSxeView::ExportPdfOf(*this, GetSxeDoc()); });
  OnUpdateCommandUI(QSxeView::kCmdExportPdf, [this](CCmdUI* ui) { ui->Enable(GetSxeDoc() != nullptr); });
}

QReportView::~QReportView() {
  if (m_window) m_window->ViewGone();
}

QSxeDoc* QReportView::GetSxeDoc() const { return dynamic_cast<QSxeDoc*>(GetDocument()); }

QReportPage* QReportView::GetCurrentReport() const {
  QSxeDoc* doc = GetSxeDoc();
  if (!doc) return nullptr;
  // The page of this view's window (another window may be on another page).
  return doc->GetCollectionPages()->GetAt(doc->GetPageIndexShownIn(this)).GetReport();
}

void QReportView::OnInitialUpdate() {
  // The report comes with UpdateReport, which the document calls when it shows the view.
  m_handler.SetDocument(GetSxeDoc());
  m_handler.SetGrid(m_window ? m_window->GetGrid() : nullptr);
}

void QReportView::OnUpdate(CView*, LPARAM, CObject*) { UpdateReport(); }

// ------------------------------------------------------------------ the report

void QReportView::UpdateReport() {
  UpdateControls();
  QReportPage* page = GetCurrentReport();
  QSxeDoc* doc = GetSxeDoc();
  // Nothing of a report that went stays with the handler.
  m_handler.SetPage(page);
  m_handler.SetDocument(doc);
  m_handler.SetGrid(m_window ? m_window->GetGrid() : nullptr);
  if (!page || !doc) return;
  CWaitCursor wait;
  page->ReloadFromDoc(doc->GetCollectionPages(), false);
  Refresh(page);
  ShowTitle();
}

void QReportView::Refresh(QReportPage* page) {
  IGrid* grid = m_window ? m_window->GetGrid() : nullptr;
  QSxeDoc* doc = GetSxeDoc();
  if (!page || !grid || !doc) return;
  page->RefreshGrid(doc->GetCollectionPages(), grid, false);
  // A header click sorts by the rules of this report.
  grid->SetCompareFunction(page->Get_Compare_Function());
}

void QReportView::UpdateControls() {
  if (!m_window) return;
  QReportPage* page = GetCurrentReport();
  const ReportOptions shown = page ? ReportOptionsOf(*page) : ReportOptions();
  if (page) {
    switch (page->GetTypeOfPage()) {
      case PAGE_TYPE_BOM:
        m_window->SetCheck(kGroups, page->GetGrouped());
        m_window->SetCheck(kSubordinates, page->GetShowSubOrds());
        break;
      case PAGE_TYPE_LOC:
        m_window->SetCheck(kGroups, page->GetGrouped());
        m_window->SetCheck(kExpandRows, page->HasExpandedRows());
        break;
      case PAGE_TYPE_LOW: m_window->SetCheck(kConnectWires, page->Is_Merged_LOW()); break;
      default: break;
    }
  }
  m_window->ShowControl(kFilter, shown.filter);
  m_window->ShowControl(kGroups, shown.grouping);
  m_window->ShowControl(kSubordinates, shown.subordinates);
  m_window->ShowControl(kExpandRows, shown.expandRows);
  m_window->ShowControl(kConnectWires, shown.connectWires);
}

CString QReportView::TitleMarkup(const CString& name) {
  CString markup;
  markup.Format(L"<Run Foreground='#%02X%02X%02X'>%s</Run>", GetRValue(kTitleColour), GetGValue(kTitleColour),
                GetBValue(kTitleColour), EscapeMarkup(name).GetString());
  return markup;
}

void QReportView::ShowTitle() {
  QReportPage* page = GetCurrentReport();
  if (!page || !m_window) return;
  m_window->SetTitle(TitleMarkup(page->GetName()));
}

// ------------------------------------------------------------------ the user's work

void QReportView::OnOption(int id, bool ticked) {
  QReportPage* page = GetCurrentReport();
  QSxeDoc* doc = GetSxeDoc();
  if (!page || !doc) return;
  const wchar_t* caption = nullptr;
  switch (id) {
    case kGroups:
      page->SetGrouped(ticked);
      caption = L"bom checked";
      break;
    case kSubordinates:
      page->SetShowSubOrds(ticked);
      caption = L"bom subords";
      break;
    case kExpandRows:
      page->SetHasExpandedRows(ticked);
      caption = L"loc expand";
      break;
    case kConnectWires:
      page->Set_Connect_Wires(ticked);
      page->ReloadFromDoc(doc->GetCollectionPages(), false);
      caption = L"merged LOW";
      break;
    default: return;
  }
  Refresh(page);
  doc->CheckPoint(caption);
}

void QReportView::OnButton(int id) {
  switch (id) {
    case kCopy:
      if (m_window) m_window->CopyGrid();
      break;
    case kCsv:
      if (GetCurrentReport()) m_handler.SaveAsCsv();
      break;
    case kFilter: EditFilters(); break;
    case kColumns: EditColumns(); break;
    case kPageSetup:
      if (QSxeDoc* doc = GetSxeDoc(); doc && GetCurrentReport()) doc->PageSetup(2);
      break;
    default: break;
  }
}

void QReportView::OnPageKey(bool down) {
  if (QSxeDoc* doc = GetSxeDoc())
    doc->OnCmdMsg(down ? QSxeDoc::kCmdPageDown : QSxeDoc::kCmdPageUp, CN_COMMAND, nullptr);
}

bool QReportView::OnBeginEdit(int column) {
  m_handler.SetPage(GetCurrentReport());
  return m_handler.CanEditCell(column);
}

void QReportView::OnEndEdit(int row, int column) {
  m_handler.SetPage(GetCurrentReport());
  m_handler.OnCellEdited(row, column);
}

void QReportView::OnSortClicked(int column, bool ascending) {
  QReportPage* page = GetCurrentReport();
  QSxeDoc* doc = GetSxeDoc();
  if (!page || !doc) return;
  // The page keeps the direction the grid is about to sort in (also for another column,
  // which always starts ascending), so a refresh sorts the same way.
  page->OnClickedToSort(column, m_window ? m_window->GetGrid() : nullptr, ascending);
  doc->CheckPoint(L"sorted BOM");
}

void QReportView::OnRightClick(int row, int column) {
  m_handler.SetPage(GetCurrentReport());
  m_handler.OnHeaderRightClick(row, column, [this](const std::vector<PopupMenuItem>& items) -> UINT {
    return m_window ? m_window->TrackMenu(items) : 0;
  });
}

// ------------------------------------------------------------------ commands

void QReportView::EditColumns() {
  QReportPage* page = GetCurrentReport();
  QSxeDoc* doc = GetSxeDoc();
  if (!page || !doc) return;
  const TypesOfPages type = page->GetTypeOfPage();
  if (type < PAGE_TYPE_LOP || type > PAGE_TYPE_LOT) {
    LogView(__LINE__);
    return;
  }
  std::vector<QBillColumn> predefined;
  page->GetSystemColumns(predefined);
  auto columns = page->GetColumns();
  if (!Dialogs().RunReportColumns(predefined, columns, page->GetConfigName(), page->Allow_New_Column())) return;
  page->SetColumns(columns);
  Refresh(page);
  // New reports of this kind start with these columns.
  if (auto shared = doc->GetCollectionPages()->GetConfColumns(type)) shared->SetColumns(columns);
  // The step is recorded once the report holds the columns, so that redo brings them.
  doc->CheckPoint(L"columns");
}

void QReportView::EditFilters() {
  QSxeDoc* doc = GetSxeDoc();
  m_handler.SetPage(GetCurrentReport());
  if (!doc || !m_handler.GetPage() || !m_handler.EditFilters()) return;
  // The filters are part of the page: the change is a step of its own, so the document
  // counts as changed and closing asks to save them.
  doc->CheckPoint(L"set bom filter");
  UpdateReport();
}

void QReportView::Undo() {
  QSxeDoc* doc = GetSxeDoc();
  if (!doc || !doc->CanUndo()) return;
  CWaitCursor wait;
  const int page = doc->GetCurrentPageIndex();
  doc->CUndo::Undo();
  AfterHistoryMove(page);
}

void QReportView::Redo() {
  QSxeDoc* doc = GetSxeDoc();
  if (!doc || !doc->CanRedo()) return;
  CWaitCursor wait;
  const int page = doc->GetCurrentPageIndex();
  doc->CUndo::Redo();
  AfterHistoryMove(page);
}

void QReportView::AfterHistoryMove(int page) {
  QSxeDoc* doc = GetSxeDoc();
  if (!doc) return;
  // A step read back opens on a drawing page; the report stays in view while its page
  // is still a report page.
  QCollectionPages* pages = doc->GetCollectionPages();
  if (page >= 0 && page < pages->GetCount() && pages->GetAt(page).GetReport()) pages->SetCurrentPage(page);
  // The pages were read anew: every report and every object is new. The other views
  // follow; this one is built anew below, or gives way to the drawing view when the
  // step went back to a drawing page (after which it is gone).
  doc->UpdateAllViews(this, 0, nullptr);
  ViewPanes().UpdatePages(doc);
  doc->UpdateViewForCurrentPage();
}

// ------------------------------------------------------------------ printing

bool QReportView::OnPreparePrinting(CPrintInfo* info) {
  if (QSxeDoc* doc = GetSxeDoc()) doc->Prepare_Reports_For_Printing();
  return DoPreparePrinting(info);
}

void QReportView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  QSxeDoc* doc = GetSxeDoc();
  if (!doc || !info) return;
  // The preview begins once for all its pages: the pages list stays disabled till its end.
  if (info->m_bPreview) ViewPanes().EnablePagesList(false);
  doc->OnBeginPrinting(dc, info);
  doc->Prepare_Reports_For_Printing();
  doc->GetCurrentPrintPage(info);
}

void QReportView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  QSxeDoc* doc = GetSxeDoc();
  if (!info || !doc) {
    CView::OnPrepareDC(dc, info);
    return;
  }
  doc->SetupPrinterForPage(dc, info, false);
  doc->PrepareDCForPrinting(dc, info, false);
}

void QReportView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (QSxeDoc* doc = GetSxeDoc()) doc->PrintPage(dc, info, this, false);
}

void QReportView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  if (info && info->m_bPreview) ViewPanes().EnablePagesList(true);
  QSxeDoc* doc = GetSxeDoc();
  if (!doc) return;
  doc->OnEndPrinting(dc, info);
  ViewPanes().UpdatePages(doc);
  // Printing laid the reports out on paper: the grid shows the current report again.
  UpdateReport();
}
