// The DXF reader of the CAD converters: any drawing the user turns into a symbol or an
// image. A drawing that reads is written by the converters' DXF writer and read again:
// the same entities must come back.
#include <cmath>
#include <string>

#include "DxfReader.h"
#include "DxfWriter.h"
#include "FileSys.h"
#include "FuzzReader.h"

namespace {

// A smaller bound than the converters' keeps each input quick under the sanitizers; the
// bound is checked the same way.
constexpr size_t kMaxEntities = 20000;
// Drawings larger than this only repeat the same paths when written and read again.
constexpr size_t kMaxRoundTripEntities = 200;

bool Near(double a, double b) { return std::abs(a - b) <= 1e-9 + 1e-12 * std::max(std::abs(a), std::abs(b)); }
bool NearAngle(double a, double b) { return Near(std::remainder(a - b, 360.0), 0) || Near(a, b); }

std::string Compare(const cad::Entity& a, const cad::Entity& b) {
  if (a.kind != b.kind) return "another kind";
  if (a.points.size() != b.points.size()) return "another number of points";
  for (size_t i = 0; i < a.points.size(); ++i)
    if (!Near(a.points[i].x, b.points[i].x) || !Near(a.points[i].y, b.points[i].y)) return "another point";
  for (size_t i = 0; i < a.points.size(); ++i) {
    const double ba = i < a.bulges.size() ? a.bulges[i] : 0, bb = i < b.bulges.size() ? b.bulges[i] : 0;
    if (!Near(ba, bb) && (std::abs(ba) > 1e-10 || std::abs(bb) > 1e-10)) return "another bulge";
  }
  if (a.kind == cad::Kind::Polyline && a.closed != b.closed) return "another closing";
  if (!Near(a.centre.x, b.centre.x) || !Near(a.centre.y, b.centre.y) || !Near(a.radius, b.radius)) return "another circle";
  if (!Near(a.startAngle, b.startAngle) || !Near(a.endAngle, b.endAngle)) return "other angles";
  if (a.kind != cad::Kind::Text) return {};
  if (a.text != b.text) return "another text";
  if (!Near(a.height, b.height) || a.hAlign != b.hAlign || !NearAngle(a.angle, b.angle))
    return "another text form (height " + std::to_string(a.height) + " / " + std::to_string(b.height) + ", alignment " +
           std::to_string(a.hAlign) + " / " + std::to_string(b.hAlign) + ", angle " + std::to_string(a.angle) + " / " +
           std::to_string(b.angle) + ")";
  const cad::Point pa = cad::TextPoint(a, 0, cad::FirstBaseline(a)), pb = cad::TextPoint(b, 0, cad::FirstBaseline(b));
  if (std::abs(pa.x - pb.x) > 1e-6 * std::max(1.0, std::abs(pa.x)) || std::abs(pa.y - pb.y) > 1e-6 * std::max(1.0, std::abs(pa.y)))
    return "another text place";
  return {};
}

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  cad::Drawing first;
  std::string error;
  if (!cad::ReadDxf(std::string_view(reinterpret_cast<const char*>(data), size), first, error, kMaxEntities)) return {};
  if (first.entities.size() > kMaxRoundTripEntities) return {true, {}};
  const std::filesystem::path file = FileSys::ToFsPath(fuzz::WriteScratch("dxf/again.dxf", ""));
  if (!cad::WriteDxf(first, file, error)) return {true, "dxf: a drawing read cannot be written: " + error};
  cad::Drawing again;
  if (!cad::ReadDxfFile(file, again, error)) return {true, "dxf: the file written of a drawing read does not read: " + error};
  if (again.entities.size() != first.entities.size()) return {true, "dxf: the file written holds another number of entities"};
  for (size_t i = 0; i < first.entities.size(); ++i) {
    const std::string fault = Compare(first.entities[i], again.entities[i]);
    if (!fault.empty()) return {true, "dxf: entity " + std::to_string(i) + " comes back with " + fault};
  }
  return {true, {}};
}

std::vector<fuzz::Seed> Seeds() {
  const std::string entities =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nPIN\n10\n0\n20\n0\n"
      "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n8\nWires\n10\n0\n20\n0\n11\n100\n21\n0\n"
      "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n10\n20\n10\n10\n30\n20\n10\n42\n1\n10\n50\n20\n10\n10\n50\n20\n30\n"
      "0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n0\nVERTEX\n10\n1\n20\n1\n0\nVERTEX\n10\n2\n20\n3\n42\n-0.5\n0\nSEQEND\n"
      "0\nARC\n10\n70\n20\n30\n40\n10\n50\n0\n51\n90\n"
      "0\nCIRCLE\n10\n20\n20\n40\n40\n5\n210\n0\n220\n0\n230\n-1\n"
      "0\nTEXT\n10\n60\n20\n45\n40\n4\n1\nMotor \xDC \\U+03A9 %%c\n50\n30\n72\n1\n11\n60\n21\n45\n"
      "0\nMTEXT\n10\n0\n20\n60\n40\n2.5\n71\n5\n3\n{\\fArial;first}\\P\n1\nsecond\\~line\n"
      "0\nINSERT\n2\nPIN\n10\n80\n20\n5\n41\n2\n42\n-1\n50\n90\n70\n2\n71\n2\n44\n20\n45\n20\n"
      // A solid hatch bounded by lines and a half circle: read as a filled area, written as
      // a hatch of line edges.
      "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n4\n"
      "72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n72\n1\n10\n10\n20\n0\n11\n10\n21\n10\n"
      "72\n2\n10\n5\n20\n10\n40\n5\n50\n0\n51\n180\n73\n1\n72\n1\n10\n0\n20\n10\n11\n0\n21\n0\n"
      "97\n0\n75\n0\n76\n1\n98\n0\n"
      "0\nENDSEC\n0\nEOF\n";
  return {{"drawing.dxf", fuzz::ToBytes(entities)}};
}

}  // namespace

KESTROVA_FUZZ_READER("dxf", Read, Seeds)
