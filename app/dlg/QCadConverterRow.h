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
  // Tells, above the buttons, what a conversion left out of the drawing (the log's
  // lines after "ok"); nothing shows for an empty note.
  void ShowLeftOut(const CString& note);
  wxString GetLeftOutText() const { return m_leftOut->IsShown() ? m_leftOutText : wxString(); }
  wxStaticText* GetLeftOutLabel() const { return m_leftOut; }
  wxButton* GetInsert() const { return m_insert; }

  // The open-file chooser for a CAD drawing; empty when cancelled.
  static CString ChooseDrawing();
  // True when the log's first line is exactly "ok", the lines after it (such as "left
  // out: 4 IMAGE, 2 3DFACE") given in note; otherwise the user is shown the conversion
  // error with the log's text (its lines joined).
  static bool LogSaysOk(const CString& logPath, CString* note = nullptr);
  // The conversion error, with the detail after it when there is one.
  static void ShowError(const CString& key, const CString& detail = CString());
  // The title of the CAD import's dialogs: the menu command's text without its "&".
  static wxString Title();

 private:
  wxDialog* m_dialog = nullptr;
  wxActivityIndicator* m_busy = nullptr;
  wxStaticText* m_text = nullptr;
  wxStaticText* m_leftOut = nullptr;
  wxString m_leftOutText;  // unwrapped
  wxButton* m_insert = nullptr;
};
