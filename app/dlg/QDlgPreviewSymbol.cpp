/*
 * Shows two symbols side by side, in columns built by one local function: a title, a name and a
 * canvas with its own painter. The caller sets the paths and names before the dialog runs. The
 * names reach their labels once, in OnInitDialog, while a painter goes back to its path at each
 * drawing.
 */
#include "dlg/QDlgPreviewSymbol.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "DC.h"
#include "FileSys.h"
#include "documents/QPort.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "shell/WxUiHelpers.h"

namespace {

// The text is encoded first because the label parses it as markup: a "<" or "&" in a translation
// would otherwise be read as part of a tag or entity.
wxString Bold(const CString& text) {
  return "<b>" + wxString(QUtilsConvert::EncodeHtml(text).GetString()) + "</b>";
}

}  // namespace

void QDlgPreviewSymbol::MyPainterHere::Paint(CDC* dc, const CRect& client) {
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  if (m_path.IsEmpty()) return;
  // The shorter side gives the square: a client area of 300 by 260 draws the symbol in 260 by 260
  // at the top left, and the strip of 40 at the right stays white.
  const int side = std::min(client.Width(), client.Height());
  // The file is read for this drawing and forgotten: the placed symbol's file is a
  // temporary one, whose name may later stand for another symbol.
  QPort::Path2Image(m_path, dc, side, side, CSize(client.left, client.top), 0);
}

QDlgPreviewSymbol::QDlgPreviewSymbol(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "Dialog", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* sides = new wxBoxSizer(wxHORIZONTAL);
  auto side = [this, sides](int titleId, int nameId, int canvasId, QCanvas*& canvas, MyPainterHere& painter) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, titleId, wxString()), 0, wxBOTTOM, 4);
    column->Add(new wxStaticText(this, nameId, wxString()), 0, wxBOTTOM, 6);
    canvas = new QCanvas(this, canvasId, wxDefaultPosition, wxSize(260, 260), wxBORDER_SIMPLE);
    canvas->SetPainter(&painter);
    column->Add(canvas, 1, wxEXPAND);
    sides->Add(column, 1, wxEXPAND | wxALL, 8);
  };
  side(kIdOldTitle, kIdOldName, kIdOldCanvas, m_oldCanvas, m_oldPainter);
  side(kIdNewTitle, kIdNewName, kIdNewCanvas, m_newCanvas, m_newPainter);
  top->Add(sides, 1, wxEXPAND);
  auto* buttons = MakeOkCancelRow(this);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
}

void QDlgPreviewSymbol::SetNames(const CString& oldName, const CString& newPath) {
  m_oldName = oldName;
  m_newPath = newPath;
}

bool QDlgPreviewSymbol::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  QTranslator* tr = QTranslator::GetTranslator();
  SetTitle(tr->TranslateString(L"ids_switchSymbol").GetString());
  static_cast<wxStaticText*>(FindWindow(kIdOldTitle))->SetLabelMarkup(Bold(tr->TranslateString(L"ids_replace_this_symbol")));
  static_cast<wxStaticText*>(FindWindow(kIdNewTitle))->SetLabelMarkup(Bold(tr->TranslateString(L"ids_replace_by_this")));
  static_cast<wxStaticText*>(FindWindow(kIdOldName))->SetLabel(wxString(m_oldName.GetString()));
  static_cast<wxStaticText*>(FindWindow(kIdNewName))->SetLabel(wxString(FileSys::ToSystemText(m_newPath).GetString()));
  // The labels were empty when the constructor fitted the dialog, so their places are worked out
  // again now that they have text.
  Layout();
  return ok;
}
