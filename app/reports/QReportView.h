#pragma once
// The view of a report page of a diagram: the report's name as a title, the options the
// report offers (check boxes), the report in an on-screen grid and a row of buttons
// (columns, copy, CSV, filter, page setup). The diagram document puts it into its window
// in place of the drawing view while a report page is current, and back again for a
// drawing page. The view never owns its report: it takes the report of the page its
// window shows from the document afresh for every action (the current page while the
// window is active), and never holds a report that an undo replaced. Edits in the grid
// are written into the diagram, each with an undo step.
//
// The view is window-free; its window (QReportViewWnd) shows it through
// IReportViewWindow and forwards the user's work to it.
#include <vector>

#include "CString.h"
#include "WinTypes.h"
#include "reports/QReportGridHandler.h"
#include "shell/CView.h"

class IGrid;
class QReportPage;
class QSxeDoc;

// Which options a report offers, as check boxes and the filter button.
struct ReportOptions {
  bool grouping = false;      // 1177
  bool subordinates = false;  // 1178
  bool expandRows = false;    // 1179
  bool connectWires = false;  // 1380
  bool filter = false;        // the filter button
  bool operator==(const ReportOptions&) const = default;
};
ReportOptions ReportOptionsOf(QReportPage& page);

// The controls of the report view and the ad-hoc report dialogs.
namespace ReportControl {
constexpr int kTitle = 108, kGrid = 1097, kGroups = 1177, kSubordinates = 1178, kExpandRows = 1179,
              kConnectWires = 1380, kCopy = 1157, kCsv = 1158, kFilter = 1308, kColumns = 1369, kPageSetup = 1400;
}

class IReportViewWindow {
 public:
  virtual ~IReportViewWindow() = default;
  // The grid the report fills; null while there is none.
  virtual IGrid* GetGrid() = 0;
  virtual void ShowControl(int id, bool shown) = 0;
  virtual void SetCheck(int id, bool checked) = 0;
  virtual bool GetCheck(int id) = 0;
  // The title, in the library's markup.
  virtual void SetTitle(const CString& markup) = 0;
  // Copies the grid to the clipboard as text.
  virtual bool CopyGrid() = 0;
  // The header's column menu where the pointer is; the chosen command, 0 for none.
  virtual UINT TrackMenu(const std::vector<PopupMenuItem>& items) = 0;
  // The view is gone: the window must not call it any more.
  virtual void ViewGone() = 0;
};

class QReportView : public CView {
 public:
  static const wchar_t* const kLogSource;
  // The title's colour.
  static constexpr COLORREF kTitleColour = RGB(0, 0, 127);
  // The view's background.
  static constexpr COLORREF kBackground = RGB(251, 229, 213);

  QReportView();
  ~QReportView() override;

  QSxeDoc* GetSxeDoc() const;
  void SetReportWindow(IReportViewWindow* window) { m_window = window; }
  IReportViewWindow* GetReportWindow() const { return m_window; }
  // The report of the page the window shows; null for a drawing page.
  QReportPage* GetCurrentReport() const;
  QReportGridHandler& GetHandler() { return m_handler; }

  // Gives the handler the document and the grid; the report comes with UpdateReport.
  void OnInitialUpdate() override;
  // The document changed: the report is built anew, so no row keeps an object that
  // an undo or a reload replaced.
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

  // The report of the current page collected and shown anew, with its options and title.
  void UpdateReport();
  // The options shown and ticked as the current report offers and holds them.
  void UpdateControls();
  void ShowTitle();
  // The title of a report's name: escaped, in the title colour.
  static CString TitleMarkup(const CString& name);

  // ---- the user's work (the window forwards it)
  void OnOption(int id, bool ticked);
  void OnButton(int id);
  // Page Up (down false) or Page Down: the document turns the page.
  void OnPageKey(bool down);
  bool OnBeginEdit(int column);
  void OnEndEdit(int row, int column);
  void OnSortClicked(int column, bool ascending);
  void OnRightClick(int row, int column);

  // ---- commands
  // The column sets dialog for the current report; the report and the diagram's
  // column set of its kind take the chosen columns, one undo step "columns".
  void EditColumns();
  // The bill-of-materials filters; on OK the report is built anew, one undo step.
  void EditFilters();
  // One step back or forward in the document's history, and the report built anew.
  void Undo();
  void Redo();

  // ---- printing: the diagram's pages, as the drawing view prints them
  using CView::OnPrepareDC;
  bool OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

 private:
  // RefreshGrid of the current report into the grid.
  void Refresh(QReportPage* page);
  // page: the current page before the step.
  void AfterHistoryMove(int page);

  QReportGridHandler m_handler;
  IReportViewWindow* m_window = nullptr;
};
