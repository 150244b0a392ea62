#pragma once
// The symbols panel without its window: the groups of the library (or, in drawings
// mode, of the drawings folder) that its list shows as coloured tiles, and the rules by
// which hovering and clicking the tiles pop up the palette of a group, the hold-off
// during which hovering opens nothing, and the timer that hides the palette once the
// pointer has left it and the panel. What needs a window it asks of its port.
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "shell/ShellHelpers.h"
#include "panels/QGroupsSymbols.h"

namespace Slon {

// What the panel asks of its windows.
class IPanelSymbolsPort {
 public:
  virtual ~IPanelSymbolsPort() = default;
  // Places the palette beside the panel, shows it and fills it with the group.
  virtual void ShowPalette(int group) = 0;
  virtual void HidePalette() = 0;
  // Whether the pointer lies outside the area of the palette and the panel.
  virtual bool IsPointerOutsidePaletteArea() const = 0;
  // Whether hovering must open nothing now (the library-printing view is active).
  virtual bool IsHoverBlocked() const { return false; }
};

class QPanelSymbols : public ISymbolsPalette {
 public:
  static constexpr UINT kTimer = 14923, kTimerMs = 200;
  static constexpr int kClickHoldOff = 15;

  QPanelSymbols();
  ~QPanelSymbols() override;

  // Before the window exists: a drawings panel browses the drawings folder.
  void SetDrawingsMode(bool drawings);
  bool GetDrawingsMode() const { return m_drawings; }
  void SetPort(IPanelSymbolsPort* port) { m_port = port; }

  // The groups of the symbol set (empty: the root); true when there is none.
  bool FillGroups(const CString& symbolSet);
  QGroupsSymbols& GetGroups() { return m_groups; }
  bool IsLibraryEmpty() const { return m_libraryEmpty; }
  // The first-level folders of the library that are symbol sets, and the index of the
  // one the settings name (by prefix, ignoring case); -1 when none matches.
  static std::vector<CString> ListSymbolSets(const CString& root);
  static int FindStoredSet(const std::vector<CString>& sets, const CString& stored);

  // The pointer entered the tile of group k.
  void OnHover(int k);
  // A left click on the tile of group k: its palette at once, and a hold-off.
  void OnClick(int k);
  // One tick of the panel's timer.
  void OnTimer();
  // Whether the ticks have anything to do: a hold-off counting down, or a palette to
  // hide once the pointer leaves it. The window's timer runs only then.
  bool NeedsTimer() const { return m_holdOff > 0 || m_paletteShown; }
  bool IsPaletteShown() const { return m_paletteShown; }
  void SetPaletteShown(bool shown) { m_paletteShown = shown; }
  void HidePalette();

  // ISymbolsPalette
  void SuppressPopup(int count) override { m_holdOff = count; }
  void ResetHoverHistory(int value) override;
  int GetHoldOff() const { return m_holdOff; }
  const std::vector<int>& GetHoverRecord() const { return m_hover; }

  // Where the palette goes beside the panel: its rectangle relative to the main
  // window's top-left corner, and the area (palette and panel) in which it stays.
  static CRect PlacePalette(const CRect& mainWindow, const CRect& panel, CRect& area);

 private:
  void Show(int k);

  IPanelSymbolsPort* m_port = nullptr;
  QGroupsSymbols m_groups;
  std::vector<int> m_hover;
  bool m_drawings = false;
  bool m_paletteShown = false;
  bool m_libraryEmpty = true;
  int m_holdOff = 0;
};

}  // namespace Slon
