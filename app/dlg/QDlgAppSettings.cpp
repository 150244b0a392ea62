/*
 * Builds the pages of the application settings and moves values between their controls and one
 * shared AppSettingsValues. A value travels in one of two ways: through a validator bound to its
 * field, run by UpdateData, or through a page's own Load and Store, as for folders, radios, lists
 * and the colour. OnInitDialog runs the validators and then Load; ReadBack runs the validators and
 * goes on to Store only when they accept. AddAppSettingsPages creates the pages over the same
 * values, which must outlive them, and gives the sheet the callbacks that read them back.
 */
#include "dlg/QDlgAppSettings.h"

#include <algorithm>
#include <iterator>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include "FileSys.h"
#include "dlg/QDlgService.h"
#include "dlg/QTreePropSheet.h"
#include "dlg/TranslatedValidators.h"
#include "dlg/Dialog_QA.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }
CString C(const wxString& text) { return CString(text.wc_str()); }

// Selects the entry whose whole text is the text, ignoring case; none when there is none.
void SelectText(wxChoice* list, const CString& text) {
  // FindString answers wxNOT_FOUND when nothing matches, and SetSelection with that value clears
  // the selection.
  list->SetSelection(list->FindString(W(text), false));
}

CString SelectedText(wxChoice* list) {
  // The selection is tested first because GetString needs a valid index.
  return list->GetSelection() == wxNOT_FOUND ? CString() : C(list->GetString(static_cast<unsigned>(list->GetSelection())));
}

}  // namespace


// ---- the page of rows --------------------------------------------------------------

QAppSettingsPage::QAppSettingsPage(int templateId, wxWindow* parent, const wxString& caption)
    : QPPageTranslator(templateId, parent, caption) {
  // Left empty here: the constructors of the derived pages add their rows to it. SetSizer makes
  // the window its owner.
  m_top = new wxBoxSizer(wxVERTICAL);
  SetSizer(m_top);
}

bool QAppSettingsPage::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  // With false the validators copy the bound values into their controls; Load follows for the
  // controls that have no validator.
  UpdateData(this, false);
  Load();
  return ok;
}

// When a field is refused, Store is not run, so the settings that travel through it stay as they
// were and the caller gets false.
bool QAppSettingsPage::ReadBack() {
  if (!UpdateData(this, true)) return false;
  Store();
  return true;
}

// The validator keeps the address of value and writes through it whenever data is transferred, so
// value must outlive the page. The pages here pass members of the shared values, never a local.
wxCheckBox* QAppSettingsPage::AddCheck(wxSizer* sizer, int id, const char* key, bool& value) {
  auto* box = new wxCheckBox(this, id, key);
  box->SetValidator(wxGenericValidator(&value));
  sizer->Add(box, 0, wxTOP | wxLEFT | wxRIGHT, 6);
  return box;
}

// The validator and the spin get the same min and max, so the arrows offer what typing may enter.
// The address of value is kept, as in AddCheck. A null unitKey leaves out the text after the
// field.
wxTextCtrl* QAppSettingsPage::AddNumber(wxSizer* sizer, int id, int spinId, const char* key, int& value, int min,
                                        int max, const char* unitKey) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, key), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* field = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(70, -1));
  field->SetValidator(QIntValidator(&value, min, max));
  row->Add(field, 0, wxALIGN_CENTER_VERTICAL);
  auto* spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  AttachSpinBuddy(spin, field, min, max);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
  if (unitKey) row->Add(new wxStaticText(this, wxID_ANY, unitKey), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  sizer->Add(row, 0, wxTOP | wxLEFT | wxRIGHT, 6);
  return field;
}

// Controls placed in the group are still created as children of the page, because the other Add
// methods pass the page as parent. CheckRadio depends on that when it walks the page's children.
wxSizer* QAppSettingsPage::AddGroup(wxSizer* sizer, const char* key) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, key);
  sizer->Add(group, 0, wxEXPAND | wxALL, 6);
  return group;
}

