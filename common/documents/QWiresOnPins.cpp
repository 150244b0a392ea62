#include "documents/QWiresOnPins.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "documents/CSoucastky.h"
#include "documents/IndexGroups.h"
#include "documents/QDocShared.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "drawing/DrawPoly.h"
#include "electrical/CElem.h"
#include "electrical/QJunction.h"
#include "electrical/Spoj.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsMath.h"

namespace {

using Path = std::vector<CPoint>;

Path PointsOf(const QPoly* poly) {
  Path path;
  path.reserve(poly->GetPoints().size());
  for (const QPoint& p : poly->GetPoints()) path.push_back(p.ToCPoint());
  return path;
}

CRect BoxOf(const Path& path, int grow) {
  if (path.empty()) return CRect(0, 0, -1, -1);
  CRect r(path[0], path[0]);
  for (const CPoint& p : path) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
  }
  r.InflateRect(grow, grow);
  return r;
}

bool Touch(const CRect& a, const CRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The wire's own test of a point on it (CSpoj::IsHit): near an end of a segment, on an
// axis-parallel segment, or within 4 units of any segment.
bool IsHit(const Path& path, const CPoint& p) {
  for (size_t i = 1; i < path.size(); ++i) {
    const CPoint a = path[i - 1], b = path[i];
    if (QUtilsMath::EasyDistance2Points(p, a) < CSpoj::kEndTolerance ||
        QUtilsMath::EasyDistance2Points(p, b) < CSpoj::kEndTolerance)
      return true;
    if (a.x == b.x && p.x == a.x && QUtilsMath::IsBetween(a.y, p.y, b.y, true)) return true;
    if (a.y == b.y && p.y == a.y && QUtilsMath::IsBetween(a.x, p.x, b.x, true)) return true;
    int dist = 0;
    CPoint foot;
    if (QUtilsMath::Nearest_Point_On_Line(p, a, b, dist, foot) && dist < 4) return true;
  }
  return false;
}

// CSpoj::PointOnSpoj: the point on an axis-parallel segment.
bool PointOnWire(const Path& path, const CPoint& p) {
  for (size_t i = 1; i < path.size(); ++i)
    if (QUtilsWire::PointOnAbscissa(path[i - 1], p, path[i])) return true;
  return false;
}

// The netlist's connection of two wires (CSpoj::IsConnected): an end of one on the other,
// or a junction on both.
bool Connected(const Path& a, const Path& b, const std::vector<CPoint>& junctions) {
  if (a.size() < 2 || b.size() < 2) return false;
  if (IsHit(b, a.front()) || IsHit(b, a.back()) || IsHit(a, b.front()) || IsHit(a, b.back())) return true;
  for (const CPoint& c : junctions)
    if (PointOnWire(a, c) && PointOnWire(b, c)) return true;
  return false;
}

// Whether p lies on the run of the path, segment ends included.
bool OnRun(const Path& path, const CPoint& p) {
  for (size_t i = 1; i < path.size(); ++i) {
    const CPoint a = path[i - 1], b = path[i];
    const long long cross =
        static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(b.y - a.y) * (p.x - a.x);
    if (cross == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
        p.y <= std::max(a.y, b.y))
      return true;
  }
  return false;
}

// Whether two paths run along each other for some length (axis-parallel segments on one
// line, overlapping).
bool Overlap(const Path& a, const Path& b) {
  for (size_t i = 1; i < a.size(); ++i)
    for (size_t j = 1; j < b.size(); ++j) {
      const CPoint a1 = a[i - 1], a2 = a[i], b1 = b[j - 1], b2 = b[j];
      if (a1.x == a2.x && b1.x == b2.x && a1.x == b1.x) {
        const int lo = std::max(std::min(a1.y, a2.y), std::min(b1.y, b2.y));
        const int hi = std::min(std::max(a1.y, a2.y), std::max(b1.y, b2.y));
        if (hi > lo) return true;
      } else if (a1.y == a2.y && b1.y == b2.y && a1.y == b1.y) {
        const int lo = std::max(std::min(a1.x, a2.x), std::min(b1.x, b2.x));
        const int hi = std::min(std::max(a1.x, a2.x), std::max(b1.x, b2.x));
        if (hi > lo) return true;
      }
    }
  return false;
}

// Drops repeated points and the points inside a straight run; false when the path turns
// back on itself or has no length.
bool Tidy(Path& path) {
  Path out;
  for (const CPoint& p : path) {
    if (!out.empty() && out.back() == p) continue;
    while (out.size() >= 2) {
      const CPoint a = out[out.size() - 2], b = out.back();
      const long long cross =
          static_cast<long long>(b.x - a.x) * (p.y - b.y) - static_cast<long long>(b.y - a.y) * (p.x - b.x);
      if (cross != 0) break;
      const long long dot =
          static_cast<long long>(b.x - a.x) * (p.x - b.x) + static_cast<long long>(b.y - a.y) * (p.y - b.y);
      if (dot < 0) return false;
      out.pop_back();
    }
    out.push_back(p);
  }
  path = std::move(out);
  return path.size() >= 2;
}

long long Length(const Path& path) {
  long long length = 0;
  for (size_t i = 1; i < path.size(); ++i)
    length += std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y);
  return length;
}

