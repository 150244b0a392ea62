#include "dlg/WxDialogs.h"

#include <wx/app.h>

#include "dlg/QDlgText.h"

namespace {

// The window the dialogs are modal over.
wxWindow* Owner() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

// --- Objects and layers ---

// --- Texts ---

bool WxDialogs::RunTextDialog(CString& text, bool singleLine) {
  QDlgText dlg(Owner());
  dlg.SetSingleLine(singleLine);
  dlg.SetText(text);
  if (dlg.ShowModal() != wxID_OK) return false;
  text = dlg.GetText();
  return true;
}

// --- Clipboard, styles and snippets ---

// --- Diagram ---

// --- Cables, attributes, parameters, outlets ---

// --- Page setup and document properties ---

// --- Reports ---

// --- Export and import ---

// --- Search ---

// --- Application ---
