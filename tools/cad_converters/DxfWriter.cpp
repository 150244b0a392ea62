#include "DxfWriter.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "AtomicFile.h"
#include "DxfText.h"

namespace cad {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Numbers beyond this in a drawing are a fault, never written.
constexpr double kMaxValue = 1e15;

const char kStyle[] = "Standard";

// The library's writer with one change: a number does not flush the file. The library
// flushes after every number, a system call each, which was most of the time of a large
// export. Numbers keep the library's form (16 decimals, trailing zeros cut down to one)
// and are made in a buffer of their own size.
//
// In the OBJECTS section it writes each object's owner (group 330) after its handle: the
// dictionary that lists it, none for the root dictionary. The library leaves the owners
// out, which CAD programs then have to mend.
class DxfFileWriter : public DL_WriterA {
 public:
  explicit DxfFileWriter(const char* file) : DL_WriterA(file, DL_Codes::AC1015) {}
  void WriteOwners(bool on) { m_owners = on; }
  void dxfHex(int gc, int value) const override {
    DL_WriterA::dxfHex(gc, value);
    if (!m_owners) return;
    if (gc == 5) {
      m_current = value;
      const auto owner = m_owner.find(value);
      DL_WriterA::dxfHex(330, owner == m_owner.end() ? 0 : owner->second);
    } else if (gc == 350 || gc == 360) {
      m_owner.emplace(value, m_current);
    }
  }
  void dxfReal(int gc, double value) const override {
    // The shortest decimal that reads back as the same number, without an exponent: a
    // drawing written and read again keeps every coordinate, so what was apart stays
    // apart (a number cut to a fixed count of decimals made tiny shapes collapse).
    char text[512];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string s = ec == std::errc() ? std::string(text, end) : std::string("0");
    if (s.find('.') == std::string::npos) s += ".0";
    DL_WriterA::dxfString(gc, s);
  }


 private:
  bool m_owners = false;
  mutable int m_current = 0;
  mutable std::map<int, int> m_owner;  // object handle -> the dictionary's
};

// Line weights in hundredths of a millimetre that the format allows.
constexpr int kLineWeights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60,
                                70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

int NearestLineWeight(int weight) {
  if (weight < 0) return -1;
  int best = 0;
  for (int w : kLineWeights)
    if (std::abs(w - weight) < std::abs(best - weight)) best = w;
  return best;
}

// The colour index that stands in for a true colour in programs that only know the
// basic colours; black and white are index 7.
int NearestColorIndex(int rgb) {
  struct Basic {
    int index, r, g, b;
  };
  static const Basic kBasic[] = {{1, 255, 0, 0},   {2, 255, 255, 0}, {3, 0, 255, 0},     {4, 0, 255, 255},
                                 {5, 0, 0, 255},   {6, 255, 0, 255}, {7, 0, 0, 0},       {7, 255, 255, 255},
                                 {8, 128, 128, 128}, {9, 192, 192, 192}};
  const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  int best = 7;
  long bestDist = -1;
  for (const Basic& c : kBasic) {
    const long d = long(c.r - r) * (c.r - r) + long(c.g - g) * (c.g - g) + long(c.b - b) * (c.b - b);
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = c.index;
    }
  }
  return best;
}

// A name as the LAYER table takes it, from bytes that may hold anything.
std::string SafeName(const std::string& name) {
  static const std::string kForbidden = "<>/\\\":;?*|=`";
  std::string out;
  for (unsigned char c : name) out.push_back(c < 0x20 || c == 0x7F || kForbidden.find(char(c)) != std::string::npos ? '_' : char(c));
  if (out.size() > 255) out.resize(255);
  return out.empty() ? "0" : out;
}

DL_Attributes Attributes(const Entity& e) {
  const int color = e.color < 0 ? 256 : NearestColorIndex(e.color);
  const int color24 = e.color < 0 || (e.color & 0xFFFFFF) == 0 ? -1 : (e.color & 0xFFFFFF);
  return DL_Attributes(SafeName(e.layer), color, color24, NearestLineWeight(e.lineWeight), "BYLAYER");
}

bool Finite(const Entity& e) { return WithinLimits(e, kMaxValue); }

