/*
 * Draws with Cairo and Pango behind a device context of selected objects, mapping modes, clip
 * regions and recorded paths. A shape call turns its figure into device points with PathBuilder,
 * and Impl::Output either appends them to the open path or paints them through Fill and Stroke,
 * which first bring the Cairo clip up to date. State holds what SaveDC and RestoreDC copy; the
 * path, the device caps and the Cairo context live beside it in Impl. Setters of the mapping mark
 * it dirty, and Update recomputes the matrices at the next use. Text is measured by the shared
 * measurer and painted from a layout cache of the thread.
 */
#include "DC.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "TextMeasurer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

enum Slot { kPen = 0, kBrush, kFont, kBitmap, kSlotCount };

// A selected object is held by its description, which stays alive here even after the object is
// gone; owner leads back to the object itself while that exists.
struct SlotRef {
  std::shared_ptr<const gdi::Data> data;
  std::shared_ptr<CGdiObject*> owner;
};

// A point of a path in device units.
struct PathPt {
  double x;
  double y;
  BYTE type;
};
using DevPath = std::vector<PathPt>;

// One region that the visible area is intersected with, in device units.
struct ClipItem {
  DevPath path;
  bool evenOdd = false;
  bool exclude = false;  // the outside of the path
};
// The visible area is the intersection of the items. The list is shared between the current and
// the saved states and is not changed once a State holds it: AddClip builds a new one, so
// comparing pointers is enough for EnsureClip to see a change.
struct ClipData {
  std::vector<ClipItem> items;
};

// What SaveDC copies and RestoreDC brings back, so a new attribute that must survive such a pair
// belongs here. Update divides by wExt, so neither of its parts may be zero; SetWindowExt refuses
// zeros for that reason.
struct State {
  SlotRef slots[kSlotCount];
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int polyFill = ALTERNATE;
  int rop2 = R2_COPYPEN;
  POINT brushOrg{0, 0};
  int graphicsMode = GM_COMPATIBLE;
  cairo_matrix_t world{1, 0, 0, 1, 0, 0};
  int mapMode = MM_TEXT;
  SIZE wExt{1, 1};
  SIZE vExt{1, 1};
  POINT wOrg{0, 0};
  POINT vOrg{0, 0};
  POINT cur{0, 0};
  std::shared_ptr<const ClipData> clip;
};

bool IsIdentity(const cairo_matrix_t& m) {
  return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
}

double Det(const cairo_matrix_t& m) { return m.xx * m.yy - m.xy * m.yx; }

// A matrix that flattens the plane has no inverse, and a Cairo context given one goes into an
// error state. NaN and infinite entries fail too, because the determinant or an offset is then not
// finite.
bool Usable(const cairo_matrix_t& m) {
  const double d = Det(m);
  return std::isfinite(d) && std::abs(d) > 1e-12 && std::isfinite(m.x0) && std::isfinite(m.y0);
}

// Both forms hold the same six terms: x' = eM11·x + eM21·y + eDx, so eM12 goes to yx and eM21 to
// xy. ToXForm goes the other way and narrows to float.
cairo_matrix_t FromXForm(const XFORM& x) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
  return m;
}

XFORM ToXForm(const cairo_matrix_t& m) {
  return XFORM{static_cast<float>(m.xx), static_cast<float>(m.yx), static_cast<float>(m.xy),
               static_cast<float>(m.yy), static_cast<float>(m.x0), static_cast<float>(m.y0)};
}

// a, then b.
cairo_matrix_t Then(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  cairo_matrix_t r;
  cairo_matrix_multiply(&r, &a, &b);
  return r;
}

LONG RoundL(double v) { return static_cast<LONG>(std::lround(v)); }

void SetSourceColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Builds a figure in logical units and keeps it in device units.
class PathBuilder {
 public:
  explicit PathBuilder(const cairo_matrix_t& l2d) : m_m(l2d) {}
  void MoveTo(double x, double y) { Add(x, y, PT_MOVETO); }
  void LineTo(double x, double y) { Add(x, y, PT_LINETO); }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    Add(x1, y1, PT_BEZIERTO);
    Add(x2, y2, PT_BEZIERTO);
    Add(x3, y3, PT_BEZIERTO);
  }
  void Close() {
    // The flag is joined to the type of the last point instead of taking an entry of its own, so
    // code that compares types must mask it off first, as Emit does.
    if (!m_path.empty()) m_path.back().type |= PT_CLOSEFIGURE;
  }
  // An elliptical arc in the box, parameter angles t1 → t1 + sweep (radians, y down).
  void EllipseArc(double cx, double cy, double rx, double ry, double t1, double sweep, bool moveFirst) {
    // One cubic covers at most a quarter turn. The 1e-9 keeps rounding from adding a piece: a full
    // turn gives exactly 4, a sweep of 100° gives 2.
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 2) - 1e-9)));
    const double d = sweep / n;
    // Length of the control arms relative to the radius, about 0.5523 for a quarter turn. A
    // negative sweep makes k negative, so the same tangent formula serves both directions.
    const double k = 4.0 / 3.0 * std::tan(d / 4);
    double a = t1;
    double px = cx + rx * std::cos(a), py = cy + ry * std::sin(a);
    if (moveFirst) MoveTo(px, py); else LineTo(px, py);
    for (int i = 0; i < n; ++i) {
      const double b = a + d;
      const double qx = cx + rx * std::cos(b), qy = cy + ry * std::sin(b);
      CurveTo(px - k * rx * std::sin(a), py + k * ry * std::cos(a), qx + k * rx * std::sin(b), qy - k * ry * std::cos(b), qx, qy);
      a = b;
      px = qx;
      py = qy;
    }
  }
  DevPath& Path() { return m_path; }

 private:
  void Add(double x, double y, BYTE type) {
    // Points are mapped as they are added, so a mapping changed later does not move a figure
    // already recorded.
    cairo_matrix_transform_point(&m_m, &x, &y);
    m_path.push_back(PathPt{x, y, type});
  }
  cairo_matrix_t m_m;
  DevPath m_path;
};

// Replays the stored points into Cairo's current path under the matrix set at that moment; the
// points are in device units, so code painting on the target sets base first. It neither starts a
// new path nor paints, which lets EnsureClip put a rectangle in front of the path.
void Emit(cairo_t* cr, const DevPath& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const PathPt& q = p[i];
    const BYTE t = q.type & ~PT_CLOSEFIGURE;
    if (t == PT_MOVETO) {
      cairo_move_to(cr, q.x, q.y);
    } else if (t == PT_BEZIERTO && i + 2 < p.size()) {
      cairo_curve_to(cr, q.x, q.y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y);
      i += 2;
      // The close flag sits on the end point of the curve, which is p[i] only after the index has
      // moved on by two.
      if (p[i].type & PT_CLOSEFIGURE) cairo_close_path(cr);
      continue;
    } else {
      cairo_line_to(cr, q.x, q.y);
    }
    if (q.type & PT_CLOSEFIGURE) cairo_close_path(cr);
  }
}

// A scratch context for path work where no target exists.
cairo_t* ScratchCairo() {
  // Made at the first call and kept for the life of the process. As the context is shared, a user
  // must leave it as it was found, which FlattenPath does with save and restore.
  static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  static cairo_t* cr = cairo_create(s);
  return cr;
}

// Removes "&" prefixes ("&&" gives "&").
std::wstring StripPrefixes(const std::wstring& s) {
  std::wstring r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'&') {
      // "a&&b" becomes "a&b", "&File" becomes "File", and a lone "&" at the end is dropped.
      if (i + 1 < s.size() && s[i + 1] == L'&') {
        r.push_back(L'&');
        ++i;
      }
      continue;
    }
    r.push_back(s[i]);
  }
  return r;
}

// Lines of text laid out by Pango, kept between draws: a view draws the same
// references, types, pin names and numbers again at every repaint, and shaping them was
// a good part of its drawing. A layout is kept with a Pango context of its own for one
// device scale (the 2 × 2 part of the matrix the text is drawn with) and the font
// options of the surface: the context is made for them and not updated again (Pango
// takes any update of a context's matrix for a change and lays all of its layouts out
// anew). The view, its rulers, the previews of the pages and turned texts each draw at
// scales of their own: the contexts of the last few scales are kept, and the layouts of
// the scale used longest ago make room when there are too many.
class LayoutCache {
 public:
  static constexpr size_t kMaxScales = 24;
  static constexpr size_t kMaxLayouts = 12000;

  LayoutCache() = default;
  LayoutCache(const LayoutCache&) = delete;
  LayoutCache& operator=(const LayoutCache&) = delete;
  ~LayoutCache() {
    for (auto& scale : m_scales) Free(*scale);
  }

  // The layout of one line of text in the font at the em size, for drawing on cr with
  // the matrix it has now. Valid until the next call.
  PangoLayout* Get(cairo_t* cr, const LOGFONTW& lf, double em, const std::string& utf8) {
    Scale& scale = ScaleOf(cr);
    // The key covers family, weight, slant, size and text. The size goes in as raw bytes, so two
    // sizes that differ only in the last digits do not share a layout. Underline, strike-out and
    // escapement are left out because DrawLine handles them outside the layout; anything new in
    // the font description below must go into the key as well.
    std::string key = textutil::FamilyOf(lf);
    key.push_back('\x1f');
    key += std::to_string(lf.lfWeight);
    key.push_back(lf.lfItalic ? 'i' : 'n');
    char size[sizeof em];
    std::memcpy(size, &em, sizeof em);
    key.append(size, sizeof size);
    key.push_back('\x1f');
    key += utf8;
    if (auto it = scale.layouts.find(key); it != scale.layouts.end()) return it->second;
    // Tested before the insert, so the count stays within kMaxLayouts. MakeRoom empties layouts
    // but erases no scale, so the reference in scale stays valid.
    if (m_layouts >= kMaxLayouts) MakeRoom(scale);
    PangoLayout* layout = pango_layout_new(scale.context);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, textutil::FamilyOf(lf).c_str());
    pango_font_description_set_weight(d, static_cast<PangoWeight>(lf.lfWeight <= 0 ? 400 : std::clamp<int>(lf.lfWeight, 100, 1000)));
    pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, em * PANGO_SCALE);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    scale.layouts.emplace(std::move(key), layout);
    ++m_layouts;
    return layout;
  }

 private:
  struct Scale {
    double xx = 0, yx = 0, xy = 0, yy = 0;
    unsigned long options = 0;  // the hash of the surface's font options
    PangoContext* context = nullptr;
    std::unordered_map<std::string, PangoLayout*> layouts;
    unsigned long long lastUse = 0;
  };

  void Clear(Scale& scale) {
    for (auto& [k, layout] : scale.layouts) g_object_unref(layout);
    m_layouts -= scale.layouts.size();
    scale.layouts.clear();
  }
  void Free(Scale& scale) {
    Clear(scale);
    if (scale.context) g_object_unref(scale.context);
    scale.context = nullptr;
  }
  // Empties the scale used longest ago that has layouts, the one drawn with last only
  // when it is the only one.
  void MakeRoom(Scale& current) {
    Scale* oldest = nullptr;
    for (auto& scale : m_scales)
      if (scale.get() != &current && !scale->layouts.empty() && (!oldest || scale->lastUse < oldest->lastUse))
        oldest = scale.get();
    Clear(oldest ? *oldest : current);
  }

  Scale& ScaleOf(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_font_options_t* surfaceOptions = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), surfaceOptions);
    const unsigned long options = cairo_font_options_hash(surfaceOptions);
    cairo_font_options_destroy(surfaceOptions);
    ++m_uses;
    for (auto& scale : m_scales)
      if (scale->xx == m.xx && scale->yx == m.yx && scale->xy == m.xy && scale->yy == m.yy && scale->options == options) {
        scale->lastUse = m_uses;
        return *scale;
      }
    // Free must come before erase, because Scale has no destructor that would release its layouts
    // and its context. The new scale is not in the list yet and cannot be the one chosen.
    if (m_scales.size() >= kMaxScales) {
      auto oldest = std::min_element(m_scales.begin(), m_scales.end(),
                                     [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
      Free(**oldest);
      m_scales.erase(oldest);
    }
    auto scale = std::make_unique<Scale>();
    scale->xx = m.xx;
    scale->yx = m.yx;
    scale->xy = m.xy;
    scale->yy = m.yy;
    scale->options = options;
    scale->lastUse = m_uses;
    scale->context = pango_cairo_create_context(cr);
    pango_cairo_context_set_resolution(scale->context, 72.0);
    cairo_font_options_t* opts = cairo_font_options_create();
    // Unhinted metrics and unrounded positions let widths grow in proportion to the size, so a
    // line of text keeps its proportions from one zoom to the next.
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(scale->context, opts);
    cairo_font_options_destroy(opts);
    pango_context_set_round_glyph_positions(scale->context, FALSE);
    // Scales are held by pointer, so the reference returned here is not broken when the vector
    // grows.
    m_scales.push_back(std::move(scale));
    return *m_scales.back();
  }

  std::vector<std::unique_ptr<Scale>> m_scales;
  size_t m_layouts = 0;  // in all scales
  unsigned long long m_uses = 0;
};