// A radio with wxRB_GROUP starts a group that runs until the next such radio. So first must be
// true for the first radio of a group and false for the others, and the radios of one group must
// be created before the next group begins. The hidden radio heads the group: while it holds the
// check, none of the visible options looks chosen.
wxRadioButton* QAppSettingsPage::AddRadio(wxSizer* sizer, int id, const char* key, bool first) {
  if (first) {
    auto* none = new wxRadioButton(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    none->Hide();
    m_noneRadios.push_back(none);
  }
  auto* radio = new wxRadioButton(this, id, key);
  sizer->Add(radio, 0, wxTOP | wxLEFT | wxRIGHT, 4);
  return radio;
}

// Shows the option with that index, or no option when the index lies outside the list. With five
// radios, 0 to 4 check one of them, while -1 or 7 moves the check to the hidden radio that
// AddRadio made for the group.
void QAppSettingsPage::CheckRadio(const std::vector<wxRadioButton*>& radios, int index) {
  if (radios.empty()) return;
  if (index >= 0 && index < static_cast<int>(radios.size())) {
    radios[static_cast<size_t>(index)]->SetValue(true);
    return;
  }
  // The group's hidden first radio takes the check from the others.
  wxWindow* parent = radios.front()->GetParent();
  auto& children = parent->GetChildren();
  // Children stand in order of creation, so the last radio met before the group's first visible
  // one is its hidden head. This holds for a second group on the page too, as its head was created
  // after the radios of the first.
  wxRadioButton* previous = nullptr;
  for (wxWindow* w : children) {
    if (w == radios.front()) break;
    if (auto* r = dynamic_cast<wxRadioButton*>(w)) previous = r;
  }
  // A shown radio found here would be an option of some other group and must not be checked; in
  // that case, or when none was found, the radios are unchecked one by one.
  if (previous && !previous->IsShown()) previous->SetValue(true);
  else for (wxRadioButton* r : radios) r->SetValue(false);
}

wxChoice* QAppSettingsPage::AddList(wxSizer* sizer, int id, const char* key) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, key), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // wxCB_SORT lets the list order its entries itself, so an index says nothing about the order in
  // which they were added. That is why entries are chosen and read back by their text, with
  // SelectText and SelectedText.
  auto* list = new wxChoice(this, id, wxDefaultPosition, wxSize(200, -1), 0, nullptr, wxCB_SORT);
  row->Add(list, 1, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 6);
  return list;
}

// ---- folders -----------------------------------------------------------------------

QPDPathPage::QPDPathPage(wxWindow* parent, AppSettingsValues& values)
    : QAppSettingsPage(kTemplate, parent, AppSettings::kPagePaths[0]), m_values(values) {
  auto folder = [this](const char* key, int editId, int changeId, int openId, CString& held) {
    m_top->Add(new wxStaticText(this, wxID_ANY, key), 0, wxTOP | wxLEFT | wxRIGHT, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* field = new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, wxSize(360, -1));
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* change = new wxButton(this, changeId, "ids_dlg_change");
    row->Add(change, 0, wxRIGHT, 6);
    auto* open = new wxButton(this, openId, "ids_dlg_open_explorer");
    row->Add(open, 0);
    m_top->Add(row, 0, wxEXPAND | wxALL, 6);
    // held is captured by reference and used long after the constructor has returned; this works
    // because the callers below pass members of the page, m_libHeld and m_sxeHeld.
    change->Bind(wxEVT_BUTTON, [this, field, &held](wxCommandEvent&) { Choose(field, held); });
    open->Bind(wxEVT_BUTTON, [&held](wxCommandEvent&) { OpenFolderOnDesktop(held); });
    return field;
  };
  m_lib = folder("ids_dlg_library_symbols", kIdLib, kIdLibChange, kIdLibOpen, m_libHeld);
  m_sxe = folder("ids_dlg_path_docs", kIdSxe, kIdSxeChange, kIdSxeOpen, m_sxeHeld);
}

// The page keeps its own copy of both folders for the buttons and shows them as ToSystemText gives
// them; Store converts the shown text back with FromSystemText. ChangeValue, unlike SetValue,
// sends no text event.
void QPDPathPage::Load() {
  m_libHeld = m_values.libPath;
  m_sxeHeld = m_values.sxePath;
  m_lib->ChangeValue(W(FileSys::ToSystemText(m_libHeld)));
  m_sxe->ChangeValue(W(FileSys::ToSystemText(m_sxeHeld)));
}

