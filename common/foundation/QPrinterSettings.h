#pragma once
// The physical paper of the printer, in tenths of a millimetre: the paper's size
// and where its printable area starts.
class CDC;
class CMarkup;

struct QPrinterSettings {
  // Paper width and height, landscape, of a printer paper code (letter, ledger,
  // A3, A2; A4 for every other code). The offsets stay as they are.
  void Init_From_Paper_Format_Enmm(int paperCode);
  // The default printer's paper and offsets; unchanged when there is no printer.
  void Init_From_Default_Printer();
  // The paper and offsets of a printer device context (truncated to whole tenths
  // of a millimetre); unchanged for a context without a resolution.
  void InitFromCDC(CDC* dc);

  // Adds a "PrinterSettings" element at the writer's current level.
  void SaveToXml(CMarkup* xml) const;
  // Reads the "PrinterSettings" child of the reader's current element: 1 when
  // it was there, 0 (nothing changed) when not. The reader's position is kept.
  int LoadFromXml(CMarkup* xml);

  bool operator==(const QPrinterSettings& other) const = default;

  int m_paperSizeX = 2770;
  int m_paperSizeY = 1900;
  int m_physOffsetX = 29;  // left edge of the printable area
  int m_physOffsetY = 30;  // top edge of the printable area

 private:
  // From a printer's page: sizes and offsets in pixels at its resolution
  // (truncated to whole tenths of a millimetre). Unchanged without a resolution.
  void InitFromDeviceUnits(int physWidth, int physHeight, int offsetX, int offsetY, int dpiX, int dpiY);
};
