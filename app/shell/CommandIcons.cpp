/*
 * Maps command and pane numbers to icon names and gives the order of the pane pictures. Both
 * tables are built at the first call that needs them and stay unchanged for the rest of the
 * program, so the pointers and references handed out remain valid and are not the caller's to
 * free. IconOf answers from the map; PaneIconOrder is a separate list, because the map keeps no
 * order of its own.
 */
#include "CommandIcons.h"

#include <unordered_map>

namespace CommandTables {

namespace {

// Command (or pane) number and icon name, grouped as the menus group them.
const std::unordered_map<unsigned, const char*>& Table() {
  // The rows may stand in any order, as the map is unordered, but a number may stand here only
  // once: of two rows with the same number just one is kept, without any message. Different
  // commands may share a picture, as 32986 and 57601 do with "document-open". The numbers are the
  // program's own, not wx ids, so an id that comes from wx has to go through CmdId before it is
  // looked up here.
  static const std::unordered_map<unsigned, const char*> table = {
      // File
      {57600, "document-new"},
      {32955, "kestrova-symbol"},
      {32958, "kestrova-ic"},
      {32959, "kestrova-title-block"},
      {32986, "document-open"},
      {57601, "document-open"},
      {32985, "kestrova-title-block"},
      {33078, "document-open-recent"},
      {57603, "document-save"},
      {57604, "document-save-as"},
      {57602, "document-close"},
      {57607, "document-print"},
      {57609, "document-print-preview"},
      {33032, "view-refresh"},
      {33043, "folder-library"},
      {33038, "trash-empty"},
      {33088, "folder-open"},
      {32815, "configure"},
      {57665, "application-exit"},
      // Edit
      {57643, "edit-undo"},
      {57644, "edit-redo"},
      {57635, "edit-cut"},
      {57634, "edit-copy"},
      {32872, "kestrova-copy-image"},
      {57637, "edit-paste"},
      {1310, "color-picker"},
      {1311, "draw-brush"},
      {33138, "kestrova-styles"},
      {57632, "edit-delete"},
      {57642, "edit-select-all"},
      {33117, "edit-select-all-layers"},
      {33121, "node-add"},
      {33130, "kestrova-renumber-wires"},
      {33199, "kestrova-renumber-terminals"},
      {33165, "kestrova-snippet-save"},
      // Draw
      {32787, "edit-select"},
      {32771, "draw-line"},
      {32817, "draw-polyline"},
      {32838, "draw-bezier-curves"},
      {32772, "draw-rectangle"},
      {32773, "draw-rectangle-rounded"},
      {33163, "draw-circle"},
      {32774, "draw-ellipse"},
      {32782, "draw-polygon"},
      {32907, "kestrova-chord"},
      {32908, "kestrova-pie"},
      {32909, "kestrova-arc"},
      {33192, "kestrova-arc-3p"},
      {32965, "kestrova-outlet"},
      {33141, "kestrova-dim-linear"},
      {33142, "kestrova-dim-aligned"},
      {33147, "kestrova-dim-radius"},
      // Insert
      {32816, "draw-text"},
      {32848, "insert-text"},
      {32987, "document-import"},
      {32904, "insert-image"},
      {32821, "kestrova-transformer"},
      {32822, "kestrova-gate"},
      {32830, "kestrova-wire"},
      {33189, "kestrova-wire-sloping"},
      {32874, "kestrova-junction"},
      {33086, "kestrova-cable"},
      {33166, "kestrova-snippet"},
      // Object
      {32775, "format-stroke-color"},
      {32776, "format-fill-color"},
      {32824, "kestrova-turn-0"},
      {32825, "kestrova-turn-45"},
      {32827, "kestrova-turn-90"},
      {32829, "kestrova-turn-135"},
      {32831, "kestrova-turn-180"},
      {32832, "kestrova-turn-minus-45"},
      {32833, "kestrova-turn-minus-90"},
      {32834, "kestrova-turn-minus-135"},
      {32957, "transform-rotate"},
      {32835, "object-flip-horizontal"},
      {32836, "object-flip-vertical"},
      {33009, "transform-scale"},
      {33109, "kestrova-centre"},
      {32777, "object-order-front"},
      {32779, "object-order-raise"},
      {32780, "object-order-lower"},
      {32778, "object-order-back"},
      // Outputs
      {57612, "mail-send"},
      {32856, "document-export"},
      {32974, "document-export"},
      {33164, "viewpdf"},
      {32840, "kestrova-report-bom"},
      {32859, "kestrova-netlist"},
      {32971, "kestrova-report-wires"},
      {33131, "kestrova-report-terminals"},
      {33085, "kestrova-report-cables"},
      {33084, "kestrova-cable-manager"},
      {33011, "document-print"},
      {33034, "document-print"},
      // Align
      {32882, "align-horizontal-left"},
      {32886, "align-horizontal-center"},
      {32884, "align-horizontal-right"},
      {32885, "align-vertical-top"},
      {32883, "align-vertical-center"},
      {32887, "align-vertical-bottom"},
      // View
      {33081, "zoom-fit-best"},
      {32973, "kestrova-centre"},
      {32870, "zoom-in"},
      {32871, "zoom-out"},
      {32984, "snap"},
      {32781, "color-management"},
      {32899, "view-refresh"},
      {33200, "view-restore"},
      // Panes (the pane numbers are their show commands)
      {105, "kestrova-pane-drawings"},
      {106, "kestrova-pane-symbols"},
      {109, "kestrova-pane-elements"},
      {111, "favorite"},
      {107, "kestrova-pane-explorer"},
      {108, "kestrova-pane-properties"},
      {110, "kestrova-ic"},
      {112, "dialog-layers"},
      {113, "view-pages-overview"},
      {114, "edit-find"},
      {1279, "kestrova-cable-manager"},
      // Window
      {57648, "window-new"},
      {57650, "window-duplicate"},
      {57651, "view-split-top-bottom"},
      {57652, "view-split-left-right"},
      {32962, "window-close"},
      // Help
      {57667, "help-contents"},
      {32972, "help-contents"},
      {32975, "globe"},
      {32978, "media-playback-start"},
      {32979, "help-feedback"},
      {32911, "folder-pictures"},
      {57610, "system-upgrade"},
      {57664, "help-about"},
      // Fonts bar
      {32912, "format-text-bold"},
      {32913, "format-text-italic"},
      {32914, "format-text-underline"},
      {32916, "format-text-color"},
      {32919, "format-justify-left"},
      {32920, "format-justify-center"},
      {32922, "format-justify-right"},
  };
  return table;
}

}  // namespace

// Null is an ordinary answer, and callers have to expect it: the zoom box (104) and the font boxes
// (120 and 121) have no row, and neither do some menu commands, such as 32786. The lookup uses
// find rather than the index operator, which a const map does not offer and which would add an
// empty row for an unknown number.
const char* IconOf(unsigned command) {
  const auto& table = Table();
  const auto it = table.find(command);
  return it == table.end() ? nullptr : it->second;
}

// The order is that of the "Panes" toolbar in CommandTables.cpp, not the numeric one: 109 and 111
// come before 107. A picture's place in this list is its index among the pane icons, so 105 is at
// 0 and 111 at 3, and inserting a number shifts those after it. Each number listed here has a row
// in the table above; one added without a row would get null from IconOf. The table's row for 1279
// is for a pane outside this list.
const std::vector<unsigned>& PaneIconOrder() {
  static const std::vector<unsigned> order = {105, 106, 109, 111, 107, 108, 110, 112, 113, 114};
  return order;
}

}  // namespace CommandTables
