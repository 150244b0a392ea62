#include "ui/QDlgTranslator.h"

#include <wx/bookctrl.h>
#include <wx/dataview.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/treectrl.h>
#include <wx/vlbox.h>
#include <wx/wx.h>

#include "foundation/QLogger.h"
#include "ui/QPPageTranslator.h"
#include "foundation/QTranslator.h"
#include "ui/TranslatorWindows.h"

namespace {
void PressOkOnEnter(wxDialog* dialog);
}  // namespace

QDlgTranslator::QDlgTranslator(int templateId, wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style), m_templateId(templateId) {
  Bind(wxEVT_INIT_DIALOG, &QDlgTranslator::OnInitDialogEvent, this);
  EndOnEscape(this);
  PressOkOnEnter(this);
  TakeKeyboardOnOpen(this);
}

namespace {

// A control the user types into or chooses from with the keys.
bool IsField(wxWindow* w) {
  if (dynamic_cast<wxSpinCtrl*>(w) || dynamic_cast<wxSpinCtrlDouble*>(w) || dynamic_cast<wxItemContainer*>(w) ||
      dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxTreeCtrl*>(w) || dynamic_cast<wxGrid*>(w) ||
      dynamic_cast<wxVListBox*>(w) || dynamic_cast<wxDataViewCtrl*>(w))
    return true;
  // A text box that only shows a text is passed by.
  const auto* entry = dynamic_cast<wxTextEntry*>(w);
  return entry && entry->IsEditable();
}

// The first control below parent, in tab order, that is a field (fieldsOnly) or takes
// the keyboard at all.
wxWindow* FirstControl(wxWindow* parent, bool fieldsOnly) {
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent)) {
    wxWindow* page = book->GetCurrentPage();
    return page ? FirstControl(page, fieldsOnly) : nullptr;
  }
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
    if (IsField(child)) {
      if (child->AcceptsFocus()) return child;
      continue;
    }
    if (!fieldsOnly && child->GetChildren().empty() && child->AcceptsFocusFromKeyboard()) {
      // Of a group of radio buttons only the chosen one takes the keyboard.
      const auto* radio = dynamic_cast<wxRadioButton*>(child);
      if (!radio || radio->GetValue()) return child;
    }
    if (wxWindow* inside = FirstControl(child, fieldsOnly)) return inside;
  }
  return nullptr;
}

bool IsInside(const wxWindow* w, const wxWindow* dialog) {
  if (w == dialog) return false;
  for (; w; w = w->GetParent()) {
    if (w == dialog) return true;
    if (w->IsTopLevel()) return false;
  }
  return false;
}

// The window with the keyboard is a field or part of one (the rows of a grid or list).
bool InField(wxWindow* w, const wxWindow* dialog) {
  for (; w && w != dialog; w = w->GetParent())
    if (IsField(w)) return true;
  return false;
}

// Enter outside a multi-line text or a grid presses the OK button, unless the dialog chose
// another button for Enter. The OK button is made after this base: it becomes the default
// one as the dialog opens; a single-line text, a number box, a box to tick then press it.
void PressOkOnEnter(wxDialog* dialog) {
  dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown() || dialog->GetDefaultItem()) return;
    if (auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK))) ok->SetDefault();
  });
}

}  // namespace

wxWindow* QDlgTranslator::KeyboardTarget(wxWindow* dialog) {
  if (!dialog) return nullptr;
  if (wxWindow* field = FirstControl(dialog, true)) return field;
  return FirstControl(dialog, false);
}

void QDlgTranslator::TakeKeyboardOnOpen(wxDialog* dialog) {
  if (!dialog) return;
  dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) return;
    // Once the dialog's own opening work (OnInitDialog, which follows the showing) has
    // run: a field it chose keeps the keyboard. The toolkit's own choice, the first
    // control of all (often a button), gives way to the first field.
    dialog->CallAfter([dialog] {
      if (!dialog->IsShown()) return;
      wxWindow* target = KeyboardTarget(dialog);
      wxWindow* focus = wxWindow::FindFocus();
      if (!target || target == focus) return;
      if (IsInside(focus, dialog) && (InField(focus, dialog) || !IsField(target))) return;
      target->SetFocus();
    });
  });
}

namespace {

// The grid of the dialog whose cell editor has the keyboard, or null.
wxGrid* GridEditingIn(const wxWindow* dialog) {
  for (wxWindow* w = wxWindow::FindFocus(); w && w != dialog; w = w->GetParent())
    if (auto* grid = dynamic_cast<wxGrid*>(w); grid && grid->IsCellEditControlShown()) return grid;
  return nullptr;
}

// Escape in an open cell editor: the edit ends as the grid ends it on Escape (the editor
// takes back the cell's text, then closes, so nothing changes). The key goes no further:
// the dialog would take it for its own and close, and all typed in it would be lost.
bool EndCellEdit(const wxWindow* dialog, const wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) return false;
  wxGrid* grid = GridEditingIn(dialog);
  if (!grid) return false;
  if (wxGridCellEditor* editor = grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol())) {
    editor->Reset();
    editor->DecRef();
  }
  grid->DisableCellEditControl();
  grid->SetFocus();
  return true;
}

}  // namespace

void QDlgTranslator::EndCellEditOnEscape(wxDialog* dialog) {
  if (!dialog) return;
  dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
    if (!EndCellEdit(dialog, event)) event.Skip();
  });
}

void QDlgTranslator::EndOnEscape(wxDialog* dialog) {
  if (!dialog) return;
  // The close box presses Cancel when there is one, and otherwise ends the dialog with
  // wxID_CANCEL (by default it would press OK in a dialog without Cancel).
  dialog->SetEscapeId(wxID_CANCEL);
  dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    // Escape in a grid's cell editor only ends the edit.
    if (EndCellEdit(dialog, event)) return;
    // The dialog's own handling of the key comes first: a Cancel button is pressed, a
    // dialog that ends itself on Escape does so. One still open afterwards is closed.
    event.Skip();
    const wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    if (cancel && cancel->IsShown() && cancel->IsEnabled()) return;
    dialog->CallAfter([dialog] {
      if (dialog->IsShown()) dialog->Close();
    });
  });
}

QDlgTranslator::~QDlgTranslator() = default;

void QDlgTranslator::OnInitDialogEvent(wxInitDialogEvent& event) {
  OnInitDialog();
  event.Skip();  // the usual transfer of data to the controls follows
}

bool QDlgTranslator::OnInitDialog() {
  QTranslator* translator = QTranslator::GetTranslator();
  if (!translator) {
    QLogger::Log(10, L"", L"..\\common\\QDlgTranslator", __LINE__, QLogger::GetProductVersion());
    return false;
  }
  QPPageTranslator::SetCustomFont(m_font, this);
  translator->TranslateDialog(this);
  translator_windows::GrowToFit(this);
  return true;
}

void QDlgTranslator::CalculateTotalArea(const std::vector<int>& ids, wxRect& rect) const {
  for (int id : ids) {
    const wxWindow* control = FindWindow(id);
    if (!control || control == this) continue;
    const wxRect screen = control->GetScreenRect();
    const wxRect r(ScreenToClient(screen.GetTopLeft()), screen.GetSize());
    rect = rect.IsEmpty() ? r : rect.Union(r);
  }
}
