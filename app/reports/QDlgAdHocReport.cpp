/*
 * Runs a modal report dialog over a diagram. The report object holds the columns and rows, the
 * on-screen grid shows them, and the handler joins both to the document, which SetDocument must
 * supply before OnInitDialog runs. Options, column sets and filters change the report first and
 * then refill the grid through RefreshGrid; where the collected rows themselves change,
 * ReloadFromDoc comes before that. For printing, the grid's cells are copied into a separate table
 * on paper, which ReportPrintout draws sheet by sheet when wxPrinter calls back.
 */
#include "reports/QDlgAdHocReport.h"

#include <cairo.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "DC.h"
#include "FileSys.h"
#include "PrintInfo.h"
#include "documents/QCollectionPages.h"
#include "documents/QFontCollection.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "reports/QReportView.h"
#include "reports/QReport_On_Paper.h"
#include "shell/DlgEcho.h"
#include "shell/IDialogs.h"
#include "shell/WxUiHelpers.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/ViewPrintout.h"

namespace {

using namespace ReportControl;

// The line comes from the caller, as __LINE__ used in here would always name this helper.
void LogDialog(int line) {
  QLogger::Log(10, CString(), QDlgAdHocReport::kLogSource, line, QLogger::GetProductVersion());
}

// The sheet's drawing rectangle: the paper less 10 mm left and right, 18 mm at the top
// and 17 mm at the bottom (tenths of a millimetre).
CRect SheetRect(int width, int length) { return CRect(100, 180, width - 100, length - 170); }

// Prints the table on paper: every sheet mapped so that one logical unit is 0.1 mm, the
// origin at the printable area's top-left corner.
class ReportPrintout : public wxPrintout {
 public:
  // Paper and report are held by reference, so both must outlive the printout.
  ReportPrintout(const wxString& title, QReport_On_Paper& paper, QReportPage& report)
      : wxPrintout(title), m_paper(paper), m_report(report) {}

  // wxWidgets calls this before GetPageInfo, so the sheets are counted here. Without a context the
  // count stays as it was, 1 at first.
  void OnPreparePrinting() override {
    std::unique_ptr<CDC> dc = MakeDC();
    if (!dc) return;
    m_info.m_rectDraw = SheetRect(m_width, m_length);
    // The sheet's rectangle reaches the paper through m_info, so it is set before this call, and
    // the page count is read after it.
    m_paper.OnBeginPrinting(dc.get(), &m_info);
    // A count of 0 still gives one sheet, which keeps the last page from falling below the first
    // in GetPageInfo.
    m_sheets = std::max(1, m_paper.GetMaxPages());
    m_info.SetMaxPage(m_sheets);
  }
  // The print data of the job it runs in (see GiveJobEveryPage).
  void SetJobData(wxPrintData* data) { m_jobData = data; }
  void OnBeginPrinting() override {
    if (m_jobData) GiveJobEveryPage(*this, *m_jobData);
  }
  // The limits and the preset range are the same: 3 sheets give 1 to 3 for both.
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *from = 1;
    *maxPage = *to = m_sheets;
  }
  bool HasPage(int page) override { return page >= 1 && page <= m_sheets; }
  // The context is built anew for each page, and MakeDC may change the page size, so the rectangle
  // is worked out again after it. A false result makes wxWidgets cancel the rest of the job.
  bool OnPrintPage(int page) override {
    std::unique_ptr<CDC> dc = MakeDC();
    if (!dc) return false;
    m_info.m_nCurPage = page;
    m_info.m_rectDraw = SheetRect(m_width, m_length);
    m_paper.OnPrint(dc.get(), &m_info);
    return m_info.m_bContinuePrinting;
  }
  void OnEndPrinting() override { m_report.OnEndPrinting(nullptr, &m_info); }

