/*
 * Runs two pages of the page setup sheet on working copies: the opener hands in a summary or a
 * title-block placement and reads it back afterwards. On opening, each page puts its members into
 * the controls with Exchange(false), and Exchange(true) reads them back. The name page builds a
 * new summary once the name has passed its checks, so a refused name leaves the old fields in
 * place. The title-block page keeps the shown file apart from the placement until Exchange(true)
 * joins them, and marks a file taken or reloaded to be loaded later. Its save button writes a
 * title block to disk at once, without waiting for OK.
 */
#include "dlg/QDlgPageVariables.h"

#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FileSys.h"
#include "dlg/QSummFieldsGrid.h"
#include "dlg/TranslatedValidators.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocKbx.h"
#include "documents/Repository.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsText.h"
#include "shell/IShellUi.h"
#include "shell/FileChoosers.h"
#include "shell/ShellHelpers.h"
#include "views/DrawObjHandler.h"
#include "views/QSxeDoc.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }

void Message(const wchar_t* key) { ShellUi().MessageBox(QPPageTranslator::TranslateString(key), MB_OK); }

}  // namespace

// ------------------------------------------------------------------ name and variables

QDlgPageVariables::QDlgPageVariables(wxWindow* parent, const CStringArray& names, int current, int mode)
    : QSetupPage(kTemplate, parent, "ids_dlg_summary"), m_names(names), m_current(current), m_mode(mode) {
  // An index outside the list, such as -1, gives an empty name. Just the member that belongs to
  // the mode is filled; the other one stays empty.
  const CString name = current >= 0 && current < names.GetSize() ? names.GetAt(current) : CString();
  (mode == 0 ? m_shortName : m_name) = name;

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, kIdHeading, wxString()), 0, wxALL, 6);
  m_label = new wxStaticText(this, kIdLabel, wxString());
  top->Add(m_label, 0, wxLEFT | wxRIGHT, 6);
  // Both name fields are made whatever the mode, each with a validator bound to its own member.
  // OnInitDialog then shows the one the mode uses.
  top->Add(new wxTextCtrl(this, kIdShortName, wxString(), wxDefaultPosition, wxSize(300, -1), 0,
                          QTextValidator(&m_shortName, 40)),
           0, wxALL, 6);
  top->Add(new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, wxSize(300, -1), 0, QTextValidator(&m_name)),
           0, wxALL, 6);
  m_grid = new QSummFieldsGrid(this, kIdGrid, wxSize(420, 220));
  // An edit sets just the changed mark here; the values themselves stay in the grid until OnApply
  // reads them.
  m_grid->m_onChanged = [this] { m_summInfo.SetDirty(true); };
  top->Add(m_grid, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdAdd, "ids_dlg_add"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kIdDelete, "ids_dlg_delete"));
  top->Add(buttons, 0, wxALL, 6);
  SetSizer(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
}

wxTextCtrl* QDlgPageVariables::GetNameField() const {
  return dynamic_cast<wxTextCtrl*>(FindWindow(m_mode == 0 ? kIdShortName : kIdName));
}

bool QDlgPageVariables::OnInitDialog() {
  const bool ok = QSetupPage::OnInitDialog();
  if (auto* heading = FindWindow(kIdHeading)) heading->SetLabel(W(TranslateString(L"ids_dlg_summary")));
  Exchange(false);
  m_grid->Fill(m_summInfo, W(TranslateString(L"ids_name")), W(TranslateString(L"ids_value")));
  // The last row is selected, when there is one.
  if (m_grid->GetNumberRows() > 0) m_grid->SelectRow(m_grid->GetNumberRows() - 1);
  m_grid->AutoSizeColumns(false);
  const int width = m_grid->GetClientSize().x;
  if (width > 0) {
    // The name column gets two fifths of the width and the value column the remainder, so that
    // rounding loses no pixel: 421 gives 168 and 253.
    m_grid->SetColSize(0, width * 2 / 5);
    m_grid->SetColSize(1, width - width * 2 / 5);
  }
  QTranslator* translator = QTranslator::GetTranslator();
  if (m_mode == 0) {
    if (translator)
      m_label->SetLabel(W(translator->TranslateDialogString(L"ids_dlg_short_name") + L" " +
                          translator->TranslateDialogString(L"ids_dlg_short_name_hint")));
  } else {
    m_label->SetLabel(W(TranslateString(L"ids_name")));
  }
  // The sizer leaves out hidden windows, so Layout has to follow to close the gap of the unused
  // field.
  FindWindow(kIdShortName)->Show(m_mode == 0);
  FindWindow(kIdName)->Show(m_mode != 0);
  Layout();
  return ok;
}

