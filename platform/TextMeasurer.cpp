/*
 * Measures text with Pango at one reference size and scales the results to the font asked for. A
 * call first selects the face through Impl::Remember, then takes its metrics or widths from the
 * caches and measures what is missing. MeasureAhead fills a separate store on a background thread,
 * which KeptRefWidth consults before measuring itself. A fixed-metrics measurer and the
 * process-wide choice of measurer follow at the end.
 */
#include "TextMeasurer.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "CString.h"

namespace textutil {

std::string FamilyOf(const LOGFONTW& font) {
  // The length is bounded by LF_FACESIZE, so a name that fills the whole array needs no
  // terminator.
  std::wstring face(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE));
  if (face.empty()) face = L"Sans";
  return ToUtf8(face);
}

}  // namespace textutil

namespace {

// Fonts are measured at this character height and the results scaled, so that
// measurements are exactly proportional to the size.
constexpr double kRefEm = 1000.0;

// Ratios to the character height, so one entry per face serves every size.
struct FaceMetrics {
  double ascent = 0;  // per unit of character height
  double descent = 0;
  double aveChar = 0;
  double maxChar = 0;
};

}  // namespace

// The widths measured ahead at the reference size, by face key and text.
struct CPangoTextMeasurer::Ahead {
  std::mutex mutex;
  std::unordered_map<std::string, std::unordered_map<std::string, double>> widths;
  std::atomic<bool> stop{false};
  std::thread thread;

  // Joining here keeps the thread from using the members after they are gone. Run checks stop
  // between texts, so the wait lasts at most for the text in hand.
  ~Ahead() {
    stop = true;
    if (thread.joinable()) thread.join();
  }
  bool Find(const std::string& face, const std::string& utf8, double& width) {
    const std::lock_guard<std::mutex> lock(mutex);
    auto texts = widths.find(face);
    if (texts == widths.end()) return false;
    auto it = texts->second.find(utf8);
    if (it == texts->second.end()) return false;
    width = it->second;
    return true;
  }
  void Run(TextsAhead texts);
};

// Pango objects and caches of one thread. Nothing here is locked except the store inside ahead, so
// calls on one measurer must not overlap.
struct CPangoTextMeasurer::Impl {
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  std::map<std::string, FaceMetrics> faces;
  // Owns the descriptions. Their addresses are the keys of widths and are kept in lastDesc, so
  // entries stay until the destructor.
  std::map<std::string, PangoFontDescription*> descriptions;
  // The widths at the reference size, by description and text: a diagram measures the
  // same few references, types and pin names thousands of times. The width kept is the
  // one Pango gave, so a text measures the same with or without it.
  std::unordered_map<const PangoFontDescription*, std::unordered_map<std::string, double>> widths;
  size_t widthsKept = 0;
  static constexpr size_t kMaxWidthsKept = 200000;
  // The face asked for last (most calls repeat it).
  bool lastValid = false;
  LOGFONTW lastFont{};
  PangoFontDescription* lastDesc = nullptr;
  // Points into faces; a std::map does not move its entries when others are added.
  const FaceMetrics* lastFace = nullptr;
  std::string lastKey;
  std::unique_ptr<Ahead> ahead;

  // The height is left out on purpose: everything cached is at the reference size, so fonts
  // differing only in height share it.
  static bool SameFace(const LOGFONTW& a, const LOGFONTW& b) {
    return a.lfWeight == b.lfWeight && (a.lfItalic != 0) == (b.lfItalic != 0) &&
           wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
  }
  // Must run before lastDesc, lastFace or lastKey is used. lastKey is needed because the
  // background thread has descriptions of its own, so its widths can be matched by text key but
  // not by address.
  void Remember(const LOGFONTW& f) {
    if (lastValid && SameFace(f, lastFont)) return;
    lastDesc = Description(f);
    lastFace = &Face(f);
    lastKey = Key(f);
    lastFont = f;
    lastValid = true;
  }

