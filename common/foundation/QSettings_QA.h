#pragma once
// Folders and test type of the QA service (profile section "QA"), read at every call.
#include "CString.h"

class QSettings_QA {
 public:
  CString Get_Folder_In() const;
  void Set_Folder_In(const CString& folder);
  CString Get_Folder_Out() const;
  void Set_Folder_Out(const CString& folder);
  CString Get_Test_Type() const;
  void Set_Test_Type(const CString& type);
};
