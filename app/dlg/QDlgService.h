#pragma once
// The service page of the settings sheet (shown with the service switch on): how much
// the log records, and the log file's size, deletion, opening and a test record. The
// level is the sheet's to apply on OK; everything else happens at once.
#include <vector>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "dlg/QDlgAppSettings.h"
#include "ui/QDlgTranslator.h"


class QDlgService : public QAppSettingsPage {
 public:
  static constexpr int kTemplate = 150, kIdInfo = 230, kIdWarn = 229, kIdError = 228, kIdOff = 227, kIdSize = 226,
                       kIdDelete = 225, kIdShow = 224, kIdTest = 233, kIdCrashTest = 253;
  // level: the level shown, and the one a radio click sets.
  QDlgService(wxWindow* parent, int& level);
  // The size of the log file; the delete and open buttons only when the file exists.
  void Refresh();
  // The levels of the four radios, in their order (info, warnings, errors, off).
  static constexpr int kLevels[] = {30, 20, 10, 0};

 private:
  // Checks the radio of the level (none for another level).
  void Load() override;
  void DeleteLog();
  int& m_level;
  std::vector<wxRadioButton*> m_radios;
  wxTextCtrl* m_size = nullptr;
  wxButton* m_delete = nullptr;
  wxButton* m_show = nullptr;
};

// The diagnostic dialog of the service page: what it is for, and a close button.
class QDlgCrashTest : public QDlgTranslator {
 public:
  explicit QDlgCrashTest(wxWindow* parent);
};

