#pragma once
// QICD: the description of an integrated circuit, from which its symbol is drawn: the pin
// counts per side, the mark and the divider lines, the description text and the comma-
// separated lists of pin texts, separators and inverted pins. The IC-symbol document holds
// it and compares old and new descriptions when one is set.
#include "CString.h"

class QICD {
 public:
  QICD() = default;
  QICD(const QICD&) = default;
  QICD& operator=(const QICD&) = default;
  virtual ~QICD();

  bool operator==(const QICD& other) const;
  bool operator!=(const QICD& other) const { return !(*this == other); }

  bool m_mark = false;          // the pin-1 notch at the top
  bool m_verLeft = false;       // a vertical divider line on the left
  bool m_verRight = false;      // a vertical divider line on the right
  int m_outletsVer = 7;         // pins on each of the two vertical sides
  int m_outletsHor = 0;         // pins on each of the two horizontal sides
  CString m_desc;               // the circuit's description
  CString m_posHor;             // pins below which a separator line is drawn
  CString m_outletsDesc;        // texts inside the box, in pin order
  CString m_outletsNames;       // pin names outside the box, in pin order
  CString m_outletsInverted;    // pins drawn inverted
};
