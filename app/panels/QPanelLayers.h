#pragma once
// The layers panel without its window: the layers of the active drawing (the current
// page of a diagram, or a symbol), each with its visibility, the current one selected.
// Choosing a line makes that layer current; the tool bar adds, renames, deletes and
// moves layers; a double click or F2 renames; ticking or clearing a line's box shows
// or hides that line's layer. The list window mirrors the lines through ILayersList.
//
// The panel works on the document of the active drawing view and owns nothing of it.
// While its list exists, GetInstance gives the one panel.
#include <vector>

#include "CString.h"

class CDocument;
class MyDoc;
class QCommonView;
class QDocShared;

struct LayerLine {
  CString name;
  bool visible = true;
  bool operator==(const LayerLine&) const = default;
};

class ILayersList {
 public:
  virtual ~ILayersList() = default;
  virtual void ShowLayers(const std::vector<LayerLine>& lines, int selection) = 0;
  virtual int GetSelection() const = 0;
  // Selects a line (-1: none) without reporting it.
  virtual void SetSelection(int index) = 0;
  virtual void ShowLayerPreview(int index) = 0;
};

class QPanelLayers {
 public:
  static constexpr unsigned kCmdUp = 33005, kCmdDown = 33006, kCmdAdd = 32988, kCmdRename = 32991,
                            kCmdDelete = 32989;
  static const wchar_t* const kLogSource;

  QPanelLayers();
  ~QPanelLayers();
  QPanelLayers(const QPanelLayers&) = delete;
  QPanelLayers& operator=(const QPanelLayers&) = delete;

  static QPanelLayers* GetInstance();
  // Refills the list for the document when the list exists.
  static void UpdateForDocument(CDocument* doc);

  void AttachList(ILayersList* list);

  // The list anew from the document (null or without layers: empty).
  void Refill(MyDoc* doc);
  // Refills when the active drawing, its page, its layers or its current layer changed.
  void FollowActiveView();

  bool IsEnabled(unsigned command) const;
  void Execute(unsigned command);

  // ---- what the list reports
  void OnSelectionChanged(int index);
  void OnDoubleClick();
  // The box of the line was ticked or cleared: that line's layer is shown or hidden.
  void OnCheckChanged(int line, bool visible);

  const std::vector<LayerLine>& GetLines() const { return m_lines; }

 private:
  void AddOrRename(bool rename);
  void DeleteLayer();
  void MoveLayer(bool up);
  int Selection() const;

  ILayersList* m_list = nullptr;
  MyDoc* m_shownDoc = nullptr;
  const QDocShared* m_shownModel = nullptr;
  std::vector<LayerLine> m_lines;
  int m_shownCurrent = -1;
};
