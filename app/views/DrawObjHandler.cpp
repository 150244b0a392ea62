/*
 * Carries changes made in the property pane, in dialogs and by commands over to a drawn object,
 * and keeps the view, the panes and the undo history in line with it. ChangeProperty is the path
 * for pane rows: the object takes the value first, then the switch does what concerns the drawing
 * around it, while rows of polyline points branch off to EditPolyPoint. The dialog editors narrow
 * the object to its type, run the dialog, write the result back, then repaint and record a step
 * when a view allows it. Library saves meet in SaveDocToLibrary. Nothing is remembered between
 * calls; the active view is looked up anew.
 */
#include "views/DrawObjHandler.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

#include "FileSys.h"
#include "Markup.h"
#include "documents/QDocShared.h"
#include "documents/QDocVnq.h"
#include "documents/QDocZdg.h"
#include "documents/QWiresOnPins.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/QCircle.h"
#include "drawing/QFreeText.h"
#include "drawing/QImage.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QHradlo.h"
#include "electrical/QIObvod.h"
#include "electrical/QTrafo.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QStyle.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "drawing/CText.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/IViewWindow.h"
#include "shell/FileChoosers.h"
#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/SymbolDocHelpers.h"
#include "views/ViewPanes.h"

namespace DrawObjHandler {

const wchar_t* const kLogSource = L"DrawObjHandler";

namespace {

void Log(int line) { QLogger::Log(10, CString(), kLogSource, line, QLogger::GetProductVersion()); }

// Null when no view is active or the active one is no drawing view, so the result has to be tested
// before use.
QCommonView* ActiveDrawingView() { return dynamic_cast<QCommonView*>(GetActiveView()); }

IPropertyChanger* Pane() { return ViewPanes().GetPropertyChanger(); }

CString IntText(int v) { return FormatString(L"%d", v); }

// Whether the text is a plain number: an optional sign, digits, an optional fraction.
bool IsPlainNumber(const CString& text) {
  CString t = text;
  t.Trim();
  const std::wstring& s = t.str();
  size_t i = 0;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') ++i, ++digits;
  if (i < s.size() && s[i] == L'.') {
    ++i;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') ++i, ++digits;
  }
  // At least one digit is needed and nothing may follow the number: "5." and ".5" pass, while ".",
  // "1e5", "1,5" and an empty text do not.
  return digits > 0 && i == s.size();
}

// A length typed in the pane. Without units the text must be a number: letters are
// refused, not read as 0. With units a bare number is in the unit the pane shows.
bool ParseLength(const CString& text, int unitMode, QNumber& out) {
  // The check runs before the converter: "-12.5" goes on to it, "12mm" is refused here.
  if (unitMode == 0) return IsPlainNumber(text) && QUtilsConvert::String_2_QNumber_WithUnit(text, unitMode, out);
  return QUtilsConvert::String_2_Length_In_One_Unit(text, unitMode, out);
}

// A check-box value as the pane sends it: "1", "YES" or "true" (any case) are on.
bool ParseBool(const CString& text) {
  CString t = text;
  t.Trim();
  t.MakeUpper();
  return t == L"1" || t == L"YES" || t == L"TRUE";
}

// A colour as the pane sends it: six hexadecimal digits (red first), or red, green and
// blue as decimal numbers ("(255,0,0)", "255 0 0").
COLORREF ParseColour(const CString& text) {
  CString t = text;
  t.Trim();
  const std::wstring& s = t.str();
  // Six characters alone do not make a hexadecimal colour: "10 0 0" is six long too, but its
  // spaces fail the digit test and it is read as three decimals.
  bool hex = s.size() == 6;
  for (wchar_t c : s) hex = hex && std::iswxdigit(static_cast<wint_t>(c));
  if (hex) return QUtilsConvert::String2Color(t);
  int parts[3] = {0, 0, 0};
  int n = 0;
  bool inNumber = false;
  for (wchar_t c : s) {
    if (c >= L'0' && c <= L'9') {
      if (!inNumber && n < 3) ++n;
      inNumber = true;
      // Held to 255 at each digit, so a long run of digits cannot overflow: 300 goes 3, 30, 255.
      if (n <= 3) parts[n - 1] = std::min(255, parts[n - 1] * 10 + (c - L'0'));
    } else {
      inNumber = false;
    }
  }
  // Numbers that were not found stay 0: "255" alone gives pure red, and a text without digits
  // gives black.
  return RGB(parts[0], parts[1], parts[2]);
}

void SendNumber(int id, const QNumber& v) {
  if (IPropertyChanger* pc = Pane()) pc->UpdateNumber(static_cast<PropertyType>(id), v);
}

// The position rectangle of the object, with one edge or axis changed; false (and a
// status message) when the text is no length.
bool SetEdge(CDrawObj* obj, int id, const CString& value, int unitMode) {
  QNumber v;
  if (!ParseLength(value, unitMode, v)) {
    ShowStatusMessageKey(L"ids_invalid_syntax", true);
    return false;
  }
  // All four edges are taken as fractions, one or two of them are replaced, and rounding comes
  // once at the end, when the rectangle goes to the object.
  const FrFrect f = obj->GetPositionF();
  double l = f.left.ToDouble(), t = f.top.ToDouble(), r = f.right.ToDouble(), b = f.bottom.ToDouble();
  const double x = v.ToDouble();
  switch (id) {
    case PROP_LEFT: l = x; break;
    case PROP_RIGHT: r = x; break;
    case PROP_TOP: t = x; break;
    case PROP_BOTTOM: b = x; break;
    case PROP_WIDTH: {
      // A new width keeps the centre and moves both edges. With left 10 and right 30, a width of
      // 40 keeps the centre at 20 and gives left 0 and right 40. The height below works the same
      // way.
      const double centre = (l + r) / 2;
      l = centre - x / 2;
      r = l + x;
      break;
    }
    case PROP_HEIGHT: {
      const double centre = (t + b) / 2;
      t = centre - x / 2;
      b = t + x;
      break;
    }
    default: return false;
  }
  obj->MoveTo(CRect(QNumber(l).ToInt_Rounded(), QNumber(t).ToInt_Rounded(), QNumber(r).ToInt_Rounded(),
                    QNumber(b).ToInt_Rounded()));
  // The position is read back from the object, so the pane shows what the object took rather than
  // what was asked. Only the rows that depend on the edited one are sent: an edge changes centre
  // and size, a size changes both edges.
  const FrFrect now = obj->GetPositionF();
  switch (id) {
    case PROP_LEFT:
    case PROP_RIGHT:
      SendNumber(PROP_CENTER_X, now.CenterPoint_X());
      SendNumber(PROP_WIDTH, now.Width());
      break;
    case PROP_TOP:
    case PROP_BOTTOM:
      SendNumber(PROP_CENTER_Y, now.CenterPoint_Y());
      SendNumber(PROP_HEIGHT, now.Height());
      break;
    case PROP_WIDTH:
      SendNumber(PROP_LEFT, now.left);
      SendNumber(PROP_RIGHT, now.right);
      break;
    case PROP_HEIGHT:
      SendNumber(PROP_TOP, now.top);
      SendNumber(PROP_BOTTOM, now.bottom);
      break;
    default: break;
  }
  return true;
}

bool SetCentre(CDrawObj* obj, bool xAxis, const CString& value, int unitMode) {
  QNumber v;
  if (!ParseLength(value, unitMode, v)) {
    ShowStatusMessageKey(L"ids_invalid_syntax", true);
    return false;
  }
  const FrFrect f = obj->GetPositionF();
  // Polylines and circles set their own centre and return before any row is sent to the pane. The
  // polyline takes a whole number, the circle the value unrounded.
  if (auto* poly = dynamic_cast<QPoly*>(obj)) {
    if (xAxis)
      poly->SetCenterX(v.ToInt_Rounded());
    else
      poly->SetCenterY(v.ToInt_Rounded());
    return true;
  }
  if (auto* circle = dynamic_cast<QCircle*>(obj)) {
    if (xAxis)
      circle->SetCenterX(v);
    else
      circle->SetCenterY(v);
    return true;
  }
  // Other objects are shifted by a whole step, not placed at the exact value: with the centre at
  // 100, a typed 112.4 gives an offset of 12.4 and a step of 12, so the size stays as it was.
  const double offset = v.ToDouble() - (xAxis ? f.CenterPoint_X().ToDouble() : f.CenterPoint_Y().ToDouble());
  const int step = QNumber(offset).ToInt_Rounded();
  if (auto* elem = dynamic_cast<CElem*>(obj)) {
    CRect r = obj->GetPosition();
    r.OffsetRect(xAxis ? step : 0, xAxis ? 0 : step);
    obj->MoveTo(r);
    elem->MoveByWithSatelites(xAxis ? CSize(step, 0) : CSize(0, step));
    return true;
  }
  CRect r = obj->GetPosition();
  // An outlet gets both edges of the axis set to the typed value, so its rectangle has no extent
  // there and its centre is exactly that value.
  if (obj->IsOutlet()) {
    if (xAxis)
      r.left = r.right = v.ToInt_Rounded();
    else
      r.top = r.bottom = v.ToInt_Rounded();
    obj->MoveTo(r);
    return true;
  }
  r.OffsetRect(xAxis ? step : 0, xAxis ? 0 : step);
  obj->MoveTo(r);
  const FrFrect now = obj->GetPositionF();
  if (xAxis) {
    SendNumber(PROP_LEFT, now.left);
    SendNumber(PROP_RIGHT, now.right);
  } else {
    SendNumber(PROP_TOP, now.top);
    SendNumber(PROP_BOTTOM, now.bottom);
  }
  return true;
}

void RefillExplorer(QCommonView* view) {
  if (view) view->UpdateExplorer();
}

// A cable's length and type belong to the cable: every symbol of its name takes the one
// typed into a symbol's row, as the cable dialog and the cable manager give them, and the
// cable manager shows it at once.
void ShareWithCable(QCableSymbol* symbol, int id, QCommonView* view) {
  auto* diagram = view ? dynamic_cast<QSxeDoc*>(view->GetMyDoc()) : nullptr;
  // The new length or type is read from the symbol, not passed in, so the symbol must have taken
  // it before this call. A symbol without a name is shared with no other, but the cable manager is
  // refreshed all the same.
  const CString name = symbol->GetName();
  if (diagram && !name.IsEmpty()) {
    if (id == PROP_CABLE_LENGTH) diagram->GetCollectionPages()->UpdateCableLen(name, symbol->GetCableLen());
    else diagram->GetCollectionPages()->UpdateCableType(name, symbol->GetCableType());
  }
  ViewPanes().RefreshCableManager();
}

void EditPolyPoint(CDrawObj* obj, int id, const CString& value, int unitMode) {
  auto* poly = dynamic_cast<QPoly*>(obj);
  if (!poly) return;
  // Each point owns four consecutive ids: 0 is x, 1 is y, 2 the angle and 3 the length of the
  // segment that starts at the point. The id PROP_FIRST_DYNAMIC + 9 gives index 2 and k 1, the y
  // of the third point.
  const int index = (id - PROP_FIRST_DYNAMIC) / 4, k = (id - PROP_FIRST_DYNAMIC) % 4;
  const int count = poly->GetPointsCount();
  IPropertyChanger* pc = Pane();
  auto sendText = [pc](int i, int kk, const CString& text) {
    if (pc) pc->SetText(static_cast<PropertyType>(QPoly::CalcPropertyType(i, kk)), text);
  };
  if (k == 0 || k == 1) {
    if (index < 0 || index >= count) {
      Log(__LINE__);
      return;
    }
    QNumber v;
    if (!ParseLength(value, unitMode, v)) return;
    // A moved point changes the segments on both sides. The first two texts are the angle and
    // length of the segment ending at the point, the last two those of the one starting there. The
    // first point has no segment before it and the last none after it, hence the two tests below.
    QPoly::AnglesLens texts;
    poly->SetPoint(index, k == 0, v, texts, unitMode);
    if (index >= 1) {
      sendText(index - 1, 2, texts[0]);
      sendText(index - 1, 3, texts[1]);
    }
    if (index < count - 1) {
      sendText(index, 2, texts[2]);
      sendText(index, 3, texts[3]);
    }
  } else {
    QPoint moved;
    // An angle or a length is met by moving the far end of the segment, which comes back in moved.
    // When the polyline refuses, nothing is sent to the pane and no step is recorded.
    if (k == 2) {
      if (!poly->Set_Line_Angle(index, QUtilsConvert::Angle2Radians(value), moved)) return;
    } else {
      double length = 0;
      QNumber parsed;
      if (!ParseLength(value, unitMode, parsed)) return;
      length = parsed.ToDouble();
      if (!poly->Set_Line_Len(index, length, moved)) return;
    }
    // The row edited belongs to the start of the segment, but the coordinates that changed are
    // those of the next point.
    sendText(index + 1, 0, IntText(moved.x.ToInt_Rounded()));
    sendText(index + 1, 1, IntText(moved.y.ToInt_Rounded()));
  }
  if (QCommonView* view = ActiveDrawingView()) {
    view->Invalidate(true);
    view->CheckPoint(L"polyline changed");
  }
}

}  // namespace

// The order matters here: wires are gathered while the object is still in its old place, the
// object takes the value, the switch adds the rest, the wires follow, and only then is the step
// recorded, so that one undo takes back all of it. Without an active drawing view the object is
// still changed, but nothing is repainted and no step is made.
void ChangeProperty(CDrawObj* obj, int id, const CString& value, int unitMode) {
  if (!obj) {
    Log(__LINE__);
    return;
  }
  // A symbol moved, turned or mirrored in the pane keeps its wires on its pins.
  QWiresOnPins wires;
  if (id < PROP_FIRST_DYNAMIC) {
    const QCommonView* active = ActiveDrawingView();
    const MyDoc* doc = active ? active->GetMyDoc() : nullptr;
    wires.Gather({obj}, doc ? doc->GetSnap().ToInt_Rounded() : 0);
  }
  bool ownChange = false;
  // Some rows, such as the reference text and the cable length, have no setter in the switch
  // below: this call is the only one that hands the object their value.
  obj->ChangeProperty(static_cast<PropertyType>(id), value, ownChange, unitMode);
  bool all = obj->IsCElem() || obj->IsCText() != 0;
  if (id >= PROP_FIRST_DYNAMIC) {
    // Point rows end here because EditPolyPoint repaints and records its own step; going on would
    // record a second one for the same edit.
    EditPolyPoint(obj, id, value, unitMode);
    return;
  }
  QCommonView* view = ActiveDrawingView();
  // The area the object covered before: a smaller or moved object leaves it behind.
  const CRect before = obj->GetInvalidateRect();
  // A working copy for the rows that have no setter of their own. It is taken after the object
  // handled the value, so it already holds what the object changed itself.
  ObjProps props = obj->GetObjProps();
  // Set only by cases that edit the copy. Others, such as the fill and line colour, change the
  // object directly, and writing the copy back after them would undo their change with the older
  // values.
  bool propsEdited = false;
  switch (id) {
    case PROP_LEFT:
    case PROP_RIGHT:
    case PROP_TOP:
    case PROP_BOTTOM:
      SetEdge(obj, id, value, unitMode);
      break;
    case PROP_WIDTH:
    case PROP_HEIGHT:
      SetEdge(obj, id, value, unitMode);
      all = true;
      break;
    case PROP_CENTER_X:
    case PROP_CENTER_Y:
      SetCentre(obj, id == PROP_CENTER_X, value, unitMode);
      all = true;
      break;
    case PROP_FILL:
      // The row works the other way round from the brush: a box that is on passes false to
      // SetBrush. For the same reason choosing a fill colour below sends false to this row.
      props.SetBrush(!ParseBool(value));
      propsEdited = true;
      break;
    case PROP_FILL_COLOR:
      obj->SetFillColor(ParseColour(value));
      if (IPropertyChanger* pc = Pane()) pc->SetBool(PROP_FILL, false);
      break;
    case PROP_LINE_END:
      obj->SetLineEnding(QUtilsConvert::String2Int(value));
      break;
    case PROP_LINE_TYPE_SCALE:
      props.m_lineScale = QUtilsConvert::String2Double(value);
      propsEdited = true;
      break;
    case PROP_ARROW_TYPE:
      props.m_arrowType = QUtilsConvert::String2Int(value);
      propsEdited = true;
      break;
    case PROP_LINE_WIDTH: {
      QNumber width;
      if (ParseLength(value, unitMode, width)) obj->SetLineThickness(width.ToDouble());
      break;
    }
    case PROP_LINE_COLOR:
      obj->SetLineColor(ParseColour(value));
      break;
    case PROP_CONTOUR_COLOR:
      props.m_contourColor = ParseColour(value);
      propsEdited = true;
      break;
    case PROP_CONTOUR:
      props.m_contour = ParseBool(value);
      propsEdited = true;
      break;
    case PROP_INSULATION_COLOR:
      props.m_insulationColor = ParseColour(value);
      propsEdited = true;
      break;
    case PROP_INSULATION:
      props.m_insulation = ParseBool(value);
      propsEdited = true;
      break;
    case PROP_TEXT:
      obj->SetText(value);
      RefillExplorer(view);
      obj->Refresh();
      break;
    case PROP_TURN_WITH_SYMBOL:
      obj->SetTurnWithSymbol(ParseBool(value) ? 1 : 0);
      break;
    case PROP_HATCH_PEN:
      props.m_hatchPenSize = QUtilsConvert::String2Int(value);
      propsEdited = true;
      break;
    case PROP_HATCH_SPACING:
      props.m_hatchSpacing = QUtilsConvert::String2Int(value);
      propsEdited = true;
      break;
    case PROP_HATCH_OFFSET_X:
      props.m_hatchOffsetX = QUtilsConvert::String2Int(value);
      propsEdited = true;
      break;
    case PROP_HATCH_OFFSET_Y:
      props.m_hatchOffsetY = QUtilsConvert::String2Int(value);
      propsEdited = true;
      break;
    case PROP_HATCH_TYPE:
      props.m_hatchType = QUtilsConvert::String2Int(value);
      propsEdited = true;
      break;
    // A changed reference can alter which symbols belong together, so the links are set up again
    // over all pages and the whole view is repainted.
    case PROP_REF_TEXT:
      if (auto* diagram = view ? dynamic_cast<QSxeDoc*>(view->GetMyDoc()) : nullptr)
        diagram->GetCollectionPages()->SetupSymbolsLinks();
      ViewPanes().RefreshCableManager();
      all = true;
      break;
    case PROP_WIRE_SHAPE:
      obj->SetWireShape(QUtilsConvert::String2Int(value));
      break;
    case PROP_CABLE_LENGTH:
    case PROP_TYPE_TEXT:
      // The type row is not limited to cable symbols; for other objects nothing is shared here,
      // and only the explorer is refilled at the end.
      if (auto* symbol = dynamic_cast<QCableSymbol*>(obj)) {
        ShareWithCable(symbol, id, view);
        all = true;
      }
      break;
    case PROP_WIRE_NAME:
      obj->SetWireName_From_Properties(value);
      // A wire named like a permanent style takes on the look of that style; any other name leaves
      // the look as it is. The working copy is now out of date, but it is not written back in this
      // case.
      ApplyStyle(obj, value);
      RefillExplorer(view);
      all = true;
      break;
    case PROP_WIRE_CABLE:
      obj->SetCable(value);
      RefillExplorer(view);
      ViewPanes().RefreshCableManager();
      all = true;
      break;
    case PROP_WIRE_SHOW_NUMBER:
      obj->SetWireShowLabel(ParseBool(value));
      all = true;
      break;
    case PROP_WIRE_SHOW_LINKS:
      obj->SetWireShowLink(ParseBool(value));
      all = true;
      break;
    case PROP_FUNCTION:
      if (auto* elem = obj->IsCElem() ? dynamic_cast<CElem*>(obj) : nullptr)
        elem->SetFunction(QUtilsConvert::String2Int(value));
      break;
    case PROP_RADIUS: {
      QNumber radius;
      if (ParseLength(value, unitMode, radius)) {
        obj->SetRadius(radius.ToInt_Rounded());
        const FrFrect now = obj->GetPositionF();
        SendNumber(PROP_CENTER_Y, now.CenterPoint_Y());
        SendNumber(PROP_HEIGHT, now.Height());
      }
      break;
    }
    default:
      break;
  }
  // Runs after the switch, when the object stands in its new place. Wires that followed can reach
  // far beyond the object's own rectangle, so the whole view is repainted then.
  if (wires.Follow()) all = true;
  if (propsEdited) obj->SetObjProps(props);
  if (!view) return;
  if (all) {
    view->Invalidate(true);
  } else {
    // Two areas are repainted: the one noted before the switch and the one the object covers now.
    // The first is grown after the conversion, so the 50 are client pixels at any zoom.
    CRect old = before;
    view->DocToClientRect(old);
    old.InflateRect(50, 50);
    if (IViewWindow* w = view->GetWindow()) w->InvalidateRect(old, true);
    view->InvalidateObject(obj);
  }
  view->CheckPoint(L"props of an object changed");
  // Told only once the step is recorded, so the joined circuits are already part of the history.
  QCommonView::TellJoinedCircuits(wires.GetJoints());
  // The explorer lists a symbol by its reference and type.
  if (id == PROP_REF_TEXT || id == PROP_TYPE_TEXT) RefillExplorer(view);
}

void HighlightPolyPoint(CDrawObj* obj, int id) {
  auto* poly = dynamic_cast<QPoly*>(obj);
  QCommonView* view = ActiveDrawingView();
  if (!poly || !view || id < PROP_FIRST_DYNAMIC) return;
  // The same numbering as in EditPolyPoint: four ids for each point, with 2 and 3 standing for the
  // segment that starts there.
  const int index = (id - PROP_FIRST_DYNAMIC) / 4, k = (id - PROP_FIRST_DYNAMIC) % 4;
  if (index >= poly->GetPointsCount()) return;
  const CPoint p = poly->GetPoint(index).ToCPoint();
  if (k == 2 || k == 3) {
    // The last point starts no segment, so its angle and length rows flash nothing.
    if (index + 1 >= poly->GetPointsCount()) return;
    view->FlashSegment(p, poly->GetPoint(index + 1).ToCPoint());
  } else {
    view->FlashRect(CRect(p.x - 5, p.y - 5, p.x + 5, p.y + 5));
  }
}

int HitTest(CDrawObj* obj, const CPoint& docPoint, QCommonView* view, bool selected) {
  if (!view || !obj) return 0;
  CPoint p = docPoint;
  obj->RecalcPointForHitTest(p);
  if (selected) {
    // Counted from the last handle down, so where handles overlap the one with the higher number
    // wins. The number returned starts at 1, which leaves 0 free for a miss.
    for (int n = obj->GetHandleCount(view->GetZoom()); n >= 1; --n) {
      CPoint handle = obj->GetHandle(n);
      view->DocToClient(handle);
      CRect square(handle.x - 6, handle.y - 6, handle.x + 6, handle.y + 6);
      // The square is built in client pixels and then taken back to the document, so a handle is
      // 12 pixels wide to the mouse at any zoom. The comparison below needs ordered edges, hence
      // the normalizing.
      view->ClientToDocRect(square);
      square.NormalizeRect();
      // The square holds its edges: a point on the rim is on the handle.
      if (p.x >= square.left && p.x <= square.right && p.y >= square.top && p.y <= square.bottom) return n;
    }
    // A selected object answers for its handles alone: a point inside it but on no handle gives 0.
    return 0;
  }
  CRect r = obj->GetPosition();
  r.NormalizeRect();
  return r.PtInRect(p) ? 1 : 0;
}

// Only polylines and rectangle shapes have an arrow to flip; other objects return before a step is
// recorded. The pane rows are registered again at the end so that they show the flipped arrow.
void FlipArrow(CDrawObj* obj) {
  QCommonView* view = ActiveDrawingView();
  if (auto* poly = dynamic_cast<QPoly*>(obj))
    poly->FlipArrow();
  else if (auto* rect = dynamic_cast<QRect*>(obj))
    rect->FlipArrow();
  else
    return;
  if (view) {
    view->InvalidateObject(obj);
    view->CheckPoint(L"arrow flipped");
  }
  if (IPropertyChanger* pc = Pane()) obj->RegisterProps(pc);
}

void AddWireLabel(CDrawObj* obj) {
  auto* poly = dynamic_cast<QPoly*>(obj);
  if (!poly) return;
  poly->Add_Wire_Name_Label();
  if (QCommonView* view = ActiveDrawingView()) {
    view->Invalidate(true);
    view->CheckPoint(L"added wire label");
  }
}

void SetTextLink(CDrawObj* obj) {
  auto* text = dynamic_cast<QFreeText*>(obj);
  if (!text) return;
  CString chosen;
  const CString filter = QTranslator::GetTranslator()->TranslateString(L"ids_all_files") + L"|*|";
  if (!ChooseOpenPath(filter, CString(), chosen)) return;
  // A path can be typed into a chooser, so it must name an existing file before it becomes a link.
  if (!FileSys::IsFile(chosen)) return;
  text->SetLink(L"file:///" + chosen);
  if (IPropertyChanger* pc = Pane()) text->RegisterProps(pc);
}

void SaveEmbeddedToLibrary(CDrawObj* obj) {
  if (!obj) return;
  // A symbol written into the library shows in the palette and the library panes at
  // once, as after their refresh (F5).
  if (obj->IsQIObvod()) {
    if (auto* ic = dynamic_cast<QIObvod*>(obj); ic && SaveDocToLibrary(ic->GetDocVnq(), false)) RefreshLibraryItems();
    return;
  }
  // An IC symbol has already been handled above with the description it carries. It can count as a
  // CElem too, so the two tests must stay in this order.
  if (obj->IsCElem()) {
    if (auto* elem = dynamic_cast<CElem*>(obj); elem && SaveDocToLibrary(elem->GetPartDescriptionVolatile(), false))
      RefreshLibraryItems();
    return;
  }
  auto* image = obj->IsQImage() ? dynamic_cast<QImage*>(obj) : nullptr;
  if (!image) return;
  // The chooser offers just the image's own format, since the image is written out under the
  // extension it has.
  CString ext = image->GetExtension();
  ext.MakeLower();
  QTranslator* tr = QTranslator::GetTranslator();
  const CString filter = tr->TranslateString(L"ids_images") + FormatString(L" |*.%s;|", ext.GetString());
  CString chosen;
  if (!ChooseSavePath(filter, ext, CString(), chosen, tr->TranslateString(L"ids_chooser_save_image"))) return;
  if (!image->SaveToPath(chosen))
    ShowStatusMessage(QTranslator::GetTranslator()->TranslateString(L"ids_image_not_saved") + L" " +
                          FileSys::ToSystemText(chosen),
                      true);
}

void RenameSymbol(CDrawObj* obj) {
  auto* symbol = obj && obj->IsCElem() ? dynamic_cast<CElem*>(obj) : nullptr;
  if (!symbol) return;
  // A placed IC symbol holds its description itself, under the name of the file it came
  // from; a part symbol's name is that of the library part its GUID finds.
  auto* ic = symbol->IsQIObvod() ? dynamic_cast<QIObvod*>(symbol) : nullptr;
  // A part symbol whose library part is not found has no name to change. An IC needs no such part
  // and may even have an empty path.
  if (!ic && !symbol->GetPartDescription()) return;
  const CString path = symbol->GetName();
  if (path.IsEmpty() && !ic) return;
  const CString old = QUtilsIO::Path2FilenameWithoutExtension(path);
  CString name = old;
  if (!Dialogs().RunRenameSymbol(name) || name == old) return;
  // The name becomes part of a path: "..", a separator or an empty name would point the
  // symbol (and later saves into the library) outside its folder.
  if (!QUtilsIO::IsValidFileName(name)) {
    ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_name_wrong_chars"), MB_OK | MB_ICONWARNING);
    return;
  }
  auto* diagram = dynamic_cast<QSxeDoc*>(GetActiveDocument());
  if (!diagram) return;
  // The old folder and the old extension as they stand (symbol files are known by the
  // extension's exact letters).
  const int sep = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  const int dot = path.ReverseFind(L'.');
  // Only the file name is replaced: "parts\relay.zdg" renamed to "coil" becomes "parts\coil.zdg".
  // A path without a separator gives a bare name.
  CString renamed = sep < 0 ? CString() : path.Left(sep) + L"\\";
  renamed += name;
  // A dot before the last separator belongs to a folder, not to an extension: "v1.2\relay" has
  // none. An IC then gets the extension of its kind, while a part symbol stays without one.
  if (dot > sep)
    renamed += path.Mid(dot);
  else if (ic)
    renamed += L"." + ic->GetExtension();
  // An IC is renamed by its own pointer because it holds its description itself; part symbols are
  // renamed through the GUID of the part.
  if (ic)
    diagram->RenameIC(ic, renamed);
  else
    diagram->RenameSymbols(symbol->GetLastGuid(), renamed);
  ViewPanes().UpdateExplorer(diagram);
}

CString LibraryFileOf(const QDocShared* model) {
  // The model's name may contain folders below the library; they stay in the path. Without a model
  // the result is empty.
  return model ? QSettings::GetInstance()->GetLibPath() + L"\\" + model->GetName() : CString();
}

bool SayIfOpenInWindow(const CString& path) {
  // True means the caller has to give up the save: the user has been told that the file is open in
  // a window.
  if (!FindDocumentOpenOn(path)) return false;
  ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_save_open_in_window") + L"\n\n" +
                           FileSys::ToSystemText(path),
                       MB_OK | MB_ICONINFORMATION);
  return true;
}

