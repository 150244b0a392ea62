#include "MainFrm.h"

#include "shell/FrameDockArt.h"
#include "shell/FramePaintFilter.h"

#include <wx/aui/auibar.h>
#include <wx/aui/dockart.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/scrolwin.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

#ifdef __WXGTK__
#include <glib-object.h>
#endif

#include "CAppCore.h"
#include "CCmdUI.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CView.h"
#include "ChildFrm.h"
#include "ColoredStatusBar.h"
#include "dlg/QDlgCableManager.h"
#include "dlg/QDlgSearch.h"
#include "electrical/CElem.h"
#include "CommandIds.h"
#include "CommandIcons.h"
#include "CommandTables.h"
#include "FileSys.h"
#include "IShellUi.h"
#include "PaneLayout.h"
#include "panels/ExplorerWnd.h"
#include "panels/QPanelLayersWnd.h"
#include "panels/QPanelPagesWnd.h"
#include "panels/PropertiesContext.h"
#include "panels/PropertiesPane.h"
#include "panels/PropertiesPaneWnd.h"
#include "views/MyDoc.h"
#include "Profile.h"
#include "QDocsIterator.h"
#include "QIconTheme.h"
#include "ShellHelpers.h"
#include "WxUiHelpers.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "documents/QuickPainter.h"
#include "panels/QAttributesCache.h"
#include "panels/QElemsView.h"
#include "panels/QFavViewWnd.h"
#include "panels/QPanelSymbolsWnd.h"
#include "panels/QSearchManager.h"
#include "QFontsCache.h"
#include "tools/PlaceTools.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/QVnqDoc.h"
#include "dlg/QDlgVnq.h"
#include "panels/QStyles.h"

const char CMainFrame::kCentrePane[] = "documents";

namespace {

const wchar_t kLayoutSection[] = L"Layout";
const wchar_t kBarState[] = L"barState2";
const wchar_t kPanesState[] = L"panes.12.2.5";
// Pictures of toolbar buttons (Breeze's toolbar size), and of menu entries and pane captions.
constexpr int kToolIconSize = 22, kMenuIconSize = 16;

wxString Menu(const wchar_t* key) {
  // A translated caption is cut at a tab: what follows would be read as a shortcut.
  wxString text = QTranslator::GetTranslator()->TranslateMenuString(key).GetString();
  return text.BeforeFirst('\t');
}
// A pane's or bar's caption: the menu caption without its mnemonic "&".
wxString Caption(const wchar_t* key) { return wxStripMenuCodes(Menu(key), wxStrip_Mnemonics); }
wxString Str(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key).GetString(); }

// The shortcut shown after a command's caption: its first key of the drawing table
// that wx can take in a menu label.
wxString ShortcutOf(unsigned command) {
  for (const auto& a : CommandTables::AccelTable(2))
    if (a.command == command && CommandTables::IsMenuAccel(a)) return wxString(CommandTables::AccelText(a));
  return {};
}

// A toolbar button's tooltip: its caption and its key, "Save (Ctrl+S)"; the key of
// the menu label when there is one, else the plain key that chooses the command.
wxString TooltipOf(unsigned command, const wxString& caption) {
  wxString key = ShortcutOf(command);
  if (key.empty())
    for (const auto& a : CommandTables::AccelTable(2))
      if (a.command == command) {
        key = wxString(CommandTables::AccelText(a));
        break;
      }
  return key.empty() ? caption : caption + " (" + key + ")";
}

// GTK shows a menu entry's picture only where the desktop's settings ask for pictures
// in menus, which most leave off: ours always show.
void ShowMenuPicture(wxMenuItem* item) {
#ifdef __WXGTK__
  if (item->GetBitmapBundle().IsOk() && item->GetMenuItem())
    g_object_set(G_OBJECT(item->GetMenuItem()), "always-show-image", TRUE, nullptr);
#else
  (void)item;
#endif
}

// A CCmdUI over wx's update event.
class CWxCmdUI : public CCmdUI {
 public:
  CWxCmdUI(UINT id, wxUpdateUIEvent& event) : CCmdUI(id), m_event(event) {}
  void Enable(bool on) override {
    CCmdUI::Enable(on);
    m_event.Enable(on);
  }
  // An indeterminate state (2) shows as not ticked: menus and tool buttons have no third look.
  void SetCheck(int check) override {
    m_checkSet = true;
    const bool windowEntry = m_nID >= Cmd::WindowListFirst && m_nID <= Cmd::WindowListLast;
    if (CommandTables::IsCheckable(m_nID) || windowEntry) m_event.Check(check == 1);
  }
  void SetText(const CString& text) override { m_event.SetText(wxString(text.GetString())); }
  // The toolkit ticks a tickable entry itself when it is chosen: an entry whose state no
  // handler gave shows no tick, as every entry without one does.
  void ClearUnsetCheck() {
    if (!m_checkSet && CommandTables::IsCheckable(m_nID)) m_event.Check(false);
  }

 private:
  wxUpdateUIEvent& m_event;
  bool m_checkSet = false;
};

void AddItems(wxMenu* menu, const std::vector<CommandTables::MenuEntry>& items, wxMenu** recent, wxMenu** windows) {
  using E = CommandTables::MenuEntry;
  for (const E& e : items) {
    switch (e.kind) {
      case E::Separator: menu->AppendSeparator(); break;
      case E::SubMenu: {
        auto* sub = new wxMenu;
        AddItems(sub, e.items, recent, windows);
        menu->AppendSubMenu(sub, Menu(e.caption));
        break;
      }
      case E::RecentFiles: {
        auto* sub = new wxMenu;
        wxMenuItem* item = menu->AppendSubMenu(sub, Menu(e.caption));
        if (e.greyed) item->Enable(false);
        if (recent) *recent = sub;
        break;
      }
      case E::WindowList:
        if (windows) *windows = menu;
        break;
      case E::Command: {
        wxString label = Menu(e.caption);
        const wxString shortcut = ShortcutOf(e.command);
        if (!shortcut.empty()) label += "\t" + shortcut;
        const wxItemKind kind = CommandTables::IsCheckable(e.command) ? wxITEM_CHECK : wxITEM_NORMAL;
        auto* item = new wxMenuItem(menu, WxId(e.command), label, wxString(), kind);
        // The picture left of the entry; an entry with a tick shows the tick instead.
        if (kind == wxITEM_NORMAL && CommandTables::IconOf(e.command))
          item->SetBitmap(QIconTheme::Get().ForCommand(e.command, kMenuIconSize));
        menu->Append(item);
        ShowMenuPicture(item);
        // Further keys of the same command.
        bool first = true;
        for (const auto& a : CommandTables::AccelTable(2)) {
          if (a.command != e.command || !CommandTables::IsMenuAccel(a)) continue;
          if (first) {
            first = false;
            continue;
          }
          if (wxAcceleratorEntry* acc = wxAcceleratorEntry::Create("\t" + wxString(CommandTables::AccelText(a)))) {
            item->AddExtraAccel(*acc);
            delete acc;
          }
        }
        break;
      }
    }
  }
}

// Every modal dialog of the program, whoever opens it: while one is up, no object of the
// drawing stays emphasised under a pointer that has gone to the dialog; once the last one
// has closed, the keyboard is where the frame's shortcuts reach it. A dialog's controls, or
// a pane's editor that the dialog's outcome closed, may have held it: then the keys went
// nowhere until a click on the drawing.
class DialogWatch : public wxModalDialogHook {
 public:
  explicit DialogWatch(CMainFrame* frame) : m_frame(frame) { Register(); }
  ~DialogWatch() override { Unregister(); }

 protected:
  int Enter(wxDialog*) override {
    if (auto* view = dynamic_cast<QCommonView*>(::GetActiveView())) view->ClearToolHilite();
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {
    // After the dialog has gone from the screen and its window has let the keyboard go.
    CMainFrame* frame = m_frame;
    frame->CallAfter([frame] { frame->KeepKeyboardInReach(); });
  }

 private:
  CMainFrame* m_frame;
};

// A window's colours and font as the toolkit gives them, what it leaves out filled in as a
// window asked for its font or colours falls back on (a plain window's, looked up anew each
// time too): kept, they make no theme look-ups at each paint.
wxVisualAttributes WithClassDefaults(wxVisualAttributes a) {
  const wxVisualAttributes window = wxWindow::GetClassDefaultAttributes();
  if (!a.font.IsOk()) a.font = window.font;
  if (!a.colFg.IsOk()) a.colFg = window.colFg;
  if (!a.colBg.IsOk()) a.colBg = window.colBg;
  return a;
}

// The document tabs. While tiling, each split-off row of tabs takes an equal share of the
// area instead of the notebook's half-then-180-pixel sizes.
class DocumentNotebook : public wxAuiNotebook {
 public:
  using wxAuiNotebook::wxAuiNotebook;
  size_t m_tileCount = 0;

  // Learnt once (see WithClassDefaults): the tabs paint at every repaint of the drawing.
  wxVisualAttributes GetDefaultAttributes() const override {
    static const wxVisualAttributes attributes = WithClassDefaults(wxAuiNotebook::GetDefaultAttributes());
    return attributes;
  }

 protected:
  wxSize CalculateNewSplitSize() override {
    if (m_tileCount < 2) return wxAuiNotebook::CalculateNewSplitSize();
    const wxSize area = GetClientSize();
    return wxSize(area.x / static_cast<int>(m_tileCount), area.y / static_cast<int>(m_tileCount));
  }
};

}  // namespace

int CMainFrame::PaneFloor(const wxWindow* frame) { return frame->FromDIP(100); }

