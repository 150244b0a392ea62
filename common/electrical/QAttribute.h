#pragma once
// One named attribute of a placed symbol or cable symbol ("_ref", "_type", pin labels
// "_o<n>", cable length "_len", cores "_c...", the user's own), held by shared pointer
// everywhere. Names are compared exactly. Names beginning with "_" belong to the
// program: the user's editing never removes them. The attribute owns its label, the text
// object drawn beside its owner that shows the value; copying an attribute shares the
// label, which lives as long as the last attribute that holds it.
//
// QAttribute_With_Label_Position: an attribute with an explicit label place, as a part
// description lists its defaults: the label's offset from the owner's centre, its
// alignment code and its turns.
#include <memory>

#include "CString.h"

class CText;

class QAttribute {
 public:
  QAttribute() = default;
  QAttribute(const CString& name, const CString& value, bool visible, const CString& custom)
      : m_name(name), m_value(value), m_visible(visible), m_custom(custom) {}
  QAttribute(const QAttribute&) = default;
  QAttribute& operator=(const QAttribute&) = default;
  virtual ~QAttribute() = default;

  const CString& GetName() const { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  const CString& GetValue() const { return m_value; }
  void SetValue(const CString& value) { m_value = value; }
  bool GetVisible() const { return m_visible; }
  void SetVisible(bool visible) { m_visible = visible; }
  const CString& GetCustom() const { return m_custom; }
  void SetCustom(const CString& custom) { m_custom = custom; }
  const std::shared_ptr<CText>& GetLabel() const { return m_label; }
  void SetLabel(const std::shared_ptr<CText>& label) { m_label = label; }

  // Whether the name marks a system attribute ("_..."), which editing keeps.
  bool IsSystem() const { return IsSystemName(m_name); }
  static bool IsSystemName(const CString& name);

 private:
  CString m_name;
  CString m_value;
  bool m_visible = false;
  CString m_custom;
  std::shared_ptr<CText> m_label;
};

class QAttribute_With_Label_Position : public QAttribute {
 public:
  QAttribute_With_Label_Position() = default;
  QAttribute_With_Label_Position(const QAttribute& attribute, int x, int y, int alignment, int turns)
      : QAttribute(attribute), m_x(x), m_y(y), m_alignment(alignment), m_turns(turns) {}

  int GetX() const { return m_x; }
  int GetY() const { return m_y; }
  int GetAlignment() const { return m_alignment; }
  int GetTurns() const { return m_turns; }
  void SetX(int x) { m_x = x; }
  void SetY(int y) { m_y = y; }
  void SetAlignment(int alignment) { m_alignment = alignment; }
  void SetTurns(int turns) { m_turns = turns; }

 private:
  int m_x = 0;          // label offset from the owner's centre, document units
  int m_y = 0;
  int m_alignment = 0;  // text alignment code of the label
  int m_turns = 0;      // label rotation in turns of 45 degrees
};
