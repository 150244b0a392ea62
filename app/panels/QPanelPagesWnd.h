#pragma once
// The pages panel's window: a tool bar above the list of the active diagram's pages,
// with the hover preview beside it. It mirrors QPanelPages and follows the active view.
#include "panels/QListBoxWithKeyboard.h"
#include "panels/QPanelPages.h"
#include "panels/QPanel_With_Preview.h"

class wxToolBar;
class QListBoxPages;

class QPanelPagesWnd : public QPanel_With_Preview, public IPagesList, private IListBoxOwner {
 public:
  static constexpr int kListId = 1187, kTimerId = 14924, kTimerMs = 300;

  explicit QPanelPagesWnd(wxWindow* parent);
  ~QPanelPagesWnd() override;

  QPanelPages& GetPanel() { return m_panel; }
  QListBoxWithKeyboard* GetList() const;
  wxToolBar* GetToolBar() const { return m_toolbar; }

  // ---- QPanel_With_Preview
  void ShowPreview(int index) override;

  // ---- IPagesList
  void ShowLines(const std::vector<CString>& names, int selection) override;
  int GetSelection() const override;
  void SetSelection(int index) override;
  void ShowPagePreview(int index) override { ShowPreview(index); }
  void EnableList(bool enable) override;

 private:
  // ---- IListBoxOwner
  void OnListSelect(int index) override { m_panel.OnSelectionChanged(index); }
  void OnListDoubleClick() override { m_panel.OnDoubleClick(); }
  void OnListF2() override { m_panel.OnDoubleClick(); }
  void OnListDeleteKey() override { m_panel.OnDeleteKey(); }
  void OnListDragged(int source, int mark) override { m_panel.OnDragged(source, mark); }

  QPanelPages m_panel;
  wxToolBar* m_toolbar = nullptr;
  QListBoxPages* m_list = nullptr;
};