// The panes stacked on the left and the right each get room inside the frame: where a
// side is shorter than its panes' least heights together (with their captions), the
// least heights shrink alike, so that a pane shown there is not pushed off the frame
// or under its neighbours; with room again they are whole. A pane is never squeezed
// below what its controls need (its floor: a toolbar and a list with room for its
// scroll bar): where the side cannot give every pane its floor, its last panes go into
// a column of their own beside it, for as long as the side is short and the drawing
// keeps a useful width. True when anything changed.
bool CMainFrame::FitPanesToSides() {
  const wxAuiPaneInfo& centre = m_aui.GetPane(kCentrePane);
  if (!centre.IsOk() || centre.rect.height <= 0) return false;
  const int room = centre.rect.height;
  wxAuiDockArt* art = m_aui.GetArtProvider();
  const int border = 2 * art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
  const int perPane = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) + border + art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  auto floorOf = [this](int least) { return std::min(least, std::max(PaneFloor(this), least * 2 / 3)); };
  wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
  std::map<const wxWindow*, std::pair<int, int>> placesBefore;
  for (size_t i = 0; i < panes.GetCount(); ++i)
    placesBefore[panes.Item(i).window] = {panes.Item(i).dock_row, panes.Item(i).dock_pos};
  // The columns are worked out anew each time: the panes moved aside go home first.
  SendOverflowHome();
  m_overflowHome.clear();
  std::map<std::pair<int, int>, std::map<int, std::vector<wxAuiPaneInfo*>>> sides;
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    wxAuiPaneInfo& pane = panes.Item(i);
    if (!pane.IsShown() || !pane.IsDocked() || pane.IsToolbar() || !m_leastHeights.count(pane.window)) continue;
    if (pane.dock_direction != wxAUI_DOCK_LEFT && pane.dock_direction != wxAUI_DOCK_RIGHT) continue;
    sides[{pane.dock_direction, pane.dock_layer}][pane.dock_row].push_back(&pane);
  }
  // The width of a column of these panes.
  auto widthOf = [&](const std::vector<wxAuiPaneInfo*>& column) {
    int width = 0;
    for (const wxAuiPaneInfo* pane : column) width = std::max({width, pane->best_size.x, pane->min_size.x});
    return width + border;
  };
  // The drawing's width with the panes at home; a column more is made while it keeps a
  // useful width.
  int centreWidth = GetClientSize().x;
  for (const auto& [side, rows] : sides)
    for (const auto& [number, column] : rows) centreWidth -= widthOf(column);
  const int leastCentre = FromDIP(360);
  bool changed = false;
  for (auto& [side, rows] : sides) {
    for (auto row = rows.begin(); row != rows.end(); ++row) {
      std::vector<wxAuiPaneInfo*>& stack = row->second;
      std::sort(stack.begin(), stack.end(), [](const wxAuiPaneInfo* a, const wxAuiPaneInfo* b) {
        return a->dock_pos < b->dock_pos;
      });
      auto floors = [&] {
        int sum = perPane * static_cast<int>(stack.size());
        for (const wxAuiPaneInfo* pane : stack) sum += floorOf(m_leastHeights.at(pane->window));
        return sum;
      };
      while (stack.size() > 1 && floors() > room) {
        std::vector<wxAuiPaneInfo*>& next = rows[row->first + 1];
        wxAuiPaneInfo* last = stack.back();
        if (next.empty() && centreWidth - widthOf({last}) < leastCentre) break;
        if (next.empty()) centreWidth -= widthOf({last});
        stack.pop_back();
        // Its place at home (a pane moved on again keeps the first).
        if (!m_overflowHome.count(last->window)) m_overflowHome[last->window] = {last->dock_row, last->dock_pos};
        last->Row(row->first + 1);
        // Into the next column, before the panes already there, in its order.
        next.insert(next.begin(), last);
        for (size_t i = 0; i < next.size(); ++i) next[i]->Position(static_cast<int>(i));
      }
    }
    for (auto& [number, stack] : rows) {
      int wanted = 0, floors = 0;
      for (const wxAuiPaneInfo* pane : stack) {
        wanted += m_leastHeights.at(pane->window);
        floors += floorOf(m_leastHeights.at(pane->window));
      }
      const int free = std::max(0, room - perPane * static_cast<int>(stack.size()));
      // Each pane keeps its floor and gets its share of the rest. A frame too small for
      // another column squeezes its panes further, so that they still show inside it,
      // each beside the others.
      const bool floorsFit = floors <= free;
      int floorSum = 0;
      for (const wxAuiPaneInfo* pane : stack)
        floorSum += floorsFit ? floorOf(m_leastHeights.at(pane->window)) : FromDIP(40);
      for (wxAuiPaneInfo* pane : stack) {
        const int least = m_leastHeights.at(pane->window);
        const int floor = floorsFit ? floorOf(least) : FromDIP(40);
        const int above = wanted - floorSum;
        const int height = wanted <= free || wanted <= 0 ? least
                           : above <= 0 || free <= floorSum
                               ? floor
                               : floor + (least - floor) * (free - floorSum) / above;
        if (pane->min_size.y != height) {
          pane->MinSize(pane->min_size.x, height);
          changed = true;
        }
      }
    }
  }
  for (size_t i = 0; i < panes.GetCount(); ++i)
    if (placesBefore[panes.Item(i).window] != std::make_pair(panes.Item(i).dock_row, panes.Item(i).dock_pos))
      changed = true;
  return changed;
}

void CMainFrame::SendOverflowHome() {
  // The docking manager numbers the places of a column anew at each layout (0, 1, 2 ...):
  // a pane shown there since, or one that stayed, may have the number a pane moved aside
  // had. The panes moved aside go back after those that stayed, in their order there, so
  // that no two share a place (in the layout kept for the next start too).
  std::vector<std::pair<std::pair<int, int>, const wxWindow*>> homes;
  for (const auto& [window, home] : m_overflowHome) homes.push_back({home, window});
  std::sort(homes.begin(), homes.end());
  std::set<const wxWindow*> back;
  wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
  for (const auto& [home, window] : homes) {
    wxAuiPaneInfo& pane = m_aui.GetPane(const_cast<wxWindow*>(window));
    if (!pane.IsOk()) continue;
    int last = -1;
    for (size_t i = 0; i < panes.GetCount(); ++i) {
      const wxAuiPaneInfo& other = panes.Item(i);
      if (other.window == window || other.dock_direction != pane.dock_direction ||
          other.dock_layer != pane.dock_layer || other.dock_row != home.first)
        continue;
      if (m_overflowHome.count(other.window) && !back.count(other.window)) continue;
      last = std::max(last, other.dock_pos);
    }
    pane.Row(home.first).Position(std::max(home.second, last + 1));
    back.insert(window);
  }
}

// Lays the panes out, and again when their sides had to give up room.
void CMainFrame::UpdatePanes() {
  m_aui.Update();
  if (FitPanesToSides()) m_aui.Update();
}

static void ListWindowsInMenu(wxMenu* menu, std::vector<wxMenuItem*>& items, const wxAuiNotebook* notebook);

