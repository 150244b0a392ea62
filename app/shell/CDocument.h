#pragma once
// A document of the program: its title and path, its modified flag, the views that
// show it, and opening, saving and closing with the user's say on unsaved changes.
// A document never saved has an empty path; its title is its template's name with
// a number ("Kestrova1"). By default a document closes when its last view goes.
#include <cstdint>
#include <vector>

#include "CCmdTarget.h"
#include "CString.h"
#include "Collections.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const CString& title);
  const CString& GetPathName() const { return m_strPathName; }
  // Sets the full path, takes its file name as the title and, when asked, adds the
  // path to the recent files. The file as it is on disk now is what the document holds
  // (it was just read or written): see FileChangedOnDisk.
  virtual void SetPathName(const CString& path, bool addToRecent = true);
  // Whether the document's file was changed on disk (written by another window, command
  // or program) since the document took its path, read it or wrote it last. A file that
  // was not there then, or is gone now, has no other version to lose: false.
  bool FileChangedOnDisk() const;
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual bool IsModified() const { return m_bModified; }
  virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_views; }
  // Tells every view but the sender that the document changed.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
  // Numbers the document's windows (0 for a single one) and renews their titles.
  void UpdateFrameCounts();

  virtual bool OnNewDocument();
  virtual bool OnOpenDocument(const CString& path);
  // What opening the file at path in a window reads into the document: the file itself
  // (OnOpenDocument). A document type may offer a recovered copy of it instead.
  virtual bool OpenFromFile(const CString& path) { return OnOpenDocument(path); }
  virtual bool OnSaveDocument(const CString& path);
  // Closes every window of the document, then deletes it when it deletes itself.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}

  // Asks whether to save a modified document: Yes saves (false when that fails),
  // No goes on without saving, Cancel gives false.
  virtual bool SaveModified();
  // Whether the frame may close: when it is the document's last window, only after
  // SaveModified agreed.
  virtual bool CanCloseFrame(CFrameWnd* frame);
  virtual void PreCloseFrame(CFrameWnd*) {}
  // Saves to path; with an empty path the user chooses one. With replace the
  // document takes the new path. A failed save is shown to the user with the file and
  // the reason; the document stays modified. Nothing is written over a file that another
  // window has open (the user is told which), and before the document is written over its
  // own file changed on disk since (FileChangedOnDisk), the user chooses: reload it (the
  // window's changes are dropped, ReloadLater), overwrite it, or cancel.
  virtual bool DoSave(const CString& path, bool replace = true);
  // Saves under the document's path, or asks for one when it has none. A file that may
  // not be written is named to the user as read-only before the chooser asks for another.
  virtual bool DoFileSave();

  // The copy of the file that a save replaces, when the settings keep one: the path with
  // this suffix.
  static constexpr const wchar_t* kBackupSuffix = L".bak";
  // Removes the temporary files that saves of the file at path, and of its backup copy,
  // left beside them when they were cut off (the program killed, the machine stopped).
  static void RemoveStaleSaveTemps(const CString& path);

  // Once the command that asks has returned: the document closes without a question and
  // its file opens anew in a window of its own, which then shows the file as it is on
  // disk. A file that no longer opens leaves the document as it is (the user was told).
  void ReloadLater();

  // The view list changed: with auto-delete on and no view left, the document closes.
  virtual void OnChangedViewList();
  // A window of the document was shown for the first time, its views updated.
  virtual void OnInitialUpdateFrame(CFrameWnd* /*frame*/) {}

  // The document's own handlers, then its template's.
  bool OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) override;

  bool m_bAutoDelete = true;
  bool m_bEmbedded = false;

 protected:
  // A document type's OnSaveDocument notes why its write failed (the system's error
  // number), right after the failure; DoSave tells the user.
  void SetSaveError(int code) { m_saveError = code; }
  // DoSave is about to write the document to path, every question answered: a document
  // type keeps what it must of the file there before it is replaced.
  virtual void BeforeWriting(const CString& /*path*/) {}

 private:
  // Tells the user that the file at path was not saved, and why.
  void ReportSaveFailure(const CString& path, int code) const;
  // Whether the document may be written to path (DoSave's checks and question).
  bool MayWriteTo(const CString& path, bool replace);
  // The file at the document's path as it is now: whether it is there, which file, how
  // long, when written.
  struct DiskStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t written = 0;
    bool operator==(const DiskStamp&) const = default;
  };
  DiskStamp StampOfFile() const;
  DiskStamp m_onDisk;
  int m_saveError = 0;
  friend class CDocTemplate;
  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> m_views;
  bool m_bModified = false;
};