// Each thread draws with contexts of its own (Pango's are not shared between threads).
LayoutCache& Layouts() {
  thread_local LayoutCache cache;
  return cache;
}

}  // namespace

// The working half of CDC. Coordinates pass through three stages: logical units, device units
// after l2d, and surface units after base, the matrix the Cairo context had when it was attached.
// Paths and clip items are kept in device units. cr may be null, as in a memory context without a
// bitmap; painting is then skipped, while state, mapping and text layout keep working.
struct CDC::Impl {
  CDC* self;
  cairo_t* cr = nullptr;
  cairo_matrix_t base{1, 0, 0, 1, 0, 0};
  CDeviceCaps caps;
  bool memory = false;
  bool render = true;
  State st;
  std::vector<State> saved;

  // Cached transforms.
  bool dirty = true;
  cairo_matrix_t l2d{1, 0, 0, 1, 0, 0};  // logical → device
  cairo_matrix_t l2s{1, 0, 0, 1, 0, 0};  // logical → surface
  bool usable = true;

  // The clip set on the cairo_t (above the saved original state); held, so that a clip
  // made after a RestoreDC cannot take its address and pass for it.
  std::shared_ptr<const ClipData> applied;
  bool clipValid = false;

  // Path recording.
  bool inPath = false;
  bool pathReady = false;
  DevPath path;

  // Objects handed back by SelectObject when their own object is gone.
  std::map<const gdi::Data*, std::unique_ptr<CGdiObject>> wrappers;

  explicit Impl(CDC* s) : self(s) { ResetState(); }
  ~Impl() {
    Detach();
  }

  // Fills the pen, brush and font slots with stock objects; the bitmap slot stays empty. The clip
  // is marked invalid because a null clip in the new State could equal applied, and EnsureClip
  // would then take the old Cairo clip for current.
  void ResetState() {
    st = State();
    st.slots[kPen] = Ref(GetStockGdiObject(BLACK_PEN));
    st.slots[kBrush] = Ref(GetStockGdiObject(WHITE_BRUSH));
    st.slots[kFont] = Ref(GetStockGdiObject(SYSTEM_FONT));
    saved.clear();
    dirty = true;
    clipValid = false;
  }

  static SlotRef Ref(CGdiObject* o) { return SlotRef{o->GetData(), o->GetLifeToken()}; }

  // The object of a slot: its own object while that lives and still holds the
  // description, else a wrapper kept by this context.
  template <typename T>
  T* Current(int slot) {
    // The description is compared as well as the owner: an object that still exists but has been
    // given another description no longer stands for what is selected here, and a wrapper round
    // the old description is returned instead.
    const SlotRef& s = st.slots[slot];
    if (!s.data) return nullptr;
    CGdiObject* owner = s.owner ? *s.owner : nullptr;
    if (owner && owner->GetData() == s.data) return static_cast<T*>(owner);
    // Keyed by description, so asking twice for the same one gives the same pointer; the wrappers
    // live as long as this context.
    auto& w = wrappers[s.data.get()];
    if (!w) {
      w = std::make_unique<T>();
      w->AttachData(s.data);
    }
    return static_cast<T*>(w.get());
  }

  // Takes its own reference, so the caller may give up its own at once, as Select and RestoreDC
  // do. The matrix found on c becomes base, and cairo_save keeps the clip found there as the
  // ground state that EnsureClip goes back to.
  void Attach(cairo_t* c) {
    Detach();
    if (!c) return;
    cr = cairo_reference(c);
    cairo_get_matrix(cr, &base);
    cairo_save(cr);
    clipValid = false;
    dirty = true;
  }

  // The restore undoes the save made by Attach, so a caller's context gets back the matrix and
  // clip it came with. Without a context this does nothing, which lets Attach and the destructor
  // call it at any time.
  void Detach() {
    if (!cr) return;
    cairo_restore(cr);
    cairo_destroy(cr);
    cr = nullptr;
    clipValid = false;
  }

  // ---- transforms

  void Update() {
    if (!dirty) return;
    // Viewport over window extent gives the scale. With window origin 10, viewport extent 200 over
    // window extent 100 and viewport origin 5, logical 10 maps to 10·2 + 5 − 10·2 = 5. A negative
    // viewport extent turns the axis round.
    const double sx = static_cast<double>(st.vExt.cx) / st.wExt.cx;
    const double sy = static_cast<double>(st.vExt.cy) / st.wExt.cy;
    cairo_matrix_t p2d;
    cairo_matrix_init(&p2d, sx, 0, 0, sy, st.vOrg.x - st.wOrg.x * sx, st.vOrg.y - st.wOrg.y * sy);
    // The world transform comes first, then the page mapping, then base, which only l2s includes.
    // Drawing needs both results to be invertible.
    l2d = Then(st.world, p2d);
    l2s = Then(l2d, base);
    usable = Usable(l2d) && Usable(l2s);
    dirty = false;
  }

  const cairo_matrix_t& L2D() {
    Update();
    return l2d;
  }

  bool ToLogical(double& x, double& y) {
    Update();
    if (!usable) return false;
    cairo_matrix_t inv = l2d;
    cairo_matrix_invert(&inv);
    cairo_matrix_transform_point(&inv, &x, &y);
    return true;
  }

  // Device units per logical unit (geometric mean of the two axes).
  double Scale() {
    Update();
    // The determinant is the factor by which areas grow, so its root is the mean scale: 2 across
    // and 8 down give 4. A rotation does not change it.
    return std::sqrt(std::abs(Det(l2d)));
  }

  // Sets an inch of logical units against an inch of pixels: MM_LOMETRIC has 254 tenths of a
  // millimetre to the inch, so at 96 dpi a unit is 96/254 ≈ 0.378 pixels. The minus sign makes y
  // grow upwards in these modes. The default case goes back to one unit a pixel with y down.
  void FixedExtents(int mode) {
    const int dx = caps.dpiX, dy = caps.dpiY;
    switch (mode) {
      case MM_LOMETRIC: st.wExt = {254, 254}; break;
      case MM_HIMETRIC: st.wExt = {2540, 2540}; break;
      case MM_LOENGLISH: st.wExt = {100, 100}; break;
      case MM_HIENGLISH: st.wExt = {1000, 1000}; break;
      case MM_TWIPS: st.wExt = {1440, 1440}; break;
      default: st.wExt = {1, 1}; st.vExt = {1, 1}; return;
    }
    st.vExt = {dx, -dy};
  }

  void Isotropic() {
    if (st.mapMode != MM_ISOTROPIC) return;
    // Shrinks the viewport extent of the axis with the larger scale until both share the smaller
    // one, keeping the signs. Window 100 × 100 with viewport 200 × -50 has scales 2 and 0.5 and
    // ends with viewport 50 × -50. The lower limit of 1 keeps an extent from rounding to zero,
    // which would leave the mapping without an inverse.
    const double mx = std::abs(static_cast<double>(st.vExt.cx) / st.wExt.cx);
    const double my = std::abs(static_cast<double>(st.vExt.cy) / st.wExt.cy);
    const double m = std::min(mx, my);
    const auto sgn = [](LONG v) { return v < 0 ? -1 : 1; };
    st.vExt.cx = sgn(st.vExt.cx) * std::max<LONG>(1, RoundL(std::abs(st.wExt.cx) * m));
    st.vExt.cy = sgn(st.vExt.cy) * std::max<LONG>(1, RoundL(std::abs(st.wExt.cy) * m));
  }

  // ---- clipping

  void EnsureClip() {
    if (!cr) return;
    // Cairo can only narrow a clip, so a changed one is built again from the ground state. The
    // restore and save pair below assumes that no other cairo_save is open: code that pushes a
    // state of its own calls EnsureClip beforehand, so that nested calls return here.
    if (clipValid && applied == st.clip) return;
    cairo_restore(cr);
    cairo_save(cr);
    if (st.clip) {
      cairo_set_matrix(cr, &base);
      for (const ClipItem& item : st.clip->items) {
        cairo_new_path(cr);
        if (item.exclude) {
          // The large rectangle and the path are taken together under the even-odd rule: a point
          // inside a simple path is covered twice and falls out, the rest of the plane stays.
          cairo_rectangle(cr, -1e7, -1e7, 2e7, 2e7);
          cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        } else {
          cairo_set_fill_rule(cr, item.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        }
        Emit(cr, item.path);
        cairo_clip(cr);
      }
    }
    applied = st.clip;
    clipValid = true;
  }

  // Copies the list instead of changing it, since saved states may share it. Without replace the
  // new item narrows the present clip; with it the older items are dropped.
  void AddClip(ClipItem item, bool replace) {
    auto c = std::make_shared<ClipData>();
    if (st.clip && !replace) *c = *st.clip;
    c->items.push_back(std::move(item));
    st.clip = std::move(c);
  }

  // The visible area in device units: false when there is none.
  bool DeviceClipExtents(double& x1, double& y1, double& x2, double& y2) {
    // Without a Cairo context the full size of the device stands in, so that clip queries still
    // get an answer; clip items are not counted then.
    if (!cr) {
      x1 = 0;
      y1 = 0;
      x2 = caps.width;
      y2 = caps.height;
      return x2 > x1 && y2 > y1;
    }
    EnsureClip();
    cairo_set_matrix(cr, &base);
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return x2 > x1 && y2 > y1;
  }

  int ClipKind() {
    double a, b, c, d;
    if (!DeviceClipExtents(a, b, c, d)) return NULLREGION;
    // A single clip item is enough for COMPLEXREGION, even when it is a plain rectangle.
    return st.clip && !st.clip->items.empty() ? COMPLEXREGION : SIMPLEREGION;
  }

  // ---- pens, brushes, drawing

  const gdi::PenData* Pen() const { return static_cast<const gdi::PenData*>(st.slots[kPen].data.get()); }
  const gdi::BrushData* Brush() const { return static_cast<const gdi::BrushData*>(st.slots[kBrush].data.get()); }
  const gdi::FontData* Font() const { return static_cast<const gdi::FontData*>(st.slots[kFont].data.get()); }

  bool CanDraw() {
    Update();
    return cr && render && usable;
  }

  // Stands in for the raster operation with a Cairo operator and may replace the colour, so the
  // source must be set after this call. Difference with white turns a channel v into 255 − v,
  // which serves R2_NOT; R2_XORPEN uses the same operator with the colour it was given. Modes
  // without a case here paint like R2_COPYPEN.
  void SetOperator(COLORREF& color) {
    switch (st.rop2) {
      case R2_NOT:
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        color = RGB(255, 255, 255);
        break;
      case R2_XORPEN: cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE); break;
      case R2_BLACK:
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        color = 0;
        break;
      case R2_WHITE:
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        color = RGB(255, 255, 255);
        break;
      default: cairo_set_operator(cr, CAIRO_OPERATOR_OVER); break;
    }
  }

