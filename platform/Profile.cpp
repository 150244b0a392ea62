/*
 * Keeps program settings as sections of named text values in memory and mirrors the user's part to
 * a file. The constructor reads the user's file and, when given, a machine-wide one; later reads
 * are answered from those two maps without touching the disk. The typed writers turn their value
 * into text and hand it to SetRaw, which changes the user map and has SaveLocked write the whole
 * file again. One mutex guards both maps. The free functions at the end reach the store through
 * the installed CAppContext and fall back to the default or false when there is none.
 */
#include "Profile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Maps are keyed by the lower-case name; the spelling for the file is kept beside it. A null name
// counts as the empty one.
CString Key(const wchar_t* s) {
  CString k(s ? s : L"");
  k.MakeLower();
  return k;
}

// Makes a name or value fit on one line. Names also lose "=" and "[", so they cannot end early or
// pass for a section header. Values keep both, since only the first bare "=" separates: name "a=b"
// with value "c=d" becomes a\eb=c=d.
std::string Escape(const std::string& s, bool isKey) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '=': out += isKey ? "\\e" : "="; break;
      case '[': out += isKey ? "\\b" : "["; break;
      default: out += c;
    }
  }
  return out;
}

// Reverses Escape. A backslash at the very end has no partner and is copied as it is.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      switch (s[++i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'e': out += '='; break;
        case 'b': out += '['; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += s[i];  // a lone backslash stands for itself
      }
    } else {
      out += s[i];
    }
  }
  return out;
}

// Finds the first "=" that is not escaped.
size_t FindSeparator(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') { ++i; continue; }
    if (line[i] == '=') return i;
  }
  return std::string::npos;
}

// Unset and empty variables give the same result, so callers need only one test.
std::string EnvOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::unique_ptr<CAppContext>& ContextSlot() {
  static std::unique_ptr<CAppContext> ctx;
  return ctx;
}

}  // namespace

// The machine file's path is not kept because nothing is written back to it. A file that cannot be
// opened simply gives no sections.
CProfileStore::CProfileStore(fs::path file, fs::path machineFile) : m_file(std::move(file)) {
  m_sections = LoadFile(m_file);
  if (!machineFile.empty()) m_machine = LoadFile(machineFile);
}

fs::path CProfileStore::DefaultPath() {
  std::string p = EnvOr("KESTROVA_PROFILE");
  if (!p.empty()) return fs::path(p);
  std::string cfg = EnvOr("XDG_CONFIG_HOME");
  if (cfg.empty()) {
    std::string home = EnvOr("HOME");
    // Without HOME the profile ends up at /tmp/.config/Kestrova/profile.ini.
    cfg = (home.empty() ? std::string("/tmp") : home) + "/.config";
  }
  return fs::path(cfg) / "Kestrova" / "profile.ini";
}

fs::path CProfileStore::DefaultMachinePath() {
  std::string p = EnvOr("KESTROVA_MACHINE_PROFILE");
  if (!p.empty()) return fs::path(p);
  return fs::path("/etc/xdg/Kestrova/profile.ini");
}

CProfileStore::Sections CProfileStore::LoadFile(const fs::path& file) {
  Sections out;
  std::ifstream in(file, std::ios::binary);
  if (!in) return out;
  std::string line;
  Section* current = nullptr;
  while (std::getline(in, line)) {
    // The file is read in binary mode, so the carriage return of a CRLF line end is still there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // Tested on the raw line, before unescaping; an entry name starting with "[" was written as \b
    // and cannot match here.
    if (line[0] == '[' && line.back() == ']') {
      CString name = FromUtf8(Unescape(line.substr(1, line.size() - 2)));
      // A section that occurs twice is merged into one, under the spelling seen first.
      Section& s = out[Key(name)];
      if (s.name.IsEmpty()) s.name = name;
      // Stays valid while more sections are added, because std::map does not move its elements.
      current = &s;
      continue;
    }
    const size_t eq = FindSeparator(line);
    // Entries before the first section header and lines without a separator are dropped.
    if (!current || eq == std::string::npos) continue;
    CString name = FromUtf8(Unescape(line.substr(0, eq)));
    // When a name is repeated within a section, the last line wins.
    current->values[Key(name)] = Value{name, FromUtf8(Unescape(line.substr(eq + 1)))};
  }
  return out;
}

