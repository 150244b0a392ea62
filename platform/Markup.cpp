/*
 * Reads, walks, edits and writes an XML document held in a pugixml tree. The cursor m_pos names a
 * parent level, a main element in it and a child of that element; find and add calls move it, and
 * attribute and data calls work where it stands. Parsed text ends in AfterParse, which empties the
 * document on failure. The cursor, the saved positions and m_fresh hold handles into the tree, so
 * replacing the tree means resetting or remapping them. ReadAhead parses files on other threads
 * and Load collects the finished objects.
 */
#include "Markup.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "AtomicFile.h"
#include "FileSys.h"

namespace {

// Comments, processing instructions and the declaration are kept so a document
// goes back out as it came in; text is kept exactly (no line-end or attribute
// white-space normalisation), and white space alone inside an element that holds
// nothing else is data.
constexpr unsigned kParseFlags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_declaration |
                                 pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype |
                                 pugi::parse_ws_pcdata_single;
// format_no_declaration stops pugixml from adding a default declaration; one that is in the tree
// is still written.
constexpr unsigned kFormatFlags = pugi::format_indent | pugi::format_no_declaration;

// pugixml delivers its output in pieces, so each call appends.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds ASCII letters only. Both strings must end together: "Tag" against "tags" stops at index 3,
// where a has ended and b has not, so they differ.
bool EqualsNoCase(const char* a, std::string_view b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return a[i] == 0 && i == b.size();
}

bool IsElement(pugi::xml_node n) { return n.type() == pugi::node_element; }

// Steps over the comments, processing instructions and text that the parse flags keep in the tree.
pugi::xml_node NextElement(pugi::xml_node n) {
  for (n = n.next_sibling(); n && !IsElement(n); n = n.next_sibling()) {
  }
  return n;
}

pugi::xml_node FirstElement(pugi::xml_node container) {
  pugi::xml_node n = container.first_child();
  while (n && !IsElement(n)) n = n.next_sibling();
  return n;
}

// Joins the direct text and CDATA children: "ab", a comment, then "cd" reads as "abcd". Text
// inside child elements is left out.
CString TextOf(pugi::xml_node node) {
  if (!node) return CString();
  std::string text;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
  return FromUtf8(text);
}

// Positions of a node as child indexes from the document, so a copy of the
// document can find the same node.
std::vector<size_t> PathOf(pugi::xml_node node) {
  std::vector<size_t> path;
  // The document has no parent, so the climb ends there and adds no index for it. A null node
  // gives an empty path.
  for (; node && node.parent(); node = node.parent()) {
    size_t i = 0;
    for (pugi::xml_node s = node.previous_sibling(); s; s = s.previous_sibling()) ++i;
    path.push_back(i);
  }
  return {path.rbegin(), path.rend()};
}

// Counts all kinds of node, as PathOf does, so the copy must have the same children in the same
// order. An empty path yields the document itself; a path that runs out yields a null node.
pugi::xml_node NodeAt(const pugi::xml_document& doc, const std::vector<size_t>& path) {
  pugi::xml_node n = doc;
  for (size_t i : path) {
    n = n.first_child();
    for (size_t k = 0; k < i && n; ++k) n = n.next_sibling();
    if (!n) return {};
  }
  return n;
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c - L'A';
  if (c >= L'a' && c <= L'z') return c - L'a' + 26;
  if (c >= L'0' && c <= L'9') return c - L'0' + 52;
  if (c == L'+') return 62;
  if (c == L'/') return 63;
  return -1;
}

}  // namespace

CMarkup::CMarkup() = default;

CMarkup::CMarkup(int docFlags) : m_flags(docFlags) {}

CMarkup::CMarkup(const CString& doc) { SetDoc(doc); }

CMarkup::CMarkup(const CMarkup& other) { CopyFrom(other); }

CMarkup& CMarkup::operator=(const CMarkup& other) {
  // Copying onto itself would clear the very tree it is about to copy.
  if (this != &other) CopyFrom(other);
  return *this;
}

CMarkup::CMarkup(CMarkup&& other) noexcept
    : m_doc(std::move(other.m_doc)), m_pos(other.m_pos), m_saved(std::move(other.m_saved)),
      m_flags(other.m_flags), m_error(std::move(other.m_error)) {
  other.m_pos = Pos{};
  other.m_saved.clear();
  other.m_fresh = Fresh{};
}

