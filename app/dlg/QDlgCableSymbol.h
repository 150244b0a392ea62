#pragma once
// The cable symbol dialog: the cable's name, type and length, whether each of the three
// labels is shown, whether the cable is left out of the list of cables, and the label of
// each core the symbol's stroke crosses (one row per crossed wire). It edits the
// holder's copy of the symbol's attributes; the diagram merges it back after OK.
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <vector>

#include "CString.h"
#include "shell/DiagramDialogs.h"
#include "ui/QDlgTranslator.h"

// What the dialog shows, apart from its window.
struct CableSymbolForm {
  struct Core {
    CString number;
    CString value;
    bool visible = false;
  };
  CString name, type, length;
  bool showName = false, showType = false, showLength = false;
  bool skipList = false;
  std::vector<Core> cores;

  // The values of the symbol's copy: "_ref", "_type", "_len" (the length in the locale's
  // form without trailing zeros) and one core row per crossed wire, from "_c1" on.
  static CableSymbolForm Load(const CableSymbolDialog& dialog);
  // When the name is that of another cable symbol of the diagram, the first such symbol
  // gives its type and length; true when it did.
  bool CompleteFrom(const CableSymbolDialog& dialog);
  // Writes the form into the copy. False, with the key of the message to show, when the
  // name is no valid cable name or the length is no number; the copy is then untouched.
  bool Apply(CableSymbolDialog& dialog, CString& errorKey) const;
};

class QDlgCableSymbol : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1281, kIdName = 222, kIdType = 1038, kIdLength = 224, kIdShowName = 1274,
                       kIdShowType = 1275, kIdShowLength = 1276, kIdSkip = 1280, kIdCores = 1097,
                       kIdSelectAll = 225, kIdUnselectAll = 1300;

  QDlgCableSymbol(wxWindow* parent, CableSymbolDialog& dialog);

  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  wxGrid* GetCoresGrid() const { return m_cores; }

 private:
  void ReadControls();
  void ShowForm();
  void OnNameLeft(wxFocusEvent& event);
  void SetAllVisible(bool on);

  CableSymbolDialog& m_dialog;
  CableSymbolForm m_form;
  wxTextCtrl* m_name = nullptr;
  wxTextCtrl* m_type = nullptr;
  wxTextCtrl* m_length = nullptr;
  wxCheckBox* m_showName = nullptr;
  wxCheckBox* m_showType = nullptr;
  wxCheckBox* m_showLength = nullptr;
  wxCheckBox* m_skip = nullptr;
  wxGrid* m_cores = nullptr;
};
