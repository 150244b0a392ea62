#pragma once
// The choice of the layer the selection moves to: a list of the other layers' names.
// A double click on a name takes it at once; OK takes the name shown selected, -1 when
// none is.
#include <vector>

#include <wx/listbox.h>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QDlgMoveToLayer : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1252, kIdList = 1253;

  explicit QDlgMoveToLayer(wxWindow* parent);

  // The names offered, in order (not owned; they outlive the dialog's run).
  void SetLayerNames(const std::vector<CString>* names) { m_names = names; }
  // The index of the chosen name into those names, -1 for none.
  int GetSelectedLayer() const { return m_selected; }

  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  wxListBox* GetList() const { return m_list; }

 private:
  const std::vector<CString>* m_names = nullptr;
  int m_selected = -1;
  wxListBox* m_list = nullptr;
};