CMarkup& CMarkup::operator=(CMarkup&& other) noexcept {
  if (this != &other) {
    m_doc = std::move(other.m_doc);
    m_pos = other.m_pos;
    m_saved = std::move(other.m_saved);
    m_flags = other.m_flags;
    m_error = std::move(other.m_error);
    other.m_pos = Pos{};
    other.m_saved.clear();
    // Clearing m_fresh costs no more than a search: the next attribute write looks through the
    // element's attributes instead of the noted keys.
    m_fresh = Fresh{};
    other.m_fresh = Fresh{};
  }
  return *this;
}

CMarkup::~CMarkup() = default;

// Copies the tree, then finds each cursor and saved position again by path, because the handles in
// other point into other's nodes.
void CMarkup::CopyFrom(const CMarkup& other) {
  m_fresh = Fresh{};
  m_doc.reset(other.m_doc);
  m_flags = other.m_flags;
  m_error = other.m_error;
  auto map = [&](const Pos& p) {
    Pos q;
    // The null test matters: a null handle has an empty path, which NodeAt would turn into the
    // document.
    if (p.parent) q.parent = NodeAt(m_doc, PathOf(p.parent));
    if (p.main) q.main = NodeAt(m_doc, PathOf(p.main));
    if (p.child) q.child = NodeAt(m_doc, PathOf(p.child));
    return q;
  };
  m_pos = map(other.m_pos);
  m_saved.clear();
  for (const auto& [name, pos] : other.m_saved) m_saved[name] = map(pos);
}

bool CMarkup::ParseBuffer(const void* data, size_t size, pugi::xml_encoding encoding) {
  m_pos = Pos{};
  m_saved.clear();
  m_fresh = Fresh{};
  m_doc.reset();
  return AfterParse(m_doc.load_buffer(data, size, kParseFlags, encoding));
}

// The document takes the buffer over and frees it with pugixml's deallocation function, so it must
// come from pugixml's allocation function. ParseBuffer, in contrast, leaves the caller's data
// alone.
bool CMarkup::ParseOwnBuffer(void* data, size_t size, pugi::xml_encoding encoding) {
  m_pos = Pos{};
  m_saved.clear();
  m_fresh = Fresh{};
  m_doc.reset();
  return AfterParse(m_doc.load_buffer_inplace_own(data, size, kParseFlags, encoding));
}

bool CMarkup::AfterParse(const pugi::xml_parse_result& r) {
  if (!r) {
    m_error = FormatString(L"%S at offset %lld", r.description(), static_cast<long long>(r.offset));
    // A failed parse can leave a partial tree; dropping it lets IsWellFormed tell failure from
    // success.
    m_doc.reset();
    return false;
  }
  if (!m_doc.document_element()) {
    m_error = L"no root element";
    m_doc.reset();
    return false;
  }
  // The text is UTF-8 from here on, whatever the source said.
  for (pugi::xml_node n = m_doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_declaration) {
      // Left at its old value, the declaration would name an encoding the saved bytes are not in.
      // A declaration without an encoding stays without one.
      if (pugi::xml_attribute enc = n.attribute("encoding")) enc.set_value("UTF-8");
    }
  }
  m_error.Empty();
  return true;
}

// Null or empty text is a valid way to clear the document and returns true, whereas loading an
// empty file goes through the parser and fails.
bool CMarkup::SetDoc(const wchar_t* doc) {
  if (!doc || !*doc) {
    m_fresh = Fresh{};
    m_doc.reset();
    m_pos = Pos{};
    m_saved.clear();
    m_error.Empty();
    return true;
  }
  return SetDocUtf8(ToUtf8(doc));
}

bool CMarkup::SetDocUtf8(std::string_view utf8) {
  if (utf8.empty()) return SetDoc(static_cast<const wchar_t*>(nullptr));
  return ParseBuffer(utf8.data(), utf8.size(), pugi::encoding_utf8);
}

std::string CMarkup::GetDocUtf8() const {
  StringWriter w;
  // With an empty indent string, format_indent still puts elements on lines of their own but adds
  // no leading space.
  m_doc.save(w, "", kFormatFlags, pugi::encoding_utf8);
  // A member of a local is not moved out implicitly, so without std::move the whole text would be
  // copied.
  return std::move(w.out);
}

CString CMarkup::GetDoc() const { return FromUtf8(GetDocUtf8()); }

// A root is all this looks for, so a document built with AddElem counts as well as a parsed one.
bool CMarkup::IsWellFormed() const { return static_cast<bool>(m_doc.document_element()); }

