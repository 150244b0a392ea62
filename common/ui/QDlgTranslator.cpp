#include "ui/QDlgTranslator.h"

#include <wx/grid.h>
#include <wx/wx.h>

#include "foundation/QLogger.h"
#include "ui/QPPageTranslator.h"
#include "foundation/QTranslator.h"
#include "ui/TranslatorWindows.h"

QDlgTranslator::QDlgTranslator(int templateId, wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style), m_templateId(templateId) {
  Bind(wxEVT_INIT_DIALOG, &QDlgTranslator::OnInitDialogEvent, this);
  EndOnEscape(this);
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
    // The dialog's own handling of the key comes first: a Cancel button is pressed, a
    // dialog that ends itself on Escape does so. One still open afterwards is closed.
    event.Skip();
    const wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    if (cancel && cancel->IsShown() && cancel->IsEnabled()) return;
    // Escape in a grid's cell editor only ends the edit.
    for (const wxWindow* w = wxWindow::FindFocus(); w && w != dialog; w = w->GetParent())
      if (const auto* grid = dynamic_cast<const wxGrid*>(w); grid && grid->IsCellEditControlShown()) return;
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
