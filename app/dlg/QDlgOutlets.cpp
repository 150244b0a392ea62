/*
 * Edits the pin labels of a placed symbol in a grid beside a marked drawing, and stores the places
 * of its labels in its library file. In QDlgOutlets, OnInitDialog turns the attribute copy into
 * m_rows and grid cells, ReadRows brings edited cells back into m_rows, and OK writes m_rows into
 * the copy. The preview draws from m_rows and m_focused, so both have to be current before a
 * refresh. QDlgSaveLabels works apart from that: SaveLabelPositions gathers the placed labels,
 * merges them into the part's defaults and saves the part.
 */
#include "dlg/QDlgOutlets.h"

#include <wx/sizer.h>

#include <algorithm>

#include "DC.h"
#include "dlg/CMessageRecordItemCheck.h"
#include "GdiObjects.h"
#include "documents/QDocZdg.h"
#include "drawing/CText.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/CElem.h"
#include "foundation/PositionAspect.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "views/DrawObjHandler.h"

namespace {

const wchar_t* const kLogSource = L"QDlgOutlets";
void Log(int line) { QLogger::Log(10, CString(), kLogSource, line, QLogger::GetProductVersion()); }

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
wxString W(const CString& s) { return wxString(s.GetString()); }
CString C(const wxString& s) { return CString(s.ToStdWstring()); }

// ReadRows finds the direction by comparing cells with these words, so the cells, the editor's
// choices and this pair must keep the same text.
const wxString kIn = "In", kOut = "Out";

}  // namespace

// A pin without an attribute keeps the defaults of OutletRow. With pins = 2 and just "_o2" in the
// copy, row 1 is empty, shown and an output, while row 2 takes label, visibility and direction
// from the attribute. With pins = 0 the result is empty.
std::vector<OutletRow> LoadOutletRows(const QAttributes& copy, int pins) {
  std::vector<OutletRow> rows;
  for (int n = 1; n <= pins; ++n) {
    OutletRow row;
    row.number = FormatString(L"%d", n);
    if (const QAttributes::Ptr& a = copy.GetAttributeByName(L"_o" + row.number)) {
      row.label = a->GetValue();
      row.visible = a->GetVisible();
      row.direction = CElem::Custom2OutletDirection(a->GetCustom());
    }
    rows.push_back(row);
  }
  return rows;
}

// A row numbered 3 with the label " L1 " and direction 0 becomes the attribute "_o3" with the
// value "L1" and the extra text "i". A row whose number trims to nothing is left out, as it would
// have no pin to name.
void ApplyOutletRows(const std::vector<OutletRow>& rows, QAttributes& copy) {
  copy.Clear();
  for (const OutletRow& row : rows) {
    CString number = row.number;
    number.Trim();
    if (number.IsEmpty()) continue;
    CString label = row.label;
    label.Trim();
    copy.ReplaceOrAdd(
        std::make_shared<QAttribute>(L"_o" + number, label, row.visible, row.direction == 0 ? L"i" : L"o"));
  }
}