// Whether the segment runs through the inside of the rectangle (its edges do not count).
bool ThroughInside(const CPoint& a, const CPoint& b, const CRect& r) {
  const CRect in(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  if (in.left > in.right || in.top > in.bottom) return false;
  if (a.y == b.y)
    return a.y >= in.top && a.y <= in.bottom && std::max(std::min(a.x, b.x), in.left) < std::min(std::max(a.x, b.x), in.right);
  if (a.x == b.x)
    return a.x >= in.left && a.x <= in.right && std::max(std::min(a.y, b.y), in.top) < std::min(std::max(a.y, b.y), in.bottom);
  return false;
}

int Sign(int v) { return (v > 0) - (v < 0); }

int FloorTo(int v, int step) { return v >= 0 ? v / step * step : -((-v + step - 1) / step * step); }
int CeilTo(int v, int step) { return -FloorTo(-v, step); }

// The symbol's outline on the page: its rectangle turned with it.
CRect BodyOf(const CElem* symbol) {
  CRect r = const_cast<CElem*>(symbol)->GetPosition();
  r.NormalizeRect();
  return QDocSxe::TurnedBox(r, symbol->GetAngle(), r.CenterPoint());
}

using Groups = IndexGroups;

}  // namespace

// The wires, pins and junctions of a page noted before a change, and the circuits they
// made; after the change it lays anew the wires that followed their pins into another
// circuit and names what is joined still. Items are numbered wires first, then pins.
class QPageCircuits {
 public:
  QPageCircuits(QDocShared* page, int grid) : m_page(page), m_grid(grid > 0 ? grid : 20) {
    for (int l = 0; l < page->GetLayers().GetCount(); ++l)
      if (const QLayer* layer = page->GetLayers().GetAt(l)) layer->GetAllWires(m_wires);
    for (CSpoj* wire : m_wires) m_before.push_back(PointsOf(wire));
    std::vector<CElem*> symbols;
    page->GetAllCElems(symbols);
    for (CElem* symbol : symbols) {
      std::vector<CPoint> pins;
      symbol->GetVyvody(pins);
      for (size_t i = 0; i < pins.size(); ++i) m_pins.push_back({symbol, static_cast<int>(i), pins[i], pins[i], false});
    }
    if (CSoucastky* objects = page->GetObjectsFromCurrentLayer())
      for (int i = 0; i < objects->GetCount(); ++i) {
        CDrawObj* obj = objects->GetAt(i);
        if (obj && obj->GetObjType() == CDrawObj::objJunction)
          if (const auto* junction = dynamic_cast<const QJunction*>(obj)) m_junctions.push_back(junction->GetCentre());
      }
  }

  // After a change of wires alone (no symbol moved, no wire followed a pin): the circuits
  // the changed wires join now, one text each. Nothing is bent or laid anew.
  std::vector<CString> JointsOnly() {
    std::vector<CSpoj*> wiresNow;
    for (int l = 0; l < m_page->GetLayers().GetCount(); ++l)
      if (const QLayer* layer = m_page->GetLayers().GetAt(l)) layer->GetAllWires(wiresNow);
    const std::set<const CSpoj*> held(wiresNow.begin(), wiresNow.end());
    m_now.clear();
    bool wireChanged = false;
    for (size_t i = 0; i < m_wires.size(); ++i) {
      m_now.push_back(held.count(m_wires[i]) ? PointsOf(m_wires[i]) : Path());
      wireChanged = wireChanged || m_now[i] != m_before[i];
    }
    if (!wireChanged) return {};
    Circuits();
    return Joints();
  }