 private:
  // A context of the program on the job's device context, in tenths of a millimetre.
  std::unique_ptr<CDC> MakeDC() {
    wxDC* wdc = GetDC();
    if (!wdc || !wdc->GetImpl()) return nullptr;
    // The program's CDC draws through Cairo, so a device context without a Cairo context gives
    // null and the page is not drawn.
    auto* cr = static_cast<cairo_t*>(wdc->GetImpl()->GetCairoContext());
    if (!cr) return nullptr;
    int mmW = 0, mmH = 0, pxW = 0, pxH = 0, dcW = 0, dcH = 0;
    GetPageSizeMM(&mmW, &mmH);
    GetPageSizePixels(&pxW, &pxH);
    wdc->GetSize(&dcW, &dcH);
    // Kept as members because the callers build the sheet's rectangle from them once MakeDC
    // returns. A page of 210 by 297 mm gives 2100 by 2970, the same as the initial values.
    m_width = mmW * 10;
    m_length = mmH * 10;
    // A preview draws on a small bitmap: the resolution scaled by its size to the page's.
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    CDeviceCaps caps;
    // At 600 dpi, a page 4960 pixels wide shown on a bitmap of 620 gives 600 * 620 / 4960 = 75
    // dpi. Multiplying first keeps the integer division exact enough, and the lower bound of 1
    // keeps a tiny bitmap from giving a resolution of 0.
    caps.dpiX = pxW > 0 && dcW > 0 ? std::max(1, ppiX * dcW / pxW) : std::max(1, ppiX);
    caps.dpiY = pxH > 0 && dcH > 0 ? std::max(1, ppiY * dcH / pxH) : std::max(1, ppiY);
    caps.width = dcW;
    caps.height = dcH;
    caps.printing = true;
    caps.pixelSnap = false;
    auto dc = std::make_unique<CDC>(cr, caps);
    dc->SetMapMode(MM_ANISOTROPIC);
    // An inch is 254 tenths of a millimetre, so 254 logical units cover one inch of pixels: at 600
    // dpi, 1270 units (127 mm) take 3000 pixels.
    dc->SetWindowExt(254, 254);
    dc->SetViewportExt(caps.dpiX, caps.dpiY);
    const wxRect paper = GetPaperRectPixels();
    // The paper's x is zero or negative, measured from the printable area. With x = -100, a paper
    // 4960 pixels wide and m_width 2100, the offset is 42: logical 42 falls on the first printable
    // pixel, so coordinates count from the paper's edge.
    const int offsetX = pxW > 0 ? -paper.x * m_width / std::max(1, paper.width) : 0;
    const int offsetY = pxH > 0 ? -paper.y * m_length / std::max(1, paper.height) : 0;
    dc->SetWindowOrg(offsetX, offsetY);
    dc->SetViewportOrg(0, 0);
    return dc;
  }

  QReport_On_Paper& m_paper;
  QReportPage& m_report;
  // One object serves the whole job, so what OnBeginPrinting leaves in it is still there for each
  // OnPrint and for OnEndPrinting.
  CPrintInfo m_info;
  int m_sheets = 1;
  int m_width = 2100, m_length = 2970;
  // Borrowed, not owned; null skips the step in OnBeginPrinting.
  wxPrintData* m_jobData = nullptr;
};

}  // namespace

const wchar_t* const QDlgAdHocReport::kLogSource = L"QDlgAdHocReport";