void PaintOutletsPreview(CDC* dc, const CRect& client, const QDocZdg* part, const std::vector<OutletRow>& rows,
                         int focused) {
  if (!dc || focused < 0) return;
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  if (!part) return;
  const int w = client.Width(), h = client.Height();
  const CSize size = part->GetZdgSize();
  // The scale counts logical units per pixel, so the larger of the two is the one at which the
  // symbol fits in both directions.
  const int s = std::max(CalculateScale(size.cx, w / 2), CalculateScale(size.cy, h / 2));
  // RestoreDC undoes the mapping mode, origins, extents and pen in one step; the branch that
  // merely logs a focus beyond the pins reaches it too.
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetViewportOrg(client.left, client.top);
  dc->SetViewportExt(w, h);
  dc->SetWindowExt(w * s, h * s);
  // This puts logical (0, 0) in the middle of the canvas. With w = 300 and s = 2 the window is 600
  // units wide and starts at -300, so 0 falls 150 pixels from the left edge. The extents take
  // effect only because MM_ANISOTROPIC was set before them.
  dc->SetWindowOrg(-w * s / 2, -h * s / 2);
  CDrawObj::m_outletno = 0;
  part->DrawTransformed(dc, 0, PositionAspect(), 0, ObjColors(), nullptr, false);
  std::vector<CPoint> pins;
  part->GetOutlets(pins);
  if (static_cast<size_t>(focused) >= pins.size()) {
    Log(__LINE__);
  } else {
    dc->SelectStockObject(NULL_PEN);
    for (size_t i = 0; i < pins.size(); ++i) {
      // A pin that has no row counts as an output and is drawn blue.
      const bool input = i < rows.size() && rows[i].direction == 0;
      CBrush brush(input ? RGB(0, 255, 0) : RGB(0, 0, 255));
      CBrush* old = dc->SelectObject(&brush);
      // The radii are logical units, so the marks shrink together with the symbol as the scale
      // grows.
      const int r = static_cast<int>(i) == focused ? 7 : 4;
      dc->Ellipse(pins[i].x - r, pins[i].y - r, pins[i].x + r, pins[i].y + r);
      // The old brush goes back before the local one is destroyed at the end of the pass: a brush
      // must not be deleted while a device context has it selected.
      dc->SelectObject(old);
    }
  }
  dc->RestoreDC(saved);
}

QDlgOutlets::QDlgOutlets(wxWindow* parent, CElem& symbol, QAttributes& copy)
    : QDlgTranslator(kTemplate, parent, W(Tr(L"ids_outlets")), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_symbol(symbol),
      m_copy(copy) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_preview = new QCanvas(this, kIdPreview, wxDefaultPosition, wxSize(300, 300), wxBORDER_SUNKEN);
  row->Add(m_preview, 1, wxEXPAND | wxRIGHT, 8);
  auto* side = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdSelectAll, "ids_dlg_select_all"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kIdUnselectAll, "ids_dlg_unselect_all"));
  side->Add(buttons, 0, wxALIGN_RIGHT | wxBOTTOM, 6);
  m_table = new wxGrid(this, kIdTable, wxDefaultPosition, wxSize(340, 300));
  // The grid starts without rows; OnInitDialog appends one for each pin.
  m_table->CreateGrid(0, 4);
  m_table->SetRowLabelSize(0);
  m_table->SetColLabelValue(0, "#");
  m_table->SetColLabelValue(1, W(Tr(L"ids_value")));
  m_table->SetColLabelValue(2, W(Tr(L"ids_visible")));
  m_table->SetColLabelValue(3, W(Tr(L"ids_direction")));
  auto* number = new wxGridCellAttr();
  // The number is the key of the pin's attribute name, so it can't be edited. The grid takes over
  // the attribute object given to SetColAttr, and nothing here releases it.
  number->SetReadOnly(true);
  m_table->SetColAttr(0, number);
  m_table->SetColAttr(2, CMessageRecordItemCheck::NewColumnAttr());
  auto* direction = new wxGridCellAttr();
  const wxString choices[] = {kIn, kOut};
  direction->SetEditor(new wxGridCellChoiceEditor(2, choices));
  m_table->SetColAttr(3, direction);
  m_table->SetColSize(0, 40);
  m_table->SetColSize(1, 150);
  m_table->SetColSize(2, 70);
  m_table->SetColSize(3, 90);
  side->Add(m_table, 1, wxEXPAND);
  row->Add(side, 0, wxEXPAND);
  top->Add(row, 1, wxEXPAND | wxALL, 10);
  auto* ok = new wxBoxSizer(wxHORIZONTAL);
  ok->Add(new wxButton(this, wxID_OK, "ids_dlg_ok"), 0, wxRIGHT, 6);
  ok->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
  SetSizerAndFit(top);
  SetMinSize(wxSize(kMinWidth, kMinHeight));

  // This changes the cells alone; m_rows takes the new flags at the next ReadRows, at the latest
  // on OK.
  auto setAll = [this](bool on) { CMessageRecordItemCheck::SetAll(m_table, 2, on); };
  Bind(wxEVT_BUTTON, [setAll](wxCommandEvent&) { setAll(true); }, kIdSelectAll);
  Bind(wxEVT_BUTTON, [setAll](wxCommandEvent&) { setAll(false); }, kIdUnselectAll);
  m_table->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
    e.Skip();
    // Stored before the refresh, because the preview picks the larger mark by this index.
    m_focused = e.GetRow();
    m_preview->Refresh();
  });
  m_table->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) {
    e.Skip();
    ReadRows();
    m_preview->Refresh();
  });
  // A double click on the direction toggles it.
  m_table->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& e) {
    // In other columns the grid goes on with its own double click handling; in the direction
    // column that is held back.
    if (e.GetCol() != 3) {
      e.Skip();
      return;
    }
    // SetCellValue sends no cell change event, so the rows are read and the preview refreshed by
    // hand.
    m_table->SetCellValue(e.GetRow(), 3, m_table->GetCellValue(e.GetRow(), 3) == kIn ? kOut : kIn);
    ReadRows();
    m_preview->Refresh();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    // Skip lets the dialog lay out its sizers for the new size.
    e.Skip();
    m_preview->Refresh();
  });
}

