#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/resource.h>

#include "FileSys.h"
#include "Markup.h"
#include "TestUtil.h"

namespace {

CString Stored(const std::filesystem::path& p) { return FileSys::ToStoredPath(p); }

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

const wchar_t* kCursorDoc =
    L"<root><a id=\"1\"/><b id=\"2\"><c n=\"c1\"/><d/><c n=\"c2\"/></b><!-- note --><a id=\"3\"/></root>";

enum class Op { Find, FindChild, Into, OutOf, ResetMain, ResetChild, Reset };

struct Step {
  Op op;
  const wchar_t* name;  // for the finds
  bool result;
  const wchar_t* tag;    // main position afterwards
  const wchar_t* child;  // child position afterwards
};

TEST(Markup, CursorTable) {
  CMarkup xml;
  ASSERT_TRUE(xml.SetDoc(kCursorDoc));
  const Step steps[] = {
      {Op::FindChild, L"b", true, L"root", L"b"},  // no main position: the first element becomes it
      {Op::Into, nullptr, true, L"b", L""},
      {Op::OutOf, nullptr, true, L"root", L"b"},
      {Op::OutOf, nullptr, false, L"root", L"b"},  // already at the top level
      {Op::Into, nullptr, true, L"b", L""},
      {Op::ResetMain, nullptr, true, L"", L""},
      {Op::Find, L"a", true, L"a", L""},
      {Op::Find, L"a", true, L"a", L""},  // the next one, after the comment
      {Op::Find, L"a", false, L"a", L""},  // failed: stays on the second "a"
      {Op::Find, L"b", false, L"a", L""},  // "b" lies before the position
      {Op::ResetMain, nullptr, true, L"", L""},
      {Op::Find, L"b", true, L"b", L""},
      {Op::FindChild, L"d", true, L"b", L"d"},
      {Op::FindChild, L"d", false, L"b", L"d"},
      {Op::FindChild, L"c", true, L"b", L"c"},  // the "c" after "d"
      {Op::FindChild, L"c", false, L"b", L"c"},
      {Op::ResetChild, nullptr, true, L"b", L""},
      {Op::FindChild, nullptr, true, L"b", L"c"},  // any name
      {Op::Into, nullptr, true, L"c", L""},
      {Op::Find, nullptr, true, L"d", L""},
      {Op::Into, nullptr, true, L"", L""},  // d has no children: empty main position
      {Op::Find, nullptr, false, L"", L""},
      {Op::OutOf, nullptr, true, L"d", L""},
      {Op::OutOf, nullptr, true, L"b", L"d"},
      {Op::Find, nullptr, true, L"a", L""},
      {Op::Reset, nullptr, true, L"", L""},
      {Op::Find, L"root", true, L"root", L""},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << i++);
    bool r = true;
    switch (s.op) {
      case Op::Find: r = s.name ? xml.FindElem(s.name) : xml.FindElem(); break;
      case Op::FindChild: r = s.name ? xml.FindChildElem(s.name) : xml.FindChildElem(); break;
      case Op::Into: r = xml.IntoElem(); break;
      case Op::OutOf: r = xml.OutOfElem(); break;
      case Op::ResetMain: xml.ResetMainPos(); break;
      case Op::ResetChild: xml.ResetChildPos(); break;
      case Op::Reset: xml.ResetPos(); break;
    }
    EXPECT_EQ(r, s.result);
    EXPECT_EQ(xml.GetTagName(), s.tag);
    EXPECT_EQ(xml.GetChildTagName(), s.child);
  }
}

