#include "panels/QPanelSymbolsWnd.h"

#include <cairo.h>
#include <wx/app.h>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/artprov.h>
#include <wx/dirdlg.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

#include "DC.h"
#include "FileSys.h"
#include "Surfaces.h"
#include "documents/QuickPainter.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "panels/QDlgAddFolder.h"
#include "panels/QDlgPalette.h"
#include "panels/QPrntSymView.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "shell/IShellUi.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "shell/WxPaths.h"
#include "shell/WxUiHelpers.h"
#include "views/QCommonView.h"

namespace Slon {

namespace {

wxString Tr(const wchar_t* key) { return wxString(QTranslator::GetTranslator()->TranslateString(key).GetString()); }

QSettingsSymbol* SymbolSettings() { return QSettings::GetInstance()->GetSettingsSymbols(); }

// The search dialog opens once the key or click is handled and the palette is down; the
// palette is put down again when the dialog closes (showing a modal dialog can bring a
// just hidden window back on this toolkit).
void StartSymbolSearch(QPanelSymbols& panel) {
  wxWeakRef<wxWindow> owner(wxTheApp->GetTopWindow());
  wxTheApp->CallAfter([&panel, owner] {
    if (auto* view = dynamic_cast<QCommonView*>(GetActiveView())) {
      if (IViewWindow* window = view->GetWindow()) window->SetFocus();
      view->SearchAndInsertSymbol();
      if (owner) panel.HidePalette();
    }
  });
}

}  // namespace

// ---- the tiles

QListSymbols::QListSymbols(wxWindow* parent, QPanelSymbols& panel)
    : wxVListBox(parent, kId, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxWANTS_CHARS), m_panel(panel) {
  Bind(wxEVT_MOTION, &QListSymbols::OnMotion, this);
  Bind(wxEVT_LEFT_DOWN, &QListSymbols::OnLeftDown, this);
  Bind(wxEVT_KEY_DOWN, &QListSymbols::OnKeyDown, this);
  Bind(wxEVT_MOUSEWHEEL, &QListSymbols::OnWheel, this);
}

wxVisualAttributes QListSymbols::GetDefaultAttributes() const {
  static const wxVisualAttributes attributes = wxVListBox::GetDefaultAttributes();
  return attributes;
}

void QListSymbols::Refill() {
  m_showNames = !m_panel.GetDrawingsMode() && SymbolSettings()->GetShowGroupsNames();
  m_height = kItemHeight + (m_showNames ? kItemHeight : 0);
  m_lastHovered = 9999;
  SetItemCount(static_cast<size_t>(m_panel.GetGroups().GetCount()));
  RefreshAll();
}

wxCoord QListSymbols::OnMeasureItem(size_t) const { return m_height; }

void QListSymbols::OnDrawItem(wxDC& wdc, const wxRect& rect, size_t n) const {
  const QGroupSymbols* group = m_panel.GetGroups().GetAt(static_cast<int>(n));
  if (!group || n > 10000) return;
  // The DC of the list's paint hands its Cairo context over, with its own matrix.
  auto* cr = static_cast<cairo_t*>(wdc.GetImpl() ? wdc.GetImpl()->GetCairoContext() : nullptr);
  if (!cr) return;
  const wxSize size = GetClientSize();
  CPaintDC dc(cr, ScreenCaps(size.x, size.y));
  CRect tile(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
  tile.DeflateRect(kMargin, kMargin);
  dc.FillSolidRect(&tile, group->GetColor());
  CFont font;
  font.CreatePointFont(90, L"Arial", &dc);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  const UINT format = DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX;
  if (m_panel.GetDrawingsMode()) {
    dc.SetTextColor(RGB(0, 0, 0));
    // The drawings lying in the drawings folder itself go under that folder's name.
    CString name = group->GetName();
    if (name == L"." && QSettings::HasInstance()) {
      std::filesystem::path folder = FileSys::ToFsPath(QSettings::GetInstance()->GetSxePath()).lexically_normal();
      if (!folder.has_filename()) folder = folder.parent_path();
      if (!folder.filename().empty()) name = FileSys::ToStoredPath(folder.filename());
    }
    dc.DrawText(name, &tile, format);
  } else if (m_showNames) {
    CRect shadow = tile;
    shadow.OffsetRect(1, 1);
    dc.SetTextColor(RGB(220, 220, 220));
    dc.DrawText(group->GetName(), &shadow, format | DT_RIGHT);
    dc.SetTextColor(RGB(0, 0, 128));
    dc.DrawText(group->GetName(), &tile, format | DT_RIGHT);
  }
  dc.SelectObject(old);
  if (!m_panel.GetDrawingsMode()) {
    const CStringArray& previews = group->GetPreviews();
    const int top = rect.y + (m_showNames ? kItemHeight : 0) + 1;
    for (int i = 0; i < previews.GetSize() && i < kThumbs; ++i) {
      const int saved = dc.SaveDC();
      QuickPainter::GetQuickPainter()->Path2Image(previews.GetAt(i), &dc, kThumbCell, kThumbCell,
                                                  CSize(kThumbStep * i + 10, top), 0);
      dc.RestoreDC(saved);
    }
  }
}

void QListSymbols::OnMotion(wxMouseEvent& event) {
  if (!HasFocus()) SetFocus();
  const int item = VirtualHitTest(event.GetY());
  if (item != wxNOT_FOUND && item != m_lastHovered) {
    m_lastHovered = item;
    CallAfter([this, item] { m_panel.OnHover(item); });
  }
}

void QListSymbols::OnLeftDown(wxMouseEvent& event) {
  const int item = VirtualHitTest(event.GetY());
  if (item == wxNOT_FOUND) return;
  SetSelection(item);
  m_panel.OnClick(item);
}

void QListSymbols::OnKeyDown(wxKeyEvent& event) {
  // Keys do not move the selection; Space starts the symbol search of the active view.
  // Every other key goes on to the window's keys (F5, Ctrl+S...): the toolkit offers a key
  // to the focused window before the menu's shortcuts, and the list takes the focus as soon
  // as the mouse passes over it.
  switch (event.GetKeyCode()) {
    case WXK_UP: case WXK_DOWN: case WXK_LEFT: case WXK_RIGHT: case WXK_HOME: case WXK_END:
    case WXK_PAGEUP: case WXK_PAGEDOWN: case WXK_NUMPAD_UP: case WXK_NUMPAD_DOWN: case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT: case WXK_NUMPAD_HOME: case WXK_NUMPAD_END: case WXK_NUMPAD_PAGEUP:
    case WXK_NUMPAD_PAGEDOWN: case WXK_SPACE:
      break;
    default:
      event.Skip();
      return;
  }
  if (event.GetKeyCode() != WXK_SPACE) return;
  if (dynamic_cast<QCommonView*>(GetActiveView())) {
    m_panel.HidePalette();
    StartSymbolSearch(m_panel);
  }
}

void QListSymbols::OnWheel(wxMouseEvent& event) {
  // The list scrolls first; then the tile now under the pointer counts as hovered.
  event.Skip();
  const int y = event.GetY();
  CallAfter([this, y] {
    const int item = VirtualHitTest(y);
    if (item != wxNOT_FOUND && item != m_lastHovered) {
      m_lastHovered = item;
      m_panel.OnHover(item);
    }
  });
}

// ---- the panel

QPanelSymbolsWnd::QPanelSymbolsWnd(wxWindow* parent, bool drawings) : wxPanel(parent, wxID_ANY), m_timer(this) {
  m_logic.SetDrawingsMode(drawings);
  m_logic.SetPort(this);
  m_palette = new QDlgPalette(wxGetTopLevelParent(parent));
  if (drawings) {
    m_toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    m_toolbar->AddTool(WxId(kCmdNewFolder), wxString(), wxArtProvider::GetBitmapBundle(wxART_NEW_DIR, wxART_TOOLBAR),
                       wxString(QTranslator::GetTranslator()->TranslateString(L"ids_new_folder").GetString()));
    m_toolbar->Realize();
    m_toolbar->Bind(wxEVT_TOOL, [this](wxCommandEvent&) { OnNewFolder(); }, WxId(kCmdNewFolder));
    // The panel's own command: the frame's routing has no handler for it and would disable it.
    m_toolbar->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, WxId(kCmdNewFolder));
  }
  if (!drawings && SymbolSettings()->Get_Use_symbols_sets()) {
    m_sets = new wxChoice(this, kIdSets);
    m_sets->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSetChosen(); });
  }
  m_list = new QListSymbols(this, m_logic);
  if (!drawings && SymbolSettings()->Get_Show_search_symbols_button()) {
    m_search = new wxButton(this, kIdSearch, Tr(L"ids_search_symbols"));
    m_search->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); });
  }
  m_hint = new wxStaticText(this, kIdHint, Tr(drawings ? L"ids_click_to_setup_drawings" : L"ids_click_to_setup_lib"),
                            wxDefaultPosition, wxDefaultSize,
                            wxALIGN_CENTRE_HORIZONTAL);
  m_hint->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { OnHintClicked(); });
  // The ids of the panel's controls name no commands: their update events end here, or
  // the frame's command routing would disable them as commands without a handler.
  for (int id : {QListSymbols::kId, kIdSets, kIdSearch, kIdHint}) Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, id);
  Bind(wxEVT_SIZE, &QPanelSymbolsWnd::OnSize, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    m_logic.OnTimer();
    if (!m_logic.NeedsTimer()) m_timer.Stop();
  });
  // The timer runs only while the ticks have work (a hold-off, a palette shown): each
  // change of that comes with an event, and the idle time after it starts the timer.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    e.Skip();
    if (m_logic.NeedsTimer() && !m_timer.IsRunning()) m_timer.Start(QPanelSymbols::kTimerMs);
  });
  if (!drawings) SetSymbolsPalette(&m_logic);
  FillSymbolSets();
  FillGroups();
}

