#pragma once
// A property changer for tests: it records every call in order, so a test can check
// which rows an object registers, with which ids and values.
#include <algorithm>
#include <optional>
#include <vector>

#include "drawing/IPropertyChanger.h"
#include "foundation/QNumber.h"

class RecordingPropertyChanger : public IPropertyChanger {
 public:
  enum class Op {
    UpdateNumber, SetBool, SetText, Begin, End, Attribute, Int, Number, Text, Coordinate, Verb,
    Clear, OpenDefaultEditor, SetSchematic,
  };
  struct Call {
    Op op;
    CDrawObj* obj = nullptr;
    int id = 0;
    CString text;        // Text, SetText, Attribute
    double number = 0;   // Number, Coordinate, UpdateNumber
    int value = 0;       // Int, SetBool, Begin (the kind), SetSchematic
  };
  static Call Make(Op op, CDrawObj* obj = nullptr, int id = 0, const CString& text = {},
                   double number = 0, int value = 0) {
    Call c;
    c.op = op;
    c.obj = obj;
    c.id = id;
    c.text = text;
    c.number = number;
    c.value = value;
    return c;
  }

  explicit RecordingPropertyChanger(bool active = true) : m_active(active) {}

  void UpdateNumber(PropertyType id, const QNumber& v) override { Push(Make(Op::UpdateNumber, nullptr, id, {}, v.ToDouble())); }
  void SetBool(PropertyType id, bool v) override { Push(Make(Op::SetBool, nullptr, id, {}, 0, v ? 1 : 0)); }
  void SetText(PropertyType id, const CString& t) override { Push(Make(Op::SetText, nullptr, id, t)); }
  bool IsActive() override { return m_active; }
  void EndRegistration() override { Push(Make(Op::End)); }
  void BeginRegistration(int kind) override { Push(Make(Op::Begin, nullptr, 0, {}, 0, kind)); }
  void AddAttribute(CDrawObj* o, PropertyType id, const CString& t) override { Push(Make(Op::Attribute, o, id, t)); }
  void AddInt(CDrawObj* o, PropertyType id, int v) override { Push(Make(Op::Int, o, id, {}, 0, v)); }
  void AddNumber(CDrawObj* o, PropertyType id, const QNumber& v) override { Push(Make(Op::Number, o, id, {}, v.ToDouble())); }
  void AddText(CDrawObj* o, PropertyType id, const CString& t) override { Push(Make(Op::Text, o, id, t)); }
  void AddCoordinate(CDrawObj* o, PropertyType id, const QNumber& v) override { Push(Make(Op::Coordinate, o, id, {}, v.ToDouble())); }
  void AddVerb(CDrawObj* o, PropertyType id) override { Push(Make(Op::Verb, o, id)); }
  void Clear() override { Push(Make(Op::Clear)); }
  void OpenDefaultEditor() override { Push(Make(Op::OpenDefaultEditor)); }
  bool IsSchematic() override { return m_schematic != 0; }
  void SetSchematic(int s) override {
    m_schematic = s;
    Push(Make(Op::SetSchematic, nullptr, 0, {}, 0, s));
  }

  void SetActive(bool active) { m_active = active; }
  const std::vector<Call>& Calls() const { return m_calls; }
  void Reset() { m_calls.clear(); }

  // The ids of the rows added (attributes, ints, numbers, texts, coordinates, verbs), in order.
  std::vector<int> RowIds() const {
    std::vector<int> ids;
    for (const Call& c : m_calls)
      if (IsRow(c.op)) ids.push_back(c.id);
    return ids;
  }
  // The last row added with the id, if any.
  std::optional<Call> Row(int id) const {
    auto it = std::find_if(m_calls.rbegin(), m_calls.rend(),
                           [id](const Call& c) { return IsRow(c.op) && c.id == id; });
    if (it == m_calls.rend()) return std::nullopt;
    return *it;
  }

 private:
  static bool IsRow(Op op) {
    return op == Op::Attribute || op == Op::Int || op == Op::Number || op == Op::Text ||
           op == Op::Coordinate || op == Op::Verb;
  }
  void Push(Call c) { m_calls.push_back(std::move(c)); }

  bool m_active;
  int m_schematic = 0;
  std::vector<Call> m_calls;
};