  // Measures with the thread's own font map by default; fontMap is only referenced.
  explicit Impl(PangoFontMap* fontMap = pango_cairo_font_map_get_default()) {
    context = pango_font_map_create_context(fontMap);
    // At 72 units per inch a point is one unit. Hinting and the rounding of glyph positions are
    // switched off below, since either would make widths depend on the size and break the scaling
    // from the reference.
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, opts);
    cairo_font_options_destroy(opts);
    pango_context_set_round_glyph_positions(context, FALSE);
    layout = pango_layout_new(context);
  }
  ~Impl() {
    // Stops and joins the background thread before the rest is torn down.
    ahead.reset();
    for (auto& [k, d] : descriptions) pango_font_description_free(d);
    g_object_unref(layout);
    g_object_unref(context);
  }

  // Gives for example "Sans|400|n". The weight goes in as given, so 0 and 400 have separate
  // entries although Description treats both as 400.
  static std::string Key(const LOGFONTW& f) {
    return textutil::FamilyOf(f) + "|" + std::to_string(f.lfWeight) + "|" + (f.lfItalic ? "i" : "n");
  }

  // The description at the reference size.
  PangoFontDescription* Description(const LOGFONTW& f) {
    const std::string key = Key(f);
    auto it = descriptions.find(key);
    if (it != descriptions.end()) return it->second;
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, textutil::FamilyOf(f).c_str());
    // Zero or less means normal weight; 50 is raised to 100 and 1200 lowered to 1000.
    int weight = f.lfWeight <= 0 ? 400 : std::clamp<int>(f.lfWeight, 100, 1000);
    pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(d, f.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, kRefEm * PANGO_SCALE);
    descriptions.emplace(key, d);
    return d;
  }

  double RefWidth(PangoFontDescription* d, const std::string& utf8) {
    pango_layout_set_font_description(layout, d);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
  }

  // Printable ASCII only: one line, whatever the layout would break or lay out apart.
  static bool IsPlainLine(const std::string& utf8) {
    // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
    // 0x7E). Tabs and line breaks fail too and go to the layout.
    for (const char c : utf8)
      if (c < 0x20 || c > 0x7E) return false;
    return true;
  }
  // The width the layout gives a line of plain characters, shaped without the layout's
  // paragraph work (breaks, lines, iterators): a diagram opened measures thousands of
  // references and numbers found nowhere else.
  double ShapedRefWidth(PangoFontDescription* d, const std::string& utf8) {
    PangoAttrList* attrs = pango_attr_list_new();
    // The context carries no font of its own choosing, so the description travels as an attribute.
    // The list takes over the attribute and frees it with its last reference.
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(d));
    // Itemizing splits the text into runs of one font and script; their widths are added as whole
    // Pango units and divided once at the end.
    GList* items = pango_itemize(context, utf8.data(), 0, static_cast<int>(utf8.size()), attrs, nullptr);
    PangoGlyphString* glyphs = pango_glyph_string_new();
    int width = 0;
    for (GList* l = items; l; l = l->next) {
      auto* item = static_cast<PangoItem*>(l->data);
      pango_shape_full(utf8.data() + item->offset, item->length, utf8.data(), static_cast<int>(utf8.size()),
                       &item->analysis, glyphs);
      width += pango_glyph_string_get_width(glyphs);
    }
    pango_glyph_string_free(glyphs);
    g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
    pango_attr_list_unref(attrs);
    return static_cast<double>(width) / PANGO_SCALE;
  }

  double MeasureRefWidth(PangoFontDescription* d, const std::string& utf8) {
    return IsPlainLine(utf8) ? ShapedRefWidth(d, utf8) : RefWidth(d, utf8);
  }

  // The width of the text in the face asked for last.
  double KeptRefWidth(const std::string& utf8) {
    PangoFontDescription* d = lastDesc;
    auto& kept = widths[d];
    if (auto it = kept.find(utf8); it != kept.end()) return it->second;
    if (widthsKept >= kMaxWidthsKept) {
      // Texts without end (numbers counted up by a long session) start the store anew.
      for (auto& [desc, texts] : widths) texts.clear();
      widthsKept = 0;
    }
    double width = 0;
    if (!ahead || !ahead->Find(lastKey, utf8, width)) width = MeasureRefWidth(d, utf8);
    kept.emplace(utf8, width);
    ++widthsKept;
    return width;
  }

  const FaceMetrics& Face(const LOGFONTW& f) {
    const std::string key = Key(f);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    PangoFontDescription* d = Description(f);
    FaceMetrics m;
    pango_layout_set_font_description(layout, d);
    // Any character would do for the line's height and base line. A base line at 900 and a height
    // of 1150 give ascent 0.9 and descent 0.25.
    pango_layout_set_text(layout, "X", 1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    m.ascent = baseline / kRefEm;
    m.descent = (height - baseline) / kRefEm;
    PangoFontMetrics* pm = pango_context_get_metrics(context, d, nullptr);
    m.aveChar = static_cast<double>(pango_font_metrics_get_approximate_char_width(pm)) / PANGO_SCALE / kRefEm;
    pango_font_metrics_unref(pm);
    // The wider of "W" and "M" stands for the widest character.
    m.maxChar = std::max(RefWidth(d, "W"), RefWidth(d, "M")) / kRefEm;
    return faces.emplace(key, m).first->second;
  }
};