namespace {

// A file as it was when it was read: its size and time of change.
struct FileStamp {
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

// The error_code overloads make a missing or unreadable file a false result instead of an
// exception.
bool StampOf(const CString& path, FileStamp& stamp) {
  std::error_code ec;
  const std::filesystem::path file = FileSys::ToFsPath(path);
  stamp.time = std::filesystem::last_write_time(file, ec);
  if (ec) return false;
  stamp.size = std::filesystem::file_size(file, ec);
  return !ec;
}

struct ReadFile {
  CString path;
  FileStamp stamp;
  // A future from std::async waits for its task when destroyed, so destroying an entry blocks
  // until its reading ends.
  std::future<std::pair<bool, std::unique_ptr<CMarkup>>> read;
};

// Guards g_readAhead. It is held just while the list is changed or searched, not while waiting for
// a reading, so one slow file does not hold up other threads.
std::mutex g_readAheadMutex;
std::vector<ReadFile> g_readAhead;
// Set on a thread that reads a file ahead: its own Load reads the file.
thread_local bool t_readingAhead = false;

}  // namespace

void CMarkup::ReadAhead(const CString& path) {
  // A file far larger than any diagram may be no document at all, refused by its
  // first line without being read whole.
  constexpr std::uintmax_t kLargestReadAhead = std::uintmax_t{64} << 20;
  ReadFile file{path, {}, {}};
  // The stamp is taken before reading starts, so a change made during the reading shows up as a
  // mismatch in Load. A file that cannot be stamped is skipped here and left for Load to report.
  if (!StampOf(path, file.stamp) || file.stamp.size > kLargestReadAhead) return;
  // launch::async starts the reading now; a deferred task would run no sooner than Load's get. The
  // path is captured by value because the caller's string may be gone by then.
  file.read = std::async(std::launch::async, [path] {
    // Without this the Load below could find the entry for its own file and wait for the very task
    // it runs in.
    t_readingAhead = true;
    auto markup = std::make_unique<CMarkup>();
    const bool loaded = markup->Load(path);
    return std::make_pair(loaded, std::move(markup));
  });
  const std::lock_guard<std::mutex> lock(g_readAheadMutex);
  g_readAhead.push_back(std::move(file));
}

void CMarkup::DropReadAheads() {
  std::vector<ReadFile> dropped;
  {
    const std::lock_guard<std::mutex> lock(g_readAheadMutex);
    // Swapping the list into a local lets the waiting happen after the lock is released.
    dropped.swap(g_readAhead);
  }
  // Each waits for its reading to end as it goes.
}

bool CMarkup::Load(const CString& path) {
  // Taking over a finished object replaces m_flags too, so an object with flags set reads the file
  // itself.
  if (m_flags == 0 && !t_readingAhead) {
    std::unique_lock<std::mutex> lock(g_readAheadMutex);
    auto it = std::find_if(g_readAhead.begin(), g_readAhead.end(), [&](const ReadFile& f) { return f.path == path; });
    if (it != g_readAhead.end()) {
      ReadFile file = std::move(*it);
      // The entry leaves the list before the wait, so one read-ahead serves one Load; a later Load
      // of the same path goes to the disk unless it was read ahead again.
      g_readAhead.erase(it);
      lock.unlock();
      // Waits if the reading is still running.
      auto [loaded, markup] = file.read.get();
      FileStamp now;
      // The result is used while size and time still match the stamp; otherwise it is dropped and
      // the file is read below. A failed reading is handed over too, with its error text.
      if (markup && StampOf(path, now) && now == file.stamp) {
        *this = std::move(*markup);
        return loaded;
      }
    }
  }
  const std::filesystem::path file = FileSys::ToFsPath(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Saved at once, since the calls that follow may change errno.
    const int err = errno;
    m_fresh = Fresh{};
    m_doc.reset();
    m_pos = Pos{};
    m_saved.clear();
    m_error = FromUtf8("cannot open " + file.string() + ": " + std::strerror(err));
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // A failed tellg gives -1 and lands here with the empty file; parsing nothing clears the old
  // state and sets an error.
  if (size <= 0) return ParseBuffer("", 0, pugi::encoding_utf8);
  // The bytes go into a buffer the document takes over: the text of a large file is
  // held once, not once read and once again parsed.
  struct Release {
    // Used on the paths that return or convert before release() passes the buffer on.
    void operator()(char* p) const { pugi::get_memory_deallocation_function()(p); }
  };
  std::unique_ptr<char, Release> buffer(
      static_cast<char*>(pugi::get_memory_allocation_function()(static_cast<size_t>(size))));
  if (!buffer) {
    // Called for its clearing of the old document and cursor. The error it sets is about empty
    // text, so the real reason has to be written afterwards.
    ParseBuffer("", 0, pugi::encoding_utf8);
    m_error = FromUtf8("not enough memory to read " + file.string());
    return false;
  }
  in.read(buffer.get(), size);
  // The file may have become shorter since its size was taken, so the count actually read is what
  // gets parsed.
  const size_t length = static_cast<size_t>(in.gcount());
  const auto* b = reinterpret_cast<const unsigned char*>(buffer.get());
  const bool utf16Bom = length >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF));
  const bool utf8Bom = length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
  // FF FE marks little-endian and FE FF big-endian; encoding_auto lets pugixml tell them apart.
  if (utf16Bom) return ParseOwnBuffer(buffer.release(), length, pugi::encoding_auto);
  std::string_view text(buffer.get(), length);
  if (utf8Bom) text.remove_prefix(3);
  // pugixml passes over a UTF-8 byte-order mark itself.
  if (utf8Bom || IsValidUtf8(text)) return ParseOwnBuffer(buffer.release(), length, pugi::encoding_utf8);
  // Bytes that are not valid UTF-8 are taken as code page 1252, whatever the declaration says. A
  // lone E9 between ASCII letters, for instance, is invalid UTF-8, reads as U+00E9 and becomes C3
  // A9.
  const std::string converted = ToUtf8(FromCp1252(text));
  // The raw bytes are finished with once converted, so they go before the parser makes its own
  // copy. The view text dangles from here on.
  buffer.reset();
  return ParseBuffer(converted.data(), converted.size(), pugi::encoding_utf8);
}

