/*
 * Builds the eight property pages of a diagram and carries their values between plain data and
 * controls. DiagramSheetPages creates the pages and fills their members; OnInitDialog moves the
 * members into the controls. Leaving a page or pressing OK moves the controls back into the
 * members, and only then do the pages' getters give what the user entered. Read finally copies the
 * members of the pages that were shown into the shared data. The summary page is the exception: it
 * holds a pointer to the data's summary and writes its rows there directly.
 */
#include "dlg/QDlgDiagramPages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>

#include "dlg/CFontPage.h"
#include "dlg/QDlgPageVariables.h"
#include "dlg/QSummFieldsGrid.h"
#include "dlg/QWireLabelPicture.h"
#include "dlg/TranslatedValidators.h"
#include "documents/QSummInfo.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "reports/QDlgSetReports.h"
#include "shell/DiagramDialogs.h"
#include "shell/ShellHelpers.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }

// The parent and the sizer are separate because a control in a static box must be a child of that
// box while the box's sizer places it. The callers find the control again by its id.
wxCheckBox* Check(wxWindow* parent, wxSizer* sizer, int id, const char* key) {
  auto* box = new wxCheckBox(parent, id, key);
  sizer->Add(box, 0, wxALL, 4);
  return box;
}

// The first button of a choice carries wxRB_GROUP; those created after it without the flag join
// its group and exclude each other.
wxRadioButton* Radio(wxWindow* parent, wxSizer* sizer, int id, const char* key, bool first = false) {
  auto* button = new wxRadioButton(parent, id, key, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
  sizer->Add(button, 0, wxALL, 4);
  return button;
}

// FindWindow searches nested children too, so controls inside static boxes are found from the
// page. An id that belongs to neither a check box nor a radio button reads as off.
bool IsChecked(const wxWindow* page, int id) {
  auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(id));
  if (box) return box->GetValue();
  auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(id));
  return radio && radio->GetValue();
}

// Setting a radio button on clears the others of its group, so callers set only the chosen one.
// SetValue sends no event: whatever depends on the new state must be updated by the caller.
void SetChecked(wxWindow* page, int id, bool on) {
  if (auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(id))) box->SetValue(on);
  else if (auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(id))) radio->SetValue(on);
}

// A number field with its spin button and a unit after it, in a row of the sizer.
wxTextCtrl* NumberRow(wxWindow* parent, wxSizer* sizer, const char* label, int id, int spinId, const wxValidator& check,
                      const char* unit) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (label) row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  // The control keeps its own clone of the validator, so a temporary may be passed. The variable
  // the validator points to must live as long as the field, which is why the pages pass their own
  // members.
  auto* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(70, -1), 0, check);
  row->Add(field, 0, wxALIGN_CENTRE_VERTICAL);
  // The spin button is not yet tied to the field here: the caller attaches it with its range.
  row->Add(new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL), 0, wxEXPAND | wxRIGHT, 6);
  if (unit) row->Add(new wxStaticText(parent, wxID_ANY, unit), 0, wxALIGN_CENTRE_VERTICAL);
  sizer->Add(row, 0, wxALL, 4);
  return field;
}

// Null when no control of this kind has the id. The callers use the result unchecked, so they may
// ask only for ids their constructors created.
wxSpinButton* SpinOf(wxWindow* page, int id) { return dynamic_cast<wxSpinButton*>(page->FindWindow(id)); }
wxTextCtrl* FieldOf(wxWindow* page, int id) { return dynamic_cast<wxTextCtrl*>(page->FindWindow(id)); }

}  // namespace

// ------------------------------------------------------------------ contents

CContentsPage::CContentsPage(wxWindow* parent)
    : QPPageTranslator(kTemplate, parent, "ids_opt_document::ids_dlg_contents") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* symbols = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_symbols");
  Check(symbols->GetStaticBox(), symbols, kIdTypes, "ids_dlg_show_types");
  Check(symbols->GetStaticBox(), symbols, kIdValues, "ids_dlg_show_values");
  top->Add(symbols, 0, wxEXPAND | wxALL, 8);
  Check(this, top, kIdFrame, "ids_dlg_frame");
  SetSizer(top);
}

