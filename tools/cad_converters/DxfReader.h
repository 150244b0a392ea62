#pragma once
// The one DXF reader of the CAD converters: the model space of an ASCII DXF file as a
// drawing of lines, polylines, arcs, circles and texts, with the blocks of every INSERT
// and DIMENSION put in place (at most kMaxNesting deep). Ellipses and splines come in as
// polylines, solid hatches, SOLID and TRACE as filled ones; entities in an object frame
// as seen from above. Paper space and layers that are off or frozen are skipped; other
// entities are counted in the drawing's leftOut. The values of block attributes come in
// as texts where their inserts show them (hidden ones not), a block's constant values in
// every insert.
//
// A DXF file is outside input. Before the DXF library sees it, the file is checked and
// cut down to the sections and entities read here (DWG and binary DXF told apart by
// their first bytes, damaged groups, numbers that are none in the C locale, a missing
// EOF, overlong lines, more than kMaxEntities entities),
// and what comes out is checked again (finite numbers, coordinates within
// kMaxCoordinate, at most kMaxEntities entities after the inserts): each ends in an
// English sentence for the user, never in a crash or a hang.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "CadDrawing.h"

namespace cad {

constexpr std::size_t kMaxEntities = 1000000;
constexpr int kMaxNesting = 8;
constexpr double kMaxCoordinate = 1e12;
// Longest line of a DXF file read here (the library reads at most 1023 characters).
constexpr std::size_t kMaxLineLength = 1000;

// The model space of the DXF bytes; false with the reason in error. maxEntities bounds
// the entities of the file and those the inserts make (a smaller bound for tests).
bool ReadDxf(std::string_view bytes, Drawing& drawing, std::string& error, std::size_t maxEntities = kMaxEntities);
// The same from a file; a file that cannot be read says so.
bool ReadDxfFile(const std::filesystem::path& path, Drawing& drawing, std::string& error);

}  // namespace cad
