#pragma once
// The three CAD converters the program starts, each a thin program around one function
// here (arguments as the program gives them, without the program's name):
//
//   Tovex  <diagram> <output.dxf> <log>
//     each drawing page of the saved diagram to a DXF file: one page to the output path,
//     several to <output>_1.dxf, <output>_2.dxf, … in page order; the log is XML: root
//     "log" with "status" ("ok" or an English error) and "paths" (one "path", the full
//     path, per written file).
//   Dravex <drawing> <folder> zdg yes|no <size> <log>
//     a DXF drawing to the part symbol <folder>/<drawing's name>.zdg, scaled to size
//     centimetres on its longer side; "yes" centres it on the symbol's origin, "no" keeps
//     the drawing's own origin there.
//   Imvex  png yes|no <pixels> <drawing> <png> <log>
//     a DXF drawing to a PNG of that many pixels on its longer side; "yes" on white,
//     "no" on a transparent background.
//
// Dravex and Imvex write "ok" into their log, or one English line that says what went
// wrong. Every output goes through a temporary file renamed into place, the log last; a
// failed run leaves no output and any older file as it was. Exit code 0 when converted,
// 1 when not (the log says why), 2 for wrong arguments (told on standard error, and in
// the log when there is one).
#include <string>
#include <vector>

#include "CadDrawing.h"

class QDocZdg;

namespace cad {

int RunTovex(const std::vector<std::string>& args);
int RunDravex(const std::vector<std::string>& args);
int RunImvex(const std::vector<std::string>& args);

// Builds the part symbol of a drawing: sizeCm centimetres (a hundred document units
// each) on its longer side, the centre of its extent on the origin when centred. False
// with the reason in error.
bool BuildSymbol(const Drawing& drawing, int sizeCm, bool centred, QDocZdg& symbol, std::string& error);

// The PNG of the drawing, pixels on its longer side, black on white (grey levels) or
// on transparency. Empty with the reason in error.
std::string DrawPng(const Drawing& drawing, int pixels, bool white, std::string& error);

}  // namespace cad
