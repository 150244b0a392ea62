#pragma once
// What the two CAD converter dialogs share: the drawing chooser, the row they end with
// (a busy sign with its text while the converter runs, Insert and Cancel) and the
// reading of the converter's log.
#include <wx/activityindicator.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CString.h"

class QCadConverterRow {
 public:
  // Adds the row to the dialog's sizer; Insert is the dialog's OK and default button.
  void Create(wxDialog* dialog, wxSizer* top);
  void ShowBusy(bool busy);
  wxButton* GetInsert() const { return m_insert; }

  // The open-file chooser for a CAD drawing; empty when cancelled.
  static CString ChooseDrawing();
  // True when the log says exactly "ok" (its lines joined); otherwise the user is shown
  // the conversion error with the log's text.
  static bool LogSaysOk(const CString& logPath);
  // The conversion error, with the detail after it when there is one.
  static void ShowError(const CString& key, const CString& detail = CString());
  // The title of the CAD import's dialogs: the menu command's text without its "&".
  static wxString Title();

 private:
  wxDialog* m_dialog = nullptr;
  wxActivityIndicator* m_busy = nullptr;
  wxStaticText* m_text = nullptr;
  wxButton* m_insert = nullptr;
};