bool CMarkup::Save(const CString& path) const {
  std::string bytes;
  // The mark depends on the flag alone; Load does not set the flag when a file it reads has one.
  if (m_flags & MDF_UTF8PREAMBLE) bytes = "\xEF\xBB\xBF";
  bytes += GetDocUtf8();
  std::string error;
  const bool ok = WriteFileAtomically(FileSys::ToFsPath(path), bytes, &error);
  // Success clears an earlier error, so m_error describes the latest attempt.
  m_error = ok ? CString() : FromUtf8(error);
  return ok;
}

// A null parent stands for the document level, where the root element is the main position.
pugi::xml_node CMarkup::Container() const { return m_pos.parent ? m_pos.parent : pugi::xml_node(m_doc); }

bool CMarkup::NameMatches(const char* nodeName, const std::string& wanted) const {
  // An empty name matches any element, which lets callers step through a level without knowing its
  // tags.
  if (wanted.empty()) return true;
  if (m_flags & MDF_IGNORECASE) return EqualsNoCase(nodeName, wanted);
  return wanted == nodeName;
}

// Starts after the current main element, so repeated calls walk the level. Among a, b, a, looking
// for "a" finds the first, then the third, then returns false and stays on the third; ResetMainPos
// starts the level over.
bool CMarkup::FindElem(const CString& name) {
  const std::string wanted = ToUtf8(name);
  pugi::xml_node n = m_pos.main ? NextElement(m_pos.main) : FirstElement(Container());
  for (; n; n = NextElement(n)) {
    if (NameMatches(n.name(), wanted)) {
      m_pos.main = n;
      m_pos.child = pugi::xml_node();
      return true;
    }
  }
  return false;
}

bool CMarkup::FindChildElem(const CString& name) {
  // Without a main position the first element of the level becomes it.
  if (!m_pos.main) {
    pugi::xml_node first = FirstElement(Container());
    if (!first) return false;
    const std::string wanted = ToUtf8(name);
    // The cursor moves once a match is found, so a failed search leaves the main position unset.
    for (pugi::xml_node c = FirstElement(first); c; c = NextElement(c)) {
      if (NameMatches(c.name(), wanted)) {
        m_pos.main = first;
        m_pos.child = c;
        return true;
      }
    }
    return false;
  }
  const std::string wanted = ToUtf8(name);
  // Continues after the current child; ResetChildPos makes the next search start at the first one
  // again.
  pugi::xml_node c = m_pos.child ? NextElement(m_pos.child) : FirstElement(m_pos.main);
  for (; c; c = NextElement(c)) {
    if (NameMatches(c.name(), wanted)) {
      m_pos.child = c;
      return true;
    }
  }
  return false;
}

