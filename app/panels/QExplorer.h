#pragma once
// The explorer: the objects of the current layer of the active drawing, one line per
// object in drawing order, labelled by the object's list label (objects without a label
// get no line). Choosing a line selects the object in the view; the toolbar moves it a
// step in drawing order; Delete deletes the view's selection; dragging a line onto
// another puts its object just before the other's in drawing order. This class holds the lines without a
// window; a list window mirrors them through IExplorerList.
#include <vector>

#include "CString.h"

class CDocument;
class CDrawObj;
class CSoucastky;

struct ExplorerLine {
  CString text;
  CDrawObj* obj = nullptr;
};

// The list window of the explorer.
class IExplorerList {
 public:
  virtual ~IExplorerList() = default;
  // Shows the lines anew, keeping the top line visible where it can.
  virtual void ShowLines(const std::vector<ExplorerLine>& lines, int selection, int top) = 0;
  virtual int GetTopIndex() const = 0;
  virtual void ShowSelection(int index) = 0;
};

// What the explorer does in the program.
class IExplorerActions {
 public:
  virtual ~IExplorerActions() = default;
  virtual void ShowObjectInView(CDrawObj* obj) = 0;
  // Brings the property pane forward and shows the object there.
  virtual void ShowProperties(CDrawObj* obj) = 0;
  // Each records its own undo step.
  virtual void MoveBackwards(CDrawObj* obj) = 0;
  virtual void MoveForward(CDrawObj* obj) = 0;
  virtual void SwitchTwoObjects(CDrawObj* a, CDrawObj* b) = 0;
  virtual void DeleteSelection() = 0;
  // The objects of the current layer of the active drawing's document, or null.
  virtual CSoucastky* ActiveObjects() = 0;
  virtual CSoucastky* ObjectsOf(CDocument* doc) = 0;
};

class QExplorer {
 public:
  static constexpr unsigned kCmdBackwards = 32993, kCmdForward = 32994;
  static const wchar_t* const kLogSource;

  explicit QExplorer(IExplorerActions* actions = nullptr);
  ~QExplorer();
  QExplorer(const QExplorer&) = delete;
  QExplorer& operator=(const QExplorer&) = delete;

  // The explorer while its list window exists, else null.
  static QExplorer* GetInstance();
  static void UpdateForDocument(CDocument* doc);

  void AttachList(IExplorerList* list) { m_list = list; }
  void SetActions(IExplorerActions* actions) { m_actions = actions; }

  void AddObject(CDrawObj* obj);
  void RemoveObject(CDrawObj* obj);
  void LoadDocument(CDocument* doc);
  void LoadObjects(CSoucastky* objects);
  // The lines of the objects as they are now (a command renamed or renumbered some, or
  // added or removed some without telling): shown anew only when they differ, the
  // selected object's line kept selected.
  void RefreshLines(CSoucastky* objects);
  void ReloadActiveView();
  void SelectObject(CDrawObj* obj);

  // ---- what the list window reports
  void OnSelectionChanged(int index);
  void OnDoubleClick();
  void OnDeleteKey();
  // A line was dragged from source onto the insertion mark (-1 none), which stands
  // above its line: the dragged object is put just before the mark line's object.
  void OnDragged(int source, int mark);
  bool CanMoveBackwards() const;
  bool CanMoveForward() const;
  void MoveBackwards();
  void MoveForward();

  const std::vector<ExplorerLine>& GetLines() const { return m_lines; }
  int GetSelection() const { return m_selection; }

 private:
  CDrawObj* Selected() const;
  // The object of a line while the drawing still holds it, else null: objects are replaced
  // (an undo) or deleted before the list is filled again.
  CDrawObj* LiveObject(int line) const;
  void Show();

  IExplorerActions* m_actions = nullptr;
  IExplorerList* m_list = nullptr;
  std::vector<ExplorerLine> m_lines;
  int m_selection = -1;
  bool m_reacting = true;
};
