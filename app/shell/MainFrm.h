#pragma once
// The main window: menus and toolbars built from the command tables, the notebook
// of document windows in the centre, the status bar and the timers. Every menu and
// toolbar command is routed by its command number: active view, its document, the
// document window, this frame, the application.
#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "CFrameWnd.h"
#include "EdgeAutoScroll.h"
#include "IZoomBoxes.h"
#include "QFontToolBar.h"
#include "foundation/QNumber.h"
#include "views/ViewPanes.h"

#include <functional>
#include <map>
#include <memory>

class CAppPropertiesContext;
class CChildFrame;
class CPropertiesPane;
class CPropertiesPaneWnd;
class CExplorerWnd;
class CColoredStatusBarCtrl;
class QElemsView;
class QFavViewWnd;
namespace Slon {
class QPanelSymbolsWnd;
}

class QDlgVnq;

class CFramePaintFilter;
class CMainFrame : public wxFrame, public CFrameWnd, public IZoomBoxes, public IViewPanes {
 public:
  static constexpr int kAutoScrollMs = 30, kAutoSaveMs = 60000, kSearchHintMs = 180000;
  static constexpr unsigned kPaneExplorer = 107, kPaneProperties = 108, kPaneLayers = 112, kPanePages = 113,
                            kPaneSearch = 114;
  static const char kCentrePane[];
  static constexpr unsigned kPaneSymbols = 106, kPaneDrawings = 105;
  static constexpr unsigned kPaneElements = 109, kPaneFavourites = 111, kPaneIc = 110;
  static constexpr const char* kSymbolsPane = "pane106";
  static constexpr int kFontBarResource = 288;

  CMainFrame();
  ~CMainFrame() override;
  // The first showing lays the panes' windows out once the toolkit has styled them.
  bool Show(bool show = true) override;
  // The toolkit's colours and font of a frame, learnt once: the toolkit looks them up in
  // its theme each time they are asked, which every paint of the frame does.
  wxVisualAttributes GetDefaultAttributes() const override;

  // Document windows.
  CChildFrame* CreateChildFrame();
  CFrameWnd* GetActiveFrame() override;
  CChildFrame* GetActiveChild() const;
  void ActivateChild(CChildFrame* child);
  void CloseChild(CChildFrame* child);
  void OnChildGone(CChildFrame* child);
  void SetPageTitle(CChildFrame* child, const CString& label, const CString& tooltip);
  wxAuiNotebook* GetNotebook() const { return m_notebook; }
  wxAuiManager& GetAuiManager() { return m_aui; }

  // The title: the frame's own text, " - " and the active document's full path.
  void SetTitleText(const CString& text);
  void OnUpdateFrameTitle(bool addToTitle) override;
  void TranslateActions();