  // After the change: the wires among the followers that now touch another circuit are
  // laid anew where a way is found; returns the joints left, one text each.
  std::vector<CString> Keep(const std::vector<CSpoj*>& followers) {
    const size_t n = m_wires.size();
    // What the change took off the page is passed over: a wire gone has no way, a pin
    // gone touches nothing.
    std::vector<CSpoj*> wiresNow;
    for (int l = 0; l < m_page->GetLayers().GetCount(); ++l)
      if (const QLayer* layer = m_page->GetLayers().GetAt(l)) layer->GetAllWires(wiresNow);
    std::vector<CElem*> symbolsNow;
    m_page->GetAllCElems(symbolsNow);
    const std::set<const CSpoj*> held(wiresNow.begin(), wiresNow.end());
    const std::set<const CElem*> placed(symbolsNow.begin(), symbolsNow.end());
    m_now.clear();
    for (CSpoj* wire : m_wires) m_now.push_back(held.count(wire) ? PointsOf(wire) : Path());
    // A wire the change bent keeps no segment of no length (a jog that a move made and
    // the move back took back): a change and its reverse leave it as it was.
    for (size_t i = 0; i < n; ++i)
      if (!m_now[i].empty() && m_now[i] != m_before[i] && m_wires[i]->DropEmptySegments()) m_now[i] = PointsOf(m_wires[i]);
    // A wire whose ends the change brought back to where they were before earlier changes
    // bent it runs as it ran then; one bent for the first time keeps its route to come
    // back to.
    std::vector<size_t> takenBack;
    std::vector<Path> left;  // the runs the wires taken back left, as they were bent
    for (size_t i = 0; i < n; ++i) {
      if (m_now[i].empty() || m_now[i] == m_before[i]) continue;
      const Path bent = m_now[i];
      // Back on its earlier route by itself: nothing is left to come back to.
      if (m_wires[i]->GetRouteBeforeBend() == m_now[i]) {
        m_wires[i]->ForgetRouteBeforeBend();
        continue;
      }
      if (m_wires[i]->TakeBackRouteBeforeBend()) {
        m_now[i] = PointsOf(m_wires[i]);
        m_wires[i]->Setup_Wire_Labels(CSpoj::Update);
        takenBack.push_back(i);
        left.push_back(bent);
      } else {
        m_wires[i]->NoteRouteBeforeBend(m_before[i]);
      }
    }
    // A wire ending on the run of one taken back, carried along when that one was bent,
    // comes back with it: its end lies within the run left and its route ended within
    // the run taken back. So it ends on what it joined again. (An end at a wire's end lies
    // on a pin or a joint, not on the run.)
    const auto within = [](const Path& run, const CPoint& p) {
      return p != run.front() && p != run.back() && OnRun(run, p);
    };
    // An end left on no wire (the wire that carried it was laid anew round the symbol
    // without it, or two phases brought onto one line took their taps along) is loose:
    // only other wires carried along lie there. It comes back onto the wire taken back
    // whose run its route ended within.
    std::vector<bool> carried(n, false);
    for (size_t x = 0; x < n; ++x) carried[x] = !m_wires[x]->GetRouteBeforeBend().empty();
    const auto loose = [&](size_t i, const CPoint& p) {
      for (size_t x = 0; x < n; ++x)
        if (x != i && !carried[x] && m_now[x].size() >= 2 && OnRun(m_now[x], p)) return false;
      return true;
    };
    for (size_t i = 0; i < n && !takenBack.empty(); ++i) {
      if (m_now[i].size() < 2 || std::find(takenBack.begin(), takenBack.end(), i) != takenBack.end()) continue;
      const auto endBack = [&](const CPoint& now, const CPoint& then) {
        for (size_t k = 0; k < takenBack.size(); ++k) {
          const size_t j = takenBack[k];
          if ((within(left[k], now) || within(m_before[j], now) || loose(i, now)) && !OnRun(m_now[j], now) &&
              within(m_now[j], then))
            return true;
        }
        return false;
      };
      if (m_wires[i]->TakeBackRouteBeforeBend(endBack)) {
        m_now[i] = PointsOf(m_wires[i]);
        m_wires[i]->Setup_Wire_Labels(CSpoj::Update);
      }
    }
    std::map<CElem*, std::vector<CPoint>> pinsOf;
    bool pinMoved = false;
    for (Pin& pin : m_pins) {
      pin.gone = !placed.count(pin.symbol);
      if (pin.gone) continue;
      auto found = pinsOf.find(pin.symbol);
      if (found == pinsOf.end()) {
        std::vector<CPoint> pins;
        pin.symbol->GetVyvody(pins);
        found = pinsOf.emplace(pin.symbol, std::move(pins)).first;
      }
      if (static_cast<size_t>(pin.index) < found->second.size()) pin.now = found->second[static_cast<size_t>(pin.index)];
      pinMoved = pinMoved || pin.now != pin.before;
    }
    bool wireChanged = false;
    for (size_t i = 0; i < n; ++i) wireChanged = wireChanged || m_now[i] != m_before[i];
    if (!pinMoved && !wireChanged) return {};
    m_bodies.clear();
    for (const auto& [symbol, pins] : pinsOf) m_bodies.push_back(BodyOf(symbol));
    Circuits();

    std::vector<bool> skip(n, false);
    std::vector<size_t> pending;
    for (CSpoj* wire : followers) {
      const auto at = std::find(m_wires.begin(), m_wires.end(), wire);
      if (at == m_wires.end()) continue;
      const size_t w = static_cast<size_t>(at - m_wires.begin());
      if (m_now[w].size() < 2 || m_now[w] == m_before[w] || std::find(pending.begin(), pending.end(), w) != pending.end()) continue;
      // A wire taken back to the route it ran before the change that bent it runs as it
      // ran then, touching what it touched then: the circuits noted now (with its taps
      // away from it) do not lay it round again.
      if (std::find(takenBack.begin(), takenBack.end(), w) != takenBack.end()) continue;
      if (Troubled(w, m_now[w], skip)) pending.push_back(w);
    }
    // A wire waiting to be laid is no obstacle to the one laid before it: two wires that
    // changed places through the symbol each find their way round it.
    for (size_t w : pending) skip[w] = true;
    for (size_t w : pending) {
      skip[w] = false;
      Lay(w, skip);
    }
    return Joints();
  }

