/*
 * Runs the modal settings sheet and supplies the two small pages that edit a symbol or a title
 * block. A page refers to the caller's data, fills its controls from it in OnInitDialog and copies
 * them back in Store, which RunSheet hands to the sheet as the page's callback. The program's own
 * pages come from pointers kept at file level, so SetAppPages has to be called before a sheet can
 * show them. The diagram's pages go another way: callbacks check them, and they are read together
 * after OK.
 */
#include "dlg/QDlgZdg.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dlg/QDlgAppSettings.h"
#include "dlg/QDlgDiagramPages.h"
#include "dlg/QTreePropSheet.h"
#include "foundation/QTranslator.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }
CString C(const wxString& text) { return CString(text.wc_str()); }
wxString TrDialog(const wchar_t* key) {
  return W(QTranslator::GetTranslator()->TranslateDialogString(key));
}

// A nonzero style also picks the height: 70 pixels for the multi-line comments, against the
// default height (-1) of a plain field.
wxTextCtrl* AddText(wxWindow* parent, wxFlexGridSizer* grid, const char* key, int id, long style = 0) {
  grid->Add(new wxStaticText(parent, wxID_ANY, key), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(260, style ? 70 : -1), style);
  grid->Add(edit, 1, wxEXPAND);
  return edit;
}

// The limits lo and hi are kept by the spin control alone; Store copies its value without a
// further check.
wxSpinCtrl* AddSize(wxWindow* parent, wxSizer* row, const char* key, int id, int lo, int hi) {
  row->Add(new wxStaticText(parent, wxID_ANY, key), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* spin = new wxSpinCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, lo, hi);
  row->Add(spin, 0, wxRIGHT, 10);
  return spin;
}

}  // namespace

// The page keeps a reference, not a copy, so the data has to outlive the dialog.
QDlgZdg::QDlgZdg(wxWindow* parent, SymbolPropertyPage& page)
    : QPPageTranslator(kTemplate, parent, "ids_dlg_symbol"), m_page(page) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  m_norm = AddText(this, grid, "ids_dlg_number_norm", kIdNorm);
  m_defRef = AddText(this, grid, "ids_dlg_defRef", kIdDefRef);
  m_defType = AddText(this, grid, "ids_dlg_defType", kIdDefType);
  m_memo = AddText(this, grid, "ids_dlg_comments", kIdMemo, wxTE_MULTILINE);
  grid->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_function"), 0, wxALIGN_CENTER_VERTICAL);
  m_function = new wxChoice(this, kIdFunction);
  grid->Add(m_function, 0);
  top->Add(grid, 1, wxEXPAND | wxALL, 8);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_sybmols_editor_workspace"), 0, wxLEFT | wxRIGHT, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_size = AddSize(this, row, "ids_dlg_cm_radius", kIdSize, 1, 100);
  top->Add(row, 0, wxALL, 8);
  m_units = new wxCheckBox(this, kIdUnits, "ids_dlg_use_units");
  top->Add(m_units, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizer(top);
}

bool QDlgZdg::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  m_norm->ChangeValue(W(m_page.norm));
  m_defRef->ChangeValue(W(m_page.defRef));
  m_defType->ChangeValue(W(m_page.defType));
  m_memo->ChangeValue(W(m_page.memo));
  // The entries are rebuilt so that their positions match the stored value: 0 is the blank entry,
  // 1 the terminal. A function other than 1 selects the blank entry, and Store then writes 0.
  m_function->Clear();
  m_function->Append(wxString());
  m_function->Append(W(TranslateString(L"ids_terminal")));
  m_function->SetSelection(m_page.function == 1 ? 1 : 0);
  m_size->SetValue(m_page.editorSize);
  m_units->SetValue(m_page.useUnits);
  return ok;
}

void QDlgZdg::Store() {
  m_page.norm = C(m_norm->GetValue());
  m_page.defRef = C(m_defRef->GetValue());
  m_page.defType = C(m_defType->GetValue());
  m_page.memo = C(m_memo->GetValue());
  // With nothing selected GetSelection gives -1, which is stored as 0 too.
  m_page.function = m_function->GetSelection() == 1 ? 1 : 0;
  m_page.editorSize = m_size->GetValue();
  m_page.useUnits = m_units->GetValue();
}