// The opener sets the members after construction, so they can be shown only now. Any value other
// than 0 counts as on.
bool CContentsPage::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  SetChecked(this, kIdTypes, m_showTypes != 0);
  SetChecked(this, kIdValues, m_showValues != 0);
  SetChecked(this, kIdFrame, m_frame != 0);
  return ok;
}

// Brings the members back to exactly 1 or 0. Check boxes hold nothing that could be refused, so
// the result is true in every case.
bool CContentsPage::TransferDataFromWindow() {
  m_showTypes = IsChecked(this, kIdTypes) ? 1 : 0;
  m_showValues = IsChecked(this, kIdValues) ? 1 : 0;
  m_frame = IsChecked(this, kIdFrame) ? 1 : 0;
  return true;
}

// ------------------------------------------------------------------ summary fields

CSummPage::CSummPage(wxWindow* parent) : QPPageTranslator(kTemplate, parent, "ids_opt_document::ids_dlg_summary") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The introduction has a panel of its own so that the coloured background also covers the margin
  // around the text.
  m_introPanel = new wxPanel(this, wxID_ANY);
  m_introPanel->SetBackgroundColour(wxColour(255, 255, 204));
  auto* introSizer = new wxBoxSizer(wxVERTICAL);
  m_intro = new wxStaticText(m_introPanel, kIdIntro, wxString(), wxDefaultPosition, wxSize(420, -1));
  introSizer->Add(m_intro, 1, wxEXPAND | wxALL, 6);
  m_introPanel->SetSizer(introSizer);
  top->Add(m_introPanel, 0, wxEXPAND | wxALL, 6);
  m_grid = new QSummFieldsGrid(this, kIdGrid, wxSize(420, 220));
  // SetSummary is called after the constructor, so the pointer is looked at when an edit happens
  // and not when the callback is set. Without a summary there is nothing to mark.
  m_grid->m_onChanged = [this] {
    if (m_summary) m_summary->SetDirty(true);
  };
  top->Add(m_grid, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdAdd, "ids_dlg_add"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kIdDelete, "ids_dlg_delete"));
  top->Add(buttons, 0, wxALL, 6);
  SetSizer(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
  // Shown again: the summary's fields as they stand (the title-block page may have
  // added the fields its title block wants).
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent)) {
    // Skip lets the book's other handlers see the event too. Book events travel up to parent
    // windows, so the sender is compared: a page change in a book nested inside this one must not
    // refill the grid.
    auto shown = [this, book](wxBookCtrlEvent& event) {
      event.Skip();
      if (event.GetEventObject() == book && book->GetCurrentPage() == this) OnShown();
    };
    // The parent may be a notebook or a tree book, and each sends its own event type, so both are
    // bound.
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, shown);
    book->Bind(wxEVT_TREEBOOK_PAGE_CHANGED, shown);
  }
}

bool CSummPage::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  OnShown();
  return ok;
}

// Refills the grid from the summary, which drops rows not yet written back. That loses nothing on
// a page change because OnKillActive has written them when the page was left.
void CSummPage::OnShown() {
  QTranslator* translator = QTranslator::GetTranslator();
  const CString item = TranslateString(L"ids_dlg_item");
  // Without a translator the heading shows the key itself.
  const CString value = translator ? translator->TranslateDialogString(L"ids_dlg_value") : CString(L"ids_dlg_value");
  if (m_summary) m_grid->Fill(*m_summary, W(item), W(value));
  m_grid->StretchColumns();
  // The texts become part of a markup string, so characters such as "<" and "&" in a translation
  // must be escaped to appear as text.
  const CString text = EscapeMarkup(TranslateString(L"ids_intro_data_fields_1")) + L"\n\n" +
                       EscapeMarkup(TranslateString(L"ids_intro_data_fields_2"));
  m_intro->SetLabelMarkup(W(L"<span size=\"larger\">" + text + L"</span>"));
  // The 12 pixels are the sizer's border of 6 on both sides: a panel 432 wide wraps at 420. The
  // lower limit of 200 covers a panel that has no real size yet. Wrap puts line breaks into the
  // label, so the label is set anew before each wrapping.
  m_intro->Wrap(std::max(200, m_introPanel->GetClientSize().x - 12));
  // Wrapping changes the number of lines and with it the height the panel needs.
  Layout();
}

