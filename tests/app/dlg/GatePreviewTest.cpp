// The gate dialog's preview, drawn on a recording device context, and the gate form
// written into the gate. (Apart from the dialog port, whose Dialogs() hides the
// dialogs' namespace.)
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingDC.h"
#include "dlg/QDlgHr.h"
#include "electrical/QHradlo.h"

namespace {

TEST(GatePreviewTest, DrawsTheChosenGate) {
  QHradlo gate(CRect(0, 0, 10, 10), nullptr, 1.0);
  Dialogs::GateForm form = Dialogs::GateForm::From(gate);
  EXPECT_EQ(form.function, 1);  // NAND
  EXPECT_EQ(form.outline, 0);
  EXPECT_EQ(form.layout, 1);    // spread
  EXPECT_EQ(form.inputs, 1);    // two inputs
  const int cx = 50, cy = 60;
  auto segments = [&](const Dialogs::GateForm& f, CRecordingDC& dc) {
    dc.ClearRecords();
    Dialogs::PaintGatePreview(&dc, cx, cy, f);
    return dc.Segments();
  };
  auto has = [](const std::vector<CRecordingDC::Segment>& s, double x1, double y1, double x2, double y2) {
    return std::find(s.begin(), s.end(), CRecordingDC::Segment{x1, y1, x2, y2}) != s.end();
  };
  auto ellipses = [](CRecordingDC& dc) {
    std::vector<std::vector<double>> out;
    for (const DCRecord& r : dc.Calls("Ellipse")) out.push_back(r.args);
    return out;
  };
  CRecordingDC dc;
  std::vector<CRecordingDC::Segment> s = segments(form, dc);
  EXPECT_TRUE(has(s, cx - 14, cy + 9, cx - 18, cy + 9));
  EXPECT_TRUE(has(s, cx - 14, cy - 9, cx - 18, cy - 9));
  EXPECT_EQ(ellipses(dc), (std::vector<std::vector<double>>{{cx + 28, cy - 2, cx + 33, cy + 3}}));

  // Input 1 of a two-input AND inverted: a bubble at the lower input.
  form.function = 0;
  form.inverted[0] = true;
  segments(form, dc);
  EXPECT_EQ(ellipses(dc), (std::vector<std::vector<double>>{{cx - 18, cy + 7, cx - 14, cy + 11}}));

  // Eight serried inputs of the distinctive AND are plain stubs, inverted or not.
  form.layout = 0;
  form.inputs = 7;
  s = segments(form, dc);
  EXPECT_TRUE(ellipses(dc).empty());
  EXPECT_TRUE(has(s, cx - 14, cy + 12, cx - 18, cy + 12));

  // The form goes into the gate whole.
  form.function = 3;
  form.ApplyTo(gate);
  EXPECT_EQ(gate.GetGateType(), 3);
  EXPECT_TRUE(gate.GetCompact());
  EXPECT_EQ(gate.GetInputCountCode(), 7);
  EXPECT_TRUE(gate.GetInverted(0));
}

}  // namespace
