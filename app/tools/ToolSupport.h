#pragma once
// Small steps the tools share: repainting a document rectangle, the property pane
// cleared or showing the object being drawn, and an unfinished object taken back.
#include "Geometry.h"

class CDrawObj;
class MyDoc;
class QCommonView;

namespace Tools {

// Repaints the document rectangle grown by the margin (document units).
void InvalidateDocRect(QCommonView* view, CRect rect, int margin);
void ClearPropertyPane();
void RegisterInPropertyPane(CDrawObj* obj);
// An unfinished object goes from its document; the view that shows it is repainted
// and lets it go first.
void RemoveUnfinished(MyDoc* doc, CDrawObj* obj, QCommonView* view);

}  // namespace Tools
