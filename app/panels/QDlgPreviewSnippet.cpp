/*
 * Shows a snippet file as a small picture in a popup. SetPath loads the file into a document this
 * window owns, and the canvas calls back to Paint to draw it, scaled to fit inside a yellow frame.
 */
#include "panels/QDlgPreviewSnippet.h"

#include <wx/sizer.h>

#include "DC.h"
#include "Markup.h"
#include "documents/PreviewMapping.h"
#include "documents/QDocSnippet.h"

QDlgPreviewSnippet::QDlgPreviewSnippet(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE) {
  m_canvas = new QCanvas(this, kIdCanvas);
  m_canvas->SetPainter(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_canvas, 1, wxEXPAND);
  SetSizer(sizer);
}

// The canvas is a child window, destroyed after this body, so it must let go of its painter first.
QDlgPreviewSnippet::~QDlgPreviewSnippet() { m_canvas->SetPainter(nullptr); }

void QDlgPreviewSnippet::SetPath(const CString& path) {
  // A failed load leaves no snippet, so setting the same path again retries the file.
  if (path != m_path || !m_snippet) {
    m_path = path;
    m_snippet = Load(path);
  }
  m_canvas->Refresh();
}

std::unique_ptr<QDocSnippet> QDlgPreviewSnippet::Load(const CString& path) {
  if (path.IsEmpty()) return nullptr;
  CMarkup reader;
  if (!reader.Load(path) || !reader.FindElem()) return nullptr;
  auto snippet = std::make_unique<QDocSnippet>();
  snippet->LoadFromXmlFile(&reader);
  return snippet;
}

void QDlgPreviewSnippet::Paint(CDC* dc, const CRect& client) { DrawPreview(dc, client, m_snippet.get()); }

void QDlgPreviewSnippet::DrawPreview(CDC* dc, const CRect& client, const QDocSnippet* snippet) {
  if (!dc) return;
  CRect r = client;
  dc->FillSolidRect(&r, RGB(255, 255, 212));
  r.DeflateRect(4, 4);
  dc->FillSolidRect(&r, RGB(255, 255, 242));
  if (!snippet) return;
  // A tiny snippet is not blown up: its area is at least 200 units each way.
  CRect area = snippet->GetRect();
  area.NormalizeRect();
  // The + 1 rounds up: a width of 151 grows by 25 on each side, to 201.
  if (area.Width() < 200) area.InflateRect((200 - area.Width() + 1) / 2, 0);
  if (area.Height() < 200) area.InflateRect(0, (200 - area.Height() + 1) / 2);
  area.InflateRect(5, 5);
  r.DeflateRect(6, 6);
  CSaveDC saved(dc);
  if (!MapPreviewArea(dc, area, r.Width(), r.Height(), r.TopLeft())) return;
  snippet->Draw(dc);
}
