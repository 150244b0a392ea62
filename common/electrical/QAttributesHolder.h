#pragma once
// The attributes of one owner (a placed symbol or a cable symbol) with their labels.
//
// The attributes in custody are what is saved and drawn. An editor works on the
// edited copy: GetCopyOfAttributes fills it, the editor may change, clear and refill
// it, and AttributesUpdated (or OutletsUpdated for pin labels) merges it back. The
// user's editing never removes system attributes (names beginning "_").
//
// Copying a holder shares the attribute objects of both lists and the owner.
#include <memory>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "electrical/QAttributes.h"

class CDrawObj;
class CMarkup;
class IAttributesHolder;
class QAttribute_With_Label_Position;
class QFontCollection;

class QAttributesHolder {
 public:
  // Font kinds of labels: references, types and values, pin labels.
  enum : unsigned { kFontRefs = 2, kFontValues = 3, kFontPins = 5 };
  // Vertical gap between stacked labels.
  static constexpr int kLabelGap = 10;

  explicit QAttributesHolder(IAttributesHolder* owner) : m_owner(owner) {}
  QAttributesHolder(const QAttributesHolder&) = default;
  QAttributesHolder& operator=(const QAttributesHolder&) = default;
  virtual ~QAttributesHolder();

  IAttributesHolder* GetOwner() const { return m_owner; }
  const QAttributes& GetAttributesInCustody() const { return m_custody; }
  int GetCountOfAttributesObserved() const { return m_custody.GetCount(); }

  // Gives a copy of the attribute a new label below the last visible one (or where the
  // owner places it) and takes it into custody, unless the name is already there.
  // The label's text ends at its anchor when labelsLeft is set, else starts there.
  void AddAttribute(const std::shared_ptr<QAttribute>& attribute, bool labelsLeft);
  // The same with the label anchored at the owner's centre plus the given offset, with
  // the given alignment and turns.
  void AddAttribute_With_Label_Position(const QAttribute_With_Label_Position& attribute);
  // Sets the value (and label text) of the named attribute, or adds it hidden.
  void AddOrUpdate(const CString& name, const CString& value, bool labelsLeft);
  // Sets the value (and label text) of the named attribute; nothing when it is absent.
  void SetAttribValue(const CString& name, const CString& value);
  bool DeleteAttribute(const CString& name);

  // The rectangle of the label of a new attribute: the owner's place for it (final for
  // pin labels "_o..." and cable cores "_c..."), else the rectangle of the last visible
  // label moved down by its height and the gap.
  void GetPositionForNextAttribute(CRect& r, const CString& name);

  // Fills the edited copy for an editor (the holder keeps it) with copies of the
  // attributes in custody; the values first take their labels' texts.
  QAttributes* GetCopyOfAttributes();
  QAttributes& GetEditedCopy() { return m_edited; }
  // Merges the edited copy back: names present are updated, new ones added with a
  // label, and user attributes missing from it removed; system attributes stay.
  void AttributesUpdated(bool labelsLeft);
  // The same for pin labels ("_o...") only.
  void OutletsUpdated();
  // Every label shows its attribute's value and visibility, measured afresh.
  void UpdateAttributesCTexts();
  // Appends the labels of the attributes in custody.
  void GetSatelittes(std::vector<CDrawObj*>& out) const;

  // Reads the child "attributes" of the reader's current element, with the labels'
  // places; the first of repeated names counts.
  void FromXmlAttributes(CMarkup* reader, QFontCollection* fonts);
  // Writes the child "attributes" of the writer's current element; nothing when there
  // are no attributes.
  void SaveAttributes(CMarkup* writer) const;

  // The font kind of a label: 2 for "_ref", 5 for "_o..." and "_c...", else 3.
  static unsigned GetDruhPismaByAttribName(const CString& name);

 private:
  QFontCollection* OwnerFonts() const;

  QAttributes m_custody;
  QAttributes m_edited;
  IAttributesHolder* m_owner = nullptr;  // not owned
};
