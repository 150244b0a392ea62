#pragma once
// The IC-description form of the IC pane: the pin counts, the divider lines, the mark,
// the pin texts and the description of the IC symbol whose view was activated last.
// Every change is applied at once to that document (which marks itself modified only
// when the description differs), but only while its view is the active view; loading a
// description into the form applies nothing.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "CString.h"
#include "electrical/QICD.h"
#include "ui/QPPageTranslator.h"

class CDocument;
class QVnqDoc;

class QDlgVnq : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 176, kIdFirstCount = 1028, kIdSecondCount = 1032, kIdDividerLeft = 1003,
                       kIdDividerRight = 1004, kIdMark = 1024, kIdDividerHor = 1031, kIdInverted = 1034,
                       kIdInner = 1025, kIdOuter = 1026, kIdDesc = 1027, kIdNumberInner = 1007, kIdNumberOuter = 1008;

  explicit QDlgVnq(wxWindow* parent);

  // Loads the form from the description without applying it.
  void SetICD(const QICD& icd);
  // The document whose description the form edits. The document itself, not its
  // path: a first save or Save As changes the path, and the edits must still reach it.
  // Without a document (no IC symbol is active) the form is disabled.
  void SetDocument(QVnqDoc* doc);
  QVnqDoc* GetDocument() const { return m_doc; }
  // A closing document is forgotten, so that the form never reaches a deleted one.
  void ForgetDocument(const CDocument* doc);
  // The description as the form shows it.
  QICD GetICD() const;
  // The form translated; from now on changes are applied.
  bool OnInitDialog() override;
  // Applies the form to the active IC-symbol view's document when it is the form's
  // document, and repaints the view.
  void Apply();
  // "1,2,3...": the inner (or outer) pin texts become the numbers 1 to 2 x (first +
  // second count), after the user agreed to replace a text there.
  void NumberPins(bool inner);

 private:
  // Breaks the labels into lines that fit the form's width.
  void WrapLabels();

  struct Label {
    wxStaticText* window;
    wxString text;    // as translated, unbroken
    wxWindow* beside;  // a button on the label's row, or null
  };
  std::vector<Label> m_labels;
  int m_wrapWidth = 0;
  bool m_translated = false;
  wxSpinCtrl* m_first = nullptr;
  wxSpinCtrl* m_second = nullptr;
  wxCheckBox* m_left = nullptr;
  wxCheckBox* m_right = nullptr;
  wxCheckBox* m_mark = nullptr;
  wxTextCtrl* m_divider = nullptr;
  wxTextCtrl* m_inverted = nullptr;
  wxTextCtrl* m_inner = nullptr;
  wxTextCtrl* m_outer = nullptr;
  wxTextCtrl* m_desc = nullptr;
  QICD m_icd;
  QVnqDoc* m_doc = nullptr;
  bool m_tracking = false;
};
