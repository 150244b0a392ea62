/*
 * Passes the two folders and the test type straight to and from the profile: nothing is held in
 * the object, so every instance sees the same values, and an entry that is missing reads as an
 * empty text.
 */
#include "foundation/QSettings_QA.h"

#include "Profile.h"

namespace {
constexpr const wchar_t* kSecQA = L"QA";
constexpr const wchar_t* kFolderIn = L"folder_in";
constexpr const wchar_t* kFolderOut = L"folder_out";
// The test type is stored under this name.
constexpr const wchar_t* kIndexType = L"index_type";
}  // namespace

CString QSettings_QA::Get_Folder_In() const { return GetProfileString(kSecQA, kFolderIn, L""); }
void QSettings_QA::Set_Folder_In(const CString& folder) { WriteProfileString(kSecQA, kFolderIn, folder); }
CString QSettings_QA::Get_Folder_Out() const { return GetProfileString(kSecQA, kFolderOut, L""); }
void QSettings_QA::Set_Folder_Out(const CString& folder) { WriteProfileString(kSecQA, kFolderOut, folder); }
CString QSettings_QA::Get_Test_Type() const { return GetProfileString(kSecQA, kIndexType, L""); }
void QSettings_QA::Set_Test_Type(const CString& type) { WriteProfileString(kSecQA, kIndexType, type); }
