#include "panels/QElemsView.h"

#include <wx/sizer.h>
#include <wx/splitter.h>

#include <algorithm>

#include "FileSys.h"
#include "SysInfo.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"
#include "shell/CAppCore.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"
#include "views/QCommonView.h"

const wchar_t* const QElemsView::kLogSource = L"QElemsView";

namespace {

constexpr unsigned kCmdSelectTool = 32787;

// The item type of a listed file rides with its item.
class FileItemData : public wxTreeItemData {
 public:
  explicit FileItemData(int type) : m_type(type) {}
  int m_type;
};

void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, QElemsView::kLogSource, line, QLogger::GetProductVersion());
}

CString LibPath() { return QSettings::GetInstance()->GetLibPath(); }

}  // namespace

std::vector<QElemsView::SymbolFile> QElemsView::ListSymbolFiles(const CString& folder) {
  std::vector<SymbolFile> files;
  std::vector<FileSys::FolderEntry> entries;
  FileSys::ListFolder(folder, entries);
  for (const FileSys::FolderEntry& e : entries) {
    if (e.isFolder || !IsSupportedFile(e.name)) continue;
    files.push_back({QUtilsIO::RemoveFileExtension(e.name), static_cast<int>(GetItemType(e.name))});
  }
  std::sort(files.begin(), files.end(), [](const SymbolFile& a, const SymbolFile& b) {
    CString la = a.name, lb = b.name;
    la.MakeLower();
    lb.MakeLower();
    const int c = SysInfo::CompareCollate(la, lb);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return files;
}

CString QElemsView::FilePath(const CString& folder, const CString& name, int type) {
  CString path = folder + L"\\" + name;
  if (type == SupItem_Zdg) path += L".zdg";
  if (type == SupItem_Vnqd) path += L".vnqd";
  return path;
}

QElemsView::QElemsView(wxWindow* parent) : QElementsContainer(parent, wxID_ANY, 1) {
  m_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100), wxSP_LIVE_UPDATE | wxSP_3DSASH);
  m_splitter->SetMinimumPaneSize(kMinRowHeight);
  m_folders = new wxTreeCtrl(m_splitter, kFolderTreeId, wxDefaultPosition, wxDefaultSize,
                             wxBORDER_SUNKEN | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
  m_files = new wxTreeCtrl(m_splitter, kFileTreeId, wxDefaultPosition, wxDefaultSize,
                           wxBORDER_SUNKEN | wxTR_NO_LINES | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_NO_BUTTONS);
  // The file list keeps its height; the folders take what the pane gains.
  m_splitter->SplitHorizontally(m_folders, m_files, -kFileRowHeight);
  m_splitter->SetSashGravity(1.0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_splitter, 1, wxEXPAND);
  SetSizer(sizer);

  m_folders->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) {
    if (!m_filling) ListFolderFiles();
  });
  m_files->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) {
    if (!m_filling) ChooseFile();
  });
  // A click on the file already selected chooses it again.
  m_files->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    e.Skip();
    int flags = 0;
    const wxTreeItemId hit = m_files->HitTest(e.GetPosition(), flags);
    if (hit.IsOk() && hit == m_files->GetSelection() && !IsDragging()) ChooseFile();
  });
  m_files->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { OpenFile(); });
  // The tree does not drag by itself (the event stays vetoed); the pane does.
  m_files->Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent&) {
    m_dragPath = GetSelectedFilePath();
    BeginDrag(m_files);
  });
  // The trees' ids name no commands: their update events end here, or the frame's
  // command routing would disable them.
  for (int id : {kFolderTreeId, kFileTreeId}) Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, id);

  FillFolderTree();
  // The first folder shows its files.
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = m_folders->GetFirstChild(m_folders->GetRootItem(), cookie);
  if (first.IsOk()) m_folders->SelectItem(first);
}

void QElemsView::FillFolderTree() {
  m_filling = true;
  m_folders->DeleteAllItems();
  m_files->DeleteAllItems();
  m_folders->AddRoot(wxString());
  m_files->AddRoot(wxString());
  m_filling = false;
  CWxFolderTree tree(m_folders);
  // Selecting the current folder again lists its files.
  ::FillFolderTree(tree, 0, LibPath(), m_currentFolder);
  m_folders->Refresh();
}

void QElemsView::Reload() {
  m_folders->Freeze();
  m_files->Freeze();
  FillFolderTree();
  m_files->Thaw();
  m_folders->Thaw();
}

void QElemsView::ListFolderFiles() {
  const wxTreeItemId item = m_folders->GetSelection();
  if (!item.IsOk()) {
    Log(__LINE__);
    return;
  }
  // The tree selects its hidden root when nothing else is: that is no folder.
  if (item == m_folders->GetRootItem()) return;
  CString folder(m_folders->GetItemText(item).wc_str());
  for (wxTreeItemId up = m_folders->GetItemParent(item); up.IsOk() && up != m_folders->GetRootItem();
       up = m_folders->GetItemParent(up))
    folder = CString(m_folders->GetItemText(up).wc_str()) + L"\\" + folder;
  m_currentFolder = folder;

  // The files are listed without choosing one: the symbol to insert stays what the
  // user chose last.
  m_filling = true;
  m_files->Freeze();
  m_files->DeleteAllItems();
  const wxTreeItemId root = m_files->AddRoot(wxString());
  for (const SymbolFile& f : ListSymbolFiles(LibPath() + L"\\" + m_currentFolder + L"\\"))
    m_files->AppendItem(root, wxString(f.name.GetString()), -1, -1, new FileItemData(f.type));
  m_files->Thaw();
  m_filling = false;

  if (auto* view = dynamic_cast<QCommonView*>(GetActiveView()))
    if (IViewWindow* window = view->GetWindow()) window->PostCommand(kCmdSelectTool);
}

CString QElemsView::GetSelectedFilePath() const {
  const wxTreeItemId item = m_files->GetSelection();
  if (!item.IsOk()) return CString();
  const auto* data = dynamic_cast<FileItemData*>(m_files->GetItemData(item));
  if (!data) return CString();
  return FilePath(m_currentFolder, CString(m_files->GetItemText(item).wc_str()), data->m_type);
}

void QElemsView::ChooseFile() {
  const CString path = GetSelectedFilePath();
  if (path.IsEmpty()) return;
  CAppCore::SetSymbolPath(path);
  if (auto* view = dynamic_cast<QCommonView*>(GetActiveView())) view->BeginInsertElem();
}

void QElemsView::OpenFile() {
  const CString path = GetSelectedFilePath();
  if (path.IsEmpty()) return;
  CAppCore::SetSymbolPath(path);
  if (CAppCore* app = CAppCore::Get()) app->OpenDocumentFile(LibPath() + L"\\" + path);
}

void QElemsView::DropOnFavourites() {
  // The file dragged is the symbol to insert, as choosing it in the list made it.
  if (m_dragPath.IsEmpty()) return;
  CAppCore::SetSymbolPath(m_dragPath);
  if (CAppCore* app = CAppCore::Get()) app->AddSymbolToFavourites(true);
}
