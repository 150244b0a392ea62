#pragma once
// CElem: one use of a library part on a page. It does not copy the part's drawing:
// it finds the part description in its document's repository by the part's library
// GUID and adds what belongs to this one use: the placement (centre, angle, flips,
// two scales), colour overrides, attributes with their labels ("_ref", "_type",
// "_o" + pin number and the user's own), parameters that the part's texts can show,
// and the place of an optional cross-reference table.
//
// The part is drawn in its own coordinates, whose origin is its centre; the symbol
// places that drawing at its axis (the integer centre of its position).
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "electrical/IAttributesHolder.h"
#include "drawing/IRotateFlip.h"
#include "electrical/QAttributesHolder.h"
#include "electrical/QUtilsWire.h"
#include "electrical/QWires.h"

class QRefTable;

class CSpoj;
class QDocSxe;
class QComponent;
class QDocZdg;

class CElem : public IRotateFlip, public QWires, public IAttributesHolder {
 public:
  // Where a reference table goes when it is created.
  struct TablePlace {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool relative = false;  // offsets from the symbol's centre, else page coordinates
  };

  CElem();
  // A new symbol of the part with that GUID; a scale in 0.001..200 sets both scales.
  CElem(const CRect& position, const CString& guid, QDocShared* document, double scale);
  // Reads an "elem" element; the document then calls UpdateSize.
  CElem(CMarkup* reader, QDocShared* document);
  ~CElem() override;
  CElem(const CElem&) = delete;
  CElem& operator=(const CElem&) = delete;

  // ---- the part description and its texts
  const QDocZdg* GetPartDescription() const;
  QDocZdg* GetPartDescriptionVolatile() const;
  int GetFunction() const;
  void SetFunction(int function);
  bool IsTerminal() const;
  virtual CString GetExtension() const { return L"zdg"; }
  virtual CString GetGroupName() const;
  virtual CString GetName() const;
  virtual CString GetElemPartName() const;
  virtual CString GetMiniPathToSave() const { return GetElemPartName(); }
  virtual void WriteToFile(const CString& path) const;
  const CString& GetLastGuid() const { return m_guid; }
  void SetLastGuid(const CString& guid) { m_guid = guid; }
  // The document when it is a diagram page, else null.
  QDocSxe* GetDiagram() const;
  CString GetPageAndZone() const;
  // 0 (input) for "i", 1 (output) for anything else.
  static int Custom2OutletDirection(const CString& text);

  // ---- attributes
  const QAttributes& GetAttributesInCustody() const { return m_attributes.GetAttributesInCustody(); }
  QAttributes* GetCopyOfAttributes() { return m_attributes.GetCopyOfAttributes(); }
  std::shared_ptr<QAttribute> GetAttributeByName(const CString& name) const;
  void Get_Attribute_Value_By_Name(const CString& name, CString& value) const;
  void AddAttributes(const QAttributes& attributes, bool labelsLeft);
  void SetAttribValue(const CString& name, const CString& value) override;
  CString GetRefText() const;
  CString GetTypeText() const;
  void SetRefText(const CString& text);
  void SetTypeText(const CString& text);
  void SetPsatRef(bool shown) { SetPsat(L"_ref", shown); }
  void SetPsatType(bool shown) { SetPsat(L"_type", shown); }
  // The label of pin n (from 0): "_o" + (n + 1), or the pin's number.
  CString GetOutletLabel(int n) const;
  int Get_Highest_Terminal() const;
  void AddDefaultRefAndType(const CString& ref, const CString& type, int dx, int alignment);
  // The part's default attributes, run when a library symbol is placed.
  void AddDefaults();

  // ---- parameters
  using Params = std::vector<std::pair<CString, CString>>;
  Params GetParameters() const { return m_params; }
  bool HasParameters() const { return !m_params.empty(); }
  // False and no change when the list is the same.
  bool SetParameters(const Params& params);
  // One empty parameter per parameter name of the part.
  void FillParameters();
  bool Find_Param(const CString& name, CString& value) const;
  void Set_Param(const CString& name, const CString& value);

  // ---- terminal numbering: pins 1 and 2 carry the seed, 3 and 4 the seed + 1, ...
  void Set_Terminal_Seed(int seed);
  void Set_Terminal_Seed(const CString& seed);

