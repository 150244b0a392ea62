#pragma once
// Writes a drawing as a DXF R2000 file (ASCII, code page ANSI_1252, millimetres) in the
// order of sections and tables that the DXF library documents: header, tables (viewport,
// line types, layers, text style, view, UCS, application, dimension style, block
// records), blocks, entities, objects.
//
// A file is written whole to a temporary file beside its target and only then renamed
// over it, so a failed write leaves an older file as it was.
#include <filesystem>
#include <string>

#include "CadDrawing.h"

namespace cad {

// Writes the drawing to a new temporary file in the target's folder; its path in temp.
// False (nothing left behind) with the reason in error.
bool WriteDxfTemporary(const Drawing& drawing, const std::filesystem::path& target, std::filesystem::path& temp,
                       std::string& error);
// Puts a written temporary file in place of the target.
bool PutInPlace(const std::filesystem::path& temp, const std::filesystem::path& target, std::string& error);
// Both steps.
bool WriteDxf(const Drawing& drawing, const std::filesystem::path& target, std::string& error);

}  // namespace cad
