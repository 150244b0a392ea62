#include "dlg/QDlgAppSettings.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FileSys.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }
CString C(const wxString& text) { return CString(text.wc_str()); }
wxString TrDialog(const wxString& key) {
  return QTranslator::HasTranslator() ? W(QTranslator::GetTranslator()->TranslateDialogString(C(key))) : key;
}

}  // namespace

QDlgAppSettingsPage::QDlgAppSettingsPage(int templateId, wxWindow* parent, const wxString& caption)
    : QPPageTranslator(templateId, parent, caption) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_grid = new wxFlexGridSizer(2, 6, 10);
  m_grid->AddGrowableCol(1);
  top->Add(m_grid, 1, wxEXPAND | wxALL, 10);
  SetSizer(top);
}

bool QDlgAppSettingsPage::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  for (auto& load : m_load) load();
  return ok;
}

void QDlgAppSettingsPage::Store() {
  for (auto& store : m_store) store();
}

wxWindow* QDlgAppSettingsPage::Label(const char* key) {
  auto* label = new wxStaticText(this, wxID_ANY, key);
  m_grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
  return label;
}

void QDlgAppSettingsPage::AddCheck(const char* key, bool& value) {
  m_grid->AddSpacer(0);
  auto* box = new wxCheckBox(this, wxID_ANY, key);
  m_grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
  m_load.push_back([box, &value] { box->SetValue(value); });
  m_store.push_back([box, &value] { value = box->GetValue(); });
}

void QDlgAppSettingsPage::AddInt(const char* key, int& value, int lo, int hi) {
  Label(key);
  auto* spin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(120, -1), wxSP_ARROW_KEYS, lo, hi);
  m_grid->Add(spin, 0);
  m_load.push_back([spin, &value] { spin->SetValue(value); });
  m_store.push_back([spin, &value] { value = spin->GetValue(); });
}

void QDlgAppSettingsPage::AddDouble(const char* key, double& value) {
  Label(key);
  auto* edit = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(120, -1));
  m_grid->Add(edit, 0);
  m_load.push_back([edit, &value] { edit->ChangeValue(W(QUtilsConvert::Double2String(value, 2))); });
  // A number that cannot be read keeps the value it had.
  m_store.push_back([edit, &value] {
    int error = 0;
    const double read = QUtilsConvert::String2DoubleWithError(C(edit->GetValue()).Trim(), &error);
    if (!error && read > 0) value = read;
  });
}

void QDlgAppSettingsPage::AddText(const char* key, CString& value) {
  Label(key);
  auto* edit = new wxTextCtrl(this, wxID_ANY);
  m_grid->Add(edit, 1, wxEXPAND);
  m_load.push_back([edit, &value] { edit->ChangeValue(W(value)); });
  m_store.push_back([edit, &value] { value = C(edit->GetValue()); });
}

void QDlgAppSettingsPage::AddFolder(const char* key, CString& value) {
  Label(key);
  auto* picker = new wxDirPickerCtrl(this, wxID_ANY, wxString(), wxDirSelectorPromptStr, wxDefaultPosition,
                                     wxSize(360, -1), wxDIRP_USE_TEXTCTRL);
  m_grid->Add(picker, 1, wxEXPAND);
  m_load.push_back([picker, &value] { picker->SetPath(W(FileSys::ToSystemText(value))); });
  m_store.push_back([picker, &value] { value = FileSys::FromSystemText(C(picker->GetPath())); });
}

void QDlgAppSettingsPage::AddChoice(const char* key, int& value, const std::vector<const char*>& itemKeys, int first) {
  Label(key);
  auto* choice = new wxChoice(this, wxID_ANY);
  for (const char* item : itemKeys) choice->Append(TrDialog(item));
  m_grid->Add(choice, 0);
  m_load.push_back([choice, &value, first] {
    const int index = value - first;
    choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index : 0);
  });
  m_store.push_back([choice, &value, first] {
    if (choice->GetSelection() != wxNOT_FOUND) value = choice->GetSelection() + first;
  });
}

void QDlgAppSettingsPage::AddColour(const char* key, COLORREF& value) {
  Label(key);
  auto* picker = new wxColourPickerCtrl(this, wxID_ANY);
  m_grid->Add(picker, 0);
  m_load.push_back([picker, &value] { picker->SetColour(wxColour(GetRValue(value), GetGValue(value), GetBValue(value))); });
  m_store.push_back([picker, &value] {
    const wxColour c = picker->GetColour();
    value = RGB(c.Red(), c.Green(), c.Blue());
  });
}