  // ---- reference table: the document owns it; on delete the symbol takes it out of
  // its layer, which keeps it among its removed objects until it deletes it.
  CDrawObj* GetRefTable() const { return m_pRefTable; }
  // Takes over a table that has been added to the document.
  void SetRefTable(CDrawObj* table);
  // Takes the table out of the document and forgets it, and with it the stored place:
  // a table made later starts at the next attribute position.
  void DeleteRefTable();
  void OnDelete() override;
  // On a diagram page: creates the table on first use (at the stored place, else at the
  // next attribute position) and adds it to the document; then fills it from the component.
  //
  // A table the program placed stands where its symbol and what lies around say, whatever
  // the order of the edits that led there: at the first of its places (GetRefTablePlaces)
  // when that is clear of wires, cables, symbols' bodies, labels, tables and other texts,
  // else at the clear place nearest to it (its other place, or the first slid up, down or
  // aside past what lies there), else at the first place. It is placed anew each time the
  // diagram's symbols are linked. A table the user moved (alone: a move of its symbol or
  // a turn is none) stays where the user put it; one that the file placed stays as it is
  // first filled after reading, unless it then lies over a label of its own symbol, and
  // counts as the program's from then on when it stands at one of its places or where the
  // program would place it.
  //
  // The tables of one linking are placed one after the other: a table keeps clear of the
  // tables placed before it in that linking and of those the user or the file placed, not
  // of those still to come, so that the order of the edits does not decide which of two
  // tables gives way. Wire numbers keep clear of the tables, not the tables of them.
  void UpdateQRefTable(const QComponent* component);
  // A linking of the diagram's symbols begins: every table the program placed is placed
  // anew (see UpdateQRefTable).
  static void BeginRefTablePass() { ++s_tablePass; }
  // The program's table, not yet placed in this linking: the tables placed in it keep
  // no clear of it.
  bool IsRefTablePending() const { return m_tableOwner == TableOwner::Program && m_tablePass != s_tablePass; }
  // The places of a table of that size, best first: below the type's label (the
  // reference's when no type shows), then above the reference's, in the column of the
  // labels. None when no label shows.
  std::vector<CRect> GetRefTablePlaces(CSize size) const;
  const TablePlace* GetStoredTablePlace() const { return m_tablePlace.get(); }
  void OnSetupSymbolsLinks() {}

  // ---- other data
  int GetSkipBillMaterial() const { return m_skipBillMaterial; }
  double Get_Scale_x() const { return m_scaleX; }
  double Get_Scale_y() const { return m_scaleY; }
  // Both scales, each brought into 0.001..200; the size is not updated (UpdateSize does).
  void Set_Scales(double x, double y);
  void RecalcOriginalRatio();
  static void VerifyScaleValid(double& scale);

  // ---- geometry
  // A point of the part's coordinates placed on the page.
  CPoint PrevodBodu(const CPoint& p) const;
  CPoint PrevodBodu(int x, int y) const { return PrevodBodu(CPoint(x, y)); }
  // The placement with which the part is drawn and measured.
  PositionAspect GetPlacement() const;
  // What the part's drawing covers on the page: its objects' extent placed as the symbol
  // is (the rectangle of GetPosition reaches as far on either side of the centre as the
  // farthest object does). The position when there is no part.
  CRect GetDrawnRect() const;
  // Brings the shown labels back onto the sheet: those wholly beside the drawing (not the
  // pins' designations) that reach past the sheet's left or right edge go, as a column, to
  // the drawing's other side; any still off it move onto it. Whether any moved.
  bool KeepLabelsWithin(const CRect& sheet);
  virtual CSize GetSizeFromCenter() const;
  virtual void UpdateSize();
  bool IsZeroSize() override { return false; }
  void Otoc(int turns) override;
  void SetTurns(int turns);
  void SetHorizontal(int flip) { m_bFlipHor = flip; }
  void SetVertical(int flip) { m_bFlipVer = flip; }
  void Resize(double factor) override;
  // The pins in page coordinates; 0 (list untouched) without document or part.
  virtual int GetVyvody(std::vector<CPoint>& pins) const;
  void AddVyvod(std::vector<CPoint>& pins, int x, int y) const;
  // Pairs of different pins with the same x or the same y, smaller first.
  void AddSticks(std::vector<CPoint>* out) const;
  void MoveBy(const CSize& offset) override;
  void MoveByWithSatelites(const CSize& offset);
  int MoveTo(const CRect& r) override;
  CSize Align(int mode, CDrawObj& other) override;
  void ToggleHorizontal(int y) override;
  void ToggleVertical(int x) override;
  int GetHandleCount(int zoom) const override;
  void MoveHandleTo(int& n, CPoint p, int ratio) override;
  // Scale edits from the property pane: ignored unless a number in 0.001..200.
  void On_Scale_Changed(const CString& text, double& scale);
  // A resize drag: true registers the wire ends that lie on pins, false forgets them.
  void SetSizing(bool sizing);
  void Prepare_Wires_For_Resize();
  // Moves each registered wire end onto its pin again.
  void ReAttach_Wires_After_Resize();
  CString PrintObjPosition() override;