// An MTEXT's own escapes: backslash and braces, lines joined by "\P". An empty group
// parts two percent signs, else "%%c", "%%d" and "%%p" would be read as signs.
std::string MTextContent(const std::wstring& text) {
  std::wstring escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t ch = text[i];
    if (ch == L'\\' || ch == L'{' || ch == L'}') escaped.push_back(L'\\');
    if (ch == L'\n') {
      escaped += L"\\P";
      continue;
    }
    escaped.push_back(ch);
    if (ch == L'%' && i + 1 < text.size() && text[i + 1] == L'%') escaped += L"{}";
  }
  return EncodeDxfText(escaped);
}

// A TEXT's content: a percent sign before another one becomes "%%%" (else "%%d" and
// the like would be read as a code), a backslash that would start "\U+" becomes one.
std::string TextContent(const std::wstring& text) {
  std::wstring escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t next = i + 1 < text.size() ? text[i + 1] : 0;
    if (text[i] == L'%' && next == L'%') escaped += L"%%%";
    else if (text[i] == L'\\' && (next == L'U' || next == L'u') && i + 2 < text.size() && text[i + 2] == L'+')
      escaped += L"\\U+005C";
    else escaped.push_back(text[i]);
  }
  return EncodeDxfText(escaped);
}

// Longer texts go into an MTEXT, which the format cuts into pieces of 250 characters.
constexpr size_t kMaxTextBytes = 250;

void WriteText(DL_Dxf& dxf, DL_WriterA& dw, const Entity& e) {
  const DL_Attributes attrib = Attributes(e);
  // Within a half turn either way first: a text turned many times over keeps its
  // direction to the last digit (the sine and cosine of a large angle do not).
  const double angle = std::remainder(e.angle, 360.0) * kPi / 180.0;
  const std::string content = e.LineCount() == 1 ? TextContent(e.text) : std::string();
  if (e.LineCount() == 1 && content.size() <= kMaxTextBytes) {
    const double x = e.anchor.x, y = e.anchor.y;
    dxf.writeText(dw,
                  DL_TextData(x, y, 0, x, y, 0, e.height, 1.0, e.mirrored ? 2 : 0, e.hAlign, e.vAlign, content,
                              kStyle, angle),
                  attrib);
    return;
  }
  // Several lines or a long one: an MTEXT, attached at its top, middle or bottom row (a
  // first baseline becomes the top of the block).
  Point at = e.anchor;
  int row = 0;
  switch (e.vAlign) {
    case kMiddle: row = 1; break;
    case kBottom: row = 2; break;
    case kTop: row = 0; break;
    default: at = TextPoint(e, 0, e.height); break;
  }
  const double dx = std::cos(angle), dy = std::sin(angle);
  dxf.writeMText(dw,
                 DL_MTextData(at.x, at.y, 0, dx, dy, 0, e.height, 0, row * 3 + e.hAlign + 1, 1, 1, 1.0,
                              MTextContent(e.text), kStyle, angle),
                 attrib);
}

// A hatch edge with every field set. dxflib's constructors set only the fields of their
// own kind of edge, and a copy of the edge (the vector growing) reads the others too.
DL_HatchEdgeData BlankEdge() {
  DL_HatchEdgeData edge;
  edge.defined = true;
  edge.type = 0;
  edge.x1 = edge.y1 = edge.x2 = edge.y2 = 0;
  edge.cx = edge.cy = edge.radius = edge.angle1 = edge.angle2 = 0;
  edge.ccw = true;
  edge.mx = edge.my = edge.ratio = 0;
  edge.degree = 0;
  edge.rational = edge.periodic = false;
  edge.nKnots = edge.nControl = edge.nFit = 0;
  edge.startTangentX = edge.startTangentY = edge.endTangentX = edge.endTangentY = 0;
  return edge;
}

DL_HatchEdgeData LineEdge(const Point& from, const Point& to) {
  DL_HatchEdgeData edge = BlankEdge();
  edge.type = 1;
  edge.x1 = from.x;
  edge.y1 = from.y;
  edge.x2 = to.x;
  edge.y2 = to.y;
  return edge;
}