QPanelSymbolsWnd::~QPanelSymbolsWnd() {
  m_timer.Stop();
  if (GetSymbolsPalette() == &m_logic) SetSymbolsPalette(nullptr);
  if (QDlgPalette* palette = m_palette.get()) palette->Destroy();
}

void QPanelSymbolsWnd::Reload() {
  FillSymbolSets();
  FillGroups();
}

void QPanelSymbolsWnd::FillSymbolSets() {
  if (!m_sets) return;
  m_sets->Clear();
  const std::vector<CString> sets = QPanelSymbols::ListSymbolSets(QSettings::GetInstance()->GetLibPath());
  for (const CString& s : sets) m_sets->Append(wxString(s.GetString()));
  if (sets.empty()) return;
  const int found = QPanelSymbols::FindStoredSet(sets, SymbolSettings()->GetSymbolsSet());
  if (found >= 0) {
    m_sets->SetSelection(found);
  } else {
    m_sets->SetSelection(0);
    OnSetChosen();
  }
}

void QPanelSymbolsWnd::OnSetChosen() {
  if (!m_sets) return;
  SymbolSettings()->SetSymbolsSet(CString(m_sets->GetStringSelection().wc_str()));
  FillGroups();
}

void QPanelSymbolsWnd::FillGroups() {
  CString set;
  if (m_sets && !m_logic.GetDrawingsMode()) set = CString(m_sets->GetStringSelection().wc_str());
  const bool empty = m_logic.FillGroups(set);
  m_list->Refill();
  m_list->Show(!empty);
  // A library folder that holds no symbol (its last one deleted) was found all the same.
  if (!m_logic.GetDrawingsMode()) {
    const CString library = QSettings::GetInstance()->GetLibPath();
    const bool found = !library.IsEmpty() && FileSys::IsFolder(library);
    const wxString text = Tr(found ? L"ids_library_holds_no_symbols" : L"ids_click_to_setup_lib");
    if (m_hint->GetLabel() != text) {
      m_hint->SetLabel(text);
      m_hint->Wrap(std::max(20, GetClientSize().x - 4));
    }
  }
  m_hint->Show(empty);
  // The palette shows a group of the library as it was read: a group that is gone now
  // (its last symbol deleted, its folder removed) leaves the screen with it.
  if (m_palette && m_palette->IsShown()) {
    const CString shown = m_palette->GetPalette().GetGroupName();
    bool there = false;
    for (int i = 0; i < m_logic.GetGroups().GetCount() && !there; ++i)
      there = m_logic.GetGroups().GetAt(i)->GetName() == shown;
    if (!there) m_logic.HidePalette();
  }
  Layout();
}

