/*
 * Draws previews from three caches, one per file kind, each mapping a path to a loaded document. A
 * request picks the cache by the kind of the path, loads the document on a miss and then draws
 * from the kept copy. The caches share one set of logged paths, so resetting any of them lets
 * failures of all kinds be logged again.
 */
#include "documents/QuickPainter.h"

#include "documents/QCollectionPages.h"
#include "documents/QDocVnq.h"
#include "documents/QDocZdg.h"
#include "documents/QPort.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QLogger.h"

namespace {
const wchar_t* const kLogSource = L"..\\common\\QuickPainter";
}  // namespace

QuickPainter* QuickPainter::m_quickPainter = nullptr;

QuickPainter* QuickPainter::GetQuickPainter() {
  if (!m_quickPainter) m_quickPainter = new QuickPainter();
  return m_quickPainter;
}

void QuickPainter::DeleteQuickPainter() {
  delete m_quickPainter;
  m_quickPainter = nullptr;
}

QuickPainter::QuickPainter() {
  m_zdgs.reserve(10);
  m_fonts.Init();
}

// The documents are cleared here because members are destroyed in reverse order of declaration:
// m_fonts would go before m_vnqds, whose documents were given its address.
QuickPainter::~QuickPainter() {
  Reset_Zdg();
  Reset_Vnqd();
  Reset_Sxe();
  // The constructor is public, so an instance other than the shared one must leave the pointer
  // alone.
  if (m_quickPainter == this) m_quickPainter = nullptr;
}

int QuickPainter::Path2Image(const CString& path, CDC* dc, int width, int height, CSize origin, int flag) {
  switch (QPort::KindOf(path)) {
    case QPort::Kind_Zdg: {
      auto found = m_zdgs.find(path);
      if (found == m_zdgs.end()) {
        auto symbol = std::make_unique<QDocZdg>();
        const int result = symbol->LoadFromPath(path);
        if (result != 0) {
          LogFailure(path, result);
          return result;
        }
        // Reached only after a load result of 0; on failure the early return destroys the new
        // document, so the map never holds one that failed to load.
        found = m_zdgs.emplace(path, std::move(symbol)).first;
      }
      // A preview shows the symbol as it is, without the editor's emphasis of outlets.
      const bool emphasis = CDrawObj::m_bEmphasizeOutlets;
      // The flag is static, shared by all drawing objects, so its former value is put back after
      // drawing.
      CDrawObj::m_bEmphasizeOutlets = false;
      found->second->ToImage(dc, width, height, origin, flag, false);
      CDrawObj::m_bEmphasizeOutlets = emphasis;
      return 0;
    }
    case QPort::Kind_Vnqd: {
      auto found = m_vnqds.find(path);
      if (found == m_vnqds.end()) {
        auto doc = std::make_unique<QDocVnq>(&m_fonts);
        const int result = doc->LoadFromPath(path);
        if (result != 0) {
          LogFailure(path, result);
          return result;
        }
        found = m_vnqds.emplace(path, std::move(doc)).first;
      }
      found->second->ToImage(dc, width, height, origin, flag, false);
      return 0;
    }
    case QPort::Kind_Sxe: {
      auto found = m_sxes.find(path);
      if (found == m_sxes.end()) {
        auto pages = std::make_unique<QCollectionPages>();
        const int result = pages->LoadFromPath(path);
        if (result != 0) {
          LogFailure(path, result);
          return result;
        }
        found = m_sxes.emplace(path, std::move(pages)).first;
      }
      // A diagram keeps a margin of 10 at the top and the left.
      found->second->ToImage(dc, width - 10, height - 10, CSize(origin.cx + 10, origin.cy + 10), flag);
      return 0;
    }
    default:
      return QPort::kUnknownKind;
  }
}

void QuickPainter::LogFailure(const CString& path, int result) {
  // The insert yields false for a path already in the set, which ends the call before a second
  // message.
  if (!m_logged.insert(path).second) return;
  CString message;
  message.Format(L"preview of %s not drawn: load result %d", path.GetString(), result);
  QLogger::Log(10, message, kLogSource, __LINE__, QLogger::GetProductVersion());
}

void QuickPainter::Reset_Zdg() {
  m_zdgs.clear();
  m_logged.clear();
}

void QuickPainter::Reset_Vnqd() {
  m_vnqds.clear();
  m_logged.clear();
}

void QuickPainter::Reset_Sxe() {
  m_sxes.clear();
  m_logged.clear();
}