 private:
  struct Pin {
    CElem* symbol;
    int index;
    CPoint before;
    CPoint now;
    bool gone = false;  // its symbol left the page with the change
  };

  // The circuits before the change.
  void Circuits() {
    const size_t n = m_wires.size();
    Groups groups(n + m_pins.size());
    std::vector<CRect> boxes;
    for (const Path& path : m_before) boxes.push_back(BoxOf(path, CSpoj::kEndTolerance + 1));
    // The wires in the order of their left edges: each is tried only against those whose
    // box begins before its own ends (a page holds a thousand wires or more).
    std::vector<size_t> byLeft(n);
    std::iota(byLeft.begin(), byLeft.end(), size_t{0});
    std::sort(byLeft.begin(), byLeft.end(), [&boxes](size_t a, size_t b) { return boxes[a].left < boxes[b].left; });
    for (size_t a = 0; a < n; ++a) {
      const size_t i = byLeft[a];
      for (size_t b = a + 1; b < n && boxes[byLeft[b]].left <= boxes[i].right; ++b) {
        const size_t j = byLeft[b];
        if (Touch(boxes[i], boxes[j]) && Connected(m_before[std::min(i, j)], m_before[std::max(i, j)], m_junctions))
          groups.Unite(i, j);
      }
    }
    std::multimap<std::pair<int, int>, size_t> pinAt;
    for (size_t k = 0; k < m_pins.size(); ++k) pinAt.emplace(std::pair{m_pins[k].before.x, m_pins[k].before.y}, k);
    for (size_t i = 0; i < n; ++i) {
      if (m_before[i].size() < 2) continue;
      for (const CPoint& end : {m_before[i].front(), m_before[i].back()}) {
        const auto [from, to] = pinAt.equal_range({end.x, end.y});
        for (auto it = from; it != to; ++it) groups.Unite(i, n + it->second);
      }
    }
    m_net.assign(n + m_pins.size(), 0);
    for (size_t i = 0; i < m_net.size(); ++i) m_net[i] = groups.Find(i);
    m_boxNow.clear();
    for (const Path& path : m_now) m_boxNow.push_back(BoxOf(path, CSpoj::kEndTolerance + 1));
  }

  // The items the path of wire w touches as the netlist sees it: wires (other than the
  // skipped ones) and pins at its ends, in their places now.
  std::vector<size_t> Contacts(size_t w, const Path& path, const std::vector<bool>& skip) const {
    std::vector<size_t> items;
    if (path.size() < 2) return items;
    const CRect box = BoxOf(path, CSpoj::kEndTolerance + 1);
    for (size_t j = 0; j < m_wires.size(); ++j)
      if (j != w && !skip[j] && Touch(box, m_boxNow[j]) && Connected(path, m_now[j], m_junctions)) items.push_back(j);
    for (size_t k = 0; k < m_pins.size(); ++k)
      if (!m_pins[k].gone && (m_pins[k].now == path.front() || m_pins[k].now == path.back()))
        items.push_back(m_wires.size() + k);
    return items;
  }

