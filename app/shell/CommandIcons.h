#pragma once
// The picture of every command and pane, by icon name: toolbar buttons, menu entries
// and pane captions all take theirs from this one table (CommandIcons.cpp). A name
// that starts with "kestrova-" is one of the program's own drawings (data/icons);
// the others are names of the Breeze icon theme. A command added to a toolbar or
// the pane list adds its row here.
#include <vector>

namespace CommandTables {

// The icon name of a command or pane, or null when it has none.
const char* IconOf(unsigned command);

// The docking panes that carry pictures, in the order of the frame's pane icons.
const std::vector<unsigned>& PaneIconOrder();

}  // namespace CommandTables
