#pragma once
// Links: small texts that tell where something continues on another page and take the
// user there when clicked. A link has no handles, cannot be deleted by the user, follows
// another object and is never written to the document file: its owner recreates it.
//
// QLinkWire is the link label at a loose wire end. It names the page reference of the
// wire with the same name elsewhere; the wire points to it, the page layer it was added
// to owns it.
#include "CString.h"
#include "drawing/DRAWOBJ.h"
#include "Geometry.h"

class CDC;
class CFont;
class QFontCollection;

class QLink : public CDrawObj {
 public:
  QLink() = default;
  QLink(const CRect& rect, QFontCollection* fonts);
  ~QLink() override;

  int GetHandleCount(int) const override { return 0; }
  CursorKind GetHoveredCursor() override { return CursorKind::Hand; }
  bool IsZeroSize() override { return false; }
  bool CanBeDeleted() override { return false; }
  bool IsLink() override { return true; }
  // Links are not stored: their owners recreate them.
  void SaveToXml(CMarkup*) const override {}
  // A turn leaves a link where it is: its owner places it beside what it follows.
  void TurnAbout(CPoint, int) override {}
  bool IsSatelite() const override { return true; }

  // The page reference to go to from a point on the link.
  virtual CString GetLinkPage(CPoint p) const = 0;
  // The name of the object to look for on that page.
  virtual CString GetLinkName() const { return CString(); }

  QFontCollection* GetFontCollection() const { return m_pFonts; }
  // Selects the cross-reference font into dc (and its colour when it has one); returns
  // the font selected before, or null when there is no such font.
  CFont* SelectLinkFont(CDC* dc) const;
  // Width and height of the text in the cross-reference font.
  CSize CalcTextSize(const CString& text) const;

 protected:
  QFontCollection* m_pFonts = nullptr;  // not owned
};

class QLinkWire : public QLink {
 public:
  QLinkWire() = default;
  QLinkWire(const CRect& rect, QFontCollection* fonts, const CString& targetName, bool vertical);
  ~QLinkWire() override;

  const CString& GetLinkText() const { return m_linkText; }
  void SetLinkText(const CString& text) { m_linkText = text; }
  const CString& GetTargetName() const { return m_targetName; }
  void SetTargetName(const CString& name) { m_targetName = name; }
  bool IsVertical() const { return m_vertical; }
  void SetVertical(bool vertical) { m_vertical = vertical; }

  CString GetLinkPage(CPoint) const override { return m_linkText; }
  CString GetLinkName() const override { return m_targetName; }

  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  void DrawTracker(CDC* dc, TrackerState state) override;

 private:
  CString m_linkText;    // the page reference shown
  CString m_targetName;  // the wire to look for on that page
  bool m_vertical = false;
};
