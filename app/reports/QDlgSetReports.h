#pragma once
// The page of a diagram's document properties that sets how report pages print: the
// paper, the margins (whole millimetres, 0 to 100) and the colours of the header row, of
// even rows and of the grid lines. The sheet hands it the diagram's settings
// (SetSettings) and takes them back after OK (GetSettings). A stored paper that is none
// of the predefined sizes stays as it is unless the user chooses another.
#include <map>
#include <memory>
#include <vector>

#include <wx/dataview.h>

#include "foundation/QPaperSize.h"
#include "foundation/QPrintReportsSettings.h"
#include "shell/ShellHelpers.h"
#include "ui/QPPageTranslator.h"

class wxStaticText;
class wxTextCtrl;
class wxSpinButton;
class wxButton;

// A list whose items are lines of the library's markup, each with a number.
class QListBoxMarkup : public wxDataViewListCtrl, public IMarkupList {
 public:
  QListBoxMarkup(wxWindow* parent, wxWindowID id);
  int AddItem(const CString& markup) override;
  void SetItemValue(int index, int value) override;
  int GetItemValue(int index) const;
  int GetSelection() const { return GetSelectedRow(); }
  void SetSelection(int index);
  int GetCount() const { return GetItemCount(); }
};

class QDlgSetReports : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 1294, kIdHint = 1365, kIdPapers = 1329, kIdHeader = 1358, kIdEven = 1357,
                       kIdGrid = 1359, kIdTop = 168, kIdLeft = 170, kIdRight = 167, kIdBottom = 169;
  static const wchar_t* const kLogSource;
  // The ten named colours the header and even-row buttons offer first.
  struct NamedColour {
    const wchar_t* name;
    COLORREF colour;
  };
  static const NamedColour kNamedColours[10];

  explicit QDlgSetReports(wxWindow* parent);

  void SetSettings(const QPrintReportsSettings& settings);
  QPrintReportsSettings GetSettings() const { return m_settings; }

  bool OnInitDialog() override;
  // OK of the sheet: the margins checked (a message and false when one is outside
  // 0 to 100), then the chosen paper and the controls read into the settings.
  bool TryOk();

  QListBoxMarkup* GetPaperList() const { return m_papers; }
  wxTextCtrl* GetMarginEdit(int id) const;
  // The colour a button shows.
  COLORREF GetColour(int id) const;
  // A click on a colour button: the colour chooser with the named colours among its own.
  void ChooseColourOf(int id);

 private:
  void ShowColour(int id, COLORREF colour);

  QPrintReportsSettings m_settings;
  short m_paperId = 9;
  CSize m_paperSize{297, 210};
  std::vector<std::shared_ptr<QPaperSize>> m_sizes;
  QListBoxMarkup* m_papers = nullptr;
  wxStaticText* m_hint = nullptr;
  int m_margins[4] = {10, 10, 10, 10};  // left, top, right, bottom
  std::map<int, wxTextCtrl*> m_edits;
  std::map<int, wxButton*> m_colourButtons;
  std::map<int, COLORREF> m_colours;
};
