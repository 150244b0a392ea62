#pragma once
// The dimension styles page of the page setup: the styles of the library's
// dimension-styles folder (one file each) and those the diagram holds, the page's own
// selected (a page that has not named one yet uses the library's first, else the
// built-in "standard"); a preview of the selected one, and buttons to make a new
// style, edit the selected one (also by a double click; a style of the diagram alone is
// stored in the library then) and delete its file. Modify stands greyed while nothing
// is selected, Delete while the selected style has no file of its own. A style New or
// Modify stores in the library is there at once, whatever the sheet's answer: the page
// says so below the buttons.
// The page setup gives it the page and the page's style name, and after OK reads the
// chosen name back.
#include <functional>
#include <set>

#include "CString.h"
#include "dlg/QCanvas.h"
#include "drawing/QDimStyle.h"
#include "ui/QPPageTranslator.h"

class QDocSxe;
class wxListBox;
class wxStaticText;

class QDlgDimStyleManager : public QPPageTranslator, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 1318, kIdList = 1320, kIdNew = 1313, kIdModify = 1314, kIdDelete = 1171,
                       kIdPreview = 1321;
  static constexpr int kPreviewSize = 300;

  explicit QDlgDimStyleManager(wxWindow* parent);
  ~QDlgDimStyleManager() override;

  void SetDocSxe(QDocSxe* page) { m_page = page; }
  // In: the page's style; out (after OK): the chosen one, empty when none is selected.
  CString m_styleName;

  bool OnInitDialog() override;
  // OK of the sheet: the selected name becomes the style name.
  bool TransferDataFromWindow() override;

  // The selected name; empty when none is selected.
  CString GetSelectedName() const;
  // Selects the name (exactly); false when the list does not hold it.
  bool SelectName(const CString& name);
  // Refills the list from the folder and the diagram.
  void FillList();

  // "New": asks for a name (QDlgItemAdd), then NewNamed.
  void OnNew();
  // A new style of that name is edited and, after OK, stored and selected.
  void NewNamed(const CString& name);
  // "Modify": edits the selected style and stores it under its name.
  void OnModify();
  // "Delete": removes the selected style's file without asking.
  void OnDelete();

  // A new style of that name: the default values, but a bold Arial font, a blue
  // extension line (colour reference FF0000), a green dimension line (00FF00) and
  // extension lines of fixed length.
  static QDimStyle NewStyle(const CString& name);
  // Runs the editor on the style (page: none for a new style); true after OK, the
  // style then edited. Tests replace it.
  static std::function<bool(QDimStyle& style, QDocSxe* page, wxWindow* parent)>& Editor();

  void Paint(CDC* dc, const CRect& client) override;

  wxListBox* GetList() const { return m_list; }
  // What the page says of the style last stored in the library; empty before any.
  wxString GetNote() const;
  QCanvas* GetPreview() const { return m_preview; }

 private:
  // Whether the selected style has a file in the library (or is the diagram's alone).
  bool SelectedHasFile() const;
  // Modify and Delete offered only for what they can act on.
  void UpdateButtons();
  // Stores the style; says so when that failed. True when it was stored.
  bool Store(const QDimStyle& style);
  // Says below the buttons that the style is kept in the library.
  void TellKept(const CString& name);

  std::set<CString> m_files;  // the names that have a file in the library

  QDocSxe* m_page = nullptr;
  wxListBox* m_list = nullptr;
  wxStaticText* m_note = nullptr;
  QCanvas* m_preview = nullptr;
};
