/*
 * Builds the scale, orientation and options tabs of the page setup sheet, and the two-list dialog
 * that picks drawing pages. The opener gives each tab its values before the sheet is shown, dialog
 * initialisation puts them into the controls, and Exchange(true), reached from OnApply or
 * OnKillActive, reads them back. On the scale tab the list and radio buttons also update the
 * members at once through event handlers, so GetScale and the shown sizes follow each click. The
 * page selection works on its own two lists and adds to the caller's array only on OK.
 */
#include "dlg/QPageSetupPages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dlg/TranslatedValidators.h"
#include "documents/QDocSxe.h"
#include "foundation/QNumber.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }
CString C(const wxString& text) { return CString(text.wc_str()); }

}  // namespace

// The default for pages whose controls carry validators. The orientation and options pages
// override it and move their single value by hand, without a check that could refuse.
bool QSetupPage::Exchange(bool save) { return UpdateData(this, save); }

// ------------------------------------------------------------------ scale

const int QDlgPageScale::kPresets[13] = {-10, -5, -2, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

QDlgPageScale::QDlgPageScale(wxWindow* parent) : QSetupPage(kTemplate, parent, "ids_page_scale") {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* scaleBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_page_scale");
  wxWindow* box = scaleBox->GetStaticBox();
  box->SetId(1260);
  // wxRB_GROUP starts the group; the custom option below has the same parent and no such flag, so
  // it joins this group and the two exclude each other.
  m_predefinedOption = new wxRadioButton(box, kIdPredefined, "ids_dlg_predefined", wxDefaultPosition, wxDefaultSize,
                                         wxRB_GROUP);
  scaleBox->Add(m_predefinedOption, 0, wxALL, 4);
  m_list = new wxListBox(box, kIdList, wxDefaultPosition, wxSize(160, 220));
  scaleBox->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);
  m_customOption = new wxRadioButton(box, kIdCustomOption, "ids_dlg_custom_size");
  scaleBox->Add(m_customOption, 0, wxALL, 4);
  m_customField = new wxTextCtrl(box, kIdCustom, wxString(), wxDefaultPosition, wxSize(80, -1), 0,
                                 QIntValidator(&m_customScale));
  // Three characters hold -10 up to 999, so 1:1000 can be chosen only from the list.
  m_customField->SetMaxLength(3);
  scaleBox->Add(m_customField, 0, wxLEFT | wxBOTTOM, 20);
  top->Add(scaleBox, 0, wxEXPAND | wxALL, 8);

  auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_page_size");
  sizeBox->GetStaticBox()->SetId(1259);
  m_widthText = new wxStaticText(sizeBox->GetStaticBox(), kIdWidth, wxString(), wxDefaultPosition, wxSize(160, -1));
  m_heightText = new wxStaticText(sizeBox->GetStaticBox(), kIdHeight, wxString(), wxDefaultPosition, wxSize(160, -1));
  sizeBox->Add(m_widthText, 0, wxALL, 6);
  sizeBox->Add(m_heightText, 0, wxALL, 6);
  top->Add(sizeBox, 1, wxALL, 8);
  SetSizer(top);

  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND) return;
    // The client data is the scale itself stored in the pointer, not an address, so there is
    // nothing to free or dereference. The intptr_t casts keep the sign of entries such as -10.
    m_listScale = static_cast<int>(reinterpret_cast<intptr_t>(m_list->GetClientData(static_cast<unsigned>(index))));
    ShowSize();
  });
  m_predefinedOption->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseCustom(false); });
  m_customOption->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseCustom(true); });
  m_customField->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    const CString text = C(m_customField->GetValue());
    // A field emptied for retyping keeps the last custom scale. Typing 25 passes through 2 and
    // then 25, and the sizes follow both; a number outside -10 to 1000 leaves the sizes shown as
    // they were.
    if (text.IsEmpty()) return;
    m_customScale = QUtilsConvert::String2Int(text);
    if (IsValidScale(m_customScale)) ShowSize();
  });
}

// The extent is copied here, so a later change of the drawing's rectangle shows only after another
// call. With null the width and height keep their former values, 0 at first.
void QDlgPageScale::SetDocument(QDocSxe* page) {
  m_page = page;
  if (!page) return;
  const CRect rect = page->GetRect();
  m_width = rect.right - rect.left;
  m_height = rect.bottom - rect.top;
}