void CSummPage::OnAdd() { m_grid->AddRow(); }

void CSummPage::OnDelete() { m_grid->DeleteCursorRow(); }

// Makes the summary's user fields match the grid's rows. With fields A, B, C in the summary and
// rows A, C, D in the grid, B is emptied, A, C and D are set, and the last call receives the names
// A, C, D.
void CSummPage::WriteBack() {
  if (!m_summary) return;
  const std::map<CString, CString> rows = m_grid->ReadFields();
  // The flag is taken before the fields are touched and put back at the end, so that merely
  // leaving the page does not count as a change. Real edits have already set it through the grid's
  // callback.
  const bool changed = m_summary->GetDirty();
  // The fields the grid showed and no longer holds are emptied, so that they go with
  // the empty ones the grid does not name; the program's fields stay.
  std::vector<CString> gone;
  // Only names that pass IsValidFileName are treated as the user's; others are left alone. The
  // names are collected first so that the fields are not altered while they are walked through.
  for (const auto& [name, value] : m_summary->GetFields())
    if (QUtilsIO::IsValidFileName(name) && !rows.count(name)) gone.push_back(name);
  for (const CString& name : gone) m_summary->SetElement(name, CString());
  CStringArray names;
  for (const auto& [name, value] : rows) {
    m_summary->SetElement(name, value);
    names.Add(name);
  }
  m_summary->Remove_Fields_Not_Here_And_Empty_And_Add_Missing(names);
  m_summary->SetDirty(changed);
}

// The rows are written without a check, so the page can be left in every case.
bool CSummPage::OnKillActive() {
  WriteBack();
  return true;
}

// Writes only while the page is current. Once it was left, its rows are already in the summary and
// may be older than it: a field added since by another page would be missing from the grid, and
// WriteBack would empty it. Nothing is written either when the parent is not a book.
bool CSummPage::TransferDataFromWindow() {
  auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
  if (book && book->GetCurrentPage() == this) WriteBack();
  return true;
}

// ------------------------------------------------------------------ description

QDlgDesc::QDlgDesc(wxWindow* parent) : QPPageTranslator(kTemplate, parent, "ids_opt_document::ids_dlg_desc") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The validator ties the text to m_desc and carries the length limit, so UpdateData is all the
  // page needs to move the text in both directions.
  top->Add(new wxTextCtrl(this, kIdText, wxString(), wxDefaultPosition, wxSize(420, 260), wxTE_MULTILINE,
                          QTextValidator(&m_desc, kMaxChars)),
           1, wxEXPAND | wxALL, 8);
  SetSizer(top);
}

bool QDlgDesc::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  UpdateData(this, false);
  return ok;
}

// The result of the transfer is passed on, so a refused text keeps the user on the page.
bool QDlgDesc::OnKillActive() { return UpdateData(this, true); }

bool QDlgDesc::TransferDataFromWindow() { return UpdateData(this, true); }

// ------------------------------------------------------------------ reference grid

