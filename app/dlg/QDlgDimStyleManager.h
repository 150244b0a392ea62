#pragma once
// The dimension styles page of the page setup: the styles of the library's
// dimension-styles folder (one file each), a preview of the selected one, and buttons
// to make a new style, edit the selected one (also by a double click) and delete it.
// The page setup gives it the page and the page's style name, and after OK reads the
// chosen name back.
#include <functional>

#include "CString.h"
#include "dlg/QCanvas.h"
#include "drawing/QDimStyle.h"
#include "ui/QPPageTranslator.h"

class QDocSxe;
class wxListBox;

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
  // Refills the list from the folder.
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
  QCanvas* GetPreview() const { return m_preview; }

 private:
  // Stores the style; says so when that failed. True when it was stored.
  bool Store(const QDimStyle& style);

  QDocSxe* m_page = nullptr;
  wxListBox* m_list = nullptr;
  QCanvas* m_preview = nullptr;
};
