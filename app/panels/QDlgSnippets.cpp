/*
 * Lets the user pick a stored snippet, or a folder and a name to save one under, from a tree that
 * mirrors the snippets folder. OnInitDialog fills the tree from disk. An item's image doubles as
 * its kind, and paths are rebuilt from the labels of folders and snippets, so those labels must
 * stay equal to the names on disk. The selection or the name field decides whether OK is enabled,
 * and DoOk turns them into the result path. Mouse messages from the tree drive a single preview
 * popup, which is closed before the dialog ends.
 */
#include "panels/QDlgSnippets.h"

#include <cerrno>

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include "FileSys.h"
#include "dlg/QTreeCtrl_With_Notifications.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsText.h"
#include "panels/QDlgItemAdd.h"
#include "panels/QDlgPreviewSnippet.h"
#include "shell/IShellUi.h"
#include "shell/PrivateMessage.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"

namespace {

const wchar_t* const kLogSource = L"QDlgSnippets";
const wchar_t* const kExtension = L"snippet";
// Deeper folders are not listed (a link may lead back up).
constexpr int kMaxDepth = 16;

void Log(const CString& text, int line) { QLogger::Log(10, text, kLogSource, line, QLogger::GetProductVersion()); }

CString Str(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
wxString WxStr(const wchar_t* key) { return wxString(Str(key).GetString()); }

// Trims the ending backslash on both sides of the join, because ItemPath ends a folder path with
// one: "C:\lib\" and "a\b\" give "C:\lib\a\b". An empty relative path gives the folder itself.
CString Joined(const CString& folder, const CString& relative) {
  CString path = folder;
  QUtilsText::Remove_Ending_Backslash(path);
  if (!relative.IsEmpty()) path += L"\\" + relative;
  QUtilsText::Remove_Ending_Backslash(path);
  return path;
}

// Whether a relative path steps out of its folder or names it again.
bool HasDotPart(const CString& relative) {
  CString rest = relative;
  rest.Replace(L'/', L'\\');
  int start = 0;
  while (start <= rest.GetLength()) {
    int end = rest.Find(L'\\', start);
    if (end < 0) end = rest.GetLength();
    CString part = rest.Mid(start, end - start);
    part.Trim();
    if (part == L"." || part == L"..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

QDlgSnippets::QDlgSnippets(bool choose, wxWindow* parent, const CString& folder)
    : QDlgTranslator(kTemplate, parent, wxString(), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_choose(choose), m_folder(folder.IsEmpty() ? QSettings::GetInstance()->GetPathSnippets() : folder) {
  QUtilsText::Remove_Ending_Backslash(m_folder);
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_labelTree = new wxStaticText(this, kIdLabelTree, wxString());
  top->Add(m_labelTree, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_tree = new QTreeCtrl_With_Notifications(this, kIdTree, wxDefaultPosition, wxSize(360, 320),
                                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN);
  top->Add(m_tree, 1, wxEXPAND | wxALL, 10);
  m_labelName = new wxStaticText(this, kIdLabelName, wxString());
  top->Add(m_labelName, 0, wxLEFT | wxRIGHT, 10);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  m_name = new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, wxSize(220, -1));
  nameRow->Add(m_name, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  m_addFolder = new wxButton(this, kIdAddFolder, wxString());
  nameRow->Add(m_addFolder, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(nameRow, 0, wxEXPAND | wxALL, 10);
  auto* buttons = new wxStdDialogButtonSizer;
  m_ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  m_ok->SetDefault();
  buttons->AddButton(m_ok);
  m_cancel = new wxButton(this, wxID_CANCEL, "ids_dlg_cancel");
  buttons->AddButton(m_cancel);
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  // The pictures must be added in the order of kImageRoot, kImageFolder and kImageSnippet, since
  // ItemKind reads the image index back as the kind.
  m_images = new wxImageList(16, 16, true, 3);
  m_images->Add(wxArtProvider::GetBitmap(wxART_GO_HOME, wxART_OTHER, wxSize(16, 16)));
  m_images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
  m_images->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
  // SetImageList leaves the list with the dialog, so the destructor has to delete it.
  m_tree->SetImageList(m_images);

  // The event is not skipped: DoOk ends the dialog itself, and the default handling would end it a
  // second time.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DoOk(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    ClosePreview();
    event.Skip();
  }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    ClosePreview();
    event.Skip();
  });
  m_addFolder->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddFolder(); });
  m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOk(); });
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { UpdateOk(); });
  m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
    // Activating a snippet works as OK. It is selected first because DoOk reads the selection; for
    // other items the skipped event leaves the tree its usual expanding and collapsing.
    if (m_choose && ItemKind(event.GetItem()) == kImageSnippet) {
      m_tree->SelectItem(event.GetItem());
      DoOk();
      return;
    }
    event.Skip();
  });
  m_tree->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    HidePreview();
    event.Skip();
  });
  Bind(EVT_PRIVATE_MESSAGE, [this](wxCommandEvent& event) {
    if (event.GetId() == QTreeCtrl_With_Notifications::kMsgMouseMove)
      HoverAt(wxPoint(PointX(event.GetInt()), PointY(event.GetInt())));
  });
}