QDlgRefGrid::QDlgRefGrid(wxWindow* parent) : QPPageTranslator(kTemplate, parent, "ids_opt_document::ids_dlg_refGrid") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* edges = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_show");
  wxWindow* box = edges->GetStaticBox();
  Check(box, edges, kIdLeft, "ids_dlg_page_left");
  Check(box, edges, kIdTop, "ids_dlg_page_top");
  Check(box, edges, kIdRight, "ids_dlg_page_right");
  Check(box, edges, kIdBottom, "ids_dlg_page_botom");
  top->Add(edges, 0, wxEXPAND | wxALL, 6);
  Check(this, top, kIdMarks, "ids_dlg_centering_marks");
  // The limits are given twice, to the validator for typed numbers and below to the spin button
  // for steps. Both must stay the same, and so must the range printed in the unit text.
  wxTextCtrl* size = NumberRow(this, top, "ids_dlg_zone_size", kIdSize, kIdSpin,
                               QIntValidator(&m_fieldSize, kMinSize, kMaxSize), "mm   [20, 200]");
  AttachSpinBuddy(SpinOf(this, kIdSpin), size, kMinSize, kMaxSize);
  auto* zones = new wxStaticBoxSizer(wxHORIZONTAL, this, "ids_dlg_show_zone_as");
  // The zone names and the start number are two independent choices, so each has its own first
  // button and its own box.
  Radio(zones->GetStaticBox(), zones, kIdRowCol, "ids_dlg_row_col", true);
  Radio(zones->GetStaticBox(), zones, kIdColumn, "ids_dlg_column");
  top->Add(zones, 0, wxEXPAND | wxALL, 6);
  auto* start = new wxStaticBoxSizer(wxHORIZONTAL, this, "ids_dlg_col_start");
  Radio(start->GetStaticBox(), start, kIdStart0, "0", true);
  Radio(start->GetStaticBox(), start, kIdStart1, "1");
  top->Add(start, 0, wxEXPAND | wxALL, 6);
  SetSizer(top);
}

// Fills only the members, so it must be called before OnInitDialog shows them. The two radio
// choices are kept as numbers: columns only is 1, and a count that starts with 0 is 0, the reverse
// of the setting's flag.
void QDlgRefGrid::SetSettings(const QSettingsRefGrid& settings) {
  m_left = settings.GetGridLeft();
  m_top = settings.GetGridTop();
  m_right = settings.GetGridRight();
  m_bottom = settings.GetGridBottom();
  m_centeringMarks = settings.GetCenteringMarks() != 0;
  m_fieldSize = settings.GetFieldSize();
  m_zoneLabels = settings.Get_Just_Columns() ? 1 : 0;
  m_firstColumn = settings.Get_Start_with_0() ? 0 : 1;
}

// Starts from default settings and copies the members over them, so a setting added to
// QSettingsRefGrid has to be carried both here and in SetSettings or it would be lost. What is
// still only in the controls is not included until Exchange(true) has run.
QSettingsRefGrid QDlgRefGrid::GetSettings() const {
  QSettingsRefGrid settings;
  settings.SetGridLeft(m_left != 0);
  settings.SetGridTop(m_top != 0);
  settings.SetGridRight(m_right != 0);
  settings.SetGridBottom(m_bottom != 0);
  settings.SetFieldSize(m_fieldSize);
  settings.SetCenteringMarks(m_centeringMarks);
  settings.Set_Just_Columns(m_zoneLabels == 1);
  settings.Set_Start_with_0(m_firstColumn == 0);
  return settings;
}

// With save false the members go into the controls, with true the controls go into the members.
// UpdateData handles the field size through its validator; boxes and radio buttons are moved by
// hand.
bool QDlgRefGrid::Exchange(bool save) {
  if (!save) {
    UpdateData(this, false);
    SetChecked(this, kIdLeft, m_left != 0);
    SetChecked(this, kIdTop, m_top != 0);
    SetChecked(this, kIdRight, m_right != 0);
    SetChecked(this, kIdBottom, m_bottom != 0);
    SetChecked(this, kIdMarks, m_centeringMarks != 0);
    SetChecked(this, m_zoneLabels == 1 ? kIdColumn : kIdRowCol, true);
    SetChecked(this, m_firstColumn == 0 ? kIdStart0 : kIdStart1, true);
    return true;
  }
  // The number is checked first: when it is refused, the members of the boxes and radio buttons
  // keep their former values.
  if (!UpdateData(this, true)) return false;
  m_left = IsChecked(this, kIdLeft);
  m_top = IsChecked(this, kIdTop);
  m_right = IsChecked(this, kIdRight);
  m_bottom = IsChecked(this, kIdBottom);
  m_centeringMarks = IsChecked(this, kIdMarks);
  m_zoneLabels = IsChecked(this, kIdColumn) ? 1 : 0;
  // One button of the pair is enough to decide: anything but a checked "0" means 1.
  m_firstColumn = IsChecked(this, kIdStart0) ? 0 : 1;
  return true;
}

bool QDlgRefGrid::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  Exchange(false);
  return ok;
}