TEST(Markup, AttributesDataAndSavedPositions) {
  CMarkup xml;
  ASSERT_TRUE(xml.SetDoc(kCursorDoc));
  ASSERT_TRUE(xml.FindElem());
  ASSERT_TRUE(xml.IntoElem());
  ASSERT_TRUE(xml.FindElem(L"b"));
  ASSERT_TRUE(xml.FindChildElem(L"c"));
  EXPECT_EQ(xml.GetAttrib(L"id"), L"2");
  EXPECT_EQ(xml.GetChildAttrib(L"n"), L"c1");
  EXPECT_EQ(xml.GetAttrib(L"missing"), L"");
  EXPECT_EQ(xml.GetAttrib(L"ID"), L"");  // names are case-sensitive by default
  ASSERT_TRUE(xml.SavePos());
  ASSERT_TRUE(xml.SavePos(L"second"));
  xml.ResetPos();
  EXPECT_FALSE(xml.RestorePos(L"unknown"));
  EXPECT_EQ(xml.GetTagName(), L"");
  ASSERT_TRUE(xml.RestorePos(L"second"));
  EXPECT_EQ(xml.GetTagName(), L"b");
  EXPECT_EQ(xml.GetChildAttrib(L"n"), L"c1");
  // the parent came back too: the search goes on among b's siblings
  EXPECT_TRUE(xml.FindElem(L"a"));
  EXPECT_EQ(xml.GetAttrib(L"id"), L"3");
  ASSERT_TRUE(xml.RestorePos());
  EXPECT_TRUE(xml.FindChildElem(L"c"));
  EXPECT_EQ(xml.GetChildAttrib(L"n"), L"c2");

  // Nothing to read or write without a position.
  CMarkup empty;
  EXPECT_FALSE(empty.FindElem());
  EXPECT_FALSE(empty.IntoElem());
  EXPECT_FALSE(empty.SetAttrib(L"x", 1));
  EXPECT_FALSE(empty.SetData(L"x"));
  EXPECT_FALSE(empty.AddChildElem(L"x"));
  EXPECT_EQ(empty.GetData(), L"");
}

TEST(Markup, IgnoreCaseFlag) {
  CMarkup xml(MDF_IGNORECASE);
  ASSERT_TRUE(xml.SetDoc(L"<Document><Page Name=\"p\"/></Document>"));
  EXPECT_TRUE(xml.FindElem(L"document"));
  EXPECT_TRUE(xml.FindChildElem(L"PAGE"));
  EXPECT_EQ(xml.GetChildAttrib(L"name"), L"p");
  ASSERT_TRUE(xml.IntoElem());
  EXPECT_TRUE(xml.SetAttrib(L"NAME", L"q"));  // updates the existing attribute
  EXPECT_EQ(xml.GetDoc(), L"<Document>\n<Page Name=\"q\" />\n</Document>\n");

  CMarkup strict;
  ASSERT_TRUE(strict.SetDoc(L"<Document/>"));
  EXPECT_FALSE(strict.FindElem(L"document"));
}

TEST(Markup, WritingKeepsOrderAndPlacesElementsAtTheCursor) {
  CMarkup xml;
  ASSERT_TRUE(xml.SetDoc(L""));
  ASSERT_TRUE(xml.AddElem(L"document"));
  ASSERT_TRUE(xml.SetAttrib(L"type", L"Kestrova sxe"));
  ASSERT_TRUE(xml.SetAttrib(L"version", 12));
  ASSERT_TRUE(xml.SetAttrib(L"type", L"Kestrova sxe"));  // rewriting keeps the place
  ASSERT_TRUE(xml.IntoElem());
  ASSERT_TRUE(xml.AddElem(L"first"));
  ASSERT_TRUE(xml.AddElem(L"third", L"3"));
  ASSERT_TRUE(xml.AddChildElem(L"x", 7));
  ASSERT_TRUE(xml.SetChildAttrib(L"z", L"1"));
  ASSERT_TRUE(xml.SetChildAttrib(L"a", -2));
  xml.ResetMainPos();
  ASSERT_TRUE(xml.FindElem(L"first"));
  ASSERT_TRUE(xml.AddElem(L"second"));  // after the main position, not at the end
  ASSERT_TRUE(xml.SetData(L"two"));
  ASSERT_TRUE(xml.OutOfElem());
  EXPECT_EQ(xml.GetChildTagName(), L"second");

  const CString doc = xml.GetDoc();
  EXPECT_EQ(doc,
            L"<document type=\"Kestrova sxe\" version=\"12\">\n"
            L"<first />\n"
            L"<second>two</second>\n"
            L"<third>3<x z=\"1\" a=\"-2\">7</x>\n"
            L"</third>\n"
            L"</document>\n");

  // An element with children takes no data.
  CMarkup back;
  ASSERT_TRUE(back.SetDoc(doc));
  ASSERT_TRUE(back.FindElem());
  EXPECT_FALSE(back.SetData(L"x"));
  ASSERT_TRUE(back.FindChildElem(L"second"));
  EXPECT_EQ(back.GetChildData(), L"two");
  ASSERT_TRUE(back.SetChildData(L"2"));
  EXPECT_EQ(back.GetChildData(), L"2");
}

