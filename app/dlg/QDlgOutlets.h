#pragma once
// The pin labels of one placed symbol: for each pin its label ("_o" + pin number), whether
// the label is shown and whether the pin is an input or an output, beside a drawing of
// the symbol with every pin marked (the focused one larger; blue outputs, green inputs).
// It edits the symbol's copy of its attributes; the opener merges the pin labels back.
//
// QDlgSaveLabels writes the positions, alignments and turns of the placed symbol's labels
// into its symbol file as the symbol's default label places.
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <vector>

#include "CString.h"
#include "dlg/QCanvas.h"
#include "ui/QDlgTranslator.h"

class CDC;
class CElem;
class CRect;
class QAttributes;
class QDocZdg;

// One row of the pin table.
struct OutletRow {
  CString number;
  CString label;
  bool visible = true;
  int direction = 1;  // 0 input, 1 output
};

// The rows of pins 1 to pins: from the copy's "_o" + N, else empty, shown, output.
std::vector<OutletRow> LoadOutletRows(const QAttributes& copy, int pins);
// The copy holds the rows' pin labels only (extra text "i" or "o"), in row order.
void ApplyOutletRows(const std::vector<OutletRow>& rows, QAttributes& copy);
// The symbol drawn about the canvas's centre at most half the canvas in each direction,
// with its pins marked; nothing before a row is focused (focused < 0).
void PaintOutletsPreview(CDC* dc, const CRect& client, const QDocZdg* part, const std::vector<OutletRow>& rows,
                         int focused);

class QDlgOutlets : public QDlgTranslator, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 1284, kIdTable = 1097, kIdPreview = 213, kIdSelectAll = 224,
                       kIdUnselectAll = 1300;
  static constexpr int kMinWidth = 500, kMinHeight = 400;

  QDlgOutlets(wxWindow* parent, CElem& symbol, QAttributes& copy);

  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  void Paint(CDC* dc, const CRect& client) override;
  wxGrid* GetTable() const { return m_table; }
  int GetFocused() const { return m_focused; }

 private:
  void ReadRows();

  CElem& m_symbol;
  QAttributes& m_copy;
  std::vector<OutletRow> m_rows;
  wxGrid* m_table = nullptr;
  QCanvas* m_preview = nullptr;
  int m_focused = -1;
};

class QDlgSaveLabels : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1286, kIdSave = 1282, kIdText = 1285, kIdDone = 1284;
  // The width the explanation wraps at.
  static constexpr int kHintWidth = 420;

  QDlgSaveLabels(wxWindow* parent, CElem& symbol);
  bool OnInitDialog() override;

  // Writes the symbol's label places into its part description and its library file:
  // each label of the placed symbol replaces the default attribute of its name, the
  // part's other defaults stay. False when nothing was written; a library file open in a
  // window is neither changed nor written (the user is told).
  static bool SaveLabelPositions(CElem& symbol);
  wxStaticText* GetDoneText() const { return m_done; }
  wxStaticText* GetHintText() const { return m_hint; }

 private:
  void OnSave(wxCommandEvent& event);

  CElem& m_symbol;
  wxStaticText* m_hint = nullptr;
  wxStaticText* m_done = nullptr;
};
