/*
 * Runs two pages of paper settings, one for printing and one for the page size, on a shared base
 * that lists the predefined papers. Each page keeps a settings object plus plain members bound to
 * its fields and radio buttons. Exchange(true) moves controls into members and settings,
 * Exchange(false) moves members back to the controls, and EnableBySource greys what the chosen
 * paper source doesn't use. OnApply runs Exchange(true) and then TakeSelectedPaper, which relies
 * on the m_source just read. The opener sets the settings before initialisation and reads them
 * after OnApply.
 */
#include "dlg/QDlgPagePrint.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "PrinterInfo.h"
#include "dlg/TranslatedValidators.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "reports/QDlgSetReports.h"
#include "shell/DlgEcho.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }

// A number field with its spin button, the spin within min ... max.
wxTextCtrl* AddCount(wxWindow* parent, wxSizer* sizer, int id, int spinId, int* value, int min, int max,
                     const char* label = nullptr, int checkMin = 0, int checkMax = 0) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (label) row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  // Two zeros mean that the validator shares the spin's range: a margin with min 0 and max 100 is
  // checked against 0 to 100. Other values let the field accept a range different from the one the
  // spin offers.
  if (checkMin == 0 && checkMax == 0) {
    checkMin = min;
    checkMax = max;
  }
  // The validator keeps the pointer and reads or writes the number during UpdateData, so the value
  // must live as long as the field; the callers pass members of their page.
  auto* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(60, -1), 0,
                               QIntValidator(value, checkMin, checkMax));
  auto* spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  AttachSpinBuddy(spin, field, min, max);
  row->Add(field, 0, wxALIGN_CENTRE_VERTICAL);
  row->Add(spin, 0, wxEXPAND);
  sizer->Add(row, 0, wxALL, 3);
  return field;
}

// The paper that SelectedPaper falls back on when the selected row has no entry in m_sizes.
constexpr short kA4 = 9;

}  // namespace

// ------------------------------------------------------------------ shared

