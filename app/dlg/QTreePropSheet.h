#pragma once
// The tree property sheet: pages in a tree beside them, OK and Cancel (no Apply). A
// page's caption is a path of keys separated by "::"; every segment is translated as a
// string and is one node of the tree, and pages whose paths share their first segments
// share those nodes (a node is reused when a sibling of the same translated text
// exists). The nodes that only group pages show the first page under them.
//
// Pages are counted in the order they were added (the index the program stores); the
// tree's own positions, which count the grouping nodes too, stay inside the sheet.
#include <functional>
#include <vector>

#include <wx/propdlg.h>
#include <wx/timer.h>

#include "CString.h"

class wxTreebook;

class QTreePropSheet : public wxPropertySheetDialog {
 public:
  QTreePropSheet(wxWindow* parent, const wxString& caption);

  // Adds a page under its path. readBack runs on OK for a page the user has shown:
  // false refuses OK (the page is shown again and the sheet stays open).
  void AddPage(wxWindow* page, const CString& path, std::function<bool()> readBack);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  wxWindow* GetPage(int index) const;

  // The page shown first (an index outside the pages shows the first page).
  void SetActivePage(int index);
  // The index of the page shown (for a grouping node, the page it shows); -1 for none.
  int GetActivePageIndex() const;
  // Whether the page has been shown since the sheet opened.
  bool WasShown(int index) const;
  // Whether the sheet, once on the screen, has measured its pages and taken its size.
  bool HasTakenItsSize() const { return m_measure == Measure::Done; }

  wxTreebook* GetTree() const;
  // What OK does before the sheet closes: reads back every page shown, in their order;
  // false, with the refusing page shown, when one refused.
  bool ReadBackShownPages();

 private:
  // The tree position of the page (or of the grouping node) at the tree position.
  int PageAtTreePosition(int position) const;
  void MarkShown();
  void FitSoon();
  // The tree as wide as its longest entry, the sheet as large as its largest page.
  void FitTreeAndPages();
  // The tree and the sheet fitted to the pages' sizes known now.
  void GrowToPages();
  // Freezes the sheet and shows every page, to be measured and hidden again.
  void BringPagesOut();

  struct Entry {
    wxWindow* page = nullptr;
    std::function<bool()> readBack;
    bool shown = false;
    bool measured = false;
    wxSize size;
  };
  // The page's smallest size, measured once it has been on the screen.
  wxSize PageSize(Entry& entry);
  std::vector<Entry> m_pages;
  int m_start = 0;
  wxTimer m_fitTimer;
  enum class Measure { NotYet, PagesOut, Done };
  Measure m_measure = Measure::NotYet;
  // The pages shown for their measuring, hidden again after it.
  std::vector<wxWindow*> m_pagesOut;
};
