/*
 * Edits the include and exclude patterns of a filter and shows at once which names they let
 * through. Each change of a text or radio button leads to RunTest, which copies the controls into
 * the members, runs the preview over the chosen set and hands it to one of two result lists. Both
 * lists draw straight from the page's single m_preview, so only the visible one may hold lines.
 */
#include "reports/QDlgBillFilterSymbols.h"

#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {
CString TextOf(const wxString& s) { return CString(s.wc_str()); }
wxColour WxColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
// Stands in when no set was given. It is static because the preview's lines point to their texts,
// so the set must not be a temporary.
const std::set<CString>& NoNames() {
  static const std::set<CString> none;
  return none;
}
}  // namespace

// ------------------------------------------------------------------ the result list

QFilterResultList::QFilterResultList(wxWindow* parent, int id, bool coloured)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(400, 220), wxBORDER_SIMPLE), m_coloured(coloured) {
  SetBackgroundColour(*wxWHITE);
}

// Keeps a pointer, not a copy: the lines are read again at each repaint, and after another run of
// the preview this must be called again to bring the item count up to date.
void QFilterResultList::ShowLines(const QBomFilterPreview& preview) {
  m_preview = &preview;
  SetItemCount(preview.GetLines().size());
  ScrollToRow(0);
  Refresh();
}

// An index out of range, or a list not yet filled, gives an empty text instead of reading past the
// lines.
CString QFilterResultList::GetText(int index) const {
  if (!m_preview || index < 0 || index >= Count()) return CString();
  return *m_preview->GetLines()[index].text;
}

wxColour QFilterResultList::GetLineColour(int index) const {
  if (!m_coloured || !m_preview || index < 0 || index >= Count()) return *wxWHITE;
  return WxColour(m_preview->GetLines()[index].passes ? QBomFilterPreview::kPassColour
                                                      : QBomFilterPreview::kFailColour);
}

// Replaces the base class's background, which would mark the selected row, so the colour tells
// only whether a line passes.
void QFilterResultList::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(GetLineColour(static_cast<int>(n))));
  dc.DrawRectangle(rect);
}

void QFilterResultList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  dc.SetTextForeground(*wxBLACK);
  dc.DrawLabel(wxString(GetText(static_cast<int>(n)).GetString()), rect.Deflate(3, 0),
               wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

// All rows have the same height, one line of text plus 2 pixels.
wxCoord QFilterResultList::OnMeasureItem(size_t) const { return GetCharHeight() + 2; }

// ------------------------------------------------------------------ the page

QDlgBillFilterSymbols::QDlgBillFilterSymbols(wxWindow* parent)
    : QPPageTranslator(kTemplate, parent, "ids_dlg_filter_symbols") {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_include"));
  m_includeEdit = new wxTextCtrl(this, kIdInclude, wxString(), wxDefaultPosition, wxSize(280, 120), wxTE_MULTILINE);
  texts->Add(m_includeEdit, 1, wxEXPAND | wxTOP | wxBOTTOM, 3);
  texts->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_exclude"), 0, wxTOP, 8);
  m_excludeEdit = new wxTextCtrl(this, kIdExclude, wxString(), wxDefaultPosition, wxSize(280, 120), wxTE_MULTILINE);
  texts->Add(m_excludeEdit, 1, wxEXPAND | wxTOP, 3);
  texts->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_filter_hint"), 0, wxTOP, 6);
  top->Add(texts, 1, wxEXPAND | wxALL, 8);

  auto* test = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_test");
  wxWindow* in = test->GetStaticBox();
  auto* radios = new wxBoxSizer(wxHORIZONTAL);
  m_document = new wxRadioButton(in, kIdThisDocument, "ids_dlg_this_document", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
  m_library = new wxRadioButton(in, kIdLibrarySymbols, "ids_dlg_library_symbols");
  radios->Add(m_document, 0, wxRIGHT, 12);
  radios->Add(m_library);
  test->Add(radios, 0, wxALL, 4);
  m_diagramResult = new QFilterResultList(in, kIdDiagramResult, true);
  m_libraryResult = new QFilterResultList(in, kIdLibraryResult, false);
  test->Add(m_diagramResult, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
  test->Add(m_libraryResult, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
  // Matches the initial choice 0, the diagram's names; RunTest swaps the lists when the choice
  // differs.
  m_libraryResult->Hide();
  m_counter = new wxStaticText(in, kIdCounter, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  test->Add(m_counter, 0, wxEXPAND | wxALL, 4);
  top->Add(test, 1, wxEXPAND | wxALL, 8);
  SetSizer(top);

  m_includeEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { RunTest(); });
  m_excludeEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { RunTest(); });
  m_document->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { RunTest(); });
  m_library->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { RunTest(); });
}

bool QDlgBillFilterSymbols::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  // ChangeValue sends no wxEVT_TEXT. With SetValue, filling the first box would start RunTest,
  // which would overwrite m_exclude with the still empty second box.
  m_includeEdit->ChangeValue(wxString(m_include.GetString()));
  m_excludeEdit->ChangeValue(wxString(m_exclude.GetString()));
  (m_choice == 1 ? m_library : m_document)->SetValue(true);
  RunTest();
  return ok;
}

CString QDlgBillFilterSymbols::GetInclude() const { return TextOf(m_includeEdit->GetValue()); }
CString QDlgBillFilterSymbols::GetExclude() const { return TextOf(m_excludeEdit->GetValue()); }
int QDlgBillFilterSymbols::GetChoice() const { return m_library->GetValue() ? 1 : 0; }

CString QDlgBillFilterSymbols::GetCounter() const { return TextOf(m_counter->GetLabel()); }

QFilterResultList* QDlgBillFilterSymbols::GetShownResult() const {
  return GetChoice() == 1 ? m_libraryResult : m_diagramResult;
}

// The controls are the source here: texts or a choice set through the setters after OnInitDialog
// are overwritten by what the controls hold.
void QDlgBillFilterSymbols::RunTest() {
  m_include = GetInclude();
  m_exclude = GetExclude();
  m_choice = GetChoice();
  const bool library = m_choice == 1;
  const std::set<CString>* set = library ? m_paths : m_names;
  m_preview.Run(m_include, m_exclude, set ? *set : NoNames(), library);
  QFilterResultList* shown = library ? m_libraryResult : m_diagramResult;
  QFilterResultList* hidden = library ? m_diagramResult : m_libraryResult;
  // Emptied because it may still count lines of an earlier run, while the shared preview now holds
  // those of the other set.
  hidden->SetItemCount(0);
  shown->ShowLines(m_preview);
  // Worked out before Hide and Show change the answer. The page is laid out again only when the
  // lists change places, not at each keystroke.
  const bool swap = !shown->IsShown() || hidden->IsShown();
  hidden->Hide();
  shown->Show();
  m_counter->SetLabel(wxString(m_preview.GetCounter().GetString()));
  if (swap) Layout();
}
