#pragma once
// QDim: what the two kinds of dimension share: the measured points A and B, the label
// that shows the value (a drawing object of its own, the dimension's only child, drawn
// and hit by the documents' deep walks), a custom text that replaces the value, the
// user's shift of the label from its computed place, and an optional style that
// replaces the diagram's dimension style (the style preview sets it).
//
// Every choice of appearance comes from the style in force. Values are document units
// times the diagram's scale, shown in the style's unit with its decimal places.
// Dimensions belong to diagram pages: outside one (and without a style override) the
// default style is used, and nothing is measured.
#include "CString.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/IFontProvider.h"
#include "drawing/QDimStyle.h"
#include "drawing/QLabel.h"
#include "foundation/QNumber.h"
#include "foundation/QPoint.h"

class CDC;
class QDocSxe;

class QDim : public CDrawObj, public IFontProvider {
 public:
  static const wchar_t* const kLogSource;

  ~QDim() override;
  QDim(const QDim&) = delete;
  QDim& operator=(const QDim&) = delete;

  // Set a measured point; the label is not placed again.
  void SetPointA(const QPoint& a) { m_a = a; }
  void SetPointB(const QPoint& b) { m_b = b; }
  const QPoint& GetPointA() const { return m_a; }
  const QPoint& GetPointB() const { return m_b; }
  QLabel* GetLabel() { return &m_label; }
  const QLabel* GetLabel() const { return &m_label; }
  const CString& GetCustomText() const { return m_customText; }
  CSize GetLabelDisplacement() const { return m_displacement; }
  // Not owned; null returns to the diagram's style.
  void SetStyleOverride(QDimStyle* style) { m_pStyleOverride = style; }

  // The style in force: the override, else the diagram's, else the default style.
  QDimStyle GetDimStyle() const;
  // The font of the style in force (for the label).
  EFont GetEfont() override;

  // Places the label: with record, its current place is kept as the user's shift from
  // the computed place; without, it goes to the computed place plus that shift.
  virtual void Position_Label(bool record) = 0;
  // The style preview: the label placed and drawn (the style override is set beforehand).
  void Draw_Label_In_Dim_Style_Preview(CDC* dc, QDimStyle& style);

  // The value text: value × scale (a negative scale divides, 0 counts as 1) in the
  // style's unit, rounded to its decimal places, padded with zeros unless the style
  // suppresses them.
  static CString FormatDimension(QNumber value, int scale, const QDimStyle& style);
  // Readable angle (radians, y downward) of text along the line p-q.
  static double Get_Text_Angle_Of_Aligned_Line(const CPoint& p, const CPoint& q);
  // The dimension line with a head at each end: inside for lines longer than 100, else
  // outside with the line running on 48 beyond each end.
  static void Draw_Dim_Line_With_Arrows(CDC* dc, CPoint p1, CPoint p2, COLORREF color, double sx, double sy,
                                        bool alternative);

  CursorKind GetHandleCursor(int n) override;
  bool IsTooSmallToDrawTrackers(CDC*) override { return false; }
  bool IsZeroSize() override { return false; }
  // 10081..10084 set A and B (the label stays), 10087 the custom text.
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) override;
  CString GetLabelForListOfObjects() override;
  void RegisterProps(IPropertyChanger* pc) override;
  void Update_Points_In_Properties_Panel(IPropertyChanger* pc) override { RegisterProps(pc); }
  bool IsDim() const override { return true; }
  bool HasChild(int n) override { return n == 1; }
  CDrawObj* GetChild(int n) override { return n == 1 ? &m_label : nullptr; }
  int GetChildrenCount() override { return 1; }
  // A and B move; the label too, unless it is selected (then it is moved on its own).
  void MoveBy(const CSize& offset) override;

 protected:
  QDim();

  // The diagram page the dimension lies on, or null.
  QDocSxe* GetDiagram() const;
  // The dimension and its label belong to the page.
  void AttachTo(QDocSxe* page);
  // The diagram's scale code (0 off a diagram).
  int GetDiagramScale() const;
  // The label's rectangle about the middle M of the dimension line, turned by angle.
  CRect Calc_Label_Position(CPoint middle, double angle, const QDimStyle& style) const;
  // record: the shift becomes the label's centre less the centre of r; otherwise r moved
  // by the shift becomes the label's place.
  void Record_Or_Place_Label(const CRect& r, bool record);
  // Rows a kind adds before the registration ends.
  virtual void RegisterMoreProps(IPropertyChanger*) {}
  // Reads "ct" and the label of the current element.
  void ReadCommon(CMarkup* reader);
  // Writes "ct" (when set) and, inside the element, the label.
  void SaveCommon(CMarkup* writer) const;
  void SetCustomTextInternal(const CString& text) { m_customText = text; }

  QDimStyle* m_pStyleOverride = nullptr;  // not owned
  QPoint m_a;
  QPoint m_b;
  QLabel m_label{*this};
  CString m_customText;
  CSize m_displacement{0, 0};
};
