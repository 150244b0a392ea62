#pragma once
// The cable manager: one modeless window of the main frame, the cables of the listed
// diagram above (name, type, length) and the wires of the chosen cable below, each with
// the symbol and pin at either end. Cells are edited in place and the change goes to the
// diagram at once, one undo step each (QCableManagerModel). A cable is what its cable
// symbols make, so the window makes none: a line under the cables says how one is drawn
// (Insert > Cable). Delete under the cables removes the chosen one; without a diagram
// there is nothing to delete. Closing the window hides it; it follows the active diagram
// while it exists.
#include <wx/dialog.h>
#include <wx/grid.h>

#include "dlg/QCableManagerModel.h"

class CDocument;
class CDrawObj;
class wxButton;

class QDlgCableManager : public wxDialog {
 public:
  static constexpr int kTemplate = 1278, kIdCables = 1272, kIdWires = 1274, kIdDelete = 1171, kIdHowToDraw = 1170;
  static constexpr int kMinWidth = 500, kMinHeight = 500;

  explicit QDlgCableManager(wxWindow* parent);
  ~QDlgCableManager() override;

  // Shows the one window, making it on first use over the parent.
  static QDlgCableManager* Open(wxWindow* parent);
  // The one window, or null.
  static QDlgCableManager* GetInstance();
  // When the window exists: loads the document if it is a diagram.
  static void RefreshIfOpen(CDocument* doc);
  // A document closes, or an object is about to be deleted: the window lets go of it.
  static void ForgetIfOpen(CDocument* doc);
  static void ObjectRemovedIfOpen(CDrawObj* obj);

  void LoadFromDocument(CDocument* doc);
  QCableManagerModel& GetModel() { return m_model; }
  wxGrid* GetCablesGrid() const { return m_cables; }
  wxGrid* GetWiresGrid() const { return m_wires; }
  // Lists the wires of the cable in that row of the cables grid.
  void ShowWiresOfCableRow(int row);

 private:
  void BuildColumns();
  void SyncGrids();
  void FitColumns(wxGrid* grid);
  // On opening: the window as wide as its grids' columns want, within the screen.
  void WidenForColumns();
  void OnColumnSort(wxGridEvent& event);
  void OnCableSelected(wxGridEvent& event);
  void OnCableChanging(wxGridEvent& event);
  void OnWireSelected(wxGridEvent& event);
  void OnWireEditorShown(wxGridEvent& event);
  void OnWireChanging(wxGridEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSize(wxSizeEvent& event);

  QCableManagerModel m_model;
  wxGrid* m_cables = nullptr;
  wxGrid* m_wires = nullptr;
  class Table;
  Table* m_cablesTable = nullptr;
  Table* m_wiresTable = nullptr;
  bool m_filling = false;
};
