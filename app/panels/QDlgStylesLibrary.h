#pragma once
// The styles library dialog: two tabs, the temporary styles (those copied from
// objects) and the permanent ones (those kept, with names); a report lists the tab's
// styles newest first, each with a drawn sample, and on the permanent tab with its name,
// edited in place (double click on the name, or F2). A row dragged onto the other tab
// moves its style to that list. The style of the row selected last is the result, put
// on the selected objects by the caller; a double click on a sample or the button
// ends the dialog with OK.
#include <wx/listctrl.h>
#include <wx/notebook.h>

#include "CString.h"
#include "foundation/QStyle.h"
#include "ui/QDlgTranslator.h"

class CDC;
class CRect;
class QStyles;
class QStylesList;
class wxImageList;
class wxTextCtrl;

class QDlgStylesLibrary : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 313, kIdTabs = 1311, kIdReport = 1097;
  static constexpr int kTabTemporary = 0, kTabPermanent = 1;
  static constexpr int kColumnSample = 0, kColumnName = 1;
  static constexpr int kRowHeight = 50, kSampleColumnWidth = 150, kNameColumnWidth = 50;

  // The store shown (not owned; the program's one when null).
  QDlgStylesLibrary(wxWindow* parent, QStyles* store = nullptr);
  ~QDlgStylesLibrary() override;

  bool OnInitDialog() override;

  // The style of the row selected last; false when none was selected.
  bool GetResult(QStyle& style) const;

  int GetTab() const { return m_tab; }
  // Shows the tab's list (the tab control follows).
  void ShowTab(int tab);
  // The style of a row of the shown tab (newest first); null outside the rows.
  const QStyle* StyleOfRow(int row) const;
  // Gives the row's style a name (permanent tab) and marks the list modified.
  void RenameRow(int row, const CString& name);
  // A row dropped on a tab: nothing on the shown tab; else the row's style moves to
  // the other list and the shown tab is filled again.
  void DropRowOnTab(int row, int tab);

  wxNotebook* GetTabs() const { return m_tabs; }
  wxListCtrl* GetReport() const { return m_report; }
  wxTextCtrl* GetNameEditor() const { return m_editor; }

  // A style's sample in a cell: the cell less 3 pixels on each side holds an ellipse
  // filling it (a closed style) or a horizontal line through its middle from 20 pixels
  // in from the left to 20 in from the right (an open style), drawn with the style's
  // line and fill and its arrow scales, in the default colours.
  static void DrawStyleSample(CDC* dc, const CRect& cell, const QStyle& style);

 private:
  QStylesList& ShownList() const;
  void Fill();
  void SelectRow(int row);
  void BeginEditName(int row);
  void EndEditName(bool keep);
  void OnBeginDrag(wxListEvent& event);
  void OnDragMouseUp(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);

  QStyles* m_store;
  wxNotebook* m_tabs = nullptr;
  wxListCtrl* m_report = nullptr;
  wxImageList* m_images = nullptr;
  wxTextCtrl* m_editor = nullptr;
  int m_editRow = -1;
  int m_dragRow = -1;
  int m_tab = kTabTemporary;
  bool m_filling = false;
  bool m_hasResult = false;
  QStyle m_result;
};