  // Fills the path (device units) with a brush description.
  void FillWith(const DevPath& p, const gdi::BrushData* b, bool evenOdd) {
    // Callers have been through CanDraw and EnsureClip by now; cr is not tested here.
    if (!b || b->style == BS_NULL || p.empty()) return;
    cairo_new_path(cr);
    cairo_set_matrix(cr, &base);
    Emit(cr, p);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    COLORREF color = b->color;
    if (b->style == BS_HATCHED) {
      // In opaque mode the gaps of the hatch take the background colour, in transparent mode what
      // lies below shows through. The fill keeps the path for the second pass.
      if (st.bkMode == OPAQUE) {
        COLORREF bk = st.bkColor;
        SetOperator(bk);
        SetSourceColor(cr, bk);
        cairo_fill_preserve(cr);
      }
      SetOperator(color);
      // An 8 × 8 tile, transparent except for the hatch, repeated over the path. HS_FDIAGONAL sets
      // the pixels (0,0), (1,1) and on to (7,7); HS_BDIAGONAL sets (7,0), (6,1) and on to (0,7).
      cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
      {
        cairo_t* t = cairo_create(tile);
        SetSourceColor(t, color);
        const int h = b->hatch;
        for (int i = 0; i < 8; ++i) {
          if (h == HS_HORIZONTAL || h == HS_CROSS) cairo_rectangle(t, i, 0, 1, 1);
          if (h == HS_VERTICAL || h == HS_CROSS) cairo_rectangle(t, 0, i, 1, 1);
          if (h == HS_FDIAGONAL || h == HS_DIAGCROSS) cairo_rectangle(t, i, i, 1, 1);
          if (h == HS_BDIAGONAL || h == HS_DIAGCROSS) cairo_rectangle(t, 7 - i, i, 1, 1);
        }
        cairo_fill(t);
        cairo_destroy(t);
      }
      cairo_pattern_t* pat = cairo_pattern_create_for_surface(tile);
      cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
      cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
      cairo_matrix_t pm;
      // A pattern matrix leads from the drawing to the tile, hence the minus signs: the point at
      // the brush origin reads tile pixel (0,0). The matrix on cr is base at this point, so the
      // hatch does not grow with the logical mapping.
      cairo_matrix_init_translate(&pm, -st.brushOrg.x, -st.brushOrg.y);
      cairo_pattern_set_matrix(pat, &pm);
      cairo_set_source(cr, pat);
      cairo_fill(cr);
      cairo_pattern_destroy(pat);
      cairo_surface_destroy(tile);
    } else {
      SetOperator(color);
      SetSourceColor(cr, color);
      cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }

  void Fill(const DevPath& p, bool evenOdd) {
    if (!CanDraw()) return;
    EnsureClip();
    FillWith(p, Brush(), evenOdd);
  }

  void Stroke(const DevPath& p) {
    const gdi::PenData* pen = Pen();
    if (!CanDraw() || !pen || pen->Style() == PS_NULL || p.empty()) return;
    EnsureClip();
    const double scale = Scale();
    // Plain pens with a width and extended geometric pens scale with the mapping; zero-width and
    // cosmetic pens are one unit wide. A geometric pen that comes out thinner than one device unit
    // is drawn as a hairline as well, so that it does not fade away.
    const bool geometricPen = pen->width > 0 && (!pen->extended || pen->Geometric());
    const double devWidth = geometricPen ? pen->width * scale : 1.0;
    const bool hairline = !geometricPen || devWidth < 1.0;

    cairo_new_path(cr);
    cairo_set_matrix(cr, &base);
    if (caps.pixelSnap) {
      const long w = hairline ? 1 : std::lround(devWidth);
      // A line of odd width centred on a pixel border would smear over two rows; half a pixel
      // moves it to pixel centres. A width of 3 is shifted, a width of 2 is not.
      if (w % 2 == 1) cairo_translate(cr, 0.5, 0.5);
    }
    Emit(cr, p);
    // Cairo has already transformed the path points, so the matrix set from here on shapes only
    // the pen: under l2s an uneven mapping makes lines thicker in one direction than in the other.
    if (hairline) {
      cairo_set_matrix(cr, &base);
      cairo_set_line_width(cr, 1.0);
    } else {
      cairo_set_matrix(cr, &l2s);
      cairo_set_line_width(cr, pen->width);
    }
    // Units of the dash lengths under the matrix just set.
    const double unit = hairline ? 1.0 : static_cast<double>(pen->width);

    cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
    cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
    if (hairline) {
      cap = CAIRO_LINE_CAP_BUTT;
      join = CAIRO_LINE_JOIN_MITER;
    } else if (pen->extended) {
      cap = pen->EndCap() == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
            : pen->EndCap() == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                                               : CAIRO_LINE_CAP_ROUND;
      join = pen->Join() == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
             : pen->Join() == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                             : CAIRO_LINE_JOIN_ROUND;
    }
    std::vector<double> dashes;
    const UINT style = pen->Style();
    static const double kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6},
                        kDashDotDot[] = {9, 3, 3, 3, 3, 3}, kAlt[] = {1, 1};
    static const double gDash[] = {3, 1}, gDot[] = {1, 1}, gDashDot[] = {3, 1, 1, 1},
                        gDashDotDot[] = {3, 1, 1, 1, 1, 1};
    const auto take = [&](const double* a, size_t n, double u) {
      for (size_t i = 0; i < n; ++i) dashes.push_back(a[i] * u);
    };
    if (style == PS_USERSTYLE) {
      // Geometric pens measure the style in logical units, cosmetic ones in pixels.
      const double u = hairline && geometricPen ? scale : 1.0;
      for (DWORD v : pen->userStyle) dashes.push_back(static_cast<double>(v) * u);
    } else if (style >= PS_DASH && style <= PS_DASHDOTDOT) {
      // Dash lengths in pixels, stretched with the width: at 6 pixels k is 2, so PS_DASH gives 36
      // on and 12 off. For a wide pen u turns these into the logical units that hold under l2s.
      if (hairline || !pen->extended) {
        const double u = hairline ? 1.0 : 1.0 / scale;  // device pixels, under either matrix
        const double k = hairline ? 1.0 : std::max(1.0, devWidth / 3.0);
        switch (style) {
          case PS_DASH: take(kDash, 2, u * k); break;
          case PS_DOT: take(kDot, 2, u * k); break;
          case PS_DASHDOT: take(kDashDot, 4, u * k); break;
          default: take(kDashDotDot, 6, u * k); break;
        }
        if (!hairline) cap = CAIRO_LINE_CAP_BUTT;
      } else {
        // Extended geometric pens measure dashes in pen widths: PS_DASH at width 5 gives 15 on and
        // 5 off.
        switch (style) {
          case PS_DASH: take(gDash, 2, unit); break;
          case PS_DOT: take(gDot, 2, unit); break;
          case PS_DASHDOT: take(gDashDot, 4, unit); break;
          default: take(gDashDotDot, 6, unit); break;
        }
      }
    } else if (style == PS_ALTERNATE) {
      take(kAlt, 2, 1.0);
    }
    double sum = 0;
    for (double d : dashes) sum += d;
    // A dash list of zeros would put the Cairo context into an error state, so such a style is
    // drawn solid.
    if (sum <= 0 || !std::isfinite(sum)) dashes.clear();

    cairo_set_line_cap(cr, cap);
    cairo_set_line_join(cr, join);
    cairo_set_miter_limit(cr, 10.0);
    // Two passes: first solid in the background colour, then dashed on top. User styles skip the
    // first pass, so their gaps stay open in either mode.
    if (!dashes.empty() && st.bkMode == OPAQUE && style != PS_USERSTYLE) {
      // Styled lines fill their gaps with the background colour.
      cairo_set_dash(cr, nullptr, 0, 0);
      COLORREF bk = st.bkColor;
      SetOperator(bk);
      SetSourceColor(cr, bk);
      cairo_stroke_preserve(cr);
    }
    cairo_set_dash(cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), 0);
    COLORREF color = pen->color;
    SetOperator(color);
    SetSourceColor(cr, color);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }

  // A figure: into the path while one is recorded, else drawn.
  void Output(DevPath&& p, bool fill, bool stroke) {
    // While a path is open nothing is painted, and fill and stroke are ignored; the call that
    // later uses the path decides.
    if (inPath) {
      path.insert(path.end(), p.begin(), p.end());
      return;
    }
    const bool evenOdd = st.polyFill == ALTERNATE;
    // The fill goes before the outline, or it would cover the inner half of the pen's width.
    if (fill) Fill(p, evenOdd);
    if (stroke) Stroke(p);
  }

  // In a path, continues the open figure at the current position or starts one there.
  void PathStartAtCurrent(PathBuilder& b) {
    // Needs l2d to be up to date; callers make their PathBuilder from L2D(), which sees to that.
    // The last recorded point is compared with the current position in device units. At the start
    // of the path, after CloseFigure and after a MoveTo elsewhere they do not match, and a new
    // figure begins.
    double x = st.cur.x, y = st.cur.y;
    cairo_matrix_transform_point(&l2d, &x, &y);
    const bool open = !path.empty() && !(path.back().type & PT_CLOSEFIGURE) &&
                      std::abs(path.back().x - x) < 1e-9 && std::abs(path.back().y - y) < 1e-9;
    if (!open) b.MoveTo(st.cur.x, st.cur.y);
  }

  // ---- text

  FontMetricsF Metrics(const LOGFONTW& lf) { return GetTextMeasurer().Metrics(lf); }

  double LineWidth(const LOGFONTW& lf, const std::wstring& s, bool tabs, double tabWidth) {
    ITextMeasurer& m = GetTextMeasurer();
    if (!tabs || s.find(L'\t') == std::wstring::npos) return m.Width(lf, s);
    double x = 0;
    size_t start = 0;
    while (true) {
      const size_t tab = s.find(L'\t', start);
      x += m.Width(lf, s.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start));
      if (tab == std::wstring::npos) break;
      // Moves on to the next tab stop: with stops 40 apart, x = 25 goes to 40 and x = 40 goes to
      // 80. The 1e-9 makes a position a hair short of a stop count as on it. DrawLine repeats this
      // formula, and the two must stay alike, or the drawn text and its background box part.
      x = tabWidth > 0 ? (std::floor(x / tabWidth + 1e-9) + 1) * tabWidth : x;
      start = tab + 1;
    }
    return x;
  }

  // Sets the matrix of a line of text whose reference point is (x, y) in logical
  // units, turned by the font's escapement.
  void TextMatrix(double x, double y, const LOGFONTW& lf) {
    if (st.graphicsMode == GM_ADVANCED) {
      cairo_set_matrix(cr, &l2s);
      cairo_translate(cr, x, y);
    } else {
      // Text stays upright on the device: the mapping scales it, never mirrors it.
      double dx = x, dy = y;
      cairo_matrix_transform_point(&l2d, &dx, &dy);
      cairo_matrix_t m;
      // The diagonal terms are enough: the world transform is the identity in compatible mode,
      // which SetGraphicsMode and SetWorldTransform see to, so l2d holds no rotation.
      cairo_matrix_init(&m, std::abs(l2d.xx), 0, 0, std::abs(l2d.yy), dx, dy);
      m = Then(m, base);
      cairo_set_matrix(cr, &m);
    }
    // Escapement counts tenths of a degree counterclockwise, while Cairo turns clockwise on a
    // y-down page, hence the minus: 900 gives −π/2, text running upwards.
    if (lf.lfEscapement != 0) cairo_rotate(cr, -lf.lfEscapement * kPi / 1800.0);
  }

  // Draws one line with its top-left at (x, y) + (ox, oy) in the turned frame of (x, y).
  void DrawLine(double x, double y, double ox, double oy, const std::wstring& text, bool tabs, double tabWidth) {
    const gdi::FontData* fd = Font();
    if (!fd || !CanDraw()) return;
    const LOGFONTW& lf = fd->lf;
    const FontMetricsF fm = Metrics(lf);
    const double em = GetTextMeasurer().EmSize(lf);
    // Must come before the matrix is set, because a clip rebuilt here restores the Cairo state and
    // sets base.
    EnsureClip();
    TextMatrix(x, y, lf);
    cairo_translate(cr, ox, oy);
    if (st.bkMode == OPAQUE) {
      const double w = LineWidth(lf, text, tabs, tabWidth);
      COLORREF bk = st.bkColor;
      SetOperator(bk);
      SetSourceColor(cr, bk);
      cairo_new_path(cr);
      cairo_rectangle(cr, 0, 0, w, fm.Height());
      cairo_fill(cr);
    }
    if (text.empty() || em <= 0) return;
    COLORREF color = st.textColor;
    SetOperator(color);
    SetSourceColor(cr, color);
    const auto show = [&](const std::wstring& seg, double at) {
      if (seg.empty()) return;
      // Looked up only now that the matrix is complete, because the cache picks the scale from it.
      PangoLayout* layout = Layouts().Get(cr, lf, em, ToUtf8(seg));
      const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
      // Pango places a layout by its top. The difference puts its baseline at the measurer's
      // ascent, so the line sits where the layout code expects it even when the two ascents
      // differ.
      cairo_move_to(cr, at, fm.ascent - baseline);
      pango_cairo_show_layout(cr, layout);
      // Underline and strike-out are drawn here in the text's own frame: Pango sizes its
      // lines for the font as laid out, before the mapping shrinks it, so a small print
      // scale made them thick bars running into the next line.
      if (lf.lfUnderline || lf.lfStrikeOut) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double width = static_cast<double>(logical.width) / PANGO_SCALE;
        const double thickness = em * 0.07;
        cairo_new_path(cr);
        // At an em of 20 the underline is 1.4 thick and starts 2 below the baseline; the
        // strike-out is centred 5.2 above it.
        if (lf.lfUnderline) cairo_rectangle(cr, at, fm.ascent + em * 0.1, width, thickness);
        if (lf.lfStrikeOut) cairo_rectangle(cr, at, fm.ascent - em * 0.26 - thickness / 2, width, thickness);
        cairo_fill(cr);
      }
    };
    if (tabs && text.find(L'\t') != std::wstring::npos) {
      size_t start = 0;
      double at = 0;
      while (true) {
        const size_t tab = text.find(L'\t', start);
        const std::wstring seg = text.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start);
        show(seg, at);
        if (tab == std::wstring::npos) break;
        at += GetTextMeasurer().Width(lf, seg);
        at = tabWidth > 0 ? (std::floor(at / tabWidth + 1e-9) + 1) * tabWidth : at;
        start = tab + 1;
      }
    } else {
      std::wstring plain = text;
      std::replace(plain.begin(), plain.end(), L'\t', L' ');
      show(plain, 0);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }

  // lines and widths run in parallel, one width for each line; the sizes are in logical units.
  struct TextLayout {
    std::vector<std::wstring> lines;
    std::vector<double> widths;
    double lineHeight = 0;
    double maxWidth = 0;
  };

  // Splits text into the lines that DrawText paints and LayoutText reports, in four steps:
  // prefixes, paragraphs, word breaks, ellipsis. It paints nothing and needs no Cairo context. A
  // missing font or an empty text gives no lines.
  TextLayout Layout(const std::wstring& input, const RECT& r, UINT fmt) {
    TextLayout out;
    const gdi::FontData* fd = Font();
    if (!fd) return out;
    const LOGFONTW& lf = fd->lf;
    ITextMeasurer& m = GetTextMeasurer();
    const FontMetricsF fm = m.Metrics(lf);
    out.lineHeight = fm.Height();
    const bool tabs = (fmt & DT_EXPANDTABS) != 0;
    const double tabWidth = 8 * fm.aveCharWidth;
    std::wstring text = (fmt & DT_NOPREFIX) ? input : StripPrefixes(input);
    if (text.empty()) return out;
    const double maxW = static_cast<double>(r.right - r.left);

    std::vector<std::wstring> paragraphs;
    if (fmt & DT_SINGLELINE) {
      for (wchar_t& c : text)
        if (c == L'\r' || c == L'\n') c = L' ';
      paragraphs.push_back(text);
    } else {
      std::wstring cur;
      for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
          // CR LF is one break, and so is a lone CR or LF: "a\r\n\nb" gives "a", an empty line and
          // "b".
          if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
          paragraphs.push_back(cur);
          cur.clear();
        } else {
          cur.push_back(c);
        }
      }
      if (!cur.empty()) paragraphs.push_back(cur);
    }
    const auto width = [&](const std::wstring& s) { return LineWidth(lf, s, tabs, tabWidth); };
    for (const std::wstring& para : paragraphs) {
      if (!(fmt & DT_WORDBREAK) || (fmt & DT_SINGLELINE) || width(para) <= maxW) {
        out.lines.push_back(para);
        continue;
      }
      // Greedy breaking at blanks; a word longer than the line stays whole.
      std::wstring line;
      size_t i = 0;
      while (i < para.size()) {
        // From i to j are blanks, from j to k is the next word. With room for five characters of
        // equal width, "aa bb cc" grows to "aa bb"; " cc" no longer fits, so "aa bb" is put out
        // and "cc" starts the next line without its blank.
        size_t j = i;
        while (j < para.size() && para[j] == L' ') ++j;
        size_t k = j;
        while (k < para.size() && para[k] != L' ') ++k;
        const std::wstring candidate = line + para.substr(i, k - i);
        if (!line.empty() && width(candidate) > maxW) {
          out.lines.push_back(line);
          line = para.substr(j, k - j);
        } else {
          line = candidate;
        }
        i = k;
      }
      out.lines.push_back(line);
    }
    if (fmt & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
      for (std::wstring& line : out.lines) {
        if (width(line) <= maxW) continue;
        // The three ellipsis flags have the same effect here, a cut at the end. Characters go one
        // by one until the rest fits together with the dots; if not even the dots fit, they alone
        // remain.
        std::wstring cut = line;
        while (!cut.empty() && width(cut + L"...") > maxW) cut.pop_back();
        line = cut + L"...";
      }
    }
    for (const std::wstring& line : out.lines) {
      const double w = width(line);
      out.widths.push_back(w);
      out.maxWidth = std::max(out.maxWidth, w);
    }
    return out;
  }

  // Vertical placement works for a single line only; other text starts at the top. A rectangle
  // from 10 to 50 with a line height of 16 and DT_VCENTER gives 10 + (40 − 16) / 2 = 22.
  static double FirstLineTop(const TextLayout& tl, const RECT& r, UINT fmt) {
    if (fmt & DT_SINGLELINE) {
      if (fmt & DT_VCENTER) return r.top + (r.bottom - r.top - tl.lineHeight) / 2;
      if (fmt & DT_BOTTOM) return r.bottom - tl.lineHeight;
    }
    return r.top;
  }

  static double LineLeft(const TextLayout& tl, size_t i, const RECT& r, UINT fmt) {
    if (fmt & DT_CENTER) return r.left + (r.right - r.left - tl.widths[i]) / 2;
    if (fmt & DT_RIGHT) return r.right - tl.widths[i];
    return r.left;
  }

  int DrawTextImpl(const std::wstring& text, RECT* r, UINT fmt) {
    if (!r) return 0;
    const gdi::FontData* fd = Font();
    if (!fd) return 0;
    TextLayout tl = Layout(text, *r, fmt);
    const double total = tl.lineHeight * static_cast<double>(tl.lines.size());
    // Only measures: left and top stay, right and bottom move to fit the text. This stands before
    // the test for lines, so an empty text still gets its answer, a rectangle of no size.
    if (fmt & DT_CALCRECT) {
      r->right = r->left + RoundL(tl.maxWidth);
      r->bottom = r->top + RoundL(total);
      return RoundL(total);
    }
    if (tl.lines.empty()) return 0;
    const double y0 = FirstLineTop(tl, *r, fmt);
    // Text is not added to a path; the height is returned as if it had been drawn.
    if (inPath || !CanDraw()) return RoundL(y0 - r->top + total);
    const bool clip = !(fmt & DT_NOCLIP);
    if (clip) {
      // Settled before cairo_save: a clip change left for DrawLine to apply would make its restore
      // pop the state saved here and lose the rectangle's clip.
      EnsureClip();
      cairo_save(cr);
      cairo_set_matrix(cr, &l2s);
      cairo_new_path(cr);
      cairo_rectangle(cr, r->left, r->top, r->right - r->left, r->bottom - r->top);
      cairo_clip(cr);
    }
    const FontMetricsF fm = Metrics(fd->lf);
    const bool tabs = (fmt & DT_EXPANDTABS) != 0;
    for (size_t i = 0; i < tl.lines.size(); ++i)
      DrawLine(LineLeft(tl, i, *r, fmt), y0 + tl.lineHeight * static_cast<double>(i), 0, 0, tl.lines[i], tabs,
               8 * fm.aveCharWidth);
    if (clip) cairo_restore(cr);
    return RoundL(y0 - r->top + total);
  }

  void TextOutImpl(int x, int y, const std::wstring& text) {
    const gdi::FontData* fd = Font();
    if (!fd || inPath) return;
    const FontMetricsF fm = Metrics(fd->lf);
    const double w = GetTextMeasurer().Width(fd->lf, text);
    double ox = 0, oy = 0;
    // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the masked
    // value is compared as a whole instead of testing single bits.
    const UINT h = st.textAlign & (TA_CENTER);
    if (h == TA_CENTER) ox = -w / 2;
    else if (h == TA_RIGHT) ox = -w;
    const UINT v = st.textAlign & TA_BASELINE;
    if (v == TA_BASELINE) oy = -fm.ascent;
    else if (v == TA_BOTTOM) oy = -fm.Height();
    // The offsets go in apart from (x, y), so that they apply after the turn by the escapement:
    // aligned text pivots on its reference point.
    DrawLine(x, y, ox, oy, text, false, 0);
  }

  // ---- block copies

  cairo_surface_t* Target() const { return cr ? cairo_get_target(cr) : nullptr; }

  // Maps two opposite corners only. Under a mirrored axis x1 comes out below x0, so callers sort
  // the corners or use the sign.
  void DeviceRect(int x, int y, int w, int h, double& x0, double& y0, double& x1, double& y1) {
    Update();
    x0 = x;
    y0 = y;
    x1 = x + w;
    y1 = y + h;
    cairo_matrix_transform_point(&l2d, &x0, &y0);
    cairo_matrix_transform_point(&l2d, &x1, &y1);
  }
};