// The main window's first size: 1200 by 800 pixels, or less on a screen whose work area
// is smaller, so that the status bar and the panes' bottoms are on the screen. The
// desktop places a window that fits.
static wxSize FirstSize() {
  const wxRect area = ScreenWorkArea();
  return wxSize(std::min(1200, area.width), std::min(800, area.height));
}

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, "Kestrova", wxDefaultPosition, FirstSize()),
      m_autoScrollTimer(this), m_autosaveTimer(this), m_searchHintTimer(this) {
  SetIcons(QIconTheme::Get().AppIcons());
  m_aui.SetManagedWindow(this);
  m_aui.SetArtProvider(new CFrameDockArt);
  m_paintFilter = std::make_unique<CFramePaintFilter>(this);
  m_notebook = new DocumentNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                     wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_WINDOWLIST_BUTTON);
  m_aui.AddPane(m_notebook, wxAuiPaneInfo().Name(kCentrePane).CenterPane().PaneBorder(false));
  // The list of the tabs (the button at the right of the strip) numbers its entries from
  // 1000: they name no commands, and the command routing would grey them all. Their
  // update events end here, every entry enabled.
  m_notebook->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) {
    auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
    if (!menu || !dynamic_cast<wxAuiTabCtrl*>(menu->GetInvokingWindow())) event.Skip();
  });
  BuildMenuBar();
  BuildToolbars();
  BuildStatusBar();
  InitDockingPanes();
  BuildSymbolPanes();
  m_rasterAuto = QSettings::GetInstance()->GetUseAutoSnap() != 0;
  m_aui.Update();
  m_defaultPerspective = m_aui.SavePerspective().ToStdString();
  MakeShownPaneWindows();

  // The font boxes and the popups are always there to use.
  OnUpdateCommandUIRange(Cmd::PopupFile, Cmd::PopupHelp, [](CCmdUI* ui) { ui->Enable(true); });
  for (UINT id : {Cmd::FontNameBox, Cmd::FontSizeBox}) OnUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(true); });
  // The zoom and raster boxes show the active drawing window's values (its activation
  // writes them); without such a window they stand empty and disabled.
  OnUpdateCommandUI(Cmd::ZoomBox, [this](CCmdUI* ui) {
    const bool drawing = dynamic_cast<QZoomingView*>(::GetActiveView()) != nullptr;
    if (!drawing && m_zoomBox && !m_zoomBox->GetValue().empty()) m_zoomBox->ChangeValue(wxString());
    ui->Enable(drawing);
  });
  OnUpdateCommandUI(Cmd::RasterBox, [this](CCmdUI* ui) {
    const bool drawing = dynamic_cast<QZoomingView*>(::GetActiveView()) != nullptr;
    if (!drawing && m_rasterBox && !m_rasterBox->GetValue().empty()) m_rasterBox->ChangeValue(wxString());
    ui->Enable(drawing && !m_rasterAuto);
  });
  OnCommand(Cmd::RasterAuto, [this] {
    m_rasterAuto = !m_rasterAuto;
    QSettings::GetInstance()->SetUseAutoSnap(m_rasterAuto ? 1 : 0);
    InvalidateActiveView();
  });
  OnUpdateCommandUI(Cmd::RasterAuto, [this](CCmdUI* ui) {
    ui->Enable(true);
    ui->SetCheck(m_rasterAuto ? 1 : 0);
  });
  OnCommand(Cmd::RefreshItems, [this] { RefreshLibraryPanes(); });
  OnCommand(Cmd::CableManager, [this] { QDlgCableManager::Open(this); });
  OnUpdateCommandUI(Cmd::CableManager, [](CCmdUI* ui) { ui->Enable(true); });
  OnCommand(Cmd::ResetPanels, [] {
    QSettings::GetInstance()->SetSkipLoadPanels(1);
    ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_please_restart_program"), MB_OK);
  });
  OnCommandRange(Cmd::WindowListFirst, Cmd::WindowListLast, [this](UINT id) {
    const size_t index = id - Cmd::WindowListFirst;
    if (index < m_notebook->GetPageCount()) m_notebook->SetSelection(index);
  });
  OnUpdateCommandUIRange(Cmd::WindowListFirst, Cmd::WindowListLast, [this](CCmdUI* ui) {
    const int index = static_cast<int>(ui->m_nID - Cmd::WindowListFirst);
    ui->Enable(true);
    ui->SetCheck(index == m_notebook->GetSelection() ? 1 : 0);
  });
  OnCommand(Cmd::WindowTileHorz, [this] { TileWindows(wxBOTTOM); });
  OnCommand(Cmd::WindowTileVert, [this] { TileWindows(wxRIGHT); });
  OnCommand(Cmd::WindowCascade, [this] { GatherWindows(); });
  OnCommand(Cmd::WindowNew, [this] { NewWindowOfActiveDocument(); });
  OnUpdateCommandUI(Cmd::WindowNew, [this](CCmdUI* ui) {
    CChildFrame* child = GetActiveChild();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    ui->Enable(doc && doc->GetDocTemplate());
  });
  OnUpdateCommandUIRange(Cmd::WindowCascade, Cmd::WindowTileVert, [this](CCmdUI* ui) {
    ui->Enable(m_notebook->GetPageCount() > 1);
  });
  OnCommand(Cmd::WindowCloseAll, [] {
    if (CAppCore* app = CAppCore::Get(); app && app->GetDocManager().SaveAllModified())
      app->GetDocManager().CloseAllDocuments();
  });

  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_MENU_OPEN, &CMainFrame::OnMenuOpen, this);
  // The docking manager has laid the panes out for the new size first.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    if (FitPanesToSides()) m_aui.Update();
  });
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    // Once the frame shows and its layout settled, each toolbar paints once.
    if (!m_barsHeldUntilShown.empty() && IsShownOnScreen()) {
      for (wxWindow* bar : m_barsHeldUntilShown)
        if (bar && bar->IsFrozen()) bar->Thaw();
      m_barsHeldUntilShown.clear();
    }
    ListWindowsInMenu(m_windowMenu, m_windowItems, m_notebook);
    // The setting changes through an event (the settings sheet, Ctrl+K): the idle time
    // after it starts or stops the timer.
    SyncAutoScrollTimer();
    event.Skip();
  });
  m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrame::OnPageChanged, this);
  m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CMainFrame::OnPageClose, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent& e) {
    if (&e.GetTimer() == &m_autoScrollTimer) AutoScrollAtEdge();
    if (&e.GetTimer() == &m_autosaveTimer) AutosaveTick();
    if (&e.GetTimer() == &m_searchHintTimer) SearchHintTick();
  });
  SyncAutoScrollTimer();
  m_autosaveTimer.Start(kAutoSaveMs);
  m_searchHintTimer.Start(kSearchHintMs);
  // View > Panels and the panes bar: a hidden pane is shown, a shown one hidden.
  OnCommandRange(Cmd::PaneFirst, Cmd::PaneLast, [this](UINT id) {
    if (!IsPaneShown(id)) {
      OnShowPane(id);
      return;
    }
    SetPaneShown(id, false);
    // Hidden by hand, the IC pane gives back the panes it had put aside.
    if (id == kPaneIc) {
      for (unsigned aside : m_panesAsideForIc) SetPaneShown(aside, true);
      m_panesAsideForIc.clear();
    }
    UpdatePanes();
    MakeShownPaneWindows();
  });
  OnUpdateCommandUIRange(Cmd::PaneFirst, Cmd::PaneLast, [this](CCmdUI* ui) {
    // Enabled for the panes the frame has, ticked while the pane is shown.
    const auto pane = std::find_if(m_panes.begin(), m_panes.end(), [ui](const DockingPane& p) { return p.id == ui->m_nID; });
    ui->Enable(pane != m_panes.end());
    ui->SetCheck(pane != m_panes.end() && m_aui.GetPane(pane->holder).IsShown() ? 1 : 0);
  });
  SetMainFrameWnd(this);
  SetZoomBoxes(this);
  SetViewPanes(this);
  m_dialogWatch = std::make_unique<DialogWatch>(this);
}

CMainFrame::~CMainFrame() {
  m_dialogWatch.reset();
  if (GetMainFrameWnd() == this) SetMainFrameWnd(nullptr);
  if (GetZoomBoxes() == this) SetZoomBoxes(nullptr);
  if (&ViewPanes() == this) SetViewPanes(nullptr);
  m_autoScrollTimer.Stop();
  m_autosaveTimer.Stop();
  m_searchHintTimer.Stop();
  // The document windows go while the frame is still whole: each tells the frame it is gone.
  if (m_notebook) m_notebook->DeleteAllPages();
  if (m_paintFilter) m_paintFilter->Detach();
  m_aui.UnInit();
}

void CMainFrame::BuildMenuBar() {
  auto* bar = new wxMenuBar;
  for (const auto& popup : CommandTables::FullMenu()) {
    auto* menu = new wxMenu;
    AddItems(menu, popup.items, &m_recentMenu, &m_windowMenu);
    bar->Append(menu, Menu(popup.caption));
  }
  SetMenuBar(bar);
  m_windowItems.clear();
  RebuildRecentMenu();
}

// Where a toolbar docks at the top: its row and its place in the row. Two rows hold
// all six bars whole in the frame's first width: the standard bar with the aligning
// buttons, then the tools with the dimensions, the order and the panes.
static wxAuiPaneInfo ToolbarPlace(const std::string& name, size_t index) {
  static const std::map<std::string, std::pair<int, int>> places = {
      {"Standard", {0, 0}}, {"Align", {0, 1}}, {"Tools", {1, 0}}, {"Dim", {1, 1}}, {"Order", {1, 2}}, {"Panes", {1, 3}}};
  const auto it = places.find(name);
  const auto [row, position] = it != places.end() ? it->second : std::pair{2, static_cast<int>(index)};
  return wxAuiPaneInfo().Name(name).ToolbarPane().Top().Row(row).Position(position);
}

void CMainFrame::BuildToolbars() {
  size_t index = 0;
  for (const auto& def : CommandTables::Toolbars()) {
    auto* tb = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE);
    // Buttons close together, as toolbars of pictures are: a 26-pixel button a pixel apart.
    tb->SetToolBorderPadding(tb->FromDIP(2));
    tb->SetToolPacking(tb->FromDIP(1));
    for (unsigned cmd : def.items) {
      if (cmd == 0) {
        tb->AddSeparator();
      } else if (cmd == Cmd::ZoomBox || cmd == Cmd::RasterBox) {
        const bool zoom = cmd == Cmd::ZoomBox;
        wxArrayString items;
        for (const wchar_t* s : zoom ? std::vector<const wchar_t*>{L"  10%", L"  25%", L"  35%", L"  50%", L"  75%",
                                                                    L" 100%", L" 150%", L" 200%", L" 300%", L" 500%",
                                                                    L"1000%", L"3000%"}
                                     : std::vector<const wchar_t*>{L" 0.1 mm", L" 0.2 mm", L" 0.5 mm", L" 1.0 mm",
                                                                    L" 2.0 mm", L" 4.0 mm", L" 5.0 mm", L"10.0 mm",
                                                                    L"20.0 mm", L"1/10 \"", L"1/5 \"", L"1/4 \"",
                                                                    L"1/3 \"", L"1/2 \"", L"1 \""})
          items.Add(s);
        auto* box = new wxComboBox(tb, WxId(cmd), items[zoom ? 5 : 3], wxDefaultPosition, wxSize(zoom ? 96 : 110, -1),
                                   items, wxTE_PROCESS_ENTER);
        box->SetToolTip(zoom ? Str(L"ids_zoom") : Menu(L"ids_raster"));
        tb->AddControl(box, zoom ? Str(L"ids_zoom") : Menu(L"ids_raster"));
        (zoom ? m_zoomBox : m_rasterBox) = box;
        // A value chosen from the list, or typed and confirmed with Enter, goes to the
        // active view as the box's command.
        box->Bind(wxEVT_COMBOBOX, [this, cmd](wxCommandEvent&) { OnBoxCommand(cmd); });
        box->Bind(wxEVT_TEXT_ENTER, [this, cmd](wxCommandEvent&) { OnBoxCommand(cmd); });
      } else if (cmd == Cmd::FontNameBox) {
        m_fontFaceBox = new wxChoice(tb, WxId(cmd), wxDefaultPosition, wxSize(250, -1));
        m_fontFaceBox->SetToolTip(Menu(L"ids_font_face"));
        tb->AddControl(m_fontFaceBox, Menu(L"ids_font_face"));
      } else if (cmd == Cmd::FontSizeBox) {
        m_fontSizeBox = new wxComboBox(tb, WxId(cmd), wxString(), wxDefaultPosition, wxSize(70, -1), 0, nullptr,
                                       wxTE_PROCESS_ENTER);
        // Its text part shows a size such as "10.5" whole beside the box's own button,
        // however wide the desktop draws that button.
        const wxSize whole = m_fontSizeBox->GetSizeFromTextSize(m_fontSizeBox->GetTextExtent("888.8").x);
        if (whole.x > m_fontSizeBox->GetSize().x) m_fontSizeBox->SetInitialSize(wxSize(whole.x, -1));
        m_fontSizeBox->SetToolTip(Menu(L"ids_font_size"));
        tb->AddControl(m_fontSizeBox, Menu(L"ids_font_size"));
      } else {
        const wchar_t* key = CommandTables::BarCaptionOf(cmd);
        wxString label = key ? Menu(key) : wxString();
        label.Replace("&", "");
        tb->AddTool(WxId(cmd), label, QIconTheme::Get().ForCommand(cmd, kToolIconSize), TooltipOf(cmd, label),
                    CommandTables::IsCheckable(cmd) ? wxITEM_CHECK : wxITEM_NORMAL);
      }
    }
    tb->Realize();
    tb->Freeze();
    m_barsHeldUntilShown.emplace_back(tb);
    const std::string name = wxString(def.name).ToStdString();
    m_toolbarNames.push_back(name);
    m_aui.AddPane(tb, ToolbarPlace(name, index++).Caption(Caption(def.caption)));
  }
  CreateFontBar();
}