// Moves the cursor down one level: main becomes the parent and the child becomes main. With no
// child set, main is null and the next FindElem starts at the first element inside.
bool CMarkup::IntoElem() {
  if (!m_pos.main) return false;
  m_pos.parent = m_pos.main;
  m_pos.main = m_pos.child;
  m_pos.child = pugi::xml_node();
  return true;
}

// The reverse of IntoElem: the element just left becomes the main position and the one that was
// main inside it becomes the child, so a search for children carries on from there.
bool CMarkup::OutOfElem() {
  if (!m_pos.parent) return false;
  m_pos.child = m_pos.main;
  m_pos.main = m_pos.parent;
  pugi::xml_node up = m_pos.parent.parent();
  // The parent of the root is the document, not an element, and is stored as null to match what
  // Container expects.
  m_pos.parent = (up && IsElement(up)) ? up : pugi::xml_node();
  return true;
}

void CMarkup::ResetPos() { m_pos = Pos{}; }

void CMarkup::ResetChildPos() { m_pos.child = pugi::xml_node(); }

void CMarkup::ResetMainPos() {
  m_pos.main = pugi::xml_node();
  m_pos.child = pugi::xml_node();
}

bool CMarkup::SavePos(const CString& name) {
  // Stores node handles, not a copy of the content, and replaces an earlier position of the same
  // name.
  m_saved[name] = m_pos;
  return true;
}

bool CMarkup::RestorePos(const CString& name) {
  auto it = m_saved.find(name);
  if (it == m_saved.end()) return false;
  // The entry stays in the map, so the same position can be restored again.
  m_pos = it->second;
  return true;
}

CString CMarkup::GetTagName() const { return m_pos.main ? FromUtf8(m_pos.main.name()) : CString(); }

CString CMarkup::GetChildTagName() const { return m_pos.child ? FromUtf8(m_pos.child.name()) : CString(); }

pugi::xml_attribute CMarkup::FindAttribute(pugi::xml_node node, std::string_view name) const {
  const bool ignoreCase = (m_flags & MDF_IGNORECASE) != 0;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const char* n = a.name();
    // strncmp stops at the end of a shorter n, so n[name.size()] is read only when n has at least
    // that many characters. That last test rejects longer names: "x1" matches "x" for one
    // character but goes on with "1".
    if (ignoreCase ? EqualsNoCase(n, name) : (std::strncmp(n, name.data(), name.size()) == 0 && n[name.size()] == 0))
      return a;
  }
  return {};
}

CString CMarkup::AttribOf(pugi::xml_node node, const CString& name) const {
  if (!node) return CString();
  const pugi::xml_attribute a = FindAttribute(node, ToUtf8(name));
  return a ? FromUtf8(a.value()) : CString();
}

CString CMarkup::GetAttrib(const CString& name) const { return AttribOf(m_pos.main, name); }

// The view points into the document and lasts until that attribute changes or the tree is
// replaced. A missing attribute and an empty one look the same.
std::string_view CMarkup::AttribUtf8Of(pugi::xml_node node, const CString& name) const {
  if (!node) return {};
  const pugi::xml_attribute a = FindAttribute(node, ToUtf8(name));
  return a ? std::string_view(a.value()) : std::string_view();
}

std::string_view CMarkup::GetAttribUtf8(const CString& name) const { return AttribUtf8Of(m_pos.main, name); }

std::string_view CMarkup::GetChildAttribUtf8(const CString& name) const { return AttribUtf8Of(m_pos.child, name); }

CString CMarkup::GetChildAttrib(const CString& name) const { return AttribOf(m_pos.child, name); }

// Visits the descendants of the child element, not the element itself. The tag is compared with
// case even under MDF_IGNORECASE, while the attribute names follow that flag. A missing attribute
// is passed as an empty view.
void CMarkup::ForEachInsideChild(std::string_view tag, std::string_view first, std::string_view second,
                                 const std::function<void(std::string_view, std::string_view)>& found) const {
  if (!m_pos.child) return;
  const pugi::xml_node top = m_pos.child;
  pugi::xml_node node = top.first_child();
  while (node) {
    if (node.type() == pugi::node_element && std::string_view(node.name()) == tag)
      found(FindAttribute(node, first).value(), FindAttribute(node, second).value());
    // Depth first, in document order, never above the child element.
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != top && !node.next_sibling()) node = node.parent();
    // The climb stops at the nearest ancestor with a next sibling; arriving at top means the whole
    // subtree has been seen.
    if (!node || node == top) break;
    node = node.next_sibling();
  }
}

