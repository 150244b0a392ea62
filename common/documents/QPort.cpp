/*
 * Picks the document class by a file's extension, then either lets it draw the file or loads the
 * file into a temporary document to measure it. Both routes share KindOf and return an int,
 * kUnknownKind for other extensions. When measuring, 0 means that size was filled in; a loader's
 * non-zero result is passed on and size stays untouched. Trace lines are written along the way
 * when the environment names a file for them.
 */
#include "documents/QPort.h"

#include <cstdlib>
#include <fstream>

#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocVnq.h"
#include "documents/QDocZdg.h"
#include "documents/QFontCollection.h"
#include "foundation/QUtilsIO.h"

QPort::~QPort() = default;

QPort::Kind QPort::KindOf(const CString& path) {
  const CString ext = QUtilsIO::GetFileExtension(path);
  if (ext == L"zdg") return Kind_Zdg;
  if (ext == L"vnqd") return Kind_Vnqd;
  if (ext == L"sxe") return Kind_Sxe;
  return Kind_Unknown;
}

int QPort::Path2Image(const CString& path, CDC* dc, int width, int height, CSize origin, int flag) {
  switch (KindOf(path)) {
    case Kind_Zdg:
      return QDocZdg::Path2Image(path, dc, width, height, origin, flag, true);
    case Kind_Vnqd:
      return QDocVnq::Path2Image(path, dc, width, height, origin, flag, true);
    case Kind_Sxe:
      return QCollectionPages::Path2Image(path, dc, width, height, origin, flag);
    default:
      return kUnknownKind;
  }
}

int QPort::GetSize(const CString& path, CSize& size) {
  StupidLog(L"going to load " + path);
  StupidLog(L"after");
  StupidLog(L"extension=" + QUtilsIO::GetFileExtension(path));
  CString trace;
  switch (KindOf(path)) {
    case Kind_Zdg: {
      QDocZdg symbol;
      const int result = symbol.LoadFromPath(path);
      if (result != 0) {
        StupidLog(L"zdg li_loadResult != 0");
        return result;
      }
      size = symbol.GetZdgSize();
      trace.Format(L"zdg size %d x %d", size.cx, size.cy);
      StupidLog(trace);
      return 0;
    }
    case Kind_Sxe: {
      QCollectionPages pages;
      const int result = pages.LoadFromPath(path);
      if (result != 0) {
        StupidLog(L"sxe li_loadResult != 0");
        return result;
      }
      const QDocSxe* page = pages[pages.GetCurrentPageIndex()];
      if (!page) return kNoDrawingPage;
      const CRect used = page->GetUsedRect();
      // Half the used area in each direction, made positive: 401 x -300 gives 200 x 150.
      size = CSize(std::abs(used.Width() / 2), std::abs(used.Height() / 2));
      return 0;
    }
    case Kind_Vnqd: {
      // Declared before doc, which is given its address, so the fonts are destroyed after it.
      QFontCollection fonts;
      fonts.Init();
      QDocVnq doc(&fonts);
      const int result = doc.LoadFromPath(path);
      if (result != 0) {
        StupidLog(L"vnqd li_loadResult != 0");
        return result;
      }
      const CSize half = doc.GetSize();
      size = CSize(std::abs(half.cx / 2), std::abs(half.cy / 2));
      trace.Format(L"vnq returning size: %d x %d", size.cx, size.cy);
      StupidLog(trace);
      return 0;
    }
    default:
      return kUnknownKind;
  }
}

void QPort::StupidLog(const CString& text) {
  // Looked up on each call; when unset or empty, nothing is written. The file is opened and closed
  // for each line, so earlier lines remain if a load crashes.
  const char* file = std::getenv("KESTROVA_PREVIEW_TRACE");
  if (!file || !*file) return;
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) return;
  out << ToUtf8(text) << '\n';
}