void CMainFrame::CreateFontBar() {
  if (!m_fontFaceBox || !m_fontSizeBox) return;  // no bar: the font commands stay without one
  m_fontBar.SetOnChanged([this] { ShowFontBar(); });
  m_fontBar.Create(QFontsCache::GetFontNames());
  wxArrayString sizes;
  for (const CString& size : QFontToolBar::SizeEntries()) sizes.Add(wxString(size.GetString()));
  m_fontSizeBox->Set(sizes);
  ShowFontBar();
  m_fontFaceBox->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    m_fontBar.ChooseFace(event.GetSelection());
    OnCmdMsg(QFontToolBar::kCmdFace, CN_COMMAND, nullptr);
  });
  // A size chosen from the list and a size typed reach the view apart: the list gives
  // one undo step, typing one per changed object and keystroke.
  m_fontSizeBox->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
    ++m_fontSizeChoices;
    m_fontSizeChoosing = true;
    CallAfter([this] { m_fontSizeChoosing = false; });
    m_fontBar.ChooseSize(event.GetSelection());
    OnCmdMsg(QFontToolBar::kCmdSize, CN_COMMAND, nullptr);
  });
  m_fontSizeBox->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    // Choosing from the list changes the text too: that change is the list's, whether
    // its event came just before this one or follows it.
    if (m_fontSizeChoosing) return;
    const CString text(event.GetString().wc_str());
    const int choices = m_fontSizeChoices;
    CallAfter([this, text, choices] {
      if (choices != m_fontSizeChoices) return;
      m_fontBar.TypeSize(text);
      if (auto* view = dynamic_cast<QCommonView*>(::GetActiveView())) view->ApplyFontSize(true);
    });
  });
}

void CMainFrame::ShowFontBar() {
  if (!m_fontFaceBox || !m_fontSizeBox) return;
  const auto& faces = m_fontBar.GetFaceEntries();
  if (m_fontFaceBox->GetCount() != faces.size()) {
    wxArrayString names;
    for (const CString& face : faces) names.Add(wxString(face.GetString()));
    m_fontFaceBox->Set(names);
  }
  if (m_fontFaceBox->GetSelection() != m_fontBar.GetFaceSelection()) m_fontFaceBox->SetSelection(m_fontBar.GetFaceSelection());
  const wxString text(m_fontBar.GetSizeText().GetString());
  if (m_fontSizeBox->GetSelection() != m_fontBar.GetSizeSelection() && m_fontBar.GetSizeSelection() >= 0)
    m_fontSizeBox->SetSelection(m_fontBar.GetSizeSelection());
  if (m_fontSizeBox->GetValue() != text) m_fontSizeBox->ChangeValue(text);
}

bool CMainFrame::HasFontBar() { return m_fontBar.IsCreated(); }

void CMainFrame::SetFontBar(const FontBarState& state) {
  if (m_fontBar.IsCreated()) m_fontBar.SetFont(state);
}

QFontToolBar* CMainFrame::GetFontBar() { return m_fontBar.IsCreated() ? &m_fontBar : nullptr; }

void CMainFrame::BuildStatusBar() {
  m_statusBar = new CColoredStatusBarCtrl(this);
  SetStatusBar(m_statusBar);
  ShowStatusPrompt(0);
}

void CMainFrame::TranslateActions() {
  wxMenuBar* bar = GetMenuBar();
  const auto& popups = CommandTables::FullMenu();
  for (size_t i = 0; i < popups.size() && i < bar->GetMenuCount(); ++i) bar->SetMenuLabel(i, Menu(popups[i].caption));
  std::function<void(const std::vector<CommandTables::MenuEntry>&)> walk =
      [&](const std::vector<CommandTables::MenuEntry>& items) {
        for (const auto& e : items) {
          if (e.kind == CommandTables::MenuEntry::SubMenu) walk(e.items);
          if (e.kind != CommandTables::MenuEntry::Command) continue;
          if (wxMenuItem* item = bar->FindItem(WxId(e.command))) {
            wxString label = Menu(e.caption);
            const wxString shortcut = ShortcutOf(e.command);
            if (!shortcut.empty()) label += "\t" + shortcut;
            item->SetItemLabel(label);
          }
        }
      };
  for (const auto& p : popups) walk(p.items);
  const auto& bars = CommandTables::Toolbars();
  for (size_t i = 0; i < bars.size(); ++i) {
    wxAuiPaneInfo& pane = m_aui.GetPane(m_toolbarNames[i]);
    if (pane.IsOk()) pane.Caption(Caption(bars[i].caption));
  }
  for (const DockingPane& p : m_panes) m_aui.GetPane(p.holder).Caption(Caption(p.titleKey));
  m_aui.Update();
}

// ---- document windows -------------------------------------------------------

CChildFrame* CMainFrame::CreateChildFrame() {
  auto* child = new CChildFrame(this);
  m_notebook->AddPage(child, wxString(), false);
  return child;
}

CChildFrame* CMainFrame::GetActiveChild() const {
  const int sel = m_notebook->GetSelection();
  return sel == wxNOT_FOUND ? nullptr : dynamic_cast<CChildFrame*>(m_notebook->GetPage(sel));
}