bool SaveDocToLibrary(QDocShared* model, bool overwrite) {
  if (!model) return false;
  const CString library = QSettings::GetInstance()->GetLibPath();
  const CString target = LibraryFileOf(model);
  CString path;
  // The chooser is skipped only when overwriting is wanted and the file is already there; with
  // overwrite set but no such file the user still picks the path.
  if (overwrite && FileSys::IsFile(target)) {
    path = target;
  } else {
    CString filter, ext;
    if (dynamic_cast<QDocZdg*>(model)) {
      filter = L"ZDG (*.zdg)|*.zdg|";
      ext = L"zdg";
    } else if (dynamic_cast<QDocVnq*>(model)) {
      filter = L"VNQD (*.vnqd)|*.vnqd|";
      ext = L"vnqd";
    } else {
      return false;
    }
    // The chooser starts in the model's own folder when it exists, otherwise in the library. For
    // the name "relays\r1.zdg" without a folder "relays", the proposal is r1.zdg directly in the
    // library.
    const CString folder = QUtilsIO::RemoveFileNameFromPath(target);
    const CString start = QUtilsIO::FolderExists(folder) ? folder : library;
    CString proposed = start;
    // An empty start gets no separator, which would turn the bare file name into a path from the
    // root.
    if (!proposed.IsEmpty() && proposed.Right(1) != L"\\" && proposed.Right(1) != L"/") proposed += L"\\";
    proposed += QUtilsIO::Path2Filename(target);
    if (!ChooseSavePath(filter, ext, proposed, path)) return false;
  }
  // Checked for both ways of getting the path, since the user can choose an open file as well.
  if (SayIfOpenInWindow(path)) return false;
  const CString saving = QTranslator::GetTranslator()->TranslateString(L"ids_saving");
  ShowStatusMessage(FormatString(saving.GetString(), FileSys::ToSystemText(path).GetString()));
  return model->WriteToFile(path);
}