QDlg_TB_Size::QDlg_TB_Size(wxWindow* parent, TitleBlockSizePage& page)
    : QPPageTranslator(kTemplate, parent, "ids_dlg_title_block"), m_page(page) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_sybmols_editor_workspace"), 0, wxALL, 8);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_cm_radius"), 0, wxLEFT | wxRIGHT, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_x = AddSize(this, row, "X:", kIdX, 10, 50);
  m_y = AddSize(this, row, "Y:", kIdY, 3, 10);
  top->Add(row, 0, wxALL, 8);
  SetSizer(top);
}

bool QDlg_TB_Size::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  m_x->SetValue(m_page.x);
  m_y->SetValue(m_page.y);
  return ok;
}

void QDlg_TB_Size::Store() {
  m_page.x = m_x->GetValue();
  m_page.y = m_y->GetValue();
}

namespace {

// Both pointers lead into the caller's storage and are read on each run, so they have to stay
// valid until SetAppPages replaces them.
AppSettingsValues* g_appValues = nullptr;
int* g_appPage = nullptr;

// The sheet: a tree of the program's pages (when they are set) followed by the
// document's page (when there is one). It opens on the stored page; OK reads back the
// pages shown and keeps the page shown.
wxWindow* Owner() {
  // The active window may be a mere control, hence its top-level parent. With no active window the
  // application's top window serves, and without an application the owner is null.
  return wxGetActiveWindow() ? wxGetTopLevelParent(wxGetActiveWindow()) : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

template <class Page, class Data>
bool RunSheet(Data* data, const wchar_t* path) {
  QTreePropSheet sheet(Owner(), TrDialog(L"ids_dlg_settings"));
  if (g_appValues) AddAppSettingsPages(sheet, *g_appValues);
  if (data) {
    // The book control is the page's parent and deletes it, so the pointer captured below needs no
    // owner of its own.
    Page* page = new Page(sheet.GetBookCtrl(), *data);
    sheet.AddPage(page, path, [page] {
      page->Store();
      return true;
    });
  }
  if (sheet.GetPageCount() == 0) return false;
  if (g_appPage) sheet.SetActivePage(*g_appPage);
  sheet.LayoutDialog();
  if (sheet.ShowModal() != wxID_OK) return false;
  // Reached only after OK, so a cancelled sheet leaves the remembered page as it was.
  if (g_appPage) *g_appPage = sheet.GetActivePageIndex();
  return true;
}

class DocumentSheet : public IPropertySheet {
 public:
  // The diagram's eight pages, under the document's node; OK checks and reads the pages
  // the user has seen and hands them to the diagram.
  bool RunWithDiagramPages(DiagramPropertyPages& data) override {
    QTreePropSheet sheet(Owner(), TrDialog(L"ids_dlg_settings"));
    if (g_appValues) AddAppSettingsPages(sheet, *g_appValues);
    // Counts the pages ahead of the diagram's. If there are five, first is 5 and shown[0] below
    // stands for sheet page 5, the first diagram page.
    const int first = sheet.GetPageCount();
    DiagramSheetPages pages(sheet.GetBookCtrl(), data);
    for (wxWindow* page : pages.GetPages())
      sheet.AddPage(page, C(page->GetLabel()), [page] { return DiagramSheetPages::Check(page); });
    if (g_appPage) sheet.SetActivePage(*g_appPage);
    sheet.LayoutDialog();
    if (sheet.ShowModal() != wxID_OK) return false;
    if (g_appPage) *g_appPage = sheet.GetActivePageIndex();
    std::vector<bool> shown;
    for (int i = first; i < sheet.GetPageCount(); ++i) shown.push_back(sheet.WasShown(i));
    pages.Read(shown);
    return true;
  }
  bool RunWithSymbolPage(SymbolPropertyPage& page) override {
    return RunSheet<QDlgZdg>(&page, L"ids_opt_document::ids_dlg_symbol");
  }
  bool RunWithTitleBlockSizePage(TitleBlockSizePage& page) override {
    return RunSheet<QDlg_TB_Size>(&page, L"ids_opt_document::ids_dlg_title_block");
  }
  void SetAppPages(AppSettingsValues* values, int* page) override {
    g_appValues = values;
    g_appPage = page;
  }
  // The template arguments only let the call compile: with null data no page of that type is made
  // and the path is not used.
  bool RunAppPages() override { return RunSheet<QDlgZdg, SymbolPropertyPage>(nullptr, nullptr); }
};

}  // namespace

IPropertySheet& DocumentPropertySheet() {
  static DocumentSheet sheet;
  return sheet;
}