// Negative scales enlarge: -10 gives "10:1", 100 gives "1:100". The list's entry for 0 has its own
// text and does not come through here.
CString QDlgPageScale::FormatScale(int scale) {
  CString text;
  if (scale <= 0) text.Format(L"%d:1", -scale);
  else text.Format(L"1:%d", scale);
  return text;
}

// Switches which of the two inputs is enabled and which member GetScale returns. The other input
// keeps its value, so switching back restores it.
void QDlgPageScale::ChooseCustom(bool custom) {
  m_list->Enable(!custom);
  m_customField->Enable(custom);
  m_custom = custom;
  ShowSize();
}

bool QDlgPageScale::OnInitDialog() {
  if (!QSetupPage::OnInitDialog()) return false;
  // The list is filled and the starting option chosen on the first initialisation only; a second
  // one would double the entries and undo the user's choice.
  if (!m_filled) {
    m_filled = true;
    // Comes before the search below, because it writes the still unset custom scale into the field
    // and would otherwise overwrite the text set for a custom scale.
    Exchange(false);
    m_list->Append(W(TranslateString(L"ids_no_scale")), reinterpret_cast<void*>(intptr_t{0}));
    for (int preset : kPresets) m_list->Append(W(FormatScale(preset)), reinterpret_cast<void*>(intptr_t{preset}));
    int found = wxNOT_FOUND;
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
      if (static_cast<int>(reinterpret_cast<intptr_t>(m_list->GetClientData(i))) == m_listScale) {
        found = static_cast<int>(i);
        break;
      }
    // A scale found in the list selects the predefined option: 50 matches a preset and 0 the first
    // entry. A scale such as 25 matches none and becomes the custom one. SetSelection, SetValue
    // and ChangeValue send no events, so m_customScale is set and ChooseCustom called directly.
    if (found != wxNOT_FOUND) {
      m_list->SetSelection(found);
      m_predefinedOption->SetValue(true);
      ChooseCustom(false);
    } else {
      m_customScale = m_listScale;
      m_customField->ChangeValue(wxString::Format("%d", m_listScale));
      m_customOption->SetValue(true);
      ChooseCustom(true);
    }
  }
  ShowSize();
  return true;
}

bool QDlgPageScale::Exchange(bool save) {
  // The list and the options hold their values at once; the field is exchanged.
  return UpdateData(this, save);
}

// Scale 0 means no scale and clears both texts. Another scale out of range returns without
// touching them, so the last valid sizes stay visible while a number is being typed.
void QDlgPageScale::ShowSize() {
  if (!m_widthText) return;
  const int scale = GetScale();
  if (scale == 0 || !IsValidScale(scale)) {
    if (scale == 0) {
      m_widthText->SetLabel(wxString());
      m_heightText->SetLabel(wxString());
    }
    return;
  }
  m_widthText->SetLabel(W(QUtilsConvert::FormatDimension(scale, QNumber(m_width))));
  m_heightText->SetLabel(W(QUtilsConvert::FormatDimension(scale, QNumber(m_height))));
}

CString QDlgPageScale::GetWidthText() const { return C(m_widthText->GetLabel()); }
CString QDlgPageScale::GetHeightText() const { return C(m_heightText->GetLabel()); }

// ------------------------------------------------------------------ orientation

QDlgPageOri::QDlgPageOri(wxWindow* parent) : QSetupPage(kTemplate, parent, "ids_dlg_page_ori") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_portrait = new wxRadioButton(this, kIdPortrait, "ids_dlg_page_ori_port", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
  m_landscape = new wxRadioButton(this, kIdLandscape, "ids_dlg_page_ori_land");
  top->Add(m_portrait, 0, wxALL, 8);
  top->Add(m_landscape, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizer(top);
  // Skip lets the default initialisation run as well, after the radio buttons have been set.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    Exchange(false);
    e.Skip();
  });
}

// A value other than 1 shows as portrait, and reading back gives just 0 or 1.
bool QDlgPageOri::Exchange(bool save) {
  if (save) m_orientation = m_landscape->GetValue() ? 1 : 0;
  else (m_orientation == 1 ? m_landscape : m_portrait)->SetValue(true);
  return true;
}

// ------------------------------------------------------------------ others

QDlgPageOthers::QDlgPageOthers(wxWindow* parent) : QSetupPage(kTemplate, parent, "ids_dlg_others") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_check = new wxCheckBox(this, kIdHideRefGrid, "ids_dlg_hide_ref_grid");
  top->Add(m_check, 0, wxALL, 8);
  SetSizer(top);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    Exchange(false);
    e.Skip();
  });
}

