/*
 * Takes perspective texts apart and puts them together again. Split cuts a text at each '|' and
 * keeps pane entries and dock sizes, dropping the rest, the header included. Merge and Select
 * choose among those parts, and Join writes the result behind a fresh header.
 */
#include "PaneLayout.h"

#include <algorithm>
#include <map>

namespace PaneLayout {

namespace {

struct Parts {
  std::vector<std::string> panes;                          // in order
  std::vector<std::pair<std::string, std::string>> docks;  // "dock_size(1,10,0)" -> "27"
};

Parts Split(const std::string& text) {
  Parts parts;
  size_t start = 0;
  // The <= lets the part after the last '|' be seen too, even an empty one; start then becomes
  // size + 1 and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (part.rfind("name=", 0) == 0) {
      parts.panes.push_back(part);
    } else if (part.rfind("dock_size(", 0) == 0) {
      const size_t eq = part.find('=');
      if (eq != std::string::npos) parts.docks.emplace_back(part.substr(0, eq), part.substr(eq + 1));
    }
    start = end + 1;
  }
  return parts;
}

std::string Join(const std::vector<std::string>& panes, const std::vector<std::pair<std::string, std::string>>& docks) {
  std::string out = "layout2|";
  for (const std::string& p : panes) out += p + "|";
  for (const auto& [k, v] : docks) out += k + "=" + v + "|";
  return out;
}

}  // namespace

std::string EntryName(const std::string& entry) {
  if (entry.rfind("name=", 0) != 0) return {};
  const size_t end = entry.find(';');
  // In "name=Standard;caption=..." the ';' is at 13, so 8 characters from 5 on are taken.
  return entry.substr(5, end == std::string::npos ? std::string::npos : end - 5);
}

std::string Merge(const std::string& defaults, const std::string& stored, const std::string& centreName) {
  const Parts def = Split(defaults);
  const Parts mine = Split(stored);
  std::map<std::string, std::string> storedByName;
  // Of several stored entries with one name, the last wins.
  for (const std::string& p : mine.panes) storedByName[EntryName(p)] = p;
  std::vector<std::string> panes;
  for (const std::string& p : def.panes) {
    const std::string name = EntryName(p);
    auto it = storedByName.find(name);
    panes.push_back(it != storedByName.end() && name != centreName ? it->second : p);
  }
  std::vector<std::pair<std::string, std::string>> docks = def.docks;
  for (const auto& [k, v] : mine.docks) {
    auto it = std::find_if(docks.begin(), docks.end(), [&k = k](const auto& d) { return d.first == k; });
    // Unlike a pane, a stored dock size that the defaults lack is kept, added at the end.
    if (it != docks.end())
      it->second = v;
    else
      docks.emplace_back(k, v);
  }
  return Join(panes, docks);
}

std::string Select(const std::string& perspective, const std::vector<std::string>& names) {
  const Parts all = Split(perspective);
  std::vector<std::string> panes;
  for (const std::string& p : all.panes)
    if (std::find(names.begin(), names.end(), EntryName(p)) != names.end()) panes.push_back(p);
  return Join(panes, all.docks);
}

}  // namespace PaneLayout
