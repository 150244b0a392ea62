/*
 * Two modal dialogs, one for a logic gate and one for a transformer, each edit a plain form,
 * repaint a preview from it and hand it back on OK. The preview painters take a device context and
 * a form and touch no controls. The gate dialog fills its form from the gate on initialisation and
 * writes it back in TransferDataFromWindow. The transformer dialog checks its number boxes
 * together before they replace m_form, and its caller copies the form out after OK. The two run
 * functions at the end connect the dialogs to their callers.
 */
#include "dlg/QDlgHr.h"

#include <wx/dcscreen.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/button.h>

#include <vector>

#include "DC.h"
#include "GdiObjects.h"
#include "electrical/QHradlo.h"
#include "electrical/QTrafo.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsDraw.h"
#include "shell/IShellUi.h"

namespace Dialogs {

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// The values are the gate's type codes and also index the radio buttons, so their order must match
// kFunctionIds and the captions in the QDlgHr constructor.
enum { AND = 0, NAND, OR, NOR, BUFFER, INVERTOR, EXOR, EXNOR };

// An input's place relative to the gate's centre.
struct Mark {
  int dx;
  int dy;
};

// The offsets of the inputs, input 1 first, when they are spread (also every rectangle).
const std::vector<int>& SpreadOffsets(int count) {
  // Row count - 1 holds count offsets, each added to the centre's y. In the gate preview y grows
  // downwards, so of the three inputs 14, 0, -14 input 1 is the lowest.
  static const std::vector<int> table[8] = {{0},
                                            {9, -9},
                                            {14, 0, -14},
                                            {21, 9, -9, -21},
                                            {14, 7, 0, -7, -14},
                                            {15, 9, 3, -3, -9, -15},
                                            {21, 14, 7, 0, -7, -14, -21},
                                            {21, 15, 9, 3, -3, -9, -15, -21}};
  // Counts out of range are clamped: 0 gives the row for one input, 9 the row for eight.
  return table[count < 1 ? 0 : count > 8 ? 7 : count - 1];
}

// The serried inputs of AND and NAND (x at -14).
const std::vector<int>& SerriedAndOffsets(int count) {
  // The offsets stay inside the body, which reaches 14 units up and down. To manage that, the
  // smallest gap shrinks from 14 with two inputs to 5 with four and 3 with six or more.
  static const std::vector<int> table[8] = {{0},
                                            {7, -7},
                                            {7, 0, -7},
                                            {10, 5, -5, -10},
                                            {10, 5, 0, -5, -10},
                                            {9, 6, 3, -3, -6, -9},
                                            {9, 6, 3, 0, -3, -6, -9},
                                            {12, 9, 6, 3, -3, -6, -9, -12}};
  return table[count < 1 ? 0 : count > 8 ? 7 : count - 1];
}

// The serried inputs of the OR family, following the curved back.
const std::vector<Mark>& SerriedOrMarks(int count) {
  // The back lies further right near the axis, so in the rows for three and more inputs marks
  // within 5 units of it start at -11 and the outer ones at -12.
  static const std::vector<Mark> table[8] = {
      {{-12, 0}},
      {{-12, 7}, {-12, -7}},
      {{-12, 7}, {-11, 0}, {-12, -7}},
      {{-12, 10}, {-11, 5}, {-11, -5}, {-12, -10}},
      {{-12, 10}, {-11, 5}, {-11, 0}, {-11, -5}, {-12, -10}},
      {{-12, 9}, {-12, 6}, {-11, 3}, {-11, -3}, {-12, -6}, {-12, -9}},
      {{-12, 9}, {-12, 6}, {-11, 3}, {-11, 0}, {-11, -3}, {-12, -6}, {-12, -9}},
      {{-12, 12}, {-12, 9}, {-12, 6}, {-11, 3}, {-11, -3}, {-12, -6}, {-12, -9}, {-12, -12}}};
  return table[count < 1 ? 0 : count > 8 ? 7 : count - 1];
}

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

void Bubble(CDC* dc, int left, int top, int right, int bottom) { dc->Ellipse(left, top, right, bottom); }

// An input mark at (x, y): a bubble left of it when inverted, else a short lead.
void InputMark(CDC* dc, int x, int y, bool inverted) {
  // The bubble covers x - 4 to x, the same stretch as the lead, so inverting an input does not
  // change the space it takes.
  if (inverted)
    dc->Ellipse(x - 4, y - 2, x, y + 2);
  else
    Line(dc, x, y, x - 4, y);
}

// The OR outline moved dx to the right.
void OrOutline(CDC* dc, int cx, int cy, int dx) {
  Line(dc, cx - 14 + dx, cy + 14, cx + 8 + dx, cy + 14);
  Line(dc, cx - 14 + dx, cy - 14, cx + 8 + dx, cy - 14);
  // An arc takes its box, then a start and an end point, and runs counterclockwise between them.
  // The first goes from bottom to top along the right side of its ellipse and forms the hollow
  // back; the next two form the upper and lower flank and meet at the tip. Swapping start and end
  // would draw the rest of the ellipse instead.
  dc->Arc(cx - 71 + dx, cy - 30, cx - 9 + dx, cy + 30, cx - 14 + dx, cy + 14, cx - 14 + dx, cy - 14);
  dc->Arc(cx - 55 + dx, cy - 16, cx + 35 + dx, cy + 42, cx + 33 + dx, cy, cx + 8 + dx, cy - 16);
  dc->Arc(cx - 55 + dx, cy - 41, cx + 35 + dx, cy + 17, cx + 8 + dx, cy + 16, cx + 33 + dx, cy);
}

}  // namespace

