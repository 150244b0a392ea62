#include "WxShellUi.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/richmsgdlg.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <dlfcn.h>
#include <glib-object.h>

#include "DlgEcho.h"
#include "FileSys.h"
#include "MainFrm.h"
#include "Process.h"
#include "WxPaths.h"
#include "foundation/QTranslator.h"

namespace {

CMainFrame* Main() { return wxTheApp ? dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()) : nullptr; }

// A question asked while a modal dialog is up belongs to that dialog: parented to the main
// frame it could open behind the dialog, out of reach.
wxWindow* Owner() {
  for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
    auto* dlg = dynamic_cast<wxDialog*>(node->GetData());
    if (dlg && dlg->IsModal() && dlg->IsShown()) return dlg;
  }
  return Main();
}
WxShellUi::Launcher& Launch() {
  static WxShellUi::Launcher launcher;
  return launcher;
}
WxShellUi::ChooserRunner& Runner() {
  static WxShellUi::ChooserRunner runner;
  return runner;
}

wxString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key).GetString(); }

// The papers that have a code of their own on both sides.
const std::pair<short, wxPaperSize> kPapers[] = {
    {DMPAPER_LETTER, wxPAPER_LETTER}, {DMPAPER_LEDGER, wxPAPER_LEDGER}, {DMPAPER_LEGAL, wxPAPER_LEGAL},
    {DMPAPER_A3, wxPAPER_A3},         {DMPAPER_A4, wxPAPER_A4},         {DMPAPER_A2, wxPAPER_A2},
};

}  // namespace

int WxPaperOf(short paperCode) {
  for (const auto& [code, paper] : kPapers)
    if (code == paperCode) return paper;
  return wxPAPER_NONE;
}

short PaperCodeOf(int wxPaper) {
  for (const auto& [code, paper] : kPapers)
    if (paper == wxPaper) return code;
  return DMPAPER_USER;
}

wxString WxFilter(const CString& filter) {
  wxString f(filter.GetString());
  while (f.EndsWith("|")) f.RemoveLast();
  return f;
}

// The folder and the file name a file chooser starts with: those of the proposed path,
// which is a folder only when it ends in a separator.
static void ChooserStart(const CString& proposed, wxString& folder, wxString& name) {
  if (proposed.IsEmpty()) return;
  const std::filesystem::path start = FileSys::ToFsPath(proposed);
  folder = WxPathText(FileSys::ToStoredPath(start.parent_path()));
  name = WxPathText(FileSys::ToStoredPath(start.filename()));
}

// A file chooser starting in the folder with the file name. Without a title of its own it
// says whether it opens or saves (the desktop would show the program's name).
static std::unique_ptr<wxFileDialog> MakeFileDialog(wxWindow* parent, const CString& filter, const wxString& folder,
                                                    const wxString& name, long style, const CString& title) {
  const wxString caption = !title.IsEmpty() ? wxString(title.GetString())
                           : (style & wxFD_SAVE) ? Tr(L"ids_chooser_save")
                                                 : Tr(L"ids_chooser_open");
  return std::make_unique<wxFileDialog>(parent, caption, folder, name, WxFilter(filter), style);
}

void WxShellUi::ShowStatusPrompt(UINT id) {
  if (CMainFrame* m = Main()) m->ShowStatusPrompt(id);
}
void WxShellUi::ShowStatusMessage(const CString& text, bool severe) {
  if (CMainFrame* m = Main()) m->ShowStatusMessage(text, severe);
}
void WxShellUi::ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra) {
  if (CMainFrame* m = Main()) m->ShowStatusCoordinates(page, x, y, extra);
}
void WxShellUi::ShowStatusPage(const CString& text) {
  if (CMainFrame* m = Main()) m->ShowStatusPage(text);
}

wxString MessageBoxTitle(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return Tr(L"ids_msgbox_error");
    case MB_ICONWARNING: return Tr(L"ids_msgbox_warning");
    case MB_ICONQUESTION: return Tr(L"ids_msgbox_question");
    case MB_ICONINFORMATION: return Tr(L"ids_msgbox_information");
  }
  // Without an icon: a question when it offers a choice.
  return Tr((type & 0xF) == MB_OK ? L"ids_msgbox_information" : L"ids_msgbox_question");
}

