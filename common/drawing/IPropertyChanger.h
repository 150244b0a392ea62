#pragma once
// The interface through which a drawing object shows its editable properties. The
// property pane of the main program implements it; an object's RegisterProps calls it
// with one row per property:
//   if (!pc->IsActive()) return;
//   pc->BeginRegistration(kind);   ... rows ...   pc->EndRegistration();
// Values travel as texts ("YES"/"NO" for booleans, colour texts for colours) except
// where an operation takes a number.
#include <vector>

#include "CString.h"
#include "drawing/PropertyType.h"

class CDrawObj;
class QNumber;

class IPropertyChanger {
 public:
  virtual ~IPropertyChanger();

  // Sets the value of an existing number row.
  virtual void UpdateNumber(PropertyType id, const QNumber& value) = 0;
  // Sets a check-box row.
  virtual void SetBool(PropertyType id, bool value) = 0;
  // Sets the value text of a row.
  virtual void SetText(PropertyType id, const CString& text) = 0;
  // Whether the pane exists; an object registers nothing when it is false.
  virtual bool IsActive() = 0;
  virtual void EndRegistration() = 0;
  // kind: 6 symbols and cable symbols, 1 rectangles, circles and three-point arcs,
  // 11 dimensions, 0 all other objects.
  virtual void BeginRegistration(int kind) = 0;
  // An attribute row of a symbol (ids from PROP_FIRST_DYNAMIC).
  virtual void AddAttribute(CDrawObj* obj, PropertyType id, const CString& text) = 0;
  virtual void AddInt(CDrawObj* obj, PropertyType id, int value) = 0;
  // A length row.
  virtual void AddNumber(CDrawObj* obj, PropertyType id, const QNumber& value) = 0;
  virtual void AddText(CDrawObj* obj, PropertyType id, const CString& value) = 0;
  // A point coordinate row of a point-list object (ids from PROP_FIRST_DYNAMIC).
  virtual void AddCoordinate(CDrawObj* obj, PropertyType id, const QNumber& value) = 0;
  // A command row.
  virtual void AddVerb(CDrawObj* obj, PropertyType id) = 0;
  // Empties the pane.
  virtual void Clear() = 0;
  // Opens the editor of the pane's main row.
  virtual void OpenDefaultEditor() = 0;
  // Registers several objects at once; nothing here, the pane overrides it.
  virtual void RegisterBatch(const std::vector<CDrawObj*>& objects);
  // Whether the active view shows a diagram (symbols then add their reference and type rows).
  virtual bool IsSchematic() = 0;
  virtual void SetSchematic(int schematic) = 0;
};
