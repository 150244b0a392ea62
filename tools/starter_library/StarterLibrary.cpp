#include "StarterLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>

#include "FileSys.h"
#include "documents/QDocKbx.h"
#include "documents/QDocZdg.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/QFreeText.h"
#include "drawing/QTbText.h"
#include "electrical/QAttribute.h"

namespace StarterLibrary {

namespace {

using Defaults = std::vector<std::shared_ptr<QAttribute_With_Label_Position>>;

// A GUID-shaped text that stays the same for the same path, so a library made again
// keeps the identity of its symbols.
CString StableGuid(const CString& path) {
  std::uint64_t a = 1469598103934665603ull, b = 1099511628211ull;
  for (wchar_t c : path.str()) {
    a = (a ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    b = (b + static_cast<std::uint64_t>(c)) * 6364136223846793005ull + 1442695040888963407ull;
  }
  return FormatString(L"%08x-%04x-4%03x-8%03x-%012llx", static_cast<unsigned>(a >> 32),
                      static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                      static_cast<unsigned>((b >> 52) & 0xFFF), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
}

// Room that texts take, in document units, at the diagram's usual text sizes: the gap
// between a label and what it names, the width of a character (a little more than the
// widest), the height of one line of text.
constexpr int kLabelGap = 6;
constexpr int kCharWidth = 22;
constexpr int kRowHeight = 44;
// How far along its lead, inwards from the pin's end, the designation of a contact's or a
// fuse's pin stands: a column of them stacked with their pins 2 mm apart keeps their
// designations apart and the short wires between them a clear place for their numbers.
constexpr int kPinRise = 12;

// One part symbol being drawn, in document units about its origin (y grows downwards).
class Symbol {
 public:
  Symbol(const wchar_t* ref, const wchar_t* memo) {
    m_doc.OnNewDocument();
    m_doc.SetDefRef(ref);
    m_doc.SetNorm(L"IEC 60617");
    m_doc.SetMemo(memo);
  }

  void Line(int x1, int y1, int x2, int y2) { Poly({{x1, y1}, {x2, y2}}, CDrawObj::shapeLine, false); }
  void Polyline(std::initializer_list<CPoint> pts) { Poly(pts, CDrawObj::shapePolyline, false); }
  void Polygon(std::initializer_list<CPoint> pts, bool filled) { Poly(pts, CDrawObj::shapePolygon, filled); }
  void Rect(int l, int t, int r, int b, bool filled = false) { Shape(CRect(l, t, r, b), CDrawObj::shapeRectangle, filled); }
  void Circle(int cx, int cy, int radius, bool filled = false) {
    Shape(CRect(cx - radius, cy - radius, cx + radius, cy + radius), CDrawObj::shapeEllipse, filled);
  }
  void Text(int x, int y, const wchar_t* text, int size = 70) {
    EFont font;
    font.SetSize(size);
    auto* t = new QFreeText(CRect(x, y, x, y), text, 1, 0, &font, 0);
    t->SetZarovnani(9);
    m_doc.Add(t);
    t->Refresh();
  }
  // A pin at the point with its designation beside its lead: to the left (side -1) or to
  // the right (side 1), level with the pin's end, or that much (rise) along the lead
  // inwards. A designation not shown is kept all the same (the second pin of a terminal
  // carries its number). The direction "i" puts a terminal's pin on the incoming side of
  // the list of terminals, "o" on the outgoing.
  void Pin(int x, int y, const wchar_t* label, int side = -1, bool shown = true, const wchar_t* direction = L"",
           int rise = 0) {
    m_doc.Add(new QRect(CRect(x, y, x, y), CDrawObj::shapeOutlet));
    ++m_pins;
    if (*label == 0) return;
    const int dx = side < 0 ? -kLabelGap : kLabelGap;
    const int dy = y < 0 ? rise : -rise;
    m_defaults.push_back(std::make_shared<QAttribute_With_Label_Position>(
        QAttribute(FormatString(L"_o%d", m_pins), label, shown, direction), x + dx, y + dy, side < 0 ? 6 : 2, 0));
    if (!shown) return;
    const int left = side < 0 ? x + dx - kCharWidth * static_cast<int>(wcslen(label)) : x + dx;
    Extend(left);
  }
  // Where the reference's label ends (its right edge) and its height; the type stands
  // below it. By default left of everything the symbol draws.
  void Labels(int x, int y) {
    m_refX = x;
    m_refY = y;
    m_refSet = true;
  }
  void SetFunction(int function) { m_doc.SetFunction(function); }
  void SetType(const wchar_t* type) { m_doc.SetDefType(type); }

  bool WriteTo(const CString& root, const CString& relative) {
    Defaults all;
    // Reference and type stand left of the symbol, ending at its left edge.
    const int x = m_refSet ? m_refX : m_left - kLabelGap * 2;
    all.push_back(std::make_shared<QAttribute_With_Label_Position>(QAttribute(L"_ref", m_doc.GetDefRef(), true, L""),
                                                                   x, m_refY, 6, 0));
    all.push_back(std::make_shared<QAttribute_With_Label_Position>(QAttribute(L"_type", m_doc.GetDefType(), true, L""),
                                                                   x, m_refY + kRowHeight, 6, 0));
    all.insert(all.end(), m_defaults.begin(), m_defaults.end());
    m_doc.SetAttributes(all);
    m_doc.CalculateSize();
    m_doc.SetLastGuid(StableGuid(relative));
    const CString path = root + L"\\" + relative;
    const int slash = path.ReverseFind(L'\\');
    FileSys::CreateFolderRecursive(path.Left(slash));
    return m_doc.WriteToFile(path);
  }

 private:
  void Extend(int x) { m_left = std::min(m_left, x); }
  void Poly(std::initializer_list<CPoint> pts, CDrawObj::Shape shape, bool filled) {
    auto* p = new QPoly(CRect(0, 0, 0, 0), shape);
    for (const CPoint& pt : pts) {
      p->AddPoint(pt);
      Extend(pt.x);
    }
    p->RecalcBounds();
    Style(p, filled);
    m_doc.Add(p);
  }
  void Shape(const CRect& r, CDrawObj::Shape shape, bool filled) {
    Extend(std::min(r.left, r.right));
    auto* obj = new QRect(r, shape);
    Style(obj, filled);
    m_doc.Add(obj);
  }
  static void Style(CDrawObj* obj, bool filled) {
    ObjProps props = obj->GetObjProps();
    props.SetBrush(filled);
    props.m_fillColor = RGB(0, 0, 0);
    props.m_lineColor = RGB(0, 0, 0);
    props.m_lineWidth = 3;
    obj->SetObjProps(props);
  }

  QDocZdg m_doc;
  Defaults m_defaults;
  int m_pins = 0;
  int m_left = 0;  // the leftmost x of the drawing and of the pin designations
  int m_refX = 0, m_refY = -20;
  bool m_refSet = false;
};

// ---- pieces that several symbols share

// Leads of a two-pin vertical symbol from the pins at ±60 to the body at ±inner, the pins'
// designations that much (rise) inwards of the pins' ends.
void Leads(Symbol& s, int x, int inner, const wchar_t* top, const wchar_t* bottom, int rise = 0) {
  s.Line(x, -60, x, -inner);
  s.Line(x, inner, x, 60);
  s.Pin(x, -60, top, -1, true, L"", rise);
  s.Pin(x, 60, bottom, -1, true, L"", rise);
}

// A normally open contact at x: fixed end above, blade from the lower end to the left.
void NoContact(Symbol& s, int x, const wchar_t* top, const wchar_t* bottom) {
  Leads(s, x, 20, top, bottom, kPinRise);
  s.Line(x, 20, x - 22, -24);
}

// A normally closed contact at x: the blade rests against a stop to the right.
void NcContact(Symbol& s, int x, const wchar_t* top, const wchar_t* bottom) {
  Leads(s, x, 20, top, bottom, kPinRise);
  s.Line(x, -20, x + 16, -20);
  s.Line(x, 20, x + 20, -26);
}

// The circuit-breaker cross on the fixed end of a contact at x.
void BreakerCross(Symbol& s, int x) {
  s.Line(x - 8, -28, x + 8, -12);
  s.Line(x + 8, -28, x - 8, -12);
}

// The mechanical link from the blades of the contacts to an actuator at the left.
void Link(Symbol& s, int fromX, int toX) { s.Line(fromX, 0, toX, 0); }

// Contacts are parts of a component whose main part is a coil: placed after "-K1" they
// are "-K1.1", "-K1.2" ... so the coil and its contacts show each other's places, and the
// bill of materials lists the contactor once, by its coil. The main contacts of a
// contactor are such parts too: they join its coil, not the circuit breaker "-Q1".
constexpr const wchar_t* kContactPrefix = L"-K1.";
constexpr const wchar_t* kMainContactPrefix = kContactPrefix;
constexpr const wchar_t* kOverloadContactPrefix = L"-F1.";

struct Entry {
  const wchar_t* path;
  std::function<void(const CString& root, const CString& path, bool& ok)> make;
};

// The default type of each symbol: a placed symbol shows its reference and type only
// when it has a type, so every symbol that stands for a device carries one (earth marks,
// which name no device, carry none).
const wchar_t* DefaultType(const std::wstring& path) {
  static const std::map<std::wstring, const wchar_t*> types = {
      {L"Contacts\\NO contact.zdg", L"1NO"},
      {L"Contacts\\NC contact.zdg", L"1NC"},
      {L"Contacts\\Changeover contact.zdg", L"1CO"},
      {L"Contacts\\Time delay NO contact.zdg", L"1NO"},
      {L"Contacts\\Push buttons\\Push button NO.zdg", L"1NO"},
      {L"Contacts\\Push buttons\\Push button NC.zdg", L"1NC"},
      {L"Contacts\\Push buttons\\Emergency stop.zdg", L"1NC"},
      {L"Contacts\\Push buttons\\Selector switch.zdg", L"1NO"},
      {L"Contacts\\Limit switches\\Limit switch NO.zdg", L"1NO"},
      {L"Contacts\\Limit switches\\Limit switch NC.zdg", L"1NC"},
      {L"Coils and relays\\Contactor coil.zdg", L"24V DC"},
      {L"Coils and relays\\Relay coil.zdg", L"24V DC"},
      {L"Coils and relays\\Time relay on delay.zdg", L"24V DC"},
      {L"Coils and relays\\Time relay off delay.zdg", L"24V DC"},
      {L"Coils and relays\\Solenoid valve.zdg", L"24V DC"},
      {L"Main contacts\\Main contact 3-pole.zdg", L"3NO"},
      {L"Main contacts\\Main contact 1-pole.zdg", L"1NO"},
      {L"Motors\\Motor 3-phase.zdg", L"400V AC"},
      {L"Motors\\Motor 1-phase.zdg", L"230V AC"},
      {L"Motors\\Motor DC.zdg", L"24V DC"},
      {L"Protection\\Fuse.zdg", L"10A gG"},
      {L"Protection\\Fuse 3-pole.zdg", L"3x10A gG"},
      {L"Protection\\Circuit breaker 1-pole.zdg", L"C16"},
      {L"Protection\\Circuit breaker 3-pole.zdg", L"3xC16"},
      {L"Protection\\Motor protection switch.zdg", L"1-1.6A"},
      {L"Protection\\Overload relay 3-pole.zdg", L"1-1.6A"},
      {L"Protection\\Overload contact NC.zdg", L"1NC"},
      {L"Signalling\\Indicator lamp.zdg", L"24V DC"},
      {L"Signalling\\Horn.zdg", L"24V DC"},
      {L"Signalling\\Buzzer.zdg", L"24V DC"},
      {L"Supplies\\Transformer 1-phase.zdg", L"230/24V"},
      {L"Supplies\\Transformer 3-phase.zdg", L"400/230V"},
      {L"Supplies\\Battery.zdg", L"12V DC"},
      {L"Terminals\\Terminal.zdg", L"2.5mm2"},
      {L"Terminals\\Terminal strip 4.zdg", L"2.5mm2"},
      {L"Terminals\\Earth terminal.zdg", L"2.5mm2 PE"},
      {L"Connectors\\Socket.zdg", L"1-pin"},
      {L"Connectors\\Plug.zdg", L"1-pin"},
      {L"Connectors\\Socket outlet.zdg", L"230V AC"},
      {L"Connectors\\Connector 2-pin.zdg", L"2-pin"},
      {L"PLC\\PLC input.zdg", L"DI 24V DC"},
      {L"PLC\\PLC output.zdg", L"DO 24V DC"},
      {L"PLC\\PLC input card 8.zdg", L"8DI 24V DC"},
      {L"PLC\\PLC output card 8.zdg", L"8DO 24V DC"},
  };
  const auto it = types.find(path);
  return it == types.end() ? nullptr : it->second;
}

template <typename F>
Entry Make(const wchar_t* path, const wchar_t* ref, const wchar_t* memo, F draw) {
  return Entry{path, [path, ref, memo, draw](const CString& root, const CString& relative, bool& ok) {
                 Symbol s(ref, memo);
                 if (const wchar_t* type = DefaultType(path)) s.SetType(type);
                 draw(s);
                 ok = s.WriteTo(root, relative);
               }};
}

std::vector<Entry> Entries() {
  std::vector<Entry> e;
  // ---- contacts
  e.push_back(Make(L"Contacts\\NO contact.zdg", kContactPrefix, L"Normally open contact", [](Symbol& s) {
    NoContact(s, 0, L"13", L"14");
  }));
  // Auxiliary contacts as printed on a contactor (EN 60947): the first NO 13-14, the
  // first NC 21-22.
  e.push_back(Make(L"Contacts\\NC contact.zdg", kContactPrefix, L"Normally closed contact", [](Symbol& s) {
    NcContact(s, 0, L"21", L"22");
  }));
  e.push_back(Make(L"Contacts\\Changeover contact.zdg", kContactPrefix, L"Changeover contact", [](Symbol& s) {
    s.Line(0, 60, 0, 20);
    s.Line(0, 20, 18, -26);
    s.Line(-20, -60, -20, -20);
    s.Line(-20, -20, -2, -20);
    s.Line(20, -60, 20, -28);
    s.Pin(0, 60, L"11");
    s.Pin(-20, -60, L"12");
    s.Pin(20, -60, L"14", 1);
  }));
  e.push_back(Make(L"Contacts\\Time delay NO contact.zdg", kContactPrefix, L"Normally open contact, delayed on closing",
                   [](Symbol& s) {
                     NoContact(s, 0, L"17", L"18");
                     s.Line(-11, -2, -30, -2);
                     s.Line(-11, 4, -30, 4);
                     s.Polyline({{-44, -10}, {-36, 1}, {-44, 12}});
                   }));
  e.push_back(Make(L"Contacts\\Push buttons\\Push button NO.zdg", L"-S", L"Push button, normally open",
                   [](Symbol& s) {
                     NoContact(s, 0, L"13", L"14");
                     Link(s, -11, -40);
                     s.Polyline({{-46, -12}, {-40, -12}, {-40, 12}, {-46, 12}});
                   }));
  e.push_back(Make(L"Contacts\\Push buttons\\Push button NC.zdg", L"-S", L"Push button, normally closed",
                   [](Symbol& s) {
                     NcContact(s, 0, L"11", L"12");
                     Link(s, 10, -40);
                     s.Polyline({{-46, -12}, {-40, -12}, {-40, 12}, {-46, 12}});
                   }));
  e.push_back(Make(L"Contacts\\Push buttons\\Emergency stop.zdg", L"-S", L"Emergency stop, normally closed, latching",
                   [](Symbol& s) {
                     NcContact(s, 0, L"11", L"12");
                     Link(s, 10, -40);
                     s.Polygon({{-40, -16}, {-48, -12}, {-52, 0}, {-48, 12}, {-40, 16}}, true);
                   }));
  e.push_back(Make(L"Contacts\\Push buttons\\Selector switch.zdg", L"-S", L"Selector switch, normally open",
                   [](Symbol& s) {
                     NoContact(s, 0, L"13", L"14");
                     Link(s, -11, -40);
                     s.Polyline({{-46, -12}, {-40, -12}, {-40, 12}, {-34, 12}});
                   }));
  e.push_back(Make(L"Contacts\\Limit switches\\Limit switch NO.zdg", L"-B", L"Position switch, normally open",
                   [](Symbol& s) {
                     NoContact(s, 0, L"13", L"14");
                     Link(s, -11, -30);
                     s.Polygon({{-30, 0}, {-44, -10}, {-44, 10}}, false);
                   }));
  e.push_back(Make(L"Contacts\\Limit switches\\Limit switch NC.zdg", L"-B", L"Position switch, normally closed",
                   [](Symbol& s) {
                     NcContact(s, 0, L"11", L"12");
                     Link(s, 10, -30);
                     s.Polygon({{-30, 0}, {-44, -10}, {-44, 10}}, false);
                   }));
  // ---- coils and relays
  auto coil = [](Symbol& s) {
    Leads(s, 0, 20, L"A1", L"A2");
    s.Rect(-30, -20, 30, 20);
  };
  e.push_back(Make(L"Coils and relays\\Contactor coil.zdg", L"-K", L"Contactor coil", coil));
  e.push_back(Make(L"Coils and relays\\Relay coil.zdg", L"-K", L"Relay coil", coil));
  e.push_back(Make(L"Coils and relays\\Time relay on delay.zdg", L"-K", L"Time relay coil, delayed on operation",
                   [coil](Symbol& s) {
                     coil(s);
                     s.Rect(-30, -20, -16, 20);
                     s.Line(-30, -20, -16, 20);
                     s.Line(-16, -20, -30, 20);
                   }));
  e.push_back(Make(L"Coils and relays\\Time relay off delay.zdg", L"-K", L"Time relay coil, delayed on release",
                   [coil](Symbol& s) {
                     coil(s);
                     s.Rect(-30, -20, -16, 20, true);
                   }));
  e.push_back(Make(L"Coils and relays\\Solenoid valve.zdg", L"-M", L"Solenoid valve coil", [coil](Symbol& s) {
    coil(s);
    s.Line(-30, 20, 30, -20);
  }));
  // ---- contactor main contacts
  e.push_back(Make(L"Main contacts\\Main contact 3-pole.zdg", kMainContactPrefix, L"Contactor main contacts, three poles",
                   [](Symbol& s) {
                     NoContact(s, -40, L"1", L"2");
                     NoContact(s, 0, L"3", L"4");
                     NoContact(s, 40, L"5", L"6");
                     for (int x : {-40, 0, 40}) s.Polyline({{x - 6, -20}, {x, -26}, {x + 6, -20}});
                     Link(s, -51, 29);
                   }));
  e.push_back(Make(L"Main contacts\\Main contact 1-pole.zdg", kMainContactPrefix, L"Contactor main contact, one pole",
                   [](Symbol& s) {
                     NoContact(s, 0, L"1", L"2");
                     s.Polyline({{-6, -20}, {0, -26}, {6, -20}});
                   }));
  // ---- motors
  e.push_back(Make(L"Motors\\Motor 3-phase.zdg", L"-M", L"Three-phase motor", [](Symbol& s) {
    s.Circle(0, 40, 80);
    s.Line(-60, -80, -60, -13);
    s.Line(0, -80, 0, -40);
    s.Line(60, -80, 60, -13);
    s.Polyline({{100, -80}, {100, 40}, {80, 40}});
    s.Pin(-60, -80, L"U1");
    s.Pin(0, -80, L"V1");
    s.Pin(60, -80, L"W1");
    s.Pin(100, -80, L"PE", 1);
    s.Text(0, 28, L"M", 100);
    s.Text(0, 64, L"3~", 70);
  }));
  e.push_back(Make(L"Motors\\Motor 1-phase.zdg", L"-M", L"Single-phase motor", [](Symbol& s) {
    s.Circle(0, 20, 60);
    s.Line(-20, -60, -20, -37);
    s.Line(20, -60, 20, -37);
    s.Pin(-20, -60, L"U1");
    s.Pin(20, -60, L"U2", 1);
    s.Text(0, 8, L"M", 100);
    s.Text(0, 44, L"1~", 70);
  }));
  e.push_back(Make(L"Motors\\Motor DC.zdg", L"-M", L"Direct-current motor", [](Symbol& s) {
    s.Circle(0, 20, 60);
    s.Line(-20, -60, -20, -37);
    s.Line(20, -60, 20, -37);
    s.Pin(-20, -60, L"A1");
    s.Pin(20, -60, L"A2", 1);
    s.Text(0, 8, L"M", 100);
    s.Line(-14, 44, 14, 44);
  }));
  // ---- protection
  e.push_back(Make(L"Protection\\Fuse.zdg", L"-F", L"Fuse", [](Symbol& s) {
    s.Line(0, -60, 0, 60);
    s.Rect(-12, -30, 12, 30);
    s.Pin(0, -60, L"1", -1, true, L"", kPinRise);
    s.Pin(0, 60, L"2", -1, true, L"", kPinRise);
  }));
  e.push_back(Make(L"Protection\\Fuse 3-pole.zdg", L"-F", L"Fuses, three poles", [](Symbol& s) {
    int n = 1;
    for (int x : {-40, 0, 40}) {
      s.Line(x, -60, x, 60);
      s.Rect(x - 12, -30, x + 12, 30);
      s.Pin(x, -60, FormatString(L"%d", n).GetString());
      s.Pin(x, 60, FormatString(L"%d", n + 1).GetString());
      n += 2;
    }
  }));
  e.push_back(Make(L"Protection\\Circuit breaker 1-pole.zdg", L"-F", L"Miniature circuit breaker, one pole",
                   [](Symbol& s) {
                     NoContact(s, 0, L"1", L"2");
                     BreakerCross(s, 0);
                     Link(s, -11, -40);
                     s.Rect(-52, -10, -40, 10);
                   }));
  e.push_back(Make(L"Protection\\Circuit breaker 3-pole.zdg", L"-Q", L"Circuit breaker, three poles", [](Symbol& s) {
    NoContact(s, -40, L"1", L"2");
    NoContact(s, 0, L"3", L"4");
    NoContact(s, 40, L"5", L"6");
    for (int x : {-40, 0, 40}) BreakerCross(s, x);
    Link(s, -80, 29);
    s.Rect(-92, -10, -80, 10);
  }));
  e.push_back(Make(L"Protection\\Motor protection switch.zdg", L"-Q", L"Motor-protection circuit breaker",
                   [](Symbol& s) {
                     NoContact(s, -40, L"1", L"2");
                     NoContact(s, 0, L"3", L"4");
                     NoContact(s, 40, L"5", L"6");
                     for (int x : {-40, 0, 40}) BreakerCross(s, x);
                     Link(s, -80, 29);
                     s.Rect(-100, -12, -80, 12);
                     s.Polyline({{-96, 6}, {-92, 6}, {-92, -6}, {-88, -6}, {-88, 6}, {-84, 6}});
                   }));
  e.push_back(Make(L"Protection\\Overload relay 3-pole.zdg", L"-F", L"Thermal overload relay, three poles",
                   [](Symbol& s) {
                     int n = 1;
                     for (int x : {-40, 0, 40}) {
                       s.Polyline({{x, -60}, {x, -12}, {x + 10, -12}, {x + 10, 12}, {x, 12}, {x, 60}});
                       s.Pin(x, -60, FormatString(L"%d", n).GetString());
                       s.Pin(x, 60, FormatString(L"%d", n + 1).GetString());
                       n += 2;
                     }
                     s.Rect(-56, -24, 60, 24);
                   }));
  e.push_back(Make(L"Protection\\Overload contact NC.zdg", kOverloadContactPrefix, L"Overload relay contact, normally closed",
                   [](Symbol& s) {
                     NcContact(s, 0, L"95", L"96");
                     Link(s, 10, -40);
                     s.Polyline({{-56, 6}, {-52, 6}, {-52, -6}, {-46, -6}, {-46, 6}, {-40, 6}});
                   }));
  // ---- signalling
  e.push_back(Make(L"Signalling\\Indicator lamp.zdg", L"-P", L"Indicator lamp", [](Symbol& s) {
    Leads(s, 0, 24, L"X1", L"X2");
    s.Circle(0, 0, 24);
    s.Line(-17, -17, 17, 17);
    s.Line(17, -17, -17, 17);
  }));
  e.push_back(Make(L"Signalling\\Horn.zdg", L"-P", L"Horn", [](Symbol& s) {
    Leads(s, 0, 10, L"1", L"2");
    s.Rect(-10, -10, 10, 10);
    s.Polygon({{10, -10}, {34, -26}, {34, 26}, {10, 10}}, false);
  }));
  e.push_back(Make(L"Signalling\\Buzzer.zdg", L"-P", L"Buzzer", [](Symbol& s) {
    Leads(s, 0, 20, L"1", L"2");
    s.Polygon({{-30, 20}, {30, 20}, {30, 0}, {20, -16}, {0, -22}, {-20, -16}, {-30, 0}}, false);
  }));
  // ---- transformers and supplies
  e.push_back(Make(L"Supplies\\Transformer 1-phase.zdg", L"-T", L"Single-phase transformer", [](Symbol& s) {
    s.Circle(0, -22, 30);
    s.Circle(0, 22, 30);
    s.Line(-20, -80, -20, -44);
    s.Line(20, -80, 20, -44);
    s.Line(-20, 80, -20, 44);
    s.Line(20, 80, 20, 44);
    s.Pin(-20, -80, L"1U1");
    s.Pin(20, -80, L"1U2", 1);
    s.Pin(-20, 80, L"2U1");
    s.Pin(20, 80, L"2U2", 1);
  }));
  e.push_back(Make(L"Supplies\\Transformer 3-phase.zdg", L"-T", L"Three-phase transformer", [](Symbol& s) {
    s.Circle(0, -45, 70);
    s.Circle(0, 45, 70);
    s.Line(-60, -140, -60, -81);
    s.Line(0, -140, 0, -115);
    s.Line(60, -140, 60, -81);
    s.Line(-60, 140, -60, 81);
    s.Line(0, 140, 0, 115);
    s.Line(60, 140, 60, 81);
    s.Pin(-60, -140, L"1U");
    s.Pin(0, -140, L"1V");
    s.Pin(60, -140, L"1W");
    s.Pin(-60, 140, L"2U");
    s.Pin(0, 140, L"2V");
    s.Pin(60, 140, L"2W");
  }));
  e.push_back(Make(L"Supplies\\Power supply 24V DC.zdg", L"-G", L"Power supply, 230 V AC to 24 V DC", [](Symbol& s) {
    s.Rect(-60, -40, 60, 40);
    s.Line(-60, 40, 60, -40);
    s.Text(-28, -16, L"~", 90);
    s.Text(28, 20, L"=", 90);
    s.Line(-40, -80, -40, -40);
    s.Line(40, -80, 40, -40);
    s.Line(-40, 80, -40, 40);
    s.Line(40, 80, 40, 40);
    s.Pin(-40, -80, L"L", -1);
    s.Pin(40, -80, L"N");
    s.Pin(-40, 80, L"+", -1);
    s.Pin(40, 80, L"-");
    s.SetType(L"24V DC");
  }));
  e.push_back(Make(L"Supplies\\Battery.zdg", L"-G", L"Battery", [](Symbol& s) {
    s.Line(0, -60, 0, -8);
    s.Line(0, 8, 0, 60);
    s.Line(-30, -8, 30, -8);
    s.Rect(-14, 6, 14, 10, true);
    s.Pin(0, -60, L"+");
    s.Pin(0, 60, L"-");
  }));
  // ---- terminals and connectors
  // Terminal blocks (function 1) carry a number on both pins of each terminal, which the
  // renumbering of terminals replaces.
  e.push_back(Make(L"Terminals\\Terminal.zdg", L"-X", L"Terminal", [](Symbol& s) {
    s.Line(0, -40, 0, -8);
    s.Line(0, 8, 0, 40);
    s.Circle(0, 0, 8);
    s.Pin(0, -40, L"1", -1, true, L"i");
    s.Pin(0, 40, L"1", -1, false, L"o");
    s.SetFunction(1);
  }));
  e.push_back(Make(L"Terminals\\Terminal strip 4.zdg", L"-X", L"Terminal strip of four terminals", [](Symbol& s) {
    s.Rect(-80, -16, 80, 16);
    int n = 1;
    for (int x : {-60, -20, 20, 60}) {
      s.Line(x, -40, x, -8);
      s.Line(x, 8, x, 40);
      s.Circle(x, 0, 8);
      s.Pin(x, -40, FormatString(L"%d", n).GetString(), -1, true, L"i");
      s.Pin(x, 40, FormatString(L"%d", n).GetString(), -1, true, L"o");
      ++n;
    }
    s.SetFunction(1);
  }));
  e.push_back(Make(L"Terminals\\Earth terminal.zdg", L"-X", L"Protective-earth terminal", [](Symbol& s) {
    s.Line(0, -40, 0, -8);
    s.Line(0, 8, 0, 40);
    s.Circle(0, 0, 8);
    s.Line(-8, 0, 8, 0);
    s.Pin(0, -40, L"PE", -1, true, L"i");
    s.Pin(0, 40, L"PE", -1, true, L"o");
    s.SetFunction(1);
  }));
  e.push_back(Make(L"Connectors\\Socket.zdg", L"-X", L"Socket (female contact)", [](Symbol& s) {
    s.Line(0, 60, 0, 0);
    s.Polyline({{-16, -20}, {-16, -8}, {-10, -2}, {0, 0}, {10, -2}, {16, -8}, {16, -20}});
    s.Pin(0, 60, L"1");
  }));
  e.push_back(Make(L"Connectors\\Plug.zdg", L"-X", L"Plug (male contact)", [](Symbol& s) {
    s.Line(0, -60, 0, -10);
    s.Rect(-6, -10, 6, 20, true);
    s.Pin(0, -60, L"1");
  }));
  e.push_back(Make(L"Connectors\\Socket outlet.zdg", L"-X", L"Socket outlet with protective earth", [](Symbol& s) {
    s.Polyline({{-80, 0}, {-74, 24}, {-50, 44}, {0, 52}, {50, 44}, {74, 24}, {80, 0}});
    s.Line(-80, 0, 80, 0);
    s.Line(-60, -60, -60, 0);
    s.Line(60, -60, 60, 0);
    s.Line(0, -60, 0, -20);
    s.Line(-12, -20, 12, -20);
    s.Pin(-60, -60, L"L");
    s.Pin(0, -60, L"PE", 1);
    s.Pin(60, -60, L"N", 1);
  }));
  e.push_back(Make(L"Connectors\\Connector 2-pin.zdg", L"-X", L"Connector of two contacts", [](Symbol& s) {
    s.Rect(-40, -20, 40, 20);
    s.Line(-20, -60, -20, -20);
    s.Line(20, -60, 20, -20);
    s.Line(-20, 60, -20, 20);
    s.Line(20, 60, 20, 20);
    s.Pin(-20, -60, L"1", -1);
    s.Pin(20, -60, L"2");
    s.Pin(-20, 60, L"1", -1);
    s.Pin(20, 60, L"2");
  }));
  // ---- PLC
  e.push_back(Make(L"PLC\\PLC input.zdg", L"-K", L"PLC digital input", [](Symbol& s) {
    s.Rect(-40, -20, 40, 20);
    s.Text(0, 0, L"DI", 70);
    s.Line(0, -60, 0, -20);
    s.Pin(0, -60, L"I0.0");
  }));
  e.push_back(Make(L"PLC\\PLC output.zdg", L"-K", L"PLC digital output", [](Symbol& s) {
    s.Rect(-40, -20, 40, 20);
    s.Text(0, 0, L"DO", 70);
    s.Line(0, 20, 0, 60);
    s.Pin(0, 60, L"Q0.0");
  }));
  e.push_back(Make(L"PLC\\PLC input card 8.zdg", L"-K", L"PLC card of eight digital inputs", [](Symbol& s) {
    s.Rect(-320, -40, 320, 40);
    s.Text(0, 10, L"DI 8 x 24 V DC", 60);
    int n = 0;
    for (int x = -280; x <= 280; x += 80) {
      s.Line(x, -80, x, -40);
      s.Pin(x, -80, FormatString(L"I0.%d", n++).GetString());
    }
  }));
  e.push_back(Make(L"PLC\\PLC output card 8.zdg", L"-K", L"PLC card of eight digital outputs", [](Symbol& s) {
    s.Rect(-320, -40, 320, 40);
    s.Text(0, -10, L"DO 8 x 24 V DC", 60);
    int n = 0;
    for (int x = -280; x <= 280; x += 80) {
      s.Line(x, 40, x, 80);
      s.Pin(x, 80, FormatString(L"Q0.%d", n++).GetString());
    }
  }));
  // ---- earth
  e.push_back(Make(L"Earth\\Earth.zdg", L"-E", L"Earth", [](Symbol& s) {
    s.Line(0, -40, 0, 0);
    s.Line(-30, 0, 30, 0);
    s.Line(-20, 10, 20, 10);
    s.Line(-10, 20, 10, 20);
    s.Pin(0, -40, L"");
  }));
  e.push_back(Make(L"Earth\\Protective earth.zdg", L"-PE", L"Protective earth", [](Symbol& s) {
    s.Line(0, -60, 0, 0);
    s.Line(-20, 0, 20, 0);
    s.Line(-14, 8, 14, 8);
    s.Line(-7, 16, 7, 16);
    s.Circle(0, 6, 30);
    s.Pin(0, -60, L"PE");
  }));
  e.push_back(Make(L"Earth\\Frame.zdg", L"-E", L"Frame or chassis connection", [](Symbol& s) {
    s.Line(0, -40, 0, 0);
    s.Line(-30, 0, 30, 0);
    for (int x : {-30, -10, 10, 30}) s.Line(x, 0, x - 12, 16);
    s.Pin(0, -40, L"");
  }));
  return e;
}

// ---- title blocks

// One field of a title block: a cell of a row with its caption small at the top and its
// value below, the value a placeholder filled from the summaries of the diagram (File >
// Properties) and of the page (its variables). Cells are given in tenths of a millimetre
// from the block's top-left corner.
struct Cell {
  int row, left, right;
  const wchar_t* caption;
  const wchar_t* value;
  bool large = false;  // the drawing's name, larger and bold
};

struct TitleBlockEntry {
  const wchar_t* name;
  int width, rows, rowHeight;
  std::vector<Cell> cells;
};

class TitleBlock {
 public:
  // The block is drawn about its centre, so the title-block editor shows it whole.
  explicit TitleBlock(const TitleBlockEntry& entry)
      : m_x(-entry.width / 2), m_y(-entry.rows * entry.rowHeight / 2), m_row(entry.rowHeight) {
    m_doc.OnNewDocument();
    const int w = entry.width, h = entry.rows * entry.rowHeight;
    Line(0, 0, w, 0, 7);
    Line(w, 0, w, h, 7);
    Line(w, h, 0, h, 7);
    Line(0, h, 0, 0, 7);
    for (int r = 1; r < entry.rows; ++r) Line(0, r * m_row, w, r * m_row, 3);
    for (const Cell& cell : entry.cells) Add(cell);
  }

  bool WriteTo(const CString& root, const CString& relative) {
    const CString path = root + L"\\" + relative;
    FileSys::CreateFolderRecursive(path.Left(path.ReverseFind(L'\\')));
    return m_doc.WriteToFile(path);
  }

 private:
  void Add(const Cell& cell) {
    const int top = cell.row * m_row;
    if (cell.left > 0) Line(cell.left, top, cell.left, top + m_row, 3);
    // The caption's line in the top quarter, the value's in the lower half.
    Text(cell.left + 14, top + m_row / 5, cell.caption, 55, false);
    Text(cell.left + 20, top + m_row * 13 / 20, cell.value, cell.large ? 110 : 90, cell.large);
  }
  void Line(int x1, int y1, int x2, int y2, int width) {
    auto* p = new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapeLine);
    p->AddPoint(CPoint(m_x + x1, m_y + y1));
    p->AddPoint(CPoint(m_x + x2, m_y + y2));
    p->RecalcBounds();
    ObjProps props = p->GetObjProps();
    props.SetBrush(false);
    props.m_lineColor = RGB(0, 0, 0);
    props.m_lineWidth = width;
    p->SetObjProps(props);
    m_doc.Add(p);
  }
  // A text whose box starts at the point, level with it.
  void Text(int x, int y, const wchar_t* text, int size, bool bold) {
    EFont font;
    font.SetFaceName(L"Arial");
    font.SetSize(size);
    font.SetBold(bold);
    auto* t = new QTbText(CRect(m_x + x, m_y + y, m_x + x, m_y + y), text, 1, 0, &font, 0);
    t->SetZarovnani(CText::ALIGN_LEFT);
    m_doc.Add(t);
    t->Refresh();
  }

  QDocKbx m_doc;
  int m_x, m_y, m_row;
};

// The fields of every title block. "author" and "date" are the fields a new diagram
// fills itself; "{_po}" and "{_pc}" are the page's number and the diagram's page count.
constexpr const wchar_t* kCompany = L"{company}";
constexpr const wchar_t* kProject = L"{project}";
constexpr const wchar_t* kDrawing = L"{drawing}";
constexpr const wchar_t* kNumber = L"{drawing no}";
constexpr const wchar_t* kAuthor = L"{author}";
constexpr const wchar_t* kChecked = L"{checked by}";
constexpr const wchar_t* kDate = L"{date}";
constexpr const wchar_t* kRevision = L"{revision}";
constexpr const wchar_t* kPage = L"{_po} / {_pc}";

std::vector<TitleBlockEntry> TitleBlocks() {
  return {
      // A strip along the bottom of an A4 or A3 landscape sheet, 260 mm by 24 mm.
      {kDefaultTitleBlock, 2600, 2, 120,
       {{0, 0, 600, L"Company", kCompany},
        {0, 600, 1600, L"Project", kProject},
        {0, 1600, 2000, L"Drawn by", kAuthor},
        {0, 2000, 2300, L"Date", kDate},
        {0, 2300, 2600, L"Revision", kRevision},
        {1, 0, 600, L"Drawing number", kNumber},
        {1, 600, 1600, L"Drawing", kDrawing, true},
        {1, 1600, 2000, L"Checked by", kChecked},
        {1, 2000, 2600, L"Page", kPage}}},
      // The block of an A4 portrait sheet, 180 mm by 36 mm.
      {L"A4 portrait.kbx", 1800, 3, 120,
       {{0, 0, 900, L"Company", kCompany},
        {0, 900, 1800, L"Project", kProject},
        {1, 0, 1200, L"Drawing", kDrawing, true},
        {1, 1200, 1800, L"Drawing number", kNumber},
        {2, 0, 450, L"Drawn by", kAuthor},
        {2, 450, 900, L"Checked by", kChecked},
        {2, 900, 1200, L"Date", kDate},
        {2, 1200, 1450, L"Revision", kRevision},
        {2, 1450, 1800, L"Page", kPage}}},
      // The block of an A3 landscape sheet, 300 mm by 42 mm.
      {L"A3.kbx", 3000, 3, 140,
       {{0, 0, 1000, L"Company", kCompany},
        {0, 1000, 2200, L"Project", kProject},
        {0, 2200, 3000, L"Drawing number", kNumber},
        {1, 0, 2200, L"Drawing", kDrawing, true},
        {1, 2200, 3000, L"Revision", kRevision},
        {2, 0, 700, L"Drawn by", kAuthor},
        {2, 700, 1400, L"Checked by", kChecked},
        {2, 1400, 2200, L"Date", kDate},
        {2, 2200, 3000, L"Page", kPage}}},
  };
}

}  // namespace

std::vector<CString> TitleBlockPaths() {
  std::vector<CString> paths;
  for (const TitleBlockEntry& entry : TitleBlocks()) paths.push_back(CString(kTitleBlockFolder) + L"\\" + entry.name);
  return paths;
}

int WriteTitleBlocks(const CString& root, std::vector<CString>* failed) {
  int written = 0;
  for (const TitleBlockEntry& entry : TitleBlocks()) {
    const CString relative = CString(kTitleBlockFolder) + L"\\" + entry.name;
    TitleBlock block(entry);
    if (block.WriteTo(root, relative)) {
      ++written;
    } else if (failed) {
      failed->push_back(relative);
    }
  }
  return written;
}

std::vector<CString> SymbolPaths() {
  std::vector<CString> paths;
  for (const Entry& entry : Entries()) paths.push_back(CString(kSetName) + L"\\" + entry.path);
  return paths;
}

int Write(const CString& root, std::vector<CString>* failed) {
  int written = 0;
  for (const Entry& entry : Entries()) {
    const CString relative = CString(kSetName) + L"\\" + entry.path;
    bool ok = false;
    entry.make(root, relative, ok);
    if (ok) {
      ++written;
    } else if (failed) {
      failed->push_back(relative);
    }
  }
  return written;
}

}  // namespace StarterLibrary