CFrameWnd* CMainFrame::GetActiveFrame() {
  CChildFrame* child = GetActiveChild();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

void CMainFrame::ActivateChild(CChildFrame* child) {
  child->ShowViewWindow();
  const int index = m_notebook->GetPageIndex(child);
  if (index != wxNOT_FOUND && m_notebook->GetSelection() != index) m_notebook->SetSelection(index);
  // The notebook's first page is selected as it is added, before its view exists: no
  // change of page says that it became active.
  if (child == GetActiveChild()) ShowPanesOfKind(child->GetActiveView());
  OnUpdateFrameTitle(true);
}

void CMainFrame::ShowPanesOfKind(CView* view) {
  // An IC symbol's window shows the IC pane itself (its view fills the form); every other
  // window, and none, has the panes of the drawings.
  if (view && dynamic_cast<QVnqDoc*>(view->GetDocument())) return;
  if (QDlgVnq* form = GetIcForm()) form->SetDocument(nullptr);
  HideIcPane();
}

void CMainFrame::CloseChild(CChildFrame* child) {
  const int index = m_notebook->GetPageIndex(child);
  if (index != wxNOT_FOUND)
    m_notebook->DeletePage(index);
  else
    child->Destroy();
}

void CMainFrame::OnChildGone(CChildFrame*) {
  CallAfter([this] {
    OnUpdateFrameTitle(true);
    if (GetActiveChild()) return;
    // No window is left to own the page and the pointer's place, nor an IC symbol to
    // keep its pane: the panes are those of the drawings again.
    if (m_statusBar) m_statusBar->SetPageText(CString(), CString());
    ShowPanesOfKind(nullptr);
  });
}

void CMainFrame::SetPageTitle(CChildFrame* child, const CString& label, const CString& tooltip) {
  const int index = m_notebook->GetPageIndex(child);
  if (index == wxNOT_FOUND) return;
  m_notebook->SetPageText(index, wxString(label.GetString()));
  m_notebook->SetPageToolTip(index, wxString(tooltip.GetString()));
}

void CMainFrame::OnPageChanged(wxAuiNotebookEvent& event) {
  // The page and the pointer's place belong to the window left: the window now active
  // says its own, if it has any.
  if (m_statusBar) m_statusBar->SetPageText(CString(), CString());
  if (CChildFrame* child = GetActiveChild()) {
    child->ShowViewWindow();
    // The windows left take the mouse only to become active again.
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
      if (auto* other = dynamic_cast<CChildFrame*>(m_notebook->GetPage(i)); other && other != child)
        if (CView* left = other->GetActiveView()) left->OnActivateView(false, child->GetActiveView(), left);
    // A diagram's window shows a page of its own, which becomes the current page; the
    // window may get another kind of view for it.
    if (auto* diagram = dynamic_cast<QSxeDoc*>(child->GetActiveDocument())) diagram->OnWindowActivated(child);
    if (CView* view = child->GetActiveView()) {
      view->OnActivateView(true, view, view);
      // The IC form edits only the IC symbol whose window is active; with any other
      // window active it stands disabled, even when the user shows its pane, and the
      // panes put aside for it come back.
      ShowPanesOfKind(view);
      // The panes follow the drawing whose window became active; the property pane shows
      // its selection, never that of the window left.
      if (auto* drawing = dynamic_cast<QCommonView*>(view)) {
        UpdatePanesForDocument(view->GetDocument());
        drawing->ShowSelectionInPropertyPane();
        QDlgSearch::ClearResults();
      } else if (IPropertyChanger* pc = GetPropertyChanger()) {
        pc->Clear();
      }
    }
  }
  OnUpdateFrameTitle(true);
  event.Skip();
}

void CMainFrame::GatherWindows() {
  struct Page {
    wxWindow* window;
    wxString text, tip;
  };
  const int sel = m_notebook->GetSelection();
  wxWindow* active = sel == wxNOT_FOUND ? nullptr : m_notebook->GetPage(sel);
  std::vector<Page> pages;
  for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    pages.push_back({m_notebook->GetPage(i), m_notebook->GetPageText(i), m_notebook->GetPageToolTip(i)});
  if (pages.size() < 2) return;
  // Emptied tab rows are dropped by the notebook; re-adding puts every page into the one left.
  wxWindowUpdateLocker freeze(this);
  while (m_notebook->GetPageCount() > 0) m_notebook->RemovePage(0);
  for (const Page& p : pages) {
    m_notebook->AddPage(p.window, p.text, false);
    m_notebook->SetPageToolTip(m_notebook->GetPageCount() - 1, p.tip);
  }
  const int index = active ? m_notebook->GetPageIndex(active) : 0;
  m_notebook->SetSelection(index == wxNOT_FOUND ? 0 : index);
}

void CMainFrame::NewWindowOfActiveDocument() {
  CChildFrame* child = GetActiveChild();
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
  if (!docTemplate) return;
  // A second window with a view of its own on the same document; closing one of them
  // leaves the document open in the other.
  CFrameWnd* frame = docTemplate->CreateNewFrame(doc, child);
  if (!frame) return;
  docTemplate->InitialUpdateFrame(frame, doc);
}

void CMainFrame::TileWindows(int direction) {
  const size_t count = m_notebook->GetPageCount();
  if (count < 2) return;
  GatherWindows();
  wxWindowUpdateLocker freeze(this);
  auto* notebook = static_cast<DocumentNotebook*>(m_notebook);
  notebook->m_tileCount = count;
  for (size_t i = 1; i < count; ++i) notebook->Split(i, direction);
  notebook->m_tileCount = 0;
}

void CMainFrame::OnPageClose(wxAuiNotebookEvent& event) {
  // The document decides (it may ask about unsaved changes); the page goes through it.
  event.Veto();
  auto* child = dynamic_cast<CChildFrame*>(m_notebook->GetPage(event.GetSelection()));
  if (!child) return;
  CDocument* doc = child->GetActiveDocument();
  if (doc && !doc->CanCloseFrame(child)) return;
  CallAfter([this, child] {
    if (m_notebook->GetPageIndex(child) != wxNOT_FOUND) child->DestroyFrame();
  });
}

void CMainFrame::SetTitleText(const CString& text) {
  m_titleText = text;
  OnUpdateFrameTitle(true);
}

void CMainFrame::OnUpdateFrameTitle(bool addToTitle) {
  CString title = m_titleText.IsEmpty() ? CString(L"Kestrova") : m_titleText;
  CChildFrame* child = GetActiveChild();
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  if (addToTitle && doc) {
    // A saved document shows where it is, as the file system writes it; a new one its name.
    const CString path = doc->GetPathName();
    title += L" - " + (path.IsEmpty() ? doc->GetTitle() : FileSys::ToSystemText(path));
  }
  SetTitle(wxString(title.GetString()));
}

// ---- routing ---------------------------------------------------------------

bool CMainFrame::TryBefore(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MENU || type == wxEVT_UPDATE_UI) {
    const int id = event.GetId();
    const unsigned cmd = CmdId(id);
    if (cmd && (id < wxID_LOWEST || id > wxID_HIGHEST)) {
      if (type == wxEVT_MENU) {
        OnCmdMsg(cmd, CN_COMMAND, nullptr);
        return true;
      }
      CWxCmdUI ui(cmd, static_cast<wxUpdateUIEvent&>(event));
      ui.DoUpdate(this);
      ui.ClearUnsetCheck();
      return true;
    }
  }
  return wxFrame::TryBefore(event);
}

namespace {

// The modifiers and the key of the event as the accelerator tables write them.
std::pair<int, int> AccelKeyOf(const wxKeyEvent& event) {
  const int mods = (event.ControlDown() ? CommandTables::kCtrl : 0) | (event.AltDown() ? CommandTables::kAlt : 0) |
                   (event.ShiftDown() ? CommandTables::kShift : 0);
  int key = event.GetKeyCode();
  if (key >= WXK_F1 && key <= WXK_F24) key = VK_F1 + (key - WXK_F1);
  else if (key == WXK_RETURN) key = VK_RETURN;
  else if (key == WXK_BACK) key = VK_BACK;
  else if (key == WXK_INSERT) key = VK_INSERT;
  else if (key >= 'a' && key <= 'z') key -= 32;
  return {mods, key};
}

}  // namespace

void CMainFrame::OnCharHook(wxKeyEvent& event) {
  // Modified keys whose command has no menu item of its own.
  const auto [mods, key] = AccelKeyOf(event);
  for (const auto& a : CommandTables::AccelTable(m_accelTable)) {
    if (a.mods != mods || a.key != key || !CommandTables::IsMenuAccel(a)) continue;
    if (GetMenuBar()->FindItem(WxId(a.command))) break;  // the menu label carries it
    CCmdUIState ui(a.command);
    ui.DoUpdate(this);
    if (ui.enabled) OnCmdMsg(a.command, CN_COMMAND, nullptr);
    return;
  }
  event.Skip();
}

bool CMainFrame::RunMenuShortcut(const wxKeyEvent& event) {
  const auto [mods, key] = AccelKeyOf(event);
  if (!(mods & CommandTables::kCtrl)) return false;
  for (const auto& a : CommandTables::AccelTable(m_accelTable)) {
    if (a.mods != mods || a.key != key || !CommandTables::IsMenuAccel(a)) continue;
    if (!GetMenuBar()->FindItem(WxId(a.command))) return false;
    CCmdUIState ui(a.command);
    ui.DoUpdate(this);
    if (ui.enabled) OnCmdMsg(a.command, CN_COMMAND, nullptr);
    return true;
  }
  return false;
}

void CMainFrame::GiveKeyboardToDocument() {
  CChildFrame* child = GetActiveChild();
  if (wxWindow* window = child ? child->GetViewWindow() : nullptr; window && window->IsShownOnScreen()) {
    window->SetFocus();
    return;
  }
  if (m_notebook && m_notebook->IsShownOnScreen())
    m_notebook->SetFocus();
  else
    SetFocus();
}

void CMainFrame::KeepKeyboardInReach() {
  if (IsBeingDeleted() || !IsShown()) return;
  // A dialog still up (one that opened another) keeps the keyboard.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal()) return;
  wxWindow* focus = wxWindow::FindFocus();
  bool inReach = focus && !focus->IsBeingDeleted() && focus->IsShownOnScreen() && wxGetTopLevelParent(focus) == this;
  if (inReach)
    if (auto* grid = dynamic_cast<wxPropertyGrid*>(focus)) inReach = grid->GetSelection() != nullptr;
  if (!inReach) GiveKeyboardToDocument();
}

void CMainFrame::SwitchAccelerators(bool reports) {
  m_accelTable = reports ? 249 : 2;
  GetMenuBar()->Refresh();
}

// ---- recent files and the window list ----------------------------------------

void CMainFrame::RebuildRecentMenu() {
  if (!m_recentMenu) return;
  while (m_recentMenu->GetMenuItemCount()) m_recentMenu->Destroy(m_recentMenu->FindItemByPosition(0));
  CAppCore* app = CAppCore::Get();
  if (!app) return;
  const auto& paths = app->GetRecentFiles().GetPaths();
  for (size_t i = 0; i < paths.size(); ++i) {
    // The path as the file system writes it; an "&" in it is no mnemonic.
    wxString path(FileSys::ToSystemText(paths[i]).GetString());
    path.Replace("&", "&&");
    wxString label = wxString::Format("&%zu %s", (i + 1) % 10, path);
    label.Replace("\t", " ");
    m_recentMenu->Append(WxId(Cmd::FileMruFirst + i), label);
  }
}

// Lists the document windows at the end of the Window menu, when they changed. The
// toolkit sizes a menu as it opens: a menu changed while it opens keeps its old height,
// so the list follows the windows before that.
static void ListWindowsInMenu(wxMenu* menu, std::vector<wxMenuItem*>& items, const wxAuiNotebook* notebook) {
  if (!menu || !notebook) return;
  std::vector<wxString> labels;
  for (size_t i = 0; i < notebook->GetPageCount() && i <= Cmd::WindowListLast - Cmd::WindowListFirst; ++i) {
    wxString label = notebook->GetPageToolTip(i);
    if (label.empty()) label = notebook->GetPageText(i);
    label.Replace("&", "&&");
    label.Replace("\t", " ");
    labels.push_back(label);
  }
  bool same = labels.size() == items.size();
  for (size_t i = 0; same && i < items.size(); ++i) same = items[i]->GetItemLabel() == labels[i];
  if (same) return;
  for (wxMenuItem* item : items) menu->Destroy(item);
  items.clear();
  // Check entries: the active window's carries the tick.
  for (size_t i = 0; i < labels.size(); ++i)
    items.push_back(menu->AppendCheckItem(WxId(Cmd::WindowListFirst + i), labels[i]));
}

