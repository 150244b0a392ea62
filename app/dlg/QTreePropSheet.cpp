#include "dlg/QTreePropSheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "foundation/QTranslator.h"
#include "ui/QDlgTranslator.h"

namespace {

std::vector<CString> SplitPath(const CString& path) {
  std::vector<CString> segments;
  const std::wstring& text = path.str();
  size_t from = 0;
  while (true) {
    const size_t at = text.find(L"::", from);
    segments.emplace_back(text.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from).c_str());
    if (at == std::wstring::npos) break;
    from = at + 2;
  }
  return segments;
}

wxString TranslatedSegment(const CString& key) {
  QTranslator* translator = QTranslator::GetTranslator();
  return wxString((translator ? translator->TranslateString(key) : key).GetString());
}

// The tree position of the child of parent (-1: the top level) with the text; -1 for none.
int FindChild(wxTreebook* book, int parent, const wxString& text) {
  for (size_t i = 0; i < book->GetPageCount(); ++i)
    if (book->GetPageParent(i) == parent && book->GetPageText(i) == text) return static_cast<int>(i);
  return -1;
}

// The tree position of the last child of parent.
int LastChild(wxTreebook* book, int parent) {
  int last = -1;
  for (size_t i = 0; i < book->GetPageCount(); ++i)
    if (book->GetPageParent(i) == parent) last = static_cast<int>(i);
  return last;
}

void InvalidateBestSizes(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) InvalidateBestSizes(child);
  window->InvalidateBestSize();
}

int AddTreeNode(wxTreebook* book, int parent, wxWindow* page, const wxString& text) {
  const bool added = parent < 0 ? book->AddPage(page, text) : book->InsertSubPage(static_cast<size_t>(parent), page, text);
  return added ? LastChild(book, parent) : -1;
}

}  // namespace

QTreePropSheet::QTreePropSheet(wxWindow* parent, const wxString& caption) {
  SetSheetStyle(wxPROPSHEET_TREEBOOK);
  Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  CreateButtons(wxOK | wxCANCEL);
  QDlgTranslator::EndCellEditOnEscape(this);
  if (QTranslator* translator = QTranslator::GetTranslator()) {
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK)))
      ok->SetLabel(wxString(translator->TranslateDialogString(L"ids_dlg_ok").GetString()));
    if (auto* cancel = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL)))
      cancel->SetLabel(wxString(translator->TranslateDialogString(L"ids_dlg_cancel").GetString()));
  }
  m_fitTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FitTreeAndPages(); });
  GetTree()->Bind(wxEVT_TREEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (e.GetEventObject() == GetTree()) {
      MarkShown();
      FitSoon();
    }
    e.Skip();
  });
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    wxTreebook* book = GetTree();
    for (size_t i = 0; i < book->GetPageCount(); ++i)
      if (!book->GetPage(i)) book->ExpandNode(i);
    const int index = m_start >= 0 && m_start < GetPageCount() ? m_start : 0;
    if (index < GetPageCount()) book->ChangeSelection(static_cast<size_t>(book->FindPage(m_pages[index].page)));
    MarkShown();
    // Shown (the dialog starts itself once shown), the sheet brings its pages out before
    // the toolkit first lays it out.
    if (IsShown()) BringPagesOut();
    FitSoon();
  });
  // OK reads back only the pages the user has seen; wx's own OK would check every page.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (ReadBackShownPages()) EndModal(wxID_OK);
  }, wxID_OK);
}

void QTreePropSheet::FitSoon() {
  // The toolkit sizes a page's controls in their larger font only once it has drawn
  // them: the sheet is fitted a moment after a page is shown.
  m_fitTimer.StartOnce(80);
}

wxSize QTreePropSheet::PageSize(Entry& entry) {
  if (entry.measured) return entry.size;
  // The pages' fonts have grown since their sizes were last asked.
  InvalidateBestSizes(entry.page);
  const wxSize size = entry.page->GetSizer() ? entry.page->GetSizer()->CalcMin() : entry.page->GetBestSize();
  // Measured once on the screen, a page keeps that size: a text field asked again
  // answers with a little more than the height it was given, and the sheet would creep
  // taller at every visit.
  if (entry.page->IsShownOnScreen()) {
    entry.measured = true;
    entry.size = size;
  }
  return size;
}

void QTreePropSheet::FitTreeAndPages() {
  wxTreebook* book = GetTree();
  // Once on the screen, the frozen sheet shows every page for a moment and measures them,
  // so that it takes the size of its largest page before the user turns to it, and OK
  // and Cancel stay where they are.
  if (m_measure == Measure::NotYet && IsShownOnScreen()) {
    BringPagesOut();
    m_fitTimer.StartOnce(50);
    return;
  }
  if (m_measure == Measure::PagesOut) {
    // The pages are measured once the toolkit has laid them out on the screen.
    if (!IsShownOnScreen()) {
      m_fitTimer.StartOnce(50);
      return;
    }
    for (Entry& entry : m_pages)
      if (entry.page) PageSize(entry);
    // A page the user turned to meanwhile stays shown.
    for (wxWindow* page : m_pagesOut)
      if (page != book->GetCurrentPage()) page->Hide();
    m_pagesOut.clear();
    m_measure = Measure::Done;
    Thaw();
  }
  GrowToPages();
}

