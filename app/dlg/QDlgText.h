#pragma once
// The text dialog: a plain-text editor, on several lines or (single-line mode) on one,
// beside the list of the user's special characters; a click on a character puts it in
// place of the editor's selection. A button opens the character map editor, after
// which the list is read again. The window cannot be made smaller than 660 by 500
// pixels.
//
// The caller sets the mode and the text, runs the dialog and reads the text back after
// OK. Line breaks are "\r\n" in the text and "\n" in the editor.
#include <wx/button.h>
#include <wx/stattext.h>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QMiniCharMapList;
class QMyRichEditCtrl;

class QDlgText : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 118, kIdCharList = 209, kIdEdit = 231, kIdLine = 1009, kIdHint = 1008,
                       kIdCharmap = 234;
  static constexpr int kMinWidth = 660, kMinHeight = 500;

  explicit QDlgText(wxWindow* parent);

  void SetSingleLine(bool single) { m_singleLine = single; }
  bool IsSingleLine() const { return m_singleLine; }
  // The text of the current mode.
  void SetText(const CString& text);
  CString GetText() const { return m_singleLine ? m_line : m_text; }

  bool OnInitDialog() override;
  // OK: the shown editor's text becomes the text of the mode.
  bool TransferDataFromWindow() override;

  // The editor of the current mode.
  QMyRichEditCtrl* GetEditor() const { return m_singleLine ? m_lineEdit : m_edit; }
  QMiniCharMapList* GetCharList() const { return m_chars; }
  wxButton* GetCharmapButton() const { return m_charmap; }
  // The characters replace the selection of the shown editor (at its caret when
  // nothing is selected), which then gets the focus.
  void InsertChars(const wxString& chars);

 private:
  void OnCharChosen(wxCommandEvent& event);
  void OnCharmap(wxCommandEvent& event);

  QMiniCharMapList* m_chars = nullptr;
  QMyRichEditCtrl* m_edit = nullptr;
  QMyRichEditCtrl* m_lineEdit = nullptr;
  wxStaticText* m_hint = nullptr;
  wxButton* m_charmap = nullptr;
  CString m_text;
  CString m_line;
  bool m_singleLine = false;
};