GateForm GateForm::From(const QHradlo& gate) {
  GateForm form;
  form.function = gate.GetGateType();
  // Outline 0 is the distinctive shape and 1 the rectangle; layout 0 is serried and 1 spread.
  // ApplyTo reverses the same mapping.
  form.outline = gate.GetDistinctive() ? 0 : 1;
  form.layout = gate.GetCompact() ? 0 : 1;
  form.inputs = gate.GetInputCountCode();
  // The code is one less than the number of inputs. One out of range becomes 0, a single input,
  // because ShowForm uses it as an index without a check.
  if (form.inputs < 0 || form.inputs > 7) form.inputs = 0;
  for (int k = 0; k < 8; ++k) form.inverted[static_cast<size_t>(k)] = gate.GetInverted(k);
  return form;
}

void GateForm::ApplyTo(QHradlo& gate) const {
  gate.SetInputCountCode(inputs);
  gate.SetDistinctive(outline == 0);
  gate.SetCompact(layout == 0);
  gate.SetGateType(function);
  // The flags past the chosen number of inputs are written too, not cleared.
  for (int k = 0; k < 8; ++k) gate.SetInverted(k, inverted[static_cast<size_t>(k)]);
}

void PaintGatePreview(CDC* dc, int cx, int cy, const GateForm& form) {
  if (!dc) return;
  // The matching RestoreDC takes the local pen out of the context before the pen is destroyed, and
  // gives the caller back its brush and background mode.
  const int saved = dc->SaveDC();
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  dc->SelectObject(&pen);
  // Without a fill, the rectangle and the bubbles do not cover lines already drawn.
  dc->SelectStockObject(NULL_BRUSH);
  const int f = form.function;
  const bool single = f == BUFFER || f == INVERTOR;
  if (form.outline == 1) {
    dc->Rectangle(cx - 14, cy - 28, cx + 14, cy + 28);
    Line(dc, cx + 14, cy, cx + 20, cy);
    // On the rectangle an inverting function is shown by a slanted stroke that meets the end of
    // the output lead, instead of by a bubble.
    if (f == NAND || f == NOR || f == INVERTOR || f == EXNOR) Line(dc, cx + 14, cy - 4, cx + 20, cy);
    // A function outside the known codes ends at "=1" here, in line with the default case below,
    // which draws the EX-OR outline.
    const wchar_t* sign = f == AND || f == NAND ? L"&" : f == OR || f == NOR ? L">1" : single ? L"1" : L"=1";
    const CRect behind(cx - 13, cy - 24, cx + 13, cy);
    dc->FillSolidRect(&behind, dc->GetBkColor());
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(cx - 10, cy - 24, CString(sign));
  } else {
    switch (f) {
      case AND:
      case NAND: {
        const POINT body[] = {{cx + 14, cy + 14}, {cx - 14, cy + 14}, {cx - 14, cy - 14}, {cx + 14, cy - 14}};
        dc->Polyline(body, 4);
        // The right half of an ellipse closes the open side of the body. It runs from bottom to
        // top at cx + 14 and bulges out to cx + 28, where the NAND bubble begins.
        dc->Arc(cx, cy - 13, cx + 28, cy + 14, cx + 14, cy + 14, cx + 14, cy - 13);
        if (f == NAND) Bubble(dc, cx + 28, cy - 2, cx + 33, cy + 3);
        break;
      }
      case OR:
      case NOR:
        OrOutline(dc, cx, cy, 0);
        if (f == NOR) Bubble(dc, cx + 31, cy - 2, cx + 36, cy + 3);
        break;
      case BUFFER:
      case INVERTOR: {
        const POINT body[] = {{cx - 14, cy + 14}, {cx - 14, cy - 14}, {cx + 10, cy}, {cx - 14, cy + 14}};
        dc->Polyline(body, 4);
        if (f == INVERTOR) Bubble(dc, cx + 10, cy - 2, cx + 15, cy + 3);
        break;
      }
      default:  // EX-OR, EX-NOR
        // The outline moves 5 to the right and the back arc is drawn again at its old place, which
        // gives the double back. The input marks keep the OR positions, since they belong to the
        // arc that did not move; the output bubble shifts from cx + 31 to cx + 36.
        OrOutline(dc, cx, cy, 5);
        dc->Arc(cx - 71, cy - 30, cx - 9, cy + 30, cx - 14, cy + 14, cx - 14, cy - 14);
        if (f == EXNOR) Bubble(dc, cx + 36, cy - 2, cx + 41, cy + 3);
        break;
    }
  }
  const bool spread = form.layout == 1;
  if (spread && !single) {
    // Spread inputs lie up to 21 units from the axis, but the distinctive body ends at 14. The
    // left edge is extended to 24 on both sides so that the outer inputs have something to attach
    // to.
    Line(dc, cx - 14, cy - 14, cx - 14, cy - 24);
    Line(dc, cx - 14, cy + 14, cx - 14, cy + 24);
  }
  // An inputs code of 3 means four inputs.
  const int count = form.inputs + 1;
  auto inverted = [&](int k) { return k < 8 && form.inverted[static_cast<size_t>(k)]; };
  if (form.outline == 1 || spread) {
    const std::vector<int>& offsets = SpreadOffsets(count);
    for (size_t k = 0; k < offsets.size(); ++k) InputMark(dc, cx - 14, cy + offsets[k], inverted(static_cast<int>(k)));
  } else if (f == AND || f == NAND) {
    const std::vector<int>& offsets = SerriedAndOffsets(count);
    for (size_t k = 0; k < offsets.size(); ++k) {
      // With five or more inputs the serried marks are plain leads and the inverted flags are not
      // drawn. From six inputs on the gap is 3 units, less than the height of 4 that a bubble
      // needs.
      if (count <= 4)
        InputMark(dc, cx - 14, cy + offsets[k], inverted(static_cast<int>(k)));
      else
        Line(dc, cx - 14, cy + offsets[k], cx - 18, cy + offsets[k]);
    }
  } else if (!single) {
    // A serried buffer or inverter of distinctive shape does not get here and has no input mark.
    const std::vector<Mark>& marks = SerriedOrMarks(count);
    for (size_t k = 0; k < marks.size(); ++k) {
      // The plain leads start at different places along the curve but end together at cx - 18, so
      // their outer ends line up.
      if (count <= 4)
        InputMark(dc, cx + marks[k].dx, cy + marks[k].dy, inverted(static_cast<int>(k)));
      else
        Line(dc, cx + marks[k].dx, cy + marks[k].dy, cx - 18, cy + marks[k].dy);
    }
  }
  dc->RestoreDC(saved);
}

