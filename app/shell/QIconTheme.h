#pragma once
// The program's pictures: SVG icons found by name, first among the program's own
// (the "icons" folder beside the program, from data/icons), then in the Breeze icon
// theme whatever theme the desktop uses, so the program looks the same everywhere.
//
// A theme folder holds an icon drawn for one or more sizes: "<size>/<name>.svg" or
// "<category>/<size>/<name>.svg" (Breeze's "actions/22/draw-line.svg"), and a
// scalable "<name>.svg" at its top, sized by its view box. A picture of a given size
// is drawn from the design that fills it best at a whole multiple, centred, so that
// lines stay on pixels (a 22 design in a 24 picture, a 16 design twice in a 32);
// only when no design fills four fifths of it is the nearest one scaled.
//
// Breeze colours its icons through style classes ("ColorScheme-Text" and the rest);
// those are resolved to the theme's colours before drawing, the text colour a light
// one on a dark desktop. Our own icons use the same classes.
//
// A name that is found nowhere gives a drawn placeholder and is logged once: the
// program starts whatever is missing, while the icon table's test fails.
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QIconTheme {
 public:
  // One drawing of an icon: the size its grid is made for and its SVG text, colours
  // resolved.
  struct Design {
    int size;
    std::string svg;
  };
  using Designs = std::vector<Design>;

  // Searched in this order: the program's own folders, then the theme folders.
  explicit QIconTheme(std::vector<std::filesystem::path> folders, bool darkBackground = false);

  // The program's icons: "<program folder>/icons", then "icons/breeze" in the user's
  // and the system's data folders (XDG_DATA_HOME, XDG_DATA_DIRS).
  static QIconTheme& Get();
  // Replaces the program's icons (tests); null goes back to the default.
  static void Install(std::unique_ptr<QIconTheme> theme);

  // The designs of an icon, smallest first; empty when there is none.
  const Designs& Find(const std::string& name);
  bool Has(const std::string& name) { return !Find(name).empty(); }

  // The icon as a bundle whose size at normal resolution is defaultSize; a missing
  // name gives the placeholder.
  wxBitmapBundle Bundle(const std::string& name, int defaultSize);
  // The picture of a command or pane from the icon table; the placeholder, logged,
  // when the table has none.
  wxBitmapBundle ForCommand(unsigned command, int defaultSize);
  // The program's own icon ("kestrova") at the sizes window managers and launchers
  // ask for; empty when it is missing.
  wxIconBundle AppIcons();

  // ---- the pieces, for tests
  struct Placement {
    size_t design;  // index into the designs
    int drawn;      // the size it is drawn at, centred in the picture
  };
  static Placement Place(const Designs& designs, int size);
  // The picture of the given size: transparent around the drawn design.
  static wxBitmap Render(const Designs& designs, int size);
  // Replaces "currentColor" by the colour of the element's style class (or its
  // parent's), as the style sheet of the SVG defines it; the text colour becomes
  // light for a dark background.
  static std::string ResolveColours(const std::string& svg, bool darkBackground);
  // The placeholder's drawing.
  static const Designs& Placeholder();

  static const wchar_t* const kLogSource;
  // The name of the program's own icon.
  static const char* const kAppIcon;

 private:
  void ScanFolders();

  std::vector<std::filesystem::path> m_folders;
  bool m_dark;
  bool m_scanned = false;
  // Per theme folder, the folders of one design size.
  struct SizeFolder {
    int size;
    std::filesystem::path path;
  };
  std::vector<std::vector<SizeFolder>> m_sizeFolders;
  std::map<std::string, Designs> m_cache;
  std::set<std::string> m_logged;
};