void QPDPathPage::Choose(wxTextCtrl* field, CString& held) {
  CString chosen;
  // When the chooser returns false nothing has changed yet. Otherwise the page's copy and its
  // field change together, and the shared values follow in Store.
  if (!ShellUi().ChooseFolder(held, chosen)) return;
  held = chosen;
  field->ChangeValue(W(FileSys::ToSystemText(held)));
}

void QPDPathPage::Store() {
  // A folder is taken as typed, whether or not it exists.
  m_values.libPath = FileSys::FromSystemText(C(m_lib->GetValue()));
  m_values.sxePath = FileSys::FromSystemText(C(m_sxe->GetValue()));
}

// ---- control -----------------------------------------------------------------------

QDlgControl::QDlgControl(wxWindow* parent, AppSettingsValues& v)
    : QAppSettingsPage(kTemplate, parent, AppSettings::kPagePaths[1]) {
  using namespace AppSettings;
  // The rows of this page are bound to fields of v by their validators, so the base class moves
  // them both ways. A further setting of this kind takes one AddCheck or AddNumber line and no
  // code for loading or storing.
  AddCheck(m_top, kIdUndo, "ids_dlg_enable_UR", v.undo);
  AddCheck(m_top, kIdRuler, "ids_dlg_enable_ruler", v.rulers);
  AddNumber(m_top, kIdZoomSteps, 212, "ids_dlg_zoom_steps", v.zoomSteps, kZoomStepsMin, kZoomStepsMax);
  AddCheck(m_top, kIdAutoScroll, "ids_dlg_auto_scroll", v.autoScroll);
  AddCheck(m_top, kIdConfirmDel, "ids_dlg_confirm_del", v.confirmDel);
  AddCheck(m_top, kIdConfirmDelSymbol, "ids_dlg_confirm_del_symbol", v.confirmDelSymbol);
  AddCheck(m_top, kIdEscDeselects, "ids_dlg_esc_deselects", v.escDeselects);
  AddCheck(m_top, kIdTextFirst, "ids_dlg_enter_text_before_insert", v.textEnterBeforeInsert);
  AddNumber(m_top, kIdMargin, 1407, "ids_dlg_document_margin", v.drawingMargin, kMarginMin, kMarginMax);
  AddNumber(m_top, kIdAutoSave, 1082, "ids_dlg_int_auto_save", v.autoSaveMinutes, kAutoSaveMin, kAutoSaveMax,
            "ids_dlg_auto_save_minutes");
  AddCheck(m_top, kIdAutoSaveBak, "ids_dlg_int_auto_save_bak", v.autoSaveBackup);
}

// ---- copying and symbols -------------------------------------------------------------

