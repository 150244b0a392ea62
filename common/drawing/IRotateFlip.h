#pragma once
// IRotateFlip: a drawing object that turns and mirrors about its centre
// (rectangles and their family, images, placed symbols). It adds an angle and
// two flip flags, the rotation handle (handle 9, DIST_9TH_HANDLE above the top
// edge) and the conversions that make handles, hit tests and resizing work in
// the object's own, unturned frame: the position stays the unturned rectangle,
// and the object's transform turns it about its axis when it is drawn.
#include "drawing/DRAWOBJ.h"

class IRotateFlip : public CDrawObj {
 public:
  // Distance of the rotation handle above the top edge, in document units.
  static constexpr int DIST_9TH_HANDLE = 100;

  // Tenths of a degree, counterclockwise as seen; not checked.
  int GetAngle() const { return m_angle; }
  void SetAngle(int angle) { m_angle = angle; }
  // Brings the angle into -1800..1799.
  void NormalizeAngle();
  // The horizontal flip mirrors y (upside down about the centre), the vertical
  // flip mirrors x.
  int GetFlipHor() const { return m_bFlipHor ? 1 : 0; }
  int GetFlipVer() const { return m_bFlipVer ? 1 : 0; }

  void ToggleHorizontal(int) override;
  void ToggleVertical(int) override;
  // -1 when the angle is not a whole number of 45-degree turns, else 0..7.
  int GetTurns() const override;
  bool Is_Rotate_Handle(int n) override;
  // Handle 9 is the rotation handle; all handles are in the unturned frame.
  CPoint GetHandle(int n) override;
  // The rotation cursor over handle 9; over the others the size cursor that
  // points the way the handle moves on the screen.
  CursorKind GetHandleCursor(int n) override;

  // The object's transform from its own frame to the drawing: move the axis to
  // the origin, flip, turn, move back, then the device context's own world
  // transform (the identity without a device context).
  void PrepareXFormForTransformation(CDC* dc, XFORM& out) const;
  // Switches the device context to the object's frame; true.
  bool RotateSpaceToDrawHandles(CDC* dc) const override;
  // Maps a point of the drawing into the object's unturned frame.
  void RecalcPointForHitTest(CPoint& p) const override;
  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& r) const override;
  // The rounded position turned by whole 45-degree turns about its centre.
  CRect GetInvalidateRect() override;
  CSize GetSize() override;

  // Moves the position so that its integer centre is c.
  void Move_Position_To_New_Center(CPoint c);

  // The centre turns about the point and the angle turns by the degrees.
  void TurnAbout(CPoint centre, int degrees) override;
  bool CanTurnAbout(int) const override { return true; }

 protected:
  IRotateFlip() = default;
  explicit IRotateFlip(const CRect& position) : CDrawObj(position) {}
  IRotateFlip(const IRotateFlip&) = default;
  IRotateFlip& operator=(const IRotateFlip&) = default;

  // Dragging of handle n to p for the subclasses' MoveHandleTo: handle 9 turns
  // the object (in 15-degree steps unless Shift is held); the others resize it in
  // its own frame while the undragged side stays where it is on the screen.
  void MoveHandleToCommon(int& n, CPoint p, int ratio);

  int m_bFlipHor = 0;
  int m_bFlipVer = 0;
  int m_angle = 0;
};
