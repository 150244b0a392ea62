#include "ui/QDlgTranslator.h"

#include <wx/wx.h>

#include "foundation/QLogger.h"
#include "ui/QPPageTranslator.h"
#include "foundation/QTranslator.h"
#include "ui/TranslatorWindows.h"

QDlgTranslator::QDlgTranslator(int templateId, wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style), m_templateId(templateId) {
  Bind(wxEVT_INIT_DIALOG, &QDlgTranslator::OnInitDialogEvent, this);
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
