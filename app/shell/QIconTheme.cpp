/*
 * Finds SVG icons by name in an ordered list of folders and turns them into bitmaps of whatever
 * size is asked. Find collects the designs of a name, one for each grid size, fixes their colours
 * through ResolveColours and caches them. Bundle wraps them in an SvgIconImpl, which calls Render
 * only when a size is needed; Render lets Place pick the design and its drawn size. The folders
 * are scanned once, at the first lookup, so size folders added later are not seen.
 */
#include "QIconTheme.h"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "CommandIcons.h"
#include "FileSys.h"
#include "foundation/QLogger.h"

namespace fs = std::filesystem;

const wchar_t* const QIconTheme::kLogSource = L"QIconTheme";
const char* const QIconTheme::kAppIcon = "kestrova";

namespace {

// Holds the one theme of the process. It is empty until Get creates the default theme or Install
// puts another one there.
std::unique_ptr<QIconTheme>& Installed() {
  static std::unique_ptr<QIconTheme> theme;
  return theme;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An empty file counts as a failure, so it never becomes a design.
bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !text.empty();
}

// Numbers of SVG text, read and written the same whatever the locale.
bool ParseNumber(const char* first, const char* last, double& value) {
  while (first < last && (*first == ' ' || *first == ',')) ++first;
  // Text after the number is ignored, so "24px" gives 24.
  return std::from_chars(first, last, value).ec == std::errc();
}

std::string FormatNumber(double value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
  return std::string(buf, r.ptr);
}

// The width of an SVG's grid: its view box, else its width; 0 when it has neither.
int GridSize(const std::string& svg) {
  // For the view box "0 0 22 22" the third number, 22, is the grid. All four numbers must parse,
  // otherwise the width attribute is used.
  pugi::xml_document doc;
  if (!doc.load_string(svg.c_str())) return 0;
  const pugi::xml_node root = doc.child("svg");
  const std::string box = root.attribute("viewBox").value();
  double v[4] = {0, 0, 0, 0};
  const char* p = box.c_str();
  const char* end = p + box.size();
  bool ok = !box.empty();
  for (int i = 0; i < 4 && ok; ++i) {
    while (p < end && (*p == ' ' || *p == ',')) ++p;
    const auto r = std::from_chars(p, end, v[i]);
    ok = r.ec == std::errc();
    p = r.ptr;
  }
  double width = ok ? v[2] : 0;
  if (width <= 0) {
    const std::string w = root.attribute("width").value();
    if (!ParseNumber(w.c_str(), w.c_str() + w.size(), width)) width = 0;
  }
  return width > 0 ? static_cast<int>(std::lround(width)) : 0;
}

// Lines drawn smaller than their grid could grow thinner than a pixel and fade: a width
// below the factor the drawing shrinks by grows to it, one pixel once drawn.
std::string ThickenStrokes(const std::string& svg, double factor) {
  // Matches both the attribute form and the CSS form. The first group is the lead-in, which is
  // copied unchanged, and the second is the number to replace.
  static const std::regex width(R"((stroke-width\s*(?:=\s*["']|:\s*))([0-9]*\.?[0-9]+))");
  std::string out;
  auto last = svg.cbegin();
  for (std::sregex_iterator it(svg.begin(), svg.end(), width), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.append(last, m[2].first);
    double value = 1;
    const std::string number = m[2].str();
    ParseNumber(number.c_str(), number.c_str() + number.size(), value);
    // A 22 grid drawn at 16 pixels has the factor 1.375: a width of 1 becomes 1.375, which is one
    // pixel after shrinking, while a width of 2 keeps its value.
    out += FormatNumber(std::max(value, factor));
    last = m[2].second;
  }
  out.append(last, svg.cend());
  return out;
}

// Draws the icon at every size asked, each size once.
class SvgIconImpl : public wxBitmapBundleImpl {
 public:
  // The designs are held as a copy, so a bundle keeps working after the theme it came from is
  // replaced.
  SvgIconImpl(QIconTheme::Designs designs, int defaultSize) : m_designs(std::move(designs)), m_size(defaultSize) {}
  wxSize GetDefaultSize() const override { return wxSize(m_size, m_size); }
  wxSize GetPreferredBitmapSizeAtScale(double scale) const override {
    const int s = std::max(1, static_cast<int>(std::lround(m_size * scale)));
    return wxSize(s, s);
  }
  wxBitmap GetBitmap(const wxSize& size) override {
    // Icons are square, so the shorter side decides, and it is at least 1.
    const int s = std::max(1, std::min(size.x, size.y));
    auto it = m_cache.find(s);
    if (it == m_cache.end()) it = m_cache.emplace(s, QIconTheme::Render(m_designs, s)).first;
    return it->second;
  }

 private:
  QIconTheme::Designs m_designs;
  int m_size;
  std::map<int, wxBitmap> m_cache;
};

const char* const kTextClasses[] = {"ColorScheme-Text", "ColorScheme-ViewText", "ColorScheme-ButtonText",
                                    "ColorScheme-WindowText"};
const char kLightText[] = "#fcfcfc";
const char kDefaultText[] = "#232629";

// Replaces "currentColor" in the attributes of a node and its descendants. The first class of a
// node that has a known colour sets it for the whole subtree; a node without one uses its parent's
// colour.
void Resolve(pugi::xml_node node, const std::map<std::string, std::string>& colours, std::string colour) {
  std::istringstream classes(node.attribute("class").value());
  for (std::string c; classes >> c;) {
    const auto it = colours.find(c);
    if (it != colours.end()) {
      colour = it->second;
      break;
    }
  }
  for (pugi::xml_attribute a : node.attributes()) {
    std::string value = a.value();
    bool changed = false;
    for (size_t at; (at = value.find("currentColor")) != std::string::npos; changed = true)
      value.replace(at, 12, colour);
    if (changed) a.set_value(value.c_str());
  }
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) Resolve(child, colours, colour);
}

// Gathers the text of the style elements at any depth, in document order, which lets later rules
// override earlier ones.
void CollectStyles(pugi::xml_node node, std::string& css) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string(child.name()) == "style")
      for (pugi::xml_node text : child.children()) css += text.value();
    else
      CollectStyles(child, css);
  }
}

}  // namespace

