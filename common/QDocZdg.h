#pragma once
// A part description: the drawing of one kind of component with its pins (outlets), its
// parameter names and the attributes every placed copy starts with. Placed symbols find
// it in their document's repository by its last GUID.
#include <memory>
#include <vector>

#include "Collections.h"
#include "QDocShared.h"

class QAttribute_With_Label_Position;

class QDocZdg : public QDocShared {
 public:
  QDocZdg();
  ~QDocZdg() override;

  CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select) override;
  // The library name of the part (group folder, backslash, file name).
  CString GetName() const override;
  int LoadFromPath(const CString& path) override;

  // Half width and half height of the drawing about its centre.
  CSize GetZdgSize() const;
  // Appends the outlet points, relative to the centre, in outlet order.
  void GetOutlets(std::vector<CPoint>& outlets) const;
  // 1 for a terminal, 0 for an ordinary part.
  int GetFunction() const { return m_function; }
  // True when the value changed.
  bool SetFunction(int function);
  // The parameter names in order.
  const CStringArray* GetParams() const { return &m_params; }
  // Appends the default attributes with label offset from the centre, alignment and turns.
  void GetDefaults(std::vector<std::shared_ptr<QAttribute_With_Label_Position>>& defaults) const;
  const CString& GetLastGuid() const { return m_lastGuid; }

 private:
  CString m_name;
  CString m_defType;
  CString m_defRef;
  CString m_norm;
  CString m_memo;
  CString m_lastGuid;
  CString m_firstGuid;
  int m_function = 0;
  CSize m_size;
  CStringArray m_params;
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> m_defaults;
};
