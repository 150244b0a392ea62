#pragma once
// The program's pages of the settings sheet: folders, control, symbols, others, wires
// and, in service mode, service. Each page shows its part of an AppSettingsValues and
// writes it back on Store.
#include <functional>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/sizer.h>

#include "shell/AppSettings.h"
#include "ui/QPPageTranslator.h"

class QDlgAppSettingsPage : public QPPageTranslator {
 public:
  QDlgAppSettingsPage(int templateId, wxWindow* parent, const wxString& caption);
  bool OnInitDialog() override;
  void Store();

  // Rows of the page: a label key and a control bound to a value.
  void AddCheck(const char* key, bool& value);
  void AddInt(const char* key, int& value, int lo, int hi);
  void AddDouble(const char* key, double& value);
  void AddText(const char* key, CString& value);
  void AddFolder(const char* key, CString& value);
  // The choice's items stand for the values first, first + 1, ...
  void AddChoice(const char* key, int& value, const std::vector<const char*>& itemKeys, int first = 0);
  void AddColour(const char* key, COLORREF& value);

 private:
  wxWindow* Label(const char* key);
  wxFlexGridSizer* m_grid = nullptr;
  std::vector<std::function<void()>> m_load;
  std::vector<std::function<void()>> m_store;
};

// Adds the program's pages for the values to the book, in the sheet's order.
std::vector<QDlgAppSettingsPage*> AddAppSettingsPages(wxBookCtrlBase* book, AppSettingsValues& values);