QDlgSnippets::~QDlgSnippets() {
  ClosePreview();
  // The tree is destroyed only after this body, so it must stop using the list before the list is
  // deleted.
  m_tree->SetImageList(nullptr);
  delete m_images;
}

bool QDlgSnippets::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  SetTitle(WxStr(L"ids_snippets"));
  if (m_choose) {
    m_labelName->Hide();
    m_name->Hide();
    m_addFolder->Hide();
    m_labelTree->SetLabel(WxStr(L"ids_select_snippet"));
  } else {
    m_labelTree->SetLabel(WxStr(L"ids_select_folder"));
    m_labelName->SetLabel(WxStr(L"ids_enter_snippet_name"));
    m_addFolder->SetLabel(WxStr(L"ids_add_folder"));
  }
  // Emptied first, so that a second initialisation does not list everything twice.
  m_tree->DeleteAllItems();
  const wxTreeItemId root = m_tree->AddRoot(WxStr(L"ids_print_library_all"), kImageRoot);
  FillFolder(root, m_folder, 0);
  m_tree->Expand(root);
  m_tree->SelectItem(root);
  if (!m_preview) m_preview = new QDlgPreviewSnippet(this);
  // The hidden controls and the new label texts change the room each row needs.
  Layout();
  UpdateOk();
  return ok;
}

void QDlgSnippets::FillFolder(const wxTreeItemId& parent, const CString& folder, int depth) {
  // The snippets folder is depth 0. A folder at level 16 is still read; one at level 17 gets its
  // item but no children.
  if (depth > kMaxDepth) return;
  std::vector<FileSys::FolderEntry> entries;
  if (!FileSys::ListFolder(folder, entries)) return;
  for (const FileSys::FolderEntry& entry : entries) {
    if (entry.isFolder) {
      // Folders with a leading underscore are left out together with all they contain.
      if (entry.name.IsEmpty() || entry.name[0] == L'_') continue;
      FillFolder(InsertItem(parent, entry.name, kImageFolder), folder + L"\\" + entry.name, depth + 1);
    } else if (QUtilsIO::GetFileExtension(entry.name) == kExtension) {
      // The label drops the extension; HoverAt and SaveTarget add it again when they need the
      // file.
      InsertItem(parent, QUtilsIO::RemoveFileExtension(entry.name), kImageSnippet);
    }
  }
}

wxTreeItemId QDlgSnippets::InsertItem(const wxTreeItemId& parent, const CString& text, int image) {
  CWxFolderTree sorted(m_tree);
  const wxTreeItemId item = CWxFolderTree::IdOf(sorted.InsertSorted(CWxFolderTree::ItemOf(parent), text));
  m_tree->SetItemImage(item, image);
  return item;
}

int QDlgSnippets::ItemKind(const wxTreeItemId& item) const {
  return item.IsOk() ? m_tree->GetItemImage(item) : -1;
}

