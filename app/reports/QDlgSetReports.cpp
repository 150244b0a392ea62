/*
 * Implements a list of markup lines that each carry a number, and the settings page that uses it
 * to choose the paper. SetSettings copies the settings into working members and has to come before
 * OnInitDialog, which shows them in the controls. Edits then stay in the controls and in the
 * colour map. TryOk checks the margins first and only then writes everything to m_settings, which
 * GetSettings returns; until it succeeds, m_settings keeps the values it was given.
 */
#include "reports/QDlgSetReports.h"

#include <array>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "dlg/TranslatedValidators.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsDraw.h"
#include "shell/DlgEcho.h"
#include "shell/IShellUi.h"

namespace {

wxColour ToWx(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

// ------------------------------------------------------------------ the markup list

QListBoxMarkup::QListBoxMarkup(wxWindow* parent, wxWindowID id)
    : wxDataViewListCtrl(parent, id, wxDefaultPosition, wxSize(220, 160), wxDV_SINGLE | wxDV_NO_HEADER) {
  // The type name has to match the string variants that AddItem appends, and EnableMarkup makes
  // the renderer read tags instead of showing them as text.
  auto* renderer = new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_INERT);
  renderer->EnableMarkup();
  AppendColumn(new wxDataViewColumn(wxString(), renderer, 0, 200, wxALIGN_LEFT));
  // The list only chooses: Enter in it presses the dialog's default button (OK), as in
  // the dialog's other fields, rather than activating the row.
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    auto* button = top ? dynamic_cast<wxButton*>(top->GetDefaultItem()) : nullptr;
    // Other keys, Enter with a modifier, and a default button that is missing, hidden or disabled
    // leave the key to the list.
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() || !button ||
        !button->IsShown() || !button->IsEnabled()) {
      event.Skip();
      return;
    }
    // The click is sent as a button event through the button's own handler, so the same code runs
    // as for a mouse click.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  });
}

int QListBoxMarkup::AddItem(const CString& markup) {
  wxVector<wxVariant> values;
  values.push_back(wxVariant(LibraryMarkupToWx(markup)));
  AppendItem(values);
  return GetItemCount() - 1;
}

void QListBoxMarkup::SetItemValue(int index, int value) {
  if (index >= 0 && index < GetItemCount()) SetItemData(RowToItem(index), static_cast<wxUIntPtr>(value));
}

// A row that does not exist gives -1; an existing one gives back the number stored by
// SetItemValue.
int QListBoxMarkup::GetItemValue(int index) const {
  if (index < 0 || index >= GetItemCount()) return -1;
  return static_cast<int>(GetItemData(RowToItem(index)));
}

void QListBoxMarkup::SetSelection(int index) {
  if (index < 0 || index >= GetItemCount()) {
    UnselectAll();
    return;
  }
  SelectRow(index);
  EnsureVisible(RowToItem(index));
}

// ------------------------------------------------------------------ the page

const wchar_t* const QDlgSetReports::kLogSource = L"QDlgSetReports";

// The order here is the order of the custom colours in the chooser. ChooseColourOf copies ten
// entries by index, so the array size and its loop have to change together.
const QDlgSetReports::NamedColour QDlgSetReports::kNamedColours[10] = {
    {L"Emerald", RGB(33, 174, 99)},     {L"Peter River", RGB(41, 130, 189)}, {L"Aqua", RGB(0, 255, 255)},
    {L"Amethyst", RGB(140, 69, 173)},   {L"Midnight Blue", RGB(41, 60, 82)}, {L"Orange", RGB(247, 158, 16)},
    {L"Yellow", RGB(255, 255, 0)},      {L"Pumpkin", RGB(214, 85, 0)},       {L"Pomegranate", RGB(198, 56, 41)},
    {L"Silver", RGB(189, 195, 198)},
};

