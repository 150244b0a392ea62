/*
 * Shows the results held by the shared QSearchManager in a list box that keeps no entries of its
 * own. Refill sorts result positions into m_positions, and a row is turned back into its entry
 * through GetPositionOfRow and GetEntryOfRow when it is drawn or clicked. Going into or out of a
 * folder changes the manager's results, so Refill has to follow at once or the rows would point at
 * the wrong results. A right click leaves its entry in m_context, which RunCommand then acts on;
 * Refill and Empty drop it.
 */
#include "panels/QuickSearchListCtrl.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include <algorithm>

#include "DC.h"
#include "GdiObjects.h"
#include "SysInfo.h"
#include "Surfaces.h"
#include "documents/QuickPainter.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "panels/QSearchManager.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

QSearchManager* Index() { return QSearchManager::GetInstance(); }

}  // namespace

QuickSearchListCtrl::QuickSearchListCtrl(wxWindow* parent, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN) {
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) { OnDoubleClickRow(e.GetSelection()); });
  // Below the last row the hit test gives wxNOT_FOUND: the selection stays as it is, but
  // OnRightClickRow still runs and drops the previous context entry.
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
    const int row = VirtualHitTest(e.GetY());
    if (row != wxNOT_FOUND) SetSelection(row);
    OnRightClickRow(row);
  });
}

void QuickSearchListCtrl::Refill() {
  m_positions.clear();
  m_context = nullptr;
  for (int i = 0; i < Index()->GetResultCount(); ++i) m_positions.push_back(i);
  // By name, as the palette lists symbols (in the collation of the user's language,
  // case aside); the same name in two folders goes by the folder.
  std::stable_sort(m_positions.begin(), m_positions.end(), [](int a, int b) {
    const SearchItem* x = Index()->GetResult(a);
    const SearchItem* y = Index()->GetResult(b);
    // Missing entries sort last. Two of them compare as equal (false both ways), which keeps the
    // strict ordering that stable_sort requires.
    if (!x || !y) return x != nullptr && y == nullptr;
    const int c = SysInfo::CompareCollate(x->lowerName, y->lowerName);
    if (c != 0) return c < 0;
    if (x->name != y->name) return x->name.str() < y->name.str();
    return x->path.str() < y->path.str();
  });
  SetItemCount(m_positions.size());
  // The old selection is a row number and would now mark a different entry.
  SetSelection(wxNOT_FOUND);
  RefreshAll();
  if (wxWindow* owner = GetParent()) {
    // ProcessEvent runs the parent's handler before it returns, so the event goes out last, when
    // the rows are complete and can be queried.
    wxCommandEvent refilled(wxEVT_MENU, kCmdRefilled);
    refilled.SetEventObject(this);
    owner->GetEventHandler()->ProcessEvent(refilled);
  }
}

void QuickSearchListCtrl::Empty() {
  m_positions.clear();
  m_context = nullptr;
  SetItemCount(0);
  RefreshAll();
}

void QuickSearchListCtrl::GoUp() {
  if (Index()->GoUp()) Refill();
}

int QuickSearchListCtrl::GetPositionOfRow(int row) const {
  // Rows are in sorted order, so row 0 may show result 5; callers must not use a row number as a
  // result position.
  return row < 0 || row >= GetRowCount() ? -1 : m_positions[static_cast<size_t>(row)];
}

// A row outside the list passes -1 on to GetResult, so callers test the returned entry for null.
SearchItem* QuickSearchListCtrl::GetEntryOfRow(int row) const { return Index()->GetResult(GetPositionOfRow(row)); }

CString QuickSearchListCtrl::GetRowText(int row) const {
  const SearchItem* entry = GetEntryOfRow(row);
  if (!entry) return CString();
  if (m_rowText) return m_rowText(*entry);
  // A symbol by its name; its extension says nothing the thumbnail does not.
  return entry->folder ? entry->name : QUtilsIO::RemoveFileExtension(entry->name);
}

