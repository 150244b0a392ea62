#include "dlg/WxDialogs.h"

// --- Objects and layers ---

// --- Texts ---

// --- Clipboard, styles and snippets ---

// --- Diagram ---

// --- Cables, attributes, parameters, outlets ---

// --- Page setup and document properties ---

// --- Reports ---

// --- Export and import ---

// --- Search ---

// --- Application ---