bool QDlgRefGrid::OnKillActive() { return Exchange(true); }

bool QDlgRefGrid::TransferDataFromWindow() { return Exchange(true); }

// ------------------------------------------------------------------ numbering of wires

QDlgSetNumberingWire::QDlgSetNumberingWire(wxWindow* parent)
    : QPPageTranslator(kTemplate, parent, "ids_opt_document::ids_dlg_numberingWires") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  Check(this, top, kIdEnabled, "ids_dlg_enable_numbering");
  Check(this, top, kIdPrefill, "ids_prefill_with_0s");
  wxTextCtrl* digits =
      NumberRow(this, top, "ids_number_of_digits", kIdDigits, kIdDigitsSpin, QIntValidator(&m_digits, 2, 5), nullptr);
  // The same limits as in the validator above, so that stepping cannot reach a number that typing
  // would be refused for.
  AttachSpinBuddy(SpinOf(this, kIdDigitsSpin), digits, 2, 5);
  auto* show = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_show_wire_numbers");
  Radio(show->GetStaticBox(), show, kIdShowNo, "ids_dlg_swn_no", true);
  Radio(show->GetStaticBox(), show, kIdShowFree, "ids_dlg_swn_just_free");
  Radio(show->GetStaticBox(), show, kIdShowBoth, "ids_dlg_swn_both");
  top->Add(show, 0, wxEXPAND | wxALL, 6);
  wxTextCtrl* longWire = NumberRow(this, top, "ids_dlg_just_one_number_for_wires_shorter_than", kIdLongWire,
                                   kIdLongWireSpin, QIntValidator(&m_longWire, 1, 500), "mm");
  AttachSpinBuddy(SpinOf(this, kIdLongWireSpin), longWire, 1, 500);
  auto* vertical = new wxStaticBoxSizer(wxHORIZONTAL, this, "ids_dlg_vertical_wires");
  Radio(vertical->GetStaticBox(), vertical, kIdHor, "ids_dlg_hor", true);
  Radio(vertical->GetStaticBox(), vertical, kIdVer, "ids_dlg_ver");
  top->Add(vertical, 0, wxEXPAND | wxALL, 6);
  Check(this, top, kIdOver, "ids_dlg_label_over_wire");
  auto* placement = new wxStaticBoxSizer(wxHORIZONTAL, this, "ids_dlg_label_placement");
  wxWindow* box = placement->GetStaticBox();
  auto* distances = new wxBoxSizer(wxVERTICAL);
  // One row of the distance table. The upper limit is kept in tenths of a millimetre and serves
  // both the validator and the spin button.
  struct Distance {
    const char* label;
    int id, spinId;
    double* value;
    int maxTenths;
  };
  for (const Distance& d : {Distance{"a", kIdDistA, kIdDistASpin, &m_distA, 50},
                            Distance{"b", kIdDistB, kIdDistBSpin, &m_distB, 150},
                            Distance{"c", kIdDistC, kIdDistCSpin, &m_distC, 50}}) {
    wxTextCtrl* field =
        NumberRow(box, distances, d.label, d.id, d.spinId, QDoubleValidator(d.value, 0.1, d.maxTenths / 10.0, 1), "mm");
    // The spin button counts in tenths where the field reads millimetres: for "b" it runs from 1
    // to 150, and the validator allows 0.1 to 15.0.
    AttachTenthSpinBuddy(SpinOf(this, d.spinId), field, 1, d.maxTenths);
  }
  placement->Add(distances, 0, wxALIGN_CENTRE_VERTICAL);
  // What the three distances measure.
  placement->Add(new QWireLabelPicture(box, kIdPicture), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 6);
  top->Add(placement, 0, wxEXPAND | wxALL, 6);
  SetSizer(top);

  // Check box events travel up to the page, so they can be bound here by id without keeping the
  // controls.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableControls(); }, kIdPrefill);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableControls(); }, kIdOver);
}

