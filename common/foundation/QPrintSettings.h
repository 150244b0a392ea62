#pragma once
// The printer and paper chosen for a whole drawing, as drawings of older
// versions kept them. Sizes in millimetres.
#include "CString.h"
#include "Geometry.h"
#include "foundation/QPaperSize.h"

class CMarkup;

class QPrintSettings {
 public:
  QPrintSettings() = default;
  QPrintSettings(const QPrintSettings&) = default;
  QPrintSettings& operator=(const QPrintSettings&) = default;
  virtual ~QPrintSettings() = default;

  CString GetPrinterName() const { return m_printerName; }
  void SetPrinterName(const CString& name) { m_printerName = name; }
  // The printer's paper code.
  short GetPaperSizeEnum() const { return m_paperSize; }
  void SetPaperSizeEnum(short code) { m_paperSize = code; }
  CString GetFormName() const { return m_formName; }
  void SetFormName(const CString& name) { m_formName = name; }
  // The sheet size.
  CSize GetPA() const { return m_sheetSize; }
  void SetSheetSize(const CSize& size) { m_sheetSize = size; }
  bool GetWantsCustom() const { return m_wantsCustom; }
  void SetWantsCustom(bool wants) { m_wantsCustom = wants; }
  CSize GetCustSize() const { return m_custSize; }
  void SetCustSize(const CSize& size) { m_custSize = size; }

  // The orientation of the sheet size.
  EnumPageOri GetPageOri() const { return PageOriOf(m_sheetSize); }
  EnumPageOri GetOrientation() const { return GetPageOri(); }
  void SetOrientation(EnumPageOri ori) { TurnSizeTo(m_sheetSize, ori); }

  // Adds a "PrintSettings" element at the writer's current level.
  void SaveToXml(CMarkup* xml) const;
  // Reads the "PrintSettings" child of the reader's current element: 1 when it
  // was there, 0 (nothing changed) when not. The reader's position is kept.
  int LoadFromXml(CMarkup* xml);

  bool operator==(const QPrintSettings& other) const;
  bool operator!=(const QPrintSettings& other) const { return !(*this == other); }

 private:
  CString m_printerName;
  short m_paperSize = 1;
  CString m_formName;
  CSize m_sheetSize{0, 0};
  bool m_wantsCustom = false;
  CSize m_custSize{283, 203};
};