CPangoTextMeasurer::CPangoTextMeasurer() : m_impl(new Impl) {}

CPangoTextMeasurer::~CPangoTextMeasurer() { delete m_impl; }

double CPangoTextMeasurer::EmSize(const LOGFONTW& font) {
  if (font.lfHeight < 0) return -static_cast<double>(font.lfHeight);
  if (font.lfHeight == 0) return textutil::kDefaultEm;
  m_impl->Remember(font);
  const FaceMetrics& m = *m_impl->lastFace;
  // A positive height is that of the cell, ascent plus descent. With 0.9 + 0.25 = 1.15 per unit, a
  // height of 23 gives a character height of 20.
  const double perEm = m.ascent + m.descent;
  return perEm > 0 ? font.lfHeight / perEm : font.lfHeight;
}

FontMetricsF CPangoTextMeasurer::Metrics(const LOGFONTW& font) {
  m_impl->Remember(font);
  const FaceMetrics m = *m_impl->lastFace;
  const double em = EmSize(font);
  FontMetricsF r;
  r.ascent = m.ascent * em;
  r.descent = m.descent * em;
  // With a character height of 20, ascent 18 and descent 5 leave 3; faces whose cell is lower than
  // the character height give 0.
  r.internalLeading = std::max(0.0, r.Height() - em);
  r.aveCharWidth = m.aveChar * em;
  r.maxCharWidth = m.maxChar * em;
  return r;
}

double CPangoTextMeasurer::Width(const LOGFONTW& font, const std::wstring& text) {
  if (text.empty()) return 0;
  const double em = EmSize(font);
  // EmSize returns early for zero and negative heights without selecting the face, so it has to be
  // done here. A reference width of 5000 at a character height of 20 then gives 100.
  m_impl->Remember(font);
  return m_impl->KeptRefWidth(ToUtf8(text)) * em / kRefEm;
}

void CPangoTextMeasurer::MeasureAhead(TextsAhead texts) {
  // Stops and joins the earlier thread; widths it found that were not yet asked for are dropped.
  // An empty request therefore just cancels.
  m_impl->ahead.reset();
  if (texts.texts.empty()) return;
  m_impl->ahead = std::make_unique<Ahead>();
  Ahead* ahead = m_impl->ahead.get();
  // The thread holds a plain pointer, which stays good because the destructor of Ahead joins
  // before the object goes.
  ahead->thread = std::thread([ahead, texts = std::move(texts)]() mutable { ahead->Run(std::move(texts)); });
}

// Joins without setting stop, so the remaining texts are still measured. Afterwards the thread is
// no longer joinable and a second call returns at once.
void CPangoTextMeasurer::FinishMeasuringAhead() {
  if (m_impl->ahead && m_impl->ahead->thread.joinable()) m_impl->ahead->thread.join();
}