void CMainFrame::OnMenuOpen(wxMenuEvent& event) {
  RebuildRecentMenu();
  ListWindowsInMenu(m_windowMenu, m_windowItems, m_notebook);
  event.Skip();
}

// ---- status bar ------------------------------------------------------------

void CMainFrame::ShowStatusPrompt(UINT stringId) {
  if (!m_statusBar) return;
  // The idle prompt is the program's name and version; other prompts are the
  // captions of the commands.
  const wchar_t* key = stringId ? CommandTables::CaptionOf(stringId) : nullptr;
  const CString text = key ? QTranslator::GetTranslator()->TranslateMenuString(key)
                           : QTranslator::GetTranslator()->TranslateString(L"ids_app_name") + L" " +
                                 QLogger::GetProductVersion();
  m_statusBar->SetPrompt(text);
}

void CMainFrame::ShowStatusMessage(const CString& text, bool severe) {
  if (m_statusBar) m_statusBar->SetMessage(text, severe);
}

void CMainFrame::ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra) {
  if (!m_statusBar) return;
  CString coordinates;
  if (extra.IsEmpty())
    coordinates.Format(L"  x=%.1f  y=%.1f", x / 10.0, y / 10.0);
  else
    coordinates.Format(L"  x=%.1f  y=%.1f (%s)", x / 10.0, y / 10.0, extra.GetString());
  m_statusBar->SetPageText(page, coordinates);
}

void CMainFrame::ShowStatusPage(const CString& text) {
  if (m_statusBar) m_statusBar->SetPageText(L"/" + text, CString());
}

void CMainFrame::ShowStatusAlert(const CString& mark, const CString& details) {
  if (m_statusBar) m_statusBar->SetAlert(mark, details);
}

// ---- zoom and raster -------------------------------------------------------

void CMainFrame::OnBoxCommand(unsigned command) {
  CCmdUIState ui(command);
  ui.DoUpdate(this);
  if (ui.enabled) OnCmdMsg(command, CN_COMMAND, nullptr);
}

int CMainFrame::GetZoomPercent() const {
  if (!m_zoomBox) return 100;
  CString text(m_zoomBox->GetValue().wc_str());
  text.Trim();
  if (!text.IsEmpty() && text[text.GetLength() - 1] == L'%') text = text.Left(text.GetLength() - 1);
  return QUtilsConvert::String2Int(text);
}

void CMainFrame::SetZoomPercent(int zoom) {
  if (!m_zoomBox) return;
  const wxString text = wxString::Format("%4d%%", zoom);
  for (unsigned i = 0; i < m_zoomBox->GetCount(); ++i)
    if (m_zoomBox->GetString(i).Lower().StartsWith(text.Lower())) {
      m_zoomBox->SetSelection(i);
      break;
    }
  m_zoomBox->ChangeValue(text);
}

bool CMainFrame::CanZoomIn() const { return m_zoomBox && GetZoomPercent() < 5000; }
bool CMainFrame::CanZoomOut() const { return m_zoomBox && GetZoomPercent() > 10; }

int CMainFrame::StepZoom(bool up, int current) {
  if (up ? !CanZoomIn() : !CanZoomOut()) return current;
  int next = current;
  if (IsKeyHeld(VK_SHIFT) && IsKeyHeld(VK_CONTROL)) {
    next = current + (up ? 1 : -1);
  } else {
    const int n = static_cast<int>(m_zoomBox->GetCount());
    for (int k = 0; k < n; ++k) {
      const int i = up ? k : n - 1 - k;
      CString entry(m_zoomBox->GetString(i).wc_str());
      entry.Trim();
      entry = entry.Left(entry.GetLength() - 1);
      const int value = QUtilsConvert::String2Int(entry);
      if (up ? value > current : value < current) {
        next = value;
        break;
      }
    }
  }
  SetZoomPercent(next);
  return next;
}

QNumber CMainFrame::GetRaster() const {
  QNumber n(1);
  if (!m_rasterBox) return n;
  CString text(m_rasterBox->GetValue().wc_str());
  text.Trim();
  if (text.IsEmpty()) return n;
  QUtilsConvert::String_2_QNumber_WithUnit(text, 1, n);
  return n;
}

void CMainFrame::SetRaster(const QNumber& raster) {
  if (!m_rasterBox) return;
  for (unsigned i = 0; i < m_rasterBox->GetCount(); ++i) {
    QNumber n;
    CString entry(m_rasterBox->GetString(i).wc_str());
    entry.Trim();
    if (QUtilsConvert::String_2_QNumber_WithUnit(entry, 1, n) && n == raster) {
      m_rasterBox->SetSelection(i);
      return;
    }
  }
  wxString text(QUtilsConvert::FormatDimension(1, raster).GetString());
  while (text.length() < 4) text = " " + text;
  for (unsigned i = 0; i < m_rasterBox->GetCount(); ++i)
    if (m_rasterBox->GetString(i).Lower().StartsWith(text.Lower())) {
      m_rasterBox->SetSelection(i);
      return;
    }
  m_rasterBox->Insert(text, 0);
  m_rasterBox->SetSelection(0);
}

// ---- timers ----------------------------------------------------------------

void CMainFrame::BuildSymbolPanes() {
  // The symbols panel, docked at the left; the drawings panel beside it, hidden.
  const wxSize size(120, 200);
  AddDockingPane(kPaneSymbols, L"ids_menu_pane_symbols",
                 wxAuiPaneInfo().Left().Layer(1).Row(0).Position(0).BestSize(210, 600).MinSize(size),
                 [](wxWindow* parent) -> wxWindow* { return new Slon::QPanelSymbolsWnd(parent, false); });
  AddDockingPane(kPaneDrawings, L"ids_menu_pane_projects",
                 wxAuiPaneInfo().Left().Layer(1).Row(0).Position(1).BestSize(210, 600).MinSize(size).Hide(),
                 [](wxWindow* parent) -> wxWindow* { return new Slon::QPanelSymbolsWnd(parent, true); });
  // The library as folders and files, hidden at first; the favourites along the top.
  AddDockingPane(kPaneElements, L"ids_menu_pane_groups",
                 wxAuiPaneInfo().Left().Layer(1).Row(0).Position(2).BestSize(220, 600).MinSize(size).Hide(),
                 [](wxWindow* parent) -> wxWindow* { return new QElemsView(parent); });
  AddDockingPane(kPaneFavourites, L"ids_menu_pane_favs",
                 wxAuiPaneInfo().Top().Layer(1).Row(0).Position(0).BestSize(600, 70).MinSize(wxSize(100, 40)),
                 [](wxWindow* parent) -> wxWindow* { return new QFavViewWnd(parent); });
}

Slon::QPanelSymbolsWnd* CMainFrame::GetSymbolsPane() const {
  return dynamic_cast<Slon::QPanelSymbolsWnd*>(GetPaneWindow(kPaneSymbols));
}

Slon::QPanelSymbolsWnd* CMainFrame::GetDrawingsPane() const {
  return dynamic_cast<Slon::QPanelSymbolsWnd*>(GetPaneWindow(kPaneDrawings));
}

QElemsView* CMainFrame::GetElemsPane() const { return dynamic_cast<QElemsView*>(GetPaneWindow(kPaneElements)); }

QFavViewWnd* CMainFrame::GetFavouritesPane() const {
  return dynamic_cast<QFavViewWnd*>(GetPaneWindow(kPaneFavourites));
}

void CMainFrame::RefreshLibraryPanes() {
  if (QElemsView* pane = GetElemsPane()) pane->Reload();
  if (Slon::QPanelSymbolsWnd* pane = GetSymbolsPane()) pane->Reload();
  if (Slon::QPanelSymbolsWnd* pane = GetDrawingsPane()) pane->Reload();
  QAttributesCache::GetInstance()->Clear();
  QSearchManager::GetInstance()->Invalidate();
  QuickPainter::GetQuickPainter()->Reset_Zdg();
  QuickPainter::GetQuickPainter()->Reset_Vnqd();
}

void CMainFrame::SetPaletteHoldOff(int count) {
  if (ISymbolsPalette* palette = GetSymbolsPalette()) palette->SuppressPopup(count);
}

void CMainFrame::ClearPalettePending() {
  if (ISymbolsPalette* palette = GetSymbolsPalette()) palette->ResetHoverHistory(0);
}

void CMainFrame::AutoScrollAtEdge() {
  if (!QSettings::GetInstance()->GetUseAutoScroll()) return;
  const wxPoint p = wxGetMousePosition();
  const wxRect r = GetScreenRect();
  m_autoScroller.Tick(CRect(r.x, r.y, r.x + r.width, r.y + r.height), CPoint(p.x, p.y),
                      dynamic_cast<IAutoScrollView*>(::GetActiveView()));
}

void CMainFrame::SyncAutoScrollTimer() {
  const bool wanted = QSettings::GetInstance()->GetUseAutoScroll() != 0;
  if (wanted == m_autoScrollTimer.IsRunning()) return;
  if (wanted) {
    m_autoScrollTimer.Start(kAutoScrollMs);
  } else {
    m_autoScrollTimer.Stop();
    m_autoScroller = CEdgeAutoScroller();
  }
}

void CMainFrame::AutosaveTick() {
  const int interval = QSettings::GetInstance()->GetAutoSaveInt();
  if (interval == 0) return;
  if (++m_autosaveMinutes < interval) return;
  m_autosaveMinutes = 0;
  for (QDocsIterator it; it.GetDocument(); it.Next()) it.GetDocument()->OnCmdMsg(Cmd::AutoSave, CN_COMMAND, nullptr);
}