void ApplyStyle(CDrawObj* obj, const CString& name) {
  if (!obj) return;
  CString trimmed = name;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return;
  QStyle style;
  // A name that matches no permanent style is normal, as wire names come through here, and leaves
  // the object unchanged.
  if (!ViewPanes().FindPermanentStyle(trimmed, style)) return;
  ApplyStyle(obj, style);
}

void ApplyStyle(CDrawObj* obj, const QStyle& style) {
  if (!obj) return;
  // Starts from the object's own properties, so whatever CopyStyle does not touch is kept. Its
  // last argument is true only when both the style and the object are closed.
  ObjProps props = obj->GetObjProps();
  QUtilsConvert::CopyStyle(props, style.m_props, style.m_closed && obj->IsClosed());
  obj->SetObjProps(props);
  // The arrow scales are set on the object itself, apart from the properties written back above.
  obj->Set_Arrow_Scale_X(style.m_arrowScaleX);
  obj->Set_Arrow_Scale_Y(style.m_arrowScaleY);
}

// Chooses the dialog by the kind of object; texts, gates and transformers have one, and other
// objects are left alone. Cancelling returns before the object is resized, repainted or recorded.
void EditOnRightButton(CDrawObj* obj, QCommonView* view) {
  if (!obj) return;
  if (!view) view = ActiveDrawingView();
  if (obj->IsCText() || obj->IsFreeText()) {
    auto* text = dynamic_cast<CText*>(obj);
    if (!text) {
      Log(__LINE__);
      return;
    }
    CString value = text->GetText();
    const unsigned kind = text->GetDruhPisma();
    if (!Dialogs().RunTextDialog(value, kind == 2 || kind == 3)) return;
    // The drawing may have changed while the dialog was open, so the view is asked whether it
    // still holds the text before the pointer is used again.
    if (view && !view->VerifyPointer(text)) return;
    text->SetText(value);
    text->Refresh();
    // The pane shows the selection: its text row follows.
    if (text->GetSelected()) ShowObjectInPropertyPane(text);
    if (view) {
      view->Invalidate(false);
      view->CheckPoint(L"Changed text");
      view->UpdateExplorer();
    }
  } else if (obj->IsGate()) {
    auto* gate = dynamic_cast<QHradlo*>(obj);
    if (!gate) {
      Log(__LINE__);
      return;
    }
    if (!Dialogs().RunGate(*gate)) return;
    // The dialog works on the gate itself, so its size is brought up to date before the repaint
    // and the step.
    gate->UpdateSize();
    if (view) {
      view->Invalidate(true);
      view->CheckPoint(L"Gate changed");
    }
  } else if (obj->IsTrafo()) {
    auto* trafo = dynamic_cast<QTrafo*>(obj);
    if (!trafo) {
      Log(__LINE__);
      return;
    }
    // The dialog gets copies of the windings and the core, so cancelling leaves the transformer as
    // it was. The values go back together after OK.
    TransformerDialog dialog;
    for (int i = 0; i < QWinding::kSections; ++i) {
      dialog.primary[static_cast<size_t>(i)] = trafo->GetPrimary().turns[i];
      dialog.secondary[static_cast<size_t>(i)] = trafo->GetSecondary().turns[i];
    }
    dialog.core = trafo->GetCoreType();
    if (!Dialogs().RunTransformer(dialog)) return;
    for (int i = 0; i < QWinding::kSections; ++i) {
      trafo->GetPrimary().turns[i] = dialog.primary[static_cast<size_t>(i)];
      trafo->GetSecondary().turns[i] = dialog.secondary[static_cast<size_t>(i)];
    }
    trafo->SetCoreType(dialog.core);
    trafo->CalculatePosition();
    trafo->UpdateSize();
    if (view) {
      view->Invalidate(true);
      view->CheckPoint(L"trafo");
    }
  }
}

