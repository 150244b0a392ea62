#pragma once
// The choice of a line type: every line type of the program's collection, in its
// order, each row drawn as its name and a sample of its pattern. The current line type
// is selected; one the collection lacks is added as the last row. A double click acts
// as OK; OK with no row selected keeps the dialog open.
#include <vector>

#include <wx/vlbox.h>

#include "drawing/QLin.h"
#include "ui/QDlgTranslator.h"

// The owner-drawn rows of line types, in the order they were added.
class CLineTypesListBox : public wxVListBox {
 public:
  static constexpr int kRowHeight = 22;
  static constexpr COLORREF kSelectedColour = RGB(0, 255, 255);

  CLineTypesListBox(wxWindow* parent, wxWindowID id);

  void AddLineType(const QLin& lin);
  int GetRowCount() const { return static_cast<int>(m_lins.size()); }
  const QLin& GetLineType(int row) const { return m_lins[static_cast<size_t>(row)]; }
  // The width of the widest name; the samples start beyond it.
  void SetNameWidth(int width) { m_nameWidth = width; }
  int GetNameWidth() const { return m_nameWidth; }

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t) const override { return kRowHeight; }

  std::vector<QLin> m_lins;
  int m_nameWidth = 0;
};

class QDlgLineTypes : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 175, kIdList = 1094;

  explicit QDlgLineTypes(wxWindow* parent);

  void SetLineType(const QLin& lin) { m_lin = lin; }
  QLin GetLineType() const { return m_lin; }

  bool OnInitDialog() override;
  bool Validate() override;
  bool TransferDataFromWindow() override;

  CLineTypesListBox* GetList() const { return m_list; }

 private:
  QLin m_lin;
  CLineTypesListBox* m_list = nullptr;
};