// An arc edge, its angles in radians, counter-clockwise.
DL_HatchEdgeData ArcEdge(const Point& centre, double radius, double from, double to) {
  DL_HatchEdgeData edge = BlankEdge();
  edge.type = 2;
  edge.cx = centre.x;
  edge.cy = centre.y;
  edge.radius = radius;
  edge.angle1 = from;
  edge.angle2 = to;
  edge.ccw = true;
  return edge;
}

// A filled area: a solid hatch, its one boundary a full circle or the polyline's pieces
// (bulged ones made straight pieces). Its outline, if any, is an entity of its own.
void WriteFill(DL_Dxf& dxf, DL_WriterA& dw, const Entity& e) {
  std::vector<DL_HatchEdgeData> edges;
  if (e.kind == Kind::Circle) {
    if (e.radius <= 0) return;
    edges.push_back(ArcEdge(e.centre, e.radius, 0.0, 2 * kPi));
  } else if (e.kind == Kind::Polyline) {
    Entity boundary = e;
    boundary.closed = true;
    const std::vector<Point> points = FlattenedPoints(boundary);
    for (size_t i = 1; i < points.size(); ++i)
      if (!(points[i - 1] == points[i]))
        edges.push_back(LineEdge(points[i - 1], points[i]));
    if (edges.size() < 2) return;
  } else {
    return;
  }
  const DL_Attributes attrib = Attributes(e);
  const DL_HatchData hatch(1, true, 1.0, 0.0, "SOLID");
  dxf.writeHatch1(dw, hatch, attrib);
  dxf.writeHatchLoop1(dw, DL_HatchLoopData(static_cast<int>(edges.size())));
  for (const DL_HatchEdgeData& edge : edges) dxf.writeHatchEdge(dw, edge);
  dxf.writeHatchLoop2(dw, DL_HatchLoopData(static_cast<int>(edges.size())));
  dxf.writeHatch2(dw, hatch, attrib);
}

void WriteEntity(DL_Dxf& dxf, DL_WriterA& dw, const Entity& e) {
  if (e.filled) {
    WriteFill(dxf, dw, e);
    return;
  }
  switch (e.kind) {
    case Kind::Line:
      if (e.points.size() < 2) return;
      dxf.writeLine(dw, DL_LineData(e.points[0].x, e.points[0].y, 0, e.points[1].x, e.points[1].y, 0), Attributes(e));
      return;
    case Kind::Polyline: {
      if (e.points.size() < 2) return;
      dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(e.points.size()), 0, 0, e.closed ? 1 : 0), Attributes(e));
      for (size_t i = 0; i < e.points.size(); ++i)
        dxf.writeVertex(dw, DL_VertexData(e.points[i].x, e.points[i].y, 0, i < e.bulges.size() ? e.bulges[i] : 0));
      dxf.writePolylineEnd(dw);
      return;
    }
    case Kind::Arc:
      dxf.writeArc(dw, DL_ArcData(e.centre.x, e.centre.y, 0, e.radius, e.startAngle, e.endAngle), Attributes(e));
      return;
    case Kind::Circle:
      dxf.writeCircle(dw, DL_CircleData(e.centre.x, e.centre.y, 0, e.radius), Attributes(e));
      return;
    case Kind::Text:
      WriteText(dxf, dw, e);
      return;
  }
}

