#pragma once
// An integrated-circuit symbol: no drawing objects, but a description from which a
// rectangular body with pins on its four sides is drawn.
#include <vector>

#include "documents/QDocShared.h"

class QFontCollection;
class QICD;

class QDocVnq : public QDocShared {
 public:
  // Starts with the default description; the font table is not owned.
  explicit QDocVnq(QFontCollection* fonts);
  ~QDocVnq() override;

  int LoadFromPath(const CString& path) override;
  // Reads the description from the current "vnqd" element.
  void LoadFromXmlFile(CMarkup* reader);
  // Appends the child "vnqd" with the description; returns 1.
  int SaveToXml(CMarkup* writer) const;
  // Half size of the box with its pin texts.
  CSize GetSize();
  // Appends the pin points relative to the box's centre; returns 1.
  int GetVyvody(std::vector<CPoint>& pins) const;
  void Draw(CDC* dc, int flag, const PositionAspect& pa, int showOutletNumbers,
            const ObjColors& colors) const;
  // Takes the description when it differs; true then.
  bool SetIcd(const QICD& icd);

 private:
  QFontCollection* m_fonts;
  CString m_name;
};
