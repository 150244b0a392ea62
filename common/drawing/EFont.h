#pragma once
// A font of the drawing: size, style, face and colour, with the platform font description
// built from them, and the one-line text form in which documents and settings store it:
// "size,bold,italic,underline,face,RRGGBB".
#include "CString.h"
#include "GdiObjects.h"

class CDC;
class CFont;

class EFont {
 public:
  // Installed faces that new fonts take: a sans-serif face with a wide character set
  // for texts and headings, and Arial's metric twin for the small texts of symbols,
  // wires and reports.
  static constexpr const wchar_t* kDefaultFace = L"DejaVu Sans";
  static constexpr const wchar_t* kLabelFace = L"Liberation Sans";

  EFont();
  EFont(const EFont&) = default;
  EFont& operator=(const EFont&) = default;
  virtual ~EFont() = default;

  // Size in tenths of a point; setting it also sets the description's height.
  int GetSize() const { return m_size; }
  void SetSize(int size);
  bool GetBold() const { return m_bold; }
  void SetBold(bool bold);
  bool GetItal() const { return m_ital; }
  void SetItal(bool ital);
  bool GetUnder() const { return m_under; }
  void SetUnder(bool under);
  const CString& GetFaceName() const { return m_faceName; }
  // Also copied into the description's face field (at most 31 characters there).
  void SetFaceName(const CString& face);
  COLORREF GetColor() const { return m_color; }
  void SetColor(COLORREF color) { m_color = color; }
  LOGFONTW GetLogFont() const { return m_logFont; }

  // The font commands of the Format menu on an object's own font: 1 when the font took
  // the change, 0 when it refused it (a size of 0, an empty face name) and stayed as it was.
  int FormatColor(COLORREF color);
  int FormatSize(int size);
  int FormatBold(bool bold);
  int FormatItal(bool italic);
  int FormatUnder(bool underline);
  int FormatFaceName(const CString& face);

  CString ToString() const;
  // Parses the text form; every caller passes form 1 (the only form there is).
  static EFont String2Efont(CString text, int form);
  // Multiplies the size by f; a result below 5 leaves the font unchanged and gives false.
  bool Resize(double f);
  // Creates a font from the description, selects it into the device context and sets the
  // text colour; returns the font selected before. The created font stays alive while it
  // is selected.
  CFont* SelectIntoDc(CDC* dc) const;
  // The default font of a text kind (0 heading, 1 normal, 2 values, 3 types) from the
  // profile section "fonts".
  static EFont GetEfontNapis(int kind);

 private:
  int m_size = 70;
  bool m_bold = false;
  bool m_ital = false;
  bool m_under = false;
  CString m_faceName = kDefaultFace;
  LOGFONTW m_logFont{};
  COLORREF m_color = 0;
};

// Equal when size, style flags, face (exact) and colour are equal; the description is not compared.
bool operator==(const EFont& a, const EFont& b);
bool operator!=(const EFont& a, const EFont& b);
