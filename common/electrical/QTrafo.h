#pragma once
// QTrafo: a transformer. A placed symbol without a part description that draws itself: a
// primary winding on the left and a secondary on the right of a core line, each winding
// made of up to six sections of coil turns with a gap of one turn between sections, and a
// pin at the start and at the end of every section. A winding ends at its first section
// of 0 turns: later sections are neither drawn nor given pins. Everything else
// (placement, attributes, parameters, reference table) is that of CElem.
#include <vector>

#include "CString.h"
#include "electrical/CElem.h"

// One winding: the turns of its sections, its computed height and offset, and its name,
// which is also its XML element ("pri" or "sec").
struct QWinding {
  static constexpr int kSections = 6;
  int turns[kSections] = {};
  int height = 0;
  int offset = 0;  // 0 or half a turn, to keep the pins on the grid
  CString name;

  const CString& GetName() const { return name; }
};

class QTrafo : public CElem {
 public:
  enum CoreType : int { CoreNone = 1, CoreSolid = 2, CoreDouble = 3, CoreDashed = 4 };
  static const wchar_t* const kLogSource;

  QTrafo();
  QTrafo(const CRect& rect, QDocShared* document, double scale);
  // Reads the element "trafo"; the document then calls UpdateSize.
  QTrafo(CMarkup* reader, QDocShared* document);
  ~QTrafo() override;

  // ---- windings and core, read and set by the transformer dialog
  QWinding& GetPrimary() { return m_primary; }
  QWinding& GetSecondary() { return m_secondary; }
  const QWinding& GetPrimary() const { return m_primary; }
  const QWinding& GetSecondary() const { return m_secondary; }
  int GetTurnHeight() const { return m_turnHeight; }
  int GetCoreType() const { return m_coreType; }
  void SetCoreType(int type) { m_coreType = type; }
  int GetCoreOffset() const { return m_coreOffset; }
  int GetTotalHeight() const { return m_totalHeight; }

  // Sections counted from the first up to the first with 0 turns (0..6).
  static int ZjistiPocetVinuti(const QWinding& winding);
  // Heights and offsets of both windings, the total height and the core offset.
  void CalculatePosition();
  // The pin offsets from the axis, before placement: the primary's at x = -25, then the
  // secondary's at x = 25, each winding from the top down, two per section.
  std::vector<CPoint> GetPinOffsets() const;

  // ---- CElem
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  CString GetDebugString() override;
  int IsTrafo() override { return 1; }
  void SaveToXml(CMarkup* writer) const override;
  CString GetPropNameForListOfObjects() override { return L"ids_lob_trafo"; }
  CString GetGroupName() const override { return L"Trafo"; }
  CString GetName() const override { return GetElemPartName(); }
  void UpdateSize() override;
  CString GetElemPartName() const override { return L"transf"; }
  int GetVyvody(std::vector<CPoint>& pins) const override;
  CString GetMiniPathToSave() const override { return CString(); }
  // (25, total height / 2).
  CSize GetSizeFromCenter() const override;

 private:
  void InitDefaults();
  // The winding's height; nothing changes when its first section is empty.
  void CalculateWindingHeight(QWinding& winding) const;
  // Sets the offset from s (the height in turns) and returns s.
  int CalculateStair(QWinding& winding) const;
  void GetOutlets(std::vector<CPoint>& offsets, const QWinding& winding, int x) const;
  void Civka(CDC* dc, int x, int y, int turns, bool primary) const;
  void DrawWinding(CDC* dc, const QWinding& winding, int x, bool primary) const;
  void DrawCore(int x, int y, CDC* dc) const;
  void LoadWindingFromXml(CMarkup* reader, QWinding& winding);
  void SaveWindingToXml(CMarkup* writer, const QWinding& winding) const;
  static void Log(int line);

  QWinding m_primary;
  QWinding m_secondary;
  int m_turnHeight = 20;
  int m_coreOffset = 0;
  int m_totalHeight = 0;
  int m_coreType = CoreSolid;
};
