#pragma once
// An ordered list of shared attributes. Copying the list shares the attribute
// objects. Positions are indices from 0.
#include <map>
#include <memory>
#include <vector>

#include "CString.h"
#include "electrical/QAttribute.h"

class CMarkup;

class QAttributes {
 public:
  using Ptr = std::shared_ptr<QAttribute>;

  int GetCount() const { return static_cast<int>(m_list.size()); }
  // The caller keeps the index below GetCount.
  const Ptr& GetAt(int index) const { return m_list[static_cast<size_t>(index)]; }
  const Ptr& operator[](int index) const { return GetAt(index); }

  bool Contains(const CString& name) const { return IndexOf(name) >= 0; }
  // The first attribute of that name; empty when there is none.
  Ptr GetAttributeByName(const CString& name) const;
  // Copies value and visibility of the first attribute of that name; false (outputs
  // untouched) when there is none.
  bool GetAttributeByName(const CString& name, CString& value, bool& visible) const;
  // The last attribute whose visible flag is set; empty when none is.
  Ptr GetLastVisible() const;

  // Appends unless an attribute of that name is already there (then nothing changes).
  // True when appended.
  bool Add(const Ptr& attribute);
  // Copies value, visibility and custom text onto the first attribute of that name
  // (its label stays); false when there is none.
  bool Update(const QAttribute& attribute);
  // Update, or append when the name is new.
  void ReplaceOrAdd(const Ptr& attribute);
  // Removes the first attribute of that name; false when there is none.
  bool Remove(const CString& name);
  void RemoveAt(int index);
  void Clear() { m_list.clear(); }

  // Name and value of every attribute that is not a system one ("_..."); of repeated
  // names the first counts.
  std::map<CString, CString> Get_Custom_Attributes() const;

  // Appends one attribute (without label) per "attribute" child of the reader's current
  // element that has a non-empty "name": "value", "visible" or else "v" ("1" visible),
  // "custom". Repeated names are all kept.
  void FromXml(CMarkup* reader);

  std::vector<Ptr>::const_iterator begin() const { return m_list.begin(); }
  std::vector<Ptr>::const_iterator end() const { return m_list.end(); }

 private:
  int IndexOf(const CString& name) const;

  std::vector<Ptr> m_list;
};