QIconTheme::QIconTheme(std::vector<fs::path> folders, bool darkBackground)
    : m_folders(std::move(folders)), m_dark(darkBackground) {}

// The order of the folders is their priority: the program's own icons, then the user's data
// folder, then the system's. Relative paths in the environment variables are skipped.
QIconTheme& QIconTheme::Get() {
  std::unique_ptr<QIconTheme>& theme = Installed();
  if (!theme) {
    std::vector<fs::path> folders;
    folders.push_back(FileSys::ToFsPath(FileSys::GetProgramFolder()) / "icons");
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && *home == '/') {
      folders.push_back(fs::path(home) / "icons" / "breeze");
    } else if (const char* h = std::getenv("HOME"); h && *h == '/') {
      folders.push_back(fs::path(h) / ".local" / "share" / "icons" / "breeze");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    // The system folder is searched even when XDG_DATA_DIRS is set without it.
    if (list.find("/usr/share") == std::string::npos) list += ":/usr/share";
    std::istringstream parts(list);
    for (std::string dir; std::getline(parts, dir, ':');)
      if (!dir.empty() && dir[0] == '/') folders.push_back(fs::path(dir) / "icons" / "breeze");
    theme = std::make_unique<QIconTheme>(std::move(folders), wxSystemSettings::GetAppearance().IsUsingDarkBackground());
  }
  return *theme;
}

// Destroys the previous theme, so references obtained from Get before this call must not be used
// afterwards. After installing null, the next Get builds the default theme again.
void QIconTheme::Install(std::unique_ptr<QIconTheme> theme) { Installed() = std::move(theme); }

void QIconTheme::ScanFolders() {
  m_scanned = true;
  std::error_code ec;
  for (const fs::path& root : m_folders) {
    std::vector<SizeFolder> sizes;
    // Takes the subfolders with purely numeric names as sizes: "22" holds the designs for a 22
    // pixel grid.
    const auto addSizes = [&sizes, &ec](const fs::path& dir) {
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (AllDigits(name) && e.is_directory(ec)) sizes.push_back({std::atoi(name.c_str()), e.path()});
      }
    };
    // Two layouts are read: size folders directly in the root, and size folders one level down
    // inside a named folder.
    if (fs::is_directory(root, ec)) {
      addSizes(root);
      for (const auto& e : fs::directory_iterator(root, ec))
        if (e.is_directory(ec) && !AllDigits(e.path().filename().string())) addSizes(e.path());
    }
    std::stable_sort(sizes.begin(), sizes.end(), [](const SizeFolder& a, const SizeFolder& b) { return a.size < b.size; });
    // Pushed for a missing root too, as an empty list, because Find uses one index for both
    // m_folders and m_sizeFolders.
    m_sizeFolders.push_back(std::move(sizes));
  }
}

