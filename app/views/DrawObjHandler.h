#pragma once
// Edits and actions on one drawing object, with the repaint, the pane refreshes and
// the undo step that belong to them. The property pane sends every edited row and
// every action row here; the select tool asks for the handle under the mouse. An
// edit is first offered to the object itself (its own ChangeProperty); what the
// object cannot do alone (geometry kept consistent with the pane, effects on other
// objects and panes, the history) is done here, always in the active drawing view.
#include "CString.h"
#include "Geometry.h"

class CDrawObj;
class QCommonView;
class QDocShared;
class QStyle;

namespace DrawObjHandler {

// Log source of the handler.
extern const wchar_t* const kLogSource;

// One edited row: value is the row's text, unitMode the pane's length units (0 plain
// integers). A length of the position, size or centre that does not parse shows
// "invalid syntax" and changes nothing; the undo step is recorded all the same.
void ChangeProperty(CDrawObj* obj, int id, const CString& value, int unitMode);
// A point row of a polyline was chosen in the pane: flashes the point, or for the
// angle and length rows the segment to the next point.
void HighlightPolyPoint(CDrawObj* obj, int id);
// For a selected object, the highest-numbered handle whose 12 by 12 pixel square holds
// the document point (0 none); for an unselected one, 1 when the point lies in its
// position rectangle. 0 without a view.
int HitTest(CDrawObj* obj, const CPoint& docPoint, QCommonView* view, bool selected);

// A right click on a free text, a logic gate or a transformer: the object's edit
// dialog (for a text the text dialog, on one line for the label font kinds 2 and 3).
// On OK the object takes the edit, the view (the given one, else the active drawing
// view) is repainted and the change is one undo step.
void EditOnRightButton(CDrawObj* obj, QCommonView* view = nullptr);

// The dialogs of a placed symbol or cable symbol, each change one undo step in a
// diagram: the user attributes (a cable symbol's go to every symbol of its cable), the
// parameters (a step only when they changed), the pin labels; and saving the positions
// of a symbol's labels into its symbol file.
void EditAttributes(CDrawObj* obj);
void EditParameters(CDrawObj* obj);
void EditOutlets(CDrawObj* obj);
void SaveLabels(CDrawObj* obj);
// The attribute map of one line or wire; on OK the map is written back, and the line's
// labels follow its attributes. A change (labels put on the drawing included) is one
// undo step.
void EditLineAttributes(CDrawObj* obj);

// Action rows of the pane.
void FlipArrow(CDrawObj* obj);
void AddWireLabel(CDrawObj* obj);
// A free text links to a chosen existing file ("file:///" and the path); no undo step.
void SetTextLink(CDrawObj* obj);
void SaveEmbeddedToLibrary(CDrawObj* obj);
// A placed symbol's symbol file gets a new name (asked without folder and extension):
// in a diagram every symbol with the same library GUID then names the file of that
// name in the old folder with the old extension, one undo step. An unchanged name,
// or a symbol without a file name, changes nothing.
void RenameSymbol(CDrawObj* obj);
// Writes a part-symbol or IC-symbol model into the library under its name; the user
// chooses the file unless overwrite is set and the file exists. False when cancelled,
// for other models, or when the write fails. A file open in a window is not written
// (SayIfOpenInWindow).
bool SaveDocToLibrary(QDocShared* model, bool overwrite);
// The library file a model is written to without a question: its name under the library.
CString LibraryFileOf(const QDocShared* model);
// Whether the file is open in a document window, which would write its own copy over
// whatever a command writes there: then the user is told so, and the command writes nothing.
bool SayIfOpenInWindow(const CString& path);

// Puts the permanent style of that name (trimmed; empty does nothing) on the object.
void ApplyStyle(CDrawObj* obj, const CString& name);
// Puts the style's line and fill properties (the fill only when the style and the
// object are both closed) and its arrow scales on the object.
void ApplyStyle(CDrawObj* obj, const QStyle& style);

}  // namespace DrawObjHandler
