#pragma once
// The window of a report view: the report's name as a title, the option boxes, the
// report's grid and the row of buttons, on the view's own background colour. It only
// shows what the view gives it and hands the user's work to the view; Page Up and
// Page Down turn the diagram's page even while the grid has the focus.
#include <map>

#include <wx/panel.h>

#include "reports/QReportView.h"
#include "reports/QReport_On_Screen.h"

class wxStaticText;
class wxKeyEvent;

class QReportViewWnd : public wxPanel, public IReportViewWindow, public IReportGridEvents {
 public:
  QReportViewWnd(wxWindow* parent, QReportView* view);
  ~QReportViewWnd() override;

  QReport_On_Screen& GetReportGrid() { return m_grid; }
  wxWindow* GetControl(int id) const;
  wxStaticText* GetTitleControl() const { return m_title; }

  // ---- IReportViewWindow
  IGrid* GetGrid() override { return &m_grid; }
  void ShowControl(int id, bool shown) override;
  void SetCheck(int id, bool checked) override;
  bool GetCheck(int id) override;
  void SetTitle(const CString& markup) override;
  bool CopyGrid() override;
  UINT TrackMenu(const std::vector<PopupMenuItem>& items) override;
  void ViewGone() override { m_view = nullptr; }

  // ---- IReportGridEvents
  bool OnBeginEdit(int row, int column) override;
  void OnEndEdit(int row, int column) override;
  void OnSortClicked(int column, bool ascending) override;
  void OnRightClick(int row, int column) override;

 private:
  void OnCharHook(wxKeyEvent& event);
  void OnSize(wxSizeEvent& event);

  QReportView* m_view;
  QReport_On_Screen m_grid;
  wxStaticText* m_title = nullptr;
  std::map<int, wxWindow*> m_controls;
};
