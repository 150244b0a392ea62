#pragma once
// A document that records the captions of its undo steps (the history itself keeps only
// the last few) and stays when its last view goes.
#include <algorithm>
#include <vector>

#include "CString.h"

namespace testutil {

template <class Doc>
class RecordingDoc : public Doc {
 public:
  RecordingDoc() { this->m_bAutoDelete = false; }
  void CheckPoint(const CString& caption) override {
    captions.push_back(caption);
    Doc::CheckPoint(caption);
  }
  int Steps() const { return static_cast<int>(captions.size()); }
  int Count(const wchar_t* caption) const {
    return static_cast<int>(std::count(captions.begin(), captions.end(), caption));
  }
  std::vector<CString> captions;
};

}  // namespace testutil
