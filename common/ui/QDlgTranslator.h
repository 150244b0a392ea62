#pragma once
// Base of the program's dialogs: controls carry keys as captions ("ids_dlg_ok"),
// the title too. Each time the dialog opens (shown, modal or not) it enlarges its
// font by a quarter and translates its title and its controls' captions, then
// grows to fit the new texts.
//
// A derived dialog creates its controls in its constructor (ids as its dialog
// description gives them, OK and Cancel as wxID_OK and wxID_CANCEL), and puts its
// own opening work in an override of OnInitDialog that calls this one first.
#include <vector>

#include <wx/dialog.h>
#include <wx/font.h>

class QDlgTranslator : public wxDialog {
 public:
  QDlgTranslator(int templateId, wxWindow* parent, const wxString& title = wxString(),
                 long style = wxDEFAULT_DIALOG_STYLE);
  ~QDlgTranslator() override;

  int GetTemplateId() const { return m_templateId; }
  const wxFont& GetCustomFont() const { return m_font; }

  // Runs when the dialog opens: sets the enlarged font, translates the dialog.
  // False (and a log record) when no translator can be had.
  virtual bool OnInitDialog();

  // Escape and the window's close box end the dialog as Cancel: a Cancel button is
  // pressed as ever; a dialog without one is closed, which a modal dialog ends with
  // wxID_CANCEL and a modeless one hides. The OK button is never pressed for them. Every
  // dialog of the program gets this (this class's dialogs from its constructor).
  // Escape in a grid's open cell editor ends only that edit (see EndCellEditOnEscape).
  static void EndOnEscape(wxDialog* dialog);
  // Escape while a grid of the dialog has its cell editor open ends that edit, as the
  // grid does it (the cell keeps the text it had), and nothing else: the dialog stays
  // open with everything typed in it. For dialogs that end on Escape by themselves
  // (property sheets); EndOnEscape does this too.
  static void EndCellEditOnEscape(wxDialog* dialog);

  // Each time the dialog opens (shown, modal or not) the keyboard goes to its first
  // field, as KeyboardTarget names it, unless a field of the dialog has it already (one
  // the dialog chose itself): keys typed at once go there, Escape reaches the dialog
  // without a click. Every dialog of the program gets this (this class's dialogs from
  // their constructor).
  static void TakeKeyboardOnOpen(wxDialog* dialog);
  // The control an opening dialog gives the keyboard to: the first shown and enabled
  // field in tab order (a text or number box that can be typed into, a list, a tree, a
  // grid, a choice; of a notebook only the page shown), else the first control that takes
  // the keyboard at all (a button, a check box, the chosen radio button); null when none.
  static wxWindow* KeyboardTarget(wxWindow* dialog);

  // Unites into rect the rectangles of the listed controls, in the dialog's client
  // coordinates. Ids without a control are skipped.
  void CalculateTotalArea(const std::vector<int>& ids, wxRect& rect) const;

 private:
  void OnInitDialogEvent(wxInitDialogEvent& event);

  int m_templateId;
  wxFont m_font;
};