  // Status bar.
  CColoredStatusBarCtrl* GetColoredStatusBar() const { return m_statusBar; }
  void ShowStatusPrompt(UINT stringId);
  void ShowStatusMessage(const CString& text, bool severe);
  void ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra);
  void ShowStatusPage(const CString& text);
  // The status bar's lasting mark (IShellUi::ShowStatusAlert).
  void ShowStatusAlert(const CString& mark, const CString& details);

  // Zoom and raster boxes.
  int GetZoomPercent() const override;
  void SetZoomPercent(int zoom) override;
  bool CanZoomIn() const override;
  bool CanZoomOut() const override;
  int StepZoom(bool up, int current) override;
  QNumber GetRaster() const override;
  void SetRaster(const QNumber& raster) override;
  bool GetAutoRaster() const override { return m_rasterAuto; }
  wxComboBox* GetZoomBox() const { return m_zoomBox; }
  wxComboBox* GetRasterBox() const { return m_rasterBox; }

  // 2 for drawing pages, 249 for report pages.
  void SwitchAccelerators(bool reports);
  int GetAccelTable() const { return m_accelTable; }

  // Layout: stored at close, laid over the default at start.
  void SaveLayout();
  void LoadLayout();
  // The least height a docking pane keeps below its caption, however short its side:
  // room for its toolbar and a list with its scroll bar.
  static int PaneFloor(const wxWindow* frame);
  // The recent-file submenu, after the list changed.
  void RebuildRecentMenu();

  // The symbols pane's floating palette: held off for count ticks of its timer, and
  // its pending hover slots cleared; nothing while the pane has no window.
  void SetPaletteHoldOff(int count);
  // The symbols and drawings panels (they live as long as the frame).
  // Null until the pane is first shown.
  Slon::QPanelSymbolsWnd* GetSymbolsPane() const;
  Slon::QPanelSymbolsWnd* GetDrawingsPane() const;
  // The elements pane and the favourites pane; null until first shown.
  QElemsView* GetElemsPane() const;
  QFavViewWnd* GetFavouritesPane() const;
  // The library changed on disk: the panels read it again, the thumbnails are drawn
  // anew, the attribute definitions are read again and the search index is stale.
  void RefreshLibraryPanes();
  void ClearPalettePending();

  // Docking panes, named "pane<id>": each window is made inside its holder when the
  // pane is first shown. OnShowPane shows a pane (making its window) and focuses it.
  void AddDockingPane(unsigned id, const wchar_t* titleKey, const wxAuiPaneInfo& place,
                      std::function<wxWindow*(wxWindow* parent)> make);
  void OnShowPane(unsigned id);
  wxWindow* GetPaneWindow(unsigned id) const;
  CPropertiesPane* GetPropertiesPane() const { return m_propertiesPane.get(); }
  CPropertiesPaneWnd* GetPropertiesWindow() const;
  CExplorerWnd* GetExplorerWindow() const;

  // IViewPanes: the panes that follow the views' selection.
  IPropertyChanger* GetPropertyChanger() override;
  bool HasFontBar() override;
  void SetFontBar(const FontBarState& state) override;
  QFontToolBar* GetFontBar() override;
  // The font bar's boxes (null when the bar could not be made).
  wxChoice* GetFontFaceBox() const { return m_fontFaceBox; }
  wxComboBox* GetFontSizeBox() const { return m_fontSizeBox; }
  void UpdateExplorer(CDocument* doc) override;
  void UpdatePages(CDocument* doc) override;
  void ObjectAdded(CDocument* doc, CDrawObj* obj) override;
  void ObjectRemoved(CDrawObj* obj) override;
  // The search pane drops what it found in a changed document.
  void DocumentChanged(CDocument* doc) override;
  // The property pane shows anew what its objects hold, when they are the document's.
  void ShowPropertiesAgain(CDocument* doc);
  // The cable manager, when it exists, follows the active diagram.
  void RefreshCableManager() override;
  void SelectInExplorer(CDrawObj* obj) override;
  // Brings the property pane forward, shows the object there and opens its main row.
  void OpenObjectProperties(CDrawObj* obj) override;
  void ShowObjectProperties(CDrawObj* obj) override;
  // The IC pane, its form filled from the IC-symbol document and bound to its path.
  void ShowIcPane(CDocument* icDoc) override;
  void HideIcPane() override;
  // The panes of the kind of the active view's document: the IC pane for an IC symbol
  // (its view shows it), the drawings' panes for any other view and for none.
  void ShowPanesOfKind(CView* view);
  QDlgVnq* GetIcForm() const;
  // The closing document's objects leave the property pane and the explorer; the
  // status bar forgets its page when it was the active one.
  void OnDocumentClosing(CDocument* doc) override;
  // The styles library (QStyles) answers for the styles.
  bool FindPermanentStyle(const CString& name, QStyle& style) override;
  void AddTemporaryStyle(const QStyle& style) override;
  void SaveStyles() override;

  // The keyboard goes to the active document's window (the drawing), or to the frame when
  // no document is open.
  void GiveKeyboardToDocument();
  // A key with Ctrl that a menu entry carries runs that entry's command (when enabled),
  // before a control of the window that has the keyboard takes the key for its own use
  // (a tree's Ctrl+N and Ctrl+P move its cursor); false for any other key.
  bool RunMenuShortcut(const wxKeyEvent& event);
  // The keyboard stays where the frame's shortcuts reach it: while no dialog is up, a
  // keyboard that rests nowhere, in a hidden or closed window, outside the frame, or in a
  // property grid with no row chosen (which takes every key to choose its first row) goes
  // to the active document's window.
  void KeepKeyboardInReach();

  // Timer work, callable directly.
  void AutoScrollAtEdge();
  // The 30 ms timer of automatic scrolling runs only while the settings ask for it, so
  // that an idle program wakes for nothing: started or stopped as the setting now is.
  void SyncAutoScrollTimer();
  bool IsAutoScrollTimerRunning() const { return m_autoScrollTimer.IsRunning(); }
  void AutosaveTick();
  void SearchHintTick();

 protected:
  bool TryBefore(wxEvent& event) override;

 private:
  // The panes of each side fitted to its height (see the .cpp); true when any changed.
  bool FitPanesToSides();
  // The panes that FitPanesToSides moved into a column of their own back in their own
  // column, after the panes there (m_overflowHome stays).
  void SendOverflowHome();
  // Lays the panes out, and again when their sides had to give up room.
  void UpdatePanes();
  // The pane's window shown while its holder has the room its controls need.
  void ShowPaneContentsIfRoom(wxWindow* holder);
  void BuildMenuBar();
  void BuildToolbars();
  // Fills the font bar and binds its boxes; ShowFontBar brings the boxes in line with it.
  void CreateFontBar();
  void ShowFontBar();
  void BuildStatusBar();
  void BuildSymbolPanes();
  void OnClose(wxCloseEvent& event);
  void OnPageChanged(wxAuiNotebookEvent& event);
  void OnPageClose(wxAuiNotebookEvent& event);
  // Puts every document window back into one row of tabs (cascade), or shows them side by
  // side (wxRIGHT) or one above the other (wxBOTTOM) (tile).
  void GatherWindows();
  // Window > New Window: another window on the active document.
  void NewWindowOfActiveDocument();
  void TileWindows(int direction);
  void OnCharHook(wxKeyEvent& event);
  void OnMenuOpen(wxMenuEvent& event);
  // The zoom or raster box was chosen from or confirmed: its command, when enabled.
  void OnBoxCommand(unsigned command);
  void InitDockingPanes();
  void MakeShownPaneWindows();

  wxAuiManager m_aui;
  // In front of the docking manager: paints that only child windows show draw no decoration.
  std::unique_ptr<CFramePaintFilter> m_paintFilter;
  wxAuiNotebook* m_notebook = nullptr;
  CColoredStatusBarCtrl* m_statusBar = nullptr;
  wxComboBox* m_zoomBox = nullptr;
  wxComboBox* m_rasterBox = nullptr;
  wxChoice* m_fontFaceBox = nullptr;
  wxComboBox* m_fontSizeBox = nullptr;
  QFontToolBar m_fontBar;
  int m_fontSizeChoices = 0;
  bool m_fontSizeChoosing = false;
  wxMenu* m_recentMenu = nullptr;
  wxMenu* m_windowMenu = nullptr;
  std::vector<wxMenuItem*> m_windowItems;
  // The least height each docking pane was given, by its holder: a side too short for
  // every pane's least height lowers them for a while (FitPanesToSides).
  std::map<const wxWindow*, int> m_leastHeights;
  // The panes moved into a column of their own for want of room, with the row (column)
  // and the position they came from.
  std::map<const wxWindow*, std::pair<int, int>> m_overflowHome;
  std::vector<std::string> m_toolbarNames;
  // The toolbars, kept from painting until the frame first shows: the layouts of the
  // start would paint each of them several times over.
  std::vector<wxWeakRef<wxWindow>> m_barsHeldUntilShown;
  std::string m_defaultPerspective;
  bool m_rasterAuto = false;
  int m_accelTable = 2;
  CString m_titleText;
  wxTimer m_autoScrollTimer, m_autosaveTimer, m_searchHintTimer;
  CEdgeAutoScroller m_autoScroller;
  int m_autosaveMinutes = 0;
  int m_searchHintTicks = 0;
  struct DockingPane {
    unsigned id;
    wxWindow* holder;
    std::function<wxWindow*(wxWindow*)> make;
    wxWindow* window;
    const wchar_t* titleKey;
  };
  std::vector<DockingPane> m_panes;
  bool m_shownOnce = false, m_firstShowing = false;
  // The panes the IC pane put aside while an IC symbol is active, shown again after it.
  std::vector<unsigned> m_panesAsideForIc;
  bool IsPaneShown(unsigned id) const;
  void SetPaneShown(unsigned id, bool shown);
  std::unique_ptr<CAppPropertiesContext> m_propertiesContext;
  std::unique_ptr<CPropertiesPane> m_propertiesPane;
  // Sees every modal dialog of the program come and go (see the .cpp).
  std::unique_ptr<wxModalDialogHook> m_dialogWatch;
};
