#pragma once
// The view of a drawing page of a diagram: it shows the current page of its QSxeDoc.
#include "views/QCommonView.h"

class QSxeDoc;

class QSxeView : public QCommonView {
 public:
  QSxeView();
  ~QSxeView() override;

  QSxeDoc* GetSxeDoc() const;
  // The current page's rectangle; (0, 0, 1000, 1000) without one.
  CRect GetEditorRect() const override;
  // The scale code of the current page.
  int GetScale() override;
  // The base's first update, then the number of pages in the status bar.
  void OnInitialUpdate() override;
};