  // ---- drawing
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  static void DrawHiliteRect(CDC* dc, const CRect& r, bool thick);
  void DrawOutletNumbersDescendantsOnly(CDC* dc) const;
  static void DrawOutletNumberDescendant(CDC* dc, int x, int y);
  void DrawEmphasizedOutlets(CDC* dc) const;
  // Primitives through the placement for symbols that draw themselves.
  CPoint My_MoveTo(CDC* dc, int x, int y) const;
  void My_LineTo(CDC* dc, int x, int y) const;
  int My_Rectangle(CDC* dc, int left, int top, int right, int bottom) const;
  void My_Kruh(CDC* dc, const CPoint& centre, CSize radii) const;
  int My_Oblouk(CDC* dc, const CPoint& centre, CSize radii, const CPoint& a, const CPoint& b) const;
  int My_BOblouk(CDC* dc, const CPoint& unused, const CSize& bow, const CPoint& a, const CPoint& b) const;

  // ---- satellites, children, lists
  void GetSatelittes(std::vector<CDrawObj*>& out) const override;
  void Refresh() override;
  int GetChildrenCount() override;
  bool HasChild(int n) override;
  CDrawObj* GetChild(int n) override;
  void SetSelected(int selected) override { m_bSelected = selected; }
  bool IsCElem() override { return true; }
  CString GetLabelForListOfObjects() override;
  bool Search(const CString& what, CString& found) override;
  CString GetDebugString() override;

  // ---- property pane
  void RegisterProps(IPropertyChanger* pc) override;
  void Update_Points_In_Properties_Panel(IPropertyChanger* pc) override;
  bool GetPropertyValue(PropertyType id, CString& value) const override;
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) override;

  // ---- XML
  void SaveToXml(CMarkup* writer) const override;

  // ---- IAttributesHolder
  bool GetPositionOfValue(CRect& r, const CString& name) const override;
  QFontCollection* GetFontCollection() const override;
  CPoint GetCenterPoint() const override { return GetAxis(); }
  QAttributesHolder* Get_Attributes_Holder() override { return &m_attributes; }

 protected:
  // The attributes and children from "x" on, shared with the symbols that draw
  // themselves.
  void SaveToXmlCommon(CMarkup* writer) const;
  void Show_Error_LG_missing(CDC* dc) const;
  void Draw_Helper_Lines(CDC* dc) const;

  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  int m_skipBillMaterial = 0;
  Params m_params;
  CDrawObj* m_pRefTable = nullptr;  // see SetRefTable
  std::unique_ptr<TablePlace> m_tablePlace;
  // Who placed the table: the program (placed anew at each linking), the user (it stays),
  // or not known (read from a file, until the next linking finds out).
  enum class TableOwner { Unknown, Program, User };
  TableOwner m_tableOwner = TableOwner::Unknown;
  // Where the last linking left the table, and how the symbol stood then: a table that
  // stands elsewhere under a symbol that did not move, turn or change was moved by the user.
  struct TableLeft {
    CRect table, symbol;
    int angle = 0, flipHor = 0, flipVer = 0;
  };
  std::optional<TableLeft> m_tableLeft;
  // The linking in which the table was last placed.
  unsigned m_tablePass = 0;
  static unsigned s_tablePass;
  CString m_guid;
  int m_startingRatio = 0;
  QAttributesHolder m_attributes{this};
  // Wire ends lying on pins while the symbol is resized.
  struct WireToReattach {
    CSpoj* wire;
    int end;  // 1 the first point, else the last
    int pin;
    smerycary first;
    smerycary second;
  };
  std::vector<WireToReattach> m_reattach;

 private:
  void InitKind();
  // Mirrors the symbol (horizontal: upside down) and moves it by d along the other axis.
  void Mirror(bool horizontal, int d);
  void SetPsat(const wchar_t* name, bool shown);
  void FromTokensTypeValue(CMarkup* reader, bool type, QFontCollection* fonts);
  void FromXmlParameters(CMarkup* reader);
  void FromXmlRefTable(CMarkup* reader);
  // The place of the table that the program chooses: the first of its places when clear,
  // else the clear place nearest to it; fromNow: the clear place nearest to where it
  // stands (a table the file placed over its own labels). Where no place near the symbol
  // is clear, the first place (fromNow: where it stands).
  CRect ChooseRefTablePlace(const QRefTable* table, bool fromNow) const;
  // How the symbol stands now, with the table's rectangle.
  TableLeft TableLeftNow(const CRect& table) const;
  static void Log(int line);
};
