#pragma once
// The view of a part symbol: the editing view over a square editor area whose size the
// settings keep for all symbol documents, with the outlet tool, scaling with a live
// preview, and centring.
#include "shell/IDialogs.h"
#include "views/QCommonView.h"

class QZdgDoc;

class QZdgView : public QCommonView, public IScaleSymbol {
 public:
  static constexpr UINT kCmdScale = 33009, kCmdCenter = 33109, kCmdInsertTrafo = 32821, kCmdInsertGate = 32822,
                        kCmdInsertConductor = 32830;
  static constexpr COLORREF kRulerBackground = 0xFFCC99;

  QZdgView();
  ~QZdgView() override;

  QZdgDoc* GetZdgDoc() const;
  // The editing view's first update, then the editor area from the settings; the
  // window opens on its middle, where the symbol stands.
  void OnInitialUpdate() override;
  // The editor size may have changed meanwhile in another symbol's document.
  void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
  // The symbol editor's square, centred on the origin.
  CRect GetEditorRect() const override;
  void OnSettingsChanged() override { OnInitialUpdate(); }
  // A symbol has no cross references.
  void RefreshCrossReferences() override {}
  // The outlet tool draws pins: enabled here, checked while it is the current tool.
  void OnUpdateDrawOutlet(CCmdUI* ui) override;

  // The scale dialog's preview: the unchanged symbol drawn at the percentage.
  void SetScale(int percent) override;
  // The scroll sizes and rulers follow the editor size of the settings.
  void RefreshEditorSize();
  // Command 33009: the scale dialog; after OK with a scale other than 100 the symbol is
  // resized (an undo step). The preview ends at 100 in every case.
  void ScaleSymbol();
  // Command 33109: the symbol centred on the origin, an undo step when it moved.
  void CenterSymbol();

 private:
  void SetOriginOffsets();
};
