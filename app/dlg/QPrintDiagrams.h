#pragma once
// What the dialog that prints a folder of diagrams does, without its window: the tree of
// the drawings folder (its folders and diagram files), the diagrams ticked in it, the
// printer in use, and the printing of the ticked diagrams one after another. A diagram
// that is open prints from its own window and stays open as it is; any other is opened,
// printed and closed again. The diagrams that could not be printed are collected, so the
// user learns which were left out and why.
#include <functional>
#include <vector>

#include "CString.h"
#include "shell/CheckTree.h"

class QSxeView;

class QPrintDiagrams {
 public:
  // The diagrams of the folder (the settings' drawings folder when empty).
  explicit QPrintDiagrams(const CString& folder = CString());

  const CString& GetFolder() const { return m_folder; }
  // Another folder of diagrams; the tree is filled anew by FillTree.
  void SetFolder(const CString& folder);
  // Whether the folder is there to be listed.
  bool FolderExists() const;
  // The folders and diagram files of the drawings folder; "_" folders are left out, the
  // extension ".sxe" is compared ignoring case.
  void FillTree();
  CCheckTree& GetTree() { return m_tree; }

  // Asks the print system for the printer in use (the default destination).
  void FindPrinter();
  const CString& GetPrinter() const { return m_printer; }
  // What the dialog shows of the printer: its name, or that there is none.
  CString GetPrinterText() const;

  // A box was ticked or cleared: the ticked diagrams anew, as paths below the drawings
  // folder, each beginning with "\", in the tree's order.
  void OnTicked();
  const std::vector<CString>& GetPaths() const { return m_paths; }
  // The number of ticked diagrams as the dialog shows it.
  CString GetCountText() const;
  // Whether OK prints: some diagram is ticked and there is a printer.
  bool CanPrint() const { return !m_paths.empty() && !m_printer.IsEmpty(); }

  // One diagram that was not printed, and why.
  struct Failure {
    CString path;  // the full path
    CString reason;
  };
  // Prints every ticked diagram in turn; progress is told the number (from 1) and the
  // full path of each before it prints. The diagrams that were not printed.
  std::vector<Failure> PrintAll(const std::function<void(int number, const CString& path)>& progress);
  // The message that names the diagrams not printed; empty when all were.
  static CString FailureText(const std::vector<Failure>& failures);

 private:
  // Prints the diagram at the full path; false with the reason when it was not printed.
  bool PrintOne(const CString& path, CString& reason);
  bool PrintWith(QSxeView& view, CString& reason);

  CString m_folder;
  CCheckTree m_tree;
  CString m_printer;
  std::vector<CString> m_paths;
};