QDlgSetReports::QDlgSetReports(wxWindow* parent) : QPPageTranslator(kTemplate, parent, "ids_opt_document::ids_dlg_reports") {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  m_hint = new wxStaticText(this, kIdHint, wxString(), wxDefaultPosition, wxSize(240, -1));
  top->Add(m_hint, 0, wxEXPAND | wxALL, 8);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  auto* paperBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_paper_format");
  m_papers = new QListBoxMarkup(paperBox->GetStaticBox(), kIdPapers);
  paperBox->Add(m_papers, 1, wxEXPAND | wxALL, 4);
  upper->Add(paperBox, 1, wxEXPAND | wxALL, 4);

  auto* colours = new wxFlexGridSizer(2, 6, 8);
  for (auto [id, key] : {std::pair{kIdHeader, "ids_dlg_bg_header"}, {kIdEven, "ids_dlg_bg_even"},
                         {kIdGrid, "ids_dlg_clr_grid"}}) {
    colours->Add(new wxStaticText(this, wxID_ANY, key), 0, wxALIGN_CENTRE_VERTICAL);
    auto* button = new wxButton(this, id, wxString(), wxDefaultPosition, wxSize(70, -1));
    // The id is copied by an init capture, as C++17 does not let a lambda capture a structured
    // binding by its plain name.
    button->Bind(wxEVT_BUTTON, [this, id = id](wxCommandEvent&) { ChooseColourOf(id); });
    m_colourButtons[id] = button;
    colours->Add(button);
  }
  upper->Add(colours, 0, wxALL, 12);
  right->Add(upper, 1, wxEXPAND);

  auto* marginBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_page_margins");
  auto* margins = new wxFlexGridSizer(3, 3, 4, 12);
  wxWindow* box = marginBox->GetStaticBox();
  // Makes one labelled margin field with its spin button. The index is the place in m_margins that
  // the validator is bound to: 0 left, 1 top, 2 right, 3 bottom. This lambda holds locals by
  // reference and works only within the constructor, while the event handlers inside it copy their
  // pointers.
  auto edit = [&](int id, int spinId, int index, const char* key) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box, wxID_ANY, key), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
    auto* text = new wxTextCtrl(box, id, wxString(), wxDefaultPosition, wxSize(50, -1), 0,
                                QIntValidator(&m_margins[index], 0, 100));
    auto* spin = new wxSpinButton(box, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(0, 100);
    // ChangeValue sends no text event, so a change by the spin button does not come back through
    // the handler below.
    spin->Bind(wxEVT_SPIN, [text](wxSpinEvent& e) { text->ChangeValue(wxString::Format("%d", e.GetPosition())); });
    // Typing moves the spin position too, so that the arrows go on from the typed number: after 25
    // the next step up gives 26. Text that is no number, or a number outside the range such as
    // 150, leaves the position as it was.
    text->Bind(wxEVT_TEXT, [text, spin](wxCommandEvent&) {
      int value = 0;
      if (QIntValidator::Parse(CString(text->GetValue().wc_str()), value) && value >= 0 && value <= 100)
        spin->SetValue(value);
    });
    m_edits[id] = text;
    row->Add(text, 0, wxALIGN_CENTRE_VERTICAL);
    row->Add(spin, 0, wxEXPAND);
    return row;
  };
  // The spacers fill the corners and the middle of the 3 by 3 grid, so that the fields form a
  // cross, each on the side of its margin.
  margins->AddSpacer(1);
  margins->Add(edit(kIdTop, 172, 1, "ids_dlg_page_top"));
  margins->AddSpacer(1);
  margins->Add(edit(kIdLeft, 107, 0, "ids_dlg_page_left"));
  margins->AddSpacer(1);
  margins->Add(edit(kIdRight, 105, 2, "ids_dlg_page_right"));
  margins->AddSpacer(1);
  margins->Add(edit(kIdBottom, 106, 3, "ids_dlg_page_botom"));
  margins->AddSpacer(1);
  marginBox->Add(margins, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 6);
  right->Add(marginBox, 0, wxEXPAND | wxALL, 4);
  top->Add(right, 1, wxEXPAND);
  SetSizerAndFit(top);
}

void QDlgSetReports::SetSettings(const QPrintReportsSettings& settings) {
  m_settings = settings;
  m_paperId = settings.m_paperSize;
  m_paperSize = settings.m_sheetSize;
  m_margins[0] = settings.m_margins.left;
  m_margins[1] = settings.m_margins.top;
  m_margins[2] = settings.m_margins.right;
  m_margins[3] = settings.m_margins.bottom;
  m_colours[kIdEven] = settings.m_colorBgEven;
  m_colours[kIdHeader] = settings.m_colorBgHeader;
  m_colours[kIdGrid] = settings.m_colorGrid;
}