// The result points into the map, so callers hold m_mutex until they have finished with it.
const CProfileStore::Value* CProfileStore::Find(const Sections& s, const wchar_t* section, const wchar_t* entry) {
  auto sit = s.find(Key(section));
  if (sit == s.end()) return nullptr;
  auto vit = sit->second.values.find(Key(entry));
  return vit == sit->second.values.end() ? nullptr : &vit->second;
}

int CProfileStore::GetInt(const wchar_t* section, const wchar_t* entry, int def) const {
  std::lock_guard lock(m_mutex);
  const Value* v = Find(m_sections, section, entry);
  if (!v) return def;
  const std::wstring& t = v->text.str();
  if (t.empty()) return def;
  wchar_t* end = nullptr;
  // wcstoll sets errno on overflow but does not clear it on success.
  errno = 0;
  long long n = std::wcstoll(t.c_str(), &end, 10);
  // The whole text must be a number: "12px" gives def, not 12.
  if (end == t.c_str() || *end != 0 || errno == ERANGE) return def;
  // Keeps the low 32 bits, so both "4294967295" and "-1" give -1.
  return static_cast<int>(static_cast<std::uint32_t>(n));  // a DWORD read back as int
}

CString CProfileStore::GetString(const wchar_t* section, const wchar_t* entry, const wchar_t* def) const {
  std::lock_guard lock(m_mutex);
  const Value* v = Find(m_sections, section, entry);
  return v ? v->text : CString(def ? def : L"");
}

// Reads what WriteBinary stores: "hex:0AFF" gives the bytes 0A and FF. "hex:" alone is a valid
// empty value and returns true; after a failure out is empty.
bool CProfileStore::GetBinary(const wchar_t* section, const wchar_t* entry, std::vector<BYTE>& out) const {
  std::lock_guard lock(m_mutex);
  out.clear();
  const Value* v = Find(m_sections, section, entry);
  if (!v || v->text.Left(4) != L"hex:") return false;
  const std::wstring hex = v->text.Mid(4).str();
  if (hex.size() % 2) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    wchar_t* end = nullptr;
    std::wstring byte = hex.substr(i, 2);
    long b = std::wcstol(byte.c_str(), &end, 16);
    if (*end) { out.clear(); return false; }
    out.push_back(static_cast<BYTE>(b));
  }
  return true;
}

bool CProfileStore::HasValue(const wchar_t* section, const wchar_t* entry) const {
  std::lock_guard lock(m_mutex);
  return Find(m_sections, section, entry) != nullptr;
}

// The single path for all changes. A null entry is tested before text, so it removes the section
// whatever the value. If saving fails, the change stays in memory and goes out with the next save
// that succeeds.
bool CProfileStore::SetRaw(const wchar_t* section, const wchar_t* entry, const CString* text) {
  std::lock_guard lock(m_mutex);
  if (!section) return false;
  if (!entry) {
    m_sections.erase(Key(section));
    return SaveLocked();
  }
  if (!text) {
    auto sit = m_sections.find(Key(section));
    // Removing the last entry leaves the section itself, which is still written as a bare header.
    if (sit != m_sections.end()) sit->second.values.erase(Key(entry));
    return SaveLocked();
  }
  Section& s = m_sections[Key(section)];
  if (s.name.IsEmpty()) s.name = section;
  Value& v = s.values[Key(entry)];
  if (v.name.IsEmpty()) v.name = entry;
  v.text = *text;
  return SaveLocked();
}