bool QDlgOutlets::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  std::vector<CPoint> pins;
  m_symbol.GetVyvody(pins);
  m_rows = LoadOutletRows(m_copy, static_cast<int>(pins.size()));
  // Rows left from an earlier initialisation go first, otherwise the new ones would be appended
  // below them.
  if (m_table->GetNumberRows() > 0) m_table->DeleteRows(0, m_table->GetNumberRows());
  m_table->AppendRows(static_cast<int>(m_rows.size()));
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const int r = static_cast<int>(i);
    m_table->SetCellValue(r, 0, W(m_rows[i].number));
    m_table->SetCellValue(r, 1, W(m_rows[i].label));
    m_table->SetCellValue(r, 2, CMessageRecordItemCheck::Value(m_rows[i].visible));
    m_table->SetCellValue(r, 3, m_rows[i].direction == 0 ? kIn : kOut);
  }
  m_preview->SetPainter(this);
  m_table->SetFocus();
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  return ok;
}

void QDlgOutlets::ReadRows() {
  // Text still being typed sits in the cell's editor; without this it would be missing when OK is
  // pressed during an edit.
  if (m_table->IsCellEditControlEnabled()) m_table->SaveEditControlValue();
  for (size_t i = 0; i < m_rows.size() && static_cast<int>(i) < m_table->GetNumberRows(); ++i) {
    const int r = static_cast<int>(i);
    m_rows[i].number = C(m_table->GetCellValue(r, 0));
    m_rows[i].label = C(m_table->GetCellValue(r, 1));
    m_rows[i].visible = CMessageRecordItemCheck::IsChecked(m_table->GetCellValue(r, 2));
    // Any text other than "In" is read as an output.
    m_rows[i].direction = m_table->GetCellValue(r, 3) == kIn ? 0 : 1;
  }
}

// PaintOutletsPreview returns without drawing while the focus is negative, so the background for
// that case is filled here.
void QDlgOutlets::Paint(CDC* dc, const CRect& client) {
  if (m_focused < 0) {
    // Nothing before a row is focused: the canvas stays as the dialog.
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    return;
  }
  PaintOutletsPreview(dc, client, m_symbol.GetPartDescription(), m_rows, m_focused);
}

// The copy is rewritten here and nowhere else in the dialog, so Cancel leaves it as it was.
bool QDlgOutlets::TransferDataFromWindow() {
  ReadRows();
  ApplyOutletRows(m_rows, m_copy);
  return QDlgTranslator::TransferDataFromWindow();
}

// ---------------------------------------------------------------- save labels

