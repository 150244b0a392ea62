/*
 * Shows a page or layer preview in a popup. SetIndexAndMode stores what to show and invalidates
 * the canvas, which calls back into Paint; that looks up the active document afresh each time and
 * hands everything to the static DrawPreview.
 */
#include "panels/QDlgPagePreview.h"

#include <wx/sizer.h>

#include "DC.h"
#include "GdiObjects.h"
#include "documents/QDocSxe.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeDoc.h"

QDlgPagePreview::QDlgPagePreview(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE) {
  m_canvas = new QCanvas(this, kIdCanvas);
  m_canvas->SetPainter(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_canvas, 1, wxEXPAND);
  SetSizer(sizer);
}

// The canvas is a child window and outlives this destructor body, so it must let go of its painter
// before that is gone.
QDlgPagePreview::~QDlgPagePreview() { m_canvas->SetPainter(nullptr); }

void QDlgPagePreview::SetIndexAndMode(int index, int mode) {
  if (index == m_index && mode == m_mode) return;
  m_index = index;
  m_mode = mode;
  m_canvas->Refresh();
}

void QDlgPagePreview::Paint(CDC* dc, const CRect& client) {
  // The cast gives null without a suitable document; the preview is then just the frame and the
  // white area.
  DrawPreview(dc, client, dynamic_cast<MyDoc*>(GetActiveDocument()), m_index, m_mode);
}

void QDlgPagePreview::DrawPreview(CDC* dc, const CRect& client, MyDoc* doc, int index, int mode) {
  CRect r = client;
  dc->FillSolidRect(&r, RGB(255, 195, 11));
  // The insets add up to 10 a side: a 200 by 150 client leaves 180 by 130 for the drawing.
  r.DeflateRect(4, 4);
  dc->FillSolidRect(&r, RGB(255, 255, 255));
  r.DeflateRect(6, 6);
  if (auto* diagram = dynamic_cast<QSxeDoc*>(doc)) {
    if (mode == kModeLayer) {
      if (const QDocShared* page = diagram->GetDocShared()) page->DrawPreview(dc, r, 4, 6, index, preview_layer);
      return;
    }
    if (const QDocSxe* page = diagram->GetPageDoc(index)) {
      page->DrawPreview(dc, r, 4, 6, index, preview_whole);
      return;
    }
    const QCollectionPages* pages = diagram->GetCollectionPages();
    // Reached when the index has no page document, so the range is tested before GetAt.
    if (index < 0 || index >= pages->GetCount()) return;
    // A report page: its name.
    CFont font;
    font.CreatePointFont(200, L"Arial", dc);
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 127));
    const CString name = pages->GetAt(index).GetName();
    CRect measured = r;
    // DT_CALCRECT only measures. Text 40 high in a height of 130 starts 45 down; text too tall
    // starts at the top.
    dc->DrawText(name, &measured, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    CRect text = r;
    text.top = r.top + std::max(0, (r.Height() - measured.Height()) / 2);
    dc->DrawText(name, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    // The font must be deselected before it is destroyed at the end of the block.
    dc->SelectObject(old);
    return;
  }
  // A part symbol shows the same; other documents nothing more.
  if (doc && doc->GetExtension() == L"zdg") {
    if (const QDocShared* model = doc->GetDocShared())
      model->DrawPreview(dc, r, 4, 6, index, mode == kModeLayer ? preview_layer : preview_whole);
  }
}