// The whole object is kept besides the members, so that GetSettings can start from it and anything
// this page does not edit comes back unchanged.
void QDlgSetNumberingWire::SetSettings(const QSettingsNumberingWire& settings) {
  m_settings = settings;
  m_enabled = settings.GetEnabled();
  m_prefill = settings.GetPrefill();
  m_digits = settings.GetDigits();
  m_over = settings.GetOver();
  m_showNumbers = settings.GetShowWireNumbers();
  m_vertical = settings.GetVertically() ? 1 : 0;
  m_longWire = settings.Get_Long_Wire_Len();
  // The distances are edited as millimetres in a double because the validator works on one;
  // GetSettings converts them back to the stored form.
  m_distA = QUtilsConvert::MyDecimal2Double(settings.GetWireLabelDist_a());
  m_distB = QUtilsConvert::MyDecimal2Double(settings.GetWireLabelDist_b());
  m_distC = QUtilsConvert::MyDecimal2Double(settings.GetWireLabelDist_c());
}

QSettingsNumberingWire QDlgSetNumberingWire::GetSettings() const {
  QSettingsNumberingWire settings = m_settings;
  settings.SetEnabled(m_enabled != 0);
  settings.SetPrefill(m_prefill != 0);
  settings.SetDigits(m_digits);
  settings.SetOver(m_over != 0);
  settings.SetShowWireNumbers(m_showNumbers);
  settings.SetVertically(m_vertical == 1);
  settings.Set_Long_Wire_Len(m_longWire);
  settings.SetWireLabelDist_a(QUtilsConvert::Double2MyDecimal(m_distA));
  settings.SetWireLabelDist_b(QUtilsConvert::Double2MyDecimal(m_distB));
  settings.SetWireLabelDist_c(QUtilsConvert::Double2MyDecimal(m_distC));
  return settings;
}

bool QDlgSetNumberingWire::Exchange(bool save) {
  // The position in this array is the value of m_showNumbers, so the order must not change.
  const int shows[3] = {kIdShowNo, kIdShowFree, kIdShowBoth};
  if (!save) {
    // This must come before the distances are formatted, or the validators would replace that text
    // with their own.
    UpdateData(this, false);
    // Distances with their one decimal place: 10 mm reads "10.0" ("10,0" for a German user).
    for (auto [id, value] : {std::pair{kIdDistA, m_distA}, {kIdDistB, m_distB}, {kIdDistC, m_distC}})
      FieldOf(this, id)->ChangeValue(W(QUtilsConvert::TenthsShown(QUtilsConvert::Double2MyDecimal(value))));
    SetChecked(this, kIdEnabled, m_enabled != 0);
    SetChecked(this, kIdPrefill, m_prefill != 0);
    SetChecked(this, kIdOver, m_over != 0);
    // A value outside 0 to 2 selects the middle choice: a stored 7 checks kIdShowFree, and the
    // next save makes it 1.
    SetChecked(this, shows[m_showNumbers >= 0 && m_showNumbers <= 2 ? m_showNumbers : 1], true);
    SetChecked(this, m_vertical == 1 ? kIdVer : kIdHor, true);
    // Setting the boxes by code sends no event, so the dependent fields are brought into line
    // here.
    EnableControls();
    return true;
  }
  if (!UpdateData(this, true)) return false;
  m_enabled = IsChecked(this, kIdEnabled);
  m_prefill = IsChecked(this, kIdPrefill);
  m_over = IsChecked(this, kIdOver);
  // If no button were checked, the former value would stay.
  for (int i = 0; i < 3; ++i)
    if (IsChecked(this, shows[i])) m_showNumbers = i;
  m_vertical = IsChecked(this, kIdVer) ? 1 : 0;
  return true;
}

// The number of digits matters only with leading zeros, and distance "a" is switched off while
// labels go over the wire. The windows are used without a null check, so these ids must exist on
// the page.
void QDlgSetNumberingWire::EnableControls() {
  const bool prefill = IsChecked(this, kIdPrefill);
  FindWindow(kIdDigits)->Enable(prefill);
  FindWindow(kIdDigitsSpin)->Enable(prefill);
  const bool over = IsChecked(this, kIdOver);
  FindWindow(kIdDistA)->Enable(!over);
  FindWindow(kIdDistASpin)->Enable(!over);
}

bool QDlgSetNumberingWire::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  Exchange(false);
  return ok;
}

