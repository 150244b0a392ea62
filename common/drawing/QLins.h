#pragma once
// The line types the user chooses from: read from the ".lin" files of the symbol
// library's "_LIN" folder, or a built-in list when those give none; and five
// named line types (solid, dashed, dotted, chain, chain with two dots) at hand.
//
// One instance: the constructor makes itself the instance that GetInstance
// returns. The application holds it, calls Init at start-up and when the options
// change, and deletes it at exit.
//
// File format: each line is trimmed; ";" starts a comment, "*" a definition whose
// header (name "," description) is the rest of the line; the line after it is the
// pattern ("A,.5,-.25"). Other lines are ignored.
#include <memory>
#include <vector>

#include "CString.h"
#include "drawing/QLin.h"

class QLins {
 public:
  QLins();
  virtual ~QLins();
  QLins(const QLins&) = delete;
  QLins& operator=(const QLins&) = delete;

  // The instance; null before one was made or after it was deleted.
  static QLins* GetInstance();

  // Loads the list anew: the continuous entry "---" first, then every definition of
  // the library's line-type files, or the built-in line types when the files give
  // none; then names the five named line types in the language of the user interface.
  void Init();
  // Deletes every line type of the list.
  void ClearLins();

  // The list, in the order of loading.
  const std::vector<std::unique_ptr<QLin>>& GetLins() const { return m_lins; }
  // The first line type whose name equals the text (letter case counts), or null.
  QLin* FindLin(const CString& name) const;

  QLin GetLinSolid() const { return m_solid; }
  QLin GetLinDashed() const { return m_dashed; }
  QLin GetLinDotted() const { return m_dotted; }
  QLin GetLinChainNormal() const { return m_chain; }
  QLin GetLinChain2Dots() const { return m_chain2Dots; }

  // Whether a header and a pattern read from a file make a line type: the header
  // holds a comma, the pattern is "A" followed by at least one comma-separated
  // number, every value a whole number text.
  static bool VerifyLineType(const CString& head, const CString& body);

  // The folder of the line-type files: the library folder of the settings and
  // "\_LIN\"; empty when no library folder is set.
  static CString GetLinFolder();

 private:
  // Appends the accepted definitions of one file; false when it cannot be read.
  bool LoadFile(const CString& path);
  void AddBuiltIn();
  void InitNamed();

  static QLins* s_instance;

  std::vector<std::unique_ptr<QLin>> m_lins;
  QLin m_solid;
  QLin m_dashed;
  QLin m_dotted;
  QLin m_chain;
  QLin m_chain2Dots;
};
