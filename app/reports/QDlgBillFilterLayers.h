#pragma once
// The layers page of the bill-of-materials filter sheet: the names of the layers whose
// symbols are listed, one a line (none: all layers), at most kMaxText characters.
#include <wx/textctrl.h>

#include "CString.h"
#include "ui/QPPageTranslator.h"

class QDlgBillFilterLayers : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 1309, kIdLayers = 1309, kMaxText = 500;

  explicit QDlgBillFilterLayers(wxWindow* parent);

  void SetLayers(const CString& text) { m_layers = text; }
  CString GetLayers() const;
  // Whether the text fits; otherwise the page says so and keeps the sheet open.
  bool CheckLength();

  bool OnInitDialog() override;
  wxTextCtrl* GetEdit() const { return m_edit; }

 private:
  CString m_layers;
  wxTextCtrl* m_edit = nullptr;
};