QDlgSettingsSymbols::QDlgSettingsSymbols(wxWindow* parent, AppSettingsValues& v)
    : QAppSettingsPage(kTemplate, parent, AppSettings::kPagePaths[2]), m_values(v) {
  using namespace AppSettings;
  // Two columns: renumbering and labels, then scale, cross references and the panes.
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  columns->Add(left, 1, wxEXPAND);
  columns->Add(right, 1, wxEXPAND | wxLEFT, 8);
  m_top->Add(columns, 1, wxEXPAND);
  // The text sits on a panel of its own so that the pale yellow also fills the margin of 6 around
  // it.
  auto* explanationPanel = new wxPanel(this, wxID_ANY);
  explanationPanel->SetBackgroundColour(wxColour(255, 255, 204));
  auto* explanationSizer = new wxBoxSizer(wxVERTICAL);
  m_explanation = new wxStaticText(explanationPanel, kIdExplanation, wxString());
  explanationSizer->Add(m_explanation, 0, wxALL, 6);
  explanationPanel->SetSizer(explanationSizer);
  left->Add(explanationPanel, 0, wxEXPAND | wxALL, 6);

  wxSizer* group = AddGroup(left, "ids_dlg_renumber_symbols_on_copying");
  // The position in this table is the number kept in renumberingOption, 0 for the first entry and
  // 4 for the last. Reordering the entries would change what a stored number selects, and
  // ChooseOption tests for 3 and 4 by position.
  const struct {
    int id;
    const char* key;
    const char* example;
  } options[] = {{kIdRenumberNo, "ids_dlg_renumber_symbols_no", "F4"},
                 {kIdRenumberFrom1, "ids_dlg_renumber_symbols_from_1", "F1"},
                 {kIdRenumberNext, "ids_dlg_renumber_symbols_next", "F6"},
                 {kIdRenumberHighest, "ids_dlg_renumber_symbols_highest", "F9"},
                 {kIdRenumberAdd, "ids_dlg_renumber_symbols_add", "F104"}};
  auto* grid = new wxFlexGridSizer(2, 2, 16);
  for (size_t i = 0; i < std::size(options); ++i) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxRadioButton* radio = AddRadio(row, options[i].id, options[i].key, i == 0);
    m_options.push_back(radio);
    grid->Add(row);
    grid->Add(new wxStaticText(this, wxID_ANY, options[i].example), 0, wxALIGN_CENTER_VERTICAL);
    // Captured by value, as the loop variable no longer exists when a radio is clicked.
    const int option = static_cast<int>(i);
    radio->Bind(wxEVT_RADIOBUTTON, [this, option](wxCommandEvent&) { ChooseOption(option); });
  }
  group->Add(grid);
  auto* addRow = new wxBoxSizer(wxHORIZONTAL);
  m_addValue = new wxTextCtrl(this, kIdAddValue, wxString(), wxDefaultPosition, wxSize(80, -1));
  // Bound like the fields of AddNumber, but without a spin. The validator also looks at the field
  // while it is disabled, which ReadBack has to allow for.
  m_addValue->SetValidator(QIntValidator(&v.renumberingAddValue, kAddValueMin, kAddValueMax));
  addRow->Add(m_addValue, 0, wxLEFT, 24);
  group->Add(addRow, 0, wxTOP | wxBOTTOM, 4);

  wxSizer* labels = AddGroup(left, "ids_position_of_labels_of_symbols");
  auto* labelRow = new wxBoxSizer(wxHORIZONTAL);
  // True starts a second group; without it these two would join the renumbering options, and
  // choosing a side would uncheck the option.
  m_left = AddRadio(labelRow, kIdLabelsLeft, "ids_left", true);
  m_right = AddRadio(labelRow, kIdLabelsRight, "ids_right", false);
  labels->Add(labelRow);

  m_scale = AddTenths(right, kIdScale, kIdScaleSpin, "ids_dlg_library_ini_scale", kScaleMin, kScaleMax);
  m_coef = AddTenths(right, kIdCoef, kIdCoefSpin, "ids_dlg_coef_thick", kCoefMin, kCoefMax);

  // The two cross reference settings are kept as 0 or 1, while AddCheck binds a bool, so these
  // boxes have no validator and are converted in Load and Store.
  m_crossRefSymbols = new wxCheckBox(this, kIdCrossRefSymbols, "ids_use_cross_ref_symbols");
  right->Add(m_crossRefSymbols, 0, wxTOP | wxLEFT | wxRIGHT, 6);
  m_crossRefWires = new wxCheckBox(this, kIdCrossRefWires, "ids_use_cross_ref_wires");
  right->Add(m_crossRefWires, 0, wxTOP | wxLEFT | wxRIGHT, 6);
  wxSizer* formats = AddGroup(right, "ids_dlg_cross_ref_format");
  m_formatSymbols = AddList(formats, kIdFormatSymbols, "ids_dlg_cross_ref_format_symbols");
  // The entries are the format strings themselves, put in the list untranslated, because the
  // selected text is what Store writes to the values.
  m_formatSymbols->Append(std::vector<wxString>{"{ref}/{pa}.{zone}", "{ref}/{po}.{zone}"});
  m_formatWires = AddList(formats, kIdFormatWires, "ids_dlg_cross_ref_format_wires");
  m_formatWires->Append(std::vector<wxString>{"/{pa}.{zone}", "/{po}.{zone}"});

  AddCheck(right, kIdSymbolSets, "ids_use_symbols_sets", v.symbolSets);
  AddCheck(right, kIdGroupNames, "ids_dlg_show_groups_names", v.groupNames);
  AddCheck(right, kIdSearchButton, "ids_dlg_show_search_symbols_button", v.searchButton);
}

