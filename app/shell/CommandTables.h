#pragma once
// The main frame's menus, toolbars and accelerator tables as data: command numbers
// with the "ids_" keys of their captions. The frame builds its windows from these
// tables; tests walk them.
#include <string>
#include <vector>

#include "KeyState.h"

namespace CommandTables {

struct MenuEntry {
  enum Kind { Command, Separator, SubMenu, RecentFiles, WindowList };
  Kind kind = Command;
  unsigned command = 0;            // Command; the first number of RecentFiles / WindowList
  const wchar_t* caption = nullptr;  // a key of the "menu" section, or a caption that is no key (angles)
  std::vector<MenuEntry> items;    // SubMenu
  bool greyed = false;
};

struct Popup {
  const wchar_t* caption;  // key of the "menu" section
  unsigned id;             // 2000 + index
  std::vector<MenuEntry> items;
};

// The full menu, shown while the program runs.
const std::vector<Popup>& FullMenu();
// The frame's own small menu of the time before start-up replaces it.
const std::vector<Popup>& StartMenu();

struct Toolbar {
  const wchar_t* name;      // the pane name, as the bar is known in the layout
  const wchar_t* caption;   // key of the "menu" section
  int resource;
  std::vector<unsigned> items;  // 0 marks a separator
};

// The toolbars in the order they are created.
const std::vector<Toolbar>& Toolbars();

// Modifier flags of an accelerator.
enum AccelMods { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

struct Accel {
  int mods;
  int key;  // a virtual key: 'A'..'Z', VK_F1 + n - 1, VK_ESCAPE ...
  unsigned command;
};

// Accelerator tables: 2 serves drawing pages, 249 report pages.
const std::vector<Accel>& AccelTable(int resource);

// Whether the command's item shows a check mark (toggles, panes, drawing tools).
bool IsCheckable(unsigned command);

// Every command number that the tables name (menus, toolbars, accelerators), once.
std::vector<unsigned> AllCommands();

// The caption key of a command from the full menu, or null.
const wchar_t* CaptionOf(unsigned command);
// The key of a toolbar item's tooltip: its menu caption, or the caption of a command
// that only a bar has (the font bar's); null when there is none.
const wchar_t* BarCaptionOf(unsigned command);

// The text of an accelerator as a menu label shows it after the tab ("Ctrl+Shift+S",
// "F12", "Alt+Backspace").
std::wstring AccelText(const Accel& accel);

// Whether the key must reach the command through the menu labels (modified keys and
// function keys) rather than through the canvas's own lookup of plain keys.
bool IsMenuAccel(const Accel& accel);

}  // namespace CommandTables
