#pragma once
// An integrated-circuit symbol: no drawing objects, but a description (QICD) from which a
// rectangular body with pins on its four sides is drawn. It is a file of its own (".vnqd")
// and travels inside every placed IC symbol, which asks it to draw, for its size and for
// its pin points.
//
// Pins are numbered 1 to 2V + 2H counter-clockwise from the top of the left side: 1..V down
// the left side, then left to right along the bottom, up the right side, and right to left
// along the top. All label lists and pin numbers use this numbering.
#include <vector>

#include "documents/QDocShared.h"
#include "electrical/QICD.h"

class QFontCollection;

class QDocVnq : public QDocShared {
 public:
  // Distance between neighbouring pins.
  static constexpr int kPitch = 40;
  // Pin counts per side beyond this are drawn and measured as this many; a file that
  // asks for more (or for fewer than none) is read as this many (or none), and logged.
  static constexpr int kMaxPinsPerSide = 500;

  // Starts with the default description; the font table is not owned.
  explicit QDocVnq(QFontCollection* fonts);
  ~QDocVnq() override;

  // 0 loaded, -9 the file does not exist, -1 no IC-symbol file or unreadable.
  int LoadFromPath(const CString& path) override;
  // Reads the description from the current "vnqd" element.
  void LoadFromXmlFile(CMarkup* reader) override;
  // An IC symbol holds no objects: nothing is pasted into it, nothing copied out of it.
  void LoadFromXmlFileCurrentLayer(CMarkup*) override {}
  void SaveToXmlRepoAndSelectedElems(CMarkup*, const std::vector<CString>&) const override {}
  // Appends the child "vnqd" with the description to the current element; returns 1.
  int SaveToXml(CMarkup* writer) const override;
  CString GetExtension() const override { return L"vnqd"; }
  CRect GetRect() const override { return CRect(-1000, -1000, 1000, 1000); }
  EnumPageOri GetPageOri() const override { return PAGE_ORI_PORTRAIT; }
  bool IsCurrentLayerVisible() const override { return true; }

  // Draws the symbol into the rectangle of width by height pixels at the offset, its
  // centre at the rectangle's centre: at one document unit per half pixel with
  // fixedScale, else at the coarsest step that fits the symbol with its outside texts.
  // Drawn without highlight and pin dots, in the default colours, clipped to the
  // rectangle; the context is left as it was.
  void ToImage(CDC* dc, int width, int height, CSize offset, int fixedScale, bool fullDetail) override;
  // Loads the file into a document of its own, with fonts from the profile, and draws it
  // as ToImage does; the load result (0 when it drew).
  static int Path2Image(const CString& path, CDC* dc, int width, int height, CSize offset, int fixedScale,
                        bool fullDetail);

  QICD GetQicd() const { return m_icd; }
  // Takes the description when it differs; true then.
  bool SetIcd(const QICD& icd);
  CString GetName() const override { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  QFontCollection* GetFonts() const { return m_fonts; }

  // Half width and half height of the body.
  CSize GetBodyHalfSize() const;
  // Half size of the box with its outside pin texts.
  CSize GetSize() const;
  // Appends the pin points relative to the box's centre, in pin order; returns 1.
  int GetVyvody(std::vector<CPoint>& pins) const;
  // Draws the body, pins and texts through the placement; flag set draws the body red.
  void Draw(CDC* dc, int flag, const PositionAspect& pa, int showOutletNumbers, const ObjColors& colors) const;

  // The n-th item (from 1) of a comma-separated list; trailing blanks of an item that a
  // comma follows are dropped; empty when there is no such item.
  static CString GetLabel(const CString& list, int n);

 private:
  struct Geometry {
    int v = 0, h = 0;              // pins per vertical and per horizontal side
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  Geometry GetGeometry(const CPoint& centre) const;
  // The pin point of pin n (1..2V + 2H) and the side it lies on: 0 left, 1 bottom,
  // 2 right, 3 top.
  static CPoint PinPoint(const Geometry& g, int n, int& side);
  // Draws the label at the anchor; one longer along its run than room (when room is
  // above 0) is drawn smaller to fit.
  void DrawLabel(CDC* dc, const PositionAspect& pa, const CString& text, CPoint anchor, int direction,
                 bool vertical, int room = 0) const;
  // For each pin (in pin order) how far its inside label may run into the body without
  // touching the inside labels of the neighbouring side; 0 for no limit.
  std::vector<int> InsideRoom(const Geometry& g) const;

  QFontCollection* m_fonts;
  CString m_name;
  QICD m_icd;
  // The last size measured and what it was measured from: previews ask for it at
  // every drawing, and measuring the texts is the slow part.
  struct MeasuredSize {
    bool valid = false;
    int v = 0, h = 0;
    CString names;
    CSize size;
  };
  mutable MeasuredSize m_measured;
};
