#include "DxfReader.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <istream>
#include <streambuf>
#include <utility>
#include <variant>
#include <vector>

#include "DxfText.h"

namespace cad {

namespace {

constexpr double kPi = 3.14159265358979323846;

const char kNotDxf[] = "The file is not a DXF drawing.";
std::string TooMany(std::size_t limit) {
  std::string n = std::to_string(limit);
  for (int at = static_cast<int>(n.size()) - 3; at > 0; at -= 3) n.insert(static_cast<size_t>(at), ",");
  return "The drawing has more than " + n + " entities, more than can be converted.";
}

std::string Damaged(std::size_t line) {
  return "The DXF file is damaged near line " + std::to_string(line) + ".";
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// ---- the check and cut before the library reads the file

// The entities read here; the others (and their groups) never reach the library.
bool IsReadEntity(std::string_view type) {
  static const char* const kRead[] = {"LINE",   "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "ARC",
                                      "CIRCLE", "TEXT",       "MTEXT",    "INSERT", "ELLIPSE", "SPLINE",
                                      "HATCH",  "SOLID",      "TRACE",    "DIMENSION", "ATTRIB"};
  for (const char* t : kRead)
    if (type == t) return true;
  return false;
}

// Entities that draw nothing of their own: attribute definitions (their inserts' values
// are ATTRIB entities), the ends of sequences and the viewports of paper space.
bool DrawsNothing(std::string_view type) { return type == "ATTDEF" || type == "SEQEND" || type == "VIEWPORT"; }

// The group codes whose values are numbers (extended data aside).
bool IsNumberCode(int code) {
  return (code >= 10 && code <= 99) || (code >= 110 && code <= 149) || (code >= 160 && code <= 179) ||
         (code >= 210 && code <= 239) || (code >= 270 && code <= 299) || (code >= 370 && code <= 389) ||
         (code >= 400 && code <= 409) || (code >= 420 && code <= 429) || (code >= 440 && code <= 469);
}

// A number as the C locale writes it: "-1.5", "2", "1e-3" (a leading "+" allowed).
bool IsNumber(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

// What the library does not hand over of a record: a wide polyline's width.
struct RecordExtra {
  double width = 0;
};

using LeftOut = std::map<std::string, std::size_t>;

// The line type nearest to a DXF line type's pattern (dashes positive, gaps negative, 0
// a dot): dashes alone, dots alone, dashes and dots one by one or each dash with two
// dots. Without a pattern the usual names tell.
int NearestLineType(const std::string& name, const std::vector<double>& pattern) {
  double longest = 0;
  bool gap = false;
  for (double v : pattern) {
    if (!std::isfinite(v)) return kContinuous;
    longest = std::max(longest, v);
    if (v < 0) gap = true;
  }
  if (pattern.empty()) {
    const auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    if (has("PHANTOM") || has("DIVIDE") || has("DASHDOTDOT")) return kDashDotDot;
    if (has("CENTER") || has("CENTRE") || has("DASHDOT") || has("CHAIN")) return kDashDot;
    if (has("DOT")) return kDotted;
    if (has("DASH") || has("HIDDEN")) return kDashed;
    return kContinuous;
  }
  if (!gap) return kContinuous;
  // A piece far shorter than the longest dash is a dot.
  int dashes = 0, dots = 0;
  for (double v : pattern) {
    if (v < 0) continue;
    if (v > 0.3 * longest) ++dashes;
    else ++dots;
  }
  if (dashes == 0) return dots > 0 ? kDotted : kContinuous;
  if (dots == 0) return kDashed;
  return dots >= 2 * dashes ? kDashDotDot : kDashDot;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

class Cutter {
 public:
  Cutter(std::string_view bytes, std::size_t maxEntities) : m_bytes(bytes), m_maxEntities(maxEntities) {}

  // The entities kept for the library (blocks' own included).
  std::size_t Entities() const { return m_entities; }
  // The layers that are off or frozen, by their names in capitals.
  const std::set<std::string>& HiddenLayers() const { return m_hidden; }
  // The line type of each line-type name and the line-type name of each layer, all in
  // capitals.
  const std::map<std::string, int>& LineTypes() const { return m_lineTypes; }
  const std::map<std::string, std::string>& LayerLineTypes() const { return m_layerLineType; }
  // What each record handed to the library carries besides, by its number (the library
  // gets the number as the record's handle).
  const std::vector<RecordExtra>& Extras() const { return m_extras; }
  // The entities left out of the model space, and of each block, by type.
  const LeftOut& ModelLeftOut() const { return m_modelLeftOut; }
  const std::map<std::string, LeftOut>& BlockLeftOut() const { return m_blockLeftOut; }

  bool Run(std::string& out, std::string& version, std::string& codePage, std::string& error) {
    if (StartsWith(m_bytes, "\xEF\xBB\xBF")) m_bytes.remove_prefix(3);
    if (IsDwg()) {
      error = "DWG drawings are not supported. Save the drawing as DXF in the CAD program and convert that file.";
      return false;
    }
    if (StartsWith(m_bytes, "AutoCAD Binary DXF")) {
      error = "Binary DXF files are not supported. Save the drawing as ASCII DXF in the CAD program and convert that file.";
      return false;
    }
    if (m_bytes.find('\0') != std::string_view::npos) {
      error = kNotDxf;
      return false;
    }
    out.reserve(m_bytes.size());
    std::string_view section, variable;
    bool any = false;
    int code = 0;
    std::string_view value;
    bool ended = false;
    while (NextGroup(code, value, error)) {
      any = true;
      if (code < 1000 && IsNumberCode(code) && !IsNumber(Trim(value))) {
        // "1,5" and the like: the file was written in another locale or is damaged.
        error = Damaged(m_line);
        return false;
      }
      if (code == 0) {
        FlushRecord(out);
        FlushTableRecord();
        FlushSkipped();
        const std::string_view type = Trim(value);
        if (type == "SECTION") {
          section = {};
          m_expectSectionName = true;
          continue;
        }
        m_expectSectionName = false;
        if (type == "ENDSEC") {
          if (section == "BLOCKS" || section == "ENTITIES") out += "0\nENDSEC\n";
          section = {};
          continue;
        }
        if (type == "EOF") {
          ended = true;
          break;
        }
        if (section == "TABLES" && (type == "LAYER" || type == "LTYPE")) m_tableType = type;
        if (section == "ENTITIES" || section == "BLOCKS") {
          const bool keep = IsReadEntity(type) ||
                            (section == "BLOCKS" && (type == "BLOCK" || type == "ENDBLK" || type == "ATTDEF"));
          m_record.clear();
          m_recordType = keep ? type : std::string_view();
          if (!keep && !DrawsNothing(type)) {
            m_skipped = type;
            m_skippedInBlock = section == "BLOCKS";
          }
          if (keep && ++m_entities > m_maxEntities) {
            error = TooMany(m_maxEntities);
            return false;
          }
        }
        continue;
      }
      if (m_expectSectionName && code == 2) {
        section = Trim(value);
        m_expectSectionName = false;
        if (section == "BLOCKS" || section == "ENTITIES") out += "0\nSECTION\n2\n" + std::string(section) + "\n";
        continue;
      }
      if (section == "HEADER") {
        if (code == 9) variable = Trim(value);
        else if (variable == "$ACADVER" && code == 1) version = std::string(Trim(value));
        else if (variable == "$DWGCODEPAGE" && code == 3) codePage = std::string(Trim(value));
        continue;
      }
      if (!m_tableType.empty()) {
        m_tableRecord.emplace_back(code, Trim(value));
        continue;
      }
      if (!m_skipped.empty()) {
        if (code == 67) m_skippedPaper = Trim(value) == "1";
        else if (code == 8) m_skippedLayer = Trim(value);
        continue;
      }
      if (!m_recordType.empty()) {
        // Extended data, reactors and comments mean nothing to the drawing; the groups
        // after an MTEXT's embedded object (group 101) are that object's, not the text's.
        if (code >= 1000 || code == 102 || code == 999 || m_embedded) continue;
        if (code == 101 && (m_recordType == "MTEXT" || m_recordType == "ATTRIB" || m_recordType == "ATTDEF")) {
          m_embedded = true;
          continue;
        }
        if (m_recordType == "ATTRIB" || m_recordType == "ATTDEF") {
          if (code == 100 && StartsWith(Trim(value), "AcDbAttribute")) m_attributeTail = true;
          if (m_attributeTail && (code == 71 || code == 72 || code == 11 || code == 21 || code == 31)) continue;
        }
        // A hatch's seed points (after group 98) would pass for a boundary.
        if (code == 98 && m_recordType == "HATCH") {
          m_embedded = true;
          continue;
        }
        m_record.emplace_back(code, value);
      }
    }
    if (!error.empty()) return false;
    FlushRecord(out);
    if (!any) {
      error = kNotDxf;
      return false;
    }
    // A file cut off before its end may miss any part of the drawing.
    if (!ended) {
      error = Damaged(m_line);
      return false;
    }
    out += "0\nEOF\n";
    return true;
  }

 private:
  bool IsDwg() const {
    // "AC1015" and the like, followed by binary data.
    if (m_bytes.size() < 6 || !StartsWith(m_bytes, "AC")) return false;
    for (std::size_t i = 2; i < 6; ++i)
      if (!std::isdigit(static_cast<unsigned char>(m_bytes[i])) && m_bytes[i] != '.') return false;
    return true;
  }

  bool NextLine(std::string_view& line) {
    if (m_pos >= m_bytes.size()) return false;
    const std::size_t end = m_bytes.find('\n', m_pos);
    const std::size_t stop = end == std::string_view::npos ? m_bytes.size() : end;
    line = m_bytes.substr(m_pos, stop - m_pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_pos = stop + 1;
    ++m_line;
    return true;
  }

  // The next group code and its value; false at the end of the file or (with error set)
  // at a damaged group.
  bool NextGroup(int& code, std::string_view& value, std::string& error) {
    std::string_view codeLine;
    if (!NextLine(codeLine)) return false;
    const std::string_view digits = Trim(codeLine);
    // Blank lines at the very end are no group.
    if (digits.empty() && m_bytes.find_first_not_of(" \t\r\n", m_pos) == std::string_view::npos) return false;
    if (codeLine.size() > kMaxLineLength || !ParseCode(digits, code)) {
      error = Damaged(m_line);
      return false;
    }
    if (!NextLine(value)) return false;  // a file cut short ends here
    if (value.size() > kMaxLineLength) {
      error = "The DXF file has a line longer than " + std::to_string(kMaxLineLength) +
              " characters (line " + std::to_string(m_line) + "), which cannot be read.";
      return false;
    }
    return true;
  }

  static bool ParseCode(std::string_view s, int& code) {
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
      negative = true;
      s.remove_prefix(1);
    }
    if (s.empty() || s.size() > 4) return false;
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    code = negative ? -v : v;
    return code >= -5 && code <= 1071;
  }

  // Writes the record being gathered, when it is one read here. A light-weight polyline
  // gets its vertex count from its vertices (the library sizes its buffer by it), and
  // loses bulges that come before its first vertex.
  void FlushRecord(std::string& out) {
    if (m_recordType.empty()) return;
    if (m_recordType == "BLOCK") {
      m_block.clear();
      for (const auto& g : m_record)
        if (g.first == 2) m_block = std::string(Trim(g.second));
    }
    // An attribute value the insert hides (flag 1) is no text of the drawing.
    if ((m_recordType == "DIMENSION" && !DimensionAsInsert()) || (m_recordType == "ATTRIB" && InvisibleAttribute()) ||
        (m_recordType == "ATTDEF" && !ConstantAsText())) {
      m_record.clear();
      m_recordType = {};
      m_embedded = false;
      m_attributeTail = false;
      return;
    }
    // The record's number stands in for its handle.
    RecordExtra extra;
    std::erase_if(m_record, [&](const auto& g) {
      if (g.first == 43 || ((g.first == 40 || g.first == 41) && IsPolyline())) {
        double w = 0;
        const std::string_view v = Trim(g.second);
        std::from_chars(v.data() + (!v.empty() && v.front() == '+'), v.data() + v.size(), w);
        if (g.first == 43 || extra.width == 0) extra.width = std::max(extra.width, std::abs(w));
        return g.first == 43;
      }
      return g.first == 5;
    });
    char handle[24];
    const auto [handleEnd, handleEc] = std::to_chars(handle, handle + sizeof handle, m_extras.size(), 16);
    m_extras.push_back(extra);
    out += "0\n";
    out += m_recordType;
    out += "\n5\n";
    out.append(handle, handleEnd);
    out += '\n';
    const bool lw = m_recordType == "LWPOLYLINE";
    if (m_recordType == "MTEXT") TurnAngleIntoDirection();
    if (lw) {
      std::size_t vertices = 0;
      for (const auto& g : m_record)
        if (g.first == 10) ++vertices;
      out += "90\n" + std::to_string(vertices) + "\n";
    }
    bool seenVertex = false;
    for (const auto& [code, value] : m_record) {
      if (lw) {
        if (code == 90) continue;
        if (code == 10) seenVertex = true;
        if (code == 42 && !seenVertex) continue;
      }
      out += std::to_string(code);
      out += '\n';
      out += value;
      out += '\n';
    }
    m_record.clear();
    m_owned.clear();
    m_recordType = {};
    m_embedded = false;
    m_attributeTail = false;
  }

  bool IsPolyline() const { return m_recordType == "LWPOLYLINE" || m_recordType == "POLYLINE"; }

  // A block's attribute definition of a constant value (flag 2) shows that value in every
  // insert, as a text; the others show through their inserts' values. The record becomes
  // that TEXT (its vertical justification moves from group 74 to 73).
  bool ConstantAsText() {
    int flags = 0;
    for (const auto& g : m_record) {
      if (g.first != 70) continue;
      const std::string_view v = Trim(g.second);
      std::from_chars(v.data() + (!v.empty() && v.front() == '+'), v.data() + v.size(), flags);
    }
    if ((flags & 2) == 0 || (flags & 1) != 0) return false;
    std::vector<std::pair<int, std::string_view>> kept;
    for (const auto& g : m_record) {
      if (g.first == 2 || g.first == 3 || g.first == 70 || g.first == 73 || g.first == 280) continue;
      kept.emplace_back(g.first == 74 ? 73 : g.first, g.second);
    }
    m_record = std::move(kept);
    m_recordType = "TEXT";
    return true;
  }

  bool InvisibleAttribute() const {
    for (const auto& g : m_record) {
      if (g.first != 70) continue;
      int flags = 0;
      const std::string_view v = Trim(g.second);
      std::from_chars(v.data() + (!v.empty() && v.front() == '+'), v.data() + v.size(), flags);
      return (flags & 1) != 0;
    }
    return false;
  }

  // A dimension is drawn by its block ("*D…", group 2), which lies in the frame of the
  // dimension: the record becomes an insert of that block at the origin.
  bool DimensionAsInsert() {
    std::vector<std::pair<int, std::string_view>> kept;
    bool named = false;
    for (const auto& g : m_record) {
      if (g.first == 2 && !Trim(g.second).empty()) named = true;
      if (g.first == 2 || g.first == 6 || g.first == 8 || g.first == 62 || g.first == 67 || g.first == 210 ||
          g.first == 220 || g.first == 230)
        kept.push_back(g);
    }
    if (!named) return false;
    m_record = std::move(kept);
    m_recordType = "INSERT";
    return true;
  }

  // Counts an entity of a kind that is not read, unless it lies in paper space or on a
  // layer that is off or frozen.
  void FlushSkipped() {
    if (m_skipped.empty()) return;
    const bool hidden = m_hidden.count(Upper(m_skippedLayer)) != 0 && !(m_skippedInBlock && m_skippedLayer == "0");
    // The points a dimension keeps on layer "Defpoints" are never drawn.
    const bool definition = m_skipped == "POINT" && Upper(m_skippedLayer) == "DEFPOINTS";
    if (!m_skippedPaper && !hidden && !definition) {
      if (m_skippedInBlock) ++m_blockLeftOut[m_block][std::string(m_skipped)];
      else ++m_modelLeftOut[std::string(m_skipped)];
    }
    m_skipped = {};
    m_skippedLayer = "0";
    m_skippedPaper = false;
  }

  // Keeps what a record of the LAYER or LTYPE table tells about the drawing.
  void FlushTableRecord() {
    if (m_tableType == "LAYER") {
      std::string_view name;
      bool hidden = false;
      for (const auto& [code, value] : m_tableRecord) {
        if (code == 2) name = value;
        // A negative colour number turns the layer off; flag 1 freezes it.
        else if (code == 62 && !value.empty() && value.front() == '-') hidden = true;
        else if (code == 70 && (Flags(value) & 1)) hidden = true;
      }
      if (hidden && !name.empty()) m_hidden.insert(Upper(name));
      for (const auto& [code, value] : m_tableRecord)
        if (code == 6 && !name.empty()) m_layerLineType[Upper(name)] = Upper(value);
    }
    if (m_tableType == "LTYPE") {
      std::string_view name;
      std::vector<double> pattern;
      for (const auto& [code, value] : m_tableRecord) {
        if (code == 2) name = value;
        if (code == 49) {
          double v = 0;
          std::from_chars(value.data() + (!value.empty() && value.front() == '+'), value.data() + value.size(), v);
          pattern.push_back(v);
        }
      }
      if (!name.empty()) m_lineTypes[Upper(name)] = NearestLineType(Upper(name), pattern);
    }
    m_tableRecord.clear();
    m_tableType = {};
  }

  static long Flags(std::string_view s) {
    long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
  }

  // The library reads an MTEXT's angle (group 50, degrees) as radians unless the file
  // names a recent library version in a comment; the direction vector (groups 11, 21)
  // it hands over as it is. The angle becomes that vector.
  void TurnAngleIntoDirection() {
    std::string_view angle;
    bool direction = false;
    for (const auto& g : m_record) {
      if (g.first == 50) angle = Trim(g.second);
      if (g.first == 11 || g.first == 21) direction = true;
    }
    if (angle.empty()) return;
    std::erase_if(m_record, [](const auto& g) { return g.first == 50; });
    double degrees = 0;
    const auto [end, ec] = std::from_chars(angle.data(), angle.data() + angle.size(), degrees);
    if (direction || ec != std::errc() || !std::isfinite(degrees)) return;
    const double r = degrees * kPi / 180;
    m_owned.push_back(Number(std::cos(r)));
    m_record.emplace_back(11, m_owned.back());
    m_owned.push_back(Number(std::sin(r)));
    m_record.emplace_back(21, m_owned.back());
  }

  static std::string Number(double v) {
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
  }

  std::string_view m_bytes;
  std::size_t m_maxEntities;
  // Values made here (the groups of a record point into them until it is written).
  std::deque<std::string> m_owned;
  std::size_t m_pos = 0;
  std::size_t m_line = 0;
  std::size_t m_entities = 0;
  bool m_expectSectionName = false;
  bool m_embedded = false;
  // Within an attribute's own groups (after its subclass marker "AcDbAttribute…"), where
  // files from 2018 on repeat the text's groups 71, 72 and 11 to 31 with other meanings.
  bool m_attributeTail = false;
  std::string_view m_tableType;
  std::map<std::string, int> m_lineTypes;
  std::map<std::string, std::string> m_layerLineType;
  std::vector<RecordExtra> m_extras;
  std::string m_block;  // the name of the block being read
  std::string_view m_skipped;
  std::string_view m_skippedLayer = "0";
  bool m_skippedPaper = false;
  bool m_skippedInBlock = false;
  LeftOut m_modelLeftOut;
  std::map<std::string, LeftOut> m_blockLeftOut;
  std::vector<std::pair<int, std::string_view>> m_tableRecord;
  std::set<std::string> m_hidden;
  std::string_view m_recordType;
  std::vector<std::pair<int, std::string_view>> m_record;
};

// ---- what the library hands over

// The arbitrary-axis algorithm of the DXF format: the plane of an object frame with the
// normal (nx, ny, nz), its origin lifted by the elevation along the normal, as it is seen
// from above.
Transform ObjectFrame(double nx, double ny, double nz, double elevation) {
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(len > 0) || !std::isfinite(len) || !std::isfinite(elevation)) return {};
  nx /= len;
  ny /= len;
  nz /= len;
  double ax = -ny, ay = nx, az = 0;
  if (std::abs(nx) < 1.0 / 64 && std::abs(ny) < 1.0 / 64) {
    ax = nz;
    ay = 0;
    az = -nx;
  }
  const double alen = std::sqrt(ax * ax + ay * ay + az * az);
  ax /= alen;
  ay /= alen;
  az /= alen;
  // The frame's y axis is the normal times its x axis.
  const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
  return Transform{ax, ay, bx, by, elevation * nx, elevation * ny};
}

bool IsIdentity(const Transform& t) { return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.e == 0 && t.f == 0; }

// Points no further apart than this many degrees of an ellipse's parameter.
constexpr double kCurveStep = 5;

// The points of an ellipse (centre, the end of its major axis from the centre, the end
// of its minor axis from the centre) from one parameter to the other, in radians.
std::vector<Point> EllipsePoints(const Point& c, const Point& major, const Point& minor, double from, double to) {
  if (!std::isfinite(from) || !std::isfinite(to)) return {};
  double sweep = std::fmod(to - from, 2 * kPi);
  if (sweep <= 1e-12) sweep += 2 * kPi;
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep * 180 / kPi / kCurveStep)));
  std::vector<Point> out;
  out.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double t = from + sweep * i / steps;
    out.push_back(Point{c.x + major.x * std::cos(t) + minor.x * std::sin(t), c.y + major.y * std::cos(t) + minor.y * std::sin(t)});
  }
  return out;
}

