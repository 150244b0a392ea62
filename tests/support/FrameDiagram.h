#pragma once
// Window tests: a small diagram written to a file and opened in the running program's
// main frame, as a diagram opened from the command line.
#include <initializer_list>

#include <wx/app.h>

#include "FileSys.h"
#include "TestUtil.h"
#include "drawing/DRAWOBJ.h"
#include "shell/CAppCore.h"
#include "shell/MainFrm.h"
#include "views/QSxeDoc.h"

namespace testutil {

// Writes a new diagram holding the objects (it takes them) to the folder under the name,
// gives the main frame the size and opens the file there. Null when any step fails.
inline QSxeDoc* OpenDiagramInFrame(const TempDir& dir, const char* name, std::initializer_list<CDrawObj*> objects,
                                   const wxSize& frameSize = wxSize(1100, 900)) {
  const CString path = FileSys::ToStoredPath(dir / name);
  {
    QSxeDoc doc;
    doc.m_bAutoDelete = false;
    if (!doc.OnNewDocument()) return nullptr;
    for (CDrawObj* obj : objects) doc.Add(obj);
    if (!doc.WriteToFile(path)) return nullptr;
  }
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  if (!main) return nullptr;
  main->SetSize(frameSize);
  return dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
}

}  // namespace testutil