void QuickSearchListCtrl::OnDrawItem(wxDC& wdc, const wxRect& rect, size_t n) const {
  const SearchItem* entry = GetEntryOfRow(static_cast<int>(n));
  if (!entry) return;
  // The drawing classes used here work on a cairo context; a wxDC that has none leaves the row
  // blank.
  auto* cr = static_cast<cairo_t*>(wdc.GetImpl() ? wdc.GetImpl()->GetCairoContext() : nullptr);
  if (!cr) return;
  const wxSize size = GetClientSize();
  CPaintDC dc(cr, ScreenCaps(size.x, size.y));
  const CRect icon(rect.x, rect.y, rect.x + kRowHeight, rect.y + kRowHeight);
  // RestoreDC puts the previous brush and pen back before the local ones are destroyed, as they go
  // before the dc that was declared ahead of them.
  const int saved = dc.SaveDC();
  CBrush brush(IsSelected(n) ? kSelectedBrushColor : kBrushColor);
  CPen pen(PS_SOLID, 1, kPenColor);
  dc.SelectObject(&brush);
  dc.SelectObject(&pen);
  if (QUtilsIO::FileExists(entry->path)) {
    // Half the margin on the left and top centres the thumbnail: 60 pixels in a 70-pixel square
    // leave 5 on each side.
    QuickPainter::GetQuickPainter()->Path2Image(entry->path, &dc, kThumbSize, kThumbSize,
                                                CSize(icon.left + kMargin / 2, icon.top + kMargin / 2), 0);
  } else {
    CRect box = icon;
    // Deflating takes 3 pixels off the left and right and 9 off the top and bottom, so the 70 by
    // 70 square becomes a box 64 wide and 52 high.
    box.DeflateRect(3, 9);
    dc.RoundRect(box.left, box.top, box.right, box.bottom, 15, 15);
  }
  dc.RestoreDC(saved);
  CFont font;
  font.CreatePointFont(90, L"Arial", &dc);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  const wxColour text = wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXTEXT);
  dc.SetTextColor(RGB(text.Red(), text.Green(), text.Blue()));
  CRect label(icon.right + 4, rect.y, rect.x + rect.width - 2, rect.y + rect.height);
  dc.DrawText(GetRowText(static_cast<int>(n)), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The local font must be out of the dc before it is destroyed.
  dc.SelectObject(old);
}

// The test is whether the path is an existing file, not the entry's folder flag. An entry that
// fails it is opened in the manager, and the list shows what that gives.
void QuickSearchListCtrl::OnDoubleClickRow(int row) {
  const SearchItem* entry = GetEntryOfRow(row);
  if (!entry) return;
  if (!QUtilsIO::FileExists(entry->path)) {
    Index()->OpenResult(GetPositionOfRow(row));
    Refill();
    return;
  }
  auto* host = dynamic_cast<IQuickSearchHost*>(GetParent());
  if (!host) return;
  // The host gets the path before EndModal, so it is already there when the caller's ShowModal
  // returns. A host that is not a modal dialog gets the path and stays open.
  host->SetSelectedPath(QSettings::GetInstance()->FullPathToMiniPath(entry->path));
  if (auto* dialog = dynamic_cast<wxDialog*>(GetParent()); dialog && dialog->IsModal()) dialog->EndModal(wxID_OK);
}

// The context entry is cleared first, so a click on a folder or on empty space cannot leave an
// earlier symbol for RunCommand.
void QuickSearchListCtrl::OnRightClickRow(int row) {
  m_context = nullptr;
  const SearchItem* entry = GetEntryOfRow(row);
  // Folders get no menu.
  if (!entry || !QUtilsIO::FileExists(entry->path)) return;
  m_context = entry;
  RunCommand(TrackMenu({{kCmdOpenLocation, Tr(L"ids_open_file_location")},
                        {kCmdAddToFavourites, Tr(L"ids_add_to_favs")},
                        {kCmdOpenSymbol, Tr(L"ids_open_symbol")}}));
}

UINT QuickSearchListCtrl::TrackMenu(const std::vector<std::pair<UINT, CString>>& entries) {
  wxMenu menu;
  for (const auto& [command, text] : entries) menu.Append(WxId(command), wxString(text.GetString()));
  // This call waits until the menu closes and gives wxID_NONE when it is dismissed; that becomes
  // 0, which RunCommand ignores.
  const int chosen = GetPopupMenuSelectionFromUser(menu);
  return chosen == wxID_NONE ? 0 : CmdId(chosen);
}

void QuickSearchListCtrl::RunCommand(UINT command) {
  const SearchItem* entry = m_context;
  if (!entry || entry->path.IsEmpty()) return;
  switch (command) {
    case kCmdOpenLocation:
      // An entry without a parent has no folder to show, so the list stays as it is. Otherwise
      // Refill clears m_context, and the entry must not be used after it.
      if (entry->parent) {
        Index()->ShowParentFolder(entry);
        Refill();
      }
      break;
    case kCmdAddToFavourites:
      if (CAppCore* app = CAppCore::Get()) app->AddFavourite(entry->path);
      break;
    case kCmdOpenSymbol: {
      // The dialog goes; the symbol opens in its editor.
      const CString path = entry->path;
      if (auto* dialog = dynamic_cast<wxDialog*>(GetParent())) {
        wxWeakRef<wxDialog> owner(dialog);
        // The close is queued for the event loop rather than run inside this list's own menu
        // handling. The weak reference turns null if the dialog is destroyed first.
        dialog->CallAfter([owner] {
          if (owner) owner->Close();
        });
      }
      if (CAppCore* app = CAppCore::Get()) app->OpenDocumentFile(path);
      break;
    }
    default: break;
  }
}