  // Whether the path of wire w touches another circuit: a wire or pin of it that the
  // netlist joins, a pin of it lying on the run, or a wire of it run along; what touched
  // so before the change does not count.
  bool Troubled(size_t w, const Path& path, const std::vector<bool>& skip) const {
    for (size_t item : Contacts(w, path, skip))
      if (m_net[item] != m_net[w]) return true;
    for (const Pin& pin : m_pins) {
      if (pin.gone || m_net[m_wires.size() + static_cast<size_t>(&pin - m_pins.data())] == m_net[w]) continue;
      if (!OnRun(path, pin.now) || (pin.now == pin.before && OnRun(m_before[w], pin.before))) continue;
      return true;
    }
    const CRect box = BoxOf(path, 1);
    for (size_t j = 0; j < m_wires.size(); ++j)
      if (j != w && !skip[j] && m_net[j] != m_net[w] && Touch(box, m_boxNow[j]) && Overlap(path, m_now[j]) &&
          !Overlap(m_before[w], m_before[j]))
        return true;
    return false;
  }

  // Lays wire w anew to the pin it followed: the first way, by length, corners and the
  // bodies it crosses, that touches no other circuit and keeps every connection the wire
  // had; none found, the wire stays as it was bent.
  void Lay(size_t w, const std::vector<bool>& skip) {
    const Path now = m_now[w], before = m_before[w];
    if (now.size() < 2 || before.size() < 2) return;
    const bool firstMoved = now.front() != before.front(), lastMoved = now.back() != before.back();
    if (!firstMoved && !lastMoved) return;
    // The end that followed its pin is made the last.
    const bool reversed = firstMoved && !lastMoved;
    Path cur = now, old = before;
    if (reversed) {
      std::reverse(cur.begin(), cur.end());
      std::reverse(old.begin(), old.end());
    }
    const CPoint pin = cur.back();
    // What it touched before and touches still, of its own circuit, it keeps touching.
    std::vector<size_t> required;
    {
      const std::vector<size_t> was = ContactsBefore(w);
      for (size_t item : Contacts(w, now, skip))
        if (m_net[item] == m_net[w] && std::find(was.begin(), was.end(), item) != was.end()) required.push_back(item);
    }
    // Where the new way may start: from the bent wire or the wire as it was, without its
    // last run or two (the other end stays as it is), or from the other end alone.
    std::vector<Path> starts;
    auto addStart = [&starts](const Path& path, size_t keep) {
      if (keep < 1 || keep > path.size()) return;
      Path start(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(keep));
      if (std::find(starts.begin(), starts.end(), start) == starts.end()) starts.push_back(std::move(start));
    };
    addStart(cur, cur.size() - 1);
    if (cur.size() >= 3) addStart(cur, cur.size() - 2);
    if (!lastMoved || !firstMoved) {
      addStart(old, old.size() - 1);
      if (old.size() >= 3) addStart(old, old.size() - 2);
    }
    addStart(cur, 1);
    // The lines a new way may take: those of its start and its pin, and lines beside the
    // pin's symbol, one to three grid steps off.
    CRect body(pin, pin);
    for (const Pin& p : m_pins)
      if (!p.gone && p.now == pin) {
        body = BodyOf(p.symbol);
        break;
      }
    std::vector<int> xs, ys;
    for (int k = 1; k <= 3; ++k) {
      xs.push_back(FloorTo(body.left - k * m_grid, m_grid));
      xs.push_back(CeilTo(body.right + k * m_grid, m_grid));
      ys.push_back(FloorTo(body.top - k * m_grid, m_grid));
      ys.push_back(CeilTo(body.bottom + k * m_grid, m_grid));
    }
    // The bodies a new way could cross lie about the starts, the pin and those lines.
    Path reach = {pin, CPoint(*std::min_element(xs.begin(), xs.end()), *std::min_element(ys.begin(), ys.end())),
                  CPoint(*std::max_element(xs.begin(), xs.end()), *std::max_element(ys.begin(), ys.end()))};
    for (const Path& start : starts) reach.insert(reach.end(), start.begin(), start.end());
    const CRect region = BoxOf(reach, 1);
    std::vector<CRect> bodies;
    for (const CRect& r : m_bodies)
      if (Touch(r, region)) bodies.push_back(r);
    struct Way {
      long long cost;
      Path path;
    };
    std::vector<Way> ways;
    const CPoint firstDirection(Sign(old[1].x - old[0].x), Sign(old[1].y - old[0].y));
    auto offer = [&](const Path& start, std::initializer_list<CPoint> route) {
      Path path = start;
      const size_t kept = start.size() >= 2 ? start.size() - 2 : 0;
      Path tail(path.begin() + static_cast<std::ptrdiff_t>(kept), path.end());
      tail.insert(tail.end(), route.begin(), route.end());
      tail.push_back(pin);
      if (!Tidy(tail)) return;
      path.resize(kept);
      path.insert(path.end(), tail.begin(), tail.end());
      if (path.size() < 2 || path.front() != cur.front()) return;
      long long cost = Length(path) + 60 * static_cast<long long>(path.size() - 2);
      for (size_t i = kept + 1; i < path.size(); ++i) {
        const CPoint a = path[i - 1], b = path[i];
        if (a.x != b.x && a.y != b.y) return;  // a new run never slopes
        for (const CRect& r : bodies)
          if (ThroughInside(a, b, r)) cost += 1000;
      }
      if (start.size() == 1 && CPoint(Sign(path[1].x - path[0].x), Sign(path[1].y - path[0].y)) != firstDirection)
        cost += 100;
      ways.push_back({cost, std::move(path)});
    };
    for (const Path& start : starts) {
      const CPoint a = start.back();
      std::vector<int> x = xs, y = ys;
      x.push_back(a.x);
      x.push_back(pin.x);
      y.push_back(a.y);
      y.push_back(pin.y);
      for (std::vector<int>* lines : {&x, &y}) {
        std::sort(lines->begin(), lines->end());
        lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
      }
      offer(start, {});
      offer(start, {CPoint(a.x, pin.y)});
      offer(start, {CPoint(pin.x, a.y)});
      for (int y1 : y) {
        offer(start, {CPoint(a.x, y1), CPoint(pin.x, y1)});
        for (int x1 : x) {
          offer(start, {CPoint(a.x, y1), CPoint(x1, y1), CPoint(x1, pin.y)});
          offer(start, {CPoint(x1, a.y), CPoint(x1, y1), CPoint(pin.x, y1)});
          for (int y2 : y) offer(start, {CPoint(a.x, y1), CPoint(x1, y1), CPoint(x1, y2), CPoint(pin.x, y2)});
          for (int x2 : x) offer(start, {CPoint(x1, a.y), CPoint(x1, y1), CPoint(x2, y1), CPoint(x2, pin.y)});
        }
      }
      for (int x1 : x) offer(start, {CPoint(x1, a.y), CPoint(x1, pin.y)});
    }
    std::stable_sort(ways.begin(), ways.end(), [](const Way& l, const Way& r) { return l.cost < r.cost; });
    for (Way& way : ways) {
      Path path = way.path;
      if (reversed) std::reverse(path.begin(), path.end());
      if (path == now || !Fits(w, path, required, skip)) continue;
      CSpoj* wire = m_wires[w];
      wire->RemoveLastPoint(wire->GetPointsCount());
      for (const CPoint& p : path) wire->AddPoint(p);
      wire->RecalcBounds();
      wire->Setup_Wire_Labels(CSpoj::Update);
      m_now[w] = path;
      m_boxNow[w] = BoxOf(path, CSpoj::kEndTolerance + 1);
      return;
    }
  }