bool QDlgPageOthers::Exchange(bool save) {
  if (save) m_hideRefGrid = m_check->GetValue() ? 1 : 0;
  else m_check->SetValue(m_hideRefGrid != 0);
  return true;
}

// ------------------------------------------------------------------ page selection

QDlgSelectPages::QDlgSelectPages(CStringArray& output, wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_page_selection"), m_output(output) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_select_pages"), 0, wxALL, 8);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_pages"), 0, wxBOTTOM, 4);
  m_all = new wxListBox(this, kIdAll, wxDefaultPosition, wxSize(180, 240), 0, nullptr, wxLB_EXTENDED);
  left->Add(m_all, 1, wxEXPAND);
  lists->Add(left, 1, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  for (auto [id, label] : {std::pair{kIdAddAll, ">>"}, {kIdAdd, ">"}, {kIdRemove, "<"}, {kIdRemoveAll, "<<"}}) {
    auto* button = new wxButton(this, id, label, wxDefaultPosition, wxSize(50, -1));
    buttons->Add(button, 0, wxALL, 4);
  }
  lists->Add(buttons, 0, wxALIGN_CENTRE_VERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_selected_pages"), 0, wxBOTTOM, 4);
  m_chosen = new wxListBox(this, kIdChosen, wxDefaultPosition, wxSize(180, 240), 0, nullptr, wxLB_EXTENDED);
  right->Add(m_chosen, 1, wxEXPAND);
  lists->Add(right, 1, wxEXPAND | wxALL, 8);
  top->Add(lists, 1, wxEXPAND);
  auto* ok = new wxStdDialogButtonSizer();
  ok->AddButton(new wxButton(this, wxID_OK, "ids_dlg_ok"));
  ok->AddButton(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  ok->Realize();
  top->Add(ok, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddAll(); }, kIdAddAll);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kIdRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveAll(); }, kIdRemoveAll);
  // Handling OK here without Skip keeps the default OK handling from running too; OnOk closes the
  // dialog itself.
  Bind(wxEVT_BUTTON, &QDlgSelectPages::OnOk, this, wxID_OK);
}

void QDlgSelectPages::SetPages(const CStringArray& pages) { m_pages = pages; }

// The left list is filled from the names given to SetPages, so that call must come before the
// dialog is shown. Clearing first keeps a repeated initialisation from doubling them.
bool QDlgSelectPages::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_all->Clear();
  for (int i = 0; i < m_pages.GetSize(); ++i) m_all->Append(W(m_pages.GetAt(i)));
  return ok;
}

void QDlgSelectPages::OnAdd() {
  wxArrayInt selected;
  m_all->GetSelections(selected);
  // In ascending order the names are appended in page order, whatever order the selection is
  // reported in.
  std::sort(selected.begin(), selected.end());
  for (int index : selected) {
    const wxString name = m_all->GetString(static_cast<unsigned>(index));
    // Page names differ when their case differs: "a" is another page than "A".
    bool listed = false;
    for (unsigned i = 0; i < m_chosen->GetCount() && !listed; ++i) listed = m_chosen->GetString(i) == name;
    if (!listed) m_chosen->Append(name);
  }
  m_all->DeselectAll();
}

// Replaces the chosen list instead of adding to it, so pages already chosen are not doubled and
// the result is in page order; an order built up with single additions is lost.
void QDlgSelectPages::OnAddAll() {
  m_chosen->Clear();
  for (unsigned i = 0; i < m_all->GetCount(); ++i) m_chosen->Append(m_all->GetString(i));
}

void QDlgSelectPages::OnRemove() {
  wxArrayInt selected;
  m_chosen->GetSelections(selected);
  std::sort(selected.begin(), selected.end());
  // Deletes from the bottom up, since each deletion moves the later entries up by one. With 1 and
  // 3 selected, deleting 1 first would put the entry at 3 on index 2, and the wrong one would go
  // next.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) m_chosen->Delete(static_cast<unsigned>(*it));
  m_all->DeselectAll();
}

void QDlgSelectPages::OnRemoveAll() { m_chosen->Clear(); }

// The only place that writes to the caller's array. Names are added after what it already holds,
// and OK with an empty list adds none.
void QDlgSelectPages::OnOk(wxCommandEvent&) {
  for (unsigned i = 0; i < m_chosen->GetCount(); ++i) m_output.Add(C(m_chosen->GetString(i)));
  EndModal(wxID_OK);
}
