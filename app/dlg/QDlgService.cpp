/*
 * Sets the logging level and manages the log file. m_level refers to the caller's variable, which
 * must outlive the page: a radio click writes straight into it, and Load checks the radio that
 * matches it. Refresh reads the file's state from disk, and deletion and the test record both end
 * with it so that the size and the buttons stay true.
 */
#include "dlg/QDlgService.h"

#include <iterator>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/AppSettings.h"
#include "shell/IShellUi.h"

QDlgService::QDlgService(wxWindow* parent, int& level)
    : QAppSettingsPage(kTemplate, parent, AppSettings::kPagePaths[5]), m_level(level) {
  wxSizer* group = AddGroup(m_top, "ids_logging_level");
  const struct {
    int id;
    const char* key;
  } radios[] = {{kIdInfo, "ids_logging_level_info"},
                {kIdWarn, "ids_logging_level_warn"},
                {kIdError, "ids_logging_level_error"},
                {kIdOff, "ids_logging_level_off"}};
  // The order must match kLevels, as the index alone links the two: the third radio, kIdError,
  // gets kLevels[2], which is 10.
  for (size_t i = 0; i < std::size(radios); ++i) {
    wxRadioButton* radio = AddRadio(group, radios[i].id, radios[i].key, i == 0);
    // Copied for the handler, which runs long after the loop index is gone.
    const int value = kLevels[i];
    radio->Bind(wxEVT_RADIOBUTTON, [this, value](wxCommandEvent&) { m_level = value; });
    m_radios.push_back(radio);
  }
  auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
  sizeRow->Add(new wxStaticText(this, wxID_ANY, "ids_logging_log_size"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_size = new wxTextCtrl(this, kIdSize, wxString(), wxDefaultPosition, wxSize(100, -1), wxTE_READONLY);
  sizeRow->Add(m_size, 0);
  m_top->Add(sizeRow, 0, wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_delete = new wxButton(this, kIdDelete, "ids_logging_log_delete");
  m_show = new wxButton(this, kIdShow, "ids_logging_log_show");
  auto* test = new wxButton(this, kIdTest, "ids_logging_log_test");
  auto* crash = new wxButton(this, kIdCrashTest, "ids_crashtest");
  for (wxButton* b : {m_delete, m_show, test, crash}) buttons->Add(b, 0, wxRIGHT, 6);
  m_top->Add(buttons, 0, wxALL, 8);

  m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteLog(); });
  m_show->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
    const CString path = QLogger::GetPath();
    // Checked again at the click, since the file may have vanished after Refresh enabled the
    // button.
    if (QUtilsIO::FileExists(path)) ShellUi().ShellOpen(path);
  });
  test->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    QLogger::Log(10, L"Test of log", L"QDlgService", __LINE__, QLogger::GetProductVersion());
    // A record can create the file or change its size.
    Refresh();
  });
  crash->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    QDlgCrashTest dlg(this);
    dlg.ShowModal();
  });
}

void QDlgService::Load() {
  // Stays -1 for a level outside kLevels, such as 15; a level of 20 gives index 1.
  int index = -1;
  for (size_t i = 0; i < std::size(kLevels); ++i)
    if (kLevels[i] == m_level) index = static_cast<int>(i);
  CheckRadio(m_radios, index);
  Refresh();
}

void QDlgService::Refresh() {
  const CString path = QLogger::GetPath();
  // An empty path counts as no file; the size is then formatted from 0 and both buttons are
  // disabled.
  const bool exists = !path.IsEmpty() && QUtilsIO::FileExists(path);
  m_size->ChangeValue(wxString(FormatFileSize(exists ? QUtilsIO::GetFileSize(path) : 0).GetString()));
  m_delete->Enable(exists);
  m_show->Enable(exists);
}

void QDlgService::DeleteLog() {
  // Cancel is the default button, so a hasty Enter keeps the log.
  if (ShellUi().MessageBox(TranslateString(L"ids_confirm_del_log"), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) !=
      IDOK)
    return;
  // A failed deletion must not leave the event handler as an exception; Refresh runs either way.
  try {
    QUtilsIO::Delete_File(QLogger::GetPath());
  } catch (const std::exception&) {
    // The file stays; the size shown says so.
  }
  Refresh();
}

// Holds only a description and a close button; nothing in it causes a crash.
QDlgCrashTest::QDlgCrashTest(wxWindow* parent) : QDlgTranslator(0, parent, "Crashtest") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_crash_desc"), 0, wxALL, 12);
  top->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_close"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);
  CentreOnParent();
}

