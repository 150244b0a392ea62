/*
 * Renumbers a diagram's wires or its terminals through two dialogs. The wire dialog turns its
 * radio buttons, check box and digit field into arguments for RenumberDiagramWires, closes and
 * lets the document do the work. The terminal dialog stays open: Fill lists the blocks through
 * ListTerminalBlocks, and its button runs Renumber, redraws the view and fills the list again with
 * the new labels. Both static functions walk the symbols in the order GetAllCElems delivers, which
 * sets the order of the rows and of the numbers.
 */
#include "dlg/QDlgRenumber.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "electrical/CElem.h"
#include "foundation/QTranslator.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
wxString W(const CString& s) { return wxString(s.GetString()); }

// The limits hold for the spin control, the check of typed text and RenumberDiagramWires alike,
// and the range message names them.
constexpr int kMinDigits = 2, kMaxDigits = 5;

}  // namespace

bool RenumberDiagramWires(QSxeDoc* doc, int mode, bool prefill, int digits) {
  // Checked before the document, so a bad number of digits gives false even when there is no
  // diagram.
  if (digits < kMinDigits || digits > kMaxDigits) return false;
  if (!doc) return true;
  doc->RenumberWires(mode, prefill, digits);
  ShowEchoKey(L"ids_renumber_done");
  return true;
}