namespace {

// Strict comparison: the order of attributes and of children counts, and so do comments. The
// recursion goes as deep as the elements are nested.
bool SameNode(pugi::xml_node a, pugi::xml_node b) {
  if (a.type() != b.type() || std::strcmp(a.name(), b.name()) != 0 || std::strcmp(a.value(), b.value()) != 0)
    return false;
  pugi::xml_attribute x = a.first_attribute(), y = b.first_attribute();
  for (; x && y; x = x.next_attribute(), y = y.next_attribute())
    if (std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0) return false;
  // One list ran out first, so one node has attributes the other lacks.
  if (x || y) return false;
  pugi::xml_node c = a.first_child(), d = b.first_child();
  for (; c && d; c = c.next_sibling(), d = d.next_sibling())
    if (!SameNode(c, d)) return false;
  return !c && !d;
}

}  // namespace

// False when either side has no child position, even if both lack one.
bool CMarkup::SameChildElem(const CMarkup& a, const CMarkup& b) {
  return a.m_pos.child && b.m_pos.child && SameNode(a.m_pos.child, b.m_pos.child);
}

CString CMarkup::GetAttribName(int n) const {
  if (!m_pos.main || n < 0) return CString();
  pugi::xml_attribute a = m_pos.main.first_attribute();
  for (int i = 0; a && i < n; ++i) a = a.next_attribute();
  return a ? FromUtf8(a.name()) : CString();
}

// Reuses one buffer to avoid an allocation for each name; the result is good until the next call.
// Values have a buffer of their own, so a name and a value can be in use together.
const std::string& CMarkup::Utf8Name(std::wstring_view name) {
  m_nameUtf8.clear();
  AppendUtf8(m_nameUtf8, name);
  return m_nameUtf8;
}

const std::string& CMarkup::Utf8Value(std::wstring_view value) {
  m_valueUtf8.clear();
  AppendUtf8(m_valueUtf8, value);
  return m_valueUtf8;
}

namespace {

// A name of up to seven bytes as one number (with the letters in one case when case is
// ignored); 0 for a longer name.
unsigned long long NameKey(std::string_view name, bool ignoreCase) {
  if (name.size() > 7) return 0;
  // The length goes in first, then one byte per character: "id" gives 0x026964. Seven bytes and
  // the length just fill 64 bits, and a name that is not empty cannot give 0.
  unsigned long long key = name.size();
  for (char c : name) key = (key << 8) | static_cast<unsigned char>(ignoreCase ? AsciiLower(c) : c);
  return key;
}

}  // namespace

pugi::xml_attribute CMarkup::AttributeFor(pugi::xml_node node, std::wstring_view name) {
  if (!node || name.empty()) return {};
  const std::string& n = Utf8Name(name);
  // On other elements the attribute may exist already, so it is searched for before one is
  // appended.
  if (node != m_fresh.node) {
    pugi::xml_attribute a = FindAttribute(node, n);
    return a ? a : node.append_attribute(n.c_str());
  }
  // The element made last: its attributes all came through here, so a name not among
  // the noted ones is new.
  const unsigned long long key = NameKey(n, (m_flags & MDF_IGNORECASE) != 0);
  bool noted = false;
  if (key != 0 && m_fresh.complete) {
    for (int i = 0; i < m_fresh.count && !noted; ++i) noted = m_fresh.keys[i] == key;
  }
  // A noted name exists and needs the search to get its handle. The search is also needed when the
  // notes are incomplete or the name is too long for a key; otherwise the name is known to be new.
  if (noted || !m_fresh.complete || key == 0) {
    if (pugi::xml_attribute a = FindAttribute(node, n)) return a;
  }
  // An attribute that cannot be noted ends the shortcut for this element: from then on each name
  // is searched for.
  if (key == 0 || m_fresh.count == Fresh::kMax) {
    m_fresh.complete = false;
  } else {
    m_fresh.keys[m_fresh.count++] = key;
  }
  return node.append_attribute(n.c_str());
}

bool CMarkup::SetAttribOn(pugi::xml_node node, std::wstring_view name, std::wstring_view value) {
  pugi::xml_attribute a = AttributeFor(node, name);
  if (!a) return false;
  const std::string& v = Utf8Value(value);
  // Passing the length spares pugixml from measuring the string.
  return a.set_value(v.c_str(), v.size());
}

