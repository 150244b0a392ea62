#pragma once
// QPartPlacement: where a placed symbol draws the objects of its part. The part's drawing
// lies in the part's own coordinates, about its centre; the symbol scales it by its two
// scales, mirrors it by its flips, turns it by its angle and puts it at its axis (the
// placement of CElem). Exploding a symbol gives every object of the drawing that place,
// so that what stands on the page afterwards is what the symbol showed.
//
// Each kind of object is drawn through the placement its own way, and is placed the same
// way: points of lines, curves and three-point arcs are mapped; rectangles, ellipses,
// chords, pies, arcs, images and nested symbols take the scales in their own frame and
// the symbol's turn and mirror on top of their own; a text moves its pivot, turns with
// the symbol and keeps its letters readable; a circle under two different scales becomes
// an ellipse, a rectangle turned by other than right angles under two different scales
// becomes the parallelogram it is drawn as.
#include <memory>
#include <vector>

#include "Geometry.h"
#include "foundation/PositionAspect.h"

class CDrawObj;
class CElem;
class QCircle;
class QDocShared;
class QFreeText;
class QImage;
class QRect;

class QPartPlacement {
 public:
  explicit QPartPlacement(const PositionAspect& placement);

  // A point of the part's coordinates on the page, not rounded.
  void Map(double x, double y, double& px, double& py) const;
  CPoint Map(const CPoint& p) const;

  // Gives the object of the part (in the part's coordinates) the place, size, turn and
  // mirror with which the symbol draws it. Returns an object to stand in its place when
  // the object cannot take that shape itself, else null; the caller then puts the new
  // object where the old one was and takes the old one out.
  std::unique_ptr<CDrawObj> Place(CDrawObj& obj) const;

  // Makes the objects of the symbol's part (its current layer, outlets left out) on the
  // page, added to its current layer selected, each where the symbol draws it; texts show
  // the symbol's parameters as the symbol showed them. Returns the objects made, in the
  // part's drawing order. Without a part nothing is made.
  static std::vector<CDrawObj*> Explode(const CElem& symbol, QDocShared& page);

 private:
  // A turn and mirror: the angle (tenths of a degree, counterclockwise as seen) after
  // mirroring x and/or y.
  struct Turn {
    int angle = 0;
    bool mirrorX = false;
    bool mirrorY = false;
  };
  // This placement's turn applied after the inner one; both mirrors make a half turn.
  Turn Then(const Turn& inner) const;
  std::unique_ptr<CDrawObj> PlaceRect(QRect& shape) const;
  std::unique_ptr<CDrawObj> PlaceCircle(QCircle& circle) const;
  void PlaceText(QFreeText& text) const;
  void PlaceImage(QImage& image) const;
  void PlaceSymbol(CElem& symbol) const;

  PositionAspect m_pa;
  // The linear part of the placement without the scales: turn after mirror.
  double m_a = 1, m_b = 0, m_c = 0, m_d = 1;
};