QDlgRenumberWires::QDlgRenumberWires(wxWindow* parent, QSxeDoc* doc)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_renumber"), m_doc(doc) {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  // In the order of the modes: all, numeric or empty, empty.
  m_modes[0] = new wxRadioButton(this, kIdAll, "ids_dlg_renum_all", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_modes[1] = new wxRadioButton(this, kIdAllButText, "ids_dlg_renum_all_but_text");
  m_modes[2] = new wxRadioButton(this, kIdEmpty, "ids_dlg_renum_empty");
  for (wxRadioButton* r : m_modes) left->Add(r, 0, wxBOTTOM, 6);
  m_modes[0]->SetValue(true);
  m_prefill = new wxCheckBox(this, kIdPrefill, "ids_prefill_with_0s");
  left->Add(m_prefill, 0, wxTOP | wxBOTTOM, 6);
  auto* digits = new wxBoxSizer(wxHORIZONTAL);
  digits->Add(new wxStaticText(this, wxID_ANY, "ids_number_of_digits"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_digits = new wxSpinCtrl(this, kIdDigits, "3", wxDefaultPosition, wxSize(130, -1), wxSP_ARROW_KEYS | wxALIGN_RIGHT,
                            kMinDigits, kMaxDigits, 3);
  digits->Add(m_digits);
  left->Add(digits);
  top->Add(left, 1, wxALL, 10);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* button = new wxButton(this, kIdRenumber, "ids_dlg_renumber", wxDefaultPosition, wxSize(140, 60));
  // Enter renumbers, wherever the focus is.
  button->SetDefault();
  buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"), 0, wxEXPAND);
  top->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
  SetSizerAndFit(top);
  m_prefill->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
  Bind(wxEVT_BUTTON, &QDlgRenumberWires::OnRenumber, this, kIdRenumber);
}

bool QDlgRenumberWires::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // Matches the digit field to the check box at the start, before any click has sent an event.
  UpdateEnabling();
  return ok;
}

void QDlgRenumberWires::UpdateEnabling() { m_digits->Enable(m_prefill->GetValue()); }

void QDlgRenumberWires::OnRenumber(wxCommandEvent&) {
  int mode = 0;
  // The index of the chosen button is the mode handed to the document, so the order of m_modes
  // must not change by itself.
  for (int i = 0; i < 3; ++i)
    if (m_modes[i]->GetValue()) mode = i;
  // The spin control keeps its value within 2..5; a typed value outside is refused.
  const long typed = wxAtol(m_digits->GetTextValue());
  // With the field enabled, a typed 9 becomes digits = 9 and brings up the message below, and so
  // does text without a number, which reads as 0. With the field disabled its text is not looked
  // at and the control's own value is used.
  const int digits = m_digits->IsEnabled() && (typed < kMinDigits || typed > kMaxDigits)
                         ? static_cast<int>(typed)
                         : m_digits->GetValue();
  if (digits < kMinDigits || digits > kMaxDigits) {
    CString message = Tr(L"ids_dlg_enter_integer_range");
    // The message has two placeholders: %1 becomes 2 and %2 becomes 5.
    message.Replace(L"%1", FormatString(L"%d", kMinDigits));
    message.Replace(L"%2", FormatString(L"%d", kMaxDigits));
    ShellUi().MessageBox(message, MB_OK);
    return;
  }
  // EndModal only ends the modal loop and returns here, so the members can still be read for the
  // renumbering.
  EndModal(wxID_OK);
  RenumberDiagramWires(m_doc, mode, m_prefill->GetValue(), digits);
}

// ---------------------------------------------------------------- terminals

std::vector<QDlg_Renumber_Terminals::Row> QDlg_Renumber_Terminals::ListTerminalBlocks(QSxeDoc& doc) {
  std::vector<Row> rows;
  std::vector<CElem*> symbols;
  doc.GetCollectionPages()->GetAllCElems(symbols);
  for (CElem* symbol : symbols) {
    if (!symbol || !symbol->IsTerminal()) continue;
    const CString reference = symbol->GetRefText();
    // Blocks without a reference are left out of the list, though Renumber numbers them too.
    if (reference.IsEmpty()) continue;
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    std::vector<CString> labels;
    // Starts from the number of pins and is raised by attributes named "_o" plus a number: two
    // pins and an attribute "_o4" give 4. A name such as "_ox" reads as 0 and changes nothing.
    int highestPin = static_cast<int>(pins.size());
    for (const QAttributes::Ptr& a : symbol->GetAttributesInCustody()) {
      const CString& name = a->GetName();
      if (name.Left(2) == L"_o") highestPin = std::max(highestPin, static_cast<int>(wcstol(name.Mid(2).GetString(), nullptr, 10)));
    }
    // Counting upwards puts the labels in pin order, whatever the order of the attributes. Pins
    // without the attribute and labels already taken are passed over, so the values 1, 1, 2 end as
    // "1 | 2".
    for (int n = 1; n <= highestPin; ++n) {
      const QAttributes::Ptr a = symbol->GetAttributeByName(FormatString(L"_o%d", n));
      if (!a || std::find(labels.begin(), labels.end(), a->GetValue()) != labels.end()) continue;
      labels.push_back(a->GetValue());
    }
    CString joined;
    for (const CString& label : labels) {
      if (!joined.IsEmpty()) joined += L" | ";
      joined += label;
    }
    // The row only borrows the symbol's pointer; the list is rebuilt by Fill after a renumbering.
    rows.push_back(Row{reference, joined, symbol});
  }
  return rows;
}

// Each block gets the first free number as its seed, and its highest terminal decides the next
// one. If the first block ends at 4, the second starts at 5; a block whose highest terminal is 0
// leaves the next number as it is.
int QDlg_Renumber_Terminals::Renumber(QSxeDoc& doc, std::vector<CString>& skipped) {
  constexpr int kMaxSeed = 1000;
  int next = 1, visited = 0;
  std::vector<CElem*> symbols;
  doc.GetCollectionPages()->GetAllCElems(symbols);
  for (CElem* symbol : symbols) {
    if (!symbol || !symbol->IsTerminal()) continue;
    ++visited;
    // A block may still start at 1000; from 1001 on it is skipped.
    if (next > kMaxSeed) {
      // The block keeps its numbers; the user is told which.
      CString name = symbol->GetRefText();
      // A block without a reference is named by its place, so the message has something to show
      // for it.
      if (name.IsEmpty()) name = symbol->GetPageAndZone();
      skipped.push_back(name);
    } else {
      symbol->Set_Terminal_Seed(next);
    }
    // Read after the seed is set, since the new numbers decide where the next block starts.
    const int highest = symbol->Get_Highest_Terminal();
    if (highest != 0) next = highest + 1;
  }
  // One checkpoint after the loop makes the whole renumbering a single undo step; without blocks
  // none is made.
  if (visited > 0) doc.CheckPoint(L"renumbered terminals");
  return visited;
}

QDlg_Renumber_Terminals::QDlg_Renumber_Terminals(wxWindow* parent, QSxeDoc* doc)
    : QDlgTranslator(kTemplate, parent,
                     W(QTranslator::GetTranslator()->TranslateMenuString(L"ids_menu_edit_renumber_terminals")),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_doc(doc) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(520, 300), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  m_list->AppendColumn(W(Tr(L"ids_terminal_strip")), wxLIST_FORMAT_LEFT, 100);
  m_list->AppendColumn(W(Tr(L"ids_terminals")), wxLIST_FORMAT_LEFT, 400);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* button = new wxButton(this, wxID_OK, "ids_dlg_renumber");
  button->SetDefault();
  buttons->Add(button, 0, wxRIGHT, 6);
  // Renumbering keeps the dialog open to show the new labels: it is left by Close.
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_close"));
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
  SetSizerAndFit(top);
  // The handler takes over the OK button and does not skip the event, so the usual closing of the
  // dialog does not follow.
  Bind(wxEVT_BUTTON, &QDlg_Renumber_Terminals::OnRenumber, this, wxID_OK);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    const long i = e.GetIndex();
    // The item's index is also the index in m_rows, which holds only while the list stays in the
    // order Fill gave it.
    if (i < 0 || static_cast<size_t>(i) >= m_rows.size() || !m_doc) return;
    CElem* block = m_rows[static_cast<size_t>(i)].block;
    int page = 0, layer = 0;
    // The view moves only if this diagram is the active one and the document can place the block.
    // The page and layer are not used further; the call is made for its result.
    if (block && GetActiveDocument() == m_doc && m_doc->GetPageLayer(block, page, layer))
      GoToObjectInActiveView(block);
  });
}

bool QDlg_Renumber_Terminals::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // The headings in the dialog's font, set just now.
  for (int column = 0; column < m_list->GetColumnCount(); ++column) FitColumnToHeading(m_list, column);
  Fill();
  return ok;
}

// Replaces the items and m_rows together, as the selection handler finds a block by its row
// number. Without a document both end up empty.
void QDlg_Renumber_Terminals::Fill() {
  m_list->DeleteAllItems();
  m_rows = m_doc ? ListTerminalBlocks(*m_doc) : std::vector<Row>{};
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const long item = m_list->InsertItem(static_cast<long>(i), W(m_rows[i].reference));
    m_list->SetItem(item, 1, W(m_rows[i].terminals));
  }
}

void QDlg_Renumber_Terminals::OnRenumber(wxCommandEvent&) {
  if (!m_doc) return;
  std::vector<CString> skipped;
  Renumber(*m_doc, skipped);
  // The view and the list are refreshed before the message, so the new numbers are already there
  // while it is open.
  InvalidateActiveView();
  Fill();
  if (skipped.empty()) return;
  CString names;
  for (const CString& name : skipped) names += L"\n" + name;
  ShellUi().MessageBox(Tr(L"ids_terminals_not_renumbered") + names, MB_OK);
}
