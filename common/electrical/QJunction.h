#pragma once
// QJunction: the connection dot placed where wires cross and are to be joined.
// Its only geometry is its rectangle, the centre ± 20 units; the dot sits at the
// centre and its size on the page is the junction radius of the settings at the
// time of drawing. Wires find junctions by that centre.
#include "drawing/DRAWOBJ.h"

class QJunction : public CDrawObj {
 public:
  // Half the side of the rectangle around the centre.
  static constexpr int kHalfSize = 20;
  static const wchar_t* const kLogSource;

  QJunction();
  explicit QJunction(CPoint centre);
  ~QJunction() override;

  // Reads "x" and "y" of the reader's current element and returns a new junction
  // there; null without a reader.
  static QJunction* FromXml(CMarkup* reader);

  // The centre of the dot in whole units.
  CPoint GetCentre() const { return m_position.CenterPoint(); }

  // No handles: a junction moves only as a whole.
  int GetHandleCount(int zoom) const override;
  // Keeps the selection state; nothing is drawn.
  void DrawTracker(CDC* dc, TrackerState state) override;
  // A filled dot of the junction radius around the centre, in the drawing colour
  // when there is one, else red when selected and black otherwise.
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  bool IsZeroSize() override;
  // The element "junction" with the centre as "x" and "y".
  void SaveToXml(CMarkup* writer) const override;
  CSize Align(int mode, CDrawObj& other) override;
  CString GetPropNameForListOfObjects() override;
};