// The derived dialogs pass a report that is their own member and is not constructed yet at this
// point. The constructor may bind the reference but must not call into m_report; that waits until
// OnInitDialog.
QDlgAdHocReport::QDlgAdHocReport(wxWindow* parent, QReportPage& report)
    : QDlgTranslator(kTemplate, parent, wxString(),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxCLOSE_BOX),
      m_report(report) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_hint = new wxStaticText(this, kHint, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
  m_hint->SetBackgroundColour(wxColour(0xff, 0xff, 0xcc));
  top->Add(m_hint, 0, wxALIGN_RIGHT | wxALL, 4);

  auto* options = new wxBoxSizer(wxHORIZONTAL);
  for (auto [id, key] : {std::pair{kGroups, L"ids_dlg_make_groups"}, {kConnectWires, L"ids_dlg_connect_wires_same_name"},
                         {kSubordinates, L"ids_dlg_show_subords"}, {kExpandRows, L"ids_dlg_expand_rows"}}) {
    auto* box = new wxCheckBox(this, id, key);
    // The init capture copies the id, since the loop's binding is gone by the time the box is
    // clicked, and a structured binding cannot be captured by plain name before C++20.
    box->Bind(wxEVT_CHECKBOX, [this, id = id](wxCommandEvent& e) { OnOption(id, e.IsChecked()); });
    m_controls[id] = box;
    options->Add(box, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 24);
  }
  top->Add(options, 0, wxLEFT | wxRIGHT, 8);

  // The dialog is passed twice, as the parent window and as the IReportGridEvents that answers the
  // grid.
  wxGrid* grid = m_grid.Create(this, this);
  grid->SetMinSize(wxSize(600, 260));
  m_controls[kGrid] = grid;
  top->Add(grid, 1, wxEXPAND | wxALL, 8);

  // The buttons stay together at the bottom, centred.
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (auto [id, key] : {std::pair{kColumns, L"ids_dlg_columns"}, {kCopy, L"ids_dlg_copy_to_clip"},
                         {kCsv, L"ids_dlg_save_as_csv"}, {kPrint, L"ids_dlg_print"}, {kFilter, L"ids_dlg_filter"}}) {
    auto* button = new wxButton(this, id, key);
    button->Bind(wxEVT_BUTTON, [this, id = id](wxCommandEvent&) {
      switch (id) {
        case kColumns: EditColumnSets(); break;
        case kCopy: m_grid.CopyToClipboard(); break;
        case kCsv: m_handler.SaveAsCsv(); break;
        case kPrint: Print(); break;
        case kFilter: EditFilters(); break;
        default: break;
      }
    });
    m_controls[id] = button;
    buttons->Add(button, 0, wxLEFT | wxRIGHT, 5);
  }
  // Close leaves as the close box does: the report's kind keeps its columns.
  auto* close = new wxButton(this, wxID_CANCEL, "ids_dlg_close");
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    StoreColumns();
    // Skipping lets wxDialog's own handling of wxID_CANCEL close the dialog once the columns are
    // stored.
    event.Skip();
  });
  buttons->Add(close, 0, wxLEFT | wxRIGHT, 5);
  top->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 8);
  SetSizer(top);
  // Never smaller than its boxes and buttons need, from the first showing on: squeezed,
  // they were cut.
  const wxSize fit = top->ComputeFittingWindowSize(this);
  // Each axis is taken separately: a fit of 720 by 380 gives a minimum of 720 by 400.
  SetMinSize(wxSize(std::max(fit.x, kMinWidth), std::max(fit.y, kMinHeight)));
  SetSize(GetMinSize());

  Bind(wxEVT_CLOSE_WINDOW, &QDlgAdHocReport::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &QDlgAdHocReport::OnCharHook, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    // Deferred so that the sizer has given the grid its new size before the columns are fitted to
    // it.
    CallAfter([this] { Redraw(); });
  });
}

// A derived dialog's report is destroyed before this runs, so no clean-up added here may use
// m_report.
QDlgAdHocReport::~QDlgAdHocReport() = default;