// Walks from the item up to the root, putting each folder in front. For snippet x in a\b the path
// grows from "x" to "b\x" to "a\b\x"; without withSnippet the same item gives "a\b\", the folder
// it lies in. An invalid item gives an empty path.
CString QDlgSnippets::ItemPath(const wxTreeItemId& item, bool withSnippet) const {
  CString path;
  for (wxTreeItemId at = item; at.IsOk(); at = m_tree->GetItemParent(at)) {
    const int kind = ItemKind(at);
    const CString name(m_tree->GetItemText(at).wc_str());
    if (kind == kImageFolder) {
      path = name + L"\\" + path;
    } else if (kind == kImageSnippet && at == item && withSnippet) {
      path = name;
    }
  }
  return path;
}

// Goes down one level for each part of the path. An empty path gives the root, and a part that
// matches no child ends the search with an invalid item. Kinds are not compared, so if a folder
// and a snippet on one level share a label, the first child wins.
wxTreeItemId QDlgSnippets::FindItem(const CString& path) const {
  wxTreeItemId at = m_tree->GetRootItem();
  CString rest = path;
  while (at.IsOk() && !rest.IsEmpty()) {
    const int sep = rest.Find(L'\\');
    const CString part = sep < 0 ? rest : rest.Left(sep);
    rest = sep < 0 ? CString() : rest.Mid(sep + 1);
    wxTreeItemIdValue cookie;
    wxTreeItemId found;
    for (wxTreeItemId child = m_tree->GetFirstChild(at, cookie); child.IsOk();
         child = m_tree->GetNextChild(at, cookie)) {
      if (CString(m_tree->GetItemText(child).wc_str()) == part) {
        found = child;
        break;
      }
    }
    at = found;
  }
  return at;
}

bool QDlgSnippets::IsNameAccepted(const CString& name) { return QUtilsText::ValidateKey(name); }

// Choose mode needs a snippet selected, not a folder or the root. Save mode looks at the name
// alone, since any selection, or none, stands for some folder.
bool QDlgSnippets::CanOk() const {
  if (m_choose) return ItemKind(m_tree->GetSelection()) == kImageSnippet;
  return IsNameAccepted(CString(m_name->GetValue().wc_str()));
}

void QDlgSnippets::UpdateOk() { m_ok->Enable(CanOk()); }