// The points of a NURBS curve: the degree, the control points and their weights, the
// knots (clamped and even when the file's do not fit the control points).
std::vector<Point> SplinePoints(int degree, const std::vector<Point>& ctrl, std::vector<double> weights,
                                std::vector<double> knots) {
  const std::size_t n = ctrl.size();
  if (n < 2) return ctrl;
  const std::size_t p = static_cast<std::size_t>(std::clamp(degree, 1, static_cast<int>(std::min<std::size_t>(n - 1, 10))));
  if (weights.size() != n || std::any_of(weights.begin(), weights.end(), [](double w) { return !(w > 0) || !std::isfinite(w); }))
    weights.assign(n, 1);
  bool goodKnots = knots.size() == n + p + 1;
  for (std::size_t i = 0; goodKnots && i < knots.size(); ++i)
    goodKnots = std::isfinite(knots[i]) && (i == 0 || knots[i] >= knots[i - 1]);
  if (goodKnots) goodKnots = knots[n] > knots[p];
  if (!goodKnots) {
    knots.assign(n + p + 1, 0);
    for (std::size_t i = 0; i < knots.size(); ++i)
      knots[i] = i <= p ? 0 : (i >= n ? 1 : static_cast<double>(i - p) / static_cast<double>(n - p));
  }
  const auto at = [&](std::size_t k, double u) {
    // de Boor's algorithm in homogeneous coordinates; k: the span with knots[k] <= u.
    double x[11], y[11], w[11];
    for (std::size_t j = 0; j <= p; ++j) {
      const std::size_t i = j + k - p;
      w[j] = weights[i];
      x[j] = ctrl[i].x * w[j];
      y[j] = ctrl[i].y * w[j];
    }
    for (std::size_t r = 1; r <= p; ++r) {
      for (std::size_t j = p; j >= r; --j) {
        const double lo = knots[j + k - p], hi = knots[j + 1 + k - r];
        const double a = hi > lo ? (u - lo) / (hi - lo) : 0;
        x[j] = (1 - a) * x[j - 1] + a * x[j];
        y[j] = (1 - a) * y[j - 1] + a * y[j];
        w[j] = (1 - a) * w[j - 1] + a * w[j];
      }
    }
    return Point{x[p] / w[p], y[p] / w[p]};
  };
  const std::size_t spans = n - p;
  const int perSpan = static_cast<int>(std::clamp<std::size_t>(4096 / spans, 2, 16));
  std::vector<Point> out;
  std::size_t last = p;
  for (std::size_t k = p; k < n; ++k) {
    if (!(knots[k + 1] > knots[k])) continue;
    last = k;
    for (int i = 0; i < perSpan; ++i) out.push_back(at(k, knots[k] + (knots[k + 1] - knots[k]) * i / perSpan));
  }
  out.push_back(at(last, knots[n]));
  return out;
}

