#pragma once
// What the drawing views show (profile section "View").
class QSettingsView {
 public:
  bool Get_Show_grid() const { return m_showGrid; }
  void Set_Show_grid(bool show);
  bool Get_Show_Borders_Sheets() const { return m_showBordersSheets; }
  void Set_Show_Borders_Sheets(bool show);
  bool Get_Show_snap_grid() const { return m_showSnapGrid; }
  void Set_Show_snap_grid(bool show);

  // Helper lines on screen and in print: read and written at every call.
  static bool Get_Show_Helper_Lines();
  static void Set_Show_Helper_Lines(bool show);
  static bool Get_Print_Helper_Lines();
  static void Set_Print_Helper_Lines(bool print);

  void LoadFromRegistry();

 private:
  bool m_showGrid = true;
  bool m_showBordersSheets = true;
  bool m_showSnapGrid = false;
};
