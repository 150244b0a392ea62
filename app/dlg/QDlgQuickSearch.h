#pragma once
// The quick symbol search: from the third character typed (with fewer, the line above
// the list says how many it takes), the symbol files and folders of the library whose
// names hold the text are listed with their thumbnails (sorted by name; a folder with
// its library-relative path, written with "/", in parentheses). A double click on a
// folder lists its contents and ".." goes back up; a double click on a symbol file ends
// the dialog with OK and that symbol's library-relative path, and so does Enter on the
// result chosen with Down and Up from the field. Escape or closing otherwise chooses
// nothing.
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CString.h"
#include "panels/QuickSearchListCtrl.h"
#include "ui/QDlgTranslator.h"

class QDlgQuickSearch : public QDlgTranslator, public IQuickSearchHost {
 public:
  static constexpr int kTemplate = 251, kIdList = 1001, kIdText = 1232, kIdLabel = 1233, kIdUp = 1234,
                       kIdFolder = 1235;
  static constexpr int kMinWidth = 500, kMinHeight = 400;
  // Searches start from this many characters.
  static constexpr int kMinChars = 3;

  explicit QDlgQuickSearch(wxWindow* parent);

  // The chosen symbol, relative to the library folder; empty until one is chosen.
  CString GetSelectedPath() const { return m_selected; }
  void SetSelectedPath(const CString& path) override { m_selected = path; }

  bool OnInitDialog() override;
  // The search text changed: the list shows the matches anew.
  void OnTextChanged();
  // The list was filled with a folder's contents: the folder and ".." follow.
  void OnListRefilled();
  // The text of a result row.
  static CString RowText(const SearchItem& entry);

  wxTextCtrl* GetField() const { return m_field; }
  QuickSearchListCtrl* GetList() const { return m_list; }
  wxButton* GetUpButton() const { return m_up; }
  wxStaticText* GetFolderText() const { return m_folder; }

 private:
  // Down and Up in the field move through the results; Enter takes the chosen one.
  void OnCharHook(wxKeyEvent& event);

  CString m_selected;
  wxTextCtrl* m_field = nullptr;
  QuickSearchListCtrl* m_list = nullptr;
  wxButton* m_up = nullptr;
  wxStaticText* m_folder = nullptr;
};