void CMainFrame::SearchHintTick() {
  // A hint never takes the place of a failure the user has to see (a timed save that
  // could not be written stays until a write succeeds).
  if (++m_searchHintTicks > 1 && !(m_statusBar && m_statusBar->IsSevere()))
    ShowStatusMessage(Str(L"ids_hit_space_to_search").wc_str(), false);
}

// ---- layout ----------------------------------------------------------------

// The property pane keeps room for a symbol's first rows (position, reference, type)
// and its commands however many panes share its side.
static wxSize PropertiesMinSize(const wxWindow* frame) { return frame->FromDIP(wxSize(200, 240)); }

void CMainFrame::SaveLayout() {
  // The panes moved into a column of their own for want of room are kept where they
  // belong: the next window may have the room. Not while the IC pane shows, though: the
  // next start leaves it for an IC symbol's window, and the room it took would draw them
  // back into its column, away from where the user left them; they are kept where they
  // stand then.
  std::map<const wxWindow*, std::pair<int, int>> overflowPlaces;
  for (const auto& [window, home] : m_overflowHome) {
    const wxAuiPaneInfo& pane = m_aui.GetPane(const_cast<wxWindow*>(window));
    overflowPlaces[window] = {pane.dock_row, pane.dock_pos};
  }
  if (!IsPaneShown(kPaneIc)) SendOverflowHome();
  // The layout kept is that of the drawings, whatever window is active now: the IC pane
  // shows only while an IC symbol's window is active, and the panes it put aside are
  // shown.
  std::vector<std::pair<wxAuiPaneInfo*, bool>> shownNow;
  for (const DockingPane& p : m_panes) {
    const bool aside = std::find(m_panesAsideForIc.begin(), m_panesAsideForIc.end(), p.id) != m_panesAsideForIc.end();
    if (p.id != kPaneIc && !aside) continue;
    wxAuiPaneInfo& pane = m_aui.GetPane(p.holder);
    shownNow.emplace_back(&pane, pane.IsShown());
    pane.Show(p.id != kPaneIc);
  }
  const std::string all = m_aui.SavePerspective().ToStdString();
  for (const auto& [pane, shown] : shownNow) pane->Show(shown);
  for (const auto& [window, place] : overflowPlaces)
    m_aui.GetPane(const_cast<wxWindow*>(window)).Row(place.first).Position(place.second);
  std::vector<std::string> others;
  const wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    const std::string name = panes.Item(i).name.ToStdString();
    if (name != kCentrePane && std::find(m_toolbarNames.begin(), m_toolbarNames.end(), name) == m_toolbarNames.end())
      others.push_back(name);
  }
  WriteProfileString(kLayoutSection, kBarState, wxString(PaneLayout::Select(all, m_toolbarNames)).wc_str());
  WriteProfileString(kLayoutSection, kPanesState, wxString(PaneLayout::Select(all, others)).wc_str());
}

void CMainFrame::LoadLayout() {
  std::string stored = wxString(GetProfileString(kLayoutSection, kBarState).GetString()).ToStdString();
  QSettings* settings = QSettings::GetInstance();
  if (settings->GetSkipLoadPanels()) {
    settings->SetSkipLoadPanels(0);  // the default arrangement this once
  } else {
    stored += wxString(GetProfileString(kLayoutSection, kPanesState).GetString()).ToStdString();
  }
  if (stored.empty()) return;
  m_aui.LoadPerspective(PaneLayout::Merge(m_defaultPerspective, stored, kCentrePane), false);
  m_aui.GetPane(kCentrePane).Show();
  // A layout kept while an IC symbol's window was active (as earlier versions kept it)
  // shows the IC pane in the place of the explorer and the property pane: the drawings
  // have theirs back, and the IC pane waits for an IC symbol's window.
  for (const DockingPane& p : m_panes)
    if (p.id == kPaneIc && m_aui.GetPane(p.holder).IsShown()) {
      SetPaneShown(kPaneIc, false);
      for (unsigned id : {kPaneExplorer, kPaneProperties}) SetPaneShown(id, true);
    }
  // The stored captions are those of the language of the time.
  const auto& bars = CommandTables::Toolbars();
  // A layout stored by an earlier version knows the bars' widths of its time: each bar
  // takes its own width now, so that no button is cut off.
  for (size_t i = 0; i < bars.size(); ++i) {
    wxAuiPaneInfo& bar = m_aui.GetPane(m_toolbarNames[i]);
    bar.Caption(Caption(bars[i].caption));
    if (bar.window) bar.BestSize(bar.window->GetBestSize());
  }
  // A loaded layout gives the panes new settings: their pictures go back on.
  for (const DockingPane& p : m_panes)
    m_aui.GetPane(p.holder).Caption(Caption(p.titleKey)).Icon(QIconTheme::Get().ForCommand(p.id, kMenuIconSize));
  // A stored layout carries the least sizes of its time.
  for (const DockingPane& p : m_panes)
    if (p.id == kPaneProperties) m_aui.GetPane(p.holder).MinSize(PropertiesMinSize(this));
  UpdatePanes();
  MakeShownPaneWindows();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  SaveLayout();
  CAppCore* app = CAppCore::Get();
  if (app && QSettings::GetInstance()->GetLoadRecentDocs()) {
    app->SaveWorkspace(GetActiveChild());
  }
  if (app && !app->GetDocManager().SaveAllModified() && event.CanVeto()) {
    event.Veto();
    return;
  }
  if (app) app->GetDocManager().CloseAllDocuments();
  Destroy();
}

// ---- docking panes

void CMainFrame::InitDockingPanes() {
  m_propertiesContext = std::make_unique<CAppPropertiesContext>();
  m_propertiesPane = std::make_unique<CPropertiesPane>(m_propertiesContext.get());
  const wxSize size(200, 120);
  AddDockingPane(kPaneProperties, L"ids_menu_pane_props",
                 wxAuiPaneInfo().Right().Layer(1).Row(0).Position(1).BestSize(260, 400).MinSize(PropertiesMinSize(this)),
                 [this](wxWindow* parent) -> wxWindow* { return new CPropertiesPaneWnd(parent, *m_propertiesPane); });
  AddDockingPane(kPaneExplorer, L"ids_menu_pane_explorer",
                 wxAuiPaneInfo().Right().Layer(1).Row(0).Position(0).BestSize(260, 300).MinSize(size),
                 [](wxWindow* parent) -> wxWindow* { return new CExplorerWnd(parent); });
  // The IC description of the active IC symbol, hidden until such a window is active.
  AddDockingPane(kPaneIc, L"ids_menu_pane_vnqs",
                 wxAuiPaneInfo().Right().Layer(1).Row(0).Position(2).BestSize(260, 560).MinSize(size).Hide(),
                 [](wxWindow* parent) -> wxWindow* {
                   auto* form = new QDlgVnq(parent);
                   form->InitDialog();
                   return form;
                 });
  AddDockingPane(kPanePages, L"ids_menu_pane_pages",
                 wxAuiPaneInfo().Right().Layer(1).Row(0).Position(3).BestSize(260, 200).MinSize(size).Hide(),
                 [](wxWindow* parent) -> wxWindow* { return new QPanelPagesWnd(parent); });
  AddDockingPane(kPaneLayers, L"ids_menu_pane_layers",
                 wxAuiPaneInfo().Right().Layer(1).Row(0).Position(4).BestSize(260, 160).MinSize(size).Hide(),
                 [](wxWindow* parent) -> wxWindow* { return new QPanelLayersWnd(parent); });
  AddDockingPane(kPaneSearch, L"ids_menu_pane_search",
                 wxAuiPaneInfo().Right().Layer(1).Row(0).Position(5).BestSize(260, 300).MinSize(size).Hide(),
                 [](wxWindow* parent) -> wxWindow* {
                   auto* pane = new QDlgSearch(parent);
                   pane->InitDialog();
                   return pane;
                 });
}

void CMainFrame::AddDockingPane(unsigned id, const wchar_t* titleKey, const wxAuiPaneInfo& place,
                                std::function<wxWindow*(wxWindow*)> make) {
  // The forms (the IC description, the search) scroll in a pane lower than they are:
  // squeezed, their boxes and fields were cut.
  wxWindow* holder = nullptr;
  if (id == kPaneIc || id == kPaneSearch) {
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    scrolled->SetScrollRate(0, 10);
    holder = scrolled;
  } else {
    holder = new wxPanel(this, wxID_ANY);
  }
  holder->SetSizer(new wxBoxSizer(wxVERTICAL));
  wxAuiPaneInfo info = place;
  info.Name(wxString::Format("pane%u", id)).Caption(Caption(titleKey)).CloseButton(true);
  info.Icon(QIconTheme::Get().ForCommand(id, kMenuIconSize));
  m_aui.AddPane(holder, info);
  m_leastHeights[holder] = info.min_size.y;
  m_panes.push_back({id, holder, std::move(make), nullptr, titleKey});
  holder->Bind(wxEVT_SIZE, [this, holder](wxSizeEvent& event) {
    event.Skip();
    ShowPaneContentsIfRoom(holder);
  });
}

wxVisualAttributes CMainFrame::GetDefaultAttributes() const {
  static const wxVisualAttributes attributes = WithClassDefaults(wxFrame::GetDefaultAttributes());
  return attributes;
}

