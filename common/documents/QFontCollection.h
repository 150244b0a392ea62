#pragma once
// The fonts of a document, one per font kind: 0 headings, 1 normal texts, 2 references,
// 3 types and values, 4 cross references, 5 pin labels, 6 reports, 7 wire names; and the
// platform fonts of the kinds that are drawn with a ready-made font (2 to 7). The
// program's defaults live in the profile section "fonts", one value per kind.
#include <memory>

#include "drawing/EFont.h"

class CFont;
class CMarkup;

class QFontCollection {
 public:
  enum Kind {
    FONT_HEADING = 0,
    FONT_NORMAL = 1,
    FONT_REFS = 2,
    FONT_TYPES = 3,
    FONT_CROSS_REFS = 4,
    FONT_OUTLETS = 5,
    FONT_REPORTS = 6,
    FONT_WIRE_NAMES = 7,
    FONT_COUNT = 8,
  };

  QFontCollection();
  virtual ~QFontCollection();
  QFontCollection(const QFontCollection&) = delete;
  QFontCollection& operator=(const QFontCollection&) = delete;

  // Loads every kind from the profile and re-creates the platform fonts.
  void Init();
  // Reads "fonts"/key from the profile into the font; an empty value gives the kind's
  // default (EFont::kDefaultFace for "heading" and "normal", EFont::kLabelFace otherwise).
  static void LoadEfont(EFont* font, const wchar_t* key);
  // Writes every kind's text form to the profile section "fonts".
  void SaveFonts() const;

  // A copy of the font of that kind; any other index gives the heading font.
  EFont GetEfont(int kind) const;
  // Replaces the font of a kind; 1 when it differed, 0 when equal or the kind is unknown.
  // The platform fonts are not re-created.
  int SetEfont(const EFont& font, int kind);
  // The colour of that kind's font; 0 means the text keeps the device context's colour.
  COLORREF GetEfontColor(int kind) const;
  // The platform font of a kind 2 to 7, created on demand and owned here. Kind 3 gives the
  // "types" font upright for direction 0 and turned by 90 degrees for direction 2 (or 6).
  // Kinds 0 and 1 have none (logged); above 7 none.
  CFont* GetFont(unsigned kind, int direction);
  // Re-creates the platform fonts from the descriptions.
  void SetupFonts();

  // Adds the element "fonts" at the writer's level, one attribute per kind; 1.
  int SaveToXml(CMarkup* writer) const;
  // Reads the child "fonts" of the reader's current element: 1 when the table was read
  // (the platform fonts re-created), 0 when there is none or a required font is missing
  // or empty (logged; the fonts read before it stay). Absent optional kinds keep theirs.
  int FromXml(CMarkup* reader);

 private:
  static const wchar_t* Key(int kind);
  std::unique_ptr<CFont> MakeFont(int kind, int escapement) const;
  std::unique_ptr<CFont>& Slot(unsigned kind, int direction);

  std::unique_ptr<CFont> m_fontRefs;
  std::unique_ptr<CFont> m_fontWireNames;
  std::unique_ptr<CFont> m_fontCrossRefs;
  std::unique_ptr<CFont> m_fontOutlets;
  std::unique_ptr<CFont> m_fontReports;
  std::unique_ptr<CFont> m_fontTypes;
  std::unique_ptr<CFont> m_fontTypesTurned;
  EFont m_fonts[FONT_COUNT];
};