// The constructor enters the four option boxes, the grid and the five buttons of its loop, so the
// methods here use those ids without a null check. The hint and the Close button are not entered.
wxWindow* QDlgAdHocReport::GetControl(int id) const {
  const auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

bool QDlgAdHocReport::OnInitDialog() {
  if (!m_document) {
    LogDialog(__LINE__);
    return QDlgTranslator::OnInitDialog();
  }
  m_handler.SetPage(&m_report);
  m_handler.SetDocument(m_document);
  m_handler.SetGrid(&m_grid);
  const bool ok = QDlgTranslator::OnInitDialog();
  GetControl(kFilter)->Show(HasFilter());
  if (QTranslator::HasTranslator()) {
    SetTitle(wxString(m_report.Get_Report_Title().GetString()));
    const CString hint = QTranslator::GetTranslator()->TranslateString(L"ids_right_click_columns");
    // The translated text is escaped because a character such as < or & would otherwise be read as
    // markup.
    m_hint->SetLabelMarkup(LibraryMarkupToWx(L"<Bold>" + EscapeMarkup(hint) + L"</Bold>"));
  }
  // The columns the diagram keeps for reports of this kind.
  m_report.PrepareDefaultColumns(m_document->GetCollectionPages()->GetConfColumns(m_report.GetTypeOfPage()));
  // Refresh does not collect rows itself, so they are collected here first, after the default
  // columns are in place.
  m_report.ReloadFromDoc(m_document->GetCollectionPages(), false);
  Refresh();
  // Options that do not apply to this report are hidden, and Layout below closes the gaps. Refresh
  // still reads hidden boxes, which stay unticked as created.
  GetControl(kConnectWires)->Show(m_report.Is_Connect_Wires_Visible());
  GetControl(kSubordinates)->Show(m_report.IsSubordinateSymbolsVisible());
  GetControl(kGroups)->Show(m_report.IsGroupingVisible());
  GetControl(kExpandRows)->Show(m_report.IsExpandRowsVisible());
  Layout();
  if (GetSize().x < kMinWidth || GetSize().y < kMinHeight)
    SetSize(std::max(GetSize().x, kMinWidth), std::max(GetSize().y, kMinHeight));
  // The keys go to the table from the start (Escape, arrows, Ctrl+C); with the focus on a
  // box hidden above, the dialog took no key until it was clicked.
  if (wxGrid* table = m_grid.GetGridCtrl()) table->SetFocus();
  return ok;
}

// Passes on only grouping and subordinates; the other two options reach the report through
// OnOption.
void QDlgAdHocReport::Refresh() {
  if (!m_document) return;
  m_report.SetGrouped(static_cast<wxCheckBox*>(GetControl(kGroups))->GetValue());
  m_report.SetShowSubOrds(static_cast<wxCheckBox*>(GetControl(kSubordinates))->GetValue());
  m_report.RefreshGrid(m_document->GetCollectionPages(), &m_grid, false);
  // Header clicks sort by this report's rules.
  m_grid.SetCompareFunction(m_report.Get_Compare_Function());
  Redraw();
}

void QDlgAdHocReport::Redraw() {
  m_grid.Redraw();
  m_grid.ExpandColumnsToFit(false);
}

// Grouping and subordinates go through Refresh, which reads the boxes itself, so ticked is not
// used for them. Connecting wires collects the rows anew, while expanding rows only refills the
// grid.
void QDlgAdHocReport::OnOption(int id, bool ticked) {
  if (!m_document) return;
  switch (id) {
    case kGroups:
    case kSubordinates: Refresh(); return;
    case kExpandRows: m_report.SetHasExpandedRows(ticked); break;
    case kConnectWires:
      m_report.Set_Connect_Wires(ticked);
      m_report.ReloadFromDoc(m_document->GetCollectionPages(), false);
      break;
    default: return;
  }
  m_report.RefreshGrid(m_document->GetCollectionPages(), &m_grid, false);
  m_grid.SetCompareFunction(m_report.Get_Compare_Function());
  Redraw();
}

void QDlgAdHocReport::EditColumnSets() {
  if (!m_document) return;
  // Edited in a local variable, which is handed to the report only on OK.
  auto columns = m_report.GetColumns();
  if (!Dialogs().RunReportColumnSets(columns, m_report.GetConfigName())) return;
  m_report.SetColumns(columns);
  // Recorded once the report holds the columns.
  m_document->CheckPoint(L"columns");
  Refresh();
}

// The undo step is recorded only when the filter sheet was accepted, and the rows are collected
// again before the grid is refilled.
void QDlgAdHocReport::EditFilters() {
  if (!m_document || !m_handler.EditFilters()) return;
  m_document->CheckPoint(L"set bom filter");
  m_report.ReloadFromDoc(m_document->GetCollectionPages(), false);
  Refresh();
}

// Writes into the same set that OnInitDialog reads as defaults, so the next report of this type
// starts with these columns. No undo step is recorded here.
void QDlgAdHocReport::StoreColumns() {
  if (!m_document) return;
  if (auto shared = m_document->GetCollectionPages()->GetConfColumns(m_report.GetTypeOfPage()))
    shared->SetColumns(m_report.GetColumns());
  else
    LogDialog(__LINE__);
}

void QDlgAdHocReport::OnClose(wxCloseEvent& event) {
  StoreColumns();
  event.Skip();
}

// The dialog sees the key before the focused control does, so an open cell editor is excepted: its
// Escape passes on to the grid instead of closing the dialog.
void QDlgAdHocReport::OnCharHook(wxKeyEvent& event) {
  // Escape closes without the close box's work.
  if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() &&
      !(m_grid.GetGridCtrl() && m_grid.GetGridCtrl()->IsCellEditControlShown())) {
    // EndModal sends neither a close event nor a Cancel click, so StoreColumns does not run.
    if (IsModal()) EndModal(wxID_CANCEL);
    return;
  }
  event.Skip();
}

// ------------------------------------------------------------------ printing