void QPaperPage::AddPaperChoice(wxWindow* box, wxSizer* sizer, wxRadioButton*& predefined, wxRadioButton*& portrait,
                                wxRadioButton*& landscape) {
  // Created without wxRB_GROUP, this button joins the group begun earlier by the caller, so the
  // caller has to create its first source button before this call. Portrait opens a second group,
  // which makes the orientation independent of the source.
  predefined = new wxRadioButton(box, kIdPredefined, "ids_dlg_predefined");
  sizer->Add(predefined, 0, wxALL, 3);
  m_papers = new QListBoxMarkup(box, kIdPapers);
  sizer->Add(m_papers, 1, wxEXPAND | wxLEFT, 20);
  auto* ori = new wxBoxSizer(wxHORIZONTAL);
  portrait = new wxRadioButton(box, kIdPortrait, "ids_dlg_page_ori_port", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  landscape = new wxRadioButton(box, kIdLandscape, "ids_dlg_page_ori_land");
  ori->Add(portrait, 0, wxALL, 3);
  ori->Add(landscape, 0, wxALL, 3);
  sizer->Add(ori, 0, wxLEFT, 20);
}

// The list and m_sizes are filled together because SelectedPaper looks up the row's value in
// m_sizes. Refilling drops the selection, so the pages call SelectPaper afterwards.
void QPaperPage::FillPapers(bool large) {
  m_sizes = QUtilsDraw::Get_Predefined_Paper_Sizes(large);
  m_papers->DeleteAllItems();
  FillPaperSizesList(*m_papers, m_sizes);
}

// Returns false and leaves the selection alone when no row has this code; each page then chooses
// its own fallback row.
bool QPaperPage::SelectPaper(short id) {
  for (int i = 0; i < m_papers->GetCount(); ++i)
    if (m_papers->GetItemValue(i) == id) {
      m_papers->SetSelection(i);
      return true;
    }
  return false;
}

// False means that there is no list yet or no selected row, and id and size stay untouched. A
// selected row whose code isn't in m_sizes is logged and answered with A4, 297 x 210 mm, and true.
bool QPaperPage::SelectedPaper(short& id, CSize& size, const wchar_t* logSource) const {
  const int selected = m_papers ? m_papers->GetSelection() : -1;
  if (selected < 0) return false;
  const int value = m_papers->GetItemValue(selected);
  for (const auto& paper : m_sizes)
    if (paper && paper->m_code == value) {
      id = paper->m_code;
      size = paper->m_size;
      return true;
    }
  QLogger::Log(10, CString(), logSource, __LINE__, QLogger::GetProductVersion());
  id = kA4;
  size = CSize(297, 210);
  return true;
}

void QPaperPage::SetPaperListActive(bool active) {
  // An inactive list still takes clicks: it is only drawn as inactive.
  m_listActive = active;
  // wxNullColour gives the list its default background back.
  m_papers->SetBackgroundColour(active ? wxNullColour : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  m_papers->Refresh();
}

// The order matters: Exchange reads the radio buttons into m_source, and TakeSelectedPaper decides
// by it whether the list counts. A field that fails validation stops both.
bool QPaperPage::OnApply() {
  if (!Exchange(true)) return false;
  TakeSelectedPaper();
  return true;
}

// The page's own input is applied first, so the callback works with current settings. The message
// appears only if a callback is set and reports success.
void QPaperPage::CopyToOtherPages() {
  if (!OnApply()) return;
  if (m_copyToPages && m_copyToPages()) ShowEchoKey(L"ids_settings_copied");
}

// ------------------------------------------------------------------ print page

QDlgPagePrint::QDlgPagePrint(wxWindow* parent) : QPaperPage(kTemplate, parent, "ids_dlg_page_print") {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* paperBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_paper_format");
  wxWindow* pb = paperBox->GetStaticBox();
  // The indices of m_options are used throughout the page: 0 printer paper, 1 predefined, 2
  // portrait, 3 landscape, 4 zoom, 5 fit to sheets. Each of the three pairs is a radio group of
  // its own.
  m_options[0] = new wxRadioButton(pb, kIdPrinterPaper, "ids_dlg_printer_size", wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
  paperBox->Add(m_options[0], 0, wxALL, 3);
  m_description = new wxStaticText(pb, kIdDescription, wxString(), wxDefaultPosition, wxSize(200, 36));
  paperBox->Add(m_description, 0, wxLEFT, 20);
  paperBox->Add(new wxButton(pb, kIdSettings, "ids_dlg_settings"), 0, wxLEFT | wxBOTTOM, 20);
  AddPaperChoice(pb, paperBox, m_options[1], m_options[2], m_options[3]);
  top->Add(paperBox, 1, wxEXPAND | wxALL, 6);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* scaleBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_page_scale");
  wxWindow* sb = scaleBox->GetStaticBox();
  m_options[4] = new wxRadioButton(sb, kIdAdjust, "ids_dlg_adjust", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  scaleBox->Add(m_options[4], 0, wxALL, 3);
  auto* zoomRow = new wxBoxSizer(wxHORIZONTAL);
  // The zoom divides the page when it prints: the field takes what its spin offers.
  m_zoomField = AddCount(sb, zoomRow, kIdZoom, kIdZoomSpin, &m_zoom, 1, 10000);
  zoomRow->Add(new wxStaticText(sb, wxID_ANY, "%"), 0, wxALIGN_CENTRE_VERTICAL);
  scaleBox->Add(zoomRow, 0, wxLEFT, 20);
  m_options[5] = new wxRadioButton(sb, kIdFit, "ids_dlg_fit_to");
  scaleBox->Add(m_options[5], 0, wxALL, 3);
  auto* sheets = new wxBoxSizer(wxHORIZONTAL);
  m_acrossField = AddCount(sb, sheets, kIdAcross, 249, &m_across, 1, 29, "ids_dlg_sheets_across");
  m_downField = AddCount(sb, sheets, kIdDown, 252, &m_down, 1, 29, "ids_dlg_sheets_down");
  scaleBox->Add(sheets, 0, wxLEFT, 20);
  right->Add(scaleBox, 0, wxEXPAND | wxALL, 6);
  right->Add(new wxButton(this, kIdCopy, "ids_dlg_copy_to_other_pages"), 0, wxALL, 6);
  top->Add(right, 1, wxEXPAND);
  SetSizer(top);

  m_options[0]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    m_source = 0;
    EnableBySource();
  });
  m_options[1]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    m_source = 1;
    EnableBySource();
  });
  m_papers->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent& e) {
    // A click in the inactive list switches the page to predefined paper; in the active list the
    // new row goes straight into the settings.
    if (!m_listActive) OnInactiveListClicked();
    else TakeSelectedPaper();
    e.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSettings(); }, kIdSettings);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyToOtherPages(); }, kIdCopy);
}

