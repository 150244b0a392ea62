#pragma once
// QCableSymbol: the short straight stroke drawn across parallel wires to say that they run
// in one cable. It carries the cable's reference, type and length as the attributes "_ref",
// "_type" and "_len" with their labels, core labels "_c1", "_c2" ... placed at the wires it
// crosses, and the user's own attributes. The diagram builds its cable list and the cable
// names of the crossed wires from its cable symbols.
//
// The rectangle encodes the stroke: a horizontal symbol runs from left to right at the
// vertical middle of a rectangle 40 high; a vertical one from top to bottom at the
// horizontal middle of a rectangle 40 wide. The stroke itself stops 20 short of either
// end of the rectangle. The labels are the symbol's children, owned by its attributes.
#include <memory>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/IAttributesHolder.h"
#include "electrical/QAttributesHolder.h"

class CText;
class QCable;
class QDocShared;
class QDocSxe;

class QCableSymbol : public CDrawObj, public IAttributesHolder {
 public:
  static const wchar_t* const kLogSource;
  // Half the thickness of the rectangle across the stroke, and how far the stroke stops
  // short of the rectangle's ends.
  static constexpr int kHalfWidth = 20;

  // A horizontal symbol without geometry.
  explicit QCableSymbol(QDocShared* page);
  QCableSymbol(int min, int com, int max, bool horizontal, QDocShared* page);
  // Reads the element "CableSymbol" on which the reader stands. Any of "_ref", "_type"
  // and "_len" that the element lacks is created (empty), so that every cable symbol
  // has its three system attributes.
  QCableSymbol(CMarkup* reader, QDocShared* page);
  ~QCableSymbol() override;
  QCableSymbol(const QCableSymbol&) = delete;
  QCableSymbol& operator=(const QCableSymbol&) = delete;

  // ---- geometry
  bool IsHorizontal() const { return m_horizontal; }
  int GetMin() const;
  int GetCom() const;
  int GetMax() const;
  void SetMinComMax(int min, int com, int max);
  // The two ends of the stroke; the page finds the crossed wires on this segment.
  void Position2EndPoints(CPoint& a, CPoint& b) const;

  // ---- cable data
  CString GetName() const;
  // Each setter acts only when its attribute exists.
  void SetName(const CString& name);
  CString GetCableType() const;
  void SetCableType(const CString& type);
  CString GetCableLenAsString() const;
  double GetCableLen() const;
  // Written with a decimal point ("2.5"); a comma typed by the user reads as well.
  void SetCableLen(double length);
  bool GetSkipList() const { return m_skipList; }
  void SetSkipList(bool skip) { m_skipList = skip; }
  // Reference, type, length, the cores in custody order and the custom attributes.
  void GetCable(QCable& cable) const;

  // ---- attributes
  std::shared_ptr<QAttribute> GetAttributeByName(const CString& name) const;
  const QAttributes& GetAttributesInCustody() const { return m_attributes.GetAttributesInCustody(); }
  QAttributes* GetCopyOfAttributes() { return m_attributes.GetCopyOfAttributes(); }
  void AddAttributes(const QAttributes& attributes, bool labelsLeft);
  void SetAttribValue(const CString& name, const CString& value) override;

  // ---- CDrawObj
  int GetHandleCount(int) const override { return 2; }
  // 1 the first end of the stroke, 2 the second; any other handle is logged and gives 2.
  CPoint GetHandle(int h) override;
  CursorKind GetHandleCursor(int h) override;
  void MoveHandleTo(int& h, CPoint p, int ratio) override;
  bool IsTooSmallToDrawTrackers(CDC*) override { return false; }
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  // Tells the page, which takes the cable name off the symbol's wires.
  void OnDelete() override;
  bool Search(const CString& what, CString& found) override;
  bool IsZeroSize() override { return false; }
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) override;
  CString GetLabelForListOfObjects() override;
  void RegisterProps(IPropertyChanger* pc) override;
  bool GetPropertyValue(PropertyType id, CString& value) const override;
  bool HasChild(int n) override;
  CDrawObj* GetChild(int n) override;
  int GetChildrenCount() override;
  void SaveToXml(CMarkup* writer) const override;
  void GetSatelittes(std::vector<CDrawObj*>& out) const override;
  CString GetPropNameForListOfObjects() override { return L"ids_lob_cable"; }

  // ---- IAttributesHolder
  bool GetPositionOfValue(CRect& r, const CString& name) const override;
  // Lays the shown labels of the cores out at the wires the stroke crosses, clear of each
  // other, of the wires' and cables' strokes and of the page's other labels. The symbol
  // decides for all of its cores together: level beside each wire, on the side of the
  // labels or the other; else (across vertical wires) turned to run along the wires; across
  // vertical wires below the stroke, else above it; else in a row (a column, for a
  // vertical stroke) beside the cable, beyond its end. Labels in keep stay where they are,
  // and are kept clear of.
  void PlaceCoreLabels(const std::vector<const CText*>& keep = {});
  // The core labels the user moved: those that stand at none of the places the layout
  // offers them (beside, turned along or under their wire, or in the row or column beside
  // the cable) and apart from their wires.
  std::vector<const CText*> GetMovedCoreLabels() const;
  QFontCollection* GetFontCollection() const override;
  CPoint GetCenterPoint() const override;
  QAttributesHolder* Get_Attributes_Holder() override { return &m_attributes; }

  // Whether the last rename through the property pane was refused because another cable
  // already has that name (the caller shows "ids_cable_name_exists").
  bool WasRenameRefused() const { return m_renameRefused; }

 private:
  struct CorePlace;
  // Where PlaceCoreLabels puts each shown core label that keep does not hold.
  std::vector<CorePlace> PlanCoreLabels(const std::vector<const CText*>& keep) const;
  // Every way of laying those labels out (each as PlanCoreLabels gives them), and which
  // of them PlaceCoreLabels takes.
  std::vector<std::vector<CorePlace>> PlanCoreLabelWays(const std::vector<const CText*>& keep, size_t& best) const;
  QDocSxe* GetPage() const;
  CString GetValue(const wchar_t* name) const;
  // Sets the value of an existing attribute and renews the label texts.
  void SetExisting(const wchar_t* name, const CString& value);
  // Shows or hides a system attribute's label; a missing attribute is created so.
  void ShowAttribute(const wchar_t* name, bool shown);
  // Creates "_ref", "_type" and "_len" where missing.
  void EnsureSystemAttributes();
  void Rename(const CString& name);
  static void Log(int line);

  QAttributesHolder m_attributes{this};
  bool m_horizontal = true;
  bool m_skipList = false;
  bool m_renameRefused = false;
};
