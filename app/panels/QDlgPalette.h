#pragma once
// The popup palette of a symbols panel: a modeless window beside the panel that shows
// the hovered group's files as large thumbnails in sections by sub-folder, with a
// slider for the thumbnail size. The thumbnails are drawn by our own view through the
// program's CDC (the palette's logic is QSymbolsPalette; this is its window).
#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>

#include "panels/QSymbolsPalette.h"

namespace Slon {

class QGroupsSymbols;

// The scrolled view that shows a QSymbolsPalette.
class QPaletteCanvas : public wxScrolled<wxWindow> {
 public:
  QPaletteCanvas(wxWindow* parent, int id, QSymbolsPalette& palette);
  // Lays the tiles out for the current width and sets the scrolled size.
  void Relayout();
  // The client point of an item's tile centre (tests click there).
  wxPoint GetItemPoint(int index) const;
  int GetPaints() const { return m_paints; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  int ItemAt(const wxPoint& client) const;

  QSymbolsPalette& m_palette;
  int m_paints = 0;
};

class QDlgPalette : public wxDialog, public IPaletteHost {
 public:
  static constexpr int kTemplate = 213, kIdList = 1001, kIdSlider = 1384;
  static const wchar_t* const kLogSource;

  explicit QDlgPalette(wxWindow* parent);
  ~QDlgPalette() override;

  void SetDrawingsMode(bool drawings);
  bool GetDrawingsMode() const { return m_drawings; }
  // The panel's groups (not owned); the root follows the drawings flag.
  void SetGroups(QGroupsSymbols* groups);
  // Fills the popup with group k; nothing without groups or beyond the last group.
  void ShowGroup(int index);
  // The slider was moved to the position.
  void OnSliderPosition(int position);

  QSymbolsPalette& GetPalette() { return m_palette; }
  QPaletteCanvas* GetCanvas() const { return m_canvas; }
  wxSlider* GetSlider() const { return m_slider; }

  // IPaletteHost
  void HidePalette() override;
  UINT TrackMenu(const std::vector<std::pair<UINT, CString>>& entries) override;
  bool RunCreateSimilar(SimilarRequest& request) override;

 private:
  // Makes the popup large enough for one whole tile with its name.
  void GrowToShowATile();
  void OnSize(wxSizeEvent& event);
  void OnPaintBackground(wxPaintEvent& event);

  QSymbolsPalette m_palette;
  QGroupsSymbols* m_groups = nullptr;
  QPaletteCanvas* m_canvas = nullptr;
  wxSlider* m_slider = nullptr;
  bool m_drawings = false;
};

}  // namespace Slon
