#pragma once
// The dialog that prints a folder of diagrams: the printer in use with its settings
// button, the folder (the drawings folder at first) with a button that chooses another
// and a line when it does not exist, its contents as a tree with check boxes, the number
// of diagrams ticked,
// and on OK each ticked diagram printed in turn with the progress shown. Diagrams that
// could not be printed are named at the end. Without a printer it says so and OK stays
// disabled.
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "dlg/QPrintDiagrams.h"
#include "ui/QDlgTranslator.h"

class CCheckTreeCtrl;
class wxButton;

class QDlgPrintDiagrams : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1198;
  static constexpr int kIdPrinter = 1114, kIdSettings = 1113, kIdTree = 1182, kIdCount = 1156, kIdCurrent = 1183,
                       kIdProgress = 1184, kIdFolder = 1185, kIdChange = 1186, kIdMissing = 1187;

  // The diagrams of the folder (the settings' drawings folder when empty).
  explicit QDlgPrintDiagrams(wxWindow* parent, const CString& folder = CString());

  bool OnInitDialog() override;

  QPrintDiagrams& GetModel() { return m_model; }
  CCheckTreeCtrl* GetTree() const { return m_tree; }
  wxButton* GetOkButton() const { return m_ok; }
  wxStaticText* GetCountText() const { return m_count; }
  wxStaticText* GetPrinterText() const { return m_printer; }
  wxStaticText* GetFolderText() const { return m_folder; }
  wxStaticText* GetMissingText() const { return m_missing; }
  wxButton* GetChangeButton() const { return m_change; }

 private:
  void ShowPrinter();
  // The tree of the model's folder anew, nothing ticked.
  void ShowFolder();
  void OnChange();
  void OnTicked();
  void OnSettings();
  void OnOk();

  QPrintDiagrams m_model;
  wxStaticText* m_printer = nullptr;
  wxStaticText* m_folder = nullptr;
  wxButton* m_change = nullptr;
  wxStaticText* m_missing = nullptr;
  CCheckTreeCtrl* m_tree = nullptr;
  wxStaticText* m_count = nullptr;
  wxStaticText* m_current = nullptr;
  wxGauge* m_progress = nullptr;
  wxButton* m_ok = nullptr;
};