bool CProfileStore::WriteInt(const wchar_t* section, const wchar_t* entry, int value) {
  CString t = FormatString(L"%d", value);
  return SetRaw(section, entry, &t);
}

bool CProfileStore::WriteString(const wchar_t* section, const wchar_t* entry, const wchar_t* value) {
  if (!value) return SetRaw(section, entry, nullptr);
  CString t(value);
  return SetRaw(section, entry, &t);
}

bool CProfileStore::WriteBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT size) {
  CString t(L"hex:");
  // Exactly two digits for each byte, since GetBinary reads them in pairs.
  for (UINT i = 0; i < size; ++i) t.AppendFormat(L"%02X", data[i]);
  return SetRaw(section, entry, &t);
}

// Looks only at the machine map; a user value of the same name has no influence.
CString CProfileStore::GetMachineString(const wchar_t* section, const wchar_t* entry, const wchar_t* def) const {
  std::lock_guard lock(m_mutex);
  const Value* v = Find(m_machine, section, entry);
  return v ? v->text : CString(def ? def : L"");
}

// The caller holds m_mutex. The text is built from the map alone, in order of the lower-case
// names, so comment lines found in the file at loading are not written back.
bool CProfileStore::SaveLocked() {
  std::string text;
  for (const auto& [k, s] : m_sections) {
    text += "[" + Escape(ToUtf8(s.name), true) + "]\n";
    for (const auto& [vk, v] : s.values) text += Escape(ToUtf8(v.name), true) + "=" + Escape(ToUtf8(v.text), false) + "\n";
    text += "\n";
  }
  std::error_code ec;
  // The error code is not examined; the result of the write below decides.
  if (m_file.has_parent_path()) fs::create_directories(m_file.parent_path(), ec);
  std::string err;
  if (!WriteFileAtomically(m_file, text, &err)) {
    m_lastError = FromUtf8(err);
    return false;
  }
  m_lastError.Empty();
  return true;
}

// ---- application context ---------------------------------------------------

CAppContext::CAppContext(std::unique_ptr<CProfileStore> profile, CString registryKey)
    : m_profile(std::move(profile)), m_registryKey(std::move(registryKey)) {}

CAppContext* CAppContext::Get() { return ContextSlot().get(); }

// The old context and its store are destroyed here, so pointers and references obtained earlier
// through Get must not be used afterwards.
void CAppContext::Install(std::unique_ptr<CAppContext> ctx) { ContextSlot() = std::move(ctx); }

CAppContext& CAppContext::InstallDefault() {
  Install(std::make_unique<CAppContext>(
      std::make_unique<CProfileStore>(CProfileStore::DefaultPath(), CProfileStore::DefaultMachinePath())));
  return *Get();
}

int GetProfileInt(const wchar_t* section, const wchar_t* entry, int def) {
  CAppContext* c = CAppContext::Get();
  return c ? c->Profile().GetInt(section, entry, def) : def;
}

CString GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* def) {
  CAppContext* c = CAppContext::Get();
  return c ? c->Profile().GetString(section, entry, def) : CString(def ? def : L"");
}

bool GetProfileBinary(const wchar_t* section, const wchar_t* entry, std::vector<BYTE>& out) {
  CAppContext* c = CAppContext::Get();
  // Cleared here too, so that out is also empty when there is no context.
  out.clear();
  return c ? c->Profile().GetBinary(section, entry, out) : false;
}

bool WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) {
  CAppContext* c = CAppContext::Get();
  return c ? c->Profile().WriteInt(section, entry, value) : false;
}

bool WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value) {
  CAppContext* c = CAppContext::Get();
  return c ? c->Profile().WriteString(section, entry, value) : false;
}

bool WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT size) {
  CAppContext* c = CAppContext::Get();
  return c ? c->Profile().WriteBinary(section, entry, data, size) : false;
}

CString GetMachineProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* def) {
  CAppContext* c = CAppContext::Get();
  return c ? c->Profile().GetMachineString(section, entry, def) : CString(def ? def : L"");
}