// ---------------------------------------------------------------------------

CDC::CDC() : m_impl(std::make_unique<Impl>(this)) {}

CDC::CDC(cairo_t* cr, const CDeviceCaps& caps) : m_impl(std::make_unique<Impl>(this)) {
  m_impl->caps = caps;
  m_impl->Attach(cr);
}

CDC::~CDC() = default;

// Callers test m_recording first, so no argument list is built while recording is off. Many calls
// are recorded ahead of their argument checks, so a log can hold calls that then failed.
void CDC::Rec(const char* op, std::initializer_list<double> args, const std::wstring& text) {
  OnRecord(DCRecord{op, std::vector<double>(args), text});
}

void CDC::RecPoints(const char* op, const POINT* pts, int count, std::initializer_list<double> head) {
  DCRecord r{op, std::vector<double>(head), std::wstring()};
  for (int i = 0; pts && i < count; ++i) {
    r.args.push_back(pts[i].x);
    r.args.push_back(pts[i].y);
  }
  OnRecord(std::move(r));
}

void CDC::SetRendering(bool on) { m_impl->render = on; }

const void* CDC::GetSafeHdc() const {
  // A non-null value says that the context is in use. It is the address of Impl, good for a test
  // against null and not as a handle for other calls.
  return (m_impl->cr || m_impl->memory) ? static_cast<const void*>(m_impl.get()) : nullptr;
}

cairo_t* CDC::GetCairo() const { return m_impl->cr; }

const CDeviceCaps& CDC::GetCaps() const { return m_impl->caps; }

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  if (m_recording) Rec("CreateCompatibleDC", {});
  m_impl->Detach();
  m_impl->ResetState();
  CDeviceCaps caps;
  if (dc) caps = dc->GetCaps();
  // A memory context has a 1 × 1 device until a bitmap is selected, and no Cairo context yet, so
  // drawing does nothing. The resolution comes from dc; its size, offsets and printing flag do
  // not.
  caps.width = caps.height = caps.physWidth = caps.physHeight = 1;
  caps.offsetX = caps.offsetY = 0;
  caps.printing = false;
  caps.pixelSnap = true;
  m_impl->caps = caps;
  m_impl->memory = true;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  m_impl->Detach();
  m_impl->memory = false;
  m_impl->ResetState();
  return TRUE;
}

// ---- state

int CDC::SaveDC() {
  if (m_recording) Rec("SaveDC", {});
  // The number returned is the depth of the stack after the push, counted from 1, and is what
  // RestoreDC takes. A recorded path and the device caps are not saved.
  m_impl->saved.push_back(m_impl->st);
  return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
  if (m_recording) Rec("RestoreDC", {static_cast<double>(savedDC)});
  auto& saved = m_impl->saved;
  const int n = static_cast<int>(saved.size());
  // Negative numbers count back from the top: with three states saved, −1 is state 3 and −3 is
  // state 1. Zero is refused.
  const int index = savedDC < 0 ? n + savedDC + 1 : savedDC;
  if (index < 1 || index > n) return FALSE;
  const SlotRef bitmapBefore = m_impl->st.slots[kBitmap];
  m_impl->st = saved[static_cast<size_t>(index - 1)];
  saved.resize(static_cast<size_t>(index - 1));
  m_impl->dirty = true;
  // The bitmap is the device of a memory context, so bringing back another one needs a new Cairo
  // context on its surface. Attach marks the clip invalid, so that the restored clip is applied to
  // the new context.
  if (m_impl->memory && m_impl->st.slots[kBitmap].data != bitmapBefore.data) {
    const auto* b = static_cast<const gdi::BitmapData*>(m_impl->st.slots[kBitmap].data.get());
    CDeviceCaps caps = m_impl->caps;
    m_impl->Detach();
    if (b) {
      cairo_t* c = cairo_create(b->surface);
      m_impl->Attach(c);
      cairo_destroy(c);
      caps.width = caps.physWidth = b->width;
      caps.height = caps.physHeight = b->height;
    }
    m_impl->caps = caps;
  }
  return TRUE;
}

// Puts an object into a slot and returns what was there before, so that the caller can select it
// back later. Null means that nothing was changed or that the slot was empty, as with the first
// bitmap.
CGdiObject* CDC::Select(int slot, CGdiObject* object) {
  if (!object || !object->GetData()) return nullptr;
  SlotRef& s = m_impl->st.slots[slot];
  const SlotRef previous = s;
  if (slot == kBitmap) {
    // Only memory contexts take a bitmap; the bitmap becomes their device.
    if (!m_impl->memory) return nullptr;
    const auto* b = static_cast<const gdi::BitmapData*>(object->GetData().get());
    m_impl->Detach();
    cairo_t* c = cairo_create(b->surface);
    m_impl->Attach(c);
    cairo_destroy(c);
    m_impl->caps.width = m_impl->caps.physWidth = b->width;
    m_impl->caps.height = m_impl->caps.physHeight = b->height;
  }
  s = SlotRef{object->GetData(), object->GetLifeToken()};
  if (!previous.data) return nullptr;
  CGdiObject* owner = previous.owner ? *previous.owner : nullptr;
  if (owner && owner->GetData() == previous.data) return owner;
  auto& w = m_impl->wrappers[previous.data.get()];
  if (!w) {
    // The wrapper must be of the class that fits the kind, because the SelectObject overloads cast
    // the result down to it.
    switch (previous.data->kind) {
      case gdi::Kind::Pen: w = std::make_unique<CPen>(); break;
      case gdi::Kind::Brush: w = std::make_unique<CBrush>(); break;
      case gdi::Kind::Font: w = std::make_unique<CFont>(); break;
      case gdi::Kind::Bitmap: w = std::make_unique<CBitmap>(); break;
      default: w = std::make_unique<CGdiObject>(); break;
    }
    w->AttachData(previous.data);
  }
  return w.get();
}

