#pragma once
// Base of the program's property pages: a panel for a property sheet (a book
// control in a wxPropertySheetDialog) whose controls carry keys as captions. Each
// time the dialog that holds it opens, the page enlarges its font by a quarter and
// translates its caption, its tab text and its controls' captions.
//
// A derived page creates its controls in its constructor (ids as its dialog
// description gives them, captions as "ids_..." keys), and puts its own opening
// work in an override of OnInitDialog that calls this one first.
#include <wx/font.h>
#include <wx/panel.h>

#include "CString.h"

class QPPageTranslator : public wxPanel {
 public:
  // caption: the page's caption key (its tab text).
  QPPageTranslator(int templateId, wxWindow* parent, const wxString& caption = wxString());
  ~QPPageTranslator() override;

  int GetTemplateId() const { return m_templateId; }
  const wxFont& GetCustomFont() const { return m_font; }

  // Runs when the page opens: sets the enlarged font, translates the page. False
  // (and a log record) when no translator can be had.
  virtual bool OnInitDialog();

  // Asked before another page of the book that holds the page is shown: false keeps
  // this page shown. Every page may be left by default.
  virtual bool OnKillActive() { return true; }

  // Gives the window and its controls the enlarged font, made once from the
  // window's own font (size and weight times 10/8) and kept in font.
  static void SetCustomFont(wxFont& font, wxWindow* window);

  // The "strings" translation of a key; empty (and a log record) without translator.
  static CString TranslateString(const CString& key);

 private:
  void OnInitDialogEvent(wxInitDialogEvent& event);
  void OnOwnerInitDialog(wxInitDialogEvent& event);
  // Ties OnBookPageChanging to the book's page changes (or unties it).
  void BindBook(wxWindow* book, bool bind);
  void OnBookPageChanging(class wxBookCtrlEvent& event);

  int m_templateId;
  wxFont m_font;
  wxWindow* m_owner = nullptr;  // the top-level window whose opening opens the page
};
