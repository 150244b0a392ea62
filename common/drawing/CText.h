#pragma once
// CText: one text drawn at a pivot point with an alignment, an angle and a font.
// Plain texts belong to something else (the type and value texts of a placed
// symbol, attribute texts, the field texts of a part symbol): they take their font
// from the document's font collection by a font kind, draw themselves inside a
// symbol through its placement, fill placeholders ("{name}") from the values the
// symbol hands them, and are written by their owner, not by themselves. Free texts
// and title-block texts derive from it and bring their own font.
//
// The rectangle is the box of the measured text around the pivot; which point of
// it is the pivot depends on the alignment code:
//   0  centre of the box; lines left-aligned; centred inside a symbol
//   2  middle of the left edge; the box starts there
//   6  middle of the right edge; the box ends there
//   9  centre of the box; lines centred
// Any other code keeps the centre as pivot and is never re-boxed by Refresh.
#include "CString.h"
#include "drawing/DRAWOBJ.h"
#include "Geometry.h"
#include "foundation/PositionAspect.h"
#include "WinTypes.h"

class CDC;
class CFont;
class CMarkup;
class EFont;
struct LOGFONTW;
class QFontCollection;

class CText : public CDrawObj {
 public:
  // Alignment codes.
  enum : int {
    ALIGN_CENTER = 0,
    ALIGN_LEFT = 2,
    ALIGN_RIGHT = 6,
    ALIGN_CENTER_LINES = 9,
  };

  static const wchar_t* const kLogSource;

  CText();
  // Visible, of the font kind, turned by turns × 45 degrees, the colour stored as the
  // line colour. The font is not kept: a font given with a kind other than 0 and 1 is
  // logged as a mistake of the caller.
  CText(const CRect& rect, const CString& text, unsigned kind, int turns, const EFont* font,
        unsigned long colour, QFontCollection* collection);
  ~CText() override;

  // ---- state
  int GetAngle() const { return m_angle; }
  // Tenths of a degree about the pivot; the box is not measured again (Refresh does).
  void SetAngle(int angle) { m_angle = angle; }
  // The angle in 45-degree turns (0..7), or -1 when it is no whole number of turns.
  int GetTurns() const override;
  int GetZarovnani() const { return m_zarovnani; }
  void SetZarovnani(int alignment) { m_zarovnani = alignment; }
  void SetVisible(bool visible);
  void SetPsat(bool visible) { SetVisible(visible); }
  bool GetVisible() const;
  bool GetPsat() const { return GetVisible(); }
  bool IsVisible() const override { return GetVisible(); }
  bool Is_Visible_And_Not_Empty() const { return GetVisible() && !m_text.IsEmpty(); }
  // The font kind: an index into the document's font collection.
  unsigned GetDruhPisma() const override;
  // Replaces the text without measuring it (Refresh measures).
  void SetText(const CString& text) override;
  // A text that holds a number written with a decimal point (a cable's length): it keeps
  // the point, as the file does, and is drawn and measured with the user's decimal mark.
  void SetNumberShownAsUserReads(bool shown) { m_numberShown = shown; }
  bool IsNumberShownAsUserReads() const { return m_numberShown; }
  // The text as it is drawn.
  CString GetShownText() const;
  QFontCollection* GetFontCollection() const { return m_pFontCollection; }