// A smooth curve through the points (Catmull-Rom), back to the first when closed.
std::vector<Point> CurveThrough(const std::vector<Point>& pts, bool closed) {
  const std::size_t n = pts.size();
  if (n < 3) return pts;
  const auto get = [&](long i) {
    if (closed) return pts[static_cast<std::size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
    return pts[static_cast<std::size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
  };
  const int perPiece = static_cast<int>(std::clamp<std::size_t>(4096 / n, 2, 12));
  std::vector<Point> out;
  const long pieces = static_cast<long>(closed ? n : n - 1);
  for (long i = 0; i < pieces; ++i) {
    const Point p0 = get(i - 1), p1 = get(i), p2 = get(i + 1), p3 = get(i + 2);
    for (int s = 0; s < perPiece; ++s) {
      const double t = static_cast<double>(s) / perPiece, t2 = t * t, t3 = t2 * t;
      const auto c = [&](double a, double b, double c2, double d) {
        return 0.5 * (2 * b + (c2 - a) * t + (2 * a - 5 * b + 4 * c2 - d) * t2 + (3 * b - a - 3 * c2 + d) * t3);
      };
      out.push_back(Point{c(p0.x, p1.x, p2.x, p3.x), c(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(closed ? pts[0] : pts[n - 1]);
  return out;
}

// The lines of a text that wrap at the width: words go on while the line is no wider.
std::wstring WrapText(const std::wstring& text, double height, double width) {
  std::wstring out;
  for (const std::wstring& paragraph : TextLines(text)) {
    std::wstring line;
    std::size_t at = 0;
    bool firstLine = true;
    const auto flush = [&] {
      if (!firstLine) out += L'\n';
      out += line;
      line.clear();
      firstLine = false;
    };
    while (at <= paragraph.size()) {
      std::size_t end = paragraph.find(L' ', at);
      if (end == std::wstring::npos) end = paragraph.size();
      const std::wstring word = paragraph.substr(at, end - at);
      const std::wstring joined = line.empty() ? word : line + L' ' + word;
      if (!line.empty() && EstimatedTextWidth(joined, height) > width) {
        flush();
        line = word;
      } else {
        line = joined;
      }
      at = end + 1;
    }
    flush();
    out += L'\n';
  }
  if (!out.empty()) out.pop_back();
  return out;
}

struct Insert {
  std::string block;
  int cols = 1;
  int rows = 1;
  double colSpacing = 0;
  double rowSpacing = 0;
  Transform ocs;       // the insertion's own frame
  Point at;            // insertion point
  double angle = 0;    // degrees
  double sx = 1, sy = 1;
};

using Item = std::variant<Entity, Insert>;

struct Block {
  Point base;
  std::vector<Item> items;
  LeftOut leftOut;
};

class Collector : public DL_CreationAdapter {
 public:
  Collector(const DxfTextDecoder& decoder, const Cutter& cutter, std::size_t maxEntities)
      : m_decoder(decoder), m_cutter(cutter), m_hidden(cutter.HiddenLayers()), m_maxEntities(maxEntities) {}

  void addBlock(const DL_BlockData& data) override {
    FinishPending();
    Block& b = m_blocks[data.name];
    b = Block{};
    b.base = Point{data.bpx, data.bpy};
    m_target = &b.items;
    m_targetLeftOut = &b.leftOut;
  }
  void endBlock() override {
    FinishPending();
    m_target = &m_model;
    m_targetLeftOut = &m_leftOut;
  }

  void addLine(const DL_LineData& d) override {
    Entity e;
    e.kind = Kind::Line;
    e.points = {Point{d.x1, d.y1}, Point{d.x2, d.y2}};
    Add(std::move(e), false);
  }
  void addArc(const DL_ArcData& d) override {
    Entity e;
    e.kind = Kind::Arc;
    e.centre = Point{d.cx, d.cy};
    e.radius = d.radius;
    e.startAngle = d.angle1;
    e.endAngle = d.angle2;
    Add(std::move(e), true);
  }
  void addCircle(const DL_CircleData& d) override {
    Entity e;
    e.kind = Kind::Circle;
    e.centre = Point{d.cx, d.cy};
    e.radius = d.radius;
    Add(std::move(e), true);
  }
  void addEllipse(const DL_EllipseData& d) override {
    // In the world frame; the minor axis lies across the major one in the plane of the
    // extrusion.
    const double* n = getExtrusion()->getDirection();
    const double nlen = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double nx = nlen > 0 ? n[0] / nlen : 0, ny = nlen > 0 ? n[1] / nlen : 0, nz = nlen > 0 ? n[2] / nlen : 1;
    const Point minor{d.ratio * (ny * d.mz - nz * d.my), d.ratio * (nz * d.mx - nx * d.mz)};
    Entity e;
    e.kind = Kind::Polyline;
    e.points = EllipsePoints(Point{d.cx, d.cy}, Point{d.mx, d.my}, minor, d.angle1, d.angle2);
    double sweep = std::fmod(d.angle2 - d.angle1, 2 * kPi);
    if (sweep <= 1e-12) sweep += 2 * kPi;
    if (sweep >= 2 * kPi - 1e-9 && e.points.size() > 2) {
      e.points.pop_back();
      e.closed = true;
    }
    if (e.points.size() >= 2) Add(std::move(e), false);
  }
  void addPolyline(const DL_PolylineData& d) override {
    FinishPending();
    m_polyline = std::make_unique<Entity>();
    m_polyline->kind = Kind::Polyline;
    m_polyline->closed = (d.flags & 1) != 0;
    m_polyline->width = RecordWidth();
    m_polyline->lineType = LineTypeOf(getAttributes());
    // Meshes and polyface meshes are 3D surfaces, not drawings.
    m_polylineMesh = (d.flags & (16 | 64)) != 0;
    m_polylineOcs = Ocs();
    m_polylinePaper = Paper() || Hidden(getAttributes().getLayer());
    m_polylineLayer = getAttributes().getLayer();
  }
  void addVertex(const DL_VertexData& d) override {
    if (!m_polyline) return;
    m_polyline->points.push_back(Point{d.x, d.y});
    m_polyline->bulges.push_back(d.bulge);
  }

  void addSpline(const DL_SplineData& d) override {
    FinishPending();
    m_spline = std::make_unique<Spline>();
    m_spline->degree = static_cast<int>(std::min(d.degree, 10u));
    m_spline->closed = (d.flags & 1) != 0;
  }
  void addControlPoint(const DL_ControlPointData& d) override {
    if (!m_spline) return;
    m_spline->ctrl.push_back(Point{d.x, d.y});
    m_spline->weights.push_back(d.w);
  }
  void addFitPoint(const DL_FitPointData& d) override {
    if (m_spline) m_spline->fit.push_back(Point{d.x, d.y});
  }
  void addKnot(const DL_KnotData& d) override {
    if (m_spline) m_spline->knots.push_back(d.k);
  }

  void addHatch(const DL_HatchData& d) override {
    FinishPending();
    m_hatch = std::make_unique<Hatch>();
    m_hatch->solid = d.solid;
  }
  void addHatchLoop(const DL_HatchLoopData&) override {
    if (m_hatch) m_hatch->loops.emplace_back();
  }
  void addHatchEdge(const DL_HatchEdgeData& d) override {
    if (!m_hatch || m_hatch->loops.empty()) return;
    std::vector<Point>& loop = m_hatch->loops.back();
    const auto append = [&](const std::vector<Point>& pts) {
      for (const Point& p : pts)
        if (loop.empty() || !(loop.back() == p)) loop.push_back(p);
    };
    switch (d.type) {
      case 0: {
        // A polyline boundary: x, y and a bulge for each vertex.
        Entity poly;
        for (const std::vector<double>& v : d.vertices) {
          if (v.size() < 2) continue;
          poly.points.push_back(Point{v[0], v[1]});
          poly.bulges.push_back(v.size() > 2 ? v[2] : 0);
        }
        if (poly.points.size() < 2) return;  // a seed point, not a boundary
        poly.closed = true;
        append(FlattenedPoints(poly, kCurveStep));
        break;
      }
      case 1:
        append({Point{d.x1, d.y1}, Point{d.x2, d.y2}});
        break;
      case 2: {
        // Clockwise arcs have their angles counted clockwise.
        const double a1 = d.angle1 * 180 / kPi, a2 = d.angle2 * 180 / kPi;
        if (d.ccw) {
          append(ArcPoints(Point{d.cx, d.cy}, d.radius, a1, a2, kCurveStep));
        } else {
          std::vector<Point> arc = ArcPoints(Point{d.cx, d.cy}, d.radius, -a2, -a1, kCurveStep);
          std::reverse(arc.begin(), arc.end());
          append(arc);
        }
        break;
      }
      case 3: {
        const Point major{d.mx, d.my}, minor{-d.my * d.ratio, d.mx * d.ratio};
        if (d.ccw) {
          append(EllipsePoints(Point{d.cx, d.cy}, major, minor, d.angle1, d.angle2));
        } else {
          std::vector<Point> arc = EllipsePoints(Point{d.cx, d.cy}, major, minor, -d.angle2, -d.angle1);
          std::reverse(arc.begin(), arc.end());
          append(arc);
        }
        break;
      }
      case 4: {
        std::vector<Point> ctrl, fit;
        for (const std::vector<double>& v : d.controlPoints)
          if (v.size() >= 2) ctrl.push_back(Point{v[0], v[1]});
        for (const std::vector<double>& v : d.fitPoints)
          if (v.size() >= 2) fit.push_back(Point{v[0], v[1]});
        append(ctrl.size() >= 2 ? SplinePoints(static_cast<int>(d.degree), ctrl, d.weights, d.knots)
                                : CurveThrough(fit, false));
        break;
      }
      default:
        break;
    }
  }

  void addSolid(const DL_SolidData& d) override { AddQuadrilateral(d); }
  void addTrace(const DL_TraceData& d) override { AddQuadrilateral(d); }

  void endEntity() override { FinishPending(); }
  void endSequence() override { FinishPending(); }

  void addText(const DL_TextData& d) override {
    Entity e;
    e.kind = Kind::Text;
    e.text = m_decoder.Text(d.text);
    e.height = d.height;
    e.angle = d.angle * 180.0 / kPi;
    e.widthFactor = d.xScaleFactor > 0 && std::isfinite(d.xScaleFactor) ? d.xScaleFactor : 1;
    const bool aligned = d.hJustification == 3 || d.hJustification == 5;
    const bool plain = d.hJustification == 0 && d.vJustification == 0;
    const bool hasAlign = std::isfinite(d.apx) && std::isfinite(d.apy);
    e.anchor = (plain || aligned || !hasAlign) ? Point{d.ipx, d.ipy} : Point{d.apx, d.apy};
    if (aligned && hasAlign && (d.apx != d.ipx || d.apy != d.ipy)) {
      e.angle = std::atan2(d.apy - d.ipy, d.apx - d.ipx) * 180.0 / kPi;
      // The text fills the distance between its two points: "Aligned" (3) at its own
      // proportions, the height following the width; "Fit" (5) at its height, only the
      // letters' width following.
      const double between = std::hypot(d.apx - d.ipx, d.apy - d.ipy);
      const double natural = EstimatedTextWidth(e.text, e.height) * e.widthFactor;
      if (natural > 0 && std::isfinite(between)) {
        if (d.hJustification == 3) e.height *= between / natural;
        else e.widthFactor *= between / natural;
      }
    }
    switch (d.hJustification) {
      case 1: e.hAlign = kCentre; break;
      case 2: e.hAlign = kRight; break;
      case 4: e.hAlign = kCentre; break;
      default: e.hAlign = kLeft; break;
    }
    e.vAlign = d.hJustification == 4 ? kMiddle : (aligned ? kBaseline : std::clamp(d.vJustification, 0, 3));
    if (d.textGenerationFlags & 2) e.mirrored = !e.mirrored;
    if (d.textGenerationFlags & 4) {
      // Upside down is backwards, turned half round.
      e.mirrored = !e.mirrored;
      e.angle += 180;
    }
    Add(std::move(e), true);
  }

  // The value of a block attribute, where the insert shows it: a text like any other (in
  // the frame of its insert, not of the block).
  // An insert that is not drawn (in paper space, on a hidden layer) shows no values.
  void addAttribute(const DL_AttributeData& d) override {
    if (m_insertShown) addText(d);
  }

  void addMTextChunk(const std::string& text) override { m_mtext += text; }
  void addMText(const DL_MTextData& d) override {
    Entity e;
    e.kind = Kind::Text;
    e.text = m_decoder.MText(m_mtext + d.text);
    m_mtext.clear();
    e.height = d.height;
    // A reference width wraps the paragraphs at it.
    if (d.width > 0 && std::isfinite(d.width) && d.height > 0) e.text = WrapText(e.text, d.height, d.width);
    e.anchor = Point{d.ipx, d.ipy};
    e.angle = (d.dirx != 0 || d.diry != 0) ? std::atan2(d.diry, d.dirx) * 180.0 / kPi : d.angle * 180.0 / kPi;
    const int at = std::clamp(d.attachmentPoint, 1, 9) - 1;
    e.hAlign = at % 3;
    e.vAlign = at / 3 == 0 ? kTop : (at / 3 == 1 ? kMiddle : kBottom);
    // An MTEXT lies in the world frame: no object frame applies.
    Add(std::move(e), false);
  }

  void addInsert(const DL_InsertData& d) override {
    FinishPending();
    if (Paper()) ++m_paperEntities;
    m_insertShown = !(Paper() || Hidden(getAttributes().getLayer()) || d.sx == 0 || d.sy == 0);
    if (!m_insertShown) return;
    Insert ins;
    ins.block = d.name;
    ins.ocs = Ocs();
    ins.at = Point{d.ipx, d.ipy};
    ins.angle = d.angle;
    ins.sx = d.sx;
    ins.sy = d.sy;
    ins.cols = std::max(1, d.cols);
    ins.rows = std::max(1, d.rows);
    ins.colSpacing = d.colSp;
    ins.rowSpacing = d.rowSp;
    m_target->push_back(std::move(ins));
  }

  void Reserve(std::size_t entities) { m_model.reserve(entities); }

  // The model space with every insert put in place; the collected entities move out.
  bool Expand(Drawing& out, std::string& error) {
    FinishPending();
    for (const auto& [type, count] : m_cutter.ModelLeftOut()) m_leftOut[type] += count;
    out.entities.reserve(m_model.size());
    for (Item& item : m_model) {
      if (!Count(error)) return false;
      if (Entity* e = std::get_if<Entity>(&item)) out.entities.push_back(std::move(*e));
      else if (!ExpandInsert(std::get<Insert>(item), Transform{}, 0, out, error)) return false;
    }
    out.paperEntities = m_paperEntities;
    out.leftOut.assign(m_leftOut.begin(), m_leftOut.end());
    std::stable_sort(out.leftOut.begin(), out.leftOut.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return true;
  }

 private:
  struct Spline {
    int degree = 3;
    bool closed = false;
    std::vector<Point> ctrl, fit;
    std::vector<double> weights, knots;
  };
  struct Hatch {
    bool solid = false;
    std::vector<std::vector<Point>> loops;
  };

  // The frame of the entity being read.
  Transform Ocs() {
    const DL_Extrusion* extrusion = getExtrusion();
    if (!extrusion) return {};
    const double* n = extrusion->getDirection();
    return ObjectFrame(n[0], n[1], n[2], extrusion->getElevation());
  }
  bool Paper() { return getAttributes().isInPaperSpace(); }
  // On a layer that is off or frozen, as a CAD program leaves it out. What a block holds
  // on layer "0" takes the layer of its insert, which decides.
  bool Hidden(const std::string& layer) const {
    if (m_hidden.empty() || (m_target != &m_model && layer == "0")) return false;
    return m_hidden.count(Upper(layer)) != 0;
  }
  // The width of a wide polyline being read.
  double RecordWidth() {
    const int record = getAttributes().getHandle();
    const std::vector<RecordExtra>& extras = m_cutter.Extras();
    return record >= 0 && static_cast<std::size_t>(record) < extras.size() ? extras[static_cast<std::size_t>(record)].width : 0;
  }
  // The line type an entity is drawn with: its own, or its layer's. One given by the
  // block takes the continuous line.
  int LineTypeOf(const DL_Attributes& attributes) const {
    std::string name = Upper(attributes.getLinetype());
    if (name.empty() || name == "BYLAYER") {
      const auto layer = m_cutter.LayerLineTypes().find(Upper(attributes.getLayer()));
      if (layer == m_cutter.LayerLineTypes().end()) return kContinuous;
      name = layer->second;
    }
    const auto found = m_cutter.LineTypes().find(name);
    return found == m_cutter.LineTypes().end() ? kContinuous : found->second;
  }

  void Add(Entity e, bool objectFrame) {
    FinishPolyline();
    const DL_Attributes attributes = getAttributes();
    if (attributes.isInPaperSpace()) ++m_paperEntities;
    if (attributes.isInPaperSpace() || Hidden(attributes.getLayer())) return;
    e.layer = attributes.getLayer();
    e.lineType = LineTypeOf(attributes);
    if (objectFrame) {
      const Transform t = Ocs();
      if (!IsIdentity(t)) e = TransformEntity(e, t);
    }
    // A filled area whose corners lie in fewer than three places, as seen from above (a
    // frame standing on its edge flattens it), has no area: nothing a drawing can hold,
    // and no boundary to read back.
    if (e.filled && e.kind == Kind::Polyline) {
      // Corners apart in the object's own frame may meet as seen from above: each such
      // meeting is one corner, as the area is written and read again.
      if (e.bulges.empty()) {
        e.points.erase(std::unique(e.points.begin(), e.points.end()), e.points.end());
        while (e.points.size() > 2 && e.points.front() == e.points.back()) e.points.pop_back();
      }
      std::vector<Point> places;
      for (const Point& p : e.points)
        if (std::find(places.begin(), places.end(), p) == places.end() && places.size() < 3) places.push_back(p);
      if (places.size() < 3) return;
    }
    m_target->push_back(std::move(e));
  }

  // A SOLID or TRACE: its corners go 1, 2, 4, 3 round; a triangle repeats the third.
  void AddQuadrilateral(const DL_TraceData& d) {
    Entity e;
    e.kind = Kind::Polyline;
    e.closed = true;
    e.filled = true;
    for (int k : {0, 1, 3, 2}) {
      const Point p{d.x[k], d.y[k]};
      if (e.points.empty() || !(e.points.back() == p)) e.points.push_back(p);
    }
    if (e.points.size() > 2 && e.points.front() == e.points.back()) e.points.pop_back();
    // Corners in fewer than three places are left out (Add).
    Add(std::move(e), true);
  }

  void FinishPending() {
    FinishPolyline();
    FinishSpline();
    FinishHatch();
  }

  void FinishPolyline() {
    if (!m_polyline) return;
    std::unique_ptr<Entity> e = std::move(m_polyline);
    if (m_polylinePaper) return;
    if (m_polylineMesh) {
      ++(*m_targetLeftOut)["POLYLINE mesh"];
      return;
    }
    if (e->points.size() < 2) return;
    e->layer = m_polylineLayer;
    if (!IsIdentity(m_polylineOcs)) *e = TransformEntity(*e, m_polylineOcs);
    m_target->push_back(std::move(*e));
  }

  void FinishSpline() {
    if (!m_spline) return;
    const std::unique_ptr<Spline> s = std::move(m_spline);
    Entity e;
    e.kind = Kind::Polyline;
    e.points = s->ctrl.size() >= 2 ? SplinePoints(s->degree, s->ctrl, s->weights, s->knots) : CurveThrough(s->fit, s->closed);
    if (e.points.size() < 2) return;
    if (s->closed && e.points.size() > 2 && std::hypot(e.points.front().x - e.points.back().x,
                                                       e.points.front().y - e.points.back().y) < 1e-9) {
      e.points.pop_back();
      e.closed = true;
    }
    // A spline lies in the world frame.
    Add(std::move(e), false);
  }

  // A pattern hatch stays its boundary paths. A solid hatch is one filled area: its paths
  // joined from the first one's start, so that filled by the alternate rule, as the
  // program fills, its islands stay open (the joins run there and back over the fill).
  void FinishHatch() {
    if (!m_hatch) return;
    const std::unique_ptr<Hatch> h = std::move(m_hatch);
    Entity area;
    area.kind = Kind::Polyline;
    area.closed = true;
    area.filled = true;
    for (std::vector<Point>& loop : h->loops) {
      if (loop.size() > 2 && loop.front() == loop.back()) loop.pop_back();
      if (loop.size() < 3) continue;
      if (h->solid) {
        const bool first = area.points.empty();
        const Point start = first ? loop.front() : area.points.front();
        area.points.insert(area.points.end(), loop.begin(), loop.end());
        area.points.push_back(loop.front());
        if (!first) area.points.push_back(start);
        continue;
      }
      Entity e;
      e.kind = Kind::Polyline;
      e.closed = true;
      e.points = std::move(loop);
      Add(std::move(e), true);
    }
    if (area.points.size() > 3) {
      area.points.pop_back();  // the area closes back to its start
      Add(std::move(area), true);
    }
  }

  bool Count(std::string& error) {
    if (++m_produced <= m_maxEntities) return true;
    error = TooMany(m_maxEntities);
    return false;
  }

  void CountLeftOut(const LeftOut& counts) {
    for (const auto& [type, count] : counts) m_leftOut[type] += count;
  }

  // Puts the block of an insert in place, every copy of an array, with the transform of
  // the frame the insert lies in; its own inserts one level deeper.
  bool ExpandInsert(const Insert& ins, const Transform& t, int depth, Drawing& out, std::string& error) {
    if (depth + 1 > kMaxNesting) {
      error = "The drawing nests blocks more than " + std::to_string(kMaxNesting) + " deep, which cannot be converted.";
      return false;
    }
    const auto found = m_blocks.find(ins.block);
    if (found == m_blocks.end()) return true;  // a block that is not there draws nothing
    const Block& block = found->second;
    const auto skipped = m_cutter.BlockLeftOut().find(ins.block);
    const Transform scale = Transform::Scaling(ins.sx, ins.sy).After(Transform::Translation(-block.base.x, -block.base.y));
    for (int r = 0; r < ins.rows; ++r) {
      for (int c = 0; c < ins.cols; ++c) {
        if (!Count(error)) return false;
        CountLeftOut(block.leftOut);
        if (skipped != m_cutter.BlockLeftOut().end()) CountLeftOut(skipped->second);
        const Transform place = t.After(ins.ocs)
                                    .After(Transform::Translation(ins.at.x, ins.at.y))
                                    .After(Transform::Rotation(ins.angle))
                                    .After(Transform::Translation(c * ins.colSpacing, r * ins.rowSpacing))
                                    .After(scale);
        for (const Item& item : block.items) {
          if (!Count(error)) return false;
          if (const Entity* e = std::get_if<Entity>(&item)) out.entities.push_back(TransformEntity(*e, place));
          else if (!ExpandInsert(std::get<Insert>(item), place, depth + 1, out, error)) return false;
        }
      }
    }
    return true;
  }

  const DxfTextDecoder& m_decoder;
  const Cutter& m_cutter;
  const std::set<std::string>& m_hidden;
  std::map<std::string, Block> m_blocks;
  std::vector<Item> m_model;
  std::vector<Item>* m_target = &m_model;
  LeftOut m_leftOut;
  std::size_t m_paperEntities = 0;
  bool m_insertShown = true;  // the last insert, whose attribute values follow it
  LeftOut* m_targetLeftOut = &m_leftOut;
  std::unique_ptr<Entity> m_polyline;
  bool m_polylineMesh = false;
  bool m_polylinePaper = false;
  Transform m_polylineOcs;
  std::string m_polylineLayer;
  std::unique_ptr<Spline> m_spline;
  std::unique_ptr<Hatch> m_hatch;
  std::string m_mtext;
  std::size_t m_maxEntities;
  std::size_t m_produced = 0;
};

// The cut file as a stream, without a copy of it.
class ViewBuffer : public std::streambuf {
 public:
  explicit ViewBuffer(std::string& text) { setg(text.data(), text.data(), text.data() + text.size()); }
};

}  // namespace

bool ReadDxf(std::string_view bytes, Drawing& drawing, std::string& error, std::size_t maxEntities) {
  drawing = Drawing{};
  error.clear();
  std::string cut, version, codePage;
  Cutter cutter(bytes, maxEntities);
  if (!cutter.Run(cut, version, codePage, error)) return false;
  const std::size_t entities = cutter.Entities();
  const DxfTextDecoder decoder(version, codePage);
  Collector collector(decoder, cutter, maxEntities);
  collector.Reserve(entities);
  ViewBuffer buffer(cut);
  std::istream stream(&buffer);
  DL_Dxf dxf;
  try {
    if (!dxf.in(stream, &collector)) {
      error = kNotDxf;
      return false;
    }
  } catch (const std::exception&) {
    error = "The DXF file cannot be read: it is damaged or too large.";
    return false;
  }
  if (!collector.Expand(drawing, error)) {
    drawing = Drawing{};
    return false;
  }
  for (const Entity& e : drawing.entities) {
    if (!WithinLimits(e, kMaxCoordinate)) {
      drawing = Drawing{};
      error = "The drawing has coordinates out of range, which cannot be converted.";
      return false;
    }
  }
  return true;
}

bool ReadDxfFile(const std::filesystem::path& path, Drawing& drawing, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "The drawing " + path.string() + " does not exist.";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "The drawing " + path.string() + " cannot be opened.";
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "The drawing " + path.string() + " cannot be read.";
    return false;
  }
  return ReadDxf(bytes, drawing, error);
}

}  // namespace cad