  bool Fits(size_t w, const Path& path, const std::vector<size_t>& required, const std::vector<bool>& skip) const {
    if (Troubled(w, path, skip)) return false;
    const std::vector<size_t> contacts = Contacts(w, path, skip);
    for (size_t item : required)
      if (std::find(contacts.begin(), contacts.end(), item) == contacts.end()) return false;
    return true;
  }

  std::vector<size_t> ContactsBefore(size_t w) const {
    std::vector<size_t> items;
    const Path& path = m_before[w];
    if (path.size() < 2) return items;
    for (size_t j = 0; j < m_wires.size(); ++j)
      if (j != w && Connected(path, m_before[j], m_junctions)) items.push_back(j);
    for (size_t k = 0; k < m_pins.size(); ++k)
      if (m_pins[k].before == path.front() || m_pins[k].before == path.back()) items.push_back(m_wires.size() + k);
    return items;
  }

  // The circuits that were apart and touch now: through a wire that changed, or a pin
  // that moved onto a wire's end.
  std::vector<CString> Joints() const {
    const size_t n = m_wires.size();
    std::set<std::pair<size_t, size_t>> pairs;
    const std::vector<bool> none(n, false);
    for (size_t w = 0; w < n; ++w) {
      if (m_now[w] == m_before[w]) continue;
      for (size_t item : Contacts(w, m_now[w], none))
        if (m_net[item] != m_net[w]) pairs.insert(std::minmax(m_net[item], m_net[w]));
    }
    for (size_t k = 0; k < m_pins.size(); ++k) {
      if (m_pins[k].gone || m_pins[k].now == m_pins[k].before) continue;
      for (size_t j = 0; j < n; ++j)
        if (m_now[j].size() >= 2 && (m_now[j].front() == m_pins[k].now || m_now[j].back() == m_pins[k].now) &&
            m_net[j] != m_net[n + k])
          pairs.insert(std::minmax(m_net[j], m_net[n + k]));
    }
    std::vector<CString> joints;
    for (const auto& [a, b] : pairs) joints.push_back(Describe(a) + L"  \u2013  " + Describe(b));
    return joints;
  }

