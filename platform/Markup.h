#pragma once
// The element-cursor XML reader and writer used for every document, snippet,
// undo snapshot and XML configuration file.
//
// Cursor model: at the current level (the children of the "parent position",
// or the top level of the document when there is none) the "main position" is
// one element or empty (before the first); inside the main position element the
// "child position" is one child element or empty.
//  - FindElem searches the current level forward from the main position;
//    FindChildElem searches the children of the main position forward from the
//    child position. A failed search leaves every position unchanged.
//  - IntoElem makes the main position the parent and the child position the
//    main position; OutOfElem does the reverse.
//  - AddElem adds after the main position (at the end of the level when it is
//    empty) and moves the main position to the new element; AddChildElem adds
//    after the child position (at the end when empty) under the main position.
// Element data and attribute values are plain text here; escaping happens when
// the document is written and reversed when it is read.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "CString.h"

// Document flags. Only MDF_IGNORECASE (element and attribute names compared
// without regard to ASCII letter case) and MDF_UTF8PREAMBLE (Save writes a
// UTF-8 byte-order mark) have an effect; the other bits are accepted and kept.
enum : int {
  MDF_UTF16LEFILE = 1,
  MDF_UTF8PREAMBLE = 4,
  MDF_IGNORECASE = 8,
  MDF_UTF16BEFILE = 128,
};

// Node flags of SetData / AddElem: write the data as a CDATA section.
enum : int {
  MNF_WITHCDATA = 1,
};

class CMarkup {
 public:
  CMarkup();
  explicit CMarkup(int docFlags);
  // Parses the text (see SetDoc); IsWellFormed tells whether that worked.
  explicit CMarkup(const CString& doc);
  CMarkup(const CMarkup& other);
  CMarkup& operator=(const CMarkup& other);
  CMarkup(CMarkup&&) noexcept;
  CMarkup& operator=(CMarkup&&) noexcept;
  ~CMarkup();

  // Replaces the document. An empty or null text gives an empty document and
  // true; otherwise true only when the text is well-formed XML with a root
  // element (on failure the document is empty and GetError says why).
  bool SetDoc(const wchar_t* doc);
  bool SetDoc(const CString& doc) { return SetDoc(doc.GetString()); }
  // The same from UTF-8 bytes.
  bool SetDocUtf8(std::string_view utf8);
  // The document as text: an XML declaration only when the document read had
  // one, each element on its own line, no indentation.
  CString GetDoc() const;
  std::string GetDocUtf8() const;
  // Whether the document has a root element.
  bool IsWellFormed() const;

  // Reads a file (path in the stored form, "\" separators allowed). The encoding
  // comes from the byte-order mark (UTF-8, UTF-16 LE/BE); without one, UTF-8 when
  // the bytes are valid UTF-8, else Windows-1252. False for a missing file or one
  // that is not well-formed; the document is then empty.
  bool Load(const CString& path);
  // Starts reading a file that is about to be loaded on a thread of its own; the next
  // Load of that path (of default flags) takes what was read while the file is as it
  // was then. DropReadAheads forgets those not taken.
  static void ReadAhead(const CString& path);
  static void DropReadAheads();
  // Writes the document as UTF-8 through a temporary file renamed over the
  // target, so a failed save leaves any old file as it was.
  bool Save(const CString& path) const;

  int GetDocFlags() const { return m_flags; }
  void SetDocFlags(int flags) {
    m_flags = flags;
    m_fresh = Fresh{};
  }
  // The reason of the last failed SetDoc, Load or Save; empty after success.
  CString GetError() const { return m_error; }

  // Navigation. An empty name matches any element.
  bool FindElem(const CString& name = CString());
  bool FindChildElem(const CString& name = CString());
  bool IntoElem();
  bool OutOfElem();
  void ResetPos();
  void ResetChildPos();
  void ResetMainPos();
  bool SavePos(const CString& name = CString());
  bool RestorePos(const CString& name = CString());

  CString GetTagName() const;
  CString GetChildTagName() const;
  // Whether the child elements on which two documents stand hold the same: names,
  // attributes (names and values, in their order), texts and child elements, at every
  // depth. False when either stands on none.
  static bool SameChildElem(const CMarkup& a, const CMarkup& b);

