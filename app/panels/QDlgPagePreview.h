#pragma once
// The small window beside the pages and layers panels that previews the hovered page
// (mode 0) or layer (mode 1) of the active document: a borderless popup whose canvas
// fills it and paints through it.
#include <wx/popupwin.h>

#include "dlg/QCanvas.h"

class MyDoc;

class QDlgPagePreview : public wxPopupWindow, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 315, kIdCanvas = 213;
  static constexpr int kModePage = 0, kModeLayer = 1;

  explicit QDlgPagePreview(wxWindow* parent);
  ~QDlgPagePreview() override;

  // Stores the index and the mode and repaints, when either differs.
  void SetIndexAndMode(int index, int mode);
  int GetIndex() const { return m_index; }
  int GetMode() const { return m_mode; }
  QCanvas* GetCanvas() const { return m_canvas; }

  void Paint(CDC* dc, const CRect& client) override;

  // The preview of the document's page or layer at the index in the rectangle: a yellow
  // frame, white inside it, then the drawing (a report page shows its name).
  static void DrawPreview(CDC* dc, const CRect& client, MyDoc* doc, int index, int mode);

 private:
  QCanvas* m_canvas = nullptr;
  int m_index = -1;
  int m_mode = -1;
};