bool QDlgSnippets::SaveTarget(const CString& snippetsFolder, const CString& relativeFolder, const CString& name,
                              CString& path) {
  // Emptied at the start, so each refusal leaves the caller without a path.
  path.Empty();
  if (!IsNameAccepted(name) || HasDotPart(relativeFolder)) {
    Log(relativeFolder + L"|" + name, __LINE__);
    return false;
  }
  const CString folder = Joined(snippetsFolder, relativeFolder);
  if (!FileSys::IsFolder(folder) && !FileSys::CreateFolderRecursive(folder)) {
    // Said, not only logged: a folder that cannot be written (the library shipped with the
    // program) keeps no snippet.
    const int error = errno;
    Log(folder, __LINE__);
    ShellUi().MessageBox(Str(L"ids_snippet_not_saved") + L"\n" + FileSys::ToSystemText(folder) + L"\n" + GetErrorText(error),
                         MB_OK | MB_ICONWARNING);
    return false;
  }
  // For "C:\lib", "a\" and "x" this is "C:\lib\a\x.snippet".
  const CString file = folder + L"\\" + name + L"." + kExtension;
  if (FileSys::Exists(file)) {
    const CString question = FormatString(L"%ls\n\n\n%ls", file.GetString(), Str(L"ids_overwrite_this_snippet").GetString());
    // No is the default button, and any answer but Yes keeps the existing file.
    if (ShellUi().MessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
  }
  path = file;
  return true;
}

void QDlgSnippets::DoOk() {
  if (!CanOk()) return;
  int code = wxID_OK;
  if (m_choose) {
    m_result = Joined(m_folder, ItemPath(m_tree->GetSelection(), true));
  } else {
    CString path;
    if (SaveTarget(m_folder, ItemPath(m_tree->GetSelection(), false), CString(m_name->GetValue().wc_str()), path)) {
      m_result = path;
    } else {
      m_result.Empty();
      // A refused save ends the dialog as cancelled with an empty result; it does not stay open
      // for another try.
      code = wxID_CANCEL;
    }
  }
  ClosePreview();
  // EndModal is valid only while ShowModal runs. Shown modeless, the dialog is just hidden and
  // keeps its return code for the caller.
  if (IsModal()) {
    EndModal(code);
  } else {
    SetReturnCode(code);
    Hide();
  }
}

void QDlgSnippets::AddFolder() {
  CStringArray names;
  // Collects the subfolders of the place where the new one will go, so that the name dialog has
  // the names already in use there.
  QUtilsIO::AddFolders2List(Joined(m_folder, ItemPath(m_tree->GetSelection(), false)), &names, CString(), 0,
                            QUtilsIO::Sort_None);
  QDlgItemAdd dlg(&names, -1, Str(L"ids_item_exists"), Str(L"ids_add_folder"), this);
  if (dlg.ShowModal() != wxID_OK) return;
  AddFolderNamed(dlg.GetItemName());
}

bool QDlgSnippets::AddFolderNamed(const CString& name) {
  const wxTreeItemId selected = m_tree->GetSelection();
  const CString made = Joined(m_folder, ItemPath(selected, false)) + L"\\" + name;
  // Tested before the disk is touched, so a bad name creates nothing.
  if (!QUtilsIO::IsValidFileName(name)) {
    Log(made, __LINE__);
    return false;
  }
  if (!FileSys::IsFolder(made) && !FileSys::CreateFolderRecursive(made)) {
    const int error = errno;
    Log(made, __LINE__);
    ShellUi().MessageBox(Str(L"ids_folder_not_made") + L"\n" + FileSys::ToSystemText(made) + L"\n" + GetErrorText(error),
                         MB_OK | MB_ICONWARNING);
    return false;
  }
  // The folder goes where it was made: under the selected folder, or beside the snippet.
  wxTreeItemId parent = selected.IsOk() ? selected : m_tree->GetRootItem();
  if (ItemKind(parent) == kImageSnippet) parent = m_tree->GetItemParent(parent);
  const wxTreeItemId item = InsertItem(parent, name, kImageFolder);
  m_tree->Expand(parent);
  m_tree->SelectItem(item);
  UpdateOk();
  return true;
}

void QDlgSnippets::HoverAt(const wxPoint& at) {
  int flags = 0;
  const wxTreeItemId item = m_tree->HitTest(at, flags);
  // HitTest can also report an item for the indent or the space right of its label; only the label
  // and the icons count as hovering.
  const bool onItem =
      flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON);
  if (!item.IsOk() || !onItem || ItemKind(item) != kImageSnippet || !m_preview) {
    HidePreview();
    return;
  }
  const CString path = Joined(m_folder, ItemPath(item, true)) + L"." + kExtension;
  // While the pointer stays on one snippet, the popup neither follows it nor reads the file again.
  if (path == m_lastPreview) return;
  const wxPoint cursor = m_tree->ClientToScreen(at);
  // With the pointer at (500, 300) on the screen, the popup's corner is at (550, 250), to the
  // right of the pointer.
  m_preview->SetSize(cursor.x + kPreviewOffset, cursor.y - kPreviewOffset, kPreviewWidth, kPreviewHeight);
  m_preview->Show();
  m_preview->SetPath(path);
  m_lastPreview = path;
}

void QDlgSnippets::HidePreview() {
  // Forgotten, so that coming back to the same snippet shows it again.
  m_lastPreview.Empty();
  if (m_preview && m_preview->IsShown()) m_preview->Hide();
}

void QDlgSnippets::ClosePreview() {
  m_lastPreview.Empty();
  if (!m_preview) return;
  m_preview->Destroy();
  // Several ways of closing lead here, one after the other; the null pointer makes later calls,
  // and any late HoverAt, do nothing with the popup.
  m_preview = nullptr;
}
