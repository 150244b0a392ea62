#include "CDocTemplate.h"

#include <algorithm>

#include "CDocManager.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "ShellHelpers.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"

CDocTemplate::CDocTemplate(int resourceId, Strings strings, DocFactory makeDoc, ViewFactory makeView)
    : m_resourceId(resourceId), m_strings(std::move(strings)), m_makeDoc(std::move(makeDoc)),
      m_makeView(std::move(makeView)) {}

CDocTemplate::~CDocTemplate() { CloseAllDocuments(); }

bool CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  switch (index) {
    case windowTitle: text = m_strings.windowTitle; break;
    case docName: text = m_strings.docName; break;
    case fileNewName: text = m_strings.fileNewName; break;
    case filterName: text = m_strings.filterName; break;
    case filterExt: text = m_strings.filterExt; break;
    case regFileTypeId: text = m_strings.regFileTypeId; break;
    case regFileTypeName: text = m_strings.regFileTypeName; break;
  }
  return !text.IsEmpty();
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const CString& path, CDocument*& match) const {
  match = nullptr;
  // Any path to the document's file (a link, another spelling) is that document.
  for (CDocument* doc : m_docs) {
    if (IsSameFile(doc->GetPathName(), path)) {
      match = doc;
      return yesAlreadyOpen;
    }
  }
  if (!m_strings.filterExt.IsEmpty()) {
    // The extension with its dot, compared without regard to case (".SXE" is a diagram).
    const int dot = path.ReverseFind(L'.');
    const int sep = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    if (dot > sep) {
      CString ext = path.Mid(dot), own = m_strings.filterExt;
      ext.MakeLower();
      own.MakeLower();
      if (ext == own) return yesAttemptNative;
    }
  }
  return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_makeDoc) return nullptr;
  CDocument* doc = m_makeDoc().release();
  AddDocument(doc);
  return doc;
}

CView* CDocTemplate::CreateView(CDocument* doc, CFrameWnd* frame) {
  if (!m_makeView || !frame) return nullptr;
  CView* view = frame->AddView(m_makeView());
  if (doc) doc->AddView(view);
  return view;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd*) {
  if (!m_pManager) return nullptr;
  CFrameWnd* frame = m_pManager->MakeFrame(this, doc);
  if (!frame) return nullptr;
  if (!CreateView(doc, frame)) {
    frame->DestroyFrame();
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, bool makeVisible) {
  if (frame) frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
  if (m_strings.docName.IsEmpty()) {
    doc->SetTitle(QTranslator::GetTranslator()->TranslateString(L"ids_untitled"));
    return;
  }
  // A name an open document already has is passed by (a recovered untitled drawing keeps
  // the name it had, a file keeps its name): the count goes on from the name taken.
  auto numbered = [this] {
    CString name = m_strings.docName;
    name.AppendFormat(L"%d", m_nUntitledCount + 1);
    return name;
  };
  CString name = numbered();
  for (; IsNameTaken(name, doc); name = numbered()) ++m_nUntitledCount;
  doc->SetTitle(name);
}

bool CDocTemplate::IsNameTaken(const CString& name, const CDocument* except) const {
  // A file's name without its extension: a new "plan" would be saved as the open "plan.sxe".
  auto stem = [](const CString& title) {
    const int dot = title.ReverseFind(L'.');
    return dot > 0 ? title.Left(dot) : title;
  };
  std::vector<CDocTemplate*> templates;
  if (m_pManager) templates = m_pManager->GetTemplates();
  if (templates.empty()) templates.push_back(const_cast<CDocTemplate*>(this));
  for (const CDocTemplate* t : templates)
    for (const CDocument* other : t->GetDocuments()) {
      if (other == except) continue;
      if (other->GetTitle() == name || stem(other->GetTitle()) == name) return true;
      const CString file = QUtilsIO::Path2Filename(other->GetPathName());
      if (!file.IsEmpty() && (file == name || stem(file) == name)) return true;
    }
  return false;
}

CDocument* CDocTemplate::OpenDocumentFile(const CString& path, bool makeVisible, bool addToRecent) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  // The window bears the document's name from its making: a message while the file is
  // read (pages renamed, a file that cannot be read) runs the event loop with the new tab
  // and the Window menu's entry for it already on screen.
  if (path.IsEmpty())
    SetDefaultTitle(doc);
  else
    doc->SetTitle(QUtilsIO::Path2Filename(path));
  CFrameWnd* frame = CreateFrameFor(doc);
  if (!frame) return nullptr;
  if (path.IsEmpty()) {
    if (!makeVisible) doc->m_bEmbedded = true;
    if (!doc->OnNewDocument()) {
      frame->DestroyFrame();  // and the document with its last view
      return nullptr;
    }
    ++m_nUntitledCount;
  } else {
    if (!doc->OpenFromFile(path)) {
      frame->DestroyFrame();
      return nullptr;
    }
    doc->SetPathName(path, addToRecent);
    // What saves of the file that were cut off (the program killed, the machine stopped)
    // left beside it.
    CDocument::RemoveStaleSaveTemps(path);
  }
  InitialUpdateFrame(frame, doc, makeVisible);
  return doc;
}

CFrameWnd* CDocTemplate::CreateFrameFor(CDocument* doc) {
  const bool autoDelete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = false;  // kept while its window is made
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = autoDelete;
  if (!frame) delete doc;
  return frame;
}

CDocument* CDocTemplate::OpenDocumentWith(const std::function<bool(CDocument*)>& load) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  CFrameWnd* frame = CreateFrameFor(doc);
  if (!frame) return nullptr;
  if (!load || !load(doc)) {
    frame->DestroyFrame();
    return nullptr;
  }
  InitialUpdateFrame(frame, doc, true);
  return doc;
}

void CDocTemplate::AddDocument(CDocument* doc) {
  if (std::find(m_docs.begin(), m_docs.end(), doc) != m_docs.end()) return;
  m_docs.push_back(doc);
  doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
  auto it = std::find(m_docs.begin(), m_docs.end(), doc);
  if (it == m_docs.end()) return;
  m_docs.erase(it);
  doc->m_pDocTemplate = nullptr;
}

void CDocTemplate::CloseAllDocuments() {
  while (!m_docs.empty()) {
    CDocument* doc = m_docs.front();
    doc->m_bAutoDelete = true;
    doc->OnCloseDocument();  // deletes it, which takes it off the list
  }
}