bool QDlgSetReports::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  m_sizes = QUtilsDraw::Get_Predefined_Paper_Sizes(false);
  m_papers->DeleteAllItems();
  FillPaperSizesList(*m_papers, m_sizes);
  // The stored paper is selected; a paper that is none of these selects nothing, so that
  // OK keeps it.
  int selected = -1;
  for (int i = 0; i < m_papers->GetCount(); ++i)
    if (m_papers->GetItemValue(i) == m_paperId) selected = i;
  m_papers->SetSelection(selected);
  for (const auto& [id, button] : m_colourButtons) ShowColour(id, m_colours[id]);
  UpdateData(this, false);
  if (QTranslator::HasTranslator()) {
    const CString first = TranslateString(L"ids_set_repo_hint_1"), second = TranslateString(L"ids_set_repo_hint_2");
    // The translated texts are escaped so that a < or & in them is not read as markup; only the
    // tags added here take effect.
    m_hint->SetLabelMarkup(
        LibraryMarkupToWx(L"<Bold>" + EscapeMarkup(first) + L"</Bold><LineBreak/><LineBreak/>" + EscapeMarkup(second)));
    // Wrap breaks the label as it is at the moment of the call, so it has to follow
    // SetLabelMarkup.
    m_hint->Wrap(240);
  }
  return ok;
}

wxTextCtrl* QDlgSetReports::GetMarginEdit(int id) const {
  const auto it = m_edits.find(id);
  return it == m_edits.end() ? nullptr : it->second;
}

COLORREF QDlgSetReports::GetColour(int id) const {
  const auto it = m_colours.find(id);
  return it == m_colours.end() ? 0 : it->second;
}

void QDlgSetReports::ShowColour(int id, COLORREF colour) {
  m_colours[id] = colour;
  if (wxButton* button = m_colourButtons[id]) {
    button->SetBackgroundColour(ToWx(colour));
    button->Refresh();
  }
}

void QDlgSetReports::ChooseColourOf(int id) {
  COLORREF colour = GetColour(id);
  // The chooser gets 16 custom colours. For the header and the even rows the first 10 are the
  // named ones and the other 6 stay white; for the grid lines all 16 are white.
  std::array<COLORREF, 16> custom;
  custom.fill(RGB(255, 255, 255));
  if (id != kIdGrid)
    for (size_t i = 0; i < 10; ++i) custom[i] = kNamedColours[i].colour;
  if (ShellUi().ChooseColour(colour, custom)) ShowColour(id, colour);
}

bool QDlgSetReports::TryOk() {
  // The margins in the order the checks go: left, right, bottom, top.
  for (int id : {kIdLeft, kIdRight, kIdBottom, kIdTop}) {
    wxTextCtrl* edit = m_edits[id];
    // The first field that fails gets the focus, and returning here leaves the paper, the margins
    // and m_settings as they were.
    if (edit && edit->GetValidator() && !edit->GetValidator()->Validate(this)) {
      edit->SetFocus();
      return false;
    }
  }
  UpdateData(this, true);
  const int selected = m_papers->GetSelection();
  if (selected >= 0) {
    const int id = m_papers->GetItemValue(selected);
    bool found = false;
    for (const auto& size : m_sizes) {
      if (size && size->m_code == id) {
        m_paperId = size->m_code;
        m_paperSize = size->m_size;
        found = true;
        break;
      }
    }
    // A selected item whose number matches no size is logged, and the paper falls back to the
    // values the members start with.
    if (!found) {
      QLogger::Log(10, CString(), kLogSource, __LINE__, QLogger::GetProductVersion());
      m_paperId = 9;
      m_paperSize = CSize(297, 210);
    }
  }
  m_settings.m_paperSize = m_paperId;
  m_settings.m_sheetSize = m_paperSize;
  // The CRect only carries four distances and is not an area: margins of 10 on each side give a
  // rectangle of zero width and height.
  m_settings.m_margins = CRect(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
  m_settings.m_colorBgEven = GetColour(kIdEven);
  m_settings.m_colorBgHeader = GetColour(kIdHeader);
  m_settings.m_colorGrid = GetColour(kIdGrid);
  return true;
}
