#pragma once
// The property page of a part symbol: its standard, default reference, default type and
// comments, its function (none or a terminal), the symbol editor's size and whether the
// symbol editor shows units. It shows the page it is given and writes it back on Store.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "shell/DiagramDialogs.h"
#include "ui/QPPageTranslator.h"

class QDlgZdg : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 132, kIdNorm = 1072, kIdDefRef = 1067, kIdDefType = 1038, kIdMemo = 1077,
                       kIdFunction = 1307, kIdSize = 215, kIdUnits = 1393;

  QDlgZdg(wxWindow* parent, SymbolPropertyPage& page);
  bool OnInitDialog() override;
  // The controls into the page (after OK).
  void Store();

 private:
  SymbolPropertyPage& m_page;
  wxTextCtrl* m_norm = nullptr;
  wxTextCtrl* m_defRef = nullptr;
  wxTextCtrl* m_defType = nullptr;
  wxTextCtrl* m_memo = nullptr;
  wxChoice* m_function = nullptr;
  wxSpinCtrl* m_size = nullptr;
  wxCheckBox* m_units = nullptr;
};

// The page of a title block: the title-block editor's width (10..50) and height (3..10).
class QDlg_TB_Size : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 344, kIdX = 1378, kIdY = 216;

  QDlg_TB_Size(wxWindow* parent, TitleBlockSizePage& page);
  bool OnInitDialog() override;
  void Store();

 private:
  TitleBlockSizePage& m_page;
  wxSpinCtrl* m_x = nullptr;
  wxSpinCtrl* m_y = nullptr;
};

// The settings sheet with a document's own page: OK writes the page back. (The program's
// own pages join it with the settings sheet.)
class IPropertySheet;
IPropertySheet& DocumentPropertySheet();
