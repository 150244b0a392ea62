#pragma once
// The character map editor: the user's list of special characters, the text of
// "charmap.txt" in the program's home folder, edited as plain text. Every character
// but the line breaks is one entry of the text dialog's character list. OK writes the
// file (UTF-8 with a byte-order mark); when it cannot be written the editor says so
// and stays open. A button starts the desktop's character map program, from which
// characters can be copied; it is disabled when none is installed.
#include <vector>

#include <wx/button.h>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QMyRichEditCtrl;

class QDlgCharMap : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 158, kIdStartCharmap = 252, kIdEdit = 231;

  explicit QDlgCharMap(wxWindow* parent);

  bool OnInitDialog() override;

  // The character map programs tried, in order.
  static const std::vector<CString>& CharmapPrograms();
  // The character file's text with "\n" line breaks; empty when there is none.
  static CString LoadCharmapText();
  // Replaces the character file with the text; false when it cannot be written.
  static bool SaveCharmapText(const CString& text);

  QMyRichEditCtrl* GetEditor() const { return m_edit; }
  wxButton* GetStartButton() const { return m_start; }
  // Writes the editor's text and ends the dialog with OK; false (after a message)
  // when the file cannot be written: the dialog stays open.
  bool TryOk();

 private:
  void OnOk(wxCommandEvent& event);
  void OnStartCharmap(wxCommandEvent& event);

  QMyRichEditCtrl* m_edit = nullptr;
  wxButton* m_start = nullptr;
  CString m_program;  // the character map program found, or empty
};

