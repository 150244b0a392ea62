#pragma once
// What a user does to a report shown in an on-screen grid, shared by the report view and
// the ad-hoc report dialogs: saving it as a CSV file, editing cells (written back into the
// diagram with an undo step), editing the bill-of-materials filters, and the header row's
// column menu (new, delete, move, align, properties). The host embeds one handler, sets
// its three references when it opens and forwards the grid's notifications to it; every
// operation does nothing while a reference it needs is missing.
//
// Column operations work on a copy of the report's column list and hand the changed copy
// back (ReplaceColumns): a changed column is a new column object, never an edit of one
// that the report, its copies or the diagram's configuration still share.
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"
#include "WinTypes.h"
#include "shell/IViewWindow.h"

class CDrawObj;
class IGrid;
class QBillColumn;
class QReportPage;
class QSxeDoc;

class QReportGridHandler {
 public:
  // The header menu's commands.
  static constexpr UINT kCmdNewColumn = 32988, kCmdDeleteColumn = 32989, kCmdMoveLeft = 33156, kCmdMoveRight = 33157,
                        kCmdAlignLeft = 32919, kCmdAlignMiddle = 32920, kCmdAlignRight = 32922,
                        kCmdColumnProperties = 32991;
  // Shows a pop-up menu where the pointer is and waits: the chosen command, 0 for none.
  using MenuTracker = std::function<UINT(const std::vector<PopupMenuItem>& items)>;

  void SetPage(QReportPage* page) { m_page = page; }
  void SetDocument(QSxeDoc* document) { m_document = document; }
  void SetGrid(IGrid* grid) { m_grid = grid; }
  QReportPage* GetPage() const { return m_page; }
  QSxeDoc* GetDocument() const { return m_document; }
  IGrid* GetGrid() const { return m_grid; }

  // Asks for a file (".csv" added when the name has no extension) and writes the grid to
  // it; a file that cannot be written is reported with the reason. True when written.
  bool SaveAsCsv();
  // Whether the cell of the column may be edited: not in a read-only column of the report.
  bool CanEditCell(int column) const;
  // The grid's begin-edit answer: result -1 refuses the edit, 0 allows it; unchanged
  // without a report.
  void CanEditCell(int column, int& result) const;

  // The user changed the text of a data cell (the grid holds the new text already):
  // writes it into the diagram as the report's kind asks (pages: the page's summary;
  // bill of materials and wires: the object's attribute; cables: the cable's symbols;
  // terminals: nothing). True when the diagram changed.
  bool OnCellEdited(int row, int column);
  // The field of the summary of the page the row stands for; undo step "summary edit".
  bool ApplyPageEdit(int row, const CString& columnName, const CString& text);
  // The attribute of every cable symbol of the row's cable; undo step "edited BOM".
  bool ApplyCableEdit(int row, const CString& columnName, const CString& text);
  // The attribute of the row's object, which must still be in the diagram; a wire whose
  // "_name" is edited takes the graphic style of that name, when there is one. Undo step
  // "edited BOM"; the object is shown in the property pane.
  bool ApplyObjectEdit(int row, const CString& columnName, const CString& text);
  // Records the undo step of a cell edit on the document and repaints a drawing view of it.
  void NotifyEdited();

  // The bill-of-materials filter sheet; on OK the report takes the three filters (the
  // host reloads and records what follows). True on OK.
  bool EditFilters();

  // A right click on a header cell opens the column menu (nothing for a data row; a
  // grouped report explains that it has none) and runs the chosen operation on the
  // clicked column.
  void OnHeaderRightClick(int row, int column, const MenuTracker& track);
  // The menu as it is offered.
  static std::vector<PopupMenuItem> HeaderMenu();
  // Runs a command of the header menu on a column; false for another command.
  bool RunHeaderCommand(UINT command, int column);

  // Each hands the changed list to ReplaceColumns; each does nothing when nothing changes
  // (a move past either end, the last column, a cancelled dialog).
  void DeleteColumn(int index);
  void MoveColumnLeft(int index);
  void MoveColumnRight(int index);
  void AlignColumn(int index, int alignment);
  void EditColumn(int index);
  void AddColumn(int index);
  // The report gets the list, the document records the step, the grid is filled anew.
  void ReplaceColumns(const std::vector<std::shared_ptr<QBillColumn>>& columns, const CString& caption);

 private:
  // The object of the row when it is still in the diagram; null otherwise.
  CDrawObj* RowObject(int row) const;

  QReportPage* m_page = nullptr;
  QSxeDoc* m_document = nullptr;
  IGrid* m_grid = nullptr;
};
