#pragma once
// A document and an editing view for the view tests: a part-symbol model, a drawing
// that records its arguments, and an editing area that the test sets.
#include <vector>

#include "documents/QDocZdg.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"

namespace viewtest {

class TestDoc : public MyDoc {
 public:
  TestDoc() { m_bAutoDelete = false; }
  QDocShared* GetDocShared() const override { return &model; }
  CString GetExtension() const override { return L"zdg"; }
  void BeforeSave(const CString&) override {}
  void AfterSave(const CString&) override {}
  COLORREF GetPaperColor() const override { return paper; }
  void Draw(CDC*, CView*, const CRect* clip, bool grid, bool borders, int frame) override {
    draws.push_back({clip ? *clip : CRect(-1, -1, -1, -1), clip != nullptr, grid, borders, frame});
  }
  struct DrawCall {
    CRect clip;
    bool hasClip, grid, borders;
    int frame;
  };
  mutable QDocZdg model;
  std::vector<DrawCall> draws;
  COLORREF paper = RGB(255, 255, 255);
};

class TestView : public QCommonView {
 public:
  CRect GetEditorRect() const override { return area; }
  CRect area{0, 0, 4200, 2970};
  using QZoomingView::m_zoom;
};

}  // namespace viewtest