// Unlike in AddNumber, the field gets no validator: Load writes it with FormatTenths, and ReadBack
// parses it and checks its range with ParseTenths. min and max are whole numbers of tenths.
wxTextCtrl* QDlgSettingsSymbols::AddTenths(wxSizer* sizer, int id, int spinId, const char* key, int min, int max) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, key), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* field = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(70, -1));
  row->Add(field, 0, wxALIGN_CENTER_VERTICAL);
  auto* spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  // The arrows step a tenth from the number in the field, and show one decimal place.
  AttachTenthSpinBuddy(spin, field, min, max);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxTOP | wxLEFT | wxRIGHT, 6);
  return field;
}

// Options 3 and 4 are the "highest" and "add" entries of the table, the two that use the added
// value; for the others its field is disabled. The radio itself is not touched: the click has
// checked it, or Load has done so through CheckRadio.
void QDlgSettingsSymbols::ChooseOption(int option) {
  m_option = option;
  m_addValue->Enable(option == 3 || option == 4);
}

void QDlgSettingsSymbols::Load() {
  QTranslator* translator = QTranslator::GetTranslator();
  // Without a translator the label shows the key itself.
  m_explanation->SetLabel(W(translator ? translator->TranslateDialogString(L"ids_dlg_ex_renum_symbol")
                                       : CString(L"ids_dlg_ex_renum_symbol")));
  wxFont larger = m_explanation->GetFont();
  // The factor applies to the font the label has at that moment, so this counts on Load running
  // once for a page: 10 points become 12, and a second run would make them 14.4.
  larger.SetFractionalPointSize(larger.GetFractionalPointSize() * 1.2);
  m_explanation->SetFont(larger);
  // Wrapped last, because the line breaks depend on the text and on the size of its font.
  m_explanation->Wrap(320);
  // The stored number is taken over even when it is no option. A 9 leaves the five radios
  // unchecked and skips ChooseOption, and Store writes the 9 back unless the user picks an option.
  m_option = m_values.renumberingOption;
  CheckRadio(m_options, m_option);
  if (m_option >= 0 && m_option <= 4) ChooseOption(m_option);
  (m_values.labelsLeft ? m_left : m_right)->SetValue(true);
  m_scale->ChangeValue(W(AppSettings::FormatTenths(m_values.drawingScale)));
  m_coef->ChangeValue(W(AppSettings::FormatTenths(m_values.lineThicknessCoef)));
  m_crossRefSymbols->SetValue(m_values.crossRefSymbols != 0);
  m_crossRefWires->SetValue(m_values.crossRefWires != 0);
  // A stored format that is not among the entries leaves the list without a selection, and Store
  // then keeps the stored text.
  SelectText(m_formatSymbols, m_values.crossRefFormatSymbols);
  SelectText(m_formatWires, m_values.crossRefFormatWires);
}

