/*
 * Shows the dimension styles of the library and the diagram in one list, previews the selected
 * one, and creates, edits or deletes styles. FillList gathers the names and notes in m_files which
 * have a file; that set decides whether a style is loaded from the library or taken from the page.
 * The selection lives only in the list box and styles are looked up by name when needed, so a
 * stored change needs a refill, a selection and a repaint.
 */
#include "dlg/QDlgDimStyleManager.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Collections.h"
#include "dlg/QDlgDimStyleEdit.h"
#include "documents/QDocSxe.h"
#include "documents/Repository.h"
#include "drawing/QDimStyleManager.h"
#include "foundation/QTranslator.h"
#include "panels/QDlgItemAdd.h"
#include "shell/IShellUi.h"

namespace {

CString Str(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// The dialog works on a copy, so after Cancel the caller's style is untouched.
bool RunEditor(QDimStyle& style, QDocSxe* page, wxWindow* parent) {
  QDlgDimStyleEdit dlg(parent);
  dlg.m_style = style;
  dlg.SetPage(page);
  if (dlg.ShowModal() != wxID_OK) return false;
  style = dlg.m_style;
  return true;
}

}  // namespace

// One function object, made on the first call, serves all instances; assigning through the
// returned reference swaps the editor for later calls. It must not be left empty, since calling an
// empty std::function throws.
std::function<bool(QDimStyle&, QDocSxe*, wxWindow*)>& QDlgDimStyleManager::Editor() {
  static std::function<bool(QDimStyle&, QDocSxe*, wxWindow*)> editor = RunEditor;
  return editor;
}

QDlgDimStyleManager::QDlgDimStyleManager(wxWindow* parent) : QPPageTranslator(kTemplate, parent, "ids_dlg_dim_style") {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(220, 240), 0, nullptr, wxLB_SINGLE | wxLB_SORT);
  left->Add(m_list, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdNew, "ids_dlg_new"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kIdModify, "ids_dlg_modify"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kIdDelete, "ids_dlg_delete"), 0);
  left->Add(buttons, 0, wxALL, 6);
  // Empty until a style is stored; room for its lines is kept, so nothing moves then.
  m_note = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(220, -1), wxST_NO_AUTORESIZE);
  m_note->SetMinSize(wxSize(220, 3 * m_note->GetCharHeight()));
  left->Add(m_note, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  columns->Add(left, 0, wxEXPAND);
  m_preview = new QCanvas(this, kIdPreview, wxDefaultPosition, wxSize(kPreviewSize, kPreviewSize));
  m_preview->SetMinSize(wxSize(kPreviewSize, kPreviewSize));
  m_preview->SetPainter(this);
  columns->Add(m_preview, 0, wxALL, 10);
  SetSizerAndFit(columns);

  // wxListBox sends this event for the user's choice, not for SetSelection, so code that selects a
  // row itself must update the buttons and the preview too.
  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    UpdateButtons();
    m_preview->Refresh();
  });
  m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnModify(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNew(); }, kIdNew);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModify(); }, kIdModify);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
}

// The canvas is a child window, destroyed by the base class after this part of the object is gone;
// without the reset it could still call Paint on it.
QDlgDimStyleManager::~QDlgDimStyleManager() { m_preview->SetPainter(nullptr); }

bool QDlgDimStyleManager::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  // A page that has not named its style yet uses the library's first one, else the
  // built-in values under the name "standard", as the page itself resolves it.
  if (m_styleName.IsEmpty() && m_page) {
    m_styleName = QDimStyleManager::GetDimStyle(CString()).m_name;
    if (m_styleName.IsEmpty()) m_styleName = L"standard";
  }
  FillList();
  // The first row is the fallback: SelectName leaves the selection alone when it finds nothing, as
  // with an empty m_styleName, which is not listed.
  if (m_list->GetCount() > 0) m_list->SetSelection(0);
  SelectName(m_styleName);
  UpdateButtons();
  m_preview->Refresh();
  return ok;
}

bool QDlgDimStyleManager::SelectedHasFile() const {
  const CString name = GetSelectedName();
  return !name.IsEmpty() && m_files.count(name) != 0;
}

void QDlgDimStyleManager::UpdateButtons() {
  if (wxWindow* modify = FindWindow(kIdModify)) modify->Enable(!GetSelectedName().IsEmpty());
  if (wxWindow* remove = FindWindow(kIdDelete)) remove->Enable(SelectedHasFile());
}

bool QDlgDimStyleManager::TransferDataFromWindow() {
  m_styleName = GetSelectedName();
  return QPPageTranslator::TransferDataFromWindow();
}

CString QDlgDimStyleManager::GetSelectedName() const {
  const int selected = m_list->GetSelection();
  return selected == wxNOT_FOUND ? CString() : CString(m_list->GetString(selected).wc_str());
}

bool QDlgDimStyleManager::SelectName(const CString& name) {
  for (unsigned i = 0; i < m_list->GetCount(); ++i) {
    if (CString(m_list->GetString(i).wc_str()) == name) {
      m_list->SetSelection(static_cast<int>(i));
      UpdateButtons();
      m_preview->Refresh();
      return true;
    }
  }
  return false;
}

