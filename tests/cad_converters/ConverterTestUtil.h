/*
 * Runs the converters and a Python DXF tool as child processes and turns what they leave behind
 * into values a test can compare. A DXF file is judged through the tool's "summary" text, which is
 * parsed line by line into counts, extents and strings. A part symbol is judged in the process, by
 * walking its layers and counting its objects by kind. Files and logs are read and written as
 * plain bytes, so that tests can hold exact contents against them.
 */
#pragma once
// The converter programs as the program starts them, and DXF files checked and written by
// an independent DXF library (ezdxf, run by Debian's own interpreter).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FileSys.h"
#include "Process.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QFreeText.h"

namespace convtest {

namespace fs = std::filesystem;

// The converters lie in "lib" beside the test programs, as beside the program.
inline fs::path Converter(const char* name) { return testutil::BinDir() / "lib" / name; }

// Runs a converter with the arguments; its exit code (-1 when it did not start).
inline int Run(const char* name, const std::vector<std::string>& args) {
  std::vector<CString> list;
  for (const std::string& a : args) list.push_back(FromUtf8(a));
  auto process = CProcess::Start(FileSys::ToStoredPath(Converter(name)), list);
  // Wait() gives the exit code, so the output files can be read as soon as this returns.
  return process ? process->Wait() : -1;
}

inline std::string ReadAll(const fs::path& path) {
  // A file that cannot be opened gives an empty string, so a missing log fails a comparison with
  // "ok" instead of stopping the test. Binary mode keeps the bytes as they are.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
  // Replaces what the file held. The stream closes on return, so a converter started next sees all
  // the bytes.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Makes one shell word of any text: inside single quotes only the quote itself is special, so it
// closes the string, adds an escaped quote and opens it again. For example, it's becomes
// 'it'\''s'.
inline std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs the DXF tool of the tests; its standard output, and whether it succeeded.
inline bool DxfTool(const std::vector<std::string>& args, std::string& output) {
  // popen() hands the line to a shell, so the script's path and each argument are quoted; blanks
  // in a folder name would split them otherwise.
  std::string cmd = "/usr/bin/python3 " + Quoted((testutil::SourceDir() / "tests" / "cad_converters" / "dxf_tool.py").string());
  for (const std::string& a : args) cmd += " " + Quoted(a);
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return false;
  char buf[4096];
  size_t n;
  output.clear();
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
  // The output has been read to its end by now, so the tool is not cut off while writing. Any
  // status but 0 counts as failure, though the output read so far stays with the caller.
  return pclose(pipe) == 0;
}

// What the independent library reads in a DXF file.
struct DxfFacts {
  // Stays -1 when the summary has no such line, so a failed run is not taken for a file with 0
  // errors.
  int auditErrors = -1;
  int auditFixes = -1;
  std::string version, codePage, insUnits;
  std::vector<std::string> layers;
  std::map<std::string, int> entities;  // "TYPE layer" -> count
  std::vector<std::vector<double>> lines;  // x1 y1 x2 y2
  std::vector<std::string> texts;
  std::vector<double> textHeights;
  std::vector<std::vector<double>> solidFills;  // the extent of each solid hatch: x1 y1 x2 y2

  int Count(const std::string& type) const {
    int n = 0;
    for (const auto& [key, count] : entities)
      if (key.substr(0, key.find(' ')) == type) n += count;
    return n;
  }
  int Count(const std::string& type, const std::string& layer) const {
    const auto it = entities.find(type + " " + layer);
    return it == entities.end() ? 0 : it->second;
  }
};

inline DxfFacts ReadDxfFacts(const fs::path& file) {
  DxfFacts facts;
  std::string out;
  // A failure is recorded but does not end the test; the facts then hold only what could be
  // parsed.
  EXPECT_TRUE(DxfTool({"summary", file.string()}, out)) << file << " is not read by the independent library";
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    // Only the first blank separates: "layer My Wires" gives the key "layer" and the rest "My
    // Wires".
    const std::string key = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream values(rest);
    // Numbers come with a decimal point, whatever locale the test program has set.
    values.imbue(std::locale::classic());
    if (key == "audit") values >> facts.auditErrors;
    else if (key == "fixes") values >> facts.auditFixes;
    else if (key == "version") facts.version = rest;
    else if (key == "codepage") facts.codePage = rest;
    else if (key == "insunits") facts.insUnits = rest;
    else if (key == "layer") facts.layers.push_back(rest);
    else if (key == "entity") ++facts.entities[rest];
    else if (key == "line") {
      std::vector<double> v(4);
      values >> v[0] >> v[1] >> v[2] >> v[3];
      facts.lines.push_back(v);
    } else if (key == "text") {
      double h = 0;
      values >> h;
      std::string text;
      std::getline(values, text);
      facts.textHeights.push_back(h);
      // After "text 2.5 K1 A" the height takes 2.5 and " K1 A" is left. Only the separating blank
      // is dropped, so blanks that belong to the text stay. Heights and texts share their index.
      facts.texts.push_back(text.empty() ? text : text.substr(1));
    } else if (key == "hatch") {
      int solid = 0;
      std::vector<double> v(4);
      values >> solid >> v[0] >> v[1] >> v[2] >> v[3];
      // Hatches whose first number is 0 are read but not kept.
      if (solid) facts.solidFills.push_back(v);
    }
  }
  return facts;
}

// Writes a test drawing of the kind with the independent library.
inline bool MakeDxf(const std::string& kind, const fs::path& file) {
  std::string out;
  return DxfTool({"make", kind, file.string()}, out) && fs::exists(file);
}

// The objects of a part symbol by kind.
struct SymbolKinds {
  int lines = 0, polylines = 0, polygons = 0, arcs = 0, circles = 0, texts = 0, others = 0;
  bool operator==(const SymbolKinds& o) const {
    return lines == o.lines && polylines == o.polylines && polygons == o.polygons && arcs == o.arcs &&
           circles == o.circles && texts == o.texts && others == o.others;
  }
};

// Lets GoogleTest print the counts by name when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const SymbolKinds& k) {
  return out << "lines " << k.lines << ", polylines " << k.polylines << ", polygons " << k.polygons << ", arcs "
             << k.arcs << ", circles " << k.circles << ", texts " << k.texts << ", others " << k.others;
}

inline SymbolKinds KindsOf(const QDocZdg& symbol) {
  SymbolKinds k;
  const QLayersCollection& layers = symbol.GetLayers();
  for (int l = 0; l < layers.GetCount(); ++l) {
    const CSoucastky* objects = layers.GetAt(l)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i) {
      const CDrawObj* obj = objects->GetAt(i);
      // The first match wins, so an object is counted once. A QRect that is no ellipse, or a QPoly
      // of another shape, ends in "others", which makes an unexpected object show in the
      // comparison.
      if (dynamic_cast<const QFreeText*>(obj)) ++k.texts;
      else if (dynamic_cast<const QArc_3_P*>(obj)) ++k.arcs;
      else if (dynamic_cast<const QRect*>(obj) && obj->GetShape() == CDrawObj::shapeEllipse) ++k.circles;
      else if (dynamic_cast<const QPoly*>(obj) && obj->GetShape() == CDrawObj::shapeLine) ++k.lines;
      else if (dynamic_cast<const QPoly*>(obj) && obj->GetShape() == CDrawObj::shapePolyline) ++k.polylines;
      else if (dynamic_cast<const QPoly*>(obj) && obj->GetShape() == CDrawObj::shapePolygon) ++k.polygons;
      else ++k.others;
    }
  }
  return k;
}

}  // namespace convtest
