#pragma once
// A generated text list (the netlist of a diagram) to read, export as a text file or
// insert into the drawing. The dialog shows the text it is given, or "no symbols" when
// that is empty; what the user types into the box is neither exported nor inserted.
// "Export..." writes the shown text in UTF-8 with CR LF line ends and stays open (a
// file that cannot be written is said); "Insert" closes with OK, the button OK with
// the result 0, which the caller takes as Cancel. A title given replaces the caption;
// without one the translated caption stays.
#include <wx/textctrl.h>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QDlgRozpiska : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 125, kIdText = 162, kIdExport = 163, kIdInsert = 164, kIdClose = 1;

  explicit QDlgRozpiska(wxWindow* parent);

  void SetText(const CString& text) { m_text = text; }
  void SetTitleText(const CString& title) { m_title = title; }
  // The text shown and exported: the list given, or the translation of "no symbols".
  CString GetShownText() const { return m_shown; }

  bool OnInitDialog() override;
  // Asks for a file and writes the shown text there; false (after a message) when the
  // file cannot be written, false without one when the user cancels.
  bool Export();
  // Writes the text to the file: UTF-8, every line ending in CR LF.
  static bool WriteText(const CString& path, const CString& text);

  wxTextCtrl* GetEdit() const { return m_edit; }

 private:
  CString m_text, m_title, m_shown;
  wxTextCtrl* m_edit = nullptr;
};

