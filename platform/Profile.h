#pragma once
// The program's settings store (in place of the registry): sections of named
// values kept in an INI-style file that is rewritten atomically at every change.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "CString.h"

class CProfileStore {
 public:
  // file: the user's profile; machineFile: optional machine-wide values, read only.
  explicit CProfileStore(std::filesystem::path file, std::filesystem::path machineFile = {});

  // $KESTROVA_PROFILE, else $XDG_CONFIG_HOME/Kestrova/profile.ini (~/.config by default).
  static std::filesystem::path DefaultPath();
  // $KESTROVA_MACHINE_PROFILE, else /etc/xdg/Kestrova/profile.ini.
  static std::filesystem::path DefaultMachinePath();

  const std::filesystem::path& GetPath() const { return m_file; }

  // Section and value names are compared without regard to case, as the registry does.
  int GetInt(const wchar_t* section, const wchar_t* entry, int def) const;
  CString GetString(const wchar_t* section, const wchar_t* entry, const wchar_t* def) const;
  bool GetBinary(const wchar_t* section, const wchar_t* entry, std::vector<BYTE>& out) const;
  bool HasValue(const wchar_t* section, const wchar_t* entry) const;

  // A null entry deletes the whole section; a null value deletes the entry.
  bool WriteInt(const wchar_t* section, const wchar_t* entry, int value);
  bool WriteString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
  bool WriteBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT size);

  // Machine-wide values (read only); def when absent.
  CString GetMachineString(const wchar_t* section, const wchar_t* entry, const wchar_t* def) const;

  // The error of the last failed write, empty when the last write succeeded.
  const CString& GetLastError() const { return m_lastError; }

 private:
  struct Value {
    CString name;
    CString text;
  };
  struct Section {
    CString name;
    std::map<CString, Value> values;  // by lower-case name
  };
  using Sections = std::map<CString, Section>;  // by lower-case name

  static Sections LoadFile(const std::filesystem::path& file);
  static const Value* Find(const Sections& s, const wchar_t* section, const wchar_t* entry);
  bool SetRaw(const wchar_t* section, const wchar_t* entry, const CString* text);
  bool SaveLocked();

  std::filesystem::path m_file;
  Sections m_sections;
  Sections m_machine;
  CString m_lastError;
  mutable std::recursive_mutex m_mutex;
};

// The process-wide application context through which the profile is reached.
// It may be absent: then nothing is read or written and defaults are returned.
class CAppContext {
 public:
  explicit CAppContext(std::unique_ptr<CProfileStore> profile, CString registryKey = L"Kestrova");

  static CAppContext* Get();
  // Installs a new context (replacing and destroying the old one); null removes it.
  static void Install(std::unique_ptr<CAppContext> ctx);
  // Installs a context on the default profile paths.
  static CAppContext& InstallDefault();

  CProfileStore& Profile() { return *m_profile; }
  const CString& GetRegistryKey() const { return m_registryKey; }
  void SetRegistryKey(const wchar_t* key) { m_registryKey = key; }

 private:
  std::unique_ptr<CProfileStore> m_profile;
  CString m_registryKey;
};

int GetProfileInt(const wchar_t* section, const wchar_t* entry, int def);
CString GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* def = L"");
bool GetProfileBinary(const wchar_t* section, const wchar_t* entry, std::vector<BYTE>& out);
bool WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
bool WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
bool WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT size);
// A machine-wide value ("HKEY_LOCAL_MACHINE"); def when there is none.
CString GetMachineProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* def = L"");
