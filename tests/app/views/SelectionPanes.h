#pragma once
// Panes for the selection tests: a recording property changer that also records the
// batches it is given, explorer refills, the font bar (its states, and a bar the font
// commands read) and a styles library.
#include <map>
#include <vector>

#include "RecordingPropertyChanger.h"
#include "foundation/QStyle.h"
#include "shell/QFontToolBar.h"
#include "views/ViewPanes.h"

namespace viewtest {

class BatchRecordingChanger : public RecordingPropertyChanger {
 public:
  void RegisterBatch(const std::vector<CDrawObj*>& objects) override { batches.push_back(objects); }
  std::vector<std::vector<CDrawObj*>> batches;
};

class FakePanes : public IViewPanes {
 public:
  FakePanes() { SetViewPanes(this); }
  ~FakePanes() override { SetViewPanes(nullptr); }
  IPropertyChanger* GetPropertyChanger() override { return &pane; }
  void UpdateExplorer(CDocument*) override { ++explorerRefills; }
  void UpdatePages(CDocument*) override { ++pagesRefreshes; }
  void UpdateLayers(CDocument*) override { ++layersRefreshes; }
  void RefreshCableManager() override { ++cableManagerRefreshes; }
  bool HasFontBar() override { return true; }
  void SetFontBar(const FontBarState& state) override {
    fontBar.push_back(state);
    bar.SetFont(state);
  }
  QFontToolBar* GetFontBar() override { return &bar; }
  void AddTemporaryStyle(const QStyle& style) override { temporaryStyles.push_back(style); }
  void SaveStyles() override { ++stylesSaved; }
  bool FindPermanentStyle(const CString& name, QStyle& style) override {
    auto it = styles.find(name);
    if (it == styles.end()) return false;
    style = it->second;
    return true;
  }

  BatchRecordingChanger pane;
  int explorerRefills = 0, pagesRefreshes = 0, layersRefreshes = 0, cableManagerRefreshes = 0, stylesSaved = 0;
  std::vector<FontBarState> fontBar;
  QFontToolBar bar;
  std::vector<QStyle> temporaryStyles;
  std::map<CString, QStyle> styles;
};

}  // namespace viewtest