void QTreePropSheet::GrowToPages() {
  wxTreebook* book = GetTree();
  wxTreeCtrl* tree = book->GetTreeCtrl();
  int width = 0;
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    int depth = 1;
    for (int parent = book->GetPageParent(i); parent >= 0; parent = book->GetPageParent(static_cast<size_t>(parent)))
      ++depth;
    width = std::max(width, tree->GetTextExtent(book->GetPageText(i)).x + depth * 24 + 24);
  }
  tree->SetMinSize(wxSize(width, -1));
  wxSize pages(0, 0);
  for (Entry& entry : m_pages)
    if (entry.page) pages.IncTo(PageSize(entry));
  for (const Entry& entry : m_pages)
    if (entry.page) entry.page->SetMinSize(pages);
  book->InvalidateBestSize();
  // The sheet only grows: a page the user has made room for keeps it. It never grows
  // past the screen, so that its buttons stay within reach; a page wider than that is
  // cut at the right.
  wxSize fit = GetSizer()->ComputeFittingWindowSize(this);
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  fit.DecTo(area.GetSize());
  const wxSize now = GetSize();
  SetMinSize(fit);
  if (fit.x > now.x || fit.y > now.y) SetSize(wxSize(std::max(fit.x, now.x), std::max(fit.y, now.y)));
  const wxRect placed = GetScreenRect();
  if (!area.Contains(placed))
    Move(std::max(area.x, std::min(placed.x, area.GetRight() - placed.width + 1)),
         std::max(area.y, std::min(placed.y, area.GetBottom() - placed.height + 1)));
  Layout();
}

void QTreePropSheet::BringPagesOut() {
  if (m_measure != Measure::NotYet) return;
  // The toolkit restyles a control for its page's larger font only while the control is
  // shown, and only then does the control ask for the room of that font. The frozen
  // sheet shows every page from its first layout on, so that they are all restyled
  // together and the sheet grows to fit them before any of them is laid out in less room
  // than it needs (a page restyled later, in a sheet not yet grown for it, would squeeze
  // its last controls below their height, which the toolkit refuses with a warning).
  m_measure = Measure::PagesOut;
  Freeze();
  for (const Entry& entry : m_pages)
    if (entry.page && !entry.page->IsShown()) {
      entry.page->Show();
      m_pagesOut.push_back(entry.page);
    }
}

wxTreebook* QTreePropSheet::GetTree() const { return static_cast<wxTreebook*>(GetBookCtrl()); }

void QTreePropSheet::AddPage(wxWindow* page, const CString& path, std::function<bool()> readBack) {
  wxTreebook* book = GetTree();
  const std::vector<CString> segments = SplitPath(path);
  int parent = -1;
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    const wxString text = TranslatedSegment(segments[i]);
    int node = FindChild(book, parent, text);
    if (node < 0) node = AddTreeNode(book, parent, nullptr, text);
    parent = node;
  }
  AddTreeNode(book, parent, page, TranslatedSegment(segments.back()));
  m_pages.push_back({page, std::move(readBack), false});
}

wxWindow* QTreePropSheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)].page : nullptr;
}

void QTreePropSheet::SetActivePage(int index) {
  m_start = index;
  if (IsShown() && index >= 0 && index < GetPageCount())
    GetTree()->SetSelection(static_cast<size_t>(GetTree()->FindPage(m_pages[static_cast<size_t>(index)].page)));
}

int QTreePropSheet::PageAtTreePosition(int position) const {
  wxTreebook* book = GetTree();
  // A grouping node shows the first page after it.
  while (position >= 0 && static_cast<size_t>(position) < book->GetPageCount() && !book->GetPage(position))
    ++position;
  if (position < 0 || static_cast<size_t>(position) >= book->GetPageCount()) return -1;
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i].page == book->GetPage(position)) return static_cast<int>(i);
  return -1;
}

int QTreePropSheet::GetActivePageIndex() const { return PageAtTreePosition(GetTree()->GetSelection()); }

bool QTreePropSheet::WasShown(int index) const {
  return index >= 0 && index < GetPageCount() && m_pages[static_cast<size_t>(index)].shown;
}

void QTreePropSheet::MarkShown() {
  const int index = GetActivePageIndex();
  if (index >= 0) m_pages[static_cast<size_t>(index)].shown = true;
}

bool QTreePropSheet::ReadBackShownPages() {
  for (Entry& entry : m_pages) {
    if (!entry.shown || !entry.readBack || entry.readBack()) continue;
    GetTree()->ChangeSelection(static_cast<size_t>(GetTree()->FindPage(entry.page)));
    return false;
  }
  return true;
}