bool CMarkup::SetAttribOn(pugi::xml_node node, std::wstring_view name, int value) {
  pugi::xml_attribute a = AttributeFor(node, name);
  if (!a) return false;
  // Plain decimal digits, as "%d" writes them in any locale.
  char digits[16];
  // The longest value, -2147483648, takes 11 characters. to_chars writes no terminator, hence the
  // explicit length.
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return a.set_value(digits, static_cast<size_t>(end - digits));
}

bool CMarkup::SetAttrib(const CString& name, const CString& value) { return SetAttribOn(m_pos.main, name.str(), value.str()); }

bool CMarkup::SetAttrib(const CString& name, const wchar_t* value) {
  return SetAttribOn(m_pos.main, name.str(), value ? value : L"");
}

bool CMarkup::SetAttrib(const CString& name, int value) { return SetAttribOn(m_pos.main, name.str(), value); }

// A null name becomes an empty one, which AttributeFor refuses, so the call returns false; a null
// value is stored as an empty string.
bool CMarkup::SetAttrib(const wchar_t* name, const CString& value) {
  return SetAttribOn(m_pos.main, name ? name : L"", value.str());
}

bool CMarkup::SetAttrib(const wchar_t* name, const wchar_t* value) {
  return SetAttribOn(m_pos.main, name ? name : L"", value ? value : L"");
}

bool CMarkup::SetAttrib(const wchar_t* name, int value) { return SetAttribOn(m_pos.main, name ? name : L"", value); }

bool CMarkup::SetChildAttrib(const CString& name, const CString& value) {
  return SetAttribOn(m_pos.child, name.str(), value.str());
}

bool CMarkup::SetChildAttrib(const CString& name, const wchar_t* value) {
  return SetAttribOn(m_pos.child, name.str(), value ? value : L"");
}

bool CMarkup::SetChildAttrib(const CString& name, int value) { return SetAttribOn(m_pos.child, name.str(), value); }

bool CMarkup::SetChildAttrib(const wchar_t* name, const CString& value) {
  return SetAttribOn(m_pos.child, name ? name : L"", value.str());
}

bool CMarkup::SetChildAttrib(const wchar_t* name, const wchar_t* value) {
  return SetAttribOn(m_pos.child, name ? name : L"", value ? value : L"");
}

bool CMarkup::SetChildAttrib(const wchar_t* name, int value) {
  return SetAttribOn(m_pos.child, name ? name : L"", value);
}

CString CMarkup::GetData() const { return TextOf(m_pos.main); }

CString CMarkup::GetChildData() const { return TextOf(m_pos.child); }

// Replaces the content of an element that has no child elements. The check comes before any
// removal, so a refused call changes nothing; otherwise comments inside go along with the old
// text. Empty data leaves the element without children.
bool CMarkup::SetDataOn(pugi::xml_node node, const CString& data, int nodeFlags) {
  if (!node) return false;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (IsElement(c)) return false;
  while (node.first_child()) node.remove_child(node.first_child());
  if (!data.IsEmpty()) {
    pugi::xml_node t = node.append_child((nodeFlags & MNF_WITHCDATA) ? pugi::node_cdata : pugi::node_pcdata);
    const std::string& v = Utf8Value(data.str());
    t.set_value(v.c_str(), v.size());
  }
  return true;
}

bool CMarkup::SetData(const CString& data, int nodeFlags) { return SetDataOn(m_pos.main, data, nodeFlags); }

bool CMarkup::SetData(int value) { return SetDataOn(m_pos.main, FormatString(L"%d", value), 0); }

bool CMarkup::SetChildData(const CString& data, int nodeFlags) { return SetDataOn(m_pos.child, data, nodeFlags); }

bool CMarkup::SetChildData(int value) { return SetDataOn(m_pos.child, FormatString(L"%d", value), 0); }

// Inserts after the given sibling, or at the end of container when there is none. A null result
// means nothing was added, and callers then leave the cursor alone.
pugi::xml_node CMarkup::NewElement(pugi::xml_node container, pugi::xml_node after, std::wstring_view name,
                                   const CString& data, int nodeFlags) {
  if (name.empty() || !container) return {};
  pugi::xml_node e = after ? container.insert_child_after(pugi::node_element, after)
                           : container.append_child(pugi::node_element);
  if (!e) return {};
  // From here the attributes of e are noted as AttributeFor adds them; starting at none is right
  // because e has just been made.
  m_fresh.node = e;
  m_fresh.count = 0;
  m_fresh.complete = true;
  e.set_name(Utf8Name(name).c_str());
  if (!data.IsEmpty()) {
    pugi::xml_node t = e.append_child((nodeFlags & MNF_WITHCDATA) ? pugi::node_cdata : pugi::node_pcdata);
    const std::string& v = Utf8Value(data.str());
    t.set_value(v.c_str(), v.size());
  }
  return e;
}