bool CMainFrame::Show(bool show) {
  if (!show || m_shownOnce) return wxFrame::Show(show);
  m_shownOnce = true;
  // The panes' windows made before the frame was first shown (the stored layout's, an IC
  // symbol's form for a document opened at the start) were measured in the font they
  // had before the toolkit styled them, which it does only as it shows the frame, and
  // it gives them their sizes at once: a form's boxes and fields would get less room
  // than their own font needs. They show a moment later, when the toolkit lays them out
  // anew in the font it styled them with (and they take the room it needs first).
  for (const DockingPane& p : m_panes)
    if (p.window) p.window->Hide();
  m_firstShowing = true;
  const bool changed = wxFrame::Show(true);
  m_firstShowing = false;
  for (const DockingPane& p : m_panes) ShowPaneContentsIfRoom(p.holder);
  return changed;
}

void CMainFrame::ShowPaneContentsIfRoom(wxWindow* holder) {
  // A pane squeezed below the room its controls need (a frame too small for another
  // column of panes) shows its caption alone: its lists would be laid out with less room
  // than their scroll bars take. It shows them again as soon as it has the room.
  for (const DockingPane& p : m_panes) {
    if (p.holder != holder || !p.window) continue;
    const auto least = m_leastHeights.find(holder);
    const int floor = std::min(PaneFloor(this), least != m_leastHeights.end() ? least->second : PaneFloor(this));
    // Not while the frame is first shown (see Show).
    const bool room = holder->GetClientSize().y >= floor && !m_firstShowing;
    if (p.window->IsShown() != room) {
      p.window->Show(room);
      if (room) holder->Layout();
    }
  }
}

void CMainFrame::MakeShownPaneWindows() {
  for (DockingPane& p : m_panes) {
    if (p.window || !m_aui.GetPane(p.holder).IsShown()) continue;
    p.window = p.make(p.holder);
    p.holder->GetSizer()->Add(p.window, 1, wxEXPAND);
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(p.holder)) scrolled->FitInside();
    p.holder->Layout();
    ShowPaneContentsIfRoom(p.holder);
  }
}

void CMainFrame::OnShowPane(unsigned id) {
  for (DockingPane& p : m_panes) {
    if (p.id != id) continue;
    m_aui.GetPane(p.holder).Show();
    UpdatePanes();
    MakeShownPaneWindows();
    if (p.window) p.window->SetFocus();
    return;
  }
}

wxWindow* CMainFrame::GetPaneWindow(unsigned id) const {
  for (const DockingPane& p : m_panes)
    if (p.id == id) return p.window;
  return nullptr;
}

CPropertiesPaneWnd* CMainFrame::GetPropertiesWindow() const {
  return dynamic_cast<CPropertiesPaneWnd*>(GetPaneWindow(kPaneProperties));
}

IPropertyChanger* CMainFrame::GetPropertyChanger() { return CPropertiesPane::GetPropertyChanger(); }

CExplorerWnd* CMainFrame::GetExplorerWindow() const { return dynamic_cast<CExplorerWnd*>(GetPaneWindow(kPaneExplorer)); }

void CMainFrame::UpdateExplorer(CDocument* doc) { QExplorer::UpdateForDocument(doc); }

void CMainFrame::UpdatePages(CDocument* doc) { QPanelPages::UpdateForDocument(doc); }

void CMainFrame::ObjectAdded(CDocument* doc, CDrawObj* obj) {
  // The explorer lists the active drawing only.
  CView* active = ::GetActiveView();
  if (QExplorer* explorer = QExplorer::GetInstance(); explorer && active && active->GetDocument() == doc)
    explorer->AddObject(obj);
}

void CMainFrame::ObjectRemoved(CDrawObj* obj) {
  if (QExplorer* explorer = QExplorer::GetInstance()) explorer->RemoveObject(obj);
  QDlgCableManager::ObjectRemovedIfOpen(obj);
  QDlgSearch::ObjectRemoved(obj);
}

void CMainFrame::DocumentChanged(CDocument* doc) {
  QDlgSearch::DocumentChanged(doc);
  ShowPropertiesAgain(doc);
  // The cable manager lists the cables of the active diagram as they are after every
  // change, whichever command made it (a cable symbol deleted, cut or pasted): once the
  // change is done, for the change may be an edit in the manager's own grid.
  if (doc && doc == ::GetActiveDocument() && QDlgCableManager::GetInstance())
    CallAfter([] { QDlgCableManager::RefreshIfOpen(::GetActiveDocument()); });
  // The warning that a cable crosses wires without names goes once they have names.
  const CString warning = QTranslator::GetTranslator()->TranslateString(L"ids_all_conn_must_have_name");
  if (m_statusBar && m_statusBar->GetMessage() == warning)
    if (auto* diagram = dynamic_cast<QSxeDoc*>(doc);
        diagram && diagram == ::GetActiveDocument() && !Tools::QCableTool::AnyCableCrossesUnnamedWire(*diagram))
      ShowStatusPrompt(0);
  // The history changed (a step recorded, undone or redone): the toolbars' buttons follow
  // at once, as the menus do when opened, not only at an idle time that the end of a drag
  // does not always bring.
  for (const std::string& name : m_toolbarNames)
    if (auto* bar = dynamic_cast<wxAuiToolBar*>(m_aui.GetPane(name).window)) bar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
}

void CMainFrame::ShowPropertiesAgain(CDocument* doc) {
  // An edit made elsewhere (the cable manager, a dialog, another window of the document)
  // shows in the property pane at once: its rows would keep the old values, and Enter
  // there would write them back. Only objects that the document holds are asked again.
  auto* drawing = dynamic_cast<MyDoc*>(doc);
  if (!m_propertiesPane || !drawing || !m_propertiesPane->IsActive()) return;
  std::unordered_set<const CDrawObj*> shown;
  if (CDrawObj* obj = m_propertiesPane->GetCurrentObject())
    shown.insert(obj);
  else
    for (CDrawObj* obj : m_propertiesPane->GetBatch())
      if (obj) shown.insert(obj);
  if (shown.empty()) return;
  const size_t count = shown.size();
  drawing->KeepReached(shown);
  if (shown.size() == count) m_propertiesPane->ShowValuesAgain();
}

void CMainFrame::RefreshCableManager() { QDlgCableManager::RefreshIfOpen(::GetActiveDocument()); }

void CMainFrame::SelectInExplorer(CDrawObj* obj) {
  if (QExplorer* explorer = QExplorer::GetInstance()) explorer->SelectObject(obj);
}

void CMainFrame::OnDocumentClosing(CDocument* doc) {
  if (m_propertiesPane) m_propertiesPane->Clear();
  if (CExplorerWnd* explorer = GetExplorerWindow()) explorer->ForgetDocument(doc);
  if (QDlgVnq* form = GetIcForm()) form->ForgetDocument(doc);
  QDlgCableManager::ForgetIfOpen(doc);
  QDlgSearch::DocumentClosing(doc);
  // The status bar spoke of the active document: its page count and its page go.
  if (m_statusBar && doc && doc == ::GetActiveDocument()) {
    ShowStatusPrompt(0);
    m_statusBar->SetStatusText(wxString(), CColoredStatusBarCtrl::kCoordinates);
  }
}

QDlgVnq* CMainFrame::GetIcForm() const { return dynamic_cast<QDlgVnq*>(GetPaneWindow(kPaneIc)); }

bool CMainFrame::IsPaneShown(unsigned id) const {
  for (const DockingPane& p : m_panes)
    if (p.id == id) return const_cast<wxAuiManager&>(m_aui).GetPane(p.holder).IsShown();
  return false;
}

void CMainFrame::SetPaneShown(unsigned id, bool shown) {
  for (DockingPane& p : m_panes)
    if (p.id == id) m_aui.GetPane(p.holder).Show(shown);
}

void CMainFrame::ShowIcPane(CDocument* icDoc) {
  // The IC pane takes the place of the explorer and the property pane, which have
  // nothing to show for an IC symbol; they come back when a drawing is active again.
  if (!IsPaneShown(kPaneIc))
    for (unsigned id : {kPaneProperties, kPaneExplorer})
      if (IsPaneShown(id)) {
        SetPaneShown(id, false);
        m_panesAsideForIc.push_back(id);
      }
  OnShowPane(kPaneIc);
  QDlgVnq* form = GetIcForm();
  if (!form) {
    QLogger::Log(10, CString(), L"mainfrm", __LINE__, QLogger::GetProductVersion());
    return;
  }
  auto* doc = dynamic_cast<QVnqDoc*>(icDoc);
  if (doc) form->SetICD(doc->GetQicd());
  form->SetDocument(doc);
}

void CMainFrame::HideIcPane() {
  if (!IsPaneShown(kPaneIc) && m_panesAsideForIc.empty()) return;
  SetPaneShown(kPaneIc, false);
  for (unsigned id : m_panesAsideForIc) SetPaneShown(id, true);
  m_panesAsideForIc.clear();
  UpdatePanes();
  MakeShownPaneWindows();
}

void CMainFrame::OpenObjectProperties(CDrawObj* obj) {
  ShowObjectProperties(obj);
  if (obj) CPropertiesPane::OpenDefaultEditorStatic();
}

void CMainFrame::ShowObjectProperties(CDrawObj* obj) {
  OnShowPane(kPaneProperties);
  if (!obj) return;
  ShowObjectInPropertyPane(obj);
  // A short pane would keep a symbol's reference below its other categories.
  if (dynamic_cast<CElem*>(obj))
    if (CPropertiesPane* pane = CPropertiesPane::GetInstance()) pane->ShowRow(PROP_REF_TEXT);
}

bool CMainFrame::FindPermanentStyle(const CString& name, QStyle& style) {
  const QStyle* found = QStyles::GetInstance()->FindPermanent(name);
  if (!found) return false;
  style = *found;
  return true;
}

void CMainFrame::AddTemporaryStyle(const QStyle& style) { QStyles::GetInstance()->AddCopied(style); }

void CMainFrame::SaveStyles() { QStyles::GetInstance()->SaveAll(); }
