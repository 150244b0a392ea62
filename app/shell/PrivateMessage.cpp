#include "shell/PrivateMessage.h"

#include <wx/window.h>

wxDEFINE_EVENT(EVT_PRIVATE_MESSAGE, wxCommandEvent);

void PostPrivateMessage(wxWindow* target, int message, long first, long second) {
  if (!target) return;
  auto* event = new wxCommandEvent(EVT_PRIVATE_MESSAGE, message);
  event->SetInt(static_cast<int>(first));
  event->SetExtraLong(second);
  event->SetEventObject(target);
  // A message belongs to its window: it does not climb to the parents.
  event->StopPropagation();
  wxQueueEvent(target->GetEventHandler(), event);
}
