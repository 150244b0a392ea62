#pragma once
// The explorer's window: a toolbar with the two drawing-order steps above a list of the
// explorer's lines. The list reports selection, double click, the Delete key and a line
// dragged onto another to the explorer, which acts on the active drawing view; the
// window follows the active view's document and its selection.
#include <wx/panel.h>

#include "panels/QExplorer.h"
#include "panels/QListBoxWithKeyboard.h"

class wxToolBar;
class wxIdleEvent;
class wxVListBox;

class CExplorerWnd : public wxPanel, public IExplorerList, public IExplorerActions, private IListBoxOwner {
 public:
  static constexpr int kListId = 1185;

  explicit CExplorerWnd(wxWindow* parent);
  ~CExplorerWnd() override;

  QExplorer& GetExplorer() { return m_explorer; }
  wxVListBox* GetList() const;

  // ---- IExplorerList
  void ShowLines(const std::vector<ExplorerLine>& lines, int selection, int top) override;
  int GetTopIndex() const override;
  void ShowSelection(int index) override;

  // ---- IExplorerActions
  void ShowObjectInView(CDrawObj* obj) override;
  void ShowProperties(CDrawObj* obj) override;
  void MoveBackwards(CDrawObj* obj) override;
  void MoveForward(CDrawObj* obj) override;
  void SwitchTwoObjects(CDrawObj* a, CDrawObj* b) override;
  void DeleteSelection() override;
  CSoucastky* ActiveObjects() override;
  CSoucastky* ObjectsOf(CDocument* doc) override;

  // Follows the active view: reloads when its document, page or layer changed, learns
  // the lines anew after every change recorded in the document (a paste renumbers its
  // wires as it is dropped, a nudge renames a wire), and marks the line of the view's one
  // selected object.
  void FollowActiveView();
  // The document is closing: its lines go, and the list forgets it was shown.
  void ForgetDocument(CDocument* doc);

 private:
  // ---- IListBoxOwner
  void OnListSelect(int index) override;
  void OnListDoubleClick() override;
  void OnListDeleteKey() override;
  void OnListDragged(int source, int mark) override;

  void OnIdle(wxIdleEvent& event);
  void RepaintActiveView();

  QExplorer m_explorer;
  wxToolBar* m_toolbar = nullptr;
  QListBoxWithKeyboard* m_list = nullptr;
  CDocument* m_shownDoc = nullptr;
  const CSoucastky* m_shownObjects = nullptr;
  const CDrawObj* m_viewSelection = nullptr;
  // The shown document's changes and restores when its lines were last learnt.
  int m_shownChanges = -1, m_shownRestores = -1;
};