// The scale and the coefficient are parsed into locals and assigned after the base class has
// accepted the rest, so a page refused at either stage leaves both as they were in the values.
bool QDlgSettingsSymbols::ReadBack() {
  // Scale and coefficient outside what their spins offer would leave symbols of no size.
  const struct {
    wxTextCtrl* field;
    int min, max;
  } ranges[] = {{m_scale, AppSettings::kScaleMin, AppSettings::kScaleMax},
                {m_coef, AppSettings::kCoefMin, AppSettings::kCoefMax}};
  // Filled in the order of ranges: the scale at 0, the coefficient at 1.
  double values[2] = {};
  for (size_t i = 0; i < 2; ++i) {
    // An accepted number goes on to the next field. The first one refused ends the whole attempt,
    // with its range in the message and its text selected for typing over.
    if (AppSettings::ParseTenths(C(ranges[i].field->GetValue()), ranges[i].min, ranges[i].max, values[i])) continue;
    ShellUi().MessageBox(FormatRangeMessage(L"ids_dlg_enter_number_range", QUtilsConvert::TenthsShown(ranges[i].min),
                                            QUtilsConvert::TenthsShown(ranges[i].max)),
                         MB_OK | MB_ICONWARNING);
    ranges[i].field->SetFocus();
    ranges[i].field->SelectAll();
    return false;
  }
  // The added value counts only for the options that use it: otherwise it is not judged.
  if (!m_addValue->IsEnabled())
    m_addValue->ChangeValue(wxString::Format(
        "%d", std::clamp(m_values.renumberingAddValue, AppSettings::kAddValueMin, AppSettings::kAddValueMax)));
  // A disabled field now holds the last number from the values, clamped into its range, so text
  // left in it cannot make the validator refuse the page.
  if (!QAppSettingsPage::ReadBack()) return false;
  m_values.drawingScale = values[0];
  m_values.lineThicknessCoef = values[1];
  return true;
}

void QDlgSettingsSymbols::Store() {
  m_values.renumberingOption = m_option;
  m_values.labelsLeft = m_left->GetValue();
  m_values.crossRefSymbols = m_crossRefSymbols->GetValue() ? 1 : 0;
  m_values.crossRefWires = m_crossRefWires->GetValue() ? 1 : 0;
  // A format is taken only from a selected entry.
  if (m_formatSymbols->GetSelection() != wxNOT_FOUND) m_values.crossRefFormatSymbols = SelectedText(m_formatSymbols);
  if (m_formatWires->GetSelection() != wxNOT_FOUND) m_values.crossRefFormatWires = SelectedText(m_formatWires);
}

// ---- others ----------------------------------------------------------------------------

QDlgOthers::QDlgOthers(wxWindow* parent, AppSettingsValues& v)
    : QAppSettingsPage(kTemplate, parent, AppSettings::kPagePaths[3]), m_values(v) {
  using namespace AppSettings;
  wxSizer* units = AddGroup(m_top, "ids_dlg_units");
  // The position in m_units is the number kept in the units setting: 0 metric, 1 decimal imperial,
  // 2 imperial with fractions. Load and Store both depend on this order.
  m_units.push_back(AddRadio(units, kIdMetric, "ids_dlg_metric", true));
  m_units.push_back(AddRadio(units, kIdImperialDecimal, "ids_dlg_imperial_decimal", false));
  m_units.push_back(AddRadio(units, kIdImperialFraction, "ids_dlg_imperial_fraction", false));
  AddNumber(m_top, kIdJunctionRadius, 1101, "ids_dlg_junction_radius", v.junctionRadius, kJunctionRadiusMin,
            kJunctionRadiusMax, "ids_dlg_radius_tenth");
  m_language = AddList(m_top, kIdLanguage, "ids_dlg_select_lang");
  wxSizer* start = AddGroup(m_top, "ids_dlg_onStartUp");
  AddCheck(start, kIdUpdateAuto, "ids_dlg_update_auto", v.updateAuto);
  AddCheck(start, kIdLoadRecent, "ids_dlg_load_recent_docs", v.loadRecentDocs);
  AddCheck(start, kIdMaximised, "ids_dlg_maxMainWindow", v.maximised);
  AddCheck(start, kIdNewDoc, "ids_dlg_newDocStart", v.newDiagramAtStart);
  m_titleBlock = AddList(m_top, kIdDefaultTb, "ids_dlg_default_tb");
}

void QDlgOthers::Load() {
  CheckRadio(m_units, m_values.units);
  // Both lists are emptied before they are filled, so loading again does not double the entries.
  m_language->Clear();
  for (const CString& name : AppSettings::Languages()) m_language->Append(W(name));
  SelectText(m_language, m_values.language);
  m_titleBlock->Clear();
  // The empty entry lets the user go back to no default title block.
  m_titleBlock->Append(wxString());
  // The names come from the library folder in the shared values, which the page of folders changes
  // in its Store and not while a folder is being chosen.
  for (const CString& name : AppSettings::TitleBlocks(m_values.libPath)) m_titleBlock->Append(W(name));
  SelectText(m_titleBlock, m_values.defaultTitleBlock);
}

