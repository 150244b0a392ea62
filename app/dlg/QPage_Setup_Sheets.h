#pragma once
// The page setup sheet of a diagram page: the full form of a drawing page (print,
// size, name and variables, title block, scale, dimension style, others) or the short
// form of a report page (name and variables, title block, orientation). It opens on the
// tab remembered in the settings and remembers each tab chosen. OK checks and reads
// only the pages the user has seen, in tab order; a page that refuses keeps the sheet
// open on it.
#include <vector>

#include <wx/font.h>
#include <wx/propdlg.h>

#include "shell/DiagramDialogs.h"

class QSetupPage;
class QDlgPagePrint;
class QDlgPageSize;
class QDlgPageVariables;
class QDlgPageScale;
class QDlgPageOri;
class QDlgPageOthers;
class QDlgTb;
class QDlgDimStyleManager;

class QPage_Setup_Sheets : public wxPropertySheetDialog {
 public:
  // Builds the sheet and its pages from what the opener gave.
  QPage_Setup_Sheets(wxWindow* parent, PageSetupSheet& sheet);

  // OK: the pages seen are checked and read, then written into the sheet's data;
  // false (the sheet stays open on the refusing page) when one refused.
  bool TryOk();

  QDlgPagePrint* m_print = nullptr;
  QDlgPageSize* m_size = nullptr;
  QDlgPageVariables* m_variables = nullptr;
  QDlgTb* m_titleBlock = nullptr;
  QDlgPageScale* m_scale = nullptr;
  QDlgDimStyleManager* m_dimStyle = nullptr;
  QDlgPageOthers* m_others = nullptr;
  QDlgPageOri* m_orientation = nullptr;

 private:
  void OnInit(wxInitDialogEvent& event);
  void MarkShown(int index);

  PageSetupSheet& m_sheet;
  wxFont m_font;
  std::vector<wxWindow*> m_pages;
  // The pages the user has seen.
  std::vector<bool> m_seen;
};

// Runs the sheet modally; true after OK, the sheet's data then holding what the user
// chose.
bool RunPageSetupSheet(wxWindow* parent, PageSetupSheet& sheet);
// Runs the page selection over the pages; on OK chosen gets the pages picked.
bool RunSelectPagesDialog(wxWindow* parent, const CStringArray& pages, CStringArray& chosen);