  // A circuit as its pins and named wires before the change: "-F1 2, -S1 1 (Wire 10)".
  CString Describe(size_t net) const {
    const size_t n = m_wires.size();
    CString pins, names;
    int listed = 0;
    for (size_t k = 0; k < m_pins.size(); ++k) {
      if (m_pins[k].gone || m_net[n + k] != net) continue;
      if (++listed > 4) {
        pins += L", \u2026";
        break;
      }
      if (!pins.IsEmpty()) pins += L", ";
      pins += m_pins[k].symbol->GetRefText() + FormatString(L" %d", m_pins[k].index + 1);
    }
    const CString wireWord = QTranslator::GetTranslator()->TranslateString(L"ids_wire");
    CPoint somewhere(0, 0);
    bool any = false;
    for (size_t j = 0; j < n; ++j) {
      if (m_net[j] != net || m_now[j].empty()) continue;
      if (!any) somewhere = m_before[j].front();
      any = true;
      const CString name = m_wires[j]->GetWireName();
      if (name.IsEmpty() || names.Find(L" " + name + L",") >= 0 || names.Find(L" " + name + L")") >= 0) continue;
      names += (names.IsEmpty() ? wireWord + L" " : CString(L", ")) + name;
    }
    if (pins.IsEmpty() && names.IsEmpty())
      return wireWord + FormatString(L" (%.1f; %.1f)", somewhere.x / 10.0, somewhere.y / 10.0);
    if (names.IsEmpty()) return pins;
    if (pins.IsEmpty()) return names;
    return pins + L" (" + names + L")";
  }

  QDocShared* m_page;
  int m_grid;
  std::vector<CSpoj*> m_wires;
  std::vector<Path> m_before, m_now;
  std::vector<CRect> m_boxNow;
  std::vector<Pin> m_pins;
  std::vector<CPoint> m_junctions;
  std::vector<CRect> m_bodies;
  std::vector<size_t> m_net;
};

QWiresOnPins::QWiresOnPins() = default;
QWiresOnPins::~QWiresOnPins() = default;

void QWiresOnPins::Gather(const std::vector<CDrawObj*>& objects, int gridStep, bool shift) {
  m_wireEnds.clear();
  m_curveEnds.clear();
  m_circuits.reset();
  m_joints.clear();
  m_page = nullptr;
  m_wiresOnly = false;
  std::vector<CElem*> symbols;
  for (CDrawObj* obj : objects)
    if (auto* symbol = obj && obj->IsCElem() ? dynamic_cast<CElem*>(obj) : nullptr) {
      QDocShared* page = symbol->GetDocument();
      if (!page || !page->IsDiagramPage() || (m_page && page != m_page)) continue;
      m_page = page;
      symbols.push_back(symbol);
    }
  if (!m_page) {
    // Wires changed without a symbol bend nothing, yet may come onto another circuit:
    // the page's circuits are noted to name what they join.
    for (CDrawObj* obj : objects)
      if (auto* wire = obj && obj->IsWire() ? dynamic_cast<CSpoj*>(obj) : nullptr) {
        QDocShared* page = wire->GetDocument();
        if (!page || !page->IsDiagramPage()) continue;
        if (m_page && page != m_page) {
          m_page = nullptr;
          break;
        }
        m_page = page;
      }
    if (m_page && !shift) {
      m_circuits = std::make_unique<QPageCircuits>(m_page, gridStep);
      m_wiresOnly = true;
    } else {
      m_page = nullptr;
    }
    return;
  }
  // The page as it is: its circuits are worked out only when the change moved something.
  m_circuits = std::make_unique<QPageCircuits>(m_page, gridStep);
  std::vector<CSpoj*> wires;
  m_page->GetAllWiresFromCurrentLayer(wires);
  std::vector<QPoly*> curves;
  if (CSoucastky* list = m_page->GetObjectsFromCurrentLayer())
    for (int i = 0; i < list->GetCount(); ++i)
      if (auto* curve = dynamic_cast<QPoly*>(list->GetAt(i)); curve && curve->IsBezier() && curve->GetPointsCount() >= 2)
        curves.push_back(curve);
  // Shifted with the symbols, the wires and curves among the objects keep their ends on
  // the pins by themselves.
  if (shift) {
    const std::set<const CDrawObj*> moving(objects.begin(), objects.end());
    wires.erase(std::remove_if(wires.begin(), wires.end(), [&moving](const CSpoj* w) { return moving.count(w) != 0; }),
                wires.end());
    curves.erase(
        std::remove_if(curves.begin(), curves.end(), [&moving](const QPoly* c) { return moving.count(c) != 0; }),
        curves.end());
  }
  // The move markers let each wire end be taken once, and each wire taken prepares the
  // ends lying on its end segment to follow that segment, as at the start of a drag.
  m_page->ClearWireMovers();
  for (CElem* symbol : symbols) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    for (std::size_t pin = 0; pin < pins.size(); ++pin) {
      for (CSpoj* wire : wires) {
        smerycary first = smer_undetermined, second = smer_undetermined;
        if (const int index = wire->TestPoint(pins[pin], first, second))
          m_wireEnds.push_back({symbol, pin, wire, index, first, second, false});
      }
      for (QPoly* curve : curves)
        for (bool first : {true, false})
          if (curve->GetEndingPoint(first) == pins[pin]) m_curveEnds.push_back({symbol, pin, curve, first});
    }
  }
  // An end on a pin that another wire's end segment took along (two wires leaving one
  // pin) follows that segment sideways only: it is noted too, to be brought onto its pin
  // after the others have moved.
  for (CElem* symbol : symbols) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    for (std::size_t pin = 0; pin < pins.size(); ++pin)
      for (CSpoj* wire : wires) {
        const int n = wire->GetPointsCount();
        if (n < 2) continue;
        for (int index : {1, n}) {
          const CPoint end = wire->GetEndingPoint(index == 1);
          if (std::abs(end.x - pins[pin].x) + std::abs(end.y - pins[pin].y) >= CSpoj::kEndTolerance) continue;
          const bool noted = std::any_of(m_wireEnds.begin(), m_wireEnds.end(), [&](const WireEnd& e) {
            return e.wire == wire && (e.index == 1) == (index == 1);
          });
          if (noted) continue;
          WireEnd late{symbol, pin, wire, index, smer_undetermined, smer_undetermined, true};
          wire->GetSmery(index - 1, &late.first, &late.second);
          m_wireEnds.push_back(late);
        }
      }
  }
}

