/*
 * Compares circuit descriptions, taking the lists as plain text: "1,2" and "1, 2" differ.
 */
#include "electrical/QICD.h"

QICD::~QICD() = default;

bool QICD::operator==(const QICD& other) const {
  // A new field has to be added here, or changes to it go unnoticed.
  return m_mark == other.m_mark && m_verLeft == other.m_verLeft && m_verRight == other.m_verRight &&
         m_outletsVer == other.m_outletsVer && m_outletsHor == other.m_outletsHor && m_desc == other.m_desc &&
         m_posHor == other.m_posHor && m_outletsDesc == other.m_outletsDesc &&
         m_outletsNames == other.m_outletsNames && m_outletsInverted == other.m_outletsInverted;
}
