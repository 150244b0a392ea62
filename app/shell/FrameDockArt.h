#pragma once
// The main frame's docking decorations as the default look draws them, with one
// difference: while the frame paints a region, a decoration wholly outside it is not
// drawn. A repaint of one pane or of the drawing then costs no drawing of every caption,
// border and sash of the frame.
#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/region.h>

class CFrameDockArt : public wxAuiDefaultDockArt {
 public:
  // The region the frame is painting, for the time of the scope.
  class PaintScope {
   public:
    explicit PaintScope(const wxRegion& region);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

   private:
    const wxRegion* m_previous;
  };

  void DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
  void DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
  void DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                   wxAuiPaneInfo& pane) override;
  void DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
  void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
  void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                      wxAuiPaneInfo& pane) override;

  // Whether a decoration over the rectangle is drawn now: always, but during a paint
  // whose region it does not reach.
  static bool Shown(const wxRect& rect);
};
