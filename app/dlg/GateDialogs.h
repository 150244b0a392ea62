#pragma once
// The gate and transformer dialogs (Dialogs::QDlgHr, Dialogs::QDlgTr) for code that sees
// the dialog port, whose Dialogs() hides the namespace of their classes.
#include "shell/DiagramDialogs.h"

class QHradlo;
class wxWindow;

// Modal over the parent; true after OK, with the gate or the form changed.
bool RunGateDialog(wxWindow* parent, QHradlo& gate);
bool RunTransformerDialog(wxWindow* parent, TransformerDialog& form);
