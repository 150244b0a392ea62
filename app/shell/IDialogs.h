#pragma once
// The dialogs that the commands of the views, documents and panes open. The
// window-free code reaches every dialog through this one port: the program installs
// the windows at start-up (WxDialogs), tests install a scripted fake, and without one
// no dialog exists. For each dialog the port has a Has… query and a Run… call; a
// command whose dialog the installed port does not have stays disabled, and Run… of a
// missing dialog answers as if the user cancelled.
//
// A new dialog adds its pair to the block of its subject below (keep the blocks: they
// are where each subject's dialogs live), its window to WxDialogs and its script to
// the tests' FakeDialogs.
#include "CString.h"

class IDialogs {
 public:
  virtual ~IDialogs();

  // --- Objects and layers: rotation, scale, layer choice and names, line types ---

  // --- Texts: the text dialog, the character map ---

  // The text dialog: the user edits the text, on several lines or, with singleLine, on
  // one; it lists special characters to click in and opens the character map editor.
  // False when cancelled; the text is then as it was.
  virtual bool HasTextDialog() { return false; }
  virtual bool RunTextDialog(CString& /*text*/, bool /*singleLine*/) { return false; }

  // --- Clipboard, styles and snippets ---

  // --- Diagram: symbols, gates, transformers, IC symbols, numbering, netlist ---

  // --- Cables, attributes, parameters, outlets ---

  // --- Page setup and document properties ---

  // --- Reports ---

  // --- Export and import: images, PDF, DXF, CAD drawings ---

  // --- Search ---

  // --- Application: options, recent documents, about, language ---
};

// The installed dialogs, or none.
IDialogs& Dialogs();
// Installs dialogs (not owned); null installs none.
void SetDialogs(IDialogs* dialogs);
