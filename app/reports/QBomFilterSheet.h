#pragma once
// The bill-of-materials filter sheet: the symbols page (include and exclude patterns with
// their live test) and the layers page. OK keeps the texts for the caller.
#include <set>

#include <wx/propdlg.h>

#include "CString.h"

class QDlgBillFilterLayers;
class QDlgBillFilterSymbols;

class QBomFilterSheet : public wxPropertySheetDialog {
 public:
  // The sets tested by the symbols page are the caller's and must outlive the sheet.
  QBomFilterSheet(wxWindow* parent, const CString& include, const CString& exclude, const CString& layers,
                  const std::set<CString>* diagramNames, const std::set<CString>* libraryPaths);

  QDlgBillFilterSymbols* GetSymbolsPage() const { return m_symbols; }
  QDlgBillFilterLayers* GetLayersPage() const { return m_layers; }

 private:
  void OnInit(wxInitDialogEvent& event);

  QDlgBillFilterSymbols* m_symbols = nullptr;
  QDlgBillFilterLayers* m_layers = nullptr;
};
