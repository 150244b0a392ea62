#pragma once
// What the holder of an owner's attributes asks the owner: where a label of a given
// attribute goes, which fonts labels use, the owner's centre, and the holder itself.
// Placed symbols and cable symbols implement it.
#include "Geometry.h"

class CString;
class QAttributesHolder;
class QFontCollection;

class IAttributesHolder {
 public:
  virtual ~IAttributesHolder();
  // Fills r with the place of the named attribute's label and returns true when the
  // owner has one for it; false leaves the choice to the holder.
  virtual bool GetPositionOfValue(CRect& r, const CString& name) const = 0;
  // The document's font collection from which labels take their fonts; may be null.
  virtual QFontCollection* GetFontCollection() const = 0;
  virtual CPoint GetCenterPoint() const = 0;
  virtual QAttributesHolder* Get_Attributes_Holder() = 0;
};