void QDlgPageVariables::OnAdd() { m_grid->AddRow(); }

void QDlgPageVariables::OnDelete() { m_grid->DeleteCursorRow(); }

bool QDlgPageVariables::OnApply() {
  // The map holds one value per variable name, so rows that repeat a name end up as a single
  // variable.
  const std::map<CString, CString> fields = m_grid->ReadFields();
  if (!Exchange(true)) return false;
  // Trimmed before the checks, so that " A1 " is compared and stored as "A1", and a name of blanks
  // is checked as an empty one.
  m_shortName.Trim();
  m_name.Trim();
  const CString name = m_mode == 0 ? m_shortName : m_name;
  if (!QUtilsIO::IsValidFileName(name)) {
    Message(L"ids_name_wrong_chars");
    return false;
  }
  // Drawing pages need a name of their own; report pages skip this test. The page's own index is
  // passed over, or an unchanged name would be refused as its own duplicate.
  if (m_mode == 0)
    for (int i = 0; i < m_names.GetSize(); ++i)
      if (i != m_current && m_names.GetAt(i) == name) {
        Message(L"ids_name_already_exists");
        return false;
      }
  // The fields are built anew; the memo and the changed mark stay.
  QSummInfo summary;
  // Variables deleted in the grid vanish because the summary starts empty; whatever must survive,
  // like the memo, has to be carried over by hand.
  summary.SetMemo(m_summInfo.GetMemo());
  for (const auto& [key, value] : fields) summary.SetElement(key, value);
  summary.SetPageAbbr(name);
  // Set after the other setters, so the mark ends up as the old summary had it, whatever they do
  // to it.
  summary.SetDirty(m_summInfo.GetDirty());
  m_summInfo = summary;
  return true;
}

// ------------------------------------------------------------------ title block

namespace {

// Turns the stored side -1, 0 or 1 into the index 0, 1 or 2 of the left, bottom and right options.
// Exchange(true) goes back by subtracting 1, so the two must change together.
int PlacementOfAside(int aside) { return aside + 1; }

}  // namespace

