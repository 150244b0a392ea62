#pragma once
// The symbols page of the bill-of-materials filter sheet: the include and exclude
// patterns (one a line) and their live test against the symbol names of the diagram or
// the symbol paths of the library. The diagram's names are listed all, passing ones on
// chartreuse and the others on pink; of the library only the passing paths are listed;
// a counter says how many of how many pass. The test runs when the page opens, on every
// change of either text and on a switch of the set tested.
#include <set>

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include "CString.h"
#include "reports/QBomFilterPreview.h"
#include "ui/QPPageTranslator.h"

// The lines of a filter test, drawn on their colours.
class QFilterResultList : public wxVListBox {
 public:
  QFilterResultList(wxWindow* parent, int id, bool coloured);
  // Shows the preview's lines (the preview and its set must outlive the showing).
  void ShowLines(const QBomFilterPreview& preview);
  int Count() const { return static_cast<int>(GetItemCount()); }
  CString GetText(int index) const;
  // The background a line is drawn on.
  wxColour GetLineColour(int index) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  const QBomFilterPreview* m_preview = nullptr;
  bool m_coloured;
};

class QDlgBillFilterSymbols : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 1343, kIdInclude = 1343, kIdExclude = 1344, kIdLibraryResult = 1345,
                       kIdThisDocument = 1346, kIdLibrarySymbols = 1347, kIdDiagramResult = 1348,
                       kIdCounter = 1349;

  explicit QDlgBillFilterSymbols(wxWindow* parent);

  void SetInclude(const CString& text) { m_include = text; }
  void SetExclude(const CString& text) { m_exclude = text; }
  // The texts as the user left them.
  CString GetInclude() const;
  CString GetExclude() const;
  // 0 the diagram's names, 1 the library's paths.
  void SetChoice(int choice) { m_choice = choice; }
  int GetChoice() const;
  // The sets tested (not owned: the caller keeps them while the page lives).
  void SetDiagramNames(const std::set<CString>* names) { m_names = names; }
  void SetLibraryPaths(const std::set<CString>* paths) { m_paths = paths; }

  bool OnInitDialog() override;
  void RunTest();

  CString GetCounter() const;
  const QBomFilterPreview& GetPreview() const { return m_preview; }
  // The result list shown now.
  QFilterResultList* GetShownResult() const;
  wxTextCtrl* GetIncludeEdit() const { return m_includeEdit; }
  wxTextCtrl* GetExcludeEdit() const { return m_excludeEdit; }
  wxRadioButton* GetLibraryRadio() const { return m_library; }

 private:
  CString m_include;
  CString m_exclude;
  int m_choice = 0;
  const std::set<CString>* m_names = nullptr;
  const std::set<CString>* m_paths = nullptr;
  QBomFilterPreview m_preview;

  wxTextCtrl* m_includeEdit = nullptr;
  wxTextCtrl* m_excludeEdit = nullptr;
  wxRadioButton* m_document = nullptr;
  wxRadioButton* m_library = nullptr;
  QFilterResultList* m_diagramResult = nullptr;
  QFilterResultList* m_libraryResult = nullptr;
  wxStaticText* m_counter = nullptr;
};
