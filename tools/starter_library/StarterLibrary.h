#pragma once
// The starter symbol library that ships with the program: part symbols in the usual
// style of control-circuit diagrams (contacts, coils, contactor main contacts, motors,
// protection, signalling, supplies, terminals, PLC inputs and outputs, earth), each
// built as a part-symbol document and written by the document's own writer, so every
// file is valid by construction and the library can be made again at any time.
#include <vector>

#include "CString.h"

namespace StarterLibrary {

// The symbol set folder below the library root.
inline const wchar_t* const kSetName = L"IEC";
// The raster on which every pin lies (document units).
constexpr int kPinGrid = 20;

// Writes every symbol below root\IEC\ (folders made as needed); the number of files
// written, and in failed the paths that could not be written. The title blocks are
// written apart (WriteTitleBlocks).
int Write(const CString& root, std::vector<CString>* failed = nullptr);

// The library-relative paths of the symbols, in the order they are written.
std::vector<CString> SymbolPaths();

// The folder of the title blocks below the library root, and the title block that new
// diagrams show unless the settings name another.
inline const wchar_t* const kTitleBlockFolder = L"_TB";
inline const wchar_t* const kDefaultTitleBlock = L"standard9.kbx";

// Writes the title blocks below root\_TB\ (the folder made as needed); the number of
// files written, and in failed the paths that could not be written.
int WriteTitleBlocks(const CString& root, std::vector<CString>* failed = nullptr);

// The library-relative paths of the title blocks, in the order they are written.
std::vector<CString> TitleBlockPaths();

}  // namespace StarterLibrary
