#pragma once
// The document templates of the program, in the order they were added, and the
// operations across all of them: opening a file with the template that suits it,
// saving and closing everything, the save chooser, the recent-file list hook and
// the factory that makes document windows.
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;

class CDocManager {
 public:
  CDocManager();
  ~CDocManager();
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  // The manager of the running program (the application's), or null.
  static CDocManager* Get();
  static void SetCurrent(CDocManager* manager);

  CDocTemplate* AddDocTemplate(std::unique_ptr<CDocTemplate> tmpl);
  std::vector<CDocTemplate*> GetTemplates() const;

  // The document open under this path is brought forward; otherwise the file opens
  // with the template that suits it best (by extension, the first template on a tie).
  CDocument* OpenDocumentFile(const CString& path, bool addToRecent = true);
  // Asks about every modified document; false when the user cancelled.
  bool SaveAllModified();
  void CloseAllDocuments();
  int GetOpenDocumentCount() const;

  // The file chooser for a document (its template's filter); name holds the
  // proposal and receives the choice.
  bool DoPromptFileName(CString& name, bool save, CDocTemplate* tmpl);

  // Makes an empty document window (the program's tab; a plain frame in tests).
  using FrameFactory = std::function<CFrameWnd*(CDocTemplate*, CDocument*)>;
  void SetFrameFactory(FrameFactory factory) { m_frameFactory = std::move(factory); }
  CFrameWnd* MakeFrame(CDocTemplate* tmpl, CDocument* doc);

  // Receives the path of every document opened or saved under a path.
  void SetRecentFileHook(std::function<void(const CString&)> hook) { m_recentHook = std::move(hook); }
  void AddToRecentFileList(const CString& path);

 private:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  FrameFactory m_frameFactory;
  std::function<void(const CString&)> m_recentHook;
};
