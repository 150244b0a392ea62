#pragma once
// The previews of the program: each document file is loaded once, kept by its path and
// drawn from memory whenever it is asked for again, until the cache of its kind is reset
// (the program does that when files may have changed on disk). One instance per process.
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "CString.h"
#include "Geometry.h"
#include "documents/QFontCollection.h"

class CDC;
class QCollectionPages;
class QDocVnq;
class QDocZdg;

class QuickPainter {
 public:
  // The instance, made on first use.
  static QuickPainter* GetQuickPainter();
  // Deletes the instance with every cached document (at the program's exit).
  static void DeleteQuickPainter();

  QuickPainter();
  ~QuickPainter();
  QuickPainter(const QuickPainter&) = delete;
  QuickPainter& operator=(const QuickPainter&) = delete;

  // Draws the file into the rectangle of width by height at the origin, loading and
  // keeping it first when its path is not kept yet; flag is handed on to the document
  // (a fixed scale for symbols). Returns 0 when it drew; else nothing is drawn and the
  // result is the load result of the file's kind (the file is not kept and is tried
  // again next time; the first failure of a path is logged) or QPort::kUnknownKind.
  int Path2Image(const CString& path, CDC* dc, int width, int height, CSize origin, int flag);

  // Forget every kept document of one kind.
  void Reset_Zdg();
  void Reset_Vnqd();
  void Reset_Sxe();

 private:
  // Logs the first failure of a path since the last reset.
  void LogFailure(const CString& path, int result);

  static QuickPainter* m_quickPainter;

  std::unordered_map<CString, std::unique_ptr<QDocZdg>> m_zdgs;
  std::unordered_map<CString, std::unique_ptr<QDocVnq>> m_vnqds;
  std::unordered_map<CString, std::unique_ptr<QCollectionPages>> m_sxes;
  QFontCollection m_fonts;  // the kept IC symbols draw with it
  std::unordered_set<CString> m_logged;
};