// The set gives a name held by both sources a single row. With A and B in the library and B and C
// in the diagram, the rows are A, B, C and m_files holds A and B, so B is loaded from its file and
// C from the page. Clearing the list drops the selection, so callers select a row again.
void QDlgDimStyleManager::FillList() {
  CStringArray names;
  QDimStyleManager::GetDimStyleNames(names);
  m_files.clear();
  std::set<CString> listed;
  for (int i = 0; i < names.GetSize(); ++i) {
    m_files.insert(names.GetAt(i));
    listed.insert(names.GetAt(i));
  }
  // The diagram's own styles, and the page's, stand beside the library's.
  if (m_page)
    for (const QDimStyle& own : m_page->GetRepository()->GetDimStyles()) listed.insert(own.m_name);
  if (!m_styleName.IsEmpty()) listed.insert(m_styleName);
  m_list->Clear();
  for (const CString& name : listed)
    if (!name.IsEmpty()) m_list->Append(wxString(name.GetString()));
  UpdateButtons();
}

QDimStyle QDlgDimStyleManager::NewStyle(const CString& name) {
  QDimStyle style(name);
  style.m_font.SetBold(true);
  style.m_font.SetFaceName(EFont::kLabelFace);
  style.m_extLine.m_color = 0xFF0000;
  style.m_dimLine.m_color = 0x00FF00;
  style.m_fixedLengthExtLines = true;
  return style;
}

wxString QDlgDimStyleManager::GetNote() const { return m_note->GetLabel(); }

void QDlgDimStyleManager::TellKept(const CString& name) {
  CString text = Str(L"ids_dim_style_kept_in_library");
  text.Replace(L"%1", name);
  m_note->SetLabel(wxString(text.GetString()));
  // Breaks the text at the note's present width, or at 220 before it has one. This must come
  // before the best height is measured: one line still keeps room for three, five lines get room
  // for five.
  m_note->Wrap(m_note->GetSize().x > 0 ? m_note->GetSize().x : 220);
  // A long name takes more lines: the note grows to show them all.
  m_note->SetMinSize(wxSize(m_note->GetMinSize().x, std::max(m_note->GetBestSize().y, 3 * m_note->GetCharHeight())));
  Layout();
}

bool QDlgDimStyleManager::Store(const QDimStyle& style) {
  if (QDimStyleManager::AddOrUpdate(style)) {
    TellKept(style.m_name);
    return true;
  }
  ShellUi().MessageBox(Str(L"ids_dim_style_not_saved") + L"\n" + style.m_name, MB_OK | MB_ICONWARNING);
  return false;
}

void QDlgDimStyleManager::OnNew() {
  CStringArray names;
  QDimStyleManager::GetDimStyleNames(names);
  QDlgItemAdd dlg(&names, -1, Str(L"ids_item_exists"), Str(L"ids_style"), this);
  if (dlg.ShowModal() != wxID_OK) return;
  NewNamed(dlg.GetItemName());
}

void QDlgDimStyleManager::NewNamed(const CString& name) {
  QDimStyle style = NewStyle(name);
  if (!Editor()(style, nullptr, this)) return;
  // The name is the one given, whatever the editor did.
  style.m_name = name;
  Store(style);
  FillList();
  SelectName(name);
  m_preview->Refresh();
}

void QDlgDimStyleManager::OnModify() {
  const CString name = GetSelectedName();
  if (name.IsEmpty()) return;
  // A file that does not load is edited from what could be had and saved under its
  // own name; another style standing in for a missing file is not written over. A
  // style of the diagram alone is edited as the diagram holds it.
  QDimStyle style = m_files.count(name) ? QDimStyleManager::GetDimStyle(name) : (m_page ? m_page->FindDimStyle(name) : QDimStyle(name));
  // The returned name tells whether the lookup hit: asking for A and getting a style called
  // standard means A could not be had, so editing starts from NewStyle's values.
  if (style.m_name != name) {
    style = NewStyle(name);
  }
  if (!Editor()(style, m_page, this)) return;
  style.m_name = name;
  // After a save m_files gains the name, so Delete is offered and the preview reads the file.
  // After a failed save the list and its selection stay.
  if (Store(style)) FillList();
  SelectName(name);
  m_preview->Refresh();
}

// The name can still be listed afterwards: FillList adds it again when the diagram holds such a
// style or when it is m_styleName, now with Delete greyed.
void QDlgDimStyleManager::OnDelete() {
  const CString name = GetSelectedName();
  if (name.IsEmpty()) return;
  // The selected style's own file goes, loadable or not.
  if (!QDimStyleManager::Delete(name))
    ShellUi().MessageBox(Str(L"ids_dim_style_not_deleted") + L"\n" + name, MB_OK | MB_ICONWARNING);
  FillList();
  if (m_list->GetCount() > 0) m_list->SetSelection(0);
  UpdateButtons();
  m_preview->Refresh();
}

// Fetches the style at each repaint, so Refresh is enough to show a stored change. With no
// selection a default-constructed style is drawn.
void QDlgDimStyleManager::Paint(CDC* dc, const CRect& client) {
  const CString name = GetSelectedName();
  QDimStyle style;
  if (!name.IsEmpty()) style = m_files.count(name) ? QDimStyleManager::GetDimStyle(name) : (m_page ? m_page->FindDimStyle(name) : QDimStyle(name));
  DrawDimStylePreview(dc, client, style, m_page);
}