// Fills the members alone; the controls show them at the next Exchange(false), which OnInitDialog
// runs. The paper source is not part of this and keeps its value.
void QDlgPagePrint::SetPrintSettings(const QPagePrintSettings& settings) {
  m_settings = settings;
  m_orientation = settings.GetOrientation() == PAGE_ORI_LANDSCAPE ? 1 : 0;
  m_zoom = settings.Get_Print_Zoom();
  m_across = settings.GetSheetsCount().cx;
  m_down = settings.GetSheetsCount().cy;
  m_fit = settings.Get_Zoom_or_Fit_to() == ADJUST_ZOOM ? 0 : 1;
}

// The orientation lives in m_orientation and is added to a copy here. Zoom, sheet counts and the
// zoom or fit choice reach m_settings in Exchange(true), so edits to them show up only after that
// has run.
QPagePrintSettings QDlgPagePrint::GetPrintSettings() const {
  QPagePrintSettings settings = m_settings;
  settings.SetOrientation(m_orientation == 1 ? PAGE_ORI_LANDSCAPE : PAGE_ORI_PORTRAIT);
  return settings;
}

bool QDlgPagePrint::Exchange(bool save) {
  if (save) {
    // A field that fails its check ends the exchange before the radio buttons are read and before
    // m_settings is changed.
    if (!UpdateData(this, true)) return false;
    m_source = m_options[1]->GetValue() ? 1 : 0;
    m_orientation = m_options[3]->GetValue() ? 1 : 0;
    m_fit = m_options[5]->GetValue() ? 1 : 0;
    m_settings.Set_Print_Zoom(m_zoom);
    m_settings.SetSheetsCount(CSize(m_across, m_down));
    m_settings.Set_Zoom_or_Fit_to(m_fit ? FIT_TO : ADJUST_ZOOM);
    return true;
  }
  UpdateData(this, false);
  m_options[m_source == 1 ? 1 : 0]->SetValue(true);
  m_options[m_orientation == 1 ? 3 : 2]->SetValue(true);
  m_options[m_fit ? 5 : 4]->SetValue(true);
  return true;
}

bool QDlgPagePrint::OnInitDialog() {
  const bool ok = QPaperPage::OnInitDialog();
  FillPapers(false);
  // A paper that isn't in the list turns the source to the printer's paper, with the third row
  // selected as a stand-by. This comes before Exchange(false), which sets the radio button from
  // m_source.
  if (!SelectPaper(m_settings.GetPaperSizeEnum())) {
    if (m_papers->GetCount() > 2) m_papers->SetSelection(2);
    m_source = 0;
  }
  Exchange(false);
  EnableBySource();
  return ok;
}

// Orientation buttons work for a predefined paper only; with the printer's paper its name and size
// are shown instead.
void QDlgPagePrint::EnableBySource() {
  const bool predefined = m_source == 1;
  SetPaperListActive(predefined);
  m_options[2]->Enable(predefined);
  m_options[3]->Enable(predefined);
  ShowDescription(!predefined);
}

void QDlgPagePrint::ShowDescription(bool show) {
  CString text;
  if (show)
    text.Format(L"%s\n%d x %d mm", m_settings.GetFormName().GetString(), m_settings.GetSheetSize().cx,
                m_settings.GetSheetSize().cy);
  m_description->SetLabel(W(text));
}

CString QDlgPagePrint::GetDescription() const { return CString(m_description->GetLabel().wc_str()); }

