#pragma once
// QFreeText: the text the user places on a page or in a symbol. A CText with a font of
// its own (face, size, style and colour), an optional link target, a rotation handle and
// its own element "text". Its font kind is 0 (heading) or 1 (normal text).
//
// Element "text": the text (HTML-encoded, so the file holds it escaped twice) as data,
// "x", "y" (the pivot), "a" (angle in tenths, when not 0; older files "t" in turns),
// "f" (the font), "l" = "1" for a heading, "tws" = 0 when it does not turn with its
// symbol, "al" (alignment, when not 0), "link" (HTML-encoded, when not empty).
#include "CString.h"
#include "drawing/CText.h"
#include "drawing/EFont.h"

class QFreeText : public CText {
 public:
  static const wchar_t* const kLogSource;

  // turns: 45-degree turns. Without a font the default one is used (logged).
  QFreeText(const CRect& rect, const CString& text, unsigned kind, int turns, const EFont* font,
            int turnWithSymbol);
  // Reads the element "text" the reader stands on; the box is empty at the pivot until
  // the text is refreshed.
  explicit QFreeText(CMarkup* reader);
  ~QFreeText() override;

  const CString& GetLink() const { return m_link; }
  void SetLink(const CString& link) { m_link = link; }
  bool HasLink() override { return !m_link.IsEmpty(); }

  // ---- the rotation handle (the only handle)
  int GetHandleCount(int zoom) const override;
  // The middle of the top edge raised by 100, in the text's unturned frame.
  CPoint GetHandle(int n) override;
  CursorKind GetHandleCursor(int n) override;
  // The hand over a text with a link.
  CursorKind GetHoveredCursor() override;
  // The angle toward p, in 15-degree steps unless Shift is held.
  void MoveHandleTo(int& n, CPoint p, int ratio) override;
  void DrawTracker(CDC* dc, TrackerState state) override;

  bool Search(const CString& what, CString& found) override;
  // 10076 sets the angle, 10080 the link.
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) override;
  bool CanBeDeleted() override { return true; }
  // The first 15 characters, trailing white space removed.
  CString GetLabelForListOfObjects() override;
  void RegisterProps(IPropertyChanger* pc) override;
  int IsFreeText() const override { return 1; }
  void SaveToXml(CMarkup* writer) const override;
  // The reach of the text from the origin of the symbol it lies in.
  CSize GetSize() override;

  const EFont* GetEfont() const override { return &m_font; }
  EFont* GetEditableEfont() override { return &m_font; }
  EFont& GetOwnFont() { return m_font; }
  // Scales the box with the font, when the font accepts the factor.
  void Resize(double factor) override;
  bool IsSatelite() const override { return false; }
  bool CanRotate() override { return true; }
  // The pivot turns about the point and the text's angle with it.
  void TurnAbout(CPoint centre, int degrees) override;
  bool CanTurnAbout(int) const override { return true; }

  // Writes an element "text" at the writer's level.
  static void SaveTextToXml(CMarkup* writer, int kind, const CString& text, const CPoint& position, int angle,
                            const CString& font, int turnWithSymbol, int alignment, const CString& link);

 protected:
  void Init(const CRect& rect, const CString& text, unsigned kind, int angle, const EFont* font,
            int turnWithSymbol);

  EFont m_font;
  CString m_link;
};