CPen* CDC::SelectObject(CPen* pen) {
  if (m_recording && pen && pen->Pen()) {
    const gdi::PenData* p = pen->Pen();
    DCRecord r{"SelectPen", {static_cast<double>(p->style), static_cast<double>(p->width), static_cast<double>(p->color)}, {}};
    for (DWORD d : p->userStyle) r.args.push_back(d);
    OnRecord(std::move(r));
  }
  return static_cast<CPen*>(Select(kPen, pen));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (m_recording && brush && brush->Brush()) {
    const gdi::BrushData* b = brush->Brush();
    Rec("SelectBrush", {static_cast<double>(b->style), static_cast<double>(b->color), static_cast<double>(b->hatch)});
  }
  return static_cast<CBrush*>(Select(kBrush, brush));
}

CFont* CDC::SelectObject(CFont* font) {
  if (m_recording && font && font->Font()) {
    const LOGFONTW& lf = font->Font()->lf;
    Rec("SelectFont",
        {static_cast<double>(lf.lfHeight), static_cast<double>(lf.lfWeight), static_cast<double>(lf.lfItalic),
         static_cast<double>(lf.lfUnderline), static_cast<double>(lf.lfEscapement)},
        std::wstring(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE)));
  }
  return static_cast<CFont*>(Select(kFont, font));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (m_recording && bitmap && bitmap->Bitmap())
    Rec("SelectBitmap", {static_cast<double>(bitmap->Bitmap()->width), static_cast<double>(bitmap->Bitmap()->height)});
  return static_cast<CBitmap*>(Select(kBitmap, bitmap));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object || !object->GetData()) return nullptr;
  switch (object->GetData()->kind) {
    case gdi::Kind::Pen: return SelectObject(static_cast<CPen*>(object));
    case gdi::Kind::Brush: return SelectObject(static_cast<CBrush*>(object));
    case gdi::Kind::Font: return SelectObject(static_cast<CFont*>(object));
    case gdi::Kind::Bitmap: return SelectObject(static_cast<CBitmap*>(object));
    default: return nullptr;
  }
}

CGdiObject* CDC::SelectStockObject(int index) {
  if (m_recording) Rec("SelectStockObject", {static_cast<double>(index)});
  CGdiObject* stock = GetStockGdiObject(index);
  if (!stock) return nullptr;
  switch (stock->GetData()->kind) {
    case gdi::Kind::Pen: return Select(kPen, stock);
    case gdi::Kind::Brush: return Select(kBrush, stock);
    case gdi::Kind::Font: return Select(kFont, stock);
    default: return nullptr;
  }
}

CPen* CDC::GetCurrentPen() { return m_impl->Current<CPen>(kPen); }
CBrush* CDC::GetCurrentBrush() { return m_impl->Current<CBrush>(kBrush); }
CFont* CDC::GetCurrentFont() { return m_impl->Current<CFont>(kFont); }
CBitmap* CDC::GetCurrentBitmap() { return m_impl->Current<CBitmap>(kBitmap); }

COLORREF CDC::SetTextColor(COLORREF color) {
  if (m_recording) Rec("SetTextColor", {static_cast<double>(color)});
  // The top byte is dropped, so flags carried in a COLORREF do not stay in the state.
  return std::exchange(m_impl->st.textColor, color & 0xFFFFFF);
}
COLORREF CDC::GetTextColor() const { return m_impl->st.textColor; }

COLORREF CDC::SetBkColor(COLORREF color) {
  if (m_recording) Rec("SetBkColor", {static_cast<double>(color)});
  return std::exchange(m_impl->st.bkColor, color & 0xFFFFFF);
}
COLORREF CDC::GetBkColor() const { return m_impl->st.bkColor; }

int CDC::SetBkMode(int mode) {
  if (m_recording) Rec("SetBkMode", {static_cast<double>(mode)});
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(m_impl->st.bkMode, mode);
}
int CDC::GetBkMode() const { return m_impl->st.bkMode; }

UINT CDC::SetTextAlign(UINT flags) {
  if (m_recording) Rec("SetTextAlign", {static_cast<double>(flags)});
  return std::exchange(m_impl->st.textAlign, flags);
}
UINT CDC::GetTextAlign() const { return m_impl->st.textAlign; }

int CDC::SetPolyFillMode(int mode) {
  if (m_recording) Rec("SetPolyFillMode", {static_cast<double>(mode)});
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return std::exchange(m_impl->st.polyFill, mode);
}
int CDC::GetPolyFillMode() const { return m_impl->st.polyFill; }

int CDC::SetROP2(int mode) {
  if (m_recording) Rec("SetROP2", {static_cast<double>(mode)});
  if (mode < 1 || mode > 16) return 0;
  return std::exchange(m_impl->st.rop2, mode);
}
int CDC::GetROP2() const { return m_impl->st.rop2; }

CPoint CDC::SetBrushOrg(int x, int y) {
  if (m_recording) Rec("SetBrushOrg", {static_cast<double>(x), static_cast<double>(y)});
  return CPoint(std::exchange(m_impl->st.brushOrg, POINT{x, y}));
}
CPoint CDC::GetBrushOrg() const { return CPoint(m_impl->st.brushOrg); }

// ---- transforms

int CDC::SetGraphicsMode(int mode) {
  if (m_recording) Rec("SetGraphicsMode", {static_cast<double>(mode)});
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
  if (mode == GM_COMPATIBLE && !IsIdentity(m_impl->st.world)) return 0;
  return std::exchange(m_impl->st.graphicsMode, mode);
}
int CDC::GetGraphicsMode() const { return m_impl->st.graphicsMode; }

BOOL CDC::SetWorldTransform(const XFORM* xf) {
  if (m_recording && xf) Rec("SetWorldTransform", {xf->eM11, xf->eM12, xf->eM21, xf->eM22, xf->eDx, xf->eDy});
  if (!xf || m_impl->st.graphicsMode != GM_ADVANCED) return FALSE;
  const cairo_matrix_t m = FromXForm(*xf);
  if (!Usable(m)) return FALSE;
  m_impl->st.world = m;
  m_impl->dirty = true;
  return TRUE;
}

BOOL CDC::GetWorldTransform(XFORM* xf) const {
  if (!xf) return FALSE;
  *xf = ToXForm(m_impl->st.world);
  return TRUE;
}

BOOL CDC::ModifyWorldTransform(const XFORM* xf, DWORD mode) {
  if (m_recording) {
    if (xf) Rec("ModifyWorldTransform", {xf->eM11, xf->eM12, xf->eM21, xf->eM22, xf->eDx, xf->eDy, static_cast<double>(mode)});
    else Rec("ModifyWorldTransform", {static_cast<double>(mode)});
  }
  if (m_impl->st.graphicsMode != GM_ADVANCED) return FALSE;
  cairo_matrix_t m;
  switch (mode) {
    case MWT_IDENTITY: cairo_matrix_init_identity(&m); break;
    case MWT_LEFTMULTIPLY:
      if (!xf) return FALSE;
      // With a world scale of 2 and an xf that moves by 10, the left product maps x to (x + 10)·2
      // and the right one to 2x + 10.
      m = Then(FromXForm(*xf), m_impl->st.world);
      break;
    case MWT_RIGHTMULTIPLY:
      if (!xf) return FALSE;
      m = Then(m_impl->st.world, FromXForm(*xf));
      break;
    default: return FALSE;
  }
  if (!Usable(m)) return FALSE;
  m_impl->st.world = m;
  m_impl->dirty = true;
  return TRUE;
}

int CDC::SetMapMode(int mode) {
  if (m_recording) Rec("SetMapMode", {static_cast<double>(mode)});
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  State& s = m_impl->st;
  const int previous = s.mapMode;
  // Isotropic mode entered from MM_TEXT or a fixed mode starts from the MM_LOMETRIC extents;
  // entered from anisotropic mode it keeps the extents and only evens them out. Anisotropic mode
  // takes over the extents as they are.
  if (mode == MM_ISOTROPIC && previous != MM_ISOTROPIC && previous != MM_ANISOTROPIC) m_impl->FixedExtents(MM_LOMETRIC);
  else if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) m_impl->FixedExtents(mode);
  s.mapMode = mode;
  m_impl->Isotropic();
  m_impl->dirty = true;
  return previous;
}
int CDC::GetMapMode() const { return m_impl->st.mapMode; }

CSize CDC::SetWindowExt(int cx, int cy) {
  if (m_recording) Rec("SetWindowExt", {static_cast<double>(cx), static_cast<double>(cy)});
  State& s = m_impl->st;
  const CSize previous(s.wExt);
  // Extents can be set only in the two free modes, and a zero is refused because it would leave no
  // usable scale; the value returned is then the one still in force.
  if ((s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) || cx == 0 || cy == 0) return previous;
  s.wExt = SIZE{cx, cy};
  // In isotropic mode the window extent should be set before the viewport extent: the viewport is
  // stored already shrunk, so a later window extent cannot bring back the size first asked for.
  m_impl->Isotropic();
  m_impl->dirty = true;
  return previous;
}
CSize CDC::GetWindowExt() const { return CSize(m_impl->st.wExt); }

CSize CDC::SetViewportExt(int cx, int cy) {
  if (m_recording) Rec("SetViewportExt", {static_cast<double>(cx), static_cast<double>(cy)});
  State& s = m_impl->st;
  const CSize previous(s.vExt);
  if ((s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) || cx == 0 || cy == 0) return previous;
  s.vExt = SIZE{cx, cy};
  m_impl->Isotropic();
  m_impl->dirty = true;
  return previous;
}
CSize CDC::GetViewportExt() const { return CSize(m_impl->st.vExt); }

CPoint CDC::SetWindowOrg(int x, int y) {
  if (m_recording) Rec("SetWindowOrg", {static_cast<double>(x), static_cast<double>(y)});
  m_impl->dirty = true;
  return CPoint(std::exchange(m_impl->st.wOrg, POINT{x, y}));
}
CPoint CDC::GetWindowOrg() const { return CPoint(m_impl->st.wOrg); }

CPoint CDC::SetViewportOrg(int x, int y) {
  if (m_recording) Rec("SetViewportOrg", {static_cast<double>(x), static_cast<double>(y)});
  m_impl->dirty = true;
  return CPoint(std::exchange(m_impl->st.vOrg, POINT{x, y}));
}
CPoint CDC::GetViewportOrg() const { return CPoint(m_impl->st.vOrg); }

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  if (m_recording) Rec("OffsetWindowOrg", {static_cast<double>(dx), static_cast<double>(dy)});
  POINT& o = m_impl->st.wOrg;
  const CPoint previous(o);
  o.x += dx;
  o.y += dy;
  m_impl->dirty = true;
  return previous;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  if (m_recording) Rec("OffsetViewportOrg", {static_cast<double>(dx), static_cast<double>(dy)});
  POINT& o = m_impl->st.vOrg;
  const CPoint previous(o);
  o.x += dx;
  o.y += dy;
  m_impl->dirty = true;
  return previous;
}

XFORM CDC::GetLogicalToDevice() const { return ToXForm(m_impl->L2D()); }

void CDC::DPtoLP(LPPOINT points, int count) const {
  for (int i = 0; points && i < count; ++i) {
    double x = points[i].x, y = points[i].y;
    if (!m_impl->ToLogical(x, y)) return;
    points[i] = POINT{RoundL(x), RoundL(y)};
  }
}

void CDC::DPtoLP(RECT* r) const {
  if (!r) return;
  // The two corners are mapped and not sorted, so in a mode with y upwards top can come out
  // greater than bottom.
  POINT p[2] = {{r->left, r->top}, {r->right, r->bottom}};
  DPtoLP(p, 2);
  *r = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
}

void CDC::DPtoLP(SIZE* s) const {
  if (!s) return;
  // The difference of two mapped points cancels the origins. In MM_LOMETRIC at 96 dpi a size of 96
  // × 96 pixels gives 254 × −254.
  POINT p[2] = {{0, 0}, {s->cx, s->cy}};
  DPtoLP(p, 2);
  *s = SIZE{p[1].x - p[0].x, p[1].y - p[0].y};
}

