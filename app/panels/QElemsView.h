#pragma once
// The elements pane: the symbol library as an explorer. The upper tree shows the
// library's folders, the lower list the symbol files of the selected folder (by
// name, without extension). A file clicked becomes the symbol to insert and starts
// the symbol tool in the active drawing; double-clicked it opens in its editor;
// dragged onto the favourites pane it becomes a favourite.
#include <vector>

#include "panels/QElementsContainer.h"

class wxSplitterWindow;

class QElemsView : public QElementsContainer {
 public:
  static const wchar_t* const kLogSource;
  static constexpr int kFolderTreeId = 104, kFileTreeId = 105;
  static constexpr int kFileRowHeight = 100, kMinRowHeight = 50;

  // A symbol file of a folder: its name without extension and its item type.
  struct SymbolFile {
    CString name;
    int type = 0;
  };
  // The symbol files of a folder, by name ignoring case; other files and folders
  // are left out.
  static std::vector<SymbolFile> ListSymbolFiles(const CString& folder);
  // The library-relative path of a listed file.
  static CString FilePath(const CString& folder, const CString& name, int type);

  explicit QElemsView(wxWindow* parent);

  // Both trees anew from the library, the current folder selected again.
  void Reload();

  const CString& GetCurrentFolder() const { return m_currentFolder; }
  wxTreeCtrl* GetFolderTree() const { return m_folders; }
  wxTreeCtrl* GetFileTree() const { return m_files; }
  // The path of the file tree's selected item; empty without one.
  CString GetSelectedFilePath() const;

 protected:
  void DropOnFavourites() override;

 private:
  void FillFolderTree();
  void ListFolderFiles();
  void ChooseFile();
  void OpenFile();

  wxSplitterWindow* m_splitter = nullptr;
  wxTreeCtrl* m_folders = nullptr;
  wxTreeCtrl* m_files = nullptr;
  CString m_currentFolder;
  CString m_dragPath;  // the file being dragged
  bool m_filling = false;
};
