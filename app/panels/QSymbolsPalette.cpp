/*
 * Shows one library group as sections of thumbnail tiles and carries out the clicks and menu
 * commands on them. ShowGroup fills m_items and m_sections, Layout gives them their rectangles for
 * a width, and HitTest and Draw work from those rectangles, so Layout has to follow a new group or
 * a new icon size. An item stores no path: GetRelativePath puts it together again from the symbol
 * set, group, section header, file name and type. Item indexes tie everything together, including
 * the hot and context items, and they lose their meaning when the list is refilled.
 */
#include "panels/QSymbolsPalette.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "DC.h"
#include "FileSys.h"
#include "GdiObjects.h"
#include "documents/QDocZdg.h"
#include "documents/QuickPainter.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QUtilsIO.h"
#include "panels/QFavView.h"
#include "panels/QFavourites.h"
#include "panels/QGroupSymbols.h"
#include "shell/CAppCore.h"
#include "shell/CDocument.h"
#include "shell/CFrameWnd.h"
#include "shell/CommandIds.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "views/QCommonView.h"

namespace Slon {

const wchar_t* const QSymbolsPalette::kLogSource = L"QSymbolsPalette";

namespace {

void Log(const wchar_t* source, int line, const CString& text) {
  QLogger::Log(10, text, source, line, QLogger::GetProductVersion());
}

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// Where the tile of a cell lies: the cell less half the extra spacing on each side.
CRect TileOf(const CRect& cell, int iconSize) {
  // The cell is kSpacingExtra wider than the tile, so half of it goes on each side. For icon size
  // 120 a cell at left 6, top 32 gives a tile from (26, 36) to (146, 156).
  const int left = cell.left + QSymbolsPalette::kSpacingExtra / 2;
  return CRect(left, cell.top + 4, left + iconSize, cell.top + 4 + iconSize);
}

// The path without the "\.\" that files lying directly in a group folder carry, as the
// file dialogs and the recent-file list name the same file.
CString WithoutDotFolder(const CString& path) { return QUtilsIO::WithoutDotFolders(path); }

// Whether an editor window has the file open, under either of its names.
bool IsOpen(const CString& path) { return IsDocumentOpen(path) || IsDocumentOpen(WithoutDotFolder(path)); }

// The name to open a file by: the one an open window has it under, else the plain one.
CString OpenName(const CString& path) { return IsDocumentOpen(path) ? path : WithoutDotFolder(path); }

void RefreshLibraryViews() {
  if (CFrameWnd* frame = GetMainFrameWnd()) frame->OnCmdMsg(Cmd::RefreshItems, CN_COMMAND, nullptr);
}

}  // namespace

int PaletteIconSize(int position) {
  static const int kSizes[] = {60, 72, 86, 104, 124, 150};
  // The check comes before the lookup because the position is used as a 1-based index into the
  // table.
  if (position < 1 || position > 6) {
    Log(L"QDlgPalette", __LINE__, FormatString(L"palette size %d", position));
    return 60;
  }
  return kSizes[position - 1];
}

QSymbolsPalette::QSymbolsPalette() = default;

void QSymbolsPalette::SetDrawingsMode(bool drawings) {
  m_drawings = drawings;
  // Leaving drawings mode does not bring the earlier size back; 210 stays until SetIconSize is
  // called.
  if (drawings) m_iconSize = kDrawingsIconSize;
}

bool QSymbolsPalette::SetIconSize(int size) {
  if (size <= 0) {
    Log(kLogSource, __LINE__, FormatString(L"icon size %d", size));
    return false;
  }
  // The override follows the check above, so a size of 0 or less is refused in drawings mode as
  // well.
  if (m_drawings) size = kDrawingsIconSize;
  if (size == m_iconSize) return false;
  // The tiles keep their old rectangles until Layout runs again; the true result tells the caller
  // that this is due.
  m_iconSize = size;
  return true;
}

void QSymbolsPalette::ShowGroup(const QGroupSymbols* group) {
  // A null group leaves the group shown before in place.
  if (!group) return;
  m_background = group->GetColor();
  m_groupName = group->GetName();
  m_items.clear();
  m_sections.clear();
  // Both indexes refer to the list just emptied and could name an unrelated file in the new one.
  m_hot = -1;
  m_contextItem = -1;
  for (int i = 0; i < group->GetSubGroupsCount(); ++i) {
    const QSymbolsSubGroup* sub = group->GetSubGroup(i);
    // The files lying directly in the group folder have no folder of their own: their
    // section goes under the group's name, and their paths have no "." part.
    m_sections.push_back(Section{sub->GetName() == L"." ? CString() : sub->GetName(), 0});
    // In the sub-group's order: symbols A to Z, drawings latest used first.
    for (int j = 0; j < sub->GetCount(); ++j) {
      const CString path = sub->GetAt(j);
      Item item;
      // Only the name and the type id are kept; GetRelativePath turns the id back into an
      // extension.
      item.text = QUtilsIO::Path2FilenameWithoutExtension(path);
      item.type = QUtilsBL::Get_Extension_ID(path);
      // Items are appended section by section, so their section numbers never decrease. Layout
      // depends on that order.
      item.section = i;
      m_items.push_back(item);
    }
  }
}

CString QSymbolsPalette::GetGroupTitle() const {
  if (m_groupName != L".") return m_groupName;
  // Only the group "." gets here. The title comes from the folder holding the files: with a symbol
  // set that is the set's folder, otherwise the root itself.
  std::filesystem::path folder = FileSys::ToFsPath(m_root + L"\\" + SetPrefix()).lexically_normal();
  // A path ending in a separator has an empty filename, so "Lib/Set/" must first step up to
  // "Lib/Set" to yield "Set". The comparison with the parent ends the loop at a file system root,
  // which is its own parent.
  while (!folder.empty() && !folder.has_filename() && folder.has_parent_path() && folder.parent_path() != folder)
    folder = folder.parent_path();
  return folder.filename().empty() ? m_groupName : FileSys::ToStoredPath(folder.filename());
}

CSize QSymbolsPalette::GetLeastContentSize() const {
  // For icon size 120 this is 172 wide (12 + 120 + 40) and 188 high (12 + 26 + 120 + 8 + 22).
  return CSize(2 * kMargin + m_iconSize + kSpacingExtra, 2 * kMargin + kHeaderHeight + m_iconSize + 8 + kLabelHeight);
}

int QSymbolsPalette::Layout(int width) {
  const int cellW = m_iconSize + kSpacingExtra;
  const int cellH = m_iconSize + 8 + kLabelHeight;
  // At width 500 and icon size 120 the cells are 160 wide, giving 488 / 160 = 3 columns. A width
  // too small for one cell still gets one column, which also keeps the wrap test below working.
  const int columns = std::max(1, (width - 2 * kMargin) / cellW);
  int y = kMargin;
  // This runs on across the sections, so the items are walked once in total. An item whose section
  // number came out of order would stop the walk and leave the rest unplaced.
  size_t next = 0;
  for (size_t s = 0; s < m_sections.size(); ++s) {
    m_sections[s].top = y;
    y += kHeaderHeight;
    int column = 0;
    // True while the current row holds tiles whose height has not been added to y yet.
    bool any = false;
    while (next < m_items.size() && m_items[next].section == static_cast<int>(s)) {
      const int x = kMargin + column * cellW;
      m_items[next].tile = CRect(x, y, x + cellW, y + cellH);
      any = true;
      // A full row moves y down at once. With 4 items in 3 columns and cells 150 high, the first
      // row starts at 32 and the second at 182.
      if (++column == columns) {
        column = 0;
        y += cellH;
        any = false;
      }
      ++next;
    }
    // Only a partly filled last row still needs its height; after a full one this would leave an
    // empty row. In the example y becomes 332, and the closing margin makes it 338.
    if (any) y += cellH;
    y += kMargin;
  }
  m_contentHeight = y;
  return y;
}

int QSymbolsPalette::HitTest(const CPoint& point) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    // The stored rectangle is the whole cell, so the spacing beside the painted tile and the label
    // below it hit the item too.
    if (m_items[i].tile.PtInRect(point)) return static_cast<int>(i);
  }
  return -1;
}

