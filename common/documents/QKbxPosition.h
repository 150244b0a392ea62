#pragma once
// Whether and where a title block is drawn on a sheet: which title block (by name, its
// entry in the repository), at which side of the page, and how far it is moved from the
// page's corner. A diagram holds one for all pages; a page's own applies when it names a
// title block. Stored as the element "tb".
#include "CString.h"
#include "Geometry.h"

class CDC;
class CMarkup;
class QCollectionPages;
class QSummInfo;
class Repository;

// Where the title block stands: 0 bottom-right corner, 1 along the right side turned by
// 90 degrees, -1 along the left side turned by -90 degrees.
enum Title_Block_Aside : int {
  TB_ASIDE_LEFT = -1,
  TB_ASIDE_BOTTOM_RIGHT = 0,
  TB_ASIDE_RIGHT = 1,
};

class QKbxPosition {
 public:
  QKbxPosition() = default;
  QKbxPosition(const QKbxPosition&) = default;
  QKbxPosition& operator=(const QKbxPosition&) = default;
  virtual ~QKbxPosition() = default;

  // Setters return 1 when the value changed, else 0.
  int GetHorDist() const { return m_horDist; }
  int SetHorDist(int d) { return Set(m_horDist, d); }
  int GetVerDist() const { return m_verDist; }
  int SetVerDist(int d) { return Set(m_verDist, d); }
  int GetAside() const { return m_aside; }
  int SetAside(int aside) { return Set(m_aside, aside); }
  int GetUseTb() const { return m_useTb; }
  int SetUseTb(int use) { return Set(m_useTb, use); }
  const CString& GetName() const { return m_name; }
  // Only the name: nothing is loaded (see ReloadFromPath).
  int SetName(const CString& name);

  // Names the title block after the path and loads that file into the repository; an
  // empty path changes nothing.
  void ReloadFromPath(const CString& path, Repository* repository);
  // True when the repository holds a title block of this name.
  bool TbFileExists(const Repository* repository) const;

  // Fills the title block's texts from the summaries of the diagram and of the page.
  void ResolveTexts(const QSummInfo* documentSummary, const QSummInfo* pageSummary, Repository* repository) const;

  // Draws the title block at its side of the page rectangle, at the scale given (a block
  // too large for the paper is drawn smaller); nothing when it is not used, has no name or
  // is missing from the repository, or lies outside the clip box.
  void Draw(CDC* dc, const CRect& page, const Repository* repository, double scale = 1.0) const;
  // The rectangle the title block covers on the page at that scale; empty when it is not
  // drawn.
  CRect GetRectOnPage(const CRect& page, const Repository* repository, double scale = 1.0) const;
  // The height the title block takes from the bottom of the page: this placement's, or the
  // diagram-wide one's when this one names no title block.
  int GetHeight(QCollectionPages* pages) const;
  // The title block's height plus the vertical distance; 1 (logged) when it is missing.
  int GetHeightInner(const Repository* repository) const;
  void ResetCache() { m_cachedHeight = 0; }

  // Adds "tb" at the writer's level: "use" always, "h", "v", "aside" when not 0, "name"
  // when not empty.
  void SaveToXml(CMarkup* writer) const;
  // Reads the child "tb" of the reader's current element, with the title block that old
  // files kept inside it.
  void FromXml(CMarkup* reader, int version, Repository* repository);
  // The same; withDocument says whether a title block inside "tb" is read into the
  // repository (diagram-wide placement) or not (pages and report pages).
  void FromXmlWithOrWithoutDoc(CMarkup* reader, int version, bool withDocument, Repository* repository);

  bool operator==(const QKbxPosition& o) const {
    return m_horDist == o.m_horDist && m_verDist == o.m_verDist && m_aside == o.m_aside && m_useTb == o.m_useTb &&
           m_name == o.m_name;
  }
  bool operator!=(const QKbxPosition& o) const { return !(*this == o); }

 private:
  static int Set(int& field, int value) {
    if (field == value) return 0;
    field = value;
    return 1;
  }
  // The origin of the title block's own coordinates on the page and its turns of 45 degrees.
  bool Placement(const CRect& page, const CRect& used, CPoint& origin, int& turns) const;

  int m_horDist = 0;
  int m_verDist = 0;
  int m_aside = TB_ASIDE_BOTTOM_RIGHT;
  int m_useTb = 1;
  CString m_name;
  int m_cachedHeight = 0;
};
