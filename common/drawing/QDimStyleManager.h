#pragma once
// The user's dimension styles, kept as files: one file per style in the
// dimension-styles folder of the library's configuration folder ("_CONF\dimstyles\",
// the configuration folder found in any case of its name), named by the style's
// name and ".xml", whose only top element is "DimStyle". No state: the files are read
// again at every call, and a style handed out is an independent copy.
//
// A style name is a file name inside that folder: a name holding "\", "/" or ":" never
// reaches the file system.
#include "CString.h"
#include "Collections.h"
#include "drawing/QDimStyle.h"

class QDimStyleManager {
 public:
  QDimStyleManager() = delete;

  static const wchar_t* const kLogSource;

  // Writes the style's file, replacing one of the same name. False (and logged) for an
  // empty or unusable name and when the file could not be written; the old file then
  // stays as it was.
  static bool AddOrUpdate(const QDimStyle& style);
  // The style of that name from its file. When there is no such file, the first style
  // file of the folder is taken instead (logged, naming both styles, unless no name was
  // asked for), and the result carries that style's own name; an empty name means that
  // no style was found (no file at all, or the file does not load). The name of the
  // result is always its file's name, whatever the "name" attribute says.
  static QDimStyle GetDimStyle(const CString& name);
  // The style of that name from its own file, none standing in for it: false (nothing
  // logged) when there is no such file or it does not load.
  static bool FindDimStyle(const CString& name, QDimStyle& style);
  // Removes the style's file; a missing file is no error. False (and logged) for an
  // empty or unusable name and when the file could not be removed.
  static bool Delete(const CString& name);
  // Appends the names of the style files of the folder, in the folder's order.
  static void GetDimStyleNames(CStringArray& names);

  // The folder (ending in a separator); a save makes it when missing, reading never does.
  static CString GetFolder();
  // The path of a style's file; empty for an empty or unusable name.
  static CString GetPath(const CString& name);
};
