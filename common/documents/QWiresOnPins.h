#pragma once
// The wire ends that stay on the pins of symbols a command turns, mirrors, aligns or
// moves. Before the change the ends lying on the symbols' pins are noted, each with the
// pin it lies on; after it each end goes to where its pin is now, bending its wire as a
// drag does (Bézier curves ending on a pin follow too). Only on a diagram page.
#include <cstddef>
#include <vector>

#include "electrical/QUtilsWire.h"

class CDrawObj;
class CElem;
class CSpoj;
class QDocShared;
class QPoly;

class QWiresOnPins {
 public:
  // Notes the ends of the wires and curves of the current layer lying on a pin of the
  // symbols among the objects; other objects are passed over. Forgets earlier notes.
  void Gather(const std::vector<CDrawObj*>& objects);
  // Brings each noted end to its pin's place; true when any end moved. The notes are
  // forgotten: the objects may change or go after the command.
  bool Follow();
  bool IsEmpty() const { return m_wireEnds.empty() && m_curveEnds.empty(); }

 private:
  struct WireEnd {
    CElem* symbol;
    std::size_t pin;
    CSpoj* wire;
    int index;  // 1 for the first end, otherwise the last end
    smerycary first;
    smerycary second;
    bool late;  // found on its pin after another wire's segment took it along
  };
  struct CurveEnd {
    CElem* symbol;
    std::size_t pin;
    QPoly* curve;
    bool first;
  };

  QDocShared* m_page = nullptr;
  std::vector<WireEnd> m_wireEnds;
  std::vector<CurveEnd> m_curveEnds;
};