QDlgTb::QDlgTb(wxWindow* parent) : QSetupPage(kTemplate, parent, "ids_opt_document::ids_dlg_tb") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxCheckBox(this, kIdUse, "ids_dlg_use_tb"), 0, wxALL, 6);
  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  // A long path is shortened in the middle, and the label keeps its size when another file is
  // shown.
  m_file = new wxStaticText(this, kIdFile, wxString(), wxDefaultPosition, wxSize(320, -1),
                            wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
  fileRow->Add(m_file, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  top->Add(fileRow, 0, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (auto [id, key] : {std::pair{kIdChange, "ids_dlg_change"}, {kIdRemove, "ids_dlg_remove"},
                         {kIdSave, "ids_dlg_save"}, {kIdReload, "ids_dlg_reload"}})
    buttons->Add(new wxButton(this, id, key), 0, wxRIGHT, 6);
  top->Add(buttons, 0, wxALL, 6);
  auto* dist = new wxFlexGridSizer(4, 4, 6);
  // One row for each distance. The field holds millimetres from -10.0 to 10.0, while its spin
  // button counts tenths from -100 to 100, so position 23 stands for 2.3.
  for (auto [id, spinId, value, key] : {std::tuple{kIdHor, kIdHorSpin, &m_hor, "ids_dist_hor"},
                                        std::tuple{kIdVer, kIdVerSpin, &m_ver, "ids_dist_ver"}}) {
    dist->Add(new wxStaticText(this, wxID_ANY, key), 0, wxALIGN_CENTRE_VERTICAL);
    auto* field = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(70, -1), 0,
                                 QDoubleValidator(value, -10.0, 10.0, 1));
    auto* spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    AttachTenthSpinBuddy(spin, field, -100, 100);
    dist->Add(field, 0, wxALIGN_CENTRE_VERTICAL);
    dist->Add(spin, 0, wxEXPAND);
    dist->Add(new wxStaticText(this, wxID_ANY, "mm"), 0, wxALIGN_CENTRE_VERTICAL);
  }
  top->Add(dist, 0, wxALL, 6);
  auto* aside = new wxStaticBoxSizer(wxHORIZONTAL, this, "ids_dlg_tb_aside");
  wxWindow* box = aside->GetStaticBox();
  // wxRB_GROUP starts the group and the next two options join it. They are children of the box,
  // not of the page, but FindWindow searches nested children too.
  aside->Add(new wxRadioButton(box, kIdLeft, "ids_dlg_tba_left", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
             wxALL, 4);
  aside->Add(new wxRadioButton(box, kIdBottom, "ids_dlg_tba_bottom"), 0, wxALL, 4);
  aside->Add(new wxRadioButton(box, kIdRight, "ids_dlg_tba_right"), 0, wxALL, 4);
  top->Add(aside, 0, wxALL, 6);
  SetSizer(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); }, kIdChange);
  // Removing is taking an empty path, so it goes through the same marking and button update as a
  // new file.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TakeFile(CString()); }, kIdRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReload(); }, kIdReload);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, kIdSave);
}

// Copies the placement and converts its distance texts through whole tenths: "2.3" becomes 23 and
// then 2.3. A text that cannot be read counts as 0.
void QDlgTb::SetPage(const TitleBlockPage& page) {
  m_page = page;
  int tenths = 0;
  m_hor = QUtilsConvert::DecimalText2Tenths(page.horDist, tenths) ? tenths / 10.0 : 0.0;
  m_ver = QUtilsConvert::DecimalText2Tenths(page.verDist, tenths) ? tenths / 10.0 : 0.0;
  // A side outside -1 to 1 is logged and m_placement keeps its former value, which is the bottom
  // on a new page.
  if (page.aside < -1 || page.aside > 1) QLogger::Log(10, CString(), L"QDlgTb", __LINE__, QLogger::GetProductVersion());
  else m_placement = PlacementOfAside(page.aside);
}

bool QDlgTb::Exchange(bool save) {
  auto* use = static_cast<wxCheckBox*>(FindWindow(kIdUse));
  const int ids[3] = {kIdLeft, kIdBottom, kIdRight};
  if (save) {
    // When a field is refused, the method leaves before m_page is touched, so the placement keeps
    // its earlier values.
    if (!UpdateData(this, true)) return false;
    m_page.useTb = use->GetValue();
    // Whole tenths, rounded: "2.3" is 23 tenths, not 22.
    m_page.horDist = wxString::Format("%.1f", std::lround(m_hor * 10) / 10.0).wc_str();
    m_page.verDist = wxString::Format("%.1f", std::lround(m_ver * 10) / 10.0).wc_str();
    int placement = -1;
    for (int i = 0; i < 3; ++i)
      if (static_cast<wxRadioButton*>(FindWindow(ids[i]))->GetValue()) placement = i;
    // With no option set, the case is logged and the bottom is taken, which gives a stored side of
    // 0.
    if (placement < 0) {
      QLogger::Log(10, CString(), L"QDlgTb", __LINE__, QLogger::GetProductVersion());
      placement = 1;
    }
    m_placement = placement;
    m_page.aside = placement - 1;
    // Until here a newly chosen file is known just to m_fileName. OnReload and OnSave therefore
    // call Exchange(true) before they look up the file by m_page.name.
    m_page.name = m_fileName;
    return true;
  }
  UpdateData(this, false);
  use->SetValue(m_page.useTb);
  // The index is held within 0 to 2 because it picks from the three ids; setting one option clears
  // the others of its group.
  static_cast<wxRadioButton*>(FindWindow(ids[std::clamp(m_placement, 0, 2)]))->SetValue(true);
  ShowFile(m_page.name);
  return true;
}

