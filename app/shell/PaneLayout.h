#pragma once
// Stored window layouts. wxAuiManager::LoadPerspective hides every pane that its
// text leaves out, the centre pane included, so a stored text is never loaded as
// it is: it is laid over the frame's default layout pane by pane, and the centre
// pane keeps its default entry.
#include <string>
#include <vector>

namespace PaneLayout {

// The default perspective with each pane entry replaced by the stored entry of the
// same name (the centre pane's excepted) and the stored dock sizes over the default
// ones. Stored panes the frame does not have are dropped.
std::string Merge(const std::string& defaults, const std::string& stored, const std::string& centreName);

// The part of a perspective that concerns the named panes (their entries and all
// dock sizes): what one profile value keeps.
std::string Select(const std::string& perspective, const std::vector<std::string>& names);

// The name of a pane entry ("name=Standard;caption=..."), empty for other parts.
std::string EntryName(const std::string& entry);

}  // namespace PaneLayout
