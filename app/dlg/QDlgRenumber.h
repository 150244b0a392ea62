#pragma once
// Renumbering a diagram in one step, each an undo step of the diagram:
// - QDlgRenumberWires gives the wires new numbers as names: all of them, those with a
//   numeric or no name, or those without a name; optionally padded with zeros;
// - QDlg_Renumber_Terminals lists the terminal blocks with their terminal labels and
//   numbers all terminals of the diagram consecutively, block after block.
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include <vector>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class CElem;
class QSxeDoc;

// Renumbers the wires of the diagram (mode 0 all, 1 numeric or empty names, 2 empty names)
// and says so; without a diagram nothing happens and nothing is said. False when digits
// is outside 2..5 (then nothing happens either).
bool RenumberDiagramWires(QSxeDoc* doc, int mode, bool prefill, int digits);

class QDlgRenumberWires : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1304, kIdAll = 1241, kIdEmpty = 1242, kIdAllButText = 1243, kIdPrefill = 1237,
                       kIdDigits = 1238, kIdRenumber = 1240;

  QDlgRenumberWires(wxWindow* parent, QSxeDoc* doc);
  bool OnInitDialog() override;
  wxCheckBox* GetPrefill() const { return m_prefill; }
  wxSpinCtrl* GetDigits() const { return m_digits; }

 private:
  void UpdateEnabling();
  void OnRenumber(wxCommandEvent& event);

  QSxeDoc* m_doc;
  wxRadioButton* m_modes[3] = {};
  wxCheckBox* m_prefill = nullptr;
  wxSpinCtrl* m_digits = nullptr;
};

class QDlg_Renumber_Terminals : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1399, kIdList = 1399;

  struct Row {
    CString reference;
    CString terminals;  // the distinct pin labels, pin 1 upwards, joined by " | "
    CElem* block = nullptr;
  };
  // The terminal blocks with a reference, in the diagram's order.
  static std::vector<Row> ListTerminalBlocks(QSxeDoc& doc);
  // Numbers the terminals of every block of the diagram from 1 on; blocks that would
  // start past terminal 1000 are left as they are and named in skipped. One undo step
  // when a block was met; the number of blocks met.
  static int Renumber(QSxeDoc& doc, std::vector<CString>& skipped);

  QDlg_Renumber_Terminals(wxWindow* parent, QSxeDoc* doc);
  bool OnInitDialog() override;
  wxListCtrl* GetList() const { return m_list; }

 private:
  void Fill();
  void OnRenumber(wxCommandEvent& event);

  QSxeDoc* m_doc;
  wxListCtrl* m_list = nullptr;
  std::vector<Row> m_rows;
};