void QDlgOthers::Store() {
  // When no unit is checked the loop writes nothing, so a stored number outside 0 to 2 is kept.
  for (size_t i = 0; i < m_units.size(); ++i)
    if (m_units[i]->GetValue()) m_values.units = static_cast<int>(i);
  // Without a selection the language and the title block stay as they are.
  if (m_language->GetSelection() != wxNOT_FOUND) m_values.language = SelectedText(m_language);
  if (m_titleBlock->GetSelection() != wxNOT_FOUND) m_values.defaultTitleBlock = SelectedText(m_titleBlock);
}

// ---- wires -----------------------------------------------------------------------------

QDlgSettingsWire::QDlgSettingsWire(wxWindow* parent, AppSettingsValues& v)
    : QAppSettingsPage(kTemplate, parent, AppSettings::kPagePaths[4]), m_values(v) {
  using namespace AppSettings;
  AddCheck(m_top, kIdReuseProps, "ids_dlg_reusePropsLines", v.reuseProps);
  AddCheck(m_top, kIdAdoptName, "ids_dlg_adopt_wire_name", v.adoptWireNames);
  AddCheck(m_top, kIdAutoConnect, "ids_dlg_enable_auto_connect_symbols", v.autoConnect);
  AddCheck(m_top, kIdAutoConnectHilite, "ids_dlg_enable_auto_connect_symbols_hilite", v.autoConnectHighlight);
  AddNumber(m_top, kIdSensitivity, 1287, "ids_dlg_wire_tool_sensitivity", v.wireSensitivity, kSensitivityMin,
            kSensitivityMax);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_cable_symbol_color"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_colour = new wxColourPickerCtrl(this, kIdCableColour);
  row->Add(m_colour, 0);
  m_top->Add(row, 0, wxALL, 6);
}

void QDlgSettingsWire::Load() {
  // A COLORREF has red in its lowest byte, so pure red is 0x0000FF; the macros take out the
  // channels in the order wxColour expects.
  const COLORREF c = m_values.cableSymbolColour;
  m_colour->SetColour(wxColour(GetRValue(c), GetGValue(c), GetBValue(c)));
}

void QDlgSettingsWire::Store() {
  const wxColour c = m_colour->GetColour();
  // Put together again from the three channels; an alpha value of the picker's colour has no place
  // in the result.
  m_values.cableSymbolColour = RGB(c.Red(), c.Green(), c.Blue());
}


void AddAppSettingsPages(QTreePropSheet& sheet, AppSettingsValues& values) {
  
  // The sheet gets a callback holding a plain pointer to the page, which is valid as long as the
  // page exists; the page is a child window of the sheet's book. The callback's false means that a
  // field was refused.
  auto add = [&sheet](QAppSettingsPage* page, const wchar_t* path) {
    sheet.AddPage(page, path, [page] { return page->ReadBack(); });
  };
  wxWindow* book = sheet.GetBookCtrl();
  // Each index repeats the one the page's constructor uses for its caption, so the two must be
  // changed together.
  add(new QPDPathPage(book, values), AppSettings::kPagePaths[0]);
  add(new QDlgControl(book, values), AppSettings::kPagePaths[1]);
  add(new QDlgSettingsSymbols(book, values), AppSettings::kPagePaths[2]);
  add(new QDlgOthers(book, values), AppSettings::kPagePaths[3]);
  add(new QDlgSettingsWire(book, values), AppSettings::kPagePaths[4]);
  // The service page's level is the values' own; nothing is read back from it.
  if (values.service) sheet.AddPage(new QDlgService(book, values.logLevel), AppSettings::kPagePaths[5], nullptr);
  // The places in kPagePaths are fixed, not counted: this page uses 6 even when the service page
  // at 5 was not added. It is given none of the values, so it has no callback either.
  if (values.batch) {
    auto* batch = new Dialog_QA(book);
    sheet.AddPage(batch, AppSettings::kPagePaths[6], nullptr);
  }
}
