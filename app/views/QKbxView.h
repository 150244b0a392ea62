#pragma once
// The view of a title block: the editing view over the title-block editor's area, whose
// size the settings keep; it opens with the middle of that area in the window.
#include "views/QCommonView.h"

class QKbxDoc;

class QKbxView : public QCommonView {
 public:
  static constexpr UINT kCmdInsertTrafo = 32821, kCmdInsertGate = 32822, kCmdInsertConductor = 32830;
  static constexpr COLORREF kRulerBackground = 0xCCFFCC;

  QKbxView();
  ~QKbxView() override;

  QKbxDoc* GetKbxDoc() const;
  // The editing view's first update over the area of the settings, then the area's
  // middle brought into the window (posted: the window has its size by then).
  void OnInitialUpdate() override;
  CRect GetEditorRect() const override;
  void OnSettingsChanged() override { OnInitialUpdate(); }
  // The area re-read after the properties changed it, and centred again.
  void RefreshEditorSize();

 private:
  void SetOriginOffsets();
};