const QIconTheme::Designs& QIconTheme::Find(const std::string& name) {
  // Names that were not found are cached as well, with no designs, so the disk is searched once
  // per name.
  if (const auto it = m_cache.find(name); it != m_cache.end()) return it->second;
  if (!m_scanned) ScanFolders();
  Designs designs;
  // Names are plain file names: nothing that leaves the theme's folders.
  const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
  std::error_code ec;
  // The first folder with any design of the name wins; designs of different folders are never
  // mixed, so an icon keeps one style at all sizes.
  for (size_t f = 0; plain && f < m_folders.size() && designs.empty(); ++f) {
    std::string svg;
    const std::string file = name + ".svg";
    for (const SizeFolder& sizes : m_sizeFolders[f]) {
      // When several subfolders have the same size, the first one that holds the icon supplies it.
      if (std::any_of(designs.begin(), designs.end(), [&](const Design& d) { return d.size == sizes.size; })) continue;
      if (fs::is_regular_file(sizes.path / file, ec) && ReadFile(sizes.path / file, svg))
        designs.push_back({sizes.size, ResolveColours(svg, m_dark)});
    }
    if (fs::is_regular_file(m_folders[f] / file, ec) && ReadFile(m_folders[f] / file, svg))
      if (const int grid = GridSize(svg); grid > 0)
        designs.push_back({grid, ResolveColours(svg, m_dark)});
  }
  // Place needs ascending sizes. The stable sort keeps a size folder's design ahead of a loose
  // file with the same grid.
  std::stable_sort(designs.begin(), designs.end(), [](const Design& a, const Design& b) { return a.size < b.size; });
  return m_cache.emplace(name, std::move(designs)).first->second;
}

wxBitmapBundle QIconTheme::Bundle(const std::string& name, int defaultSize) {
  const Designs& designs = Find(name);
  if (!designs.empty()) return wxBitmapBundle::FromImpl(new SvgIconImpl(designs, defaultSize));
  // Each missing name is logged once, however often it is asked for.
  if (m_logged.insert(name).second)
    QLogger::Log(10, CString(L"missing icon: ") + CString(wxString(name).wc_str()), kLogSource, __LINE__,
                 QLogger::GetProductVersion());
  return wxBitmapBundle::FromImpl(new SvgIconImpl(Placeholder(), defaultSize));
}

wxBitmapBundle QIconTheme::ForCommand(unsigned command, int defaultSize) {
  if (const char* name = CommandTables::IconOf(command)) return Bundle(name, defaultSize);
  // No icon is assigned, so the lookup uses a made-up name such as "command 120"; normally that
  // ends in the placeholder, and the log then tells which command lacks an icon.
  return Bundle("command " + std::to_string(command), defaultSize);
}

