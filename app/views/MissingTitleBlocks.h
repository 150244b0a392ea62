#pragma once
// Title blocks that the pages of a diagram name but that were not found: a new diagram
// whose default title block has no file in the library, or a page whose block was never
// loaded. The pages draw and print without them; the user is told when the diagram opens
// and when it prints.
#include <vector>

#include "CString.h"

class QCollectionPages;

// The names of the title blocks that drawing pages show but the diagram's repository does
// not hold, each once, in page order.
std::vector<CString> MissingTitleBlocks(const QCollectionPages& pages);

// The status-bar message that names the missing title blocks; empty when none is missing.
CString MissingTitleBlocksMessage(const QCollectionPages& pages);

// Logs each missing title block (with the source given) and names them in one status-bar
// message; nothing when none is missing.
void ReportMissingTitleBlocks(const QCollectionPages& pages, const wchar_t* logSource);
