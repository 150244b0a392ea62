#pragma once
// What a data row of a report stands for, kept by the table with the row's first cell:
// a drawing object of the diagram (a symbol of the bill of materials or of the list of
// terminals, a wire of the list of wires), a cable by its reference (list of cables) or
// a page by its place in the page list (list of pages). The kind is part of the value:
// each accessor answers only for its own kind, so a cable's reference is never taken for
// an object, nor an object for a page.
#include "CString.h"

class CDrawObj;

class QRowData {
 public:
  enum class Kind { None, Object, Cable, Page };

  QRowData() = default;
  static QRowData Object(CDrawObj* object) {
    QRowData d;
    if (object) {
      d.m_kind = Kind::Object;
      d.m_object = object;
    }
    return d;
  }
  static QRowData Cable(const CString& reference) {
    QRowData d;
    if (!reference.IsEmpty()) {
      d.m_kind = Kind::Cable;
      d.m_text = reference;
    }
    return d;
  }
  static QRowData Page(int index) {
    QRowData d;
    if (index >= 0) {
      d.m_kind = Kind::Page;
      d.m_page = index;
    }
    return d;
  }

  Kind GetKind() const { return m_kind; }
  bool IsEmpty() const { return m_kind == Kind::None; }
  // The object of an object row; null for any other row.
  CDrawObj* GetObject() const { return m_kind == Kind::Object ? m_object : nullptr; }
  // Whether this is a cable row; its reference (a copy: valid after the report reloads).
  bool IsCable() const { return m_kind == Kind::Cable; }
  const CString& GetCable() const { return m_text; }
  // The page index of a page row; -1 for any other row.
  int GetPage() const { return m_kind == Kind::Page ? m_page : -1; }

  bool operator==(const QRowData& other) const {
    return m_kind == other.m_kind && m_object == other.m_object && m_text == other.m_text && m_page == other.m_page;
  }

 private:
  Kind m_kind = Kind::None;
  CDrawObj* m_object = nullptr;
  CString m_text;
  int m_page = -1;
};