namespace {

// The active drawing view when it shows a diagram and holds the object.
QCommonView* DiagramViewHolding(CDrawObj* obj) {
  QCommonView* view = ActiveDrawingView();
  // Used after dialogs as well, so the object is looked for in the view again instead of being
  // taken as still there.
  if (!view || !dynamic_cast<QSxeDoc*>(view->GetMyDoc()) || !view->VerifyPointer(obj)) return nullptr;
  return view;
}

}  // namespace

void EditAttributes(CDrawObj* obj) {
  auto* holder = dynamic_cast<IAttributesHolder*>(obj);
  QAttributesHolder* attributes = holder ? holder->Get_Attributes_Holder() : nullptr;
  if (!attributes) return;
  // The dialog edits the copy the holder hands out, and AttributesUpdated then tells the holder to
  // take it over; the copy is not passed back.
  QAttributes* copy = attributes->GetCopyOfAttributes();
  if (!copy || !Dialogs().RunAttributes(*copy)) return;
  attributes->AttributesUpdated(QSettings::GetInstance()->GetSettingsSymbols()->GetLabelsLeft());
  QCommonView* view = ActiveDrawingView();
  if (QCommonView* diagram = DiagramViewHolding(obj)) {
    // The attributes belong to the cable, so the diagram is updated from this symbol before the
    // checkpoint, and one undo covers both.
    if (auto* cable = dynamic_cast<QCableSymbol*>(obj))
      static_cast<QSxeDoc*>(diagram->GetMyDoc())->UpdateCableAttributes(cable);
    diagram->CheckPoint(L"attributtes changed");
  }
  // Repainted in any drawing view, while the step above needs a diagram that holds the object.
  if (view) view->Invalidate(true);
}