bool QSymbolsPalette::SetHotItem(int index) {
  // An index outside the list means no hot item, so the -1 from HitTest can be passed straight in.
  if (index < -1 || index >= GetCount()) index = -1;
  if (index == m_hot) return false;
  m_hot = index;
  return true;
}

CString QSymbolsPalette::GetInfoTip(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  CString text = m_items[static_cast<size_t>(index)].text;
  // The text has already lost its extension, so this cuts at a dot within the name: "pump.2" gives
  // "pump".
  const int dot = text.ReverseFind(L'.');
  if (dot >= 0) text = text.Left(dot);
  return text.Left(299);
}

// Paints the background, then the headers, then the tiles, skipping whatever lies outside the
// clip. It reads the rectangles that Layout stored and changes no palette state.
void QSymbolsPalette::Draw(CDC* dc, const CRect& clip) const {
  if (!dc) return;
  dc->FillSolidRect(&clip, m_background);
  CFont headerFont;
  headerFont.CreatePointFont(95, L"Arial", dc);
  CFont labelFont;
  labelFont.CreatePointFont(85, L"Arial", dc);
  CFont* oldFont = dc->SelectObject(&headerFont);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CPen headerPen(PS_SOLID, 1, RGB(64, 64, 64));
  CPen* oldPen = dc->SelectObject(&headerPen);
  for (const Section& s : m_sections) {
    CRect r(kMargin, s.top, clip.right - kMargin, s.top + kHeaderHeight);
    CRect test;
    if (!test.IntersectRect(r, clip)) continue;
    CRect text = r;
    text.bottom -= 4;
    dc->DrawText(s.header.IsEmpty() ? GetGroupTitle() : s.header, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->MoveTo(r.left, r.bottom - 3);
    dc->LineTo(r.right, r.bottom - 3);
  }
  dc->SelectObject(&labelFont);
  CBrush normal(kTileColor);
  CBrush selected(kTileSelectedColor);
  CPen edge(PS_SOLID, 1, kTileEdgeColor);
  dc->SelectObject(&edge);
  for (size_t i = 0; i < m_items.size(); ++i) {
    const Item& item = m_items[i];
    CRect test;
    if (!test.IntersectRect(item.tile, clip)) continue;
    const CRect tile = TileOf(item.tile, m_iconSize);
    // The saved state brings back the brush, pen, font and both origins after each tile; the label
    // below and the next tile need them in content coordinates.
    const int saved = dc->SaveDC();
    dc->SelectObject(static_cast<int>(i) == m_hot ? &selected : &normal);
    dc->SelectObject(&edge);
    dc->RoundRect(tile.left, tile.top, tile.right, tile.bottom, 15, 15);
    const CString path = GetFullPath(static_cast<int>(i));
    // A file that is gone from the disk still gets its empty tile and its label.
    if (QUtilsIO::FileExists(path)) {
      // The thumbnail painter sets the viewport origin itself, so it gets the tile in
      // window coordinates: a scrolled view's offset would otherwise be lost.
      CPoint corner(tile.left, tile.top);
      // The conversion has to come before the origins are reset, as it depends on them. With the
      // view scrolled down by 100, a tile at (26, 336) becomes (26, 236).
      dc->LPtoDP(&corner, 1);
      dc->SetViewportOrg(0, 0);
      dc->SetWindowOrg(0, 0);
      CDrawObj::m_bShowDetails = true;
      QuickPainter::GetQuickPainter()->Path2Image(path, dc, m_iconSize, m_iconSize, CSize(corner.x, corner.y), 0);
      CDrawObj::m_bShowDetails = true;
    }
    dc->RestoreDC(saved);
    // The label takes the rest of the cell under the tile: for a cell from 32 to 182 with a 120
    // tile, from 158 to 182.
    CRect label(item.tile.left + 2, tile.bottom + 2, item.tile.right - 2, item.tile.bottom);
    dc->DrawText(item.text, &label, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // The local pens and fonts must not be selected in the DC any more when they are destroyed at
  // the end of the function.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldFont);
}

CString QSymbolsPalette::SetPrefix() const {
  if (m_drawings) return CString();
  // A set given by SetSymbolSet wins even when it is empty; the settings are asked only while none
  // was given.
  const CString set = m_set ? *m_set : QSettings::GetInstance()->GetSettingsSymbols()->GetSymbolsSet();
  return set.IsEmpty() ? CString() : set + L"\\";
}

CString QSymbolsPalette::SectionHeader(int index) const {
  // The index is not checked here; the caller has to do it, as GetRelativePath does.
  const int section = m_items[static_cast<size_t>(index)].section;
  return section >= 0 && section < static_cast<int>(m_sections.size()) ? m_sections[static_cast<size_t>(section)].header
                                                                       : CString();
}

CString QSymbolsPalette::GetRelativePath(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  const Item& item = m_items[static_cast<size_t>(index)];
  // Set "Iso", group "Pumps", header "Small" and item "p1" of type zdg give
  // "Iso\Pumps\Small\p1.zdg". An empty header leaves its folder part out.
  const CString header = SectionHeader(index);
  // The root group "." adds no folder.
  return QUtilsIO::WithoutDotFolders(SetPrefix() + m_groupName + L"\\" +
                                     (header.IsEmpty() ? CString() : header + L"\\") + item.text + L"." +
                                     QUtilsBL::Get_Extension_By_ID(item.type));
}

CString QSymbolsPalette::GetFullPath(int index) const {
  // Without this check a bad index would yield the root folder with a backslash instead of an
  // empty path.
  if (index < 0 || index >= GetCount()) return CString();
  return m_root + L"\\" + GetRelativePath(index);
}

void QSymbolsPalette::OnClick(int index) {
  if (index < 0 || index >= GetCount()) return;
  const CString relative = GetRelativePath(index);
  CAppCore::SetSymbolPath(relative);
  ResetSymbolsPaletteSlots();
  if (m_host) m_host->HidePalette();
  if (m_drawings) {
    if (CAppCore* app = CAppCore::Get()) app->OpenDocumentFile(OpenName(m_root + L"\\" + relative));
    return;
  }
  // The cast gives null when the active view is of another kind or there is none; the symbol path
  // set above stays set.
  if (auto* view = dynamic_cast<QCommonView*>(GetActiveView())) view->BeginInsertElem();
}

void QSymbolsPalette::OnContextMenu(int index) {
  if (index < 0 || index >= GetCount() || !m_host) return;
  // Recorded before the menu opens and kept after it closes, until a group is shown or an item
  // deleted.
  m_contextItem = index;
  std::vector<std::pair<UINT, CString>> entries;
  if (m_drawings) {
    entries = {{kCmdOpenDrawing, Tr(L"ids_open_drawing")}, {kCmdSimilarDrawing, Tr(L"ids_create_similar_drawing")}};
  } else {
    entries = {{kCmdOpenSymbol, Tr(L"ids_open_symbol")},
               {kCmdSimilarSymbol, Tr(L"ids_create_similar_sybol")},
               {kCmdAddToFavourites, Tr(L"ids_add_to_favs")},
               {kCmdDelete, Tr(L"ids_delete")}};
  }
  switch (m_host->TrackMenu(entries)) {
    case kCmdOpenDrawing:
    case kCmdOpenSymbol: OpenItem(index); break;
    case kCmdSimilarDrawing:
    case kCmdSimilarSymbol: CreateSimilar(index); break;
    case kCmdAddToFavourites:
      if (CAppCore* app = CAppCore::Get()) app->AddFavourite(GetFullPath(index));
      break;
    case kCmdDelete: DeleteItem(index); break;
    // This also takes the 0 that TrackMenu returns when nothing was chosen.
    default: break;
  }
}

void QSymbolsPalette::OpenItem(int index) {
  if (index < 0 || index >= GetCount()) return;
  // OpenName passes the spelling an open window already uses, so the same file is not asked for
  // under a second name.
  if (CAppCore* app = CAppCore::Get()) app->OpenDocumentFile(OpenName(GetFullPath(index)));
  if (m_host) m_host->HidePalette();
}

void QSymbolsPalette::CreateSimilar(int index) {
  if (index < 0 || index >= GetCount() || !m_host) return;
  const Item& item = m_items[static_cast<size_t>(index)];
  const CString extension = QUtilsBL::Get_Extension_By_ID(item.type);
  const bool accepted = m_drawings ? extension == L"sxe" : (extension == L"zdg" || extension == L"vnqd");
  // Other file types end here without a message, before the palette is hidden.
  if (!accepted) return;
  // The paths and the extension are copied before the host is called, and nothing after the dialog
  // reads the item again.
  const CString full = GetFullPath(index);
  // The request's folder is this path up to its last backslash: "Iso\Pumps\p1.zdg" gives
  // "Iso\Pumps". A path without one gives an empty folder, which is why the -1 is raised to 0.
  const CString relative = GetRelativePath(index);
  SimilarRequest request;
  request.name = item.text;
  // The relative path already starts with the symbol set.
  request.folder = relative.Left(std::max(0, relative.ReverseFind(L'\\')));
  request.root = m_root;
  request.fileName = full;
  request.extension = extension;
  request.drawings = m_drawings;
  m_host->HidePalette();
  if (!m_host->RunCreateSimilar(request)) return;
  const CString target = request.root + L"\\" + request.folder + L"\\" + request.name + L"." + extension;
  // A target spelled exactly like the source would be a copy onto itself. The comparison is by
  // text and minds case.
  if (target == full) return;
  if (extension == L"zdg") {
    QDocZdg doc;
    if (doc.LoadFromPath(full) == 0) {
      // The new file gets a GUID of its own instead of sharing the source's, which is why this
      // type is loaded and written rather than copied.
      doc.SetLastGuid(GenerateGuid());
      doc.WriteToFile(target);
    }
  } else if (!FileSys::CopyFile(full, target, true)) {
    ShellUi().MessageBox(Tr(L"ids_path_write_protected") + L"\n\n" + QUtilsIO::RemoveFileNameFromPath(target),
                         MB_OK | MB_ICONERROR);
    return;
  }
  if (CAppCore* app = CAppCore::Get()) app->OpenDocumentFile(WithoutDotFolder(target));
  RefreshLibraryViews();
}

void QSymbolsPalette::DeleteItem(int index) {
  if (index < 0 || index >= GetCount()) return;
  // Built before anything is removed, because the path is derived from the item's entry in the
  // list.
  const CString full = GetFullPath(index);
  // An open window would write the file back: the user closes it first.
  if (IsOpen(full)) {
    ShellUi().MessageBox(Tr(L"ids_del_symbol_open") + L"\n\n" + m_items[static_cast<size_t>(index)].text,
                         MB_OK | MB_ICONINFORMATION);
    return;
  }
  QSettings* settings = QSettings::GetInstance();
  if (settings->GetConfirmDelSymbol()) {
    const int answer = ShellUi().AskYesNoDontAskAgain(
        Tr(L"ids_confirm_del_symbol") + L"\n" + m_items[static_cast<size_t>(index)].text, Tr(L"ids_delete"),
        Tr(L"ids_cancel"), Tr(L"ids_dont_ask_again"));
    // The answer carries the button and the "don't ask again" bit together, so the bit is masked
    // off before comparing.
    if ((answer & ~kDontAskAgainBit) != IDYES) return;
    // Reached only after a Yes, so ticking the box and then cancelling does not switch the
    // question off.
    if (answer & kDontAskAgainBit) settings->SetConfirmDelSymbol(0);
  }
  if (!FileSys::DeleteFile(full)) {
    ShellUi().MessageBox(GetErrorText(errno), MB_OK | MB_ICONERROR);
    return;
  }
  // The copy a save kept of the version before goes with the symbol: left behind, it
  // would be all that is left of it in the group folder.
  const CString backup = full + CDocument::kBackupSuffix;
  // A backup that cannot be deleted is only logged; the symbol is already gone and the rest of the
  // clean-up goes on.
  if (FileSys::IsFile(backup) && !FileSys::DeleteFile(backup))
    Log(kLogSource, __LINE__, FormatString(L"%d", errno));
  // A favourite of the file would only lead to a file that is gone.
  if (CAppCore* app = CAppCore::Get())
    if (app->GetFavourites().RemoveSymbol(QSettings::GetInstance()->FullPathToMiniPath(full)) > 0) QFavView::Redraw();
  if (m_contextItem != -1 && m_contextItem < GetCount()) m_items.erase(m_items.begin() + m_contextItem);
  m_contextItem = -1;
  // Erasing an entry shifts the indexes behind it, so an old hot index could highlight a different
  // file.
  m_hot = -1;
  RefreshLibraryViews();
}

}  // namespace Slon
