#pragma once
// A device context for tests that logs every call made on it (DCRecord: the
// member's name, its numbers, its text) while keeping the whole state, so that
// transforms, clip boxes and text measurement answer as on a real target. By
// default it draws nothing; with rendering on it draws into its own image.
#include <string>
#include <vector>

#include "DC.h"

class CRecordingDC : public CDC {
 public:
  // A target of width × height device pixels at dpi dots per inch.
  explicit CRecordingDC(int width = 1000, int height = 1000, bool render = false, int dpi = 96);
  ~CRecordingDC() override;

  const std::vector<DCRecord>& Records() const { return m_records; }
  void ClearRecords() { m_records.clear(); }
  // The records of one member, in order.
  std::vector<DCRecord> Calls(const std::string& op) const;
  size_t Count(const std::string& op) const;
  // The names of all records, in order.
  std::vector<std::string> Ops() const;

  // A straight piece drawn with LineTo, Polyline or Polygon, in logical units
  // as passed.
  struct Segment {
    double x1, y1, x2, y2;
    bool operator==(const Segment& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
  };
  std::vector<Segment> Segments() const;

 protected:
  void OnRecord(DCRecord&& rec) override { m_records.push_back(std::move(rec)); }

 private:
  std::vector<DCRecord> m_records;
};
