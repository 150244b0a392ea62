#pragma once
// Automatic numbering and labelling of wires.
class CMarkup;

class QSettingsNumberingWire {
 public:
  // How wire labels are shown: none, at loose ends only, or at both ends
  // (the middle of a short wire).
  enum ShowWireNumbers { Show_None = 0, Show_Loose_Ends = 1, Show_Both_Ends = 2 };

  int GetDigits() const { return m_digits; }
  void SetDigits(int digits) { m_digits = digits; }
  int GetTypeRenumbering() const { return m_typeRenumbering; }
  void SetTypeRenumbering(int type) { m_typeRenumbering = type; }
  int Get_Long_Wire_Len() const { return m_longWireLen; }
  void Set_Long_Wire_Len(int len) { m_longWireLen = len; }
  ShowWireNumbers GetShowWireNumbers() const { return m_showWireNumbers; }
  void SetShowWireNumbers(int show) { m_showWireNumbers = static_cast<ShowWireNumbers>(show); }
  int GetWireLabelDist_a() const { return m_distA; }
  int GetWireLabelDist_b() const { return m_distB; }
  int GetWireLabelDist_c() const { return m_distC; }
  void SetWireLabelDist_a(int d) { m_distA = d; }
  void SetWireLabelDist_b(int d) { m_distB = d; }
  void SetWireLabelDist_c(int d) { m_distC = d; }
  bool GetEnabled() const { return m_enabled; }
  void SetEnabled(bool on) { m_enabled = on; }
  bool GetPrefill() const { return m_prefill; }
  void SetPrefill(bool on) { m_prefill = on; }
  bool GetVertically() const { return m_vertically; }
  void SetVertically(bool on) { m_vertically = on; }
  bool GetOver() const { return m_over; }
  void SetOver(bool on) { m_over = on; }

  // The profile section "NumberingWire".
  void Load();
  void WriteToRegistry() const;

  // Adds a "NumberingWire" element at the writer's current level.
  void SaveToXml(CMarkup* xml) const;
  // Reads the "NumberingWire" child of the reader's current element; nothing
  // changes when there is none. The reader's position is kept.
  void FromXml(CMarkup* xml);

  bool operator==(const QSettingsNumberingWire& other) const = default;
  bool operator!=(const QSettingsNumberingWire& other) const { return !(*this == other); }

 private:
  int m_digits = 3;
  int m_typeRenumbering = 0;
  int m_longWireLen = 50;
  ShowWireNumbers m_showWireNumbers = Show_Loose_Ends;
  int m_distA = 7;
  int m_distB = 10;
  int m_distC = 7;
  bool m_enabled = false;
  bool m_prefill = true;
  bool m_vertically = true;
  bool m_over = true;
};