bool QDlgTb::OnInitDialog() {
  const bool ok = QSetupPage::OnInitDialog();
  Exchange(false);
  EnableFileButtons();
  return ok;
}

// The file as the page keeps it (stored form), shown as the system writes paths.
void QDlgTb::ShowFile(const CString& path) {
  // The stored form is kept even when the label shows the title block in use, so an empty
  // m_fileName still means that the page has no file of its own.
  m_fileName = path;
  // Without a file of its own, the title block in use (the diagram's).
  m_file->SetLabel(W(FileSys::ToSystemText(path.IsEmpty() ? m_page.inUse : path)));
}

// Goes by the file shown, not by m_page.name, so it must run after ShowFile. Reloading and
// removing need a file that exists; saving is offered in each case.
void QDlgTb::EnableFileButtons() {
  const CString& path = m_fileName;
  const bool exists = !path.IsEmpty() && QUtilsIO::FileExists(path);
  FindWindow(kIdReload)->Enable(exists);
  FindWindow(kIdRemove)->Enable(exists);
  FindWindow(kIdSave)->Enable(true);
}

// The reload mark is set for an empty path too, so a removal is also carried out later. With a
// file and a summary at hand, the file is loaded into a temporary title block to learn which
// fields it uses.
void QDlgTb::TakeFile(const CString& path) {
  ShowFile(path);
  m_page.reload = true;
  EnableFileButtons();
  if (path.IsEmpty() || !m_page.summary) return;
  QDocKbx kbx;
  // A result of 0 ends the method without new field names; the file stays chosen and marked for
  // loading.
  if (kbx.LoadFromPath(path) == 0) return;
  CStringArray names;
  kbx.GetFieldNames(names);
  // This goes straight into the summary the placement points to, without waiting for
  // Exchange(true).
  m_page.summary->SetFieldsWanted(names);
}

void QDlgTb::OnChange() {
  // The chooser opens inside the title-block folder (a path without a closing separator
  // would open its parent with the folder's name as the file), showing title blocks.
  const CString folder = QSettings::GetInstance()->GetTbPath() + L"\\";
  CString chosen;
  // A cancelled chooser changes nothing.
  if (ChooseOpenPath(TranslateString(L"ids_files_kbx") + L"|*.kbx||", folder, chosen)) TakeFile(chosen);
}

void QDlgTb::OnReload() {
  // Brings the shown file into m_page.name, which the test below reads.
  Exchange(true);
  if (!m_page.name.IsEmpty() && QUtilsIO::FileExists(m_page.name)) {
    // The file is not read here; the mark asks for it to be loaded later.
    m_page.reload = true;
  } else {
    // The button is enabled for an existing file, so this mainly meets one that has gone since the
    // buttons were last set.
    ShellUi().MessageBox(TranslateString(L"ids_could_not_find") + L"\n" + FileSys::ToSystemText(m_page.name), MB_OK);
  }
}

void QDlgTb::OnSave() {
  // Proposes the title-block folder with the present file name, so that a title block from
  // elsewhere is offered a place among the others.
  const CString proposed = QSettings::GetInstance()->GetTbPath() + L"/" + QUtilsIO::Path2Filename(m_page.name);
  CString chosen;
  if (!ChooseSavePath(CString(), L"kbx", proposed, chosen)) return;
  // A title block open in its window is left to that window.
  if (DrawObjHandler::SayIfOpenInWindow(chosen)) return;
  Exchange(true);
  // What is written is the title block held by the active document's repository under the page's
  // file name, not a copy of the file on disk. Without such a document, repository or entry,
  // nothing is written.
  auto* doc = dynamic_cast<QSxeDoc*>(GetActiveDocument());
  Repository* repository = doc ? doc->GetCollectionPages()->GetRepository() : nullptr;
  if (QDocKbx* kbx = repository ? repository->GetKbx(m_page.name) : nullptr) kbx->WriteToFile(chosen);
}

