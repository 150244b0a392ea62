#pragma once
// WireWithElemsRecord: one row of the list of wires, the ends of one wire or of
// all wires of one name: the symbol and pin at each end, the page and zone of
// each end ("/page.zone"), the end points, the cable text and the wire. The
// record points to the symbols and the wire without owning them; it is valid
// only until the diagram changes.
#include "CString.h"
#include "Geometry.h"

class CElem;
class QPoly;

class WireWithElemsRecord {
 public:
  WireWithElemsRecord() = default;
  WireWithElemsRecord(const WireWithElemsRecord&) = default;
  WireWithElemsRecord& operator=(const WireWithElemsRecord&) = default;
  virtual ~WireWithElemsRecord();

  // Symbol at the first (1) and the last (2) end; null while unset.
  CElem* GetElem1() const { return m_elem1; }
  CElem* GetElem2() const { return m_elem2; }
  void SetElem1(CElem* elem) { m_elem1 = elem; }
  void SetElem2(CElem* elem) { m_elem2 = elem; }

  // The names of the pins at the two ends.
  const CString& GetElemOutletNo1() const { return m_outletNo1; }
  const CString& GetElemOutletNo2() const { return m_outletNo2; }
  void SetElemOutletNo1(const CString& label) { m_outletNo1 = label; }
  void SetElemOutletNo2(const CString& label) { m_outletNo2 = label; }

  // Page and zone of the two ends.
  const CString& GetSectorFrom() const { return m_sectorFrom; }
  const CString& GetSectorTo() const { return m_sectorTo; }
  void SetSectorFrom(const CString& sector) { m_sectorFrom = sector; }
  void SetSectorTo(const CString& sector) { m_sectorTo = sector; }

  // The end points; (-1, -1) until set.
  CPoint GetPointFrom() const { return m_pointFrom; }
  CPoint GetPointTo() const { return m_pointTo; }
  void SetPointFrom(const CPoint& p) {
    m_pointFrom = p;
    m_pointFromAssigned = true;
  }
  void SetPointTo(const CPoint& p) { m_pointTo = p; }
  // True once the first point has been set, whatever its value: a wire may well start
  // at x = -1.
  bool Is_First_Point_Assigned() const { return m_pointFromAssigned; }

  const CString& Get_Cable() const { return m_cable; }
  void Set_Cable(const CString& cable) { m_cable = cable; }

  // The wire, or for a merged row the last wire of its name.
  QPoly* GetSpoj() const { return m_spoj; }
  void SetSpoj(QPoly* wire) { m_spoj = wire; }

 private:
  CElem* m_elem1 = nullptr;
  CElem* m_elem2 = nullptr;
  CString m_outletNo1;
  CString m_outletNo2;
  CString m_sectorFrom;
  CString m_sectorTo;
  CPoint m_pointFrom{-1, -1};
  CPoint m_pointTo{-1, -1};
  bool m_pointFromAssigned = false;
  CString m_cable;
  QPoly* m_spoj = nullptr;
};
