#pragma once
// The process-wide translator: user-interface texts are written in the program as
// keys ("ids_menu_file_open") and looked up in the language file of the language
// chosen in the settings, "lang/<language>.ini" in the program's folder. English is
// the fallback: a language without a file is spoken in English, and a key the chosen
// file lacks shows its English text. Only a key English lacks too is shown as itself.
#include <filesystem>

#include "foundation/CConfig.h"
#include "CString.h"
#include "Collections.h"

class wxWindow;

class QTranslator {
 public:
  // The translator, created on the first call from the settings' language. The
  // application deletes it at exit (delete, or DeleteTranslator); a later call
  // makes a new one, so no caller ever reaches a deleted translator.
  static QTranslator* GetTranslator();
  static void DeleteTranslator();
  static bool HasTranslator();

  // A translator reading the given language file (the process-wide one is made by
  // GetTranslator), with the English file beside the program behind it. A missing
  // file gives a translator that speaks English.
  QTranslator(const CString& lang, const CString& path);
  virtual ~QTranslator();

  QTranslator(const QTranslator&) = delete;
  QTranslator& operator=(const QTranslator&) = delete;

  // Section "strings", remembered once found.
  CString TranslateString(const CString& key);
  // Sections "dialog" and "menu".
  CString TranslateDialogString(const CString& key) const;
  CString TranslateMenuString(const CString& key) const;

  // Replace the window's title and the captions of its static texts, buttons,
  // check boxes, radio buttons and group boxes by their "dialog" translations.
  // Controls laid out inside plain panels and group boxes count as the window's
  // own; windows inside other controls, other top-level windows and translated
  // pages (which translate themselves) are left alone. Defined in common/ui.
  void TranslateDialog(wxWindow* dialog) const;
  void TranslateWnd(wxWindow* wnd) const;

  const CString& GetLang() const { return m_lang; }
  // Two-letter code of the language ("en" for any language not known here).
  CString GetLangAbbr() const;

  // The language file of a language: "lang/<lang>.ini" in the program's folder;
  // a file whose name differs only in letter case is taken when there is no exact
  // one.
  static std::filesystem::path GetLangFilePath(const CString& lang);
  // The language that is spoken for a language name: the name itself when its file
  // is there, else English (kEnglish).
  static CString UsableLang(const CString& lang);
  static const wchar_t* const kEnglish;

 private:
  static QTranslator* m_translator;

  // The text of the key in the section: the chosen file's, else the English file's,
  // else the key.
  CString Lookup(const wchar_t* section, const CString& key) const;

  CString m_lang;
  CConfig m_config;
  CConfig m_english;  // empty when the chosen file is the English one
  CMapStringToString m_cache;
};
