// The version readers over this program's own version resources under Wine, checked against
// the platform's version query over the same executable file: the fixed record and the
// strings of blocks 1 and 32000, the translation list, and a missing resource.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/text/version_info.h"

namespace {

// Runs the version readers over this executable's own resources and compares the results with
// known values and, for resource 1, with what version.dll reads from the same file on disk.
// PlatformVersion holds that second reading: load() has to succeed first, because it fills the
// block and the query pointer that text() and fixed() use without a check. The tests for resources
// 32000 and 2 need no platform query and check the readers' outs directly. Untouched is a marker
// compared by address, so an out left alone differs from one set to null or to equal text.
const char16_t Untouched[] = u"untouched";

// Null turns into visible text because building a string from a null pointer is undefined; a
// failed comparison then prints "(null)".
std::u16string textAt(const char16_t* p) {
  return p == nullptr ? u"(null)" : std::u16string(p);
}

// A procedure of the module as the function type it has.
template <typename Function>
Function procedure(HMODULE module, const char* name) {
  // The step through void* avoids compiler warnings about casts between unlike function types. A
  // name the module lacks gives null, which load() tests.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The platform's version query, loaded at run time (the program itself does not use it).
struct PlatformVersion {
  typedef DWORD(WINAPI* SizeFn)(LPCWSTR, LPDWORD);
  typedef BOOL(WINAPI* InfoFn)(LPCWSTR, DWORD, DWORD, LPVOID);
  typedef BOOL(WINAPI* QueryFn)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
  // The pointers that text() and fixed() obtain lead into this buffer, so it must live, unresized,
  // as long as they are used.
  std::vector<uint8_t> block;
  QueryFn query = nullptr;

  bool load() {
    HMODULE version = LoadLibraryA("version.dll");
    if (!version) return false;
    SizeFn size = procedure<SizeFn>(version, "GetFileVersionInfoSizeW");
    InfoFn info = procedure<InfoFn>(version, "GetFileVersionInfoW");
    query = procedure<QueryFn>(version, "VerQueryValueW");
    if (!size || !info || !query) return false;
    wchar_t path[MAX_PATH];
    // A null module means the running executable, so both readings start from the same program.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD handle = 0;
    DWORD bytes = size(path, &handle);
    if (bytes == 0) return false;
    block.resize(bytes);
    return info(path, 0, bytes, block.data()) != 0;
  }
  std::u16string text(const wchar_t* name) {
    // The middle part is a translation pair in hex: language 0409, then code page 04E4, which is
    // 1252. It must match the pair in the resource or no string is found.
    std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!query(block.data(), path.c_str(), &value, &length) || value == nullptr) return u"(none)";
    // wchar_t has 16 bits on Windows, so the units can be read as char16_t up to the terminator.
    return std::u16string(static_cast<const char16_t*>(value));
  }
  const VS_FIXEDFILEINFO* fixed() {
    void* value = nullptr;
    UINT length = 0;
    if (!query(block.data(), L"\\", &value, &length)) return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }
};

// Resource 1 is the one that the platform's file query reads; both must agree on it.
TEST(VersionInfoWine, ProgramBlockAgreesWithThePlatformQuery) {
  PlatformVersion platform;
  ASSERT_TRUE(platform.load());
  const VersionFixedInfo* fixed = nullptr;
  const char16_t *product = Untouched, *description = Untouched, *legal = Untouched,
                 *company = Untouched, *comments = Untouched;
  ASSERT_EQ(1u, readVersionStrings(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), &fixed,
                                   &product, &description, &legal, &company, &comments));
  ASSERT_NE(nullptr, fixed);
  EXPECT_EQ(0xFEEF04BDu, fixed->signature);
  // The high word is the major number and the low word the minor one, so 0x00010000 is 1.0.
  EXPECT_EQ(0x00010000u, fixed->fileVersionHigh);
  EXPECT_EQ(0u, fixed->fileVersionLow);
  EXPECT_EQ(0x00010000u, fixed->productVersionHigh);
  EXPECT_EQ(0u, fixed->productVersionLow);
  EXPECT_EQ(u"True Type Font Analyzer", textAt(description));
  EXPECT_EQ(u"Velmora", textAt(product));
  EXPECT_EQ(u"Quillfern", textAt(company));
  EXPECT_EQ(Untouched, comments) << "the program has no comments";

  const VS_FIXEDFILEINFO* theirs = platform.fixed();
  ASSERT_NE(nullptr, theirs);
  EXPECT_EQ(theirs->dwFileVersionMS, fixed->fileVersionHigh);
  EXPECT_EQ(theirs->dwProductVersionLS, fixed->productVersionLow);
  EXPECT_EQ(platform.text(L"ProductName"), textAt(product));
  EXPECT_EQ(platform.text(L"FileDescription"), textAt(description));
  EXPECT_EQ(platform.text(L"LegalCopyright"), textAt(legal));
  EXPECT_EQ(platform.text(L"CompanyName"), textAt(company));
  EXPECT_EQ(u"(none)", platform.text(L"Comments"));
}

TEST(VersionInfoWine, LibraryBlock) {
  const VersionFixedInfo* fixed = nullptr;
  const char16_t *product = nullptr, *description = nullptr;
  // The null outs are strings the caller does not want; the call must still return 1.
  ASSERT_EQ(1u, readVersionStrings(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(32000), &fixed,
                                   &product, &description, nullptr, nullptr, nullptr));
  EXPECT_EQ(u"Base WIN32 routines", textAt(description));
  EXPECT_EQ(u"Orlune", textAt(product));
  // 0x00020001 splits into 2 and 1, so version 2.1.
  EXPECT_EQ(0x00020001u, fixed->productVersionHigh);
  EXPECT_EQ(0u, fixed->productVersionLow);
}

TEST(VersionInfoWine, Translations) {
  const uint32_t* list = nullptr;
  ASSERT_EQ(1u, readTranslations(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), &list));
  // Each entry packs the language in the low word and the code page in the high word: 0x04E40409
  // gives 0x0409 and 0x04E4, which is 1252.
  EXPECT_EQ(0x409u, list[0] & 0xFFFF);
  EXPECT_EQ(1252u, list[0] >> 16);
  ASSERT_EQ(1u, readTranslations(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(32000), &list));
  EXPECT_EQ(0x04E40409u, list[0]);
}

// No such version resource: 0 and every out as it was.
TEST(VersionInfoWine, MissingResource) {
  // The cast only makes a recognisable address; it is compared below and must not be dereferenced.
  const VersionFixedInfo* fixed = reinterpret_cast<const VersionFixedInfo*>(Untouched);
  const char16_t *product = Untouched, *description = Untouched, *legal = Untouched,
                 *company = Untouched, *comments = Untouched;
  EXPECT_EQ(0u, readVersionStrings(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2), &fixed,
                                   &product, &description, &legal, &company, &comments));
  EXPECT_EQ(reinterpret_cast<const VersionFixedInfo*>(Untouched), fixed);
  for (const char16_t* p : {product, description, legal, company, comments})
    EXPECT_EQ(Untouched, p);
  const uint32_t* list = nullptr;
  EXPECT_EQ(0u, readTranslations(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2), &list));
  EXPECT_EQ(nullptr, list);
}

} // namespace