std::vector<QDlgAppSettingsPage*> AddAppSettingsPages(wxBookCtrlBase* book, AppSettingsValues& v) {
  std::vector<QDlgAppSettingsPage*> pages;
  auto add = [&](int templateId, int index) {
    auto* page = new QDlgAppSettingsPage(templateId, book, AppSettings::kPageTitles[index]);
    pages.push_back(page);
    return page;
  };
  QDlgAppSettingsPage* p = add(112, 0);
  p->AddFolder("ids_dlg_settings_lib_path", v.libPath);
  p->AddFolder("ids_dlg_settings_sxe_path", v.sxePath);

  p = add(135, 1);
  p->AddCheck("ids_dlg_settings_confirm_del", v.confirmDel);
  p->AddCheck("ids_dlg_settings_confirm_del_symbol", v.confirmDelSymbol);
  p->AddCheck("ids_dlg_settings_auto_scroll", v.autoScroll);
  p->AddCheck("ids_dlg_settings_undo", v.undo);
  p->AddCheck("ids_dlg_settings_esc_deselects", v.escDeselects);
  p->AddCheck("ids_dlg_settings_rulers", v.rulers);
  p->AddInt("ids_dlg_settings_zoom_steps", v.zoomSteps, 1, 100);
  p->AddInt("ids_dlg_settings_autosave", v.autoSaveMinutes, 0, 999);
  p->AddCheck("ids_dlg_settings_autosave_bak", v.autoSaveBackup);
  p->AddInt("ids_dlg_settings_margin", v.drawingMargin, 0, 10000);
  p->AddCheck("ids_dlg_settings_text_enter", v.textEnterBeforeInsert);

  p = add(106, 2);
  p->AddDouble("ids_dlg_settings_scale", v.drawingScale);
  p->AddDouble("ids_dlg_settings_coef_thick", v.lineThicknessCoef);
  p->AddChoice("ids_dlg_settings_renumbering", v.renumberingOption,
               {"ids_dlg_settings_renumber_first", "ids_dlg_settings_renumber_next", "ids_dlg_settings_renumber_highest",
                "ids_dlg_settings_renumber_add"},
               Renumber_First_Free);
  p->AddInt("ids_dlg_settings_renumber_value", v.renumberingAddValue, -100000, 100000);
  p->AddCheck("ids_dlg_settings_labels_left", v.labelsLeft);
  p->AddInt("ids_dlg_settings_crossref_symbols", v.crossRefSymbols, 0, 1);
  p->AddText("ids_dlg_settings_crossref_format_symbols", v.crossRefFormatSymbols);
  p->AddInt("ids_dlg_settings_crossref_wires", v.crossRefWires, 0, 1);
  p->AddText("ids_dlg_settings_crossref_format_wires", v.crossRefFormatWires);
  p->AddCheck("ids_dlg_settings_symbol_sets", v.symbolSets);
  p->AddCheck("ids_dlg_settings_group_names", v.groupNames);
  p->AddCheck("ids_dlg_settings_search_button", v.searchButton);

  p = add(107, 3);
  p->AddChoice("ids_dlg_units", v.units, {"ids_dlg_settings_units_mm", "ids_dlg_settings_units_inch", "ids_dlg_settings_units_fraction"});
  p->AddInt("ids_dlg_settings_junction_radius", v.junctionRadius, 0, 1000);
  p->AddText("ids_dlg_settings_language", v.language);
  p->AddCheck("ids_dlg_settings_update_auto", v.updateAuto);
  p->AddCheck("ids_dlg_settings_load_recent", v.loadRecentDocs);
  p->AddCheck("ids_dlg_settings_maximised", v.maximised);
  p->AddCheck("ids_dlg_settings_new_at_start", v.newDiagramAtStart);

  p = add(1287, 4);
  p->AddCheck("ids_dlg_settings_auto_connect", v.autoConnect);
  p->AddCheck("ids_dlg_settings_auto_connect_hilite", v.autoConnectHighlight);
  p->AddInt("ids_dlg_settings_wire_sensitivity", v.wireSensitivity, 0, 100);
  p->AddCheck("ids_dlg_settings_reuse_props", v.reuseProps);
  p->AddColour("ids_dlg_settings_cable_colour", v.cableSymbolColour);
  p->AddCheck("ids_dlg_settings_adopt_names", v.adoptWireNames);

  if (v.service) {
    p = add(150, 5);
    p->AddInt("ids_dlg_settings_log_level", v.logLevel, 0, 100);
  }
  for (size_t i = 0; i < pages.size(); ++i) book->AddPage(pages[i], TrDialog(AppSettings::kPageTitles[i]));
  return pages;
}
