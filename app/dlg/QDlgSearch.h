#pragma once
// The search pane: typing in its field lists the objects of the active drawing whose
// text holds what was typed (all pages, sorted by the text found); choosing an entry,
// or moving through the list with the arrow keys while typing, brings the object into
// the view. Enter and Escape in the field do nothing. There is one pane; the program
// empties it when another document window becomes active, and the entries go as soon
// as the document changes (QObjectSearch).
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include "dlg/QObjectSearch.h"
#include "ui/QPPageTranslator.h"

class CDocument;
class CDrawObj;

// The entries of the search, drawn from the model (no copy of the texts).
class QSearchResultsList : public wxVListBox {
 public:
  QSearchResultsList(wxWindow* parent, wxWindowID id, const QObjectSearch& results);
  // Shows the entries anew, none selected.
  void Refill();

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t) const override;

  const QObjectSearch& m_results;
};

class QDlgSearch : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 1209, kIdText = 1206, kIdList = 1207;

  explicit QDlgSearch(wxWindow* parent);
  ~QDlgSearch() override;

  // The one pane, or null.
  static QDlgSearch* GetInstance() { return s_instance; }
  // Empties the text and the list of the pane, when there is one.
  static void ClearResults();
  // Forward to the pane's entries, when there is a pane.
  static void DocumentChanged(const CDocument* doc);
  static void DocumentClosing(const CDocument* doc);
  static void ObjectRemoved(const CDrawObj* obj);

  // The search text changed: the entries are found anew.
  void OnTextChanged();
  // The entry chosen in the list (-1 none): its object is shown.
  void OnSelectionChanged(int index);
  // A key in the search field; false when the field should handle it itself.
  bool OnFieldKey(int keyCode);

  const QObjectSearch& GetResults() const { return m_results; }
  wxTextCtrl* GetField() const { return m_field; }
  QSearchResultsList* GetList() const { return m_list; }

 private:
  // The model's entries were dropped: the list follows.
  void SyncList();

  static QDlgSearch* s_instance;
  QObjectSearch m_results;
  wxTextCtrl* m_field = nullptr;
  QSearchResultsList* m_list = nullptr;
  bool m_searchPending = false;
};
