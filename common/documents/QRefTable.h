#pragma once
// The cross-reference table beside a placed symbol: one row per other part of the
// symbol's component (a relay coil lists its contacts, a contact lists its coil), each
// row the part's reference, page and zone in the format of the symbol settings. The
// symbol creates it, adds it to its document and refills it when cross references are
// renewed; it is drawn in the document's cross-reference font and never stored.
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "electrical/QLink.h"

class QComponent;

class QRefTable : public QLink {
 public:
  struct Entry {
    CString ref;
    int pageNo = 0;
    CString page;
    CString zone;
  };

  QRefTable() = default;
  QRefTable(const CRect& rect, QFontCollection* fonts);
  ~QRefTable() override;

  // Takes the own reference and the component's name, lists the component's entries that
  // qualify (another reference, and exactly one of the two references holding a full
  // stop), in the component's order, and refreshes.
  void Update(const CString& ownRef, const QComponent* component);
  // Measures the rows: the width of the widest, the height of the tallest; the table
  // keeps its left edge (its right edge when labels stand on the left) and its top.
  void Refresh() override;
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  void DrawTracker(CDC* dc, TrackerState state) override;
  bool CanBeDeleted() override { return false; }

  // The text of the row under the point's y; empty above the first row, below the last,
  // and for a table without rows.
  CString GetReferenceAt(CPoint p) const;
  CString GetLinkPage(CPoint p) const override { return GetReferenceAt(p); }
  // One row: the symbol settings' format with {ref}, {po}, {pa} and {zone} filled in.
  static CString FormatCrossReference(const CString& ref, int pageNo, const CString& page, const CString& zone);

  const CString& GetOwnRef() const { return m_ownRef; }
  const CString& GetComponentName() const { return m_componentName; }
  const std::vector<Entry>& GetEntries() const { return m_entries; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetRowCount() const { return m_rowCount; }

 private:
  CString RowText(const Entry& e) const { return FormatCrossReference(e.ref, e.pageNo, e.page, e.zone); }

  CString m_ownRef;
  CString m_componentName;
  std::vector<Entry> m_entries;
  int m_textWidth = 0;
  int m_rowHeight = 0;
  int m_rowCount = 0;
};
