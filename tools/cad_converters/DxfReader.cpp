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
  static const char* const kRead[] = {"LINE", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND",
                                      "ARC",  "CIRCLE",     "TEXT",     "MTEXT",  "INSERT"};
  for (const char* t : kRead)
    if (type == t) return true;
  return false;
}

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
          const bool keep = IsReadEntity(type) || (section == "BLOCKS" && (type == "BLOCK" || type == "ENDBLK"));
          m_record.clear();
          m_recordType = keep ? type : std::string_view();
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
      if (!m_recordType.empty()) {
        // Extended data, reactors and comments mean nothing to the drawing; the groups
        // after an MTEXT's embedded object (group 101) are that object's, not the text's.
        if (code >= 1000 || code == 102 || code == 999 || m_embedded) continue;
        if (code == 101 && m_recordType == "MTEXT") {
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
    out += "0\n";
    out += m_recordType;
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
  std::string_view m_tableType;
  std::vector<std::pair<int, std::string_view>> m_tableRecord;
  std::set<std::string> m_hidden;
  std::string_view m_recordType;
  std::vector<std::pair<int, std::string_view>> m_record;
};

// ---- what the library hands over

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
};

class Collector : public DL_CreationAdapter {
 public:
  Collector(const DxfTextDecoder& decoder, const std::set<std::string>& hidden, std::size_t maxEntities)
      : m_decoder(decoder), m_hidden(hidden), m_maxEntities(maxEntities) {}

  void addBlock(const DL_BlockData& data) override {
    FinishPolyline();
    Block& b = m_blocks[data.name];
    b = Block{};
    b.base = Point{data.bpx, data.bpy};
    m_target = &b.items;
  }
  void endBlock() override {
    FinishPolyline();
    m_target = &m_model;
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
  void addPolyline(const DL_PolylineData& d) override {
    FinishPolyline();
    m_polyline = std::make_unique<Entity>();
    m_polyline->kind = Kind::Polyline;
    m_polyline->closed = (d.flags & 1) != 0;
    // Meshes and polyface meshes are 3D surfaces, not drawings.
    m_polylineSkipped = (d.flags & (16 | 64)) != 0;
    m_polylineOcs = Ocs();
    m_polylinePaper = Paper() || Hidden(getAttributes().getLayer());
    m_polylineLayer = getAttributes().getLayer();
  }
  void addVertex(const DL_VertexData& d) override {
    if (!m_polyline) return;
    m_polyline->points.push_back(Point{d.x, d.y});
    m_polyline->bulges.push_back(d.bulge);
  }
  void endEntity() override { FinishPolyline(); }
  void endSequence() override { FinishPolyline(); }

  void addText(const DL_TextData& d) override {
    Entity e;
    e.kind = Kind::Text;
    e.text = m_decoder.Text(d.text);
    e.height = d.height;
    e.angle = d.angle * 180.0 / kPi;
    const bool aligned = d.hJustification == 3 || d.hJustification == 5;
    const bool plain = d.hJustification == 0 && d.vJustification == 0;
    const bool hasAlign = std::isfinite(d.apx) && std::isfinite(d.apy);
    e.anchor = (plain || aligned || !hasAlign) ? Point{d.ipx, d.ipy} : Point{d.apx, d.apy};
    if (aligned && hasAlign && (d.apx != d.ipx || d.apy != d.ipy))
      e.angle = std::atan2(d.apy - d.ipy, d.apx - d.ipx) * 180.0 / kPi;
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

  void addMTextChunk(const std::string& text) override { m_mtext += text; }
  void addMText(const DL_MTextData& d) override {
    Entity e;
    e.kind = Kind::Text;
    e.text = m_decoder.MText(m_mtext + d.text);
    m_mtext.clear();
    e.height = d.height;
    e.anchor = Point{d.ipx, d.ipy};
    e.angle = (d.dirx != 0 || d.diry != 0) ? std::atan2(d.diry, d.dirx) * 180.0 / kPi : d.angle * 180.0 / kPi;
    const int at = std::clamp(d.attachmentPoint, 1, 9) - 1;
    e.hAlign = at % 3;
    e.vAlign = at / 3 == 0 ? kTop : (at / 3 == 1 ? kMiddle : kBottom);
    // An MTEXT lies in the world frame: no object frame applies.
    Add(std::move(e), false);
  }

  void addInsert(const DL_InsertData& d) override {
    FinishPolyline();
    if (Paper() || Hidden(getAttributes().getLayer()) || d.sx == 0 || d.sy == 0) return;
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
    FinishPolyline();
    out.entities.reserve(m_model.size());
    for (Item& item : m_model) {
      if (!Count(error)) return false;
      if (Entity* e = std::get_if<Entity>(&item)) out.entities.push_back(std::move(*e));
      else if (!ExpandInsert(std::get<Insert>(item), Transform{}, 0, out, error)) return false;
    }
    return true;
  }

 private:
  // An entity with a negative extrusion lies mirrored in its object frame.
  Transform Ocs() {
    const double* dir = getExtrusion() ? getExtrusion()->getDirection() : nullptr;
    return (dir && dir[2] < 0) ? Transform::Scaling(-1, 1) : Transform{};
  }
  bool Paper() { return getAttributes().isInPaperSpace(); }
  // On a layer that is off or frozen, as a CAD program leaves it out. What a block holds
  // on layer "0" takes the layer of its insert, which decides.
  bool Hidden(const std::string& layer) const {
    if (m_hidden.empty() || (m_target != &m_model && layer == "0")) return false;
    return m_hidden.count(Upper(layer)) != 0;
  }

  void Add(Entity e, bool objectFrame) {
    FinishPolyline();
    const DL_Attributes attributes = getAttributes();
    if (attributes.isInPaperSpace() || Hidden(attributes.getLayer())) return;
    e.layer = attributes.getLayer();
    if (objectFrame) {
      const Transform t = Ocs();
      if (t.a < 0) e = TransformEntity(e, t);
    }
    m_target->push_back(std::move(e));
  }

  void FinishPolyline() {
    if (!m_polyline) return;
    std::unique_ptr<Entity> e = std::move(m_polyline);
    if (m_polylineSkipped || m_polylinePaper || e->points.size() < 2) return;
    e->layer = m_polylineLayer;
    if (m_polylineOcs.a < 0) *e = TransformEntity(*e, m_polylineOcs);
    m_target->push_back(std::move(*e));
  }

  bool Count(std::string& error) {
    if (++m_produced <= m_maxEntities) return true;
    error = TooMany(m_maxEntities);
    return false;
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
    const Transform scale = Transform::Scaling(ins.sx, ins.sy).After(Transform::Translation(-block.base.x, -block.base.y));
    for (int r = 0; r < ins.rows; ++r) {
      for (int c = 0; c < ins.cols; ++c) {
        if (!Count(error)) return false;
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
  const std::set<std::string>& m_hidden;
  std::map<std::string, Block> m_blocks;
  std::vector<Item> m_model;
  std::vector<Item>* m_target = &m_model;
  std::unique_ptr<Entity> m_polyline;
  bool m_polylineSkipped = false;
  bool m_polylinePaper = false;
  Transform m_polylineOcs;
  std::string m_polylineLayer;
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
  Collector collector(decoder, cutter.HiddenLayers(), maxEntities);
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
