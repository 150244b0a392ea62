#pragma once
// The program's private window messages (a control telling its parent that a line
// was hovered, a key pressed, a value changed ...): a command event whose id is the
// message number, whose int is the first parameter and whose extra long the second.
// It goes to the one window it was posted to and no further.
#include <wx/event.h>

class wxWindow;

wxDECLARE_EVENT(EVT_PRIVATE_MESSAGE, wxCommandEvent);

// Queues the message for the target window (nothing without a target), as a posted
// message: it arrives once the current event has been handled.
void PostPrivateMessage(wxWindow* target, int message, long first, long second);

// A client point packed into one parameter: x in the low 16 bits, y in the high 16 bits,
// each kept as a signed 16-bit number.
inline long PackPoint(int x, int y) {
  return static_cast<long>((static_cast<unsigned long>(static_cast<unsigned short>(y)) << 16) |
                           static_cast<unsigned short>(x));
}
inline int PointX(long packed) { return static_cast<short>(packed & 0xFFFF); }
inline int PointY(long packed) { return static_cast<short>((packed >> 16) & 0xFFFF); }
