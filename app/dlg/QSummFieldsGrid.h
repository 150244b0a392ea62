#pragma once
// The grid of a summary's user fields, one row per field (name, value), as the page
// setup's name-and-variables page and the diagram's summary page edit them. A cell edit
// that gives a name a field cannot have ("_" first, a character a file name cannot
// hold) is refused with a message, a value longer than kMaxValue characters is refused;
// the old text comes back. Every accepted edit and every deleted row is told to
// m_onChanged.
#include <functional>
#include <map>

#include <wx/grid.h>

#include "CString.h"

class QSummInfo;

class QSummFieldsGrid : public wxGrid {
 public:
  static constexpr int kMaxValue = 200;

  QSummFieldsGrid(wxWindow* parent, wxWindowID id, const wxSize& size);

  // One row per field whose name is a valid file name (the program's own fields, which
  // begin with "_", are not shown), in name order, under the two headings.
  void Fill(const QSummInfo& summary, const wxString& nameHeading, const wxString& valueHeading);
  // The columns sized to their contents, the last one stretched to the grid's width.
  void StretchColumns();
  // A new empty row at the end, selected, its name cell taking what is typed next.
  void AddRow();
  // Deletes the row of the cursor; false when there is none.
  bool DeleteCursorRow();
  // The fields of the rows, an open cell editor committed first: rows whose name is no
  // valid field name are left out, and of two rows with one name the later wins.
  std::map<CString, CString> ReadFields();

  std::function<void()> m_onChanged;

 private:
  void OnCellChanged(wxGridEvent& event);
};
