#pragma once
// The snippets dialog: the folder tree of the snippets folder ("_CONF/snippets" of the
// library) with its ".snippet" files. In choose mode the user picks a snippet to insert
// (a hovered snippet is previewed beside the pointer); in save mode a folder (new ones
// can be added) and a name to save the selection under. After OK the result path is
// the chosen snippet without its extension (choose mode) or the file to write (save
// mode). Saving over an existing snippet is asked first; No, or a folder that cannot
// be made, ends the dialog as cancelled.
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QDlgPreviewSnippet;
class QTreeCtrl_With_Notifications;
class wxImageList;
class wxTreeItemId;

class QDlgSnippets : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1370, kIdTree = 1370, kIdName = 1371, kIdAddFolder = 1372, kIdLabelTree = 1373,
                       kIdLabelName = 1374;
  // Tree images, and the kinds of the items.
  static constexpr int kImageRoot = 0, kImageFolder = 1, kImageSnippet = 2;
  static constexpr int kPreviewWidth = 300, kPreviewHeight = 200, kPreviewOffset = 50;

  // choose: pick a snippet to insert; else choose where to save one. folder: the
  // snippets folder (empty: the library's).
  QDlgSnippets(bool choose, wxWindow* parent, const CString& folder = CString());
  ~QDlgSnippets() override;

  bool OnInitDialog() override;

  const CString& GetResultPath() const { return m_result; }
  const CString& GetFolder() const { return m_folder; }

  // The path of an item below the snippets folder: the folders from the root down, each
  // with "\" after it, then the snippet's name when the item is a snippet and
  // withSnippet is set. The root gives nothing.
  CString ItemPath(const wxTreeItemId& item, bool withSnippet) const;
  // The kind of an item (its image); -1 for none.
  int ItemKind(const wxTreeItemId& item) const;
  // Finds the item by its path below the root ("a\b\name", snippets by their name).
  wxTreeItemId FindItem(const CString& path) const;

  // Whether OK can be pressed now.
  bool CanOk() const;
  // OK: the result path is set and the dialog ends (as cancelled when the save went
  // nowhere). Nothing while OK cannot be pressed.
  void DoOk();
  // Asks for a new folder's name (QDlgItemAdd) and adds it (AddFolderNamed).
  void AddFolder();
  // Makes the folder in the selected one (a snippet's: beside it), adds it to the tree
  // and selects it. False (logged) when the name is no file name or it cannot be made.
  bool AddFolderNamed(const CString& name);
  // The mouse at the point over the tree (tree client coordinates).
  void HoverAt(const wxPoint& at);

  QTreeCtrl_With_Notifications* GetTree() const { return m_tree; }
  wxTextCtrl* GetNameEdit() const { return m_name; }
  QDlgPreviewSnippet* GetPreview() const { return m_preview; }
  const CString& GetLastPreviewed() const { return m_lastPreview; }

  // Save mode's file: the folder below the snippets folder (relative, "\" between
  // folders) is made when missing, then the file is folder\name.snippet; when it exists
  // the user is asked whether to replace it. False (logged when the folder failed) when
  // there is no file to write: the folder could not be made or holds "." or "..", or the
  // user said No.
  static bool SaveTarget(const CString& snippetsFolder, const CString& relativeFolder, const CString& name,
                         CString& path);
  // Save mode's name test: a valid key (no leading "_", at most 30 characters, a valid
  // file name).
  static bool IsNameAccepted(const CString& name);

 private:
  void FillFolder(const wxTreeItemId& parent, const CString& folder, int depth);
  wxTreeItemId InsertItem(const wxTreeItemId& parent, const CString& text, int image);
  void UpdateOk();
  void HidePreview();
  void ClosePreview();

  bool m_choose;
  CString m_folder;
  CString m_result;
  CString m_lastPreview;
  QTreeCtrl_With_Notifications* m_tree = nullptr;
  wxImageList* m_images = nullptr;
  wxStaticText* m_labelTree = nullptr;
  wxStaticText* m_labelName = nullptr;
  wxTextCtrl* m_name = nullptr;
  wxButton* m_addFolder = nullptr;
  wxButton* m_ok = nullptr;
  wxButton* m_cancel = nullptr;
  QDlgPreviewSnippet* m_preview = nullptr;
};