void EditParameters(CDrawObj* obj) {
  auto* symbol = obj && obj->IsCElem() ? dynamic_cast<CElem*>(obj) : nullptr;
  if (!symbol) return;
  CElem::Params params = symbol->GetParameters();
  if (!Dialogs().RunParameters(params)) return;
  // When the symbol does not take the parameters, there is neither a step nor a repaint.
  if (!symbol->SetParameters(params)) return;
  QCommonView* view = ActiveDrawingView();
  if (!view) return;
  if (DiagramViewHolding(obj)) view->CheckPoint(L"changed parameters");
  view->Invalidate(true);
}

void EditOutlets(CDrawObj* obj) {
  auto* symbol = obj && obj->IsCElem() ? dynamic_cast<CElem*>(obj) : nullptr;
  if (!symbol || symbol->IsQIObvod()) return;
  QAttributes* copy = symbol->GetCopyOfAttributes();
  if (!copy || !Dialogs().RunOutlets(*symbol, *copy)) return;
  symbol->Get_Attributes_Holder()->OutletsUpdated();
  QCommonView* view = ActiveDrawingView();
  // A non-null result is the active view itself, so view cannot be null in this branch.
  if (DiagramViewHolding(obj)) view->CheckPoint(L"attributtes changed");
  if (view) view->Invalidate(true);
}