void WriteHeader(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& d, const Bounds& extent) {
  dxf.writeHeader(dw);
  dw.dxfString(9, "$DWGCODEPAGE");
  dw.dxfString(3, "ANSI_1252");
  dw.dxfString(9, "$INSUNITS");
  dw.dxfInt(70, 4);  // millimetres
  dw.dxfString(9, "$MEASUREMENT");
  dw.dxfInt(70, 1);  // metric
  dw.dxfString(9, "$EXTMIN");
  dw.coord(10, extent.minX, extent.minY, 0);
  dw.dxfString(9, "$EXTMAX");
  dw.coord(10, extent.maxX, extent.maxY, 0);
  dw.dxfString(9, "$LIMMIN");
  dw.dxfReal(10, 0);
  dw.dxfReal(20, 0);
  dw.dxfString(9, "$LIMMAX");
  dw.dxfReal(10, d.pageWidth > 0 ? d.pageWidth : extent.maxX);
  dw.dxfReal(20, d.pageHeight > 0 ? d.pageHeight : extent.maxY);
  dw.sectionEnd();
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, const Drawing& d) {
  dw.sectionTables();
  dxf.writeVPort(dw);

  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();

  // Layer "0", the drawing's layers in their order, then any other layer an entity names.
  std::vector<Layer> layers{Layer{"0", true}};
  std::set<std::string> named{"0"};
  const auto add = [&](const std::string& name, bool visible) {
    const std::string safe = SafeName(name);
    if (named.insert(safe).second) layers.push_back(Layer{safe, visible});
  };
  for (const Layer& l : d.layers) add(l.name, l.visible);
  for (const Entity& e : d.entities) add(e.layer, true);
  dw.tableLayers(static_cast<int>(layers.size()));
  for (const Layer& l : layers)
    dxf.writeLayer(dw, DL_LayerData(l.name, 0), DL_Attributes("", l.visible ? 7 : -7, -1, -3, "CONTINUOUS"));
  dw.tableEnd();

  dw.tableStyle(1);
  dxf.writeStyle(dw, DL_StyleData(kStyle, 0, 0.0, 1.0, 0.0, 0, 2.5, "arial.ttf", ""));
  dw.tableEnd();

  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 2.5, 1.25, 0.625, 0.625, 2.5);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, DL_WriterA& dw) {
  dw.sectionBlocks();
  for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, name);
  }
  dw.sectionEnd();
}

// The file ends with the end-of-file group when everything reached it.
bool EndsWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 8) return false;
  in.seekg(size - 8);
  std::string tail(8, '\0');
  in.read(tail.data(), 8);
  return in && tail.find("EOF") != std::string::npos;
}

}  // namespace

bool WriteDxfTemporary(const Drawing& drawing, const std::filesystem::path& target, std::filesystem::path& temp,
                       std::string& error) {
  for (const Entity& e : drawing.entities) {
    if (!Finite(e)) {
      error = "The drawing has coordinates out of range.";
      return false;
    }
  }
  // Beside the file a link leads to: it is that file that gets replaced.
  const std::filesystem::path real = ResolveWriteTarget(target);
  std::filesystem::path folder = real.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + real.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = "Cannot write into the folder " + folder.string() + ": " + std::strerror(errno) + ".";
    return false;
  }
  // Keep the permissions of the file that is replaced; a new file gets the usual ones.
  struct stat st {};
  if (stat(real.c_str(), &st) == 0) {
    fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  close(fd);
  temp = pattern;
  const auto fail = [&](const std::string& why) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    error = why;
    return false;
  };

  DL_Dxf dxf;  // writes version 2000 (R2000) unless told otherwise
  auto dw = std::make_unique<DxfFileWriter>(temp.c_str());
  if (dw->openFailed()) return fail("Cannot write the file " + target.string() + ".");
  Bounds extent = DrawingBounds(drawing);
  if (extent.empty) extent.Add(Point{0, 0});
  WriteHeader(dxf, *dw, drawing, extent);
  WriteTables(dxf, *dw, drawing);
  WriteBlocks(dxf, *dw);
  dw->sectionEntities();
  for (const Entity& e : drawing.entities) WriteEntity(dxf, *dw, e);
  dw->sectionEnd();
  dw->WriteOwners(true);
  dxf.writeObjects(*dw);
  dxf.writeObjectsEnd(*dw);
  dw->WriteOwners(false);
  dw->dxfEOF();
  dw->close();
  dw.reset();
  if (!EndsWhole(temp)) return fail("The file " + target.string() + " could not be written whole (is the disk full?).");
  return true;
}

bool PutInPlace(const std::filesystem::path& temp, const std::filesystem::path& target, std::string& error) {
  std::error_code ec;
  // Through a link: the linked file is replaced and the link stays.
  std::filesystem::rename(temp, ResolveWriteTarget(target), ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  error = "Cannot write the file " + target.string() + ".";
  return false;
}

bool WriteDxf(const Drawing& drawing, const std::filesystem::path& target, std::string& error) {
  std::filesystem::path temp;
  return WriteDxfTemporary(drawing, target, temp, error) && PutInPlace(temp, target, error);
}

}  // namespace cad