int WxShellUi::MessageBox(const CString& text, UINT type) {
  long style = 0;
  switch (type & 0xF) {
    case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    default: style = wxOK; break;
  }
  switch (type & 0xF0) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
  }
  if ((type & MB_DEFBUTTON2) && (style & wxYES_NO)) style |= wxNO_DEFAULT;
  else if ((type & MB_DEFBUTTON2) && (style & wxCANCEL)) style |= wxCANCEL_DEFAULT;
  wxMessageDialog dlg(Owner(), wxString(text.GetString()), MessageBoxTitle(type), style);
  dlg.SetOKCancelLabels(Tr(L"ids_ok"), Tr(L"ids_cancel"));
  dlg.SetYesNoCancelLabels(Tr(L"ids_yes"), Tr(L"ids_no"), Tr(L"ids_cancel"));
  switch (dlg.ShowModal()) {
    case wxID_OK: return IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: return (type & 0xF) == MB_OK ? IDOK : (type & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
  }
}

int WxShellUi::AskSaveBeforeClosing(const CString& text) {
  // The desktop's words; the toolkit puts "Save" last, "Close without saving" first.
  wxMessageDialog dlg(Owner(), wxString(text.GetString()), Tr(L"ids_app_name"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
  dlg.SetYesNoCancelLabels(Tr(L"ids_ask_to_save_save"), Tr(L"ids_ask_to_save_discard"), Tr(L"ids_cancel"));
  switch (dlg.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: return IDCANCEL;
  }
}

int WxShellUi::AskToDelete(const CString& text, UINT icon) {
  long style = wxYES_NO | wxNO_DEFAULT;
  switch (icon & 0xF0) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: style |= wxICON_QUESTION; break;
  }
  wxMessageDialog dlg(Owner(), wxString(text.GetString()), MessageBoxTitle((icon & 0xF0) | MB_YESNO), style);
  // The buttons say what they do; the toolkit puts "Delete" last.
  dlg.SetYesNoLabels(Tr(L"ids_delete"), Tr(L"ids_cancel"));
  return dlg.ShowModal() == wxID_YES ? IDYES : IDNO;
}

int WxShellUi::AskRecoverDocument(const CString& text) {
  wxMessageDialog dlg(Owner(), wxString(text.GetString()), Tr(L"ids_app_name"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
  dlg.SetYesNoCancelLabels(Tr(L"ids_recovery_open"), Tr(L"ids_recovery_discard"), Tr(L"ids_recovery_later"));
  switch (dlg.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: return IDCANCEL;
  }
}

int WxShellUi::AskYesNoDontAskAgain(const CString& text, const CString& yes, const CString& no,
                                    const CString& dontAsk) {
  wxRichMessageDialog dlg(Owner(), wxString(text.GetString()), wxString(), wxYES_NO | wxICON_QUESTION);
  dlg.SetYesNoLabels(wxString(yes.GetString()), wxString(no.GetString()));
  dlg.ShowCheckBox(wxString(dontAsk.GetString()));
  // The toolkit draws this box itself, and without a Cancel button Escape and the close
  // box would answer nothing: they answer No, as in every other question.
  dlg.SetEscapeId(wxID_NO);
  const int answer = dlg.ShowModal() == wxID_YES ? IDYES : IDNO;
  return answer | (dlg.IsCheckBoxChecked() ? kDontAskAgainBit : 0);
}

void WxShellUi::ShowEcho(const CString& markup) {
  QDlgEcho dlg(Owner());
  dlg.m_text = markup;
  dlg.ShowModal();
}

bool WxShellUi::ChooseFile(bool save, const CString& filter, const CString& /*defaultExt*/, const CString& proposed,
                           CString& chosen, const CString& title) {
  wxString folder, name, path;
  ChooserStart(proposed, folder, name);
  if (Runner()) {
    path = Runner()(false, folder, name);
  } else {
    auto dlg = MakeFileDialog(Owner(), filter, folder, name,
                              save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST, title);
    if (dlg->ShowModal() == wxID_OK) path = dlg->GetPath();
  }
  if (path.empty()) return false;
  // The name as the chooser asked about it: completing it is ChooseSavePath's, which asks
  // again about a completed name.
  chosen = StoredPathOf(path);
  return true;
}

namespace {

// The extension of each type of a filter ("PNG (*.png)|*.png|..."), without its dot;
// empty for a type of several patterns or of any name.
std::vector<wxString> FilterExtensions(const CString& filter) {
  std::vector<wxString> extensions;
  const wxArrayString parts = wxSplit(WxFilter(filter), '|', 0);
  for (size_t i = 1; i < parts.size(); i += 2) {
    const wxString pattern = parts[i];
    wxString ext;
    if (pattern.StartsWith("*.") && !pattern.Contains(";")) ext = pattern.Mid(2);
    if (ext.Contains("*") || ext.Contains("?")) ext.clear();
    extensions.push_back(ext);
  }
  return extensions;
}

// While a save chooser with types is open, the name in its box takes the extension of
// the type chosen: "plan.png" becomes "plan.svg" when SVG is chosen. A name with another
// extension of its own keeps it. wx leaves the box alone, so GTK's own notice is used.
struct NameFollowsType {
  wxFileDialog* dialog;
  std::vector<wxString> extensions;

  static void OnFilterChanged(GObject* chooser, GParamSpec*, gpointer data) {
    using GetName = char* (*)(void*);
    using SetName = void (*)(void*, const char*);
    static const auto get = reinterpret_cast<GetName>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
    static const auto set = reinterpret_cast<SetName>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_set_current_name"));
    auto* self = static_cast<NameFollowsType*>(data);
    const int index = self->dialog->GetFilterIndex();
    if (!get || !set || index < 0 || index >= static_cast<int>(self->extensions.size())) return;
    const wxString& ext = self->extensions[static_cast<size_t>(index)];
    if (ext.empty()) return;
    char* raw = get(chooser);
    if (!raw) return;
    const wxString name = wxString::FromUTF8(raw);
    g_free(raw);
    if (name.empty()) return;
    const int dot = name.Find('.', true);
    wxString base = name;
    if (dot > 0) {
      const wxString own = name.Mid(static_cast<size_t>(dot) + 1).Lower();
      const bool known = std::any_of(self->extensions.begin(), self->extensions.end(),
                                     [&](const wxString& e) { return !e.empty() && e.Lower() == own; });
      if (!known) return;
      base = name.Left(static_cast<size_t>(dot));
    }
    const wxString next = base + "." + ext;
    if (next != name) set(chooser, next.utf8_str());
  }
};

}  // namespace

bool WxShellUi::ChooseSaveFileOfType(const CString& filter, const CString& proposed, int& filterIndex,
                                     CString& chosen, const CString& title) {
  wxString folder, name, path;
  ChooserStart(proposed, folder, name);
  if (Runner()) {
    path = Runner()(false, folder, name);
  } else {
    auto dlg = MakeFileDialog(Owner(), filter, folder, name, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, title);
    if (filterIndex >= 1) dlg->SetFilterIndex(filterIndex - 1);
    NameFollowsType follower{dlg.get(), FilterExtensions(filter)};
    const gulong handler = dlg->GetHandle() ? g_signal_connect(dlg->GetHandle(), "notify::filter",
                                                               G_CALLBACK(NameFollowsType::OnFilterChanged), &follower)
                                            : 0;
    const int answer = dlg->ShowModal();
    if (handler) g_signal_handler_disconnect(dlg->GetHandle(), handler);
    if (answer != wxID_OK) return false;
    filterIndex = dlg->GetFilterIndex() + 1;
    path = dlg->GetPath();
  }
  if (path.empty()) return false;
  chosen = StoredPathOf(path);
  return true;
}

bool WxShellUi::ChooseColour(COLORREF& colour, std::array<COLORREF, 16>& custom) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  for (int i = 0; i < 16; ++i)
    data.SetCustomColour(i, wxColour(GetRValue(custom[i]), GetGValue(custom[i]), GetBValue(custom[i])));
  wxColourDialog dlg(Owner(), &data);
  if (dlg.ShowModal() != wxID_OK) return false;
  const wxColourData& out = dlg.GetColourData();
  const wxColour c = out.GetColour();
  colour = RGB(c.Red(), c.Green(), c.Blue());
  for (int i = 0; i < 16; ++i) {
    const wxColour k = out.GetCustomColour(i);
    if (k.IsOk()) custom[i] = RGB(k.Red(), k.Green(), k.Blue());
  }
  return true;
}

bool WxShellUi::ChooseFolder(const CString& start, CString& chosen) {
  const wxString from = WxPathText(start);
  wxString path;
  if (Runner()) {
    path = Runner()(true, from, wxString());
  } else {
    wxDirDialog dlg(Owner(), wxDirSelectorPromptStr, from, wxDD_DEFAULT_STYLE);
    if (dlg.ShowModal() == wxID_OK) path = dlg.GetPath();
  }
  if (path.empty()) return false;
  chosen = StoredPathOf(path);
  return true;
}

bool WxShellUi::ShellOpen(const CString& target) {
  if (target.IsEmpty()) return false;
  // A stored path becomes a real one; an address stays as it is.
  const bool address = target.Find(L"://") > 0 || target.Find(L"mailto:") == 0;
  const CString arg = address ? target : FileSys::ToSystemText(target);
  // A launcher put in place (tests) starts nothing real.
  if (Launch()) return Launch()(L"xdg-open", {arg});
  const std::shared_ptr<CProcess> opener = CProcess::Start(L"xdg-open", {arg});
  if (!opener) return false;
  // xdg-open hands the target on and ends; another exit code than 0 means no program
  // took it (3: none is installed), which the user learns once it is known.
  const CString shown = address ? target : FileSys::ToSystemText(target);
  opener->NotifyOnEnd([shown](int code) {
    if (code == 0 || !wxTheApp) return;
    wxTheApp->CallAfter([shown, code] {
      QTranslator* tr = QTranslator::GetTranslator();
      CString why = tr->TranslateString(L"ids_shell_open_exit_code");
      why.Replace(L"%d", FormatString(L"%d", code));
      ShellUi().MessageBox(tr->TranslateString(L"ids_shell_open_failed") + L"\n" + shown + L"\n" + why,
                           MB_OK | MB_ICONWARNING);
    });
  });
  return true;
}

void WxShellUi::SetLauncher(Launcher launcher) { Launch() = std::move(launcher); }

void WxShellUi::SetChooserRunner(ChooserRunner runner) { Runner() = std::move(runner); }

bool WxShellUi::PrintSetup(DEVMODE& mode) {
  wxPageSetupDialogData data;
  wxPrintData& print = data.GetPrintData();
  const int paper = WxPaperOf(mode.dmPaperSize);
  if (paper != wxPAPER_NONE) {
    print.SetPaperId(static_cast<wxPaperSize>(paper));
  } else if (mode.dmPaperWidth > 0 && mode.dmPaperLength > 0) {
    print.SetPaperId(wxPAPER_NONE);
    print.SetPaperSize(wxSize(mode.dmPaperWidth / 10, mode.dmPaperLength / 10));
  }
  print.SetOrientation(mode.dmOrientation == DMORIENT_LANDSCAPE ? wxLANDSCAPE : wxPORTRAIT);
  data.SetPaperSize(print.GetPaperSize());
  wxPageSetupDialog dlg(Owner(), &data);
  if (dlg.ShowModal() != wxID_OK) return false;
  const wxPrintData& out = dlg.GetPageSetupDialogData().GetPrintData();
  mode.dmOrientation = out.GetOrientation() == wxLANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  mode.dmPaperSize = PaperCodeOf(out.GetPaperId());
  mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  if (mode.dmPaperSize == DMPAPER_USER) {
    // Millimetres from wx, tenths of a millimetre in the printer defaults.
    const wxSize mm = out.GetPaperSize();
    mode.dmPaperWidth = static_cast<short>(mm.x * 10);
    mode.dmPaperLength = static_cast<short>(mm.y * 10);
    mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
  }
  return true;
}