TEST(Markup, RewritingAnAttributeOfTheNewestElementKeepsItsPlace) {
  // Names short and long, the same name in another case, and more attributes than the
  // writer notes of the element it made last.
  for (const int flags : {0, static_cast<int>(MDF_IGNORECASE)}) {
    CMarkup xml(flags);
    ASSERT_TRUE(xml.AddElem(L"e"));
    ASSERT_TRUE(xml.SetAttrib(L"x", 1));
    ASSERT_TRUE(xml.SetAttrib(L"longer-name", L"a"));
    ASSERT_TRUE(xml.SetAttrib(L"X", 2));
    ASSERT_TRUE(xml.SetAttrib(CString(L"x"), CString(L"3")));
    ASSERT_TRUE(xml.SetAttrib(L"longer-name", L"b"));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(xml.SetAttrib(FormatString(L"a%d", i), i));
    ASSERT_TRUE(xml.SetAttrib(L"a19", INT_MIN));
    ASSERT_TRUE(xml.SetAttrib(L"a0", INT_MAX));
    ASSERT_TRUE(xml.AddChildElem(L"c"));
    ASSERT_TRUE(xml.SetChildAttrib(L"n", L"1"));
    ASSERT_TRUE(xml.SetChildAttrib(L"n", 2));
    ASSERT_TRUE(xml.SetAttrib(L"x", 4));  // the main element is no longer the newest

    std::wstring attribs = flags ? L" x=\"4\" longer-name=\"b\"" : L" x=\"4\" longer-name=\"b\" X=\"2\"";
    for (int i = 0; i < 20; ++i)
      attribs += FormatString(L" a%d=\"%d\"", i, i == 0 ? INT_MAX : i == 19 ? INT_MIN : i).str();
    EXPECT_EQ(xml.GetDoc().str(), L"<e" + attribs + L">\n<c n=\"2\" />\n</e>\n") << "flags " << flags;
  }
}

TEST(Markup, TextRoundTrips) {
  const CString special = L"a<b>c&d\"e'f <tag> &amp; ]]> x";
  const CString unicode = L"Ω µ ž €";
  const CString lines = L"line 1\r\nline 2\n\tend ";
  CMarkup xml;
  ASSERT_TRUE(xml.AddElem(L"root"));
  ASSERT_TRUE(xml.SetAttrib(L"s", special));
  ASSERT_TRUE(xml.SetAttrib(L"u", unicode));
  ASSERT_TRUE(xml.SetAttrib(L"l", lines));
  ASSERT_TRUE(xml.AddChildElem(L"s", special));
  ASSERT_TRUE(xml.AddChildElem(L"u", unicode));
  ASSERT_TRUE(xml.AddChildElem(L"l", lines));
  ASSERT_TRUE(xml.AddChildElem(L"cdata", special, MNF_WITHCDATA));
  ASSERT_TRUE(xml.AddChildElem(L"blank", L" "));

  testutil::TempDir tmp;
  const CString path = Stored(tmp / "round.xml");
  ASSERT_TRUE(xml.Save(path));
  EXPECT_NE(ReadBytes(tmp / "round.xml").find("Ω µ ž"), std::string::npos);  // stored as UTF-8

  CMarkup fromText;
  CMarkup fromFile;
  ASSERT_TRUE(fromText.SetDoc(xml.GetDoc()));
  ASSERT_TRUE(fromFile.Load(path));
  for (CMarkup* m : {&fromText, &fromFile}) {
    ASSERT_TRUE(m->FindElem(L"root"));
    EXPECT_EQ(m->GetAttrib(L"s"), special);
    EXPECT_EQ(m->GetAttrib(L"u"), unicode);
    EXPECT_EQ(m->GetAttrib(L"l"), lines);
    for (const auto& [name, value] : {std::pair{L"s", special}, {L"u", unicode}, {L"l", lines},
                                      {L"cdata", special}, {L"blank", CString(L" ")}}) {
      m->ResetChildPos();
      ASSERT_TRUE(m->FindChildElem(name)) << CString(name);
      EXPECT_EQ(m->GetChildData(), value) << CString(name);
    }
  }
  EXPECT_EQ(fromFile.GetDoc(), xml.GetDoc());
}

