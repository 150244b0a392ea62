#pragma once
// The CAD import chooser: two command links, one that brings a drawing in as an image
// and one that makes a part symbol of it. A click closes the chooser (with Cancel) and
// leaves the choice for the diagram view, which runs the converter dialog.
#include <wx/commandlinkbutton.h>

#include "ui/QDlgTranslator.h"

class QDlg_Import_AutoCAD : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 340, kIdImage = 1375, kIdSymbol = 1376;
  enum Choice { kNone = 0, kImage = 1, kSymbol = 2 };

  explicit QDlg_Import_AutoCAD(wxWindow* parent);

  bool OnInitDialog() override;
  int GetChoice() const { return m_choice; }
  wxCommandLinkButton* GetLink(int id) const { return id == kIdImage ? m_image : m_symbol; }

 private:
  void OnLink(wxCommandEvent& event);

  int m_choice = kNone;
  wxCommandLinkButton* m_image = nullptr;
  wxCommandLinkButton* m_symbol = nullptr;
};