bool QDlgSetNumberingWire::OnKillActive() { return Exchange(true); }

bool QDlgSetNumberingWire::TransferDataFromWindow() { return Exchange(true); }

// ------------------------------------------------------------------ the diagram's pages

DiagramSheetPages::DiagramSheetPages(wxBookCtrlBase* book, DiagramPropertyPages& data) : m_data(data) {
  // The pages are created in the order of m_pages at the end, and Read picks them by that index. A
  // page added or moved must be changed in both places. The book is their parent and destroys
  // them.
  auto* reports = new QDlgSetReports(book);
  reports->SetSettings(data.reports);
  auto* fonts = new Dialogs::CFontPage(book);
  // Slots and the font page number the fonts differently. Read uses the same table in the other
  // direction, so each font returns to the slot it came from.
  for (int slot = 0; slot < kFontSlotCount; ++slot) fonts->SetFont(kFontTableIndexOfSlot[slot], data.fonts[slot]);
  auto* contents = new CContentsPage(book);
  contents->m_showTypes = data.showTypes;
  contents->m_showValues = data.showValues;
  contents->m_frame = data.frame;
  auto* summary = new CSummPage(book);
  // The page gets the address and not a copy, so the data must outlive the pages.
  summary->SetSummary(&data.summary);
  auto* desc = new QDlgDesc(book);
  desc->m_desc = data.memo;
  auto* titleBlock = new QDlgTb(book);
  titleBlock->SetPage(data.titleBlock);
  auto* refGrid = new QDlgRefGrid(book);
  refGrid->SetSettings(data.refGrid);
  auto* numbering = new QDlgSetNumberingWire(book);
  numbering->SetSettings(data.numbering);
  m_pages = {reports, fonts, contents, summary, desc, titleBlock, refGrid, numbering};
}

// Two kinds of page bring their own check; for the rest the virtual TransferDataFromWindow both
// checks and stores. Read looks at the members only, so it has to come after this call.
bool DiagramSheetPages::Check(wxWindow* page) {
  if (auto* reports = dynamic_cast<QDlgSetReports*>(page)) return reports->TryOk();
  if (auto* setup = dynamic_cast<QSetupPage*>(page)) return setup->OnApply();
  return page->TransferDataFromWindow();
}

// The flags follow the order of m_pages, and missing ones count as not shown: with {true, false,
// true} only the reports and the contents are written back. The static casts rely on the order set
// in the constructor.
void DiagramSheetPages::Read(const std::vector<bool>& shown) {
  auto seen = [&shown](size_t i) { return i < shown.size() && shown[i]; };
  if (seen(0)) m_data.reports = static_cast<QDlgSetReports*>(m_pages[0])->GetSettings();
  if (seen(1)) {
    auto* fonts = static_cast<Dialogs::CFontPage*>(m_pages[1]);
    for (int slot = 0; slot < kFontSlotCount; ++slot) m_data.fonts[slot] = fonts->GetFont(kFontTableIndexOfSlot[slot]);
  }
  if (seen(2)) {
    auto* contents = static_cast<CContentsPage*>(m_pages[2]);
    m_data.showTypes = contents->m_showTypes != 0;
    m_data.showValues = contents->m_showValues != 0;
    m_data.frame = contents->m_frame != 0;
  }
  // The summary page has written into the data's summary itself.
  if (seen(4)) m_data.memo = static_cast<QDlgDesc*>(m_pages[4])->m_desc;
  if (seen(5)) {
    // The title-block page's summary is the data's: the page hands back its placement.
    QSummInfo* summary = m_data.titleBlock.summary;
    // The assignment replaces the whole structure, including its summary pointer, so the pointer
    // is saved before and restored after.
    m_data.titleBlock = static_cast<QDlgTb*>(m_pages[5])->GetPage();
    m_data.titleBlock.summary = summary;
  }
  if (seen(6)) m_data.refGrid = static_cast<QDlgRefGrid*>(m_pages[6])->GetSettings();
  if (seen(7)) m_data.numbering = static_cast<QDlgSetNumberingWire*>(m_pages[7])->GetSettings();
}
