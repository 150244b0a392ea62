#pragma once
// The window of the favourites pane: draws the pane's grid of thumbnails through the
// program's CDC and hands the mouse, the wheel and the keys to QFavView.
#include <wx/window.h>

#include "panels/QFavView.h"

class QDlgTextTooltip;

class QFavViewWnd : public wxWindow, public IFavViewPort {
 public:
  static constexpr int kId = 1190;

  explicit QFavViewWnd(wxWindow* parent);

  QFavView& GetLogic() { return m_logic; }
  int GetPaints() const { return m_paints; }
  // The tooltip that names the thumbnail under the mouse; hidden while none is.
  QDlgTextTooltip* GetTooltip() const { return m_tooltip; }
  // The client rectangle of favourite n.
  wxRect GetCellRect(int n) const;

  // IFavViewPort
  void Repaint() override { Refresh(false); }
  int GetClientWidth() const override { return GetClientSize().x; }
  void ShowTooltip(const CString& text, const CPoint& client) override;
  void HideTooltip() override;
  void TakeFocus() override { SetFocus(); }

 private:
  void OnPaint(wxPaintEvent& event);

  QFavView m_logic;
  QDlgTextTooltip* m_tooltip = nullptr;  // a child window: destroyed with the pane
  int m_paints = 0;
};