// Exchange(true) comes first to keep numbers typed so far, which Exchange(false) would overwrite.
// It also reads m_source from the buttons, so the new source can only be set after it.
void QDlgPagePrint::OnInactiveListClicked() {
  Exchange(true);
  m_source = 1;
  Exchange(false);
  EnableBySource();
  TakeSelectedPaper();
}

// With the printer's paper chosen, the selected row is ignored and the paper in the settings
// stays.
void QDlgPagePrint::TakeSelectedPaper() {
  if (m_source == 1) TakePaper(m_settings, L"QDlgPagePrint");
}

CSize QDlgPagePrint::SheetOfPrinterPage(const PrinterPage& page) {
  // A resolution of zero would divide by zero; the empty size tells TakePrinterPaper to keep the
  // sheet size it has.
  if (page.dpiX <= 0 || page.dpiY <= 0) return CSize(0, 0);
  // Pixels become tenths of a millimetre, at 254 to the inch: 4961 pixels at 600 dpi give 4961 *
  // 254 / 600 = 2100, that is 210 mm.
  const CSize tenths(page.physWidth * 254 / page.dpiX, page.physHeight * 254 / page.dpiY);
  return QUtilsConvert::Size_Tenths_mm_2_mm(tenths);
}

// Without a page, or with an empty size from it, the sheet size already in the settings stays and
// also decides the orientation below.
void QDlgPagePrint::TakePrinterPaper(short paperId, const CString& formName, const PrinterPage* page) {
  m_settings.SetPaperSizeEnum(paperId);
  m_settings.SetFormName(formName);
  if (page) {
    const CSize sheet = SheetOfPrinterPage(*page);
    if (sheet.cx > 0 && sheet.cy > 0) m_settings.SetSheetSize(sheet);
  }
  // m_description is set once the controls are built, so the settings can be changed without
  // touching controls that don't exist.
  if (m_description) {
    Exchange(true);
    ShowDescription(true);
  }
  // Source and orientation are set after Exchange(true), which would replace them with the state
  // of the radio buttons.
  m_source = 0;
  const CSize sheet = m_settings.GetSheetSize();
  // A sheet wider than high is landscape: 297 x 210 gives 1, while 210 x 297 and a square sheet
  // give 0.
  m_orientation = sheet.cy < sheet.cx ? 1 : 0;
  if (m_description) {
    Exchange(false);
    EnableBySource();
  }
}

void QDlgPagePrint::OnSettings() {
  DEVMODE mode;
  if (const DEVMODE* defaults = PrinterInfo::GetPrinterDefaults()) mode = *defaults;
  // Cancelling the printer dialog leaves both the printer defaults and the page as they were.
  if (!ShellUi().PrintSetup(mode)) return;
  PrinterInfo::SetPrinterDefaults(mode);
  // Queried after the new defaults are stored. If no printer answers, the paper code is still
  // taken, with an empty form name and the old sheet size.
  const std::optional<PrinterPage> page = PrinterInfo::QueryDefaultPrinter();
  TakePrinterPaper(mode.dmPaperSize, page ? page->formName : CString(), page ? &*page : nullptr);
}