void CPangoTextMeasurer::Ahead::Run(TextsAhead texts) {
  // Pango's objects are not shared between threads: a font map of this thread's own.
  PangoFontMap* fontMap = pango_cairo_font_map_new();
  {
    Impl own(fontMap);
    std::vector<std::string> faces;
    std::vector<PangoFontDescription*> descriptions;
    for (const LOGFONTW& font : texts.fonts) {
      // faces and descriptions run parallel to texts.fonts, so one index serves all three.
      faces.push_back(Impl::Key(font));
      descriptions.push_back(own.Description(font));
    }
    std::unordered_set<std::string> seen;
    for (const auto& [index, text] : texts.texts) {
      if (stop) break;
      if (index >= faces.size() || text.empty()) continue;
      const std::string& face = faces[index];
      // The zero character separates face and text, so two different pairs cannot run together
      // into the same entry.
      if (!seen.insert(face + '\0' + text).second) continue;
      // Each line apart, in the form a line measured is given in.
      const std::wstring wide = FromUtf8(text).str();
      size_t start = 0;
      // For "ab\r\ncd" the first line ends at 2, the step over "\r\n" sets start to 4, and "cd"
      // follows. After a final line break start equals the size and the empty rest is skipped.
      while (start <= wide.size()) {
        size_t end = wide.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) end = wide.size();
        if (end > start) {
          // The text goes to wide characters and back so that the key has the same bytes as the
          // ToUtf8 result that Width looks up.
          const std::string line = ToUtf8(wide.substr(start, end - start));
          const double width = own.MeasureRefWidth(descriptions[index], line);
          // Locked after measuring, so a lookup does not wait while Pango shapes a line.
          const std::lock_guard<std::mutex> lock(mutex);
          widths[face].emplace(line, width);
        }
        if (end < wide.size() && wide[end] == L'\r' && end + 1 < wide.size() && wide[end + 1] == L'\n') ++end;
        start = end + 1;
      }
    }
  }
  g_object_unref(fontMap);
}

// ---- fixed metrics

double CFixedTextMeasurer::EmSize(const LOGFONTW& font) { return std::abs(static_cast<double>(font.lfHeight)); }

FontMetricsF CFixedTextMeasurer::Metrics(const LOGFONTW& font) {
  const double h = EmSize(font);
  FontMetricsF r;
  r.ascent = 0.8 * h;
  r.descent = 0.2 * h;
  r.internalLeading = 0;
  r.aveCharWidth = m_k * h;
  r.maxCharWidth = m_k * h;
  return r;
}

// Counts wide characters: with k = 0.5 and a height of -10, four characters are 4 × 0.5 × 10 = 20
// wide.
double CFixedTextMeasurer::Width(const LOGFONTW& font, const std::wstring& text) {
  return static_cast<double>(text.size()) * m_k * EmSize(font);
}

// ---- the process-wide hook

namespace {
// Not owned: whoever installs a measurer must keep it alive until another one, or null, is
// installed. Null selects the Pango measurer.
ITextMeasurer* g_installed = nullptr;
std::atomic<unsigned long> g_generation{0};
}

ITextMeasurer& GetTextMeasurer() {
  if (g_installed) return *g_installed;
  // Built at the first call that finds nothing installed, so tests with their own measurer need
  // not start Pango.
  static CPangoTextMeasurer pango;
  return pango;
}

// Returning the previous pointer lets installations nest. It is null when Pango was in use, and
// passing that null back restores Pango.
ITextMeasurer* SetTextMeasurer(ITextMeasurer* measurer) {
  ITextMeasurer* previous = g_installed;
  g_installed = measurer;
  ++g_generation;
  return previous;
}

// Relaxed order is enough to compare the number; it does not order access to other data.
unsigned long TextMeasurerGeneration() { return g_generation.load(std::memory_order_relaxed); }