TEST(Markup, ReadsEntitiesAndKeepsTheDeclaration) {
  CMarkup xml;
  ASSERT_TRUE(xml.SetDoc(
      L"<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
      L"<document type=\"Kestrova zdg\"><t v='&apos;&#x3A9;&#181;&lt;'>&quot;&gt;</t></document>"));
  ASSERT_TRUE(xml.FindElem(L"document"));
  ASSERT_TRUE(xml.FindChildElem(L"t"));
  EXPECT_EQ(xml.GetChildAttrib(L"v"), L"'Ωµ<");
  EXPECT_EQ(xml.GetChildData(), L"\">");
  // the declaration stays on its own first line and names the encoding written
  const CString doc = xml.GetDoc();
  EXPECT_EQ(doc.Left(doc.Find(L'\n')), L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(doc.Mid(doc.Find(L'\n') + 1, 29), L"<document type=\"Kestrova zdg\"");
}

TEST(Markup, MalformedAndTruncatedInputIsRefused) {
  const wchar_t* bad[] = {
      L"<a>",          L"<a></b>",           L"<a x='1></a>",    L"<a><b></a>", L"not xml", L"   ",
      L"<a/><",        L"</a>",              L"<!-- only a comment -->",
  };
  for (const wchar_t* text : bad) {
    CMarkup xml;
    EXPECT_FALSE(xml.SetDoc(text)) << CString(text);
    EXPECT_FALSE(xml.GetError().IsEmpty()) << CString(text);
    EXPECT_FALSE(xml.FindElem());
    EXPECT_FALSE(xml.IsWellFormed());
  }
  CMarkup empty;
  EXPECT_TRUE(empty.SetDoc(L""));
  EXPECT_TRUE(empty.SetDoc(nullptr));
  EXPECT_FALSE(empty.IsWellFormed());

  // every cut of a good document before its last tag is closed is refused
  const std::string whole = "<document v=\"1\"><page n=\"Ω\"><line x='1'/>text</page><![CDATA[x]]></document>";
  for (size_t n = 0; n + 1 < whole.size(); ++n) {
    CMarkup xml;
    EXPECT_EQ(xml.SetDocUtf8(whole.substr(0, n)), n == 0) << n;
  }
  EXPECT_TRUE(CMarkup().SetDocUtf8(whole));

  // a truncated file does not load either, and a missing one reports why
  testutil::TempDir tmp;
  WriteBytes(tmp / "cut.xml", whole.substr(0, whole.size() / 2));
  CMarkup xml;
  EXPECT_FALSE(xml.Load(Stored(tmp / "cut.xml")));
  EXPECT_FALSE(xml.Load(Stored(tmp / "missing.xml")));
  EXPECT_NE(xml.GetError().Find(L"missing.xml"), -1);
}

// A file read ahead is what the next Load of it gives, as long as the file is as it was;
// once changed, or of other flags, or forgotten, the file is read anew.
TEST(Markup, AFileReadAheadLoadsAsReadAndAChangedOneAnew) {
  testutil::TempDir tmp;
  const CString path = Stored(tmp / "ahead.xml");
  const std::string first = "<?xml version=\"1.0\"?>\n<root a=\"1\"><c>x</c></root>";
  WriteBytes(tmp / "ahead.xml", first);
  CMarkup direct;
  ASSERT_TRUE(direct.Load(path));

  CMarkup::ReadAhead(path);
  CMarkup ahead;
  ASSERT_TRUE(ahead.Load(path));
  EXPECT_EQ(ahead.GetDoc(), direct.GetDoc());
  ASSERT_TRUE(ahead.FindElem(L"root"));
  EXPECT_EQ(ahead.GetAttrib(L"a"), L"1");

  // Changed after it was read ahead (another size): the change is read.
  CMarkup::ReadAhead(path);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  WriteBytes(tmp / "ahead.xml", "<root a=\"22\"/>");
  CMarkup changed;
  ASSERT_TRUE(changed.Load(path));
  ASSERT_TRUE(changed.FindElem(L"root"));
  EXPECT_EQ(changed.GetAttrib(L"a"), L"22");

  // A file that does not parse is refused as a direct load refuses it.
  WriteBytes(tmp / "ahead.xml", "<root a=\"1\"><c>");
  CMarkup::ReadAhead(path);
  CMarkup broken;
  EXPECT_FALSE(broken.Load(path));
  EXPECT_FALSE(broken.IsWellFormed());

  // Another reader's flags, or forgotten: read anew.
  WriteBytes(tmp / "ahead.xml", first);
  CMarkup::ReadAhead(path);
  CMarkup ignoring(MDF_IGNORECASE);
  ASSERT_TRUE(ignoring.Load(path));
  EXPECT_EQ(ignoring.GetDocFlags(), MDF_IGNORECASE);
  CMarkup::DropReadAheads();
  CMarkup later;
  ASSERT_TRUE(later.Load(path));
  EXPECT_EQ(later.GetDoc(), direct.GetDoc());
  CMarkup::DropReadAheads();
}

TEST(Markup, LoadChoosesTheEncoding) {
  testutil::TempDir tmp;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // "<a t='é€'/>" in each encoding
  std::string utf16le("\xFF\xFE", 2);
  std::string utf16be("\xFE\xFF", 2);
  for (char16_t ch : std::u16string(u"<a t='é€'/>")) {
    utf16le += static_cast<char>(ch & 0xFF);
    utf16le += static_cast<char>(ch >> 8);
    utf16be += static_cast<char>(ch >> 8);
    utf16be += static_cast<char>(ch & 0xFF);
  }
  const Case cases[] = {
      {"utf8", "<a t='\xC3\xA9\xE2\x82\xAC'/>"},
      {"utf8bom", "\xEF\xBB\xBF<a t='\xC3\xA9\xE2\x82\xAC'/>"},
      {"utf16le", utf16le},
      {"utf16be", utf16be},
      {"cp1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a t='\xE9\x80'/>"},
  };
  for (const Case& c : cases) {
    const auto file = tmp / c.name;
    WriteBytes(file, c.bytes);
    CMarkup xml;
    ASSERT_TRUE(xml.Load(Stored(file))) << c.name << ": " << xml.GetError();
    ASSERT_TRUE(xml.FindElem(L"a")) << c.name;
    EXPECT_EQ(xml.GetAttrib(L"t"), L"é€") << c.name;
    // saved back as UTF-8
    ASSERT_TRUE(xml.Save(Stored(file)));
    const std::string saved = ReadBytes(file);
    EXPECT_NE(saved.find("\xC3\xA9\xE2\x82\xAC"), std::string::npos) << c.name;
    EXPECT_EQ(saved.find("windows-1252"), std::string::npos) << c.name;
  }
  // the byte-order mark on save is asked for by a flag
  CMarkup bom(MDF_UTF8PREAMBLE | MDF_IGNORECASE);
  ASSERT_TRUE(bom.AddElem(L"a"));
  ASSERT_TRUE(bom.Save(Stored(tmp / "bom.xml")));
  EXPECT_EQ(ReadBytes(tmp / "bom.xml"), "\xEF\xBB\xBF<a />\n");
  ASSERT_TRUE(CMarkup().Load(Stored(tmp / "bom.xml")));
}

TEST(Markup, FailedSaveLeavesTheOldFile) {
  testutil::TempDir tmp;
  const auto file = tmp / "doc.xml";
  WriteBytes(file, "<old/>");
  CMarkup xml;
  ASSERT_TRUE(xml.AddElem(L"new"));
  ASSERT_TRUE(xml.SetData(CString(L'x', 200000)));

  // The write runs out of room half-way (a file-size limit stops root too).
  const auto old = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = xml.Save(Stored(file));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(xml.GetError().IsEmpty());
  EXPECT_EQ(ReadBytes(file), "<old/>");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.path())) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left behind

  // A target whose folder is a file cannot be written at all.
  EXPECT_FALSE(xml.Save(Stored(file / "inner.xml")));
  EXPECT_EQ(ReadBytes(file), "<old/>");

  // The stored form with "\" reaches the real path.
  std::filesystem::create_directories(tmp / "Group");
  EXPECT_TRUE(xml.Save(Stored(tmp.path()) + L"\\Group\\file.zdg"));
  EXPECT_TRUE(std::filesystem::exists(tmp / "Group" / "file.zdg"));
}

