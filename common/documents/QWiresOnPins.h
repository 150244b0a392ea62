#pragma once
// The wire ends that stay on the pins of symbols a command turns, mirrors, aligns or
// moves. Before the change the ends lying on the symbols' pins are noted, each with the
// pin it lies on; after it each end goes to where its pin is now, bending its wire as a
// drag does (Bézier curves ending on a pin follow too). Only on a diagram page.
//
// Wires that follow a pin never join circuits silently: the circuits of the page are
// noted before the change, and a wire that, bent after its pin, would touch a pin or a
// wire of another circuit (run through the symbol over its other pin, end on another
// wire) is laid anew from where it left its old way to its pin, round the symbol, so
// that it touches nothing of another circuit. What no laying can keep apart (a pin put
// onto the end of another circuit's wire) is kept, and told as joints.
#include <cstddef>
#include <memory>
#include <vector>

#include "CString.h"
#include "electrical/QUtilsWire.h"

class CDrawObj;
class CElem;
class CSpoj;
class QDocShared;
class QPoly;
class QPageCircuits;

class QWiresOnPins {
 public:
  QWiresOnPins();
  ~QWiresOnPins();
  QWiresOnPins(const QWiresOnPins&) = delete;
  QWiresOnPins& operator=(const QWiresOnPins&) = delete;

  // Notes the ends of the wires and curves of the current layer lying on a pin of the
  // symbols among the objects, and the page's circuits; other objects are passed over.
  // Without a symbol, wires among the objects (not shifted) have the page's circuits
  // noted alone, to name after the change the circuits they join.
  // Forgets earlier notes. A new corner beside a symbol is laid on the grid of that step
  // (document units; 0 or less: 20). With shift, the change moves all the objects by one
  // offset: the wires and curves among them go along with the pins and are not noted.
  void Gather(const std::vector<CDrawObj*>& objects, int gridStep = 0, bool shift = false);
  // Brings each noted end to its pin's place, laying anew a wire that would join another
  // circuit; true when any end moved. The notes are forgotten: the objects may change or
  // go after the command.
  bool Follow();
  bool IsEmpty() const { return m_wireEnds.empty() && m_curveEnds.empty(); }
  // The wires and curves noted (each once), until Follow: what a change may bend.
  std::vector<CDrawObj*> GetNoted() const;
  // After Follow: the circuits that were apart and are now one, one text a joint naming
  // the pins (and named wires) of both ("-F1 2 (10)  -  -F1 1, -G1 3 (14)"); empty when
  // every circuit stayed as it was.
  const std::vector<CString>& GetJoints() const { return m_joints; }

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
  bool m_wiresOnly = false;  // no symbol among the objects: the circuits are only told
  std::vector<WireEnd> m_wireEnds;
  std::vector<CurveEnd> m_curveEnds;
  std::unique_ptr<QPageCircuits> m_circuits;
  std::vector<CString> m_joints;
};
