#pragma once
// What the cable manager shows and does, without its window: the cables of one diagram
// (name, type, length) and the wires of the chosen cable end to end, and the edits made
// in their cells. Edits reach the diagram only while it is the active document; each is
// one undo step of the diagram. The manager never trusts a pointer it keeps: the diagram
// is forgotten when it closes, and a listed wire is looked up in the diagram again
// before it is used (a tool, an undo or a page change may have deleted it).
#include <vector>

#include "CString.h"

class CDocument;
class CDrawObj;
class CSpoj;
class QSxeDoc;

class QCableManagerModel {
 public:
  enum CableColumn : int { kCableName = 0, kCableType, kCableLength, kCableColumns };
  enum WireColumn : int { kWireSectorFrom = 0, kWireFrom, kWireName, kWireTo, kWireSectorTo, kWireColumns };

  struct CableRow {
    CString cells[kCableColumns];
  };
  struct WireRow {
    CString cells[kWireColumns];
    CSpoj* wire = nullptr;  // looked up in the diagram again before each use
  };

  // What an edit of a cell did.
  enum class Edit {
    Refused,  // the cell keeps (or gets back) its old text
    Applied,  // the cell keeps the new text
    Reload,   // applied; the cables list must be filled again (a name changed)
  };

  // Only a multi-page diagram is loaded; another document (or none) leaves everything as
  // it was and answers false. The cables are listed sorted by name (ordinal), each once,
  // those left out of the list of cables included. The cable whose wires are shown stays
  // chosen while the same diagram still has it, and its wires are listed anew (a change
  // may have renamed, taken away or brought wires; after an undo every object is new);
  // another diagram, or the chosen cable gone, leaves no cable chosen and no wires. When
  // the same diagram gives the same lists, nothing changes (changed is false): the window
  // is asked again after every change and whenever a document window is activated.
  bool LoadFromDocument(CDocument* doc, bool* changed = nullptr);
  // The diagram is closing: it is forgotten and both lists are emptied (true); another
  // document changes nothing (false).
  bool ForgetDocument(CDocument* doc);
  QSxeDoc* GetDocument() const { return m_doc; }
  // An object is about to be deleted: a row that lists it forgets it.
  void ForgetObject(const CDrawObj* obj);
  // Whether the listed diagram is the active document (edits reach it only then).
  bool IsActive() const;

  const std::vector<CableRow>& GetCables() const { return m_cables; }
  const std::vector<WireRow>& GetWires() const { return m_wires; }

  // Lists the wires crossed by the cable symbols of that name on any page. The wires are
  // shown together in the active drawing view when showInView is set.
  void ShowWiresOfCable(const CString& name, bool showInView = true);
  // The cable whose wires are listed (empty: none).
  const CString& GetShownCable() const { return m_shownCable; }
  // The rows of the wires crossed by the cable symbols of that name on any page of the
  // diagram, in the order of its pages, unsorted.
  static std::vector<WireRow> WiresOfCable(QSxeDoc* doc, const CString& name);
  // The wire of the row when the diagram still holds it, else null.
  CSpoj* GetWire(int row) const;
  // The wire of the row is chosen: the active view goes to it.
  void SelectWire(int row);

  // The user changed a cell of the cables list from oldText to text. Names are checked
  // (message "ids_text_contains_invalid_characters"); a rename onto another existing
  // cable is refused ("ids_cable_name_exists"); a length that is no number is refused
  // silently and shown with two decimals otherwise.
  Edit EditCable(int row, int column, const CString& oldText, const CString& text);
  // The user changed the wire name (column 2) or the far end's cell (column 3, the
  // wire's core) of a wires row; other columns cannot be edited.
  Edit EditWire(int row, int column, const CString& text);
  static bool IsWireColumnEditable(int column) { return column == kWireName || column == kWireTo; }

  // Asks, then deletes the cable of the row from the diagram and loads it again; false
  // when nothing was deleted.
  bool DeleteCable(int row);

  // Sorts a list by the column, ascending or not (a heading clicked, and again). Texts
  // go in the order of names with numbers (W2 before W10), lengths by their value; rows
  // that compare equal keep their order. The list stays so sorted when it is filled
  // again; the cables are sorted by name until a heading is clicked.
  void SortCables(int column, bool ascending);
  void SortWires(int column, bool ascending);
  // The column a list is sorted by (-1: none asked) and its direction.
  int GetCableSortColumn() const { return m_cableSort.column; }
  bool IsCableSortAscending() const { return m_cableSort.ascending; }
  int GetWireSortColumn() const { return m_wireSort.column; }
  bool IsWireSortAscending() const { return m_wireSort.ascending; }

 private:
  bool ValidRow(int row, size_t count) const { return row >= 0 && static_cast<size_t>(row) < count; }
  void RepaintActiveView() const;

  struct Sorting {
    int column = -1;
    bool ascending = true;
  };
  void ApplyCableSort(std::vector<CableRow>& rows) const;
  void ApplyWireSort(std::vector<WireRow>& rows) const;

  Sorting m_cableSort, m_wireSort;
  QSxeDoc* m_doc = nullptr;
  std::vector<CableRow> m_cables;
  std::vector<WireRow> m_wires;
  CString m_shownCable;
  int m_restores = 0;  // the diagram's restore count when the wires were listed
};