bool CMarkup::AddElem(const wchar_t* name) {
  // Inserting after main keeps repeated calls in document order; without a main position the
  // element goes last on its level.
  pugi::xml_node e = NewElement(Container(), m_pos.main, name ? name : L"", CString(), 0);
  if (!e) return false;
  m_pos.main = e;
  // The old child belonged to the previous main element.
  m_pos.child = pugi::xml_node();
  return true;
}

bool CMarkup::AddElem(const CString& name, const CString& data, int nodeFlags) {
  pugi::xml_node e = NewElement(Container(), m_pos.main, name.str(), data, nodeFlags);
  if (!e) return false;
  m_pos.main = e;
  m_pos.child = pugi::xml_node();
  return true;
}

bool CMarkup::AddElem(const CString& name, int value) { return AddElem(name, FormatString(L"%d", value)); }

// Needs a main element. The new child goes after the current child and becomes it, so repeated
// calls keep their order.
bool CMarkup::AddChildElem(const CString& name, const CString& data, int nodeFlags) {
  if (!m_pos.main) return false;
  pugi::xml_node e = NewElement(m_pos.main, m_pos.child, name.str(), data, nodeFlags);
  if (!e) return false;
  m_pos.child = e;
  return true;
}

bool CMarkup::AddChildElem(const wchar_t* name) {
  if (!m_pos.main) return false;
  pugi::xml_node e = NewElement(m_pos.main, m_pos.child, name ? name : L"", CString(), 0);
  if (!e) return false;
  m_pos.child = e;
  return true;
}

bool CMarkup::AddChildElem(const CString& name, int value) { return AddChildElem(name, FormatString(L"%d", value)); }

CString CMarkup::EncodeBase64(const unsigned char* data, int length) {
  std::wstring out;
  if (!data || length <= 0) return CString();
  // Four characters for each started group of three bytes: length 4 gives 6 / 3 * 4 = 8.
  out.reserve(static_cast<size_t>(length + 2) / 3 * 4);
  int i = 0;
  for (; i + 2 < length; i += 3) {
    // Packs three bytes into 24 bits and cuts them into four groups of six: 4D 61 6E becomes
    // "TWFu".
    const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += kBase64[(v >> 6) & 63];
    out += kBase64[v & 63];
  }
  // One or two bytes are left over; missing ones count as zero bits and their characters become
  // "=". The single byte 4D gives "TQ==", and two bytes give one "=".
  if (i < length) {
    const unsigned v = (data[i] << 16) | (i + 1 < length ? data[i + 1] << 8 : 0);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += (i + 1 < length) ? kBase64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return CString(std::move(out));
}

// A null buffer just counts the bytes. With a buffer, decoding stops once bufLen bytes are
// written.
int CMarkup::DecodeBase64(const CString& text, unsigned char* buffer, int bufLen) {
  int written = 0;
  unsigned acc = 0;
  int bits = 0;
  for (wchar_t c : text.str()) {
    if (c == L'=') break;
    const int v = Base64Value(c);
    // Characters outside the alphabet, such as line breaks, are passed over.
    if (v < 0) continue;
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    // For "TQ==", T is 19 and Q is 16, so acc is 0x4D0 with 12 bits; the top eight give 4D and the
    // four left over are dropped. Older bits shifted out of acc do no harm, as the mask keeps one
    // byte.
    if (bits >= 8) {
      bits -= 8;
      if (buffer) {
        if (written >= bufLen) return written;
        buffer[written] = static_cast<unsigned char>((acc >> bits) & 0xFF);
      }
      ++written;
    }
  }
  return written;
}

std::vector<unsigned char> CMarkup::DecodeBase64(const CString& text) {
  // The first pass counts, the second fills. For empty text data() may be null, and the second
  // pass then merely counts zero again.
  std::vector<unsigned char> out(static_cast<size_t>(DecodeBase64(text, nullptr, 0)));
  DecodeBase64(text, out.data(), static_cast<int>(out.size()));
  return out;
}
