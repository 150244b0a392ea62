/*
 * Looks up the user's application-data folder and creates it on demand.
 */
#include "PublicFunctions.h"

#include "FileSys.h"

CString GetHomeFolder() {
  const CString folder = FileSys::GetAppDataFolder();
  if (!FileSys::IsFolder(folder)) FileSys::CreateFolderRecursive(folder);
  return folder;
}
