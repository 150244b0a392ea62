#pragma once
// QHradlo: a logic gate. A placed symbol without a part description: its body and pins
// are drawn from the gate type, the number of inputs, the inversion of each input, the
// drawing style (distinctive shapes or rectangular boxes with a qualifying symbol) and a
// compact spacing of the inputs. Everything else (placement, attributes, parameters,
// reference table) is that of CElem. Offsets below are from the symbol's axis and go
// through its placement, so flips, turns and scales apply.
#include <vector>

#include "electrical/CElem.h"

class QHradlo : public CElem {
 public:
  enum GateType : int { AND = 0, NAND, OR, NOR, BUFFER, NOT, XOR, XNOR };
  static constexpr int kMaxInputs = 8;
  // The options last used in the program, which a new gate of the editing code takes.
  static int ini_ASA;
  static int ini_stesnat;
  static int ini_pocetvstupu;
  static int ini_tvar;

  QHradlo(const CRect& rect, QDocShared* document, double scale);
  // Reads the element "gate"; the document then calls UpdateSize.
  QHradlo(CMarkup* reader, QDocShared* document);
  ~QHradlo() override;

  // ---- parameters, read and set by the gate dialog
  bool GetDistinctive() const { return m_distinctive; }
  void SetDistinctive(bool on) { m_distinctive = on; }
  bool GetCompact() const { return m_compact; }
  void SetCompact(bool on) { m_compact = on; }
  // Number of inputs minus 1: 0..7 give 1..8 inputs, any other value none.
  int GetInputCountCode() const { return m_inputCode; }
  void SetInputCountCode(int code) { m_inputCode = code; }
  int GetInputCount() const;
  int GetGateType() const { return m_type; }
  void SetGateType(int type) { m_type = type; }
  // Inversion of input k (0..7) in drawing order.
  bool GetInverted(int k) const;
  void SetInverted(int k, bool on);
  // Bit k for input k + 1, as the file stores it.
  int GetInversionBits() const;
  void SetInversionBits(int bits);

  // The pin offsets from the axis, before placement: the output first (when the gate
  // has one), then the inputs.
  std::vector<CPoint> GetPinOffsets() const;

  // ---- CElem
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  CString GetDebugString() override;
  int IsGate() override { return 1; }
  void SaveToXml(CMarkup* writer) const override;
  CString GetPropNameForListOfObjects() override { return L"ids_lob_gate"; }
  CString GetGroupName() const override { return GetElemPartName(); }
  CString GetElemPartName() const override;
  int GetVyvody(std::vector<CPoint>& pins) const override;
  CString GetMiniPathToSave() const override { return CString(); }
  // (66, 36) with distinctive shapes, (36, 72) with boxes.
  CSize GetSizeFromCenter() const override;

 private:
  void InitDefaults();
  bool IsNegated() const { return m_type == NAND || m_type == NOR || m_type == NOT || m_type == XNOR; }
  bool IsCompactDistinctive() const { return m_distinctive && m_compact; }
  // An input lead at the offset: a bubble left of it when inverted, else a line to x = -51.
  void MyVyvod(CDC* dc, int x, int y, bool inverted) const;
  void DrawDistinctiveBody(CDC* dc) const;
  void DrawBoxBody(CDC* dc, COLORREF color) const;
  void DrawInputLeads(CDC* dc) const;
  // Primitives at offsets from the axis.
  void Line(CDC* dc, int x1, int y1, int x2, int y2) const;
  void Polyline(CDC* dc, const std::vector<CPoint>& offsets) const;
  void Bezier(CDC* dc, CPoint p1, CPoint p2, CPoint p3, CPoint p4) const;
  void Bubble(CDC* dc, int x, int y, int radius) const;

  bool m_distinctive = true;
  bool m_compact = false;
  int m_inputCode = 1;
  bool m_inverted[kMaxInputs] = {};
  int m_type = NAND;
};
