#pragma once
// A kind of document: its strings (name, file filter, extension, shell type), how
// its documents and views are made, and the documents of the kind that are open.
// Its windows come from the document manager's frame factory.
#include <functional>
#include <memory>
#include <vector>

#include "CCmdTarget.h"
#include "CString.h"

class CDocManager;
class CDocument;
class CFrameWnd;
class CView;

class CDocTemplate : public CCmdTarget {
 public:
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  // How well a file suits the template, from worst to best.
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative,
                    yesAlreadyOpen };

  struct Strings {
    CString windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName;
  };
  using DocFactory = std::function<std::unique_ptr<CDocument>()>;
  using ViewFactory = std::function<std::unique_ptr<CView>()>;

  CDocTemplate(int resourceId, Strings strings, DocFactory makeDoc, ViewFactory makeView);
  ~CDocTemplate() override;

  int GetResourceId() const { return m_resourceId; }
  // False (text empty) when the template has no such string.
  bool GetDocString(CString& text, DocStringIndex index) const;
  // Templates without a file filter appear in no file chooser and no new-document choice.
  bool IsVisible() const { return !m_strings.filterExt.IsEmpty(); }

  Confidence MatchDocType(const CString& path, CDocument*& match) const;

  // Opens the file in a new document and window; with an empty path, a new untitled
  // document. Null when that fails (the window made for it is gone again).
  virtual CDocument* OpenDocumentFile(const CString& path, bool makeVisible = true, bool addToRecent = true);
  // A new document and window whose content load gives (false: the window is gone
  // again and the answer is null); load also gives the document its path or title.
  CDocument* OpenDocumentWith(const std::function<bool(CDocument*)>& load);
  CDocument* CreateNewDocument();
  // A new window on the document, with a new view; other: a window to copy (unused).
  CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
  // A new view of the document shown in the frame (a view swap adds the new view,
  // then destroys the old one).
  CView* CreateView(CDocument* doc, CFrameWnd* frame);
  void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, bool makeVisible = true);
  // "Kestrova1", "Kestrova2" ...; the name for documents without a number when the
  // template has no document name. No open document has the name given, nor a file of
  // that name with an extension.
  void SetDefaultTitle(CDocument* doc);
  // Whether an open document other than except has the name as its title or file name,
  // with or without the extension.
  bool IsNameTaken(const CString& name, const CDocument* except) const;

  void AddDocument(CDocument* doc);
  void RemoveDocument(CDocument* doc);
  const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
  // Closes every document of the template (without asking).
  void CloseAllDocuments();

  CDocManager* GetDocManager() const { return m_pManager; }

 private:
  // A new window for the new document; without one the document is deleted.
  CFrameWnd* CreateFrameFor(CDocument* doc);
  friend class CDocManager;
  int m_resourceId;
  Strings m_strings;
  DocFactory m_makeDoc;
  ViewFactory m_makeView;
  std::vector<CDocument*> m_docs;
  int m_nUntitledCount = 0;
  CDocManager* m_pManager = nullptr;
};
