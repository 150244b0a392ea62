#pragma once
// The window of the symbols panel: the groups of the library as coloured tiles with
// up to four thumbnails each (drawn through the program's CDC), the symbol-set choice,
// the search button and, when no library is found, a hint that lets the user choose
// the library folder. Hovering and clicking the tiles pops up the group's palette
// beside the panel (the rules are QPanelSymbols'); it owns that popup.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/vlbox.h>
#include <wx/weakref.h>

#include "panels/QPanelSymbols.h"

namespace Slon {

class QDlgPalette;

// The list of group tiles.
class QListSymbols : public wxVListBox {
 public:
  static constexpr int kId = 1188, kItemHeight = 40, kMargin = 3, kThumbs = 4, kThumbCell = 34, kThumbStep = 39;

  QListSymbols(wxWindow* parent, QPanelSymbols& panel);
  void Refill();
  int GetTileHeight() const { return m_height; }
  // The toolkit's colours and font of a list, learnt once (see QListBoxWithKeyboard).
  wxVisualAttributes GetDefaultAttributes() const override;

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
  void OnMotion(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnWheel(wxMouseEvent& event);

  QPanelSymbols& m_panel;
  int m_height = kItemHeight;
  bool m_showNames = true;
  int m_lastHovered = 9999;
};

class QPanelSymbolsWnd : public wxPanel, public IPanelSymbolsPort {
 public:
  static constexpr int kIdSets = 1200, kIdSearch = 1379, kIdHint = 1211;
  static constexpr unsigned kCmdNewFolder = 32988;

  QPanelSymbolsWnd(wxWindow* parent, bool drawings);
  ~QPanelSymbolsWnd() override;

  // Refills the symbol-set choice, then the groups.
  void Reload();
  // The folder chosen through the hint of an empty panel: the library, or in drawings
  // mode the drawings folder; the panel then refills.
  void UseChosenFolder(const CString& folder);
  QPanelSymbols& GetLogic() { return m_logic; }
  bool IsTimerRunning() const { return m_timer.IsRunning(); }
  QDlgPalette* GetPalette() const { return m_palette.get(); }
  QListSymbols* GetList() const { return m_list; }
  wxStaticText* GetHint() const { return m_hint; }
  wxToolBar* GetToolbar() const { return m_toolbar; }
  // The symbol-set list; null when symbol sets were off as the panel was made.
  wxChoice* GetSets() const { return m_sets; }

  // IPanelSymbolsPort
  void ShowPalette(int group) override;
  void HidePalette() override;
  bool IsPointerOutsidePaletteArea() const override;
  // While the library catalogue is active, hovering opens no palette.
  bool IsHoverBlocked() const override;

 private:
  void FillSymbolSets();
  void FillGroups();
  void OnSetChosen();
  void OnSearch();
  void OnHintClicked();
  // A new folder of the drawings folder, named in the add-folder dialog.
  void OnNewFolder();
  void OnSize(wxSizeEvent& event);

  QPanelSymbols m_logic;
  wxWeakRef<QDlgPalette> m_palette;
  QListSymbols* m_list = nullptr;
  wxChoice* m_sets = nullptr;
  wxButton* m_search = nullptr;
  wxToolBar* m_toolbar = nullptr;
  wxStaticText* m_hint = nullptr;
  wxTimer m_timer;
  CRect m_area;  // screen coordinates
};

}  // namespace Slon