namespace {

// The dialog's own transformer, placed for the preview.
class PreviewTrafo : public QTrafo {
 public:
  // A rectangle without size, as both corners are p.
  void PlaceAt(const CPoint& p) { m_position = FrFrect(CRect(p, p)); }
};

}  // namespace

void PaintTransformerPreview(CDC* dc, const TransformerDialog& form) {
  if (!dc) return;
  const int saved = dc->SaveDC();
  // The extents count only in this mode, so it is set first. They map 254 units to one inch, which
  // makes a unit a tenth of a millimetre; the window origin then puts (530, 129) at the canvas's
  // top left corner.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(254, 254);
  dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
  dc->SetWindowOrg(530, 129);
  QUtilsDraw::DrawLoweredFrame2(dc, CRect(530, 129, 800, 950));
  PreviewTrafo trafo;
  // The middle of the frame: (530 + 800) / 2 = 665 and, rounded down, (129 + 950) / 2 = 539.
  trafo.PlaceAt(CPoint(665, 539));
  for (int i = 0; i < QWinding::kSections; ++i) {
    trafo.GetPrimary().turns[i] = form.primary[static_cast<size_t>(i)];
    trafo.GetSecondary().turns[i] = form.secondary[static_cast<size_t>(i)];
  }
  trafo.SetCoreType(form.core);
  // Runs after the place, the turns and the core are set, so that the drawing reflects the form.
  trafo.CalculatePosition();
  trafo.Draw(dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  dc->RestoreDC(saved);
}

// ---------------------------------------------------------------- QDlgHr

QDlgHr::QDlgHr(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_gate") {
  static const char* const functions[8] = {"AND", "NAND", "OR", "NOR", "BUFFER", "INVERTOR", "EX-OR", "EX-NOR"};
  static const char* const inputs[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  auto group = [this](const wxString& caption) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, caption);
    return box;
  };
  auto* type = group("ids_dlg_gate_type");
  for (int i = 0; i < 8; ++i) {
    // wxRB_GROUP on the first button starts a new group. The shape, layout and count buttons do
    // the same, so a choice in one group does not release a button in another.
    m_functions[i] = new wxRadioButton(type->GetStaticBox(), kFunctionIds[i], functions[i], wxDefaultPosition,
                                       wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    type->Add(m_functions[i], 0, wxALL, 2);
  }
  upper->Add(type, 0, wxEXPAND | wxRIGHT, 8);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  auto* shape = group("ids_dlg_gate_shape");
  for (int i = 0; i < 2; ++i) {
    m_outlines[i] = new wxRadioButton(shape->GetStaticBox(), kOutlineIds[i], i == 0 ? "1" : "2", wxDefaultPosition,
                                      wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    shape->Add(m_outlines[i], 0, wxALL, 2);
  }
  middle->Add(shape, 0, wxEXPAND | wxBOTTOM, 6);
  auto* layout = group("ids_dlg_gate_layout");
  m_layouts[0] = new wxRadioButton(layout->GetStaticBox(), kLayoutIds[0], "ids_dlg_gate_serriedly",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_layouts[1] = new wxRadioButton(layout->GetStaticBox(), kLayoutIds[1], "ids_dlg_gate_normally");
  layout->Add(m_layouts[0], 0, wxALL, 2);
  layout->Add(m_layouts[1], 0, wxALL, 2);
  middle->Add(layout, 0, wxEXPAND);
  upper->Add(middle, 0, wxEXPAND | wxRIGHT, 8);
  m_preview = new QCanvas(this, wxID_ANY, wxDefaultPosition, wxSize(110, 160));
  // The dialog is its own painter: a repaint of the canvas comes back to Paint, which draws from
  // m_form and not from the controls.
  m_preview->SetPainter(this);
  upper->Add(m_preview, 0, wxALIGN_TOP);
  top->Add(upper, 0, wxALL, 10);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  auto* count = new wxStaticBoxSizer(wxHORIZONTAL, this, "ids_dlg_gate_input_number");
  for (int i = 0; i < 8; ++i) {
    m_inputs[i] = new wxRadioButton(count->GetStaticBox(), kInputIds[i], inputs[i], wxDefaultPosition, wxDefaultSize,
                                    i == 0 ? wxRB_GROUP : 0);
    count->Add(m_inputs[i], 0, wxALL, 2);
  }
  lower->Add(count, 0, wxRIGHT, 8);
  top->Add(lower, 0, wxLEFT | wxRIGHT, 10);
  auto* inverted = new wxStaticBoxSizer(wxHORIZONTAL, this, "ids_dlg_gate_inverted_inputs");
  for (int i = 0; i < 8; ++i) {
    m_inverted[i] = new wxCheckBox(inverted->GetStaticBox(), kFirstInverted + i, wxString());
    inverted->Add(m_inverted[i], 0, wxALL, 4);
  }
  top->Add(inverted, 0, wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, "ids_dlg_ok"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
  SetSizerAndFit(top);
  // Command events travel up to the dialog, so one binding without an id serves every radio
  // button; OnChange tells them apart by id.
  Bind(wxEVT_RADIOBUTTON, &QDlgHr::OnChange, this);
  Bind(wxEVT_CHECKBOX, &QDlgHr::OnChange, this);
}

bool QDlgHr::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // The form is filled before ShowForm and the refresh, which both read it. Without a gate it
  // keeps the values it has.
  if (m_gate) m_form = GateForm::From(*m_gate);
  ShowForm();
  m_preview->Refresh();
  return ok;
}

void QDlgHr::ShowForm() {
  // An unknown function is shown as the first button. The inputs index below needs no such check,
  // as From and ReadControls yield only 0 to 7.
  m_functions[m_form.function >= 0 && m_form.function < 8 ? m_form.function : 0]->SetValue(true);
  m_outlines[m_form.outline == 1 ? 1 : 0]->SetValue(true);
  m_layouts[m_form.layout == 0 ? 0 : 1]->SetValue(true);
  m_inputs[m_form.inputs]->SetValue(true);
  for (int i = 0; i < 8; ++i) m_inverted[i]->SetValue(m_form.inverted[static_cast<size_t>(i)]);
}

void QDlgHr::ReadControls() {
  for (int i = 0; i < 8; ++i) {
    // If no button of a group is down, the field keeps its earlier value.
    if (m_functions[i]->GetValue()) m_form.function = i;
    if (m_inputs[i]->GetValue()) m_form.inputs = i;
    m_form.inverted[static_cast<size_t>(i)] = m_inverted[i]->GetValue();
  }
  m_form.outline = m_outlines[1]->GetValue() ? 1 : 0;
  m_form.layout = m_layouts[0]->GetValue() ? 0 : 1;
}

void QDlgHr::EnableInputs(bool all) {
  // The loop starts at 1: the button for one input stays enabled, because it is the one OnChange
  // selects for a buffer or inverter.
  for (int i = 1; i < 8; ++i) m_inputs[i]->Enable(all);
  for (wxCheckBox* check : m_inverted) check->Enable(all);
}

void QDlgHr::OnChange(wxCommandEvent& event) {
  const int id = event.GetId();
  for (int i = 0; i < 8; ++i) {
    if (id != kFunctionIds[i]) continue;
    const bool single = i == BUFFER || i == INVERTOR;
    // The count is set before ReadControls collects it. Going from AND with four inputs to BUFFER
    // thus turns the inputs code from 3 to 0 in the same event.
    if (single) m_inputs[0]->SetValue(true);
    EnableInputs(!single);
  }
  ReadControls();
  m_preview->Refresh();
}

void QDlgHr::Paint(CDC* dc, const CRect& client) {
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  QUtilsDraw::DrawLoweredFrame(dc, client);
  // A client area of 110 by 160 gives the centre (55, 80). The widest drawing, EX-NOR with its
  // bubble, reaches 41 to the right of it.
  PaintGatePreview(dc, (client.left + client.right) / 2, (client.top + client.bottom) / 2, m_form);
}

bool QDlgHr::TransferDataFromWindow() {
  ReadControls();
  // wxWidgets calls this for OK and not for Cancel, so a cancelled dialog leaves the gate as it
  // was.
  if (m_gate) m_form.ApplyTo(*m_gate);
  return QDlgTranslator::TransferDataFromWindow();
}

// ---------------------------------------------------------------- QDlgTr

QDlgTr::QDlgTr(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_trafo") {
  // Values to start from when no form is set. Core numbers begin at 1, so 2 is the second button,
  // the solid line.
  m_form.primary = {6, 0, 0, 0, 0, 0};
  m_form.secondary = {3, 2, 0, 0, 0, 0};
  m_form.core = 2;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto windings = [this, left](const wxString& caption, wxTextCtrl** edits, const int* ids) {
    left->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxBOTTOM, 4);
    auto* grid = new wxFlexGridSizer(4, 4, 4);
    for (int i = 0; i < 6; ++i) {
      // Two columns of three: 1, 4 / 2, 5 / 3, 6.
      const int k = (i % 2) * 3 + i / 2;
      grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("%d", k + 1)), 0, wxALIGN_CENTER_VERTICAL);
      edits[k] = new wxTextCtrl(this, ids[k], wxString(), wxDefaultPosition, wxSize(60, -1), wxTE_RIGHT);
      grid->Add(edits[k]);
    }
    left->Add(grid, 0, wxBOTTOM, 10);
  };
  windings("ids_dlg_number_loops_primary", m_primary, kPrimaryIds);
  windings("ids_dlg_number_loops_secondary", m_secondary, kSecondaryIds);
  auto* core = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_core");
  static const char* const cores[4] = {"ids_dlg_core_no", "ids_dlg_line_solid", "ids_dlg_line_double",
                                       "ids_dlg_line_dash"};
  for (int i = 0; i < 4; ++i) {
    m_cores[i] = new wxRadioButton(core->GetStaticBox(), kCoreIds[i], cores[i], wxDefaultPosition, wxDefaultSize,
                                   i == 0 ? wxRB_GROUP : 0);
    core->Add(m_cores[i], 0, wxALL, 2);
  }
  left->Add(core, 0, wxEXPAND | wxBOTTOM, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, "ids_dlg_ok"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  left->Add(buttons);
  top->Add(left, 0, wxALL, 10);
  // The preview spans (530, 129)-(800, 950) tenths of a millimetre.
  const wxSize dpi = wxScreenDC().GetPPI();
  // At 96 dpi this gives 270 * 96 / 254 + 1 = 103 by 821 * 96 / 254 + 1 = 311 pixels. The added
  // pixel makes up for what the integer division cuts off.
  m_preview = new QCanvas(this, wxID_ANY, wxDefaultPosition,
                          wxSize((800 - 530) * dpi.x / 254 + 1, (950 - 129) * dpi.y / 254 + 1));
  m_preview->SetPainter(this);
  top->Add(m_preview, 0, wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // While the user types, a text that is no valid number is passed over without a message, and
    // the preview keeps the last valid form.
    if (ReadControls(false)) m_preview->Refresh();
  });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) {
    // The core is stored before ReadControls, which leaves m_form alone when a number is invalid;
    // the preview follows the new core even then.
    for (int i = 0; i < 4; ++i)
      if (e.GetId() == kCoreIds[i]) m_form.core = i + 1;
    ReadControls(false);
    m_preview->Refresh();
  });
}

