/*
 * Holds the shell's menus, toolbars and keyboard shortcuts as tables of command numbers, and
 * answers questions about them. Small builders make the menu entries; FullMenu, StartMenu,
 * Toolbars and AccelTable build their tables once, at the first call, and hand out references that
 * last as long as the program. The lookups read these same tables: AllCommands merges their
 * numbers, CaptionOf searches the full menu, and BarCaptionOf adds captions for buttons without a
 * menu entry. The last two functions take a single shortcut, one spelling it out, the other
 * sorting it by kind.
 */
#include "CommandTables.h"

#include <algorithm>
#include <map>
#include <set>

namespace CommandTables {

namespace {

// Leaves the kind at MenuEntry's default. Collect and FindCaption look for the kind Command, so
// these entries count as commands only as long as that is the default.
MenuEntry Item(unsigned command, const wchar_t* caption) {
  MenuEntry e;
  e.command = command;
  e.caption = caption;
  return e;
}
// Carries no command number; the searches below pass over it because of its kind.
MenuEntry Sep() {
  MenuEntry e;
  e.kind = MenuEntry::Separator;
  return e;
}
// The popup itself has no command number, only its entries do. The list is taken by value and
// moved into the entry.
MenuEntry Sub(const wchar_t* caption, std::vector<MenuEntry> items) {
  MenuEntry e;
  e.kind = MenuEntry::SubMenu;
  e.caption = caption;
  e.items = std::move(items);
  return e;
}
// One entry that stands for the whole recent-file list. Its number is the first of the sixteen
// from 57616 to 57631; Collect passes over this kind, so AllCommands adds the sixteen itself.
MenuEntry Recent() {
  MenuEntry e;
  e.kind = MenuEntry::RecentFiles;
  e.command = 57616;
  e.caption = L"ids_menu_file_recent_files";
  return e;
}
// Stands for the list of open windows, whose numbers start at 35000. Collect passes over this kind
// too, and AllCommands does not add the range, so window numbers are not in its result.
MenuEntry WinList() {
  MenuEntry e;
  e.kind = MenuEntry::WindowList;
  e.command = 35000;
  return e;
}

// Goes down into submenus, so the panes inside the view menu are found as well. The set drops a
// number that was already collected from another menu.
void Collect(const std::vector<MenuEntry>& items, std::set<unsigned>& out) {
  for (const MenuEntry& e : items) {
    if (e.kind == MenuEntry::Command) out.insert(e.command);
    if (e.kind == MenuEntry::SubMenu) Collect(e.items, out);
  }
}

// Searches depth first in menu order, so the first entry with the number gives the caption. A
// submenu without a match does not end the search; the loop goes on with the entry after it.
const wchar_t* FindCaption(const std::vector<MenuEntry>& items, unsigned command) {
  for (const MenuEntry& e : items) {
    if (e.kind == MenuEntry::Command && e.command == command) return e.caption;
    if (e.kind == MenuEntry::SubMenu)
      if (const wchar_t* c = FindCaption(e.items, command)) return c;
  }
  return nullptr;
}

}  // namespace

// Popup numbers run from 2000 for the file menu to 2009 for help, the two ends that Cmd::PopupFile
// and Cmd::PopupHelp name. Captions are mostly "ids_" keys, but the fixed turning angles are
// literal text padded with spaces, so CaptionOf(32827) returns the spaces and "90°". The entries
// 32878 and 32879 above the turns and flips are plain commands, not submenus. CaptionOf reads this
// menu, so renaming an entry here also renames its toolbar button.
const std::vector<Popup>& FullMenu() {
  static const std::vector<Popup> menu = {
      {L"ids_menu_file", 2000, {
          Item(57600, L"ids_menu_file_new"),
          Item(32955, L"ids_menu_file_new_zdg"),
          Item(32958, L"ids_menu_file_new_vnqd"),
          Item(32959, L"ids_menu_file_new_kbx"),
          Sep(),
          Item(57601, L"ids_menu_file_open"),
          Item(32985, L"ids_menu_file_open_tb"),
          Sep(),
          Item(57603, L"ids_menu_file_save"),
          Item(57604, L"ids_menu_file_save_as"),
          Item(57602, L"ids_menu_file_close"),
          Sep(),
          Item(57607, L"ids_menu_file_print"),
          Item(57609, L"ids_menu_file_print_preview"),
          Sep(),
          Item(33032, L"ids_menu_file_refresh_crossrefs"),
          Item(33043, L"ids_menu_file_library_setup"),
          Item(33038, L"ids_menu_file_purge"),
          Item(33088, L"ids_menu_file_open_explorer"),
          Sep(),
          Item(32815, L"ids_menu_file_app_setup"),
          Item(33078, L"ids_menu_file_recent_docs"),
          Sep(),
          Recent(),
          Sep(),
          Item(57665, L"ids_menu_file_exit"),
      }},
      {L"ids_menu_edit", 2001, {
          Item(57643, L"ids_menu_edit_undo"),
          Item(57644, L"ids_menu_edit_redo"),
          Sep(),
          Item(57635, L"ids_menu_edit_cut"),
          Item(57634, L"ids_menu_edit_copy"),
          Item(32872, L"ids_menu_edit_copy_image"),
          Item(57637, L"ids_menu_edit_paste"),
          Sep(),
          Item(1310, L"ids_menu_edit_copy_style"),
          Item(1311, L"ids_menu_edit_paste_style"),
          Item(33138, L"ids_menu_edit_styles_library"),
          Sep(),
          Item(57632, L"ids_menu_edit_delete"),
          Item(57642, L"ids_menu_edit_sell_all"),
          Item(33117, L"ids_menu_edit_sell_all_layers"),
          Sep(),
          Item(33121, L"ids_menu_draw_add_remove_point"),
          Item(33130, L"ids_menu_edit_renumber_wires"),
          Item(33199, L"ids_menu_edit_renumber_terminals"),
          Item(33165, L"ids_menu_edit_save_selection_as_snippet"),
      }},
      {L"ids_menu_draw", 2002, {
          Item(32787, L"ids_menu_draw_select"),
          Item(33070, L"ids_menu_draw_select_symbols"),
          Sep(),
          Item(32771, L"ids_menu_draw_line"),
          Item(32817, L"ids_menu_draw_polyline"),
          Item(32838, L"ids_menu_draw_bezier"),
          Item(32772, L"ids_menu_draw_rect"),
          Item(32773, L"ids_menu_draw_rect_round"),
          Item(33163, L"ids_menu_draw_circle"),
          Item(32774, L"ids_menu_draw_ellipse"),
          Item(32782, L"ids_menu_draw_polygon"),
          Item(32907, L"ids_menu_draw_chord"),
          Item(32908, L"ids_menu_draw_pie"),
          Item(32909, L"ids_menu_draw_arc"),
          Item(33192, L"ids_menu_draw_arc_3p"),
          Item(32965, L"ids_menu_draw_outlet"),
          Sep(),
          Item(33141, L"ids_menu_draw_dim_linear"),
          Item(33142, L"ids_menu_draw_dim_aligned"),
          Item(33147, L"ids_menu_draw_dim_circle"),
      }},
      {L"ids_menu_insert", 2003, {
          Item(32816, L"ids_menu_insert_lettering"),
          Item(32848, L"ids_menu_insert_text"),
          Sep(),
          Item(32987, L"ids_menu_insert_autocad"),
          Item(32904, L"ids_menu_insert_image"),
          Item(32821, L"ids_menu_insert_trafo"),
          Item(32822, L"ids_menu_insert_gate"),
          Item(32830, L"ids_menu_insert_cond"),
          Item(33189, L"ids_menu_insert_wire_sloping"),
          Item(32874, L"ids_menu_insert_junk"),
          Item(33086, L"ids_menu_insert_cable"),
          Item(33166, L"ids_menu_insert_snippet"),
      }},
      {L"ids_menu_object", 2004, {
          Item(32775, L"ids_menu_object_color_border"),
          Item(32776, L"ids_menu_object_color_fill"),
          Sep(),
          Item(32878, L"ids_menu_object_rotate"),
          Item(32824, L"                  0°"),
          Item(32832, L"               -45°"),
          Item(32825, L"                45°"),
          Item(32833, L"               -90°"),
          Item(32827, L"                90°"),
          Item(32834, L"             -135°"),
          Item(32829, L"              135°"),
          Item(32831, L"              180°"),
          Item(32957, L"ids_menu_object_rotate_by"),
          Sep(),
          Item(32879, L"ids_menu_object_flip"),
          Item(32835, L"ids_menu_object_flip_hor"),
          Item(32836, L"ids_menu_object_flip_ver"),
          Sep(),
          Item(33009, L"ids_menu_object_scale"),
          Item(33109, L"ids_menu_object_center"),
          Sep(),
          Item(32777, L"ids_menu_object_move_front"),
          Item(32779, L"ids_menu_object_move_more_front"),
          Item(32780, L"ids_menu_object_move_more_back"),
          Item(32778, L"ids_menu_object_move_back"),
      }},
      {L"ids_menu_outputs", 2005, {
          Item(57612, L"ids_menu_file_send_mail"),
          Item(32856, L"ids_menu_file_export"),
          Item(32974, L"ids_menu_file_export_dxf"),
          Item(33164, L"ids_menu_file_export_pdf"),
          Sep(),
          Item(32840, L"ids_menu_file_bill"),
          Item(32859, L"ids_menu_file_netlist"),
          Item(32971, L"ids_menu_file_listofwires"),
          Item(33131, L"ids_menu_file_listofterminals"),
          Item(33085, L"ids_menu_output_list_cables"),
          Item(33084, L"ids_menu_output_cable_manager"),
          Sep(),
          Item(33011, L"ids_menu_file_print_library"),
          Item(33034, L"ids_menu_file_print_drawings"),
      }},
      {L"ids_menu_align", 2006, {
          Item(32882, L"ids_menu_align_left"),
          Item(32886, L"ids_menu_align_hor_center"),
          Item(32884, L"ids_menu_align_right"),
          Sep(),
          Item(32885, L"ids_menu_align_top"),
          Item(32883, L"ids_menu_align_ver_center"),
          Item(32887, L"ids_menu_align_bottom"),
      }},
      {L"ids_menu_edit_view", 2007, {
          Item(32786, L"ids_menu_edit_view_grid"),
          Item(33162, L"ids_menu_edit_view_borders"),
          Item(33119, L"ids_menu_edit_view_snap"),
          Item(32781, L"ids_menu_edit_view_back_color"),
          Sep(),
          Item(33081, L"ids_menu_edit_view_fit_to_window"),
          Item(32973, L"ids_menu_edit_view_center"),
          Item(32870, L"ids_menu_edit_view_zoom_in"),
          Item(32871, L"ids_menu_edit_view_zoom_out"),
          Item(32984, L"ids_menu_edit_view_raster_auto"),
          Sep(),
          Item(33126, L"ids_menu_edit_view_helper_lines"),
          Item(33169, L"ids_menu_edit_print_helper_lines"),
          Sep(),
          Item(32860, L"ids_menu_edit_view_outlet_numbers"),
          Item(32899, L"ids_menu_edit_view_refresh_items"),
          Sub(L"ids_menu_pane", {
              Item(105, L"ids_menu_pane_projects"),
              Item(106, L"ids_menu_pane_symbols"),
              Item(109, L"ids_menu_pane_groups"),
              Item(107, L"ids_menu_pane_explorer"),
              Item(108, L"ids_menu_pane_props"),
              Item(111, L"ids_menu_pane_favs"),
              Item(110, L"ids_menu_pane_vnqs"),
              Item(112, L"ids_menu_pane_layers"),
              Item(113, L"ids_menu_pane_pages"),
              Item(114, L"ids_menu_pane_search"),
          }),
          Item(33200, L"ids_menu_edit_view_reset_panels"),
      }},
      {L"ids_menu_window", 2008, {
          Item(57648, L"ids_menu_window_new"),
          Item(57650, L"ids_menu_window_cascade"),
          Item(57651, L"ids_menu_window_tile_hor"),
          Item(57652, L"ids_menu_window_tile_ver"),
          Item(32962, L"ids_menu_window_close_all"),
          Sep(),
          WinList(),
      }},
      {L"ids_menu_help", 2009, {
          Item(57667, L"ids_menu_help_index"),
          Item(32972, L"ids_menu_help_help_online"),
          Item(32975, L"ids_menu_help_k7d_online"),
          Item(32978, L"ids_menu_help_video_online"),
          Item(32979, L"ids_menu_help_opinion_online"),
          Item(32911, L"ids_menu_help_gallery"),
          Sep(),
          Item(57610, L"ids_menu_file_update"),
          Item(57664, L"ids_menu_help_about"),
      }},
  };
  return menu;
}

// A short menu of two popups with the same numbers, 2000 and 2009, as in the full one. A command
// may have another caption here: 33011 is "ids_menu_file_print_symbols" in this menu but
// "ids_menu_file_print_library" in the full menu, and CaptionOf returns the latter.
const std::vector<Popup>& StartMenu() {
  static const std::vector<Popup> menu = [] {
    // The lambda gives room to grey a copy of the recent-files entry before the list is built; the
    // entry in FullMenu is a separate object and keeps its default.
    MenuEntry recent = Recent();
    recent.greyed = true;
    return std::vector<Popup>{
        {L"ids_menu_file", 2000, {
            Item(57600, L"ids_menu_file_new"),
            Item(32955, L"ids_menu_file_new_zdg"),
            Item(32958, L"ids_menu_file_new_vnqd"),
            Item(32959, L"ids_menu_file_new_kbx"),
            Item(57601, L"ids_menu_file_open"),
            Item(32985, L"ids_menu_file_open_tb"),
            Sep(),
            Item(33011, L"ids_menu_file_print_symbols"),
            Item(32815, L"ids_menu_file_app_setup"),
            Item(33078, L"ids_menu_file_recent_docs"),
            Sep(),
            recent,
            Sep(),
            Item(57665, L"ids_menu_file_exit"),
        }},
        {L"ids_menu_help", 2009, {
            Item(57667, L"ids_menu_help_index"),
            Item(32911, L"ids_menu_help_gallery"),
            Item(57664, L"ids_menu_help_about"),
        }},
    };
  }();
  return menu;
}

// A 0 among the numbers separates groups and is no command, so code that walks the items has to
// skip it, as AllCommands does. The numbers 104, 1186, 120 and 121 stand for the zoom, raster,
// font name and font size boxes rather than plain buttons. A new button needs a caption that
// BarCaptionOf can find, from the full menu or from its own short list, and a row in
// CommandIcons.cpp if it is to have a picture.
const std::vector<Toolbar>& Toolbars() {
  static const std::vector<Toolbar> bars = {
      {L"Standard", L"ids_bar_standard", 2,
       {57600, 32986, 57603, 0, 57643, 57644, 0, 57609, 57607, 0, 57635, 57634, 1310, 57637, 0, 32856, 33164, 0,
        32827, 32824, 32833, 32831, 32836, 32835, 0, 33081, 32870, 104, 32871, 1186, 32984, 0, 57651, 57652, 32815}},
      {L"Panes", L"ids_bar_panes", 182, {105, 106, 109, 111, 107, 108, 110, 112, 113, 114}},
      {L"Tools", L"ids_bar_tools", 1104,
       {32771, 32817, 32909, 33192, 32838, 32772, 32773, 32774, 33163, 32782, 32907, 32908, 32965, 0, 32816, 32848, 0,
        32830, 32874, 32822, 32821, 0, 32787}},
      {L"Align", L"ids_bar_align", 267, {32882, 32886, 32884, 0, 32885, 32883, 32887}},
      {L"Order", L"ids_bar_order", 269, {32777, 32779, 32780, 32778}},
      {L"Dim", L"ids_bar_dim", 317, {33141, 33142, 33147}},
      {L"Fonts", L"ids_bar_fonts", 288, {120, 121, 32912, 32913, 32914, 0, 32916, 0, 32919, 32920, 32922}},
  };
  return bars;
}

// Resource 2 gives the drawing shortcuts and 249 the much shorter report list; any other number
// gets an empty list, not an error. The same key may stand several times with different modifiers:
// C alone sends 33163, Ctrl+C sends 57634. Function keys are written as an offset from F1, so
// VK_F1 + 3 is F4 and VK_F1 + 11 is F12. Where a command has several keys, the one meant for its
// menu entry has to come first.
const std::vector<Accel>& AccelTable(int resource) {
  static const std::vector<Accel> drawing = {
      {kNone, VK_ESCAPE, 32783},  {kNone, VK_F1 + 3, 1305},       {kNone, 'B', 32838},       {kNone, 'K', 33086},
      {kNone, 'C', 33163},        {kNone, 'E', 32774},            {kNone, 'U', 32771},       {kNone, 'G', 32782},
      {kNone, 'L', 32817},        {kNone, 'R', 32772},            {kNone, 'Z', 32773},       {kCtrl, 'C', 57634},
      {kCtrl, VK_INSERT, 57634},  {kCtrl, 'B', 32872},            {kCtrl, 'X', 57635},       {kCtrl, 'V', 57637},
      {kShift, VK_INSERT, 57637}, {kAlt, VK_RETURN, 32785},       {kCtrl, 'A', 57642},       {kCtrl, 'Z', 57643},
      {kAlt, VK_BACK, 57643},     {kCtrl, 'W', 57602},            {kCtrl, 'N', 57600},       {kCtrl, 'O', 57601},
      {kNone, VK_F1 + 11, 32815}, {kCtrl, 'P', 57607},            {kCtrl, 'S', 57603},       {kCtrl | kShift, 'S', 57604},
      {kNone, VK_F1, 57667},      {kNone, 'H', 32822},            {kNone, 'N', 32816},       {kNone, 'S', 32830},
      {kNone, VK_F1 + 5, 57680},  {kShift, VK_F1 + 5, 57681},     {kCtrl, 'K', 33154},       {kNone, 'M', 32786},
      {kNone, VK_F1 + 4, 32899},  {kNone, VK_MULTIPLY, 32973},    {kNone, VK_ADD, 32870},    {kNone, VK_SUBTRACT, 32871},
      {kCtrl, 'F', 114},          {kNone, 'T', 32848},
      // Second keys that users of this desktop expect; the menus show them too. (Undo's
      // Ctrl+Z stands before Alt+Backspace above, so its menu item shows Ctrl+Z.)
      {kCtrl, 'Y', 57644},        {kCtrl | kShift, 'Z', 57644},   {kCtrl, 'Q', 57665},       {kCtrl, VK_OEM_PLUS, 32870},
      {kCtrl, VK_OEM_MINUS, 32871},
  };
  // Return is a shortcut here without a modifier, while the drawing list has it only with Alt, for
  // another command. F12, Ctrl+O and Ctrl+W send the same commands in both lists.
  static const std::vector<Accel> reports = {
      {kNone, VK_RETURN, 33172}, {kCtrl, 'O', 57601}, {kCtrl, 'W', 57602}, {kNone, VK_F1 + 11, 32815}};
  // A static empty list, because the function returns a reference and a local one would be gone by
  // the time the caller reads it.
  static const std::vector<Accel> none;
  if (resource == 2) return drawing;
  if (resource == 249) return reports;
  return none;
}

// Tells whether a command can show an on or off state; the state itself is not kept here. The
// fixed turns and both flips are in the set, but 32957, which turns by an angle of choice, is not.
// A new toggle, pane or drawing tool has to be added by hand, since nothing derives this set from
// the menus or toolbars.
bool IsCheckable(unsigned command) {
  static const std::set<unsigned> checkable = {
      32786, 33162, 33119, 32984, 33126, 33169, 32860,                                // view toggles
      105, 106, 107, 108, 109, 110, 111, 112, 113, 114,                               // panes
      32787, 33070, 32771, 32817, 32838, 32772, 32773, 33163, 32774, 32782, 32907,   // drawing tools
      32908, 32909, 33192, 32965, 33141, 33142, 33147, 32816, 32848, 32821, 32822,
      32830, 33189, 32874, 33086,
      32824, 32825, 32827, 32829, 32831, 32834, 32833, 32832, 32835, 32836,          // turn and mirror states
      32912, 32913, 32914, 32919, 32920, 32922};                                     // font styles, alignment
  return checkable.count(command) != 0;
}

// Gathers the numbers in a set, so a command that stands in a menu, on a toolbar and in a shortcut
// list comes out once, and the result is in ascending order. The popup numbers 2000 to 2009 are
// part of it, although they are no commands to carry out.
std::vector<unsigned> AllCommands() {
  std::set<unsigned> all;
  for (const Popup& p : FullMenu()) {
    all.insert(p.id);
    Collect(p.items, all);
  }
  // The start menu's popup numbers are left out here because the full menu has already given both
  // of them. Its commands are in the full menu too, so this adds something only if an entry comes
  // to stand in the start menu alone.
  for (const Popup& p : StartMenu()) Collect(p.items, all);
  for (unsigned n = 57616; n < 57616 + 16; ++n) all.insert(n);
  // Brings in numbers that no menu has, such as the zoom box 104 and the font commands from 32912
  // on.
  for (const Toolbar& t : Toolbars())
    for (unsigned c : t.items)
      if (c) all.insert(c);
  // Some commands have a key but neither a menu entry nor a button, for example 32783 on Esc or
  // 33172 on Return in reports. A further list in AccelTable has to be named here as well, or the
  // commands found only in it would be missing.
  for (int table : {2, 249})
    for (const Accel& a : AccelTable(table)) all.insert(a.command);
  return {all.begin(), all.end()};
}

// Searches the entries inside the popups, not the popups' own captions, so a popup number such as
// 2000 gives null. So does a command found only on a toolbar; BarCaptionOf covers some of those.
const wchar_t* CaptionOf(unsigned command) {
  for (const Popup& p : FullMenu())
    if (const wchar_t* c = FindCaption(p.items, command)) return c;
  return nullptr;
}

const wchar_t* BarCaptionOf(unsigned command) {
  // The menu caption comes first, so a row in the list below has no effect for a command that also
  // stands in the full menu.
  if (const wchar_t* c = CaptionOf(command)) return c;
  static const std::map<unsigned, const wchar_t*> barOnly = {
      {120, L"ids_font_face"},         {121, L"ids_font_size"},           {32912, L"ids_font_bold"},
      {32913, L"ids_font_italic"},     {32914, L"ids_font_underline"},    {32916, L"ids_font_colour"},
      {32919, L"ids_font_align_left"}, {32920, L"ids_font_align_centre"}, {32922, L"ids_font_align_right"}};
  auto it = barOnly.find(command);
  // Null is possible here too: the zoom box 104 and the raster box 1186 are on a toolbar but have
  // a caption in neither place.
  return it == barOnly.end() ? nullptr : it->second;
}

// Puts the modifiers in the fixed order Ctrl, Alt, Shift, whatever order the table combines them
// in, then the key: kCtrl | kShift with 'S' becomes "Ctrl+Shift+S". The names are fixed text and
// do not go through the translator.
std::wstring AccelText(const Accel& accel) {
  std::wstring text;
  if (accel.mods & kCtrl) text += L"Ctrl+";
  if (accel.mods & kAlt) text += L"Alt+";
  if (accel.mods & kShift) text += L"Shift+";
  const int k = accel.key;
  if (k >= VK_F1 && k < VK_F1 + 24) {
    // The offset from F1 counts from 0 and the key names from 1: VK_F1 + 11 gives 11 + 1, so
    // "F12".
    text += L"F" + std::to_wstring(k - VK_F1 + 1);
  } else if (k == VK_ESCAPE) {
    text += L"Esc";
  } else if (k == VK_INSERT) {
    text += L"Ins";
  } else if (k == VK_RETURN) {
    text += L"Enter";
  } else if (k == VK_BACK) {
    text += L"Back";
  } else if (k == VK_MULTIPLY) {
    text += L"Num*";
  } else if (k == VK_ADD) {
    text += L"Num+";
  } else if (k == VK_SUBTRACT) {
    text += L"Num-";
  } else if (k == VK_OEM_PLUS) {
    // The key of "=" and "+": named by what it types without Shift, so that Ctrl and the
    // key alone sends the command (with Shift it would be another key to the toolkit).
    text += L"=";
  } else if (k == VK_OEM_MINUS) {
    text += L"-";
  } else {
    // Letters have their own capital as key code, so 'C' comes out as "C". A key whose code is not
    // the character it types needs a branch above, or an unrelated character would be shown.
    text += static_cast<wchar_t>(k);
  }
  return text;
}

// True for a shortcut with a modifier and for a function key alone: Ctrl+C, Shift+Ins and F12
// pass. A bare letter such as C fails, and so do Esc and the number pad's plus, minus and star
// when they stand alone. The function key range is the one AccelText uses, 24 keys from F1.
bool IsMenuAccel(const Accel& accel) {
  return accel.mods != kNone || (accel.key >= VK_F1 && accel.key < VK_F1 + 24);
}

}  // namespace CommandTables
