#pragma once
// The thumbnail view of the symbol palette, without its window: the files of one
// library group as large tiles, in sections by sub-folder, over the group's colour.
// It lays the tiles out for a width, finds the tile under a point, draws itself
// through a CDC (thumbnails through the shared thumbnail painter, which keeps every
// file it has drawn) and carries out what a click or the context menu asks for. What
// needs a window (hiding the popup, a menu, a dialog) it asks of its host.
#include <optional>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"

class CDC;

// What the create-similar dialog starts from and gives back.
struct SimilarRequest {
  CString name;       // the new file's name, without extension
  CString folder;     // its folder, relative to the root
  CString root;       // the library or the drawings folder
  CString fileName;   // the source file
  CString extension;  // without dot
  bool drawings = false;
};

namespace Slon {

class QGroupSymbols;

// What the palette asks of the window that shows it.
class IPaletteHost {
 public:
  virtual ~IPaletteHost() = default;
  virtual void HidePalette() = 0;
  // Shows the menu of (command, translated text) entries at the pointer; the chosen
  // command, 0 when none.
  virtual UINT TrackMenu(const std::vector<std::pair<UINT, CString>>& entries) = 0;
  // Runs the create-similar dialog on the request; true on OK, with the entered name
  // and folder written back into it.
  virtual bool RunCreateSimilar(SimilarRequest& request) = 0;
};

class QSymbolsPalette {
 public:
  static const wchar_t* const kLogSource;
  static constexpr int kDefaultIconSize = 120, kDrawingsIconSize = 210, kSpacingExtra = 40;
  static constexpr int kHeaderHeight = 26, kLabelHeight = 22, kMargin = 6;
  static constexpr COLORREF kTileColor = RGB(255, 255, 192), kTileSelectedColor = RGB(255, 255, 128),
                            kTileEdgeColor = RGB(204, 204, 0);
  // Context-menu commands.
  static constexpr UINT kCmdOpenDrawing = 1258, kCmdSimilarDrawing = 1259, kCmdOpenSymbol = 33018,
                        kCmdSimilarSymbol = 33017, kCmdAddToFavourites = 33040, kCmdDelete = 1253;

  struct Item {
    CString text;     // the file name without its extension
    int type = 0;     // the file-type id of its extension
    int section = 0;  // the index of its subgroup
    CRect tile;       // where its tile lies, in content coordinates
  };
  struct Section {
    CString header;
    int top = 0;  // content coordinate of its header
  };

  QSymbolsPalette();

  void SetHost(IPaletteHost* host) { m_host = host; }
  // The folder that paths start from: the library or the drawings folder.
  void SetRoot(const CString& root) { m_root = root; }
  const CString& GetRoot() const { return m_root; }
  // The symbol set the groups were read from (empty: the root), which leads the paths;
  // until the panel says, the set the settings store.
  void SetSymbolSet(const CString& set) { m_set = set; }
  // Drawings show as 210-pixel tiles whatever size is asked.
  void SetDrawingsMode(bool drawings);
  bool GetDrawingsMode() const { return m_drawings; }
  // A size of 0 or less is logged and ignored; true when the size changed.
  bool SetIconSize(int size);
  int GetIconSize() const { return m_iconSize; }

  // Fills the view with the files of the group: one section per subgroup, the file
  // added last first within its section.
  void ShowGroup(const QGroupSymbols* group);
  const CString& GetGroupName() const { return m_groupName; }
  // The name the group shows under: its own, or for the files lying in the listing
  // folder itself (the group ".") that folder's name.
  CString GetGroupTitle() const;
  // The least size of the content that shows one tile with its name whole under its
  // section's heading.
  CSize GetLeastContentSize() const;
  COLORREF GetBackground() const { return m_background; }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  const Item& GetItem(int index) const { return m_items[static_cast<size_t>(index)]; }
  const std::vector<Section>& GetSections() const { return m_sections; }

  // Places sections and tiles for a client width; the height of the content.
  int Layout(int width);
  int GetContentHeight() const { return m_contentHeight; }
  // The item whose tile or label holds the content point, or -1.
  int HitTest(const CPoint& point) const;
  // The item under the pointer is the selected one (hot tracking); true when it changed.
  bool SetHotItem(int index);
  int GetHotItem() const { return m_hot; }
  // The tooltip of an item: its text cut at its last ".".
  CString GetInfoTip(int index) const;

  // Draws the part of the content that the clip rectangle holds (content coordinates).
  void Draw(CDC* dc, const CRect& clip) const;

  // The library-relative path of an item (set, group, sub-folder, name and extension),
  // and the full path below the root.
  CString GetRelativePath(int index) const;
  CString GetFullPath(int index) const;

  // A left click on an item: it becomes the symbol to insert (or, in drawings mode,
  // the diagram opened) and the popup hides; beside the items nothing happens.
  void OnClick(int index);
  // A right click: the context menu of the item and the chosen action.
  void OnContextMenu(int index);
  int GetContextItem() const { return m_contextItem; }

  // The actions of the context menu.
  void OpenItem(int index);
  void CreateSimilar(int index);
  void DeleteItem(int index);

 private:
  CString SetPrefix() const;
  CString SectionHeader(int index) const;

  IPaletteHost* m_host = nullptr;
  CString m_root;
  std::optional<CString> m_set;
  CString m_groupName;
  COLORREF m_background = RGB(255, 255, 255);
  int m_iconSize = kDefaultIconSize;
  bool m_drawings = false;
  int m_contextItem = -1;
  int m_hot = -1;
  int m_contentHeight = 0;
  std::vector<Item> m_items;
  std::vector<Section> m_sections;
};

// The icon size of a slider position of the palette: 60, 72, 86, 104, 124, 150 for
// 1 to 6; any other position is logged and gives 60.
int PaletteIconSize(int position);

}  // namespace Slon