  // ---- geometry
  CPoint GetStred() const;
  // The anchor point of the alignment (see above).
  CPoint GetPivot() const;
  CPoint GetPivotRotated() const { return GetPivot(); }
  // The centre of the text's box (the pivot moved by half the width for texts anchored at
  // an edge, turned with the text).
  CPoint Get_Real_Center() const;
  // The size of the text in its font, line breaks honoured; (0, 0) for no text.
  CSize GetTextSize() const;
  int GetTextWidth() const { return m_textWidth; }
  int GetTextHeight() const { return m_textHeight; }
  // Measures the text and boxes it around the pivot.
  void Refresh() override;
  // Sets the angle to turns × 45 degrees and re-boxes, when it changes and the text turns.
  void Otoc(int turns) override;
  void MoveBy(const CSize& offset) override;
  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& r) const override;
  // Maps a point of the drawing into the text's unturned frame.
  void RecalcPointForHitTest(CPoint& p) const override;

  // ---- drawing
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  // Inside a symbol: only while details are shown; the text moves to its mirrored
  // place in a flipped symbol while its letters stay readable.
  void DrawTransformed(CDC* dc, int flag, PositionAspect pa, int showOutlets, ObjColors colors,
                       const TextPairs* values, bool grid) const override;
  // Draws the text with its placeholders filled from values, through the placement,
  // moved by (offsetX, offsetY) in the symbol's frame before it is placed.
  void Draw_Text_Inside_Symbol(CDC* dc, const ObjColors& colors, const PositionAspect& pa, int flag,
                               int offsetX, int offsetY, const TextPairs* values) const;
  // The grey selection frame around the text, in its turned frame.
  void DrawTracker(CDC* dc, TrackerState state) override;
  // The world transform of a text on a page: the text's turn about its pivot (its angle,
  // less angle when it does not turn with its symbol), scaled by (scaleX, scaleY), put
  // before the transform in force.
  void PrepareFormForDraw(CDC* dc, double scaleX, double scaleY, int angle) const;
  // The text with the values filled in: "{name}" becomes the value of name; the pair
  // "_terminal_seed" counts a numeric text on from the seed (and ends the filling).
  CString FillPlaceholders(const TextPairs* values) const;

  // ---- neutral answers of a text
  int GetHandleCount(int zoom) const override;
  void Invalidate() override {}
  bool Search(const CString&, CString&) override { return false; }
  bool IsZeroSize() override { return false; }
  bool CanBeDeleted() override { return false; }
  CString GetLabelForListOfObjects() override { return CString(); }
  CString GetDebugString() override;
  int IsCText() const override { return 1; }
  // Plain texts are written by their owner.
  void SaveToXml(CMarkup*) const override {}
  bool IsSatelite() const override { return true; }
  virtual bool CanRotate() { return true; }

  // ---- reading
  // "type" for a type text, "value" for a value text.
  static CString GetTagName(bool type);
  // Reads the child "type" or "value" of the reader's current element: "x", "y", "v"
  // (visible when present), "al" (2 when absent), "t" (turns) and the text as data.
  // Null when there is no such child.
  static CText* FromTokensTypeValue(CMarkup* markup, bool type, QFontCollection* collection);

 protected:
  void SetDruhPisma(unsigned kind);
  // Selects the text's font (its own one, else the collection's one of its kind) and
  // sets the text colour; holder keeps a font created here alive. Returns the font
  // selected before, or null when nothing was selected.
  CFont* SelectFont(CDC* dc, CFont* holder) const;
  // The font SelectFont would select, as the context holds it; false when none would be.
  bool MeasuringFont(LOGFONTW& font) const;
  // The size of the text measured in a context of its own, its font selected.
  CSize MeasureText() const;
  static bool IsRich(const CString& text);
  // The transform of the hit tests: C (the context's world transform, the identity
  // without a context) and the text's turn about its pivot.
  void PrepareXFormForTransformation(CDC* dc, XFORM& xf) const;
  // The transform of a text inside a symbol (see Draw_Text_Inside_Symbol).
  void PrepareFormForTransform(XFORM* xf, const PositionAspect& pa, int offsetX, int offsetY) const;
  int m_angle = 0;                            // tenths of a degree, about the pivot
  BYTE m_flags = 0;                           // bit 4 visible, bits 5..7 font kind
  int m_zarovnani = ALIGN_CENTER;             // alignment code
  QFontCollection* m_pFontCollection = nullptr;  // not owned
  int m_textWidth = 0;                        // measured by Refresh
  int m_textHeight = 0;
  bool m_numberShown = false;                 // see SetNumberShownAsUserReads

 private:
  static constexpr BYTE kVisibleBit = 0x10;
  static constexpr int kKindShift = 5;
  void Log(int line) const;
};
