#pragma once
// The layer-name dialog: the name of a new layer or the new name of the current one.
// Adding, it proposes the first free number after the last layer's (or from 1); renaming,
// it shows the layer's name under the title "rename layer". OK refuses a name that is no
// valid file name or that another layer already has; the dialog then stays open.
#include <vector>

#include <wx/textctrl.h>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QDlgLayerAdd : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 212, kIdName = 222, kMaxName = 20;
  // How many numbers the proposal of a new layer's name tries.
  static constexpr int kNameTries = 50;

  // The names of all layers; the index of the layer renamed, -1 when adding.
  QDlgLayerAdd(wxWindow* parent, const std::vector<CString>& names, int renamed);

  CString GetLayerName() const { return m_name; }

  // The proposed name of a new layer: the first of kNameTries numbers from the last
  // layer's name when that is a whole number (else from 1) that no layer has; empty
  // when all are taken.
  static CString ProposeName(const std::vector<CString>& names);
  // Why the name cannot be taken: "ids_name_wrong_chars", "ids_layer_exists", or empty.
  static CString CheckName(const CString& name, const std::vector<CString>& names, int renamed);

  bool OnInitDialog() override;
  bool Validate() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* GetEdit() const { return m_edit; }

 private:
  const std::vector<CString>& m_names;
  int m_renamed;
  CString m_name;
  wxTextCtrl* m_edit = nullptr;
};