void QPanelSymbolsWnd::OnSearch() {
  // The symbol search is a dialog of its own; the palette goes down first.
  m_logic.HidePalette();
  StartSymbolSearch(m_logic);
}


void QPanelSymbolsWnd::OnHintClicked() {
  if (!m_logic.IsLibraryEmpty()) return;
  wxDirDialog dialog(this, Tr(L"ids_select_folder"), wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  KeepWithinScreen(&dialog, this);
  if (dialog.ShowModal() != wxID_OK) return;
  UseChosenFolder(StoredPathOf(dialog.GetPath()));
}

void QPanelSymbolsWnd::UseChosenFolder(const CString& folder) {
  // The drawings panel browses the drawings folder: the folder chosen there is that one,
  // never the symbol library.
  if (m_logic.GetDrawingsMode())
    QSettings::GetInstance()->SetSxePath(folder);
  else
    QSettings::GetInstance()->SetLibPath(folder);
  Reload();
}

void QPanelSymbolsWnd::OnNewFolder() {
  const CString folder = QSettings::GetInstance()->GetSxePath();
  // Without a drawings folder the name would land at the top of the file system.
  if (folder.IsEmpty()) return;
  QTranslator* tr = QTranslator::GetTranslator();
  // The user's own drawings folder is made when first needed; a folder chosen by the
  // user that does not exist is named before the user names a folder that could not be
  // made in it.
  if (!CAppCore::MakeUserDrawingsFolderWhenMissing()) {
    ShellUi().MessageBox(tr->TranslateString(L"ids_drawings_folder_missing") + L"\n" + FileSys::ToSystemText(folder) +
                             L"\n" + tr->TranslateString(L"ids_drawings_folder_choose"),
                         MB_OK | MB_ICONWARNING);
    return;
  }
  CStringArray existing;
  QUtilsIO::AddFolders2List(folder, &existing, CString(), 0, QUtilsIO::Sort_None);
  QDlgAddFolder dialog(this);
  dialog.SetExistingFolders(&existing);
  if (dialog.ShowModal() != wxID_OK) return;
  CString made = folder;
  if (made.Right(1) != L"\\" && made.Right(1) != L"/") made += L"\\";
  made += dialog.GetFolderName();
  if (!FileSys::CreateFolder(made))
    ShellUi().MessageBox(tr->TranslateString(L"ids_folder_not_made") + L"\n" + FileSys::ToSystemText(made),
                         MB_OK | MB_ICONWARNING);
  FillGroups();
}

void QPanelSymbolsWnd::OnSize(wxSizeEvent& event) {
  const wxSize c = GetClientSize();
  const bool drawings = m_logic.GetDrawingsMode();
  const int m = drawings ? 0 : 3;
  int y = drawings ? 0 : 5;
  if (m_toolbar) {
    const int h = m_toolbar->GetBestSize().y;
    m_toolbar->SetSize(0, y, c.x, h);
    y += h;
  }
  if (m_search) {
    m_search->SetSize(m + 1, y + m, c.x - 2 * m - 2, 30);
    y = y + 3 * m + 30;
  }
  if (m_sets) {
    m_sets->SetSize(m + 1, y + m, c.x - 2 * m - 2, -1);
    y += 30;
  }
  if (!drawings) y += m;
  m_list->SetSize(1, y, c.x - 2, std::max(10, c.y - y - 1));
  m_hint->SetSize(1, y + 50, c.x - 2, std::max(10, c.y - y - 50));
  m_hint->Wrap(std::max(20, c.x - 4));
  event.Skip();
}

void QPanelSymbolsWnd::ShowPalette(int group) {
  if (!m_palette) return;
  wxWindow* main = m_palette->GetParent();
  if (!m_palette->IsShown()) {
    m_palette->SetDrawingsMode(m_logic.GetDrawingsMode());
    m_palette->SetGroups(&m_logic.GetGroups());
  }
  // The paths start with the set the groups were read from: none when the library has no
  // sets, whatever set another library left in the settings.
  m_palette->GetPalette().SetSymbolSet(m_sets && !m_logic.GetDrawingsMode() ? CString(m_sets->GetStringSelection().wc_str())
                                                                            : CString());
  if (main) {
    const wxRect mr = main->GetScreenRect();
    const wxRect pr = GetScreenRect();
    CRect area;
    const CRect place = QPanelSymbols::PlacePalette(CRect(mr.x, mr.y, mr.GetRight() + 1, mr.GetBottom() + 1),
                                                    CRect(pr.x, pr.y, pr.GetRight() + 1, pr.GetBottom() + 1), area);
    m_palette->SetSize(mr.x + place.left, mr.y + place.top, std::max(200, place.Width()), std::max(200, place.Height()));
    m_area = CRect(mr.x + area.left, mr.y + area.top, mr.x + area.right, mr.y + area.bottom);
    // The area holds the whole panel too: a panel sharing its side with other panes is
    // short, and its lower tiles would lie below the palette's bottom, where the palette
    // would go the moment the pointer reached them.
    m_area.top = std::min<int>(m_area.top, pr.y);
    m_area.bottom = std::max<int>(m_area.bottom, pr.GetBottom() + 1);
  }
  // Shown already, it may lie under the main window since a click there.
  if (!m_palette->IsShown())
    m_palette->Show();
  else
    RaiseWithoutFocus(m_palette);
  m_palette->ShowGroup(group);
}

void QPanelSymbolsWnd::HidePalette() {
  if (m_palette) m_palette->Hide();
}

bool QPanelSymbolsWnd::IsHoverBlocked() const {
  if (dynamic_cast<QPrntSymView*>(::GetActiveView())) return true;
  // No palette over a modal dialog, such as the symbol search this panel opens: the
  // pointer resting on the tiles would bring it up above the dialog.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal()) return true;
  return false;
}

bool QPanelSymbolsWnd::IsPointerOutsidePaletteArea() const {
  if (m_area.IsRectEmpty()) return false;
  if (m_palette && !m_palette->IsShown()) return true;
  const wxPoint p = wxGetMousePosition();
  return !m_area.PtInRect(CPoint(p.x, p.y));
}

}  // namespace Slon