bool QDlgAdHocReport::FillPaper(QReport_On_Paper& paper) {
  if (!m_document) return false;
  paper.DeleteAllItems();
  const int columns = m_grid.GetColumnCount();
  for (int c = 0; c < columns; ++c) paper.InsertColumn(m_grid.GetItemText(0, c));
  // The header row is the paper's header; each data row follows with its texts and formats.
  for (int c = 0; c < columns; ++c) paper.SetItemFormat(0, c, m_grid.GetItemFormat(0, c));
  // Row 0 of the grid is the header, so data starts at 1; a grid of 4 rows gives 3 data rows on
  // paper. The index from InsertRow is used for the paper, not r.
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    const int row = paper.InsertRow();
    for (int c = 0; c < columns; ++c) {
      paper.SetItemText(row, c, m_grid.GetItemText(r, c));
      paper.SetItemFormat(row, c, m_grid.GetItemFormat(r, c));
    }
  }
  paper.SetHeader(m_report.Get_Report_Title());
  // Where the diagram is, as the file system writes it.
  paper.SetFooter(FileSys::ToSystemText(m_document->GetPathName()));
  paper.SetIsFreeReport(true);
  QFontCollection* fonts = m_document->GetCollectionPages()->GetCollectionFonts();
  // The paper is already filled by now, so the caller must go by the result and not by the
  // contents.
  if (!fonts) return false;
  paper.SetEfont(fonts->GetEfont(6));
  return true;
}

std::unique_ptr<wxPrintout> QDlgAdHocReport::MakePrintout(QReport_On_Paper& paper) {
  wxString title = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
  // If the application has no name, the nearest ancestor with a label gives the title.
  for (wxWindow* w = GetParent(); title.empty() && w; w = w->GetParent()) title = w->GetLabel();
  return std::make_unique<ReportPrintout>(title, paper, m_report);
}

void QDlgAdHocReport::Print() {
  // Declared before the printout and so destroyed after it, as the printout refers to it.
  QReport_On_Paper paper;
  if (!FillPaper(paper)) return;
  wxPrintDialogData data;
  // The whole table is printed, so the choice of pages or a selection is switched off.
  data.EnablePageNumbers(false);
  data.EnableSelection(false);
  data.EnablePrintToFile(false);
  wxPrinter printer(&data);
  std::unique_ptr<wxPrintout> printout = MakePrintout(paper);
  if (auto* report = dynamic_cast<ReportPrintout*>(printout.get())) report->SetJobData(&data.GetPrintData());
  // The printer's own dialog: copies and collation are the printer's settings.
  const PrintDialogPreview preview;
  printer.Print(this, printout.get(), true);
  preview.WasChosen();
}

// ------------------------------------------------------------------ the grid

bool QDlgAdHocReport::OnBeginEdit(int, int column) { return m_document && m_handler.CanEditCell(column); }

// Whether a cell may be edited depends on its column alone; the finished edit is passed on with
// its row as well.
void QDlgAdHocReport::OnEndEdit(int row, int column) {
  if (m_document) m_handler.OnCellEdited(row, column);
}

void QDlgAdHocReport::OnSortClicked(int column, bool ascending) { m_report.OnClickedToSort(column, &m_grid, ascending); }

// The handler builds the menu and gets the chosen command back from the callback, which shows it
// over the grid. The redraw follows because the choice may have changed the columns.
void QDlgAdHocReport::OnRightClick(int row, int column) {
  m_handler.OnHeaderRightClick(row, column, [this](const std::vector<PopupMenuItem>& items) -> UINT {
    return TrackPopupMenuIn(m_grid.GetGridCtrl(), items);
  });
  Redraw();
}

// Row 0 is the header and leads nowhere. The object is kept with the cell in column 0, whichever
// column was selected.
void QDlgAdHocReport::OnSelectionChanged(int row, int column) {
  if (row < 1 || column < 0) return;
  // Only a row of an object leads to the drawing; a cable's or a page's row holds none.
  if (CDrawObj* object = m_grid.GetItemData(row, 0).GetObject()) GoToObjectInActiveView(object);
}

// The caller owns the dialog and still has to call SetDocument before showing it.
std::unique_ptr<QDlgAdHocReport> MakeAdHocReport(wxWindow* parent, int pageType) {
  switch (pageType) {
    case PAGE_TYPE_LOP: return std::make_unique<QDlgLOP>(parent);
    case PAGE_TYPE_BOM: return std::make_unique<QDlgBOM>(parent);
    case PAGE_TYPE_LOW: return std::make_unique<QDlgLOW>(parent);
    case PAGE_TYPE_LOC: return std::make_unique<QDlgLOC>(parent);
    case PAGE_TYPE_LOT: return std::make_unique<QDlgLOT>(parent);
    default: return nullptr;
  }
}