void SaveLabels(CDrawObj* obj) {
  auto* symbol = obj && obj->IsCElem() ? dynamic_cast<CElem*>(obj) : nullptr;
  if (symbol) Dialogs().RunSaveLabels(*symbol);
}

void EditLineAttributes(CDrawObj* obj) {
  auto* line = dynamic_cast<QPoly*>(obj);
  QCommonView* view = ActiveDrawingView();
  if (!line) return;
  // The line as written, to see whether the dialog changed it (labels put on the drawing
  // while it was open included).
  auto written = [line] {
    // Each call writes the line into a fresh document, so the two texts can be compared as a whole
    // without knowing which attribute or label changed.
    CMarkup xml;
    line->SaveToXml(&xml);
    return xml.GetDoc();
  };
  const CString before = written();
  QPoly::Attributes map = line->GetAttribs();
  if (Dialogs().RunLineAttributes(*line, map)) line->SetAttribs(map);
  // Runs after a cancel too, because labels can be put on the drawing while the dialog is open;
  // the comparison below then decides whether there is a step.
  line->Make_Sure_Labels_Correspond_To_The_Attributes();
  if (!view) return;
  view->Invalidate(true);
  // A change is one step, so that closing the document asks before losing it.
  if (written() != before) view->CheckPoint(L"attributes of a line changed");
}

}  // namespace DrawObjHandler