wxIconBundle QIconTheme::AppIcons() {
  wxIconBundle icons;
  const Designs& designs = Find(kAppIcon);
  // Unlike Bundle, this returns an empty bundle rather than the placeholder.
  if (designs.empty()) {
    if (m_logged.insert(kAppIcon).second)
      QLogger::Log(10, L"missing icon: kestrova", kLogSource, __LINE__, QLogger::GetProductVersion());
    return icons;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const wxBitmap bmp = Render(designs, size);
    if (!bmp.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(bmp);
    icons.AddIcon(icon);
  }
  return icons;
}

// Chooses which design to draw and how large, preferring whole multiples because they keep lines
// on the pixel grid. The designs must be sorted by ascending size.
QIconTheme::Placement QIconTheme::Place(const Designs& designs, int size) {
  // The largest whole multiple of a design that fits; between equals the larger design.
  Placement best{0, 0};
  for (size_t i = 0; i < designs.size(); ++i) {
    const int d = designs[i].size;
    if (d <= 0 || d > size) continue;
    // With designs of 16 and 32 and a size of 48, 16 gives 48 and 32 gives 32, so 16 is drawn
    // three times as large. At size 32 both give 32 and the larger design wins.
    const int drawn = size / d * d;
    if (drawn > best.drawn || (drawn == best.drawn && d > designs[best.design].size)) best = {i, drawn};
  }
  // A whole multiple is taken if it fills at least four fifths of the size: 22 in 24 passes (110
  // against 96), 22 in 30 does not (110 against 120) and is scaled to 30 instead.
  if (best.drawn > 0 && best.drawn * 5 >= size * 4) return best;
  // Scaled: the smallest design that is larger, else the largest.
  for (size_t i = 0; i < designs.size(); ++i)
    if (designs[i].size >= size) return {i, size};
  return {designs.empty() ? 0 : designs.size() - 1, size};
}

// Draws the chosen design and, when it comes out smaller than the size asked, centres it on a
// transparent square of that size.
wxBitmap QIconTheme::Render(const Designs& designs, int size) {
  if (designs.empty() || size <= 0) return wxBitmap();
  const Placement p = Place(designs, size);
  const Design& design = designs[p.design];
  std::string svg = design.svg;
  // Only shrinking needs this; here the factor is above 1.
  if (p.drawn < design.size) svg = ThickenStrokes(svg, static_cast<double>(design.size) / p.drawn);
  const wxBitmap drawn =
      wxBitmapBundle::FromSVG(svg.c_str(), wxSize(design.size, design.size)).GetBitmap(wxSize(p.drawn, p.drawn));
  if (!drawn.IsOk() || p.drawn == size) return drawn;
  wxImage src = drawn.ConvertToImage();
  if (!src.HasAlpha()) src.InitAlpha();
  wxImage out(size, size, true);
  out.InitAlpha();
  // InitAlpha makes the image opaque, so the alpha is cleared to leave the border around the icon
  // transparent.
  std::fill(out.GetAlpha(), out.GetAlpha() + size * size, 0);
  // A drawing of 22 in a size of 24 gets a border of 1 pixel on each side.
  const int offset = (size - p.drawn) / 2;
  for (int y = 0; y < src.GetHeight() && y + offset < size; ++y)
    for (int x = 0; x < src.GetWidth() && x + offset < size; ++x) {
      out.SetRGB(x + offset, y + offset, src.GetRed(x, y), src.GetGreen(x, y), src.GetBlue(x, y));
      out.SetAlpha(x + offset, y + offset, src.GetAlpha(x, y));
    }
  return wxBitmap(out, 32);
}

// Writes the colours of the style sheet's classes into the attributes that say "currentColor", so
// the renderer does not have to resolve them. Text that does not parse as XML is returned
// unchanged.
std::string QIconTheme::ResolveColours(const std::string& svg, bool darkBackground) {
  pugi::xml_document doc;
  if (!doc.load_string(svg.c_str(), pugi::parse_default)) return svg;
  std::string css;
  CollectStyles(doc, css);
  std::map<std::string, std::string> colours;
  // Captures a class name and its "color" value. The property must follow the brace, a space or a
  // semicolon, so "stop-color" is not taken for it.
  static const std::regex rule(R"(\.([A-Za-z0-9_-]+)\s*\{(?:[^}]*?[\s;])?color\s*:\s*([^;}\s]+))");
  for (std::sregex_iterator it(css.begin(), css.end(), rule), end; it != end; ++it)
    colours[(*it)[1].str()] = (*it)[2].str();
  // On a dark background the text classes are forced to the light colour, whatever the file says;
  // other classes, such as accents, keep theirs.
  if (darkBackground)
    for (const char* c : kTextClasses) colours[c] = kLightText;
  const auto text = colours.find("ColorScheme-Text");
  // The colour for nodes outside any known class: the file's own text colour if it defines one,
  // else the default for the background.
  const std::string start = text != colours.end() ? text->second : darkBackground ? kLightText : kDefaultText;
  Resolve(doc.document_element(), colours, start);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

// An orange crossed square shown for missing icons. The half coordinates centre the 1 wide outline
// on whole pixels: an edge at 3.5 covers 3 to 4. Its colour is fixed, so it skips ResolveColours.
const QIconTheme::Designs& QIconTheme::Placeholder() {
  static const Designs designs = {
      {22,
       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 22 22"><g fill="none" stroke="#f67400" )"
       R"(stroke-width="1"><rect x="3.5" y="3.5" width="15" height="15"/><path d="M3.5 3.5L18.5 18.5M18.5 )"
       R"(3.5L3.5 18.5"/></g></svg>)"}};
  return designs;
}