void CDC::LPtoDP(LPPOINT points, int count) const {
  const cairo_matrix_t& m = m_impl->L2D();
  for (int i = 0; points && i < count; ++i) {
    double x = points[i].x, y = points[i].y;
    cairo_matrix_transform_point(&m, &x, &y);
    points[i] = POINT{RoundL(x), RoundL(y)};
  }
}

void CDC::LPtoDP(RECT* r) const {
  if (!r) return;
  POINT p[2] = {{r->left, r->top}, {r->right, r->bottom}};
  LPtoDP(p, 2);
  *r = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
}

void CDC::LPtoDP(SIZE* s) const {
  if (!s) return;
  POINT p[2] = {{0, 0}, {s->cx, s->cy}};
  LPtoDP(p, 2);
  *s = SIZE{p[1].x - p[0].x, p[1].y - p[0].y};
}

int CDC::GetDeviceCaps(int index) const {
  const CDeviceCaps& c = m_impl->caps;
  switch (index) {
    case TECHNOLOGY: return c.printing ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE: return c.dpiX > 0 ? RoundL(c.width * 25.4 / c.dpiX) : 0;
    case VERTSIZE: return c.dpiY > 0 ? RoundL(c.height * 25.4 / c.dpiY) : 0;
    case HORZRES: return c.width;
    case VERTRES: return c.height;
    case BITSPIXEL: return c.bitsPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX: return c.dpiX;
    case LOGPIXELSY: return c.dpiY;
    case PHYSICALWIDTH: return c.printing ? (c.physWidth ? c.physWidth : c.width) : 0;
    case PHYSICALHEIGHT: return c.printing ? (c.physHeight ? c.physHeight : c.height) : 0;
    case PHYSICALOFFSETX: return c.printing ? c.offsetX : 0;
    case PHYSICALOFFSETY: return c.printing ? c.offsetY : 0;
    default: return 0;
  }
}

BOOL CDC::IsPrinting() const { return m_impl->caps.printing ? TRUE : FALSE; }

// ---- lines and shapes

CPoint CDC::MoveTo(int x, int y) {
  if (m_recording) Rec("MoveTo", {static_cast<double>(x), static_cast<double>(y)});
  const CPoint previous(m_impl->st.cur);
  // Adds nothing to an open path; the next LineTo compares this position with the last recorded
  // point and starts a new figure if they differ.
  m_impl->st.cur = POINT{x, y};
  return previous;
}

CPoint CDC::GetCurrentPosition() const { return CPoint(m_impl->st.cur); }

BOOL CDC::LineTo(int x, int y) {
  if (m_recording) Rec("LineTo", {static_cast<double>(x), static_cast<double>(y)});
  Impl& I = *m_impl;
  PathBuilder b(I.L2D());
  if (I.inPath) I.PathStartAtCurrent(b);
  else b.MoveTo(I.st.cur.x, I.st.cur.y);
  b.LineTo(x, y);
  I.st.cur = POINT{x, y};
  I.Output(std::move(b.Path()), false, true);
  return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
  if (m_recording) RecPoints("Polyline", points, count);
  if (!points || count < 2) return FALSE;
  PathBuilder b(m_impl->L2D());
  b.MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) b.LineTo(points[i].x, points[i].y);
  m_impl->Output(std::move(b.Path()), false, true);
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
  if (m_recording) RecPoints("Polygon", points, count);
  if (!points || count < 2) return FALSE;
  PathBuilder b(m_impl->L2D());
  b.MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) b.LineTo(points[i].x, points[i].y);
  b.Close();
  m_impl->Output(std::move(b.Path()), true, true);
  return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygons) {
  if (m_recording) {
    int total = 0;
    for (int i = 0; counts && i < polygons; ++i) total += counts[i];
    RecPoints("PolyPolygon", points, total, {static_cast<double>(polygons)});
  }
  if (!points || !counts || polygons < 1) return FALSE;
  PathBuilder b(m_impl->L2D());
  const POINT* p = points;
  for (int k = 0; k < polygons; ++k) {
    // The counts are checked while the path is built, but painting waits for Output, so a bad
    // count leaves nothing half drawn.
    if (counts[k] < 2) return FALSE;
    b.MoveTo(p[0].x, p[0].y);
    for (int i = 1; i < counts[k]; ++i) b.LineTo(p[i].x, p[i].y);
    b.Close();
    p += counts[k];
  }
  // The polygons form one path, so the fill mode works across them: with ALTERNATE a small one
  // inside a large one becomes a hole.
  m_impl->Output(std::move(b.Path()), true, true);
  return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count) {
  if (m_recording) RecPoints("PolyBezier", points, count);
  // One start point and three for each curve: 4, 7 or 10 points are accepted, 5 or 6 are not.
  if (!points || count < 4 || (count - 1) % 3 != 0) return FALSE;
  PathBuilder b(m_impl->L2D());
  b.MoveTo(points[0].x, points[0].y);
  for (int i = 1; i + 2 < count; i += 3)
    b.CurveTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
  m_impl->Output(std::move(b.Path()), false, true);
  return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count) {
  if (m_recording) RecPoints("PolyBezierTo", points, count);
  if (!points || count < 3 || count % 3 != 0) return FALSE;
  Impl& I = *m_impl;
  PathBuilder b(I.L2D());
  if (I.inPath) I.PathStartAtCurrent(b);
  else b.MoveTo(I.st.cur.x, I.st.cur.y);
  for (int i = 0; i + 2 < count; i += 3)
    b.CurveTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
  // Unlike PolyBezier and Polyline, this moves the current position, so that figures can be
  // chained.
  I.st.cur = points[count - 1];
  I.Output(std::move(b.Path()), false, true);
  return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
  if (m_recording) Rec("Rectangle", {double(l), double(t), double(r), double(b)});
  PathBuilder p(m_impl->L2D());
  p.MoveTo(l, t);
  p.LineTo(r, t);
  p.LineTo(r, b);
  p.LineTo(l, b);
  p.Close();
  m_impl->Output(std::move(p.Path()), true, true);
  return TRUE;
}

BOOL CDC::RoundRect(int l, int t, int r, int b, int width, int height) {
  if (m_recording) Rec("RoundRect", {double(l), double(t), double(r), double(b), double(width), double(height)});
  const double x0 = std::min(l, r), x1 = std::max(l, r), y0 = std::min(t, b), y1 = std::max(t, b);
  // Width and height are those of the corner ellipse, held to the size of the box: a width of 30
  // on a box 20 wide gives a radius of 10, and the straight edge shrinks to nothing.
  const double rx = std::min<double>(std::abs(width), x1 - x0) / 2, ry = std::min<double>(std::abs(height), y1 - y0) / 2;
  PathBuilder p(m_impl->L2D());
  if (rx <= 0 || ry <= 0) {
    p.MoveTo(x0, y0);
    p.LineTo(x1, y0);
    p.LineTo(x1, y1);
    p.LineTo(x0, y1);
  } else {
    // Counterclockwise as drawn: top edge leftwards, then down the left side.
    p.MoveTo(x1 - rx, y0);
    p.LineTo(x0 + rx, y0);
    p.EllipseArc(x0 + rx, y0 + ry, rx, ry, -kPi / 2, -kPi / 2, false);
    p.LineTo(x0, y1 - ry);
    p.EllipseArc(x0 + rx, y1 - ry, rx, ry, kPi, -kPi / 2, false);
    p.LineTo(x1 - rx, y1);
    p.EllipseArc(x1 - rx, y1 - ry, rx, ry, kPi / 2, -kPi / 2, false);
    p.LineTo(x1, y0 + ry);
    p.EllipseArc(x1 - rx, y0 + ry, rx, ry, 0, -kPi / 2, false);
  }
  p.Close();
  m_impl->Output(std::move(p.Path()), true, true);
  return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
  if (m_recording) Rec("Ellipse", {double(l), double(t), double(r), double(b)});
  PathBuilder p(m_impl->L2D());
  p.EllipseArc((l + r) / 2.0, (t + b) / 2.0, std::abs(r - l) / 2.0, std::abs(b - t) / 2.0, 0, -2 * kPi, true);
  p.Close();
  m_impl->Output(std::move(p.Path()), true, true);
  return TRUE;
}

namespace {
enum class ArcKind { Arc, Chord, Pie };

void BuildArc(PathBuilder& p, ArcKind kind, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
  const double rx = std::abs(r - l) / 2.0, ry = std::abs(b - t) / 2.0;
  // Parameter angles of the points where the rays meet the ellipse.
  const double t1 = std::atan2((y3 - cy) * rx, (x3 - cx) * ry);
  const double t2 = std::atan2((y4 - cy) * rx, (x4 - cx) * ry);
  double sweep = t2 - t1;  // counterclockwise on a y-down page = decreasing angle
  // Keeps the sweep negative and within one turn: 0 to π/2 becomes −3π/2, and two equal rays draw
  // the whole ellipse.
  if (sweep >= -1e-12) sweep -= 2 * kPi;
  if (kind == ArcKind::Pie) {
    p.MoveTo(cx, cy);
    // A pie starts at the centre, so the arc is entered by a line, which is the first radius;
    // closing adds the second.
    p.EllipseArc(cx, cy, rx, ry, t1, sweep, false);
    p.Close();
  } else {
    p.EllipseArc(cx, cy, rx, ry, t1, sweep, true);
    if (kind == ArcKind::Chord) p.Close();
  }
}
}  // namespace

BOOL CDC::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  if (m_recording) Rec("Arc", {double(l), double(t), double(r), double(b), double(x3), double(y3), double(x4), double(y4)});
  PathBuilder p(m_impl->L2D());
  BuildArc(p, ArcKind::Arc, l, t, r, b, x3, y3, x4, y4);
  m_impl->Output(std::move(p.Path()), false, true);
  return TRUE;
}

BOOL CDC::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  if (m_recording) Rec("Chord", {double(l), double(t), double(r), double(b), double(x3), double(y3), double(x4), double(y4)});
  PathBuilder p(m_impl->L2D());
  BuildArc(p, ArcKind::Chord, l, t, r, b, x3, y3, x4, y4);
  m_impl->Output(std::move(p.Path()), true, true);
  return TRUE;
}

BOOL CDC::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  if (m_recording) Rec("Pie", {double(l), double(t), double(r), double(b), double(x3), double(y3), double(x4), double(y4)});
  PathBuilder p(m_impl->L2D());
  BuildArc(p, ArcKind::Pie, l, t, r, b, x3, y3, x4, y4);
  m_impl->Output(std::move(p.Path()), true, true);
  return TRUE;
}

// ---- fills

namespace {
DevPath RectPath(const cairo_matrix_t& l2d, double l, double t, double r, double b) {
  PathBuilder p(l2d);
  p.MoveTo(l, t);
  p.LineTo(r, t);
  p.LineTo(r, b);
  p.LineTo(l, b);
  p.Close();
  return std::move(p.Path());
}
}  // namespace

namespace {
// The outlines of a region as a path, each point through m.
DevPath RegionPath(const CRgn& region, const cairo_matrix_t& m) {
  DevPath p;
  for (const PolylineD& outline : region.GetOutlines()) {
    // Fewer than three points enclose nothing. Skipping them also makes sure that p.back() below
    // belongs to the outline just added.
    if (outline.size() < 3) continue;
    for (size_t i = 0; i < outline.size(); ++i) {
      double x = outline[i].x, y = outline[i].y;
      cairo_matrix_transform_point(&m, &x, &y);
      p.push_back(PathPt{x, y, i == 0 ? PT_MOVETO : PT_LINETO});
    }
    p.back().type |= PT_CLOSEFIGURE;
  }
  return p;
}
}  // namespace

void CDC::FillSolidRect(const RECT* r, COLORREF color) {
  if (!r) return;
  FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  if (m_recording) Rec("FillSolidRect", {double(x), double(y), double(cx), double(cy), double(color)});
  Impl& I = *m_impl;
  // The background colour changes even when nothing can be drawn, and stays changed after the
  // call.
  I.st.bkColor = color & 0xFFFFFF;
  if (!I.CanDraw()) return;
  I.EnsureClip();
  gdi::BrushData solid;
  solid.color = color & 0xFFFFFF;
  // Goes to FillWith and not to Output, so the rectangle is painted at once even while a path is
  // open. FillRect, FillRgn, FrameRect, Draw3dRect and PatBlt do the same.
  I.FillWith(RectPath(I.L2D(), x, y, x + cx, y + cy), &solid, false);
}

