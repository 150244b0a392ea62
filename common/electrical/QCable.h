#pragma once
// QCable: one cable of a diagram: its reference (W1 ...), its type and length as the user
// typed them, the names of its cores and the user's own attributes of its cable symbols.
//
// QCables: the diagram's list of cables, keyed by reference in ordinal order. The records
// are shared: a copy of the list shares them with the original. The reports read the list;
// no operation here drops a record the user typed, except DeleteCable.
#include <map>
#include <memory>
#include <vector>

#include "CString.h"

class CMarkup;

class QCable {
 public:
  QCable() = default;
  QCable(const CString& reference, const CString& type, double length)
      : m_reference(reference), m_type(type), m_length(length) {}
  QCable(const QCable&) = default;
  QCable& operator=(const QCable&) = default;
  virtual ~QCable();

  const CString& GetReference() const { return m_reference; }
  void SetReference(const CString& reference) { m_reference = reference; }
  const CString& GetType() const { return m_type; }
  void SetType(const CString& type) { m_type = type; }
  double GetLength() const { return m_length; }
  void SetLength(double length) { m_length = length; }
  const std::vector<CString>& GetCores() const { return m_cores; }
  std::vector<CString>& GetCores() { return m_cores; }
  const std::map<CString, CString>& GetAttributes() const { return m_attributes; }
  std::map<CString, CString>& GetAttributes() { return m_attributes; }

  // Copies the value of the named attribute; value stays as it was when there is none.
  void Get_Attribute_Value_By_Name(const CString& name, CString& value) const;

 private:
  CString m_reference;
  CString m_type;
  double m_length = 0;
  std::vector<CString> m_cores;
  std::map<CString, CString> m_attributes;
};

class QCables {
 public:
  using Map = std::map<CString, std::shared_ptr<QCable>>;

  QCables() = default;
  QCables(const QCables&) = default;
  QCables& operator=(const QCables&) = default;
  virtual ~QCables();

  int GetCount() const { return static_cast<int>(m_cables.size()); }
  bool IsEmpty() const { return m_cables.empty(); }
  // The record of that reference, or null.
  std::shared_ptr<QCable> Find(const CString& reference) const;
  const Map& GetMap() const { return m_cables; }
  void Clear() { m_cables.clear(); }

  // A new record with these values (no cores, no attributes), replacing any record of
  // that reference.
  void AddNewCable(const CString& reference, const CString& type, double length);
  void AddCableIfDoesNotExist(const CString& reference);
  // A new reference gets a copy of the cable; an existing one keeps its type and length,
  // gains the cable's cores at the end and those of its attributes it lacks.
  void Add(const QCable& cable);
  void DeleteCable(const CString& reference);
  // Moves the record of old to the reference newName. Refused (false, nothing changes)
  // when old is absent or another record already has the new reference, so that no
  // record is lost; renaming to the same reference is true and changes nothing.
  bool RenameCable(const CString& old, const CString& newName);
  // Creates the record when absent, then sets the one member.
  void UpdateCableType(const CString& reference, const CString& type);
  void UpdateCableLen(const CString& reference, double length);
  // The record with the greatest reference, or null.
  std::shared_ptr<QCable> GetLatest() const;
  // Copies the record with the greatest reference into cable; false when the list is empty.
  bool SetupDefaultValuesForNextCable(QCable& cable) const;

  // Writes "cables" with one "cable" per record in key order (reference, type, and the
  // length when it is not 0); cores and attributes come back from the cable symbols.
  void SaveToXml(CMarkup* writer) const;
  // Reads the child "cables" of the current element when there is one.
  void LoadFromXml(CMarkup* reader);

 private:
  Map m_cables;
};