  // Attributes of the main (or child) position element; empty when missing.
  CString GetAttrib(const CString& name) const;
  CString GetChildAttrib(const CString& name) const;
  // The attribute of the main position element as the document holds it (UTF-8), without a
  // copy: for values that may be megabytes long. Valid until the document changes.
  std::string_view GetAttribUtf8(const CString& name) const;
  std::string_view GetChildAttribUtf8(const CString& name) const;
  // Calls found with the values of the attributes first and second (empty when absent)
  // of every element named tag inside the current child element, in document order.
  void ForEachInsideChild(std::string_view tag, std::string_view first, std::string_view second,
                          const std::function<void(std::string_view, std::string_view)>& found) const;
  // The name of the n-th attribute (from 0) of the main position element, in document
  // order; empty past the last one.
  CString GetAttribName(int n) const;
  // Sets an attribute (kept in place when it exists, else appended, so the
  // order of writing is the order in the file). False without a position.
  // The overloads taking names as plain text spare the writers of large documents a
  // string for each name.
  bool SetAttrib(const CString& name, const CString& value);
  bool SetAttrib(const CString& name, const wchar_t* value);
  bool SetAttrib(const CString& name, int value);
  bool SetAttrib(const wchar_t* name, const CString& value);
  bool SetAttrib(const wchar_t* name, const wchar_t* value);
  bool SetAttrib(const wchar_t* name, int value);
  bool SetChildAttrib(const CString& name, const CString& value);
  bool SetChildAttrib(const CString& name, const wchar_t* value);
  bool SetChildAttrib(const CString& name, int value);
  bool SetChildAttrib(const wchar_t* name, const CString& value);
  bool SetChildAttrib(const wchar_t* name, const wchar_t* value);
  bool SetChildAttrib(const wchar_t* name, int value);

  // The text directly inside the element (text and CDATA joined).
  CString GetData() const;
  CString GetChildData() const;
  // Replaces the element's text; false without a position or when the element
  // holds child elements.
  bool SetData(const CString& data, int nodeFlags = 0);
  bool SetData(int value);
  bool SetChildData(const CString& data, int nodeFlags = 0);
  bool SetChildData(int value);

  bool AddElem(const CString& name, const CString& data = CString(), int nodeFlags = 0);
  bool AddElem(const CString& name, const wchar_t* data, int nodeFlags = 0) { return AddElem(name, CString(data), nodeFlags); }
  bool AddElem(const CString& name, int value);
  bool AddElem(const wchar_t* name);
  bool AddChildElem(const CString& name, const CString& data = CString(), int nodeFlags = 0);
  bool AddChildElem(const CString& name, const wchar_t* data, int nodeFlags = 0) { return AddChildElem(name, CString(data), nodeFlags); }
  bool AddChildElem(const CString& name, int value);
  bool AddChildElem(const wchar_t* name);

  // Base64 without line breaks. DecodeBase64 skips characters outside the
  // alphabet, writes at most bufLen bytes and returns the number written; with a
  // null buffer it returns the number of bytes the text holds.
  static CString EncodeBase64(const unsigned char* data, int length);
  static int DecodeBase64(const CString& text, unsigned char* buffer, int bufLen);
  static std::vector<unsigned char> DecodeBase64(const CString& text);

 private:
  struct Pos {
    pugi::xml_node parent;  // empty: the top level of the document
    pugi::xml_node main;
    pugi::xml_node child;
  };
  // The element made last and the short names of the attributes given to it since, as
  // numbers: whether an attribute is new is then known without reading the element.
  struct Fresh {
    static constexpr int kMax = 16;
    pugi::xml_node node;
    unsigned long long keys[kMax] = {};
    int count = 0;
    bool complete = true;  // false once a name could not be noted
  };

  bool ParseBuffer(const void* data, size_t size, pugi::xml_encoding encoding);
  // The same from a buffer made by pugixml's allocation function, which the document
  // takes over (also when the text is not well-formed).
  bool ParseOwnBuffer(void* data, size_t size, pugi::xml_encoding encoding);
  bool AfterParse(const pugi::xml_parse_result& result);
  pugi::xml_node Container() const;
  bool NameMatches(const char* nodeName, const std::string& wanted) const;
  pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name) const;
  CString AttribOf(pugi::xml_node node, const CString& name) const;
  std::string_view AttribUtf8Of(pugi::xml_node node, const CString& name) const;
  // The attribute named, made at the end when the element has none of that name.
  pugi::xml_attribute AttributeFor(pugi::xml_node node, std::wstring_view name);
  bool SetAttribOn(pugi::xml_node node, std::wstring_view name, std::wstring_view value);
  bool SetAttribOn(pugi::xml_node node, std::wstring_view name, int value);
  bool SetDataOn(pugi::xml_node node, const CString& data, int nodeFlags);
  pugi::xml_node NewElement(pugi::xml_node container, pugi::xml_node after, std::wstring_view name,
                            const CString& data, int nodeFlags);
  // UTF-8 of a name or value on its way into the document, reusing its room.
  const std::string& Utf8Name(std::wstring_view name);
  const std::string& Utf8Value(std::wstring_view value);
  void CopyFrom(const CMarkup& other);

  pugi::xml_document m_doc;
  Pos m_pos;
  std::map<CString, Pos> m_saved;
  int m_flags = 0;
  mutable CString m_error;
  Fresh m_fresh;
  std::string m_nameUtf8;
  std::string m_valueUtf8;
};