// Null when no control has this id or when it isn't a text field.
wxTextCtrl* QDlgPagePrint::GetField(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

// ------------------------------------------------------------------ size page

QDlgPageSize::QDlgPageSize(wxWindow* parent) : QPaperPage(kTemplate, parent, "ids_dlg_page_size") {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_page_size");
  wxWindow* sb = sizeBox->GetStaticBox();
  // Buttons 0, 1 and 2 stand for print settings, custom size and predefined paper, and their
  // indices are also the values of m_source. Buttons 3 and 4 are portrait and landscape.
  m_options[0] = new wxRadioButton(sb, kIdByPrint, "ids_dlg_by_print_settings", wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
  sizeBox->Add(m_options[0], 0, wxALL, 3);
  m_options[1] = new wxRadioButton(sb, kIdCustom, "ids_dlg_custom_size");
  sizeBox->Add(m_options[1], 0, wxALL, 3);
  auto* custom = new wxBoxSizer(wxHORIZONTAL);
  AddCount(sb, custom, kIdWidth, 1124, &m_width, 100, 10000);
  custom->Add(new wxStaticText(sb, wxID_ANY, "x"), 0, wxALIGN_CENTRE_VERTICAL);
  AddCount(sb, custom, kIdHeight, 1123, &m_height, 100, 10000);
  custom->Add(new wxStaticText(sb, wxID_ANY, "mm"), 0, wxALIGN_CENTRE_VERTICAL);
  sizeBox->Add(custom, 0, wxLEFT, 20);
  AddPaperChoice(sb, sizeBox, m_options[2], m_options[3], m_options[4]);
  left->Add(sizeBox, 1, wxEXPAND | wxALL, 6);
  top->Add(left, 1, wxEXPAND);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* sheetBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_number_sheets");
  wxWindow* shb = sheetBox->GetStaticBox();
  auto* sheets = new wxBoxSizer(wxHORIZONTAL);
  AddCount(shb, sheets, kIdAcross, 249, &m_across, 1, 29, "ids_dlg_sheets_across");
  AddCount(shb, sheets, kIdDown, 252, &m_down, 1, 29, "ids_dlg_sheets_down");
  sheetBox->Add(sheets);
  right->Add(sheetBox, 0, wxEXPAND | wxALL, 6);
  auto* marginBox = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_page_margins");
  wxWindow* mb = marginBox->GetStaticBox();
  auto* margins = new wxFlexGridSizer(2, 2, 2, 8);
  // The four margins are stored as left, top, right, bottom, the order in which Exchange passes
  // them to CRect.
  AddCount(mb, margins, kIdLeft, 107, &m_margins[0], 0, 100, "ids_dlg_page_left");
  AddCount(mb, margins, kIdTop, 172, &m_margins[1], 0, 100, "ids_dlg_page_top");
  AddCount(mb, margins, kIdRight, 105, &m_margins[2], 0, 100, "ids_dlg_page_right");
  AddCount(mb, margins, kIdBottom, 106, &m_margins[3], 0, 100, "ids_dlg_page_botom");
  marginBox->Add(margins);
  right->Add(marginBox, 0, wxEXPAND | wxALL, 6);
  m_hint = new wxStaticText(this, kIdHint, wxString(), wxDefaultPosition, wxSize(260, -1));
  m_hint->SetBackgroundColour(wxColour(255, 0, 0));
  m_hint->SetForegroundColour(*wxWHITE);
  right->Add(m_hint, 0, wxEXPAND | wxALL, 6);
  right->Add(new wxButton(this, kIdCopy, "ids_dlg_copy_to_other_pages"), 0, wxALL, 6);
  top->Add(right, 1, wxEXPAND);
  SetSizer(top);

  for (int i = 0; i < 3; ++i)
    m_options[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { SetSource(i); });
  m_papers->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent& e) {
    // A row picked in the active list isn't taken at once here; OnApply reads the selection
    // through TakeSelectedPaper.
    if (!m_listActive) OnInactiveListClicked();
    e.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyToOtherPages(); }, kIdCopy);
}

void QDlgPageSize::SetSizeSettings(const QPageSizeSettings& settings) {
  m_settings = settings;
  m_orientation = settings.GetOrientation() == PAGE_ORI_LANDSCAPE ? 1 : 0;
  // The enumerator's number serves directly as the index of the source button, and Exchange casts
  // it back, so the two orders must stay equal.
  m_source = static_cast<int>(settings.Get_Paper_Size_Source());
  m_width = settings.GetPA().cx;
  m_height = settings.GetPA().cy;
  m_across = settings.GetSheetsCount().cx;
  m_down = settings.GetSheetsCount().cy;
  const CRect margins = settings.GetMargins();
  m_margins[0] = margins.left;
  m_margins[1] = margins.top;
  m_margins[2] = margins.right;
  m_margins[3] = margins.bottom;
}

QPageSizeSettings QDlgPageSize::GetSizeSettings() const {
  QPageSizeSettings settings = m_settings;
  // The orientation buttons count only for a predefined paper; with another source the settings
  // keep the orientation they came with.
  if (m_source == 2) settings.SetOrientation(m_orientation == 1 ? PAGE_ORI_LANDSCAPE : PAGE_ORI_PORTRAIT);
  return settings;
}