void CDC::FillRect(const RECT* r, CBrush* brush) {
  if (m_recording && r) Rec("FillRect", {double(r->left), double(r->top), double(r->right), double(r->bottom)});
  Impl& I = *m_impl;
  if (!r || !brush || !brush->Brush() || !I.CanDraw()) return;
  I.EnsureClip();
  I.FillWith(RectPath(I.L2D(), r->left, r->top, r->right, r->bottom), brush->Brush(), false);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
  if (m_recording) {
    RECT box{0, 0, 0, 0};
    if (region) region->GetRgnBox(&box);
    Rec("FillRgn", {double(box.left), double(box.top), double(box.right), double(box.bottom)});
  }
  Impl& I = *m_impl;
  if (!region || !region->GetSafeHandle() || !brush || !brush->Brush()) return FALSE;
  if (!I.CanDraw()) return TRUE;
  I.EnsureClip();
  // The region's points go through the current mapping here, whereas SelectClipRgn takes them as
  // device units. The region brings its own fill mode, not that of the context.
  I.FillWith(RegionPath(*region, I.L2D()), brush->Brush(), region->GetPolyFillMode() == ALTERNATE);
  return TRUE;
}

void CDC::FrameRect(const RECT* r, CBrush* brush) {
  if (m_recording && r) Rec("FrameRect", {double(r->left), double(r->top), double(r->right), double(r->bottom)});
  Impl& I = *m_impl;
  if (!r || !brush || !brush->Brush() || !I.CanDraw()) return;
  I.EnsureClip();
  const cairo_matrix_t& m = I.L2D();
  const double l = r->left, t = r->top, rr = r->right, b = r->bottom;
  DevPath p = RectPath(m, l, t, rr, b);
  // A second rectangle one logical unit further in; under the even-odd rule only the ring between
  // the two is filled. A 10 × 10 rectangle leaves 8 × 8 free.
  DevPath inner = RectPath(m, l + 1, t + 1, rr - 1, b - 1);
  p.insert(p.end(), inner.begin(), inner.end());
  I.FillWith(p, brush->Brush(), true);
}

void CDC::Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight) {
  if (!r) return;
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  if (m_recording) Rec("Draw3dRect", {double(x), double(y), double(cx), double(cy), double(topLeft), double(bottomRight)});
  Impl& I = *m_impl;
  I.st.bkColor = bottomRight & 0xFFFFFF;
  if (!I.CanDraw()) return;
  I.EnsureClip();
  const cairo_matrix_t& m = I.L2D();
  gdi::BrushData a, b;
  a.color = topLeft & 0xFFFFFF;
  b.color = bottomRight & 0xFFFFFF;
  // The first two strips stop one unit short, so the top right and bottom left corners take the
  // second colour: at x = 0 with cx = 10 the top strip covers 0 to 9 and the right strip 9 to 10.
  I.FillWith(RectPath(m, x, y, x + cx - 1, y + 1), &a, false);
  I.FillWith(RectPath(m, x, y, x + 1, y + cy - 1), &a, false);
  I.FillWith(RectPath(m, x + cx - 1, y, x + cx, y + cy), &b, false);
  I.FillWith(RectPath(m, x, y + cy - 1, x + cx, y + cy), &b, false);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  if (m_recording) Rec("SetPixel", {double(x), double(y), double(color)});
  Impl& I = *m_impl;
  if (!I.CanDraw()) return CLR_INVALID;
  I.EnsureClip();
  double dx = x, dy = y;
  cairo_matrix_transform_point(&I.L2D(), &dx, &dy);
  cairo_new_path(I.cr);
  cairo_set_matrix(I.cr, &I.base);
  cairo_rectangle(I.cr, std::floor(dx), std::floor(dy), 1, 1);
  SetSourceColor(I.cr, color);
  cairo_fill(I.cr);
  return color & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
  Impl& I = *m_impl;
  cairo_surface_t* s = I.Target();
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return CLR_INVALID;
  double dx = x + 0.5, dy = y + 0.5;
  cairo_matrix_transform_point(&I.L2D(), &dx, &dy);
  cairo_matrix_transform_point(&I.base, &dx, &dy);
  // Cairo may still hold drawing back; without the flush the memory could be out of date.
  cairo_surface_flush(s);
  const int px = static_cast<int>(std::floor(dx)), py = static_cast<int>(std::floor(dy));
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const cairo_format_t f = cairo_image_surface_get_format(s);
  if (px < 0 || py < 0 || px >= w || py >= h || (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24)) return CLR_INVALID;
  const unsigned char* data = cairo_image_surface_get_data(s);
  uint32_t v;
  // Cairo keeps a pixel of these formats as one 32-bit word in the machine's byte order, which the
  // shifts below rely on; memcpy reads it without casting the byte pointer.
  std::memcpy(&v, data + py * cairo_image_surface_get_stride(s) + px * 4, 4);
  int a = f == CAIRO_FORMAT_ARGB32 ? static_cast<int>(v >> 24) : 255;
  int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
  if (a > 0 && a < 255) {
    // Cairo stores colours multiplied by alpha: at alpha 128 a stored 64 comes back as 64·255/128
    // = 127. Zero alpha is left out, as it would divide by zero.
    r = r * 255 / a;
    g = g * 255 / a;
    b = b * 255 / a;
  }
  return RGB(r, g, b);
}

// ---- text

int CDC::DrawText(const CString& text, RECT* rect, UINT format) {
  return DrawText(text.GetString(), text.GetLength(), rect, format);
}

int CDC::DrawText(LPCTSTR text, int count, RECT* rect, UINT format) {
  std::wstring s;
  if (text) s = count < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(count));
  if (m_recording && rect)
    Rec("DrawText", {double(rect->left), double(rect->top), double(rect->right), double(rect->bottom), double(format)}, s);
  return m_impl->DrawTextImpl(s, rect, format);
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
  std::wstring s;
  if (text) s = count < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(count));
  if (m_recording) Rec("TextOut", {double(x), double(y)}, s);
  m_impl->TextOutImpl(x, y, s);
  return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* /*dx*/) {
  if (m_recording) {
    if (rect) Rec("ExtTextOut", {double(x), double(y), double(options), double(rect->left), double(rect->top), double(rect->right), double(rect->bottom)}, text.str());
    else Rec("ExtTextOut", {double(x), double(y), double(options)}, text.str());
  }
  Impl& I = *m_impl;
  if (!I.CanDraw() || I.inPath) return TRUE;
  // Settled before the cairo_save below, because TextOutImpl calls EnsureClip again through
  // DrawLine, and a rebuild there would drop the rectangle's clip.
  I.EnsureClip();
  if (rect && (options & ETO_OPAQUE)) {
    gdi::BrushData bk;
    bk.color = I.st.bkColor;
    I.FillWith(RectPath(I.L2D(), rect->left, rect->top, rect->right, rect->bottom), &bk, false);
  }
  const bool clip = rect && (options & ETO_CLIPPED);
  if (clip) {
    cairo_save(I.cr);
    cairo_set_matrix(I.cr, &I.l2s);
    cairo_new_path(I.cr);
    cairo_rectangle(I.cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    cairo_clip(I.cr);
  }
  I.TextOutImpl(x, y, text.str());
  if (clip) cairo_restore(I.cr);
  return TRUE;
}

// Gives the lines at the positions DrawText would use. Both rest on Layout, FirstLineTop and
// LineLeft, so they agree as long as neither gets a placement rule of its own. Nothing is drawn or
// recorded.
std::vector<CDC::TextLine> CDC::LayoutText(const std::wstring& text, const RECT& rect, UINT format) const {
  std::vector<TextLine> out;
  const gdi::FontData* fd = m_impl->Font();
  if (!fd) return out;
  const Impl::TextLayout tl = m_impl->Layout(text, rect, format);
  const double y0 = Impl::FirstLineTop(tl, rect, format);
  const double ascent = GetTextMeasurer().Metrics(fd->lf).ascent;
  for (size_t i = 0; i < tl.lines.size(); ++i)
    out.push_back(TextLine{tl.lines[i], Impl::LineLeft(tl, i, rect, format), y0 + tl.lineHeight * static_cast<double>(i),
                           tl.widths[i], ascent});
  return out;
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  const gdi::FontData* fd = m_impl->Font();
  if (!fd || !text || count == 0) return CSize(0, 0);
  const std::wstring s = count < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(count));
  if (s.empty()) return CSize(0, 0);
  ITextMeasurer& m = GetTextMeasurer();
  return CSize(RoundL(m.Width(fd->lf, s)), RoundL(m.Metrics(fd->lf).Height()));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  const gdi::FontData* fd = m_impl->Font();
  if (!fd || !tm) return FALSE;
  const FontMetricsF fm = GetTextMeasurer().Metrics(fd->lf);
  *tm = TEXTMETRIC{};
  tm->tmAscent = RoundL(fm.ascent);
  tm->tmDescent = RoundL(fm.descent);
  // The sum of the rounded parts, so that ascent plus descent matches the height: 11.5 and 3.5
  // give 12 + 4 = 16, not 15.
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  tm->tmInternalLeading = RoundL(fm.internalLeading);
  tm->tmAveCharWidth = RoundL(fm.aveCharWidth);
  tm->tmMaxCharWidth = RoundL(fm.maxCharWidth);
  tm->tmWeight = fd->lf.lfWeight ? fd->lf.lfWeight : FW_NORMAL;
  tm->tmItalic = fd->lf.lfItalic;
  tm->tmUnderlined = fd->lf.lfUnderline;
  tm->tmStruckOut = fd->lf.lfStrikeOut;
  tm->tmCharSet = fd->lf.lfCharSet;
  return TRUE;
}

// ---- paths

BOOL CDC::BeginPath() {
  if (m_recording) Rec("BeginPath", {});
  // From here until EndPath, figures that go through Output are collected. Starting again throws
  // away an earlier path, finished or not.
  m_impl->inPath = true;
  m_impl->pathReady = false;
  m_impl->path.clear();
  return TRUE;
}

BOOL CDC::EndPath() {
  if (m_recording) Rec("EndPath", {});
  if (!m_impl->inPath) return FALSE;
  m_impl->inPath = false;
  // A path can be stroked, filled, flattened, read or made a clip only once it is finished; with
  // inPath off, figures are painted directly again.
  m_impl->pathReady = true;
  return TRUE;
}

BOOL CDC::AbortPath() {
  if (m_recording) Rec("AbortPath", {});
  m_impl->inPath = false;
  m_impl->pathReady = false;
  m_impl->path.clear();
  return TRUE;
}

BOOL CDC::CloseFigure() {
  if (m_recording) Rec("CloseFigure", {});
  if (!m_impl->inPath || m_impl->path.empty()) return FALSE;
  // The current position stays where it is; the flag alone makes the next LineTo open a new
  // figure.
  m_impl->path.back().type |= PT_CLOSEFIGURE;
  return TRUE;
}

BOOL CDC::StrokePath() {
  if (m_recording) Rec("StrokePath", {});
  Impl& I = *m_impl;
  if (!I.pathReady) return FALSE;
  // The points are in device units already, so a mapping changed since they were recorded alters
  // the pen width and not the shape. The path is used up even when nothing could be drawn.
  I.Stroke(I.path);
  I.path.clear();
  I.pathReady = false;
  return TRUE;
}

BOOL CDC::FillPath() {
  if (m_recording) Rec("FillPath", {});
  Impl& I = *m_impl;
  if (!I.pathReady) return FALSE;
  DevPath closed = I.path;
  I.Fill(closed, I.st.polyFill == ALTERNATE);
  I.path.clear();
  I.pathReady = false;
  return TRUE;
}

BOOL CDC::StrokeAndFillPath() {
  if (m_recording) Rec("StrokeAndFillPath", {});
  Impl& I = *m_impl;
  if (!I.pathReady) return FALSE;
  I.Fill(I.path, I.st.polyFill == ALTERNATE);
  I.Stroke(I.path);
  I.path.clear();
  I.pathReady = false;
  return TRUE;
}

BOOL CDC::FlattenPath() {
  if (m_recording) Rec("FlattenPath", {});
  Impl& I = *m_impl;
  if (!I.pathReady) return FALSE;
  cairo_t* c = ScratchCairo();
  cairo_save(c);
  cairo_identity_matrix(c);
  cairo_set_tolerance(c, 0.1);
  cairo_new_path(c);
  Emit(c, I.path);
  cairo_path_t* flat = cairo_copy_path_flat(c);
  DevPath out;
  // An entry is a header followed by its points, and header.length counts the header too, so it is
  // the step to the next entry.
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t& d = flat->data[i];
    switch (d.header.type) {
      case CAIRO_PATH_MOVE_TO: out.push_back(PathPt{flat->data[i + 1].point.x, flat->data[i + 1].point.y, PT_MOVETO}); break;
      case CAIRO_PATH_LINE_TO: out.push_back(PathPt{flat->data[i + 1].point.x, flat->data[i + 1].point.y, PT_LINETO}); break;
      case CAIRO_PATH_CLOSE_PATH:
        if (!out.empty()) out.back().type |= PT_CLOSEFIGURE;
        break;
      default: break;
    }
  }
  // A closed figure makes Cairo repeat its start as a move; drop those.
  DevPath cleaned;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i].type == PT_MOVETO && i + 1 < out.size() && out[i + 1].type == PT_MOVETO) continue;
    if (out[i].type == PT_MOVETO && i + 1 == out.size()) continue;
    cleaned.push_back(out[i]);
  }
  cairo_path_destroy(flat);
  // The current path is not part of what cairo_save keeps, so it is emptied by hand before the
  // shared context is given back.
  cairo_new_path(c);
  cairo_restore(c);
  I.path = std::move(cleaned);
  return TRUE;
}

