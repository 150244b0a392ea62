#pragma once
// The layers panel's window: a tool bar above the list of the active drawing's layers,
// each with a box that shows or hides it, and the hover preview beside it. It mirrors
// QPanelLayers and follows the active view.
#include "panels/QListBoxWithKeyboard.h"
#include "panels/QPanelLayers.h"
#include "panels/QPanel_With_Preview.h"

class wxToolBar;
class QListLayers;

class QPanelLayersWnd : public QPanel_With_Preview, public ILayersList, private IListBoxOwner {
 public:
  static constexpr int kListId = 1187, kTimerId = 14925, kTimerMs = 200;

  explicit QPanelLayersWnd(wxWindow* parent);
  ~QPanelLayersWnd() override;

  QPanelLayers& GetPanel() { return m_panel; }
  QListBoxWithKeyboard* GetList() const;
  wxToolBar* GetToolBar() const { return m_toolbar; }
  // The box of a line, in the list's client coordinates.
  wxRect GetCheckBoxRect(int line) const;

  // ---- QPanel_With_Preview
  void ShowPreview(int index) override;

  // ---- ILayersList
  void ShowLayers(const std::vector<LayerLine>& lines, int selection) override;
  int GetSelection() const override;
  void SetSelection(int index) override;
  void ShowLayerPreview(int index) override { ShowPreview(index); }

 private:
  // ---- IListBoxOwner
  void OnListSelect(int index) override { m_panel.OnSelectionChanged(index); }
  void OnListDoubleClick() override { m_panel.OnDoubleClick(); }
  void OnListF2() override { m_panel.OnDoubleClick(); }
  void OnListCheck(int index, bool checked) override { m_panel.OnCheckChanged(index, checked); }

  QPanelLayers m_panel;
  wxToolBar* m_toolbar = nullptr;
  QListLayers* m_list = nullptr;
};
