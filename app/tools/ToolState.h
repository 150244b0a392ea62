#pragma once
// The process-wide state of the drawing tools that the documents and views read:
// the current shape (the kind of the current tool). The tools themselves set it.
namespace Tools {

// Shape numbers the views and documents ask about.
constexpr int kShapeSelect = 0, kShapePan = 1, kShapeWire = 2, kShapeBezier = 11, kShapeOutlet = 21,
              kShapeCable = 22, kShapeDimLinear = 25, kShapeDimAligned = 26, kShapeDimCircle = 27;

int GetCurrentShape();
void SetCurrentShape(int shape);

}  // namespace Tools