std::vector<CDrawObj*> QWiresOnPins::GetNoted() const {
  std::vector<CDrawObj*> noted;
  auto note = [&noted](CDrawObj* obj) {
    if (obj && std::find(noted.begin(), noted.end(), obj) == noted.end()) noted.push_back(obj);
  };
  for (const WireEnd& end : m_wireEnds) note(end.wire);
  for (const CurveEnd& end : m_curveEnds) note(end.curve);
  return noted;
}

bool QWiresOnPins::Follow() {
  bool moved = false;
  std::map<CElem*, std::vector<CPoint>> pinsOf;
  auto pinOf = [&pinsOf](CElem* symbol, std::size_t pin, CPoint& at) {
    auto found = pinsOf.find(symbol);
    if (found == pinsOf.end()) {
      std::vector<CPoint> pins;
      symbol->GetVyvody(pins);
      found = pinsOf.emplace(symbol, std::move(pins)).first;
    }
    if (pin >= found->second.size()) return false;
    at = found->second[pin];
    return true;
  };
  // The ends noted late move last: what the others handed on to them is then known.
  std::stable_partition(m_wireEnds.begin(), m_wireEnds.end(), [](const WireEnd& e) { return !e.late; });
  for (const WireEnd& end : m_wireEnds) {
    CPoint pin;
    if (!pinOf(end.symbol, end.pin, pin) || end.wire->GetPointsCount() < 2) continue;
    // The end may have moved with the command already (a selected wire mirrored with
    // its symbol): only what is left over is taken.
    const CPoint now = end.wire->GetEndingPoint(end.index == 1);
    if (now == pin) continue;
    end.wire->ShapeWire(nullptr, end.index, end.first, end.second, pin.x - now.x, pin.y - now.y);
    moved = true;
  }
  for (const CurveEnd& end : m_curveEnds) {
    CPoint pin;
    if (!pinOf(end.symbol, end.pin, pin)) continue;
    const CPoint now = end.curve->GetEndingPoint(end.first);
    if (now == pin) continue;
    end.curve->ShapeWire(end.first, CSize(pin.x - now.x, pin.y - now.y));
    end.curve->RecalcBounds();
    moved = true;
  }
  if (m_circuits) {
    std::vector<CSpoj*> followers;
    for (const WireEnd& end : m_wireEnds) followers.push_back(end.wire);
    m_joints = m_wiresOnly ? m_circuits->JointsOnly() : m_circuits->Keep(followers);
    m_circuits.reset();
  }
  if (m_page) m_page->ClearWireMovers();
  m_wireEnds.clear();
  m_curveEnds.clear();
  m_page = nullptr;
  m_wiresOnly = false;
  return moved;
}
