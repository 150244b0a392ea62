#pragma once
// QUzel: one node of the netlist, the symbol pins reached by one electrically
// connected set of wires. Its text lists the pins as "ref pin#" in the order they
// were added, each once; the pin number counts the symbol's pins from 1.
#include "CString.h"
#include "Collections.h"

class CElem;

class QUzel : public CObject {
 public:
  static const wchar_t* const kLogSource;

  QUzel() = default;

  // Adds pin i (from 0) of symbol unless the node already has it; a null symbol is
  // logged and changes nothing.
  void AddElemPin(const CElem* symbol, int i);
  // Every pin followed by one blank: "K1 1 K2 3 ".
  CString GetNetListLine() const;
  const CString& GetText() const { return m_text; }

 private:
  CString m_text;
};
