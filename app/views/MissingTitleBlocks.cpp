/*
 * Searches a collection's pages for title blocks whose file does not exist and turns their names
 * into one message. That message is either returned to the caller or, after each name is logged,
 * shown as a status message. Both routes share the same search and wording, and no state is kept
 * between calls.
 */
#include "views/MissingTitleBlocks.h"

#include <algorithm>

#include "FileSys.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QKbxPosition.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "shell/ShellHelpers.h"

std::vector<CString> MissingTitleBlocks(const QCollectionPages& pages) {
  std::vector<CString> missing;
  for (int i = 0; i < pages.GetCount(); ++i) {
    const QDocSxe* page = pages[i];
    if (!page || !page->GetShowTb()) continue;
    const QKbxPosition* placement = page->GetQKbxPositionAuto();
    if (!placement->GetUseTb() || placement->GetName().IsEmpty()) continue;
    if (placement->TbFileExists(pages.GetRepositoryConst())) continue;
    // Keeps one entry per name in order of first use: pages missing A, B, A give A, B.
    if (std::find(missing.begin(), missing.end(), placement->GetName()) == missing.end())
      missing.push_back(placement->GetName());
  }
  return missing;
}

namespace {

// An empty list gives an empty string, without the translated lead text.
CString MessageNaming(const std::vector<CString>& missing) {
  if (missing.empty()) return CString();
  CString names;
  for (const CString& name : missing) {
    if (!names.IsEmpty()) names += L", ";
    names += FileSys::ToSystemText(name);
  }
  return QTranslator::GetTranslator()->TranslateString(L"ids_tb_not_found") + L" " + names;
}

}  // namespace

CString MissingTitleBlocksMessage(const QCollectionPages& pages) { return MessageNaming(MissingTitleBlocks(pages)); }

void ReportMissingTitleBlocks(const QCollectionPages& pages, const wchar_t* logSource) {
  const std::vector<CString> missing = MissingTitleBlocks(pages);
  if (missing.empty()) return;
  // The log gets the name as stored; only the message converts it with ToSystemText.
  for (const CString& name : missing) QLogger::Log(10, name, logSource, __LINE__, QLogger::GetProductVersion());
  ShowStatusMessage(MessageNaming(missing));
}
