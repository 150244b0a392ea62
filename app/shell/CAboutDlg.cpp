#include "shell/CAboutDlg.h"

#include <wx/sizer.h>

#include <cmath>

#include "DC.h"
#include "GdiObjects.h"
#include "Surfaces.h"
#include "foundation/QLogger.h"

namespace {

COLORREF Mix(COLORREF a, COLORREF b, double t) {
  auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
             channel(GetBValue(a), GetBValue(b)));
}

// A resistor as a box across a wire from (x1, y) to (x2, y).
void Resistor(CDC& dc, int x1, int x2, int y) {
  const int mid = (x1 + x2) / 2;
  dc.MoveTo(x1, y);
  dc.LineTo(mid - 24, y);
  dc.Rectangle(mid - 24, y - 9, mid + 24, y + 9);
  dc.MoveTo(mid + 24, y);
  dc.LineTo(x2, y);
}

// A capacitor across a wire from (x, y1) down to (x, y2).
void Capacitor(CDC& dc, int x, int y1, int y2) {
  const int mid = (y1 + y2) / 2;
  dc.MoveTo(x, y1);
  dc.LineTo(x, mid - 5);
  dc.MoveTo(x - 16, mid - 5);
  dc.LineTo(x + 16, mid - 5);
  dc.MoveTo(x - 16, mid + 5);
  dc.LineTo(x + 16, mid + 5);
  dc.MoveTo(x, mid + 5);
  dc.LineTo(x, y2);
}

void Junction(CDC& dc, int x, int y) { dc.Ellipse(x - 4, y - 4, x + 5, y + 5); }

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_about", wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  m_canvas = new QCanvas(this, kIdCanvas, wxDefaultPosition, FromDIP(wxSize(kArtWidth, kArtHeight)), wxWANTS_CHARS);
  m_canvas->SetPainter(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_canvas, 1, wxEXPAND);
  SetSizerAndFit(sizer);
  Centre();
  m_canvas->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { EndWith(wxID_OK); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE)
      EndWith(wxID_CANCEL);
    else
      e.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndWith(wxID_CANCEL); });
}

CAboutDlg::~CAboutDlg() {
  if (m_canvas) m_canvas->SetPainter(nullptr);
}

bool CAboutDlg::OnInitDialog() {
  QDlgTranslator::OnInitDialog();  // the caption; the box opens without a translator too
  m_art = MakeArtwork();
  m_canvas->SetFocus();
  return true;
}

void CAboutDlg::Paint(CDC* dc, const CRect& client) { Draw(dc, client, m_art.get(), QLogger::GetProductVersion_Trimmed()); }

void CAboutDlg::EndWith(int code) {
  SetReturnCode(code);
  if (IsModal())
    EndModal(code);
  else
    Hide();
}

CRect CAboutDlg::GetVersionRect(const CRect& client) {
  const int w = client.Width(), h = client.Height();
  const int right = client.left + w * 1150 / 1200;
  const int top = client.top + h * 170 / 595;
  return CRect(right - 300, top, right, top + 100);
}

void CAboutDlg::Draw(CDC* dc, const CRect& client, const CImageSurface* art, const CString& version) {
  if (!dc) return;
  if (art && art->IsValid()) dc->DrawSurface(art->Surface(), client);
  CFont font;
  font.CreatePointFont(150, L"Arial", dc);
  CFont* old = dc->SelectObject(&font);
  const int mode = dc->SetBkMode(TRANSPARENT);
  const COLORREF colour = dc->SetTextColor(kVersionColour);
  CRect box = GetVersionRect(client);
  dc->DrawText(version, &box, DT_RIGHT | DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetTextColor(colour);
  dc->SetBkMode(mode);
  dc->SelectObject(old);
}

std::unique_ptr<CImageSurface> CAboutDlg::MakeArtwork() {
  auto art = std::make_unique<CImageSurface>(kArtWidth, kArtHeight, RGB(12, 22, 44));
  if (!art->IsValid()) return nullptr;
  CDC& dc = art->GetDC();
  const int w = kArtWidth, h = kArtHeight;

  // A night-blue ground, lighter towards the top.
  constexpr int bands = 64;
  for (int i = 0; i < bands; ++i) {
    const int top = h * i / bands, bottom = h * (i + 1) / bands;
    dc.FillSolidRect(0, top, w, bottom - top, Mix(RGB(30, 52, 88), RGB(8, 14, 30), double(i) / (bands - 1)));
  }
  // The dots of drawing paper.
  for (int y = 12; y < h; y += 24)
    for (int x = 12; x < w; x += 24) dc.FillSolidRect(x, y, 2, 2, RGB(44, 70, 110));

  // A small circuit in the lower left: a source, two resistors, a capacitor, an output.
  CPen wire(PS_SOLID, 3, RGB(64, 196, 206));
  CBrush hollow;
  hollow.CreateStockObject(NULL_BRUSH);
  CBrush dot(RGB(64, 196, 206));
  CPen* oldPen = dc.SelectObject(&wire);
  CBrush* oldBrush = dc.SelectObject(&hollow);
  const int top = 236, bottom = 332;
  dc.Ellipse(36, (top + bottom) / 2 - 22, 80, (top + bottom) / 2 + 22);  // the source
  dc.MoveTo(50, (top + bottom) / 2 - 8);
  dc.LineTo(66, (top + bottom) / 2 - 8);
  dc.MoveTo(58, (top + bottom) / 2 - 16);
  dc.LineTo(58, (top + bottom) / 2);
  dc.MoveTo(50, (top + bottom) / 2 + 10);
  dc.LineTo(66, (top + bottom) / 2 + 10);
  dc.MoveTo(58, (top + bottom) / 2 - 22);
  dc.LineTo(58, top);
  dc.LineTo(96, top);
  Resistor(dc, 96, 220, top);
  Resistor(dc, 220, 344, top);
  dc.LineTo(420, top);
  Capacitor(dc, 220, top, bottom);
  dc.MoveTo(58, (top + bottom) / 2 + 22);
  dc.LineTo(58, bottom);
  dc.LineTo(420, bottom);
  dc.SelectObject(&dot);
  Junction(dc, 220, top);
  Junction(dc, 220, bottom);
  dc.Ellipse(414, top - 6, 427, top + 7);
  dc.Ellipse(414, bottom - 6, 427, bottom + 7);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);

  // The program's name, right-aligned above where the version goes.
  CFont name;
  name.CreatePointFont(420, L"Arial", &dc);
  CFont* oldFont = dc.SelectObject(&name);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(236, 242, 250));
  const CRect version = GetVersionRect(CRect(0, 0, w, h));
  CRect title(version.right - 460, version.top - 86, version.right, version.top - 6);
  dc.DrawText(L"Kestrova", &title, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  dc.SelectObject(oldFont);
  // A thin rule under the name.
  dc.FillSolidRect(version.right - 260, version.top - 2, 260, 2, RGB(64, 196, 206));
  return art;
}
