#pragma once
// One column of a report: the key of the value it shows (internal name: a built-in value
// when it begins with "_", else the name of an attribute of the listed object), the
// caption shown (external name) and the alignment (0 left, 1 centred, 2 right; also the
// text format the table gets: bit 0 centred, bit 1 right).
#include "CString.h"

class QBillColumn {
 public:
  QBillColumn(const CString& internalName, const CString& externalName, int alignment)
      : m_nameInt(internalName), m_nameExt(externalName), m_align(alignment) {}
  QBillColumn(const QBillColumn&) = default;
  QBillColumn& operator=(const QBillColumn&) = default;
  virtual ~QBillColumn() = default;

  const CString& GetNameInt() const { return m_nameInt; }
  const CString& GetNameExt() const { return m_nameExt; }
  void SetNameExt(const CString& name) { m_nameExt = name; }
  int GetAlign() const { return m_align; }
  void SetAlign(int align) { m_align = align; }

 private:
  CString m_nameInt;
  CString m_nameExt;
  int m_align = 0;
};
