#pragma once
// The words of a PDF file with their boxes, as pdftotext -bbox reads them, for tests
// that check where texts are printed: each page's size and its words in points, from
// the page's top left corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testutil {

// One word of a PDF page as pdftotext -bbox reads it, in points.
struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};
struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;
};

inline std::string Decode(std::string s) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                 {"&quot;", "\""}, {"&apos;", "'"}}) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
  }
  return s;
}

inline std::vector<Page> PdfWords(const std::filesystem::path& pdf) {
  const std::filesystem::path out = pdf.string() + ".html";
  const std::string command = "pdftotext -bbox '" + pdf.string() + "' '" + out.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  std::vector<Page> pages;
  const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  // A word off the page's top or left edge has negative coordinates.
  const std::regex word(
      R"re(<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">([^<]*)</word>)re");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, page)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, word) && !pages.empty()) {
      pages.back().words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Decode(m[5])});
    }
  }
  return pages;
}

inline bool Has(const Page& page, const std::string& text) {
  return std::any_of(page.words.begin(), page.words.end(), [&](const Word& w) { return w.text == text; });
}

// No two texts of the printed page overlap (a quarter point of touching allowed).
inline void ExpectNoTextsOverlap(const Page& page) {
  for (size_t i = 0; i < page.words.size(); ++i) {
    const Word& a = page.words[i];
    for (size_t j = i + 1; j < page.words.size(); ++j) {
      const Word& b = page.words[j];
      const double dx = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
      const double dy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
      EXPECT_FALSE(dx > 0.25 && dy > 0.25) << "\"" << a.text << "\" (" << a.xMin << "," << a.yMin << ") over \""
                                           << b.text << "\" (" << b.xMin << "," << b.yMin << ")";
    }
  }
}

}  // namespace testutil
