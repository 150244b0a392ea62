#pragma once
// The wire tool (shape 2) draws a wire of a diagram click by click, right-angled or
// sloping, snapping its ends to symbol pins and to the vertices and segments of the
// page's wires; the junction tool (shape 3) sets a junction on a crossing of wires.
#include <vector>

#include "Geometry.h"
#include "tools/CDrawTool.h"

class CSpoj;
class CDrawObj;
class MyDoc;
class QDocShared;

namespace Tools {

class QWireTool : public CDrawTool {
 public:
  QWireTool();

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnRButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnCancel(QCommonView* view) override;
  void OnBackspace(QCommonView* view) override;
  void Prepare(QCommonView* view) override;

  // Forgets the wire (the document removed it).
  void ForgetWire() { m_wire = nullptr; }
  // The document removed an object: a page wire it was is no longer snapped to.
  void ForgetPageWire(const CDrawObj* obj);
  // The document drops or reloads its objects: the tool lets go of its wire and its
  // page wires when it was drawing there.
  void ForgetDocument(const MyDoc* doc) override;
  // A wire begun without a point goes; one with points is the user's and stays as
  // drawn. The tool lets go of it either way and stays current (false).
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  // 1 right-angled, 0 sloping.
  void SetOrthogonal(int orthogonal) { m_orthogonal = orthogonal; }
  int GetOrthogonal() const { return m_orthogonal; }
  CSpoj* GetWire() const { return m_wire; }
  int GetStep() const { return m_step; }
  int GetStartKind() const { return m_startKind; }

  // Moves the candidate onto a connection near the pointer (document units): 1 a pin,
  // 2 a wire between its ends, 3 a wire's end vertex, 0 nothing.
  int SnapToConnection(QCommonView* view, CPoint& candidate, const CPoint& pointer);

 private:
  void RestartWireTool(QCommonView* view);
  // Right-angled: the last two points become the corner and the point, the last fixed
  // point sliding along its segment; sloping: the last point becomes the point.
  void ReachPoint(QCommonView* view, const CPoint& S);
  bool MergeWithWire(QCommonView* view, CSpoj* wire, int end);
  bool MergeEnds(QCommonView* view, CSpoj* wire);
  void AdoptWireNames(QCommonView* view, CSpoj* wire);
  bool HoldsWire(QCommonView* view) const;
  void Finish(QCommonView* view);

  CSpoj* m_wire = nullptr;  // owned by the document
  MyDoc* m_doc = nullptr;  // the document of the wire and the page wires
  int m_step = 0;
  CPoint m_lastFixed{0, 0};
  CPoint m_movingEnd{0, 0};
  std::vector<CPoint> m_pins;
  std::vector<CSpoj*> m_pageWires;
  int m_orthogonal = 1;
  int m_startKind = 0;
};

class QJunctionTool : public CDrawTool {
 public:
  QJunctionTool();

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnCancel(QCommonView* view) override;
  void Prepare(QCommonView* view) override;

  bool IsFound() const { return m_found; }
  CPoint GetPoint() const { return m_point; }

 private:
  bool m_found = false;
  CPoint m_point{0, 0};
  std::vector<CPoint> m_crossings;
  const QDocShared* m_page = nullptr;  // the page the crossings were listed for
};

}  // namespace Tools
