#pragma once
// Defaults of new cables (profile section "Cables").
#include "CString.h"

class QSettingsCables {
 public:
  CString GetCableName() const { return m_name; }
  void SetCableName(const CString& name);
  CString GetCableType() const { return m_type; }
  void SetCableType(const CString& type);

  void LoadFromRegistry();

 private:
  CString m_name;
  CString m_type;
};