bool QDlgTr::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  for (int i = 0; i < 6; ++i) {
    // ChangeValue raises no text event. With one, filling the first box would run ReadControls,
    // which would take the boxes still empty as 0 and overwrite m_form.
    m_primary[i]->ChangeValue(wxString::Format("%d", m_form.primary[static_cast<size_t>(i)]));
    m_secondary[i]->ChangeValue(wxString::Format("%d", m_form.secondary[static_cast<size_t>(i)]));
  }
  // The button index is core - 1, so a core outside 1 to 4 must not reach the array.
  if (m_form.core >= 1 && m_form.core <= 4) m_cores[m_form.core - 1]->SetValue(true);
  m_preview->Refresh();
  return ok;
}

bool QDlgTr::ReadControls(bool tell) {
  // The values go into a copy, so a bad text in a later box does not leave m_form half changed.
  TransformerDialog read = m_form;
  for (int i = 0; i < 6; ++i) {
    for (auto [edit, value] : {std::pair{m_primary[i], &read.primary[static_cast<size_t>(i)]},
                               std::pair{m_secondary[i], &read.secondary[static_cast<size_t>(i)]}}) {
      long v = 0;
      wxString text = edit->GetValue();
      text.Trim().Trim(false);
      // An empty box counts as no turns; ToLong would reject it.
      if (text.empty()) text = "0";
      // ToLong needs the whole text to be a number, so "12a" fails, as do -1 and 1001; 0 and 1000
      // pass.
      if (!text.ToLong(&v) || v < 0 || v > 1000) {
        // The message appears on OK, and the focus goes to the first bad box, taking primary 1,
        // secondary 1, primary 2 and so on.
        if (tell) {
          ShellUi().MessageBox(Tr(L"ids_dlg_enter_integer"), MB_OK);
          edit->SetFocus();
        }
        return false;
      }
      *value = static_cast<int>(v);
    }
  }
  for (int i = 0; i < 4; ++i)
    if (m_cores[i]->GetValue()) read.core = i + 1;
  m_form = read;
  return true;
}

void QDlgTr::Paint(CDC* dc, const CRect& client) {
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  PaintTransformerPreview(dc, m_form);
}

bool QDlgTr::TransferDataFromWindow() {
  // Returning false keeps the dialog open, so the user can correct the number.
  if (!ReadControls(true)) return false;
  return QDlgTranslator::TransferDataFromWindow();
}

}  // namespace Dialogs

bool RunGateDialog(wxWindow* parent, QHradlo& gate) {
  Dialogs::QDlgHr dlg(parent);
  // The dialog keeps the pointer and writes through it on OK, before ShowModal returns, so nothing
  // has to be copied back here.
  dlg.SetGate(&gate);
  return dlg.ShowModal() == wxID_OK;
}

bool RunTransformerDialog(wxWindow* parent, TransformerDialog& form) {
  Dialogs::QDlgTr dlg(parent);
  dlg.SetForm(form);
  // Any ending other than OK leaves the caller's form unchanged, because the edits live in the
  // dialog's own copy.
  if (dlg.ShowModal() != wxID_OK) return false;
  form = dlg.GetForm();
  return true;
}