TEST(Markup, CopiesAreIndependentAndKeepThePosition) {
  CMarkup a;
  ASSERT_TRUE(a.SetDoc(kCursorDoc));
  ASSERT_TRUE(a.FindElem());
  ASSERT_TRUE(a.IntoElem());
  ASSERT_TRUE(a.FindElem(L"b"));
  ASSERT_TRUE(a.FindChildElem(L"d"));
  ASSERT_TRUE(a.SavePos(L"here"));
  CMarkup b(a);
  EXPECT_EQ(b.GetTagName(), L"b");
  EXPECT_EQ(b.GetChildTagName(), L"d");
  ASSERT_TRUE(b.SetAttrib(L"id", L"changed"));
  EXPECT_EQ(a.GetAttrib(L"id"), L"2");
  EXPECT_TRUE(b.FindChildElem(L"c"));
  EXPECT_EQ(b.GetChildAttrib(L"n"), L"c2");
  b.ResetPos();
  ASSERT_TRUE(b.RestorePos(L"here"));
  EXPECT_EQ(b.GetChildTagName(), L"d");
  CMarkup c = std::move(b);
  EXPECT_EQ(c.GetAttrib(L"id"), L"changed");
}

TEST(Markup, Base64) {
  const std::pair<const char*, const wchar_t*> vectors[] = {
      {"", L""},         {"f", L"Zg=="},         {"fo", L"Zm8="},        {"foo", L"Zm9v"},
      {"foob", L"Zm9vYg=="}, {"fooba", L"Zm9vYmE="}, {"foobar", L"Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(plain);
    const int n = static_cast<int>(std::strlen(plain));
    EXPECT_EQ(CMarkup::EncodeBase64(bytes, n), encoded);
    const auto back = CMarkup::DecodeBase64(CString(encoded));
    EXPECT_EQ(std::string(back.begin(), back.end()), plain);
  }
  // every byte value, with line breaks in the text as some writers put them
  std::vector<unsigned char> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
  CString text = CMarkup::EncodeBase64(all.data(), 256);
  EXPECT_EQ(text.Find(L'\n'), -1);
  text.Insert(76, L"\r\n");
  EXPECT_EQ(CMarkup::DecodeBase64(text), all);
  // a buffer that is too small gets what fits and no more
  unsigned char small[4] = {9, 9, 9, 9};
  EXPECT_EQ(CMarkup::DecodeBase64(L"Zm9vYmFy", small, 3), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(small), 4), std::string("foo\x09"));
  EXPECT_EQ(CMarkup::DecodeBase64(L"Zm9vYmFy", nullptr, 0), 6);
}

TEST(Markup, SiblingSearchIsLinear) {
  // 200 000 siblings: a search that restarted from the first one each time
  // would take minutes.
  std::string doc = "<r>";
  for (int i = 0; i < 100000; ++i) doc += "<a/><b v=\"" + std::to_string(i) + "\"/>";
  doc += "</r>";
  CMarkup xml;
  ASSERT_TRUE(xml.SetDocUtf8(doc));
  ASSERT_TRUE(xml.FindElem());
  ASSERT_TRUE(xml.IntoElem());
  const auto start = std::chrono::steady_clock::now();
  int found = 0;
  while (xml.FindElem(L"b")) ++found;
  EXPECT_EQ(found, 100000);
  EXPECT_EQ(xml.GetAttrib(L"v"), L"99999");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