QDlgSaveLabels::QDlgSaveLabels(wxWindow* parent, CElem& symbol)
    : QDlgTranslator(kTemplate, parent, W(Tr(L"ids_save_labels"))), m_symbol(symbol) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_hint = new wxStaticText(this, kIdText, W(Tr(L"ids_save_labels_hint")));
  top->Add(m_hint, 0, wxEXPAND | wxALL, 10);
  m_done = new wxStaticText(this, kIdDone, W(Tr(L"ids_document_saved")), wxDefaultPosition, wxDefaultSize,
                            wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  m_done->SetBackgroundColour(wxColour(255, 255, 204));
  top->Add(m_done, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdSave, "ids_dlg_save_labels"), 0, wxRIGHT, 6);
  // Saving keeps the dialog open to say that it was done: it is left by Close.
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_close"));
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &QDlgSaveLabels::OnSave, this, kIdSave);
}

bool QDlgSaveLabels::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // The explanation wraps in the dialog's font, set just now, and shows whole.
  m_hint->SetLabel(W(Tr(L"ids_save_labels_hint")));
  // FromDIP adapts the width to the display: at 150 % scaling on Windows, 420 becomes 630 pixels.
  m_hint->Wrap(m_hint->FromDIP(kHintWidth));
  // Hidden before the size is computed, so the dialog opens without a gap for the message; OnSave
  // shows it and fits the dialog again.
  m_done->Hide();
  GetSizer()->SetSizeHints(this);
  Layout();
  return ok;
}

bool QDlgSaveLabels::SaveLabelPositions(CElem& symbol) {
  QDocZdg* part = symbol.GetPartDescriptionVolatile();
  if (!part) return false;
  // A symbol file open in a window is left to that window: asked before anything changes.
  if (DrawObjHandler::SayIfOpenInWindow(DrawObjHandler::LibraryFileOf(part))) return false;
  // Label places are kept relative to this point, which makes them independent of where the symbol
  // stands in the drawing.
  const CPoint axis = symbol.GetAxis();
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> labelled;
  for (const QAttributes::Ptr& a : symbol.GetAttributesInCustody()) {
    const std::shared_ptr<CText>& label = a->GetLabel();
    if (!label) continue;
    // The attribute takes the text its label shows, so the value saved below agrees with the
    // drawing.
    a->SetValue(label->GetText());
    // Defaults are matched by name, so of several labelled attributes with one name the first is
    // kept and the later ones are logged and passed over.
    const bool repeated = std::any_of(labelled.begin(), labelled.end(),
                                      [&](const auto& l) { return l->GetName() == a->GetName(); });
    if (repeated) {
      Log(__LINE__);
      continue;
    }
    // With the axis at (100, 200) and the pivot at (130, 180) the stored place is (30, -20).
    const CPoint pivot = label->GetPivotRotated();
    labelled.push_back(std::make_shared<QAttribute_With_Label_Position>(
        QAttribute(a->GetName(), a->GetValue(), a->GetVisible(), a->GetCustom()), pivot.x - axis.x,
        pivot.y - axis.y, label->GetZarovnani(), label->GetTurns()));
  }
  // Without a label there is nothing to store, and the part is left before it is changed.
  if (labelled.empty()) return false;
  // The labelled attributes take the place of their defaults; the part's other defaults
  // (pin labels, attributes without a label here) stay in the symbol.
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> defaults;
  part->GetDefaults(defaults);
  for (const auto& l : labelled) {
    auto same = std::find_if(defaults.begin(), defaults.end(),
                             [&](const auto& d) { return d && d->GetName() == l->GetName(); });
    // Replacing in place keeps the order of the defaults; names the part didn't have go to the
    // end.
    if (same != defaults.end())
      *same = l;
    else
      defaults.push_back(l);
  }
  part->SetAttributes(defaults);
  return DrawObjHandler::SaveDocToLibrary(part, true);
}

// When nothing was saved the message stays as it is, so it first appears after a successful save.
void QDlgSaveLabels::OnSave(wxCommandEvent&) {
  if (!SaveLabelPositions(m_symbol)) return;
  m_done->Show();
  Layout();
  Fit();
}
