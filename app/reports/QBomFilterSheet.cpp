/*
 * Builds a property sheet with a symbols page and a layers page, fills both from the caller's
 * texts and name sets, and keeps the page pointers so that the caller can read the results. The
 * window and its buttons are created first, then the book gets its icons and pages, and the layout
 * comes last. The title and the button labels are translated in OnInit, when the dialog is about
 * to show.
 */
#include "reports/QBomFilterSheet.h"

#include <wx/bitmap.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include "foundation/QTranslator.h"
#include "ui/QDlgTranslator.h"
#include "reports/QDlgBillFilterLayers.h"
#include "reports/QDlgBillFilterSymbols.h"

namespace {

wxString TrDialog(const wchar_t* key) {
  return wxString(QTranslator::GetTranslator()->TranslateDialogString(key).GetString());
}

// The tab icons: a part with two pins for the symbols, three stacked sheets for the layers.
wxBitmap TabIcon(bool layers) {
  wxBitmap bmp(16, 16, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(wxColour(40, 60, 120)));
  if (layers) {
    dc.SetBrush(wxBrush(wxColour(170, 200, 240)));
    // The sheets step right by 2 and up by 3, at (2, 9), (4, 6) and (6, 3), each drawn over the
    // one before.
    for (int i = 0; i < 3; ++i) dc.DrawRectangle(2 + i * 2, 9 - i * 3, 10, 5);
  } else {
    dc.SetBrush(wxBrush(wxColour(250, 220, 120)));
    dc.DrawRectangle(4, 4, 8, 8);
    dc.DrawLine(0, 8, 4, 8);
    dc.DrawLine(12, 8, 16, 8);
  }
  // The bitmap must leave the memory dc before a mask is made from it. White then becomes
  // transparent, and the bitmap owns the mask.
  dc.SelectObject(wxNullBitmap);
  bmp.SetMask(new wxMask(bmp, *wxWHITE));
  return bmp;
}

}  // namespace

QBomFilterSheet::QBomFilterSheet(wxWindow* parent, const CString& include, const CString& exclude,
                                 const CString& layers, const std::set<CString>* diagramNames,
                                 const std::set<CString>* libraryPaths) {
  Create(parent, wxID_ANY, "BOM", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  CreateButtons(wxOK | wxCANCEL);
  QDlgTranslator::TakeKeyboardOnOpen(this);
  QDlgTranslator::EndCellEditOnEscape(this);
  wxBookCtrlBase* book = GetBookCtrl();
  auto* images = new wxImageList(16, 16, true, 2);
  images->Add(TabIcon(false));
  images->Add(TabIcon(true));
  // The book takes ownership of the list and deletes it; the last argument of AddPage is an index
  // into it, 0 for symbols and 1 for layers.
  book->AssignImageList(images);

  m_symbols = new QDlgBillFilterSymbols(book);
  m_symbols->SetInclude(include);
  m_symbols->SetExclude(exclude);
  m_symbols->SetDiagramNames(diagramNames);
  m_symbols->SetLibraryPaths(libraryPaths);
  book->AddPage(m_symbols, "ids_dlg_filter_symbols", true, 0);
  m_layers = new QDlgBillFilterLayers(book);
  m_layers->SetLayers(layers);
  book->AddPage(m_layers, "ids_dlg_filter_layers", false, 1);
  // The layout is computed from the pages, so they must all be added before it.
  LayoutDialog();
  Bind(wxEVT_INIT_DIALOG, &QBomFilterSheet::OnInit, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    // Without Skip the dialog's own OK handling does not run, so the sheet stays open when the
    // layers text fails its check.
    if (m_layers->CheckLength()) event.Skip();
  }, wxID_OK);
}

void QBomFilterSheet::OnInit(wxInitDialogEvent& event) {
  SetTitle(TrDialog(L"ids_dlg_filter"));
  if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK))) ok->SetLabel(TrDialog(L"ids_dlg_ok"));
  if (auto* cancel = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL))) cancel->SetLabel(TrDialog(L"ids_dlg_cancel"));
  event.Skip();
}