bool QDlgPageSize::Exchange(bool save) {
  if (save) {
    if (!UpdateData(this, true)) return false;
    // If none of the three buttons is set, m_source keeps its value.
    for (int i = 0; i < 3; ++i)
      if (m_options[i]->GetValue()) m_source = i;
    m_orientation = m_options[4]->GetValue() ? 1 : 0;
    m_settings.Set_Paper_Size_Source(static_cast<EnumPaperSizeSource>(m_source));
    m_settings.SetSheetSize(CSize(m_width, m_height));
    m_settings.SetSheetsCount(CSize(m_across, m_down));
    m_settings.SetMargins(CRect(m_margins[0], m_margins[1], m_margins[2], m_margins[3]));
    return true;
  }
  UpdateData(this, false);
  // Indices above 2 belong to the orientation buttons, so a source outside 0 to 2 is brought to
  // the nearest end: 5 selects button 2.
  m_options[std::clamp(m_source, 0, 2)]->SetValue(true);
  m_options[m_orientation == 1 ? 4 : 3]->SetValue(true);
  return true;
}

bool QDlgPageSize::OnInitDialog() {
  const bool ok = QPaperPage::OnInitDialog();
  FillPapers(true);
  Exchange(false);
  // An unlisted paper is logged and the fifth row selected, but the source stays, so this row
  // takes effect only if predefined paper is the source.
  if (!SelectPaper(m_settings.GetPaperSizeEnum())) {
    if (m_papers->GetCount() > 4) m_papers->SetSelection(4);
    QLogger::Log(10, CString(), L"QDlgPageSize", __LINE__, QLogger::GetProductVersion());
  }
  EnableBySource();
  CString hint = TranslateString(L"ids_hint_page_margins");
  // Each sentence gets its own line: "A. B." becomes "A.\n B.\n", the second step drops the space
  // after the break, and TrimRight removes the last break.
  hint.Replace(L".", L".\n");
  hint.Replace(L"\n ", L"\n");
  hint.TrimRight();
  m_hint->SetLabel(W(hint));
  // As wide as the margins above it, so that a sentence breaks only when it must.
  const wxWindow* margins = FindWindow(kIdLeft) ? FindWindow(kIdLeft)->GetParent() : nullptr;
  // The hint wraps at the width of the box that holds the margin fields, but never below 260.
  m_hint->Wrap(std::max(260, margins ? margins->GetBestSize().x : 0));
  return ok;
}

void QDlgPageSize::SetSource(int source) {
  m_source = source;
  // Needed when the source is set by code and not by a click. SetValue sends no radio event, so
  // the button's handler isn't called again.
  m_options[std::clamp(source, 0, 2)]->SetValue(true);
  EnableBySource();
}

void QDlgPageSize::EnableBySource() {
  // A custom size uses width and height, while the other two sources use the sheet counts. Fields
  // and their spin buttons are switched together, as a spin left active would still change its
  // field.
  const bool custom = m_source == 1, predefined = m_source == 2;
  for (int id : {kIdWidth, kIdHeight, 1124, 1123})
    if (wxWindow* w = FindWindow(id)) w->Enable(custom);
  for (int id : {kIdAcross, kIdDown, 249, 252})
    if (wxWindow* w = FindWindow(id)) w->Enable(!custom);
  SetPaperListActive(predefined);
  m_options[3]->Enable(predefined);
  m_options[4]->Enable(predefined);
}

void QDlgPageSize::OnInactiveListClicked() {
  // Typed numbers are saved before the source changes, because the Exchange(false) below rewrites
  // the fields from the members.
  Exchange(true);
  m_source = 2;
  Exchange(false);
  EnableBySource();
}

// For the other two sources the selected row must not replace the paper in the settings.
void QDlgPageSize::TakeSelectedPaper() {
  if (m_source == 2) TakePaper(m_settings, L"QDlgPageSize");
}

wxTextCtrl* QDlgPageSize::GetField(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }
