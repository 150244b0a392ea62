#pragma once
// What main() tells the toolkit before it opens the display; a value the user set is
// kept. X11: automatic scrolling, menus at the pointer, popup placement and the UI
// simulator need it (on a Wayland desktop XWayland serves it). No OpenGL: the program
// draws with Cairo, and GDK's probe for GL as it opens the display (loading the GL
// driver) took a fifth of the start.
void SetToolkitEnvironment();
