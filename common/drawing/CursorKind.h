#pragma once
// The mouse cursors that drawing objects ask for over their handles and bodies.
// The model names them; the program maps each to a cursor of its window system.

enum class CursorKind : int {
  Arrow = 0,    // the normal pointer
  UpArrow,      // the vertical arrow shown over an object
  SizeNWSE,     // resize, north-west / south-east
  SizeNESW,     // resize, north-east / south-west
  SizeWE,       // resize, west-east
  SizeNS,       // resize, north-south
  SizeAll,      // the four-headed move cursor
  Hand,         // a link under the pointer
  Cross,        // cross-hair
  Rotate,       // the library's own rotation cursor over a rotation handle
};
