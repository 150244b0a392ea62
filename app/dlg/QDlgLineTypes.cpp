/*
 * Shows the available line types in a list, each row with its name and a drawn sample, and returns
 * the chosen one in m_lin. OnInitDialog fills the list from QLins, selects the entry equal to
 * m_lin and sets the column width for the names. OK and a double click both go through Validate
 * and TransferDataFromWindow, which copies the selected row back to m_lin.
 */
#include "dlg/QDlgLineTypes.h"

#include <algorithm>

#include <cairo.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/sizer.h>

#include "DC.h"
#include "GdiObjects.h"
#include "Surfaces.h"
#include "drawing/QLins.h"
#include "foundation/QTranslator.h"
#include "foundation/QLogger.h"

namespace {

const wchar_t* const kLogSource = L"QDlgLineTypes";

}  // namespace

CLineTypesListBox::CLineTypesListBox(wxWindow* parent, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(380, 300), wxBORDER_SUNKEN) {
  SetBackgroundColour(*wxWHITE);
}

void CLineTypesListBox::AddLineType(const QLin& lin) {
  m_lins.push_back(lin);
  // The list control knows only a number of rows and asks for each by index, so the count must
  // follow the vector.
  SetItemCount(m_lins.size());
}

void CLineTypesListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
  const bool selected = IsSelected(n);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(selected ? wxColour(0, 255, 255) : *wxWHITE));
  dc.DrawRectangle(rect);
}

void CLineTypesListBox::OnDrawItem(wxDC& wdc, const wxRect& rect, size_t n) const {
  if (n >= m_lins.size()) return;
  const QLin& lin = m_lins[n];
  CPen pen;
  // A type that yields no pen is logged and its row left without name or sample, but it still
  // takes up an index.
  if (!lin.MakePen(pen, 1, RGB(0, 0, 0), 0.5, 0)) {
    QLogger::Log(10, lin.GetName(), kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  wdc.SetTextForeground(*wxBLACK);
  wdc.SetFont(GetFont());
  wdc.DrawText(wxString(lin.GetName().GetString()), rect.x + 5, rect.y + 2);
  auto* cr = static_cast<cairo_t*>(wdc.GetImpl() ? wdc.GetImpl()->GetCairoContext() : nullptr);
  // Without a cairo context to draw the sample on, the row shows just the name.
  if (!cr) return;
  const wxSize size = GetClientSize();
  CPaintDC dc(cr, ScreenCaps(size.x, size.y));
  const int saved = dc.SaveDC();
  dc.SelectObject(&pen);
  const int y = rect.y + rect.height / 2;
  // Samples start at the same x in all rows, past the widest name. With rect.x 0, a width of 380
  // and names up to 100 wide, the line runs from 105 to 375.
  dc.MoveTo(rect.x + m_nameWidth + 5, y);
  dc.LineTo(rect.x + rect.width - 5, y);
  // Puts the former pen back before the local one is destroyed.
  dc.RestoreDC(saved);
}

QDlgLineTypes::QDlgLineTypes(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, QTranslator::GetTranslator()->TranslateString(L"ids_props_linetype").GetString()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new CLineTypesListBox(this, kIdList);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    // EndModal neither validates nor transfers by itself, so both are called here, as OK would do.
    if (Validate() && TransferDataFromWindow()) EndModal(wxID_OK);
  });
}

bool QDlgLineTypes::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  int selected = -1;
  if (QLins* lins = QLins::GetInstance())
    for (const auto& lin : lins->GetLins()) {
      if (!lin) continue;
      // The row count before adding is the index this type is about to get: with two rows present
      // it becomes row 2. The first equal type wins.
      if (selected < 0 && lin->Equals(&m_lin)) selected = m_list->GetRowCount();
      m_list->AddLineType(*lin);
    }
  // A current type that is not in the list, or a missing QLins, gets a row of its own at the end.
  // So the list is not empty and the user can keep the present type.
  if (selected < 0) {
    selected = m_list->GetRowCount();
    m_list->AddLineType(m_lin);
  }
  m_list->SetSelection(selected);
  int widest = 0;
  // Measured after the last row is added, so that an appended current type counts too.
  for (int i = 0; i < m_list->GetRowCount(); ++i)
    widest = std::max(widest, m_list->GetTextExtent(wxString(m_list->GetLineType(i).GetName().GetString())).x);
  m_list->SetNameWidth(widest);
  m_list->SetFocus();
  return ok;
}

bool QDlgLineTypes::Validate() {
  if (m_list->GetSelection() != wxNOT_FOUND) return true;
  QLogger::Log(10, L"no line type selected", kLogSource, __LINE__, QLogger::GetProductVersion());
  return false;
}

bool QDlgLineTypes::TransferDataFromWindow() {
  const int row = m_list->GetSelection();
  // The lower bound also catches wxNOT_FOUND, which is -1; m_lin then keeps its value.
  if (row < 0 || row >= m_list->GetRowCount()) return false;
  m_lin = m_list->GetLineType(row);
  return true;
}

