/*
 * Passes one offset to the registered ends; the lists stay filled for further moves until
 * CleanUpWires.
 */
#include "electrical/QWires.h"

#include "drawing/DrawPoly.h"
#include "electrical/Spoj.h"

QWires::~QWires() = default;

void QWires::CleanUpWires() {
  m_wireEnds.clear();
  m_polyEnds.clear();
}

int QWires::TriggerShapeWires(const CSize& size) {
  // The null initiator excludes no wire when the move is passed on.
  for (const QEndPoint& end : m_wireEnds)
    if (end.wire) end.wire->ShapeWire(nullptr, end.index, end.first, end.second, size.cx, size.cy);
  for (const PolyEnd& end : m_polyEnds)
    if (end.first) {
      end.first->ShapeWire(end.second, size);
      end.first->RecalcBounds();
    }
  return 1;
}
