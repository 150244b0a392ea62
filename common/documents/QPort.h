#pragma once
// Draws a document file into a device context without keeping it: the file is loaded,
// drawn and forgotten. Its kind is its extension: "zdg" part symbol, "vnqd" IC symbol,
// "sxe" diagram (its current page). Also the size of a file's drawing, and the trace
// that the rendering code writes while it loads.
#include "CString.h"
#include "Geometry.h"

class CDC;

class QPort {
 public:
  // What a file's kind can be.
  enum Kind { Kind_Unknown = 0, Kind_Zdg = 1, Kind_Vnqd = 2, Kind_Sxe = 3 };
  // Results of Path2Image and GetSize besides the documents' own load results.
  static constexpr int kUnknownKind = -5;
  static constexpr int kNoDrawingPage = -6;

  virtual ~QPort();

  // The kind of a file from its extension, in any case.
  static Kind KindOf(const CString& path);

  // Draws the file into the rectangle of width by height at the origin, with every
  // detail; flag is handed on to the document (a fixed scale for symbols). Returns 0
  // when it drew, else the load result of the file's kind (nothing drawn), or
  // kUnknownKind for another extension.
  static int Path2Image(const CString& path, CDC* dc, int width, int height, CSize origin, int flag);

  // The size of the file's drawing: a part symbol's width and height, half the used
  // rectangle of a diagram's current page, a quarter of an IC symbol's box with its
  // outside texts (the half extents, halved). Returns 0 with the size, else the load
  // result, kUnknownKind, or kNoDrawingPage for a diagram without a drawing page.
  static int GetSize(const CString& path, CSize& size);

  // Appends the text and a line feed to the trace file named by the environment
  // variable KESTROVA_PREVIEW_TRACE; nothing happens without it or when it cannot be
  // opened.
  static void StupidLog(const CString& text);
};