int CDC::GetPath(LPPOINT points, BYTE* types, int count) const {
  Impl& I = *m_impl;
  if (!I.pathReady) return -1;
  const int n = static_cast<int>(I.path.size());
  // A count of 0 asks for the number of points, so that the caller can allocate both arrays and
  // call again.
  if (count == 0) return n;
  if (count < n || !points || !types) return -1;
  for (int i = 0; i < n; ++i) {
    double x = I.path[static_cast<size_t>(i)].x, y = I.path[static_cast<size_t>(i)].y;
    I.ToLogical(x, y);
    points[i] = POINT{RoundL(x), RoundL(y)};
    types[i] = I.path[static_cast<size_t>(i)].type;
  }
  return n;
}

BOOL CDC::SelectClipPath(int mode) {
  if (m_recording) Rec("SelectClipPath", {static_cast<double>(mode)});
  Impl& I = *m_impl;
  if (!I.pathReady) return FALSE;
  ClipItem item;
  item.path = I.path;
  // The fill mode of this moment is stored with the clip; a later SetPolyFillMode does not alter
  // it.
  item.evenOdd = I.st.polyFill == ALTERNATE;
  I.path.clear();
  I.pathReady = false;
  switch (mode) {
    case RGN_COPY: I.AddClip(std::move(item), true); return TRUE;
    case RGN_AND: I.AddClip(std::move(item), false); return TRUE;
    case RGN_DIFF:
      item.exclude = true;
      item.evenOdd = true;
      I.AddClip(std::move(item), false);
      return TRUE;
    case RGN_OR:
      // Everything or more is visible already when there is no clip region.
      if (!I.st.clip) return TRUE;
      return FALSE;
    default: return FALSE;
  }
}

// ---- clipping

int CDC::IntersectClipRect(int l, int t, int r, int b) {
  if (m_recording) Rec("IntersectClipRect", {double(l), double(t), double(r), double(b)});
  Impl& I = *m_impl;
  ClipItem item;
  // Fixed in device units under the present mapping, so a later change of the mapping does not
  // move the clip.
  item.path = RectPath(I.L2D(), l, t, r, b);
  I.AddClip(std::move(item), false);
  return I.ClipKind();
}

int CDC::ExcludeClipRect(int l, int t, int r, int b) {
  if (m_recording) Rec("ExcludeClipRect", {double(l), double(t), double(r), double(b)});
  Impl& I = *m_impl;
  ClipItem item;
  item.path = RectPath(I.L2D(), l, t, r, b);
  item.exclude = true;
  item.evenOdd = true;
  I.AddClip(std::move(item), false);
  return I.ClipKind();
}


int CDC::SelectClipRgn(CRgn* region) { return SelectClipRgn(region, RGN_COPY); }

int CDC::SelectClipRgn(CRgn* region, int mode) {
  if (m_recording) {
    RECT box{0, 0, 0, 0};
    if (region) region->GetRgnBox(&box);
    if (region) Rec("SelectClipRgn", {double(box.left), double(box.top), double(box.right), double(box.bottom), double(mode)});
    else Rec("SelectClipRgn", {});
  }
  Impl& I = *m_impl;
  if (!region) {
    if (mode != RGN_COPY) return RGN_ERROR;
    I.st.clip.reset();
    return I.ClipKind();
  }
  if (!region->GetSafeHandle()) return RGN_ERROR;
  ClipItem item;
  cairo_matrix_t identity;
  // Clip regions are in device units, so their points are taken as they are, whatever the mapping.
  cairo_matrix_init_identity(&identity);
  item.path = RegionPath(*region, identity);
  item.evenOdd = region->GetPolyFillMode() == ALTERNATE;
  if (item.path.empty()) {
    // An empty region hides everything.
    item.path = DevPath{{0, 0, PT_MOVETO}, {0, 0, PT_LINETO | PT_CLOSEFIGURE}};
  }
  switch (mode) {
    case RGN_COPY: I.AddClip(std::move(item), true); break;
    case RGN_AND: I.AddClip(std::move(item), false); break;
    case RGN_DIFF:
      if (region->GetOutlines().empty()) return I.ClipKind();
      item.exclude = true;
      item.evenOdd = true;
      I.AddClip(std::move(item), false);
      break;
    default: return RGN_ERROR;
  }
  return I.ClipKind();
}

int CDC::GetClipBox(RECT* rect) const {
  Impl& I = *m_impl;
  if (!rect) return RGN_ERROR;
  double x1, y1, x2, y2;
  if (!I.DeviceClipExtents(x1, y1, x2, y2)) {
    *rect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  I.Update();
  if (!I.usable) {
    *rect = RECT{0, 0, 0, 0};
    return RGN_ERROR;
  }
  cairo_matrix_t inv = I.l2d;
  cairo_matrix_invert(&inv);
  // The four corners are all mapped back, since under a rotation the extremes need not lie on one
  // diagonal.
  double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (int i = 0; i < 4; ++i) {
    cairo_matrix_transform_point(&inv, &xs[i], &ys[i]);
    minX = std::min(minX, xs[i]);
    maxX = std::max(maxX, xs[i]);
    minY = std::min(minY, ys[i]);
    maxY = std::max(maxY, ys[i]);
  }
  // Rounds outwards so that the box holds the whole clip, but lets rounding noise of up to 1e-6
  // pass: 10.0000001 ends at 10 and not at 11.
  const auto lo = [](double v) { return static_cast<LONG>(std::floor(v + 1e-6)); };
  const auto hi = [](double v) { return static_cast<LONG>(std::ceil(v - 1e-6)); };
  RECT r{lo(minX), lo(minY), hi(maxX), hi(maxY)};
  // Axes that the mapping turns round keep their device order, as the platform does.
  if (I.l2d.xy == 0 && I.l2d.yx == 0) {
    if (I.l2d.xx < 0) std::swap(r.left, r.right);
    if (I.l2d.yy < 0) std::swap(r.top, r.bottom);
  }
  *rect = r;
  return I.ClipKind();
}

BOOL CDC::PtVisible(int x, int y) const {
  Impl& I = *m_impl;
  if (!I.cr) return FALSE;
  I.EnsureClip();
  double dx = x, dy = y;
  cairo_matrix_transform_point(&I.L2D(), &dx, &dy);
  cairo_set_matrix(I.cr, &I.base);
  return cairo_in_clip(I.cr, dx + 0.5, dy + 0.5) ? TRUE : FALSE;
}

BOOL CDC::RectVisible(const RECT* r) const {
  if (!r) return FALSE;
  RECT box;
  if (GetClipBox(&box) == NULLREGION) return FALSE;
  // Both are put in order first: GetClipBox returns swapped sides under a mirrored axis, and the
  // intersection needs ordered ones.
  CRect a(box), b(*r);
  a.NormalizeRect();
  b.NormalizeRect();
  CRect c;
  return c.IntersectRect(a, b) ? TRUE : FALSE;
}

// ---- block copies

namespace {
// Stands in for bitwise operations with blend operators. They agree where a source channel is 0 or
// 255: multiply with 255 keeps the target and with 0 clears it, lighten with 0 keeps it and with
// 255 fills it, difference with 255 inverts it. For values between, the results are only similar.
cairo_operator_t BltOperator(DWORD rop) {
  switch (rop) {
    case SRCAND: return CAIRO_OPERATOR_MULTIPLY;
    case SRCPAINT: return CAIRO_OPERATOR_LIGHTEN;
    case SRCINVERT: return CAIRO_OPERATOR_DIFFERENCE;
    default: return CAIRO_OPERATOR_SOURCE;
  }
}
}  // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
  if (m_recording) Rec("BitBlt", {double(x), double(y), double(width), double(height), double(xSrc), double(ySrc), double(rop)});
  if (!src || rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT) return PatBlt(x, y, width, height, rop);
  return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight, DWORD rop) {
  if (m_recording)
    Rec("StretchBlt", {double(x), double(y), double(width), double(height), double(xSrc), double(ySrc), double(srcWidth), double(srcHeight), double(rop)});
  Impl& I = *m_impl;
  if (!src || !I.CanDraw()) return FALSE;
  Impl& S = *src->m_impl;
  cairo_surface_t* ss = S.Target();
  if (!ss) return FALSE;
  double dx0, dy0, dx1, dy1, sx0, sy0, sx1, sy1;
  I.DeviceRect(x, y, width, height, dx0, dy0, dx1, dy1);
  // The two rectangles go through the mapping of their own context. The source is then taken on to
  // surface pixels, while the target stays in device units, because base is set on cr for the
  // painting.
  S.DeviceRect(xSrc, ySrc, srcWidth, srcHeight, sx0, sy0, sx1, sy1);
  // The source's device units are user units of its base matrix.
  cairo_matrix_transform_point(&S.base, &sx0, &sy0);
  cairo_matrix_transform_point(&S.base, &sx1, &sy1);
  if (sx1 == sx0 || sy1 == sy0 || dx1 == dx0 || dy1 == dy0) return FALSE;
  cairo_surface_flush(ss);
  I.EnsureClip();
  cairo_t* c = I.cr;
  cairo_save(c);
  cairo_set_matrix(c, &I.base);
  cairo_new_path(c);
  cairo_rectangle(c, std::min(dx0, dx1), std::min(dy0, dy1), std::abs(dx1 - dx0), std::abs(dy1 - dy0));
  cairo_clip(c);
  cairo_translate(c, dx0, dy0);
  // Stretches source pixels onto the target; a quotient is negative when one side is mirrored,
  // which flips the image. A source from 0 to 10 onto a target from 50 to 30 gives −2, with source
  // pixel 0 starting at 50.
  cairo_scale(c, (dx1 - dx0) / (sx1 - sx0), (dy1 - dy0) / (sy1 - sy0));
  cairo_set_source_surface(c, ss, -sx0, -sy0);
  cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_NEAREST);
  cairo_set_operator(c, BltOperator(rop));
  cairo_paint(c);
  cairo_restore(c);
  return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  if (m_recording) Rec("PatBlt", {double(x), double(y), double(width), double(height), double(rop)});
  Impl& I = *m_impl;
  if (!I.CanDraw()) return FALSE;
  I.EnsureClip();
  const DevPath p = RectPath(I.L2D(), x, y, x + width, y + height);
  gdi::BrushData b;
  switch (rop) {
    case BLACKNESS: b.color = 0; I.FillWith(p, &b, false); break;
    case WHITENESS: b.color = RGB(255, 255, 255); I.FillWith(p, &b, false); break;
    case DSTINVERT: {
      const int saved = I.st.rop2;
      // FillWith takes the raster operation from the state, so R2_NOT is set for this one fill and
      // the former value put back; the brush colour plays no part, as SetOperator replaces it with
      // white.
      I.st.rop2 = R2_NOT;
      I.FillWith(p, &b, false);
      I.st.rop2 = saved;
      break;
    }
    default: I.FillWith(p, I.Brush(), false); break;
  }
  return TRUE;
}

BOOL CDC::DrawSurface(cairo_surface_t* image, const RECT& dest, double opacity) {
  if (m_recording) Rec("DrawSurface", {double(dest.left), double(dest.top), double(dest.right), double(dest.bottom), opacity});
  Impl& I = *m_impl;
  if (!image || !I.CanDraw() || I.inPath) return FALSE;
  if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return FALSE;
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  if (w <= 0 || h <= 0 || dest.right == dest.left || dest.bottom == dest.top) return FALSE;
  I.EnsureClip();
  cairo_t* c = I.cr;
  cairo_save(c);
  // Under l2s the image follows the mapping, rotation included. The scale then makes one unit
  // equal to one image pixel: an image 20 pixels wide in a rectangle 100 wide is scaled by 5.
  cairo_set_matrix(c, &I.l2s);
  cairo_translate(c, dest.left, dest.top);
  cairo_scale(c, static_cast<double>(dest.right - dest.left) / w, static_cast<double>(dest.bottom - dest.top) / h);
  cairo_new_path(c);
  cairo_rectangle(c, 0, 0, w, h);
  cairo_clip(c);
  cairo_set_source_surface(c, image, 0, 0);
  // When the image is scaled, filtering at its border would mix in the transparent outside.
  // Padding repeats the edge pixels instead, and the clip to the image's own size keeps the
  // padding from showing beyond it.
  cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
  if (opacity >= 1.0) cairo_paint(c);
  else cairo_paint_with_alpha(c, std::max(0.0, opacity));
  cairo_restore(c);
  return TRUE;
}
