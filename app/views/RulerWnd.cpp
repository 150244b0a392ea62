/*
 * Shows the rulers of a drawing view as windows around its canvas. A CRulerWnd keeps the painted
 * ruler in a cairo buffer, repaints that only when m_dirty is set, and inverts the mark over the
 * copy on the screen. Window and bar point at each other, so whichever goes first has to clear the
 * other's pointer. CViewRulers makes the two rulers and the corner between them, lays them out and
 * hides them when the window gets too small.
 */
#include "views/RulerWnd.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "DC.h"
#include "Surfaces.h"
#include "views/QCommonView.h"
#include "views/ViewCanvas.h"

// ---- one ruler

CRulerWnd::CRulerWnd(wxWindow* parent, COXRulerBar* bar)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition,
               bar && bar->IsHorizontal() ? wxSize(-1, COXRulerBar::kThickness) : wxSize(COXRulerBar::kThickness, -1),
               wxFULL_REPAINT_ON_RESIZE),
      m_bar(bar) {
  // The paint handler covers the whole window, so the background is not erased first, which would
  // flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (m_bar) {
    SetMinSize(m_bar->IsHorizontal() ? wxSize(-1, COXRulerBar::kThickness) : wxSize(COXRulerBar::kThickness, -1));
    m_bar->SetWindow(this);
  }
  Bind(wxEVT_PAINT, &CRulerWnd::OnPaint, this);
  Bind(wxEVT_SIZE, &CRulerWnd::OnSize, this);
}

CRulerWnd::~CRulerWnd() {
  // The bar may have been given another window meanwhile; that link is left alone.
  if (m_bar && m_bar->GetWindow() == this) m_bar->SetWindow(nullptr);
  if (m_buffer) cairo_surface_destroy(m_buffer);
}

void CRulerWnd::RulerChanged() {
  m_dirty = true;
  Refresh(false);
}

// The buffer holds no mark, so it stays valid and moving the mouse does not redraw the scale.
void CRulerWnd::MarkChanged() { Refresh(false); }

void CRulerWnd::RulerGone() {
  // From here on the window paints plain white.
  m_bar = nullptr;
  m_dirty = true;
  Refresh(false);
}

void CRulerWnd::OnSize(wxSizeEvent& event) {
  if (m_bar) {
    const wxSize size = GetClientSize();
    m_bar->SetLength(m_bar->IsHorizontal() ? size.x : size.y);
  }
  m_dirty = true;
  Refresh(false);
  // Lets the default size handling run too.
  event.Skip();
}

void CRulerWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC paint(this);
  const wxSize size = GetClientSize();
  // A window without extent still gets a buffer of one pixel.
  const int w = std::max(1, size.x), h = std::max(1, size.y);
  if (!m_buffer || m_bufferSize != wxSize(w, h)) {
    if (m_buffer) cairo_surface_destroy(m_buffer);
    m_buffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    m_bufferSize = wxSize(w, h);
    m_dirty = true;
  }
  if (m_dirty) {
    m_dirty = false;
    cairo_t* cr = cairo_create(m_buffer);
    {
      // The inner block ends the CDC before its cairo context is destroyed.
      CDC dc(cr, ScreenCaps(w, h));
      if (m_bar) {
        m_bar->SetLength(m_bar->IsHorizontal() ? w : h);
        m_bar->PaintWindow(&dc, false);
      } else {
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
      }
    }
    cairo_destroy(cr);
  }
  std::unique_ptr<wxGraphicsContext> gc;
  cairo_t* cr = PaintBuffer(paint, m_buffer, gc);
  if (!cr) return;
  if (m_bar && m_bar->IsMarkShown()) {
    // The mark is inverted over the ruler at every paint: GTK draws only while painting.
    CPaintDC dc(cr, ScreenCaps(w, h));
    CSaveDC saved(&dc);
    const CRect extent = m_bar->GetExtent();
    // The extent's corner falls on pixel 0, 0: with a left edge of -40, the coordinate -40 is
    // drawn at the window's edge.
    dc.SetWindowOrg(extent.left, extent.top);
    m_bar->DrawMark(&dc);
  }
  ++m_paints;
}

// Needs no window: the mark, if wanted, is painted together with the ruler.
void RenderRuler(const COXRulerBar& bar, CImageSurface& image, bool withMark) {
  bar.PaintWindow(&image.GetDC(), withMark);
}

// ---- the rulers of a view

std::unique_ptr<CViewRulers> CViewRulers::Create(wxWindow* parent, QZoomingView& view) {
  if (!parent || !view.UsesRulers()) return nullptr;
  std::unique_ptr<CViewRulers> rulers(new CViewRulers);
  COXRulerOrganizer& organizer = view.GetRulers();
  // Set before the ruler windows exist, so their first paint has the right colour.
  organizer.SetBackground(view.GetRulerBackground());
  rulers->m_corner = new wxWindow(parent, wxID_ANY, wxDefaultPosition,
                                  wxSize(COXRulerBar::kThickness, COXRulerBar::kThickness));
  rulers->m_corner->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  rulers->m_horizontal = new CRulerWnd(parent, &organizer.GetHorizontal());
  rulers->m_vertical = new CRulerWnd(parent, &organizer.GetVertical());
  return rulers;
}

// Has to run while the parent still holds these windows, since a parent deletes its remaining
// children itself.
CViewRulers::~CViewRulers() {
  for (wxWindow* w : {m_corner, static_cast<wxWindow*>(m_horizontal), static_cast<wxWindow*>(m_vertical)})
    if (w) w->Destroy();
}

wxSizer* CViewRulers::Arrange(wxWindow* canvas) {
  // The grid fills row by row: corner and horizontal ruler, then vertical ruler and canvas. Only
  // the canvas's column and row grow. The caller has to give the grid to a window.
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  grid->AddGrowableCol(1, 1);
  grid->AddGrowableRow(1, 1);
  grid->Add(m_corner, 0);
  grid->Add(m_horizontal, 0, wxEXPAND);
  grid->Add(m_vertical, 0, wxEXPAND);
  grid->Add(canvas, 1, wxEXPAND);
  return grid;
}

void CViewRulers::FitTo(const wxSize& windowSize) {
  constexpr int kNeeded = COXRulerBar::kThickness + 2;
  // The horizontal ruler takes height and the vertical one width, so each depends on the other
  // dimension.
  const bool horizontal = windowSize.y > kNeeded;
  const bool vertical = windowSize.x > kNeeded;
  bool changed = false;
  auto show = [&changed](wxWindow* w, bool shown) {
    if (w && w->IsShown() != shown) {
      w->Show(shown);
      changed = true;
    }
  };
  show(m_horizontal, horizontal);
  show(m_vertical, vertical);
  show(m_corner, horizontal && vertical);
  // Hidden windows take no room in the grid, so the canvas gets their space; without a change no
  // layout is run.
  if (changed && m_corner && m_corner->GetParent()) m_corner->GetParent()->Layout();
}
