#pragma once
// The export of a view's drawing to image files (PNG, BMP or SVG): it asks for the
// options and the file, lets the view write the drawing (QCommonView::Export) and
// shows what was written. Every editing view has one and forwards the export command
// to it.
#include <vector>

#include "CString.h"
#include "WinTypes.h"

class QCommonView;

class QViewExporter {
 public:
  // The file types offered, in the order of their filter indexes 1, 2 and 3.
  static const wchar_t* const kFilter;

  explicit QViewExporter(QCommonView* view);

  // The export command: nothing stays selected; the options dialog (when the program
  // has it) fills in type, frame and colour, which are stored at once; without it the
  // stored options are used. Then the file is asked for and written.
  void OnExport();
  // Asks for the file and writes it; false when cancelled or failed (the user is
  // told why).
  bool Export(int type, bool frame, COLORREF colour);

  // The path with the extension of the file type chosen (1 PNG, 2 BMP, 3 SVG). When the
  // user picked another type than the one shown (shownIndex), that type decides: a
  // name ending in one of the three extensions (the chooser puts the shown type's on a
  // bare name) gets the chosen type's instead. Left at the type shown, a name ending in
  // one of them (any letter case) stays as typed. Any other name gets the extension added.
  static CString CompletePath(const CString& chosen, int filterIndex, int shownIndex);
  // The writer for the path: the vector writer for ".svg", else the raster one.
  static int WriterFor(const CString& path);

 private:
  // The file chosen, completed; empty when cancelled. The files the export would write
  // that exist (a completed name, a diagram's page files) are asked about first, all in
  // one question; No chooses again.
  CString AskPath();
  // The written files in the exported-files dialog, or in the status bar without it.
  void ShowWritten(const std::vector<CString>& written, const CString& path);

  QCommonView* m_view;
};
