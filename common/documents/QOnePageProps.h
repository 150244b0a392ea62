#pragma once
// The properties that every page of a diagram carries: its own summary, with the page's
// system fields (number, name, scale, sheets).
#include "documents/QSummInfo.h"

class QOnePageProps {
 public:
  QOnePageProps() = default;
  QOnePageProps(const QOnePageProps&) = default;
  QOnePageProps& operator=(const QOnePageProps&) = default;

  QSummInfo* GetSummInfo() { return &m_summary; }
  const QSummInfo* GetSummInfo() const { return &m_summary; }

 private:
  QSummInfo m_summary;
};
