#pragma once
// The reference grid drawn around a page; its fields name the zones that cross
// references use.
class CMarkup;

struct QSettingsRefGrid {
  bool GetGridLeft() const { return m_gridLeft; }
  bool GetGridTop() const { return m_gridTop; }
  bool GetGridRight() const { return m_gridRight; }
  bool GetGridBottom() const { return m_gridBottom; }
  void SetGridLeft(bool on) { m_gridLeft = on; }
  void SetGridTop(bool on) { m_gridTop = on; }
  void SetGridRight(bool on) { m_gridRight = on; }
  void SetGridBottom(bool on) { m_gridBottom = on; }
  int GetCenteringMarks() const { return m_centeringMarks; }
  void SetCenteringMarks(int on) { m_centeringMarks = on; }
  int GetFieldSize() const { return m_fieldSize; }
  void SetFieldSize(int size) { m_fieldSize = size; }
  bool Get_Just_Columns() const { return m_justColumns; }
  void Set_Just_Columns(bool on) { m_justColumns = on; }
  bool Get_Start_with_0() const { return m_startWith0; }
  void Set_Start_with_0(bool on) { m_startWith0 = on; }

  // Adds a "RefGridSettings" element at the writer's current level.
  void SaveToXml(CMarkup* xml) const;
  // Reads the "RefGridSettings" child of the reader's current element: 1 when
  // it was found and read, 0 (and nothing changed) otherwise.
  int LoadFromXml(CMarkup* xml);

  bool operator==(const QSettingsRefGrid& other) const = default;
  bool operator!=(const QSettingsRefGrid& other) const { return !(*this == other); }

  bool m_gridLeft = false;
  bool m_gridTop = false;
  bool m_gridRight = false;
  bool m_gridBottom = false;
  int m_centeringMarks = 0;
  int m_fieldSize = 50;
  bool m_justColumns = false;
  bool m_startWith0 = false;
};
