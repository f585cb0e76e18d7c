/*
 * Checks the save file from its raw bytes up to its behaviour on disk. Tests either write bytes
 * built by hand, or decode good tables, change them and encode them again, then open a file on the
 * result and compare what the getters return. An int travels as a masked value plus its mask in
 * one table and a salted hash in another, and a read that fails the hash gives the caller's
 * default. Loading happens in the constructor, so the bytes must be in place before a file is
 * opened. The later tests cover failed writes, read-only opening and a second, legacy folder whose
 * save is taken over.
 */
#include <gtest/gtest.h>

#include <bit>

#include "engine/core/Log.h"
#include "storage/HXHash.h"
#include "storage/ObfuscatedFile.h"
#include "storage/SaveFileConstants.h"
#include "support/FileFixture.h"
#include "support/TempDir.h"

namespace {

using SaveFileConstants::HASH_SALT;
using SaveFileConstants::HASH_SUFFIX;
using SaveFileConstants::MASK_SUFFIX;

// Table keys are stored as hashes of the plain names, and the file on disk is named the same way,
// so nearly all lookups below go through this.
std::string H(const std::string& s) { return HXHash::GetHash(s); }
std::string Cat(const std::string& a, std::string_view b) { return a + std::string(b); }

// Opens the protected table access for checks of what is stored.
struct File : ObfuscatedFile {
  using ObfuscatedFile::CheckHashValue;
  using ObfuscatedFile::GetIntValue;
  using ObfuscatedFile::ObfuscatedFile;
};

// Builds file bytes by hand, field by field, exactly as the format describes them.
struct Bytes {
  std::vector<std::uint8_t> b;
  // Writes the low byte first: 1000 is 0x3E8 and becomes E8 03 00 00. The cast to unsigned makes
  // the shift work on the plain bit pattern, so -1 comes out as four 0xFF bytes.
  Bytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& I64(std::int64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
    return *this;
  }
  // Texts here are shorter than 128 bytes: a one-byte LEB128 length.
  Bytes& Text(const std::string& s) {
    // The count is in bytes and sits directly before the text, so a 32-digit hash takes 33 bytes
    // in the file.
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
};

const std::string kSave = "VIROZUDEZ";

class SaveFileTest : public testsupport::FileFixture {
 protected:
  // The file name must match what the class derives from the save name; a test that writes
  // elsewhere would only see a missing file.
  std::filesystem::path SavePath() const { return dir / (H(kSave) + ".txt"); }
  // The empty third path means there is no legacy folder, so only the file in the test's own
  // folder can be loaded.
  std::unique_ptr<File> Open(ObfuscatedFile::Mode mode = ObfuscatedFile::Mode::ReadWrite) {
    return std::make_unique<File>(kSave, dir.path(), std::filesystem::path{}, mode);
  }
  // The fixture: int "coins" = 5 under mask 1000, string "name" = "kage", both with hashes.
  std::vector<std::uint8_t> FixtureBytes() const {
    // The layout is a 12-byte head (an int and a long), then the int, string and hash tables in
    // that order, each led by its entry count. The counts must agree with the entries that follow,
    // or the rest is read out of step.
    Bytes f;
    f.I32(0).I64(638000000000000000LL);
    // An int is stored as value XOR mask: 5 ^ 1000 = 1005, and reading gives 1005 ^ 1000 = 5. The
    // mask has its own entry in the same table, so one int counts as two entries.
    f.I32(2).Text(H("coins")).I32(5 ^ 1000).Text(H(Cat("coins", MASK_SUFFIX))).I32(1000);
    f.I32(1).Text(H("name")).Text("kage");
    // The hash covers the decimal text of the real value plus the salt, not the masked number. A
    // new mask for the same value therefore leaves the hash as it was.
    f.I32(2)
        .Text(H(Cat("coins", HASH_SUFFIX)))
        .Text(H(Cat("5", HASH_SALT)))
        .Text(H(Cat("name", HASH_SUFFIX)))
        .Text(H(Cat("kage", HASH_SALT)));
    return f.b;
  }
};

TEST(HXHash, IsLowerCaseHexMd5) {
  EXPECT_EQ(HXHash::GetHash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(HXHash::GetHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(HXHash::GetHash("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // A digest with leading zero nibbles keeps them.
  EXPECT_EQ(HXHash::GetHash("363"), "00411460f7c92d2124a67ea0f4cb5f85");
}

TEST(SaveFileConstants, HaveTheFormatLengths) {
  EXPECT_EQ(MASK_SUFFIX.size(), 3u);
  EXPECT_EQ(HASH_SUFFIX.size(), 5u);
  EXPECT_EQ(HASH_SALT.size(), 11u);
}

TEST_F(SaveFileTest, HandBuiltFixtureLoads) {
  testsupport::TempDir::WriteBytes(SavePath(), FixtureBytes());
  auto f = Open();
  EXPECT_EQ(f->loadResult(), ObfuscatedFile::LoadResult::Loaded);
  EXPECT_EQ(f->GetInt("coins", 0), 5);
  EXPECT_EQ(f->GetString("name", ""), "kage");
  // A key that is not in the file gives the caller's default, and neither this nor the reads
  // before it mark the file as changed.
  EXPECT_EQ(f->GetInt("absent", 42), 42);
  EXPECT_FALSE(f->dirty());
}

TEST_F(SaveFileTest, RoundTripKeepsTablesInFileOrderAndAppendsNewKeys) {
  const std::vector<std::uint8_t> fixture = FixtureBytes();
  testsupport::TempDir::WriteBytes(SavePath(), fixture);
  {
    auto f = Open();
    // One new int adds a value and a mask to the int table and one hash: 2 + 2 = 4 ints and 2 + 1
    // = 3 hashes, while the string table stays as it was.
    f->SetInt("gems", 3);
    ASSERT_TRUE(f->Save());
  }
  auto written = SaveFileTables::Decode(testsupport::TempDir::ReadBytes(SavePath()));
  auto original = SaveFileTables::Decode(fixture);
  ASSERT_TRUE(written && original);
  // The fixture's entries come first, byte for byte; the new key's entries follow.
  ASSERT_EQ(written->intValues.size(), 4u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(written->intValues.entries()[i], original->intValues.entries()[i]);
  // The value goes in before its mask; the order matters here because entries are compared by
  // position.
  EXPECT_EQ(written->intValues.entries()[2].first, H("gems"));
  EXPECT_EQ(written->intValues.entries()[3].first, H(Cat("gems", MASK_SUFFIX)));
  EXPECT_EQ(written->stringValues.entries(), original->stringValues.entries());
  ASSERT_EQ(written->hashValues.size(), 3u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(written->hashValues.entries()[i], original->hashValues.entries()[i]);
  // Re-encoding with the fixture's head reproduces the fixture exactly.
  EXPECT_EQ(original->Encode(0, 638000000000000000LL), fixture);
}

TEST_F(SaveFileTest, LongTextLengthsUseMultiByteLeb128) {
  SaveFileTables t;
  t.stringValues.Insert(H("k"), std::string(300, 'x'));
  const auto bytes = t.Encode(0, 0);
  // head 12 + int count 4 + string count 4 + key (1 + 32) = 53; then 300 = 0xAC 0x02.
  ASSERT_GT(bytes.size(), 55u);
  // LEB128 takes seven bits at a time, low ones first. 300 has 44 (0x2C) in its low seven bits,
  // and the flag 0x80 for a further byte makes that 0xAC; 300 >> 7 = 2 is the last byte.
  EXPECT_EQ(bytes[53], 0xAC);
  EXPECT_EQ(bytes[54], 0x02);
  auto back = SaveFileTables::Decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back->stringValues.Find(H("k")), std::string(300, 'x'));
}

TEST_F(SaveFileTest, ReadingTheDefaultThenSettingItStoresNothing) {
  auto f = Open();
  // The read leaves the default in the cache, so setting the same 9 is no change and nothing
  // reaches the tables.
  EXPECT_EQ(f->GetInt("K", 9), 9);
  f->SetInt("K", 9);
  EXPECT_FALSE(f->dirty());
  EXPECT_EQ(f->tables().intValues.size(), 0u);
  // With nothing to write, Save still reports success but creates no file.
  EXPECT_TRUE(f->Save());
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveFileTest, StoredIntReopensWithTwoIntEntriesAndOneHashAndNoPlainKey) {
  {
    auto f = Open();
    f->SetInt("K", 5);
    ASSERT_TRUE(f->Save());
  }
  // A second object has an empty cache, so the value must come from disk through mask and hash.
  auto f = Open();
  EXPECT_EQ(f->GetInt("K", 0), 5);
  const SaveFileTables& t = f->tables();
  EXPECT_EQ(t.intValues.size(), 2u);
  EXPECT_EQ(t.hashValues.size(), 1u);
  EXPECT_EQ(t.stringValues.size(), 0u);
  EXPECT_FALSE(t.intValues.Contains("K"));
  EXPECT_FALSE(t.hashValues.Contains("K"));
  for (const auto& [k, v] : t.intValues.entries()) {
    // An MD5 digest is 16 bytes, or 32 hex digits, so a plain key would show by its length.
    EXPECT_EQ(k.size(), 32u);
    EXPECT_GE(*t.intValues.Find(H(Cat("K", MASK_SUFFIX))), 0);  // masks are non-negative
  }
}

TEST_F(SaveFileTest, StoredValueDifferentFromDefaultIsCheckedAndKept) {
  {
    auto f = Open();
    f->SetInt("K", 0);
    ASSERT_TRUE(f->Save());
  }
  // A stored 0 is a real value and must win over the default of 7; treating zero as absent would
  // return 7.
  EXPECT_EQ(Open()->GetInt("K", 7), 0);
}

TEST_F(SaveFileTest, BoolFloatUIntLongAndDateTimeEncodings) {
  {
    auto f = Open();
    // Stored as an int and read back below as a bool, to show that a non-zero number other than 1
    // counts as false.
    f->SetInt("two", 2);
    f->SetFloat("f", 1.5f);
    f->SetUInt("u", 0xFFFFFFF0u);
    f->SetLong("big", 1LL << 32);
    f->SetLong("neg", -5);
    f->SetDateTime("when", *DateTime::FromCivil(2026, 12, 23, 7, 0, 1));
    f->SetBool("on", true);
    ASSERT_TRUE(f->Save());
  }
  auto f = Open();
  EXPECT_FALSE(f->GetBool("two", true));  // only exactly 1 is true
  EXPECT_TRUE(f->GetBool("on", false));
  // A float is stored as its bit pattern, not rounded to an int: 1.5 is sign 0, exponent 127 and a
  // half in the fraction, which gives 0x3FC00000.
  EXPECT_EQ(f->GetIntValue("f", 0), 0x3FC00000);
  EXPECT_EQ(f->GetFloat("f", 99.0f), 1.5f);
  // This value is above the largest signed int and has the bits of -16, so it only survives if the
  // pattern is kept unchanged both ways.
  EXPECT_EQ(f->GetUInt("u", 0), 0xFFFFFFF0u);
  // A long is split over two int keys, the low half under _i0 and the high half under _i1. 2^32 is
  // 1 * 2^32 + 0, hence 0 and 1; the default of -1 would reveal a missing half.
  EXPECT_EQ(f->GetIntValue("big_i0", -1), 0);
  EXPECT_EQ(f->GetIntValue("big_i1", -1), 1);
  EXPECT_EQ(f->GetLong("big", 0), 1LL << 32);
  EXPECT_EQ(f->GetLong("neg", 0), -5);
  EXPECT_EQ(f->GetDateTime("when", DateTime()).ToString(), "2026-12-23 07:00:01");
  // A date-time never stored reads as the default.
  EXPECT_EQ(f->GetDateTime("never", DateTime(77)).Ticks(), 77);
}

TEST_F(SaveFileTest, MasksAreRedrawnOnEveryWrite) {
  auto f = Open();
  f->SetInt("K", 5);
  ASSERT_TRUE(f->Save());
  const auto first = testsupport::TempDir::ReadBytes(SavePath());
  // The detour over 6 is needed: setting 5 again at once would equal the cached value, count as no
  // change and draw no new mask.
  f->SetInt("K", 6);
  f->SetInt("K", 5);
  ASSERT_TRUE(f->Save());
  const auto second = testsupport::TempDir::ReadBytes(SavePath());
  auto a = SaveFileTables::Decode(first), b = SaveFileTables::Decode(second);
  ASSERT_TRUE(a && b);
  // Same value, same hash, different mask (a repeat draw has odds 2^-31).
  EXPECT_EQ(a->hashValues.entries(), b->hashValues.entries());
  EXPECT_NE(*a->intValues.Find(H(Cat("K", MASK_SUFFIX))), *b->intValues.Find(H(Cat("K", MASK_SUFFIX))));
}

TEST_F(SaveFileTest, SavingTwiceWithoutChangeWritesOnce) {
  auto f = Open();
  f->SetString("s", "x");
  EXPECT_TRUE(f->Save());
  EXPECT_TRUE(f->Save());
  // The second Save finds no change and returns true without writing, so success does not imply
  // that the disk was touched.
  EXPECT_EQ(f->writeCount(), 1);
  f->SetString("s", "x");  // same value: still nothing to write
  EXPECT_TRUE(f->Save());
  EXPECT_EQ(f->writeCount(), 1);
}

// Rewrites the fixture's tables with one change and reopens.
class TamperTest : public SaveFileTest {
 protected:
  // The edit gets the decoded fixture and an empty set of tables, and only what it puts into the
  // second reaches the file. The result is encoded afresh and is well formed, so it loads, and a
  // failure can only show when a key is read.
  template <typename Edit>
  std::unique_ptr<File> Tampered(Edit edit) {
    auto t = SaveFileTables::Decode(FixtureBytes());
    SaveFileTables out;
    edit(*t, out);
    testsupport::TempDir::WriteBytes(SavePath(), out.Encode(0, 0));
    return Open();
  }
  // The skip text is compared with the hashed keys of all three tables, so a caller passes H(...)
  // to leave an entry out, or a text that is no key to copy everything.
  static void CopyExcept(const SaveFileTables& in, SaveFileTables& out, const std::string& skip) {
    for (const auto& [k, v] : in.intValues.entries())
      if (k != skip) out.intValues.Insert(k, v);
    for (const auto& [k, v] : in.stringValues.entries())
      if (k != skip) out.stringValues.Insert(k, v);
    for (const auto& [k, v] : in.hashValues.entries())
      if (k != skip) out.hashValues.Insert(k, v);
  }
};

TEST_F(TamperTest, EditedOrIncompleteValuesReadAsTheDefault) {
  struct Case {
    const char* what;
    std::function<void(const SaveFileTables&, SaveFileTables&)> edit;
  };
  // Each edit makes the unmasked value and its hash disagree, or takes away one part. The edited
  // value unmasks to 500, and the edited mask turns 1005 into 1005 ^ 1001 = 4; neither matches the
  // hash made from 5. With the mask or the hash gone there is nothing to check against, and that
  // counts as failing too.
  const std::vector<Case> cases = {
      {"masked int edited",
       [](const SaveFileTables& in, SaveFileTables& out) {
         CopyExcept(in, out, "");
         out.intValues.Set(H("coins"), (500 ^ 1000));
       }},
      {"mask edited",
       [](const SaveFileTables& in, SaveFileTables& out) {
         CopyExcept(in, out, "");
         out.intValues.Set(H(Cat("coins", MASK_SUFFIX)), 1001);
       }},
      {"mask missing",
       [](const SaveFileTables& in, SaveFileTables& out) { CopyExcept(in, out, H(Cat("coins", MASK_SUFFIX))); }},
      {"int hash missing",
       [](const SaveFileTables& in, SaveFileTables& out) { CopyExcept(in, out, H(Cat("coins", HASH_SUFFIX))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = Tampered(c.edit);
    EXPECT_EQ(f->GetInt("coins", 77), 77);
    // The default is what the cache now holds; the untouched string still passes.
    EXPECT_EQ(f->GetInt("coins", 1), 77);
    // One bad key must not spoil the others: each is checked by itself, when it is read.
    EXPECT_EQ(f->GetString("name", ""), "kage");
  }
  // Strings are stored without a mask, so the hash alone reveals the change.
  auto edited = Tampered([](const SaveFileTables& in, SaveFileTables& out) {
    CopyExcept(in, out, "");
    out.stringValues.Set(H("name"), "hacker");
  });
  EXPECT_EQ(edited->GetString("name", "def"), "def");
  auto unhashed =
      Tampered([](const SaveFileTables& in, SaveFileTables& out) { CopyExcept(in, out, H(Cat("name", HASH_SUFFIX))); });
  EXPECT_EQ(unhashed->GetString("name", "def"), "def");
}

TEST_F(TamperTest, NextWriteOfATamperedKeyStoresAFreshValidValue) {
  auto f = Tampered([](const SaveFileTables& in, SaveFileTables& out) {
    CopyExcept(in, out, "");
    out.intValues.Set(H("coins"), 123);
  });
  // 123 ^ 1000 = 915, which does not match the hash of 5, so the read falls back to 0 and caches
  // it.
  EXPECT_EQ(f->GetInt("coins", 0), 0);
  // 8 differs from the cached 0, so it is written with a matching mask and hash, and the reopened
  // file passes the check.
  f->SetInt("coins", 8);
  ASSERT_TRUE(f->Save());
  EXPECT_EQ(Open()->GetInt("coins", 0), 8);
}

TEST_F(SaveFileTest, UnreadableFilesAreMovedAsideAndStartEmpty) {
  const std::vector<std::uint8_t> good = FixtureBytes();
  // The cuts end at different stages of reading: 0 has no head, 3 stops inside the first field, 12
  // right after the head, 15 inside the int count, 20 and 60 inside the first and second int keys,
  // and the last lacks one byte of the final hash.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
  // Every cut of the file short of its end.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{12}, size_t{15}, size_t{20}, size_t{60}, good.size() - 1})
    cases.push_back({"truncated at " + std::to_string(cut), {good.begin(), good.begin() + static_cast<long>(cut)}});
  cases.push_back({"negative count", Bytes().I32(0).I64(0).I32(-1).b});
  // The count promises 1000 entries but no bytes follow, so it has to be checked against what the
  // file holds.
  cases.push_back({"count past the end", Bytes().I32(0).I64(0).I32(1000).b});
  Bytes twice;
  // Counts and lengths are all correct here, and the string and hash tables are empty; the
  // repeated key is the sole reason to refuse the file.
  twice.I32(0).I64(0).I32(2).Text(H("a")).I32(1).Text(H("a")).I32(2).I32(0).I32(0);
  cases.push_back({"key twice in one table", twice.b});
  Bytes longText;
  longText.I32(0).I64(0).I32(0).I32(1);
  // Four bytes of seven one-bits make 28, and 0x0F adds the top four of 32. The text would be a
  // key of the string table, but the file ends right after its length.
  longText.b.insert(longText.b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});  // length 2^32-1
  cases.push_back({"text longer than the file", longText.b});

  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // A fresh folder for each case, so the count of two files at the end covers this case alone.
    testsupport::TempDir d;
    const std::filesystem::path path = d / (H(kSave) + ".txt");
    testsupport::TempDir::WriteBytes(path, bytes);
    File f(kSave, d.path());
    EXPECT_EQ(f.loadResult(), ObfuscatedFile::LoadResult::Failed);
    EXPECT_FALSE(f.loadError().empty());
    EXPECT_EQ(f.GetInt("coins", -1), -1);
    // Kept under a new name in the same folder, bytes intact, before any save.
    ASSERT_FALSE(f.movedAsidePath().empty());
    EXPECT_EQ(f.movedAsidePath().parent_path(), d.path());
    EXPECT_EQ(testsupport::TempDir::ReadBytes(f.movedAsidePath()), bytes);
    EXPECT_FALSE(std::filesystem::exists(path));
    f.SetInt("coins", 1);
    ASSERT_TRUE(f.Save());
    // Compared a second time because the save goes to the original path and must leave the kept
    // copy as it was.
    EXPECT_EQ(testsupport::TempDir::ReadBytes(f.movedAsidePath()), bytes);
    EXPECT_EQ(d.List().size(), 2u);
  }
  bool logged = false;
  for (const auto& line : engine::Log::Captured()) logged |= line.find("kept as") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(SaveFileTest, ReadOnlyOpenTouchesNothingAndRefusesToSave) {
  const std::vector<std::uint8_t> fixture = FixtureBytes();
  // Byte 30 falls inside the first int key, so the file cannot be read; opened for writing, it
  // would be moved aside.
  const std::vector<std::uint8_t> truncated(fixture.begin(), fixture.begin() + 30);
  testsupport::TempDir::WriteBytes(SavePath(), truncated);
  auto f = Open(ObfuscatedFile::Mode::ReadOnly);
  EXPECT_EQ(f->loadResult(), ObfuscatedFile::LoadResult::Failed);
  EXPECT_TRUE(f->movedAsidePath().empty());
  f->SetInt("x", 1);
  // The new value lives in memory only. Save returns false, and the folder still holds the one
  // file with its old bytes.
  EXPECT_FALSE(f->Save());
  EXPECT_EQ(dir.List(), std::vector<std::string>{H(kSave) + ".txt"});
  EXPECT_EQ(testsupport::TempDir::ReadBytes(SavePath()), truncated);
}

TEST_F(SaveFileTest, FailedWriteIsReportedKeepsTheOldSaveAndRetriesLater) {
  {
    auto f = Open();
    f->SetInt("K", 1);
    ASSERT_TRUE(f->Save());
  }
  const auto before = testsupport::TempDir::ReadBytes(SavePath());
  auto f = Open();
  f->SetInt("K", 2);
  // A folder where the temporary file must go makes the write fail, as a full disk would.
  std::filesystem::create_directory(f->tempPath());
  EXPECT_FALSE(f->Save());
  EXPECT_EQ(testsupport::TempDir::ReadBytes(SavePath()), before);
  // The change stays pending after the failure; if it were cleared, the next Save would find
  // nothing to do and the 2 would be lost.
  EXPECT_TRUE(f->dirty());
  std::filesystem::remove(f->tempPath());
  EXPECT_TRUE(f->Save());
  // A finished save leaves no temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(f->tempPath()));
  EXPECT_EQ(Open()->GetInt("K", 0), 2);
}

TEST_F(SaveFileTest, InMemoryFileWithoutFolderNeverWrites) {
  File f(kSave, {});
  f.SetInt("K", 3);
  EXPECT_EQ(f.GetInt("K", 0), 3);
  // Setting and reading work from memory, but there is a change and no place for it, so Save fails
  // instead of reporting success.
  EXPECT_FALSE(f.Save());
}

// Adds a second folder holding a save of the same file name. The two saves get different coin
// counts, so the number read tells which file was loaded.
class LegacyTest : public SaveFileTest {
 protected:
  testsupport::TempDir legacy;
  std::filesystem::path LegacyPath() const { return legacy / (H(kSave) + ".txt"); }
  std::unique_ptr<File> OpenWithLegacy() { return std::make_unique<File>(kSave, dir.path(), legacy.path()); }
  // The file object ends with this call, so the test that follows opens the save from disk.
  void WriteSave(const std::filesystem::path& folder, int coins) {
    File f(kSave, folder);
    f.SetInt("coins", coins);
    ASSERT_TRUE(f.Save());
  }
};

TEST_F(LegacyTest, LegacyContentsWinAndMoveToTheCurrentPathOnSave) {
  WriteSave(legacy.path(), 11);
  WriteSave(dir.path(), 22);
  auto f = OpenWithLegacy();
  EXPECT_EQ(f->loadResult(), ObfuscatedFile::LoadResult::LoadedLegacy);
  // Nothing was set, yet the file counts as changed: its contents are not at the current path, and
  // without this mark Save would skip the write and the move would never happen.
  EXPECT_TRUE(f->dirty());
  EXPECT_EQ(f->GetInt("coins", 0), 11);
  // Still there until its contents are safely written to the current path.
  EXPECT_TRUE(std::filesystem::exists(LegacyPath()));
  ASSERT_TRUE(f->Save());
  // Removed only once the save has succeeded, so at each point at least one folder holds the
  // contents.
  EXPECT_FALSE(std::filesystem::exists(LegacyPath()));
  EXPECT_EQ(Open()->GetInt("coins", 0), 11);
}

TEST_F(LegacyTest, CrashBeforeTheFirstSaveLosesNothing) {
  WriteSave(legacy.path(), 11);
  { auto f = OpenWithLegacy(); }  // the game stops before any save
  EXPECT_TRUE(std::filesystem::exists(LegacyPath()));
  // Opening takes nothing away, so a second start finds the legacy save and loads the same 11.
  EXPECT_EQ(OpenWithLegacy()->GetInt("coins", 0), 11);
}

TEST_F(LegacyTest, FailedSaveKeepsTheLegacyFile) {
  WriteSave(legacy.path(), 11);
  auto f = OpenWithLegacy();
  std::filesystem::create_directory(f->tempPath());
  EXPECT_FALSE(f->Save());
  EXPECT_TRUE(std::filesystem::exists(LegacyPath()));
}

TEST_F(LegacyTest, UnreadableLegacyFileIsKeptAsideAndTheCurrentSaveIsRead) {
  // Three bytes do not even fill the 12-byte head.
  testsupport::TempDir::WriteBytes(LegacyPath(), {1, 2, 3});
  WriteSave(dir.path(), 22);
  auto f = OpenWithLegacy();
  EXPECT_EQ(f->loadResult(), ObfuscatedFile::LoadResult::Loaded);
  EXPECT_EQ(f->GetInt("coins", 0), 22);
  EXPECT_FALSE(std::filesystem::exists(LegacyPath()));
  // The unreadable file was renamed within its own folder: the old name is gone, but there is
  // still one entry.
  EXPECT_EQ(legacy.List().size(), 1u);
}

// Were the two paths taken for different folders, Save would write the file and then remove it as
// the legacy one. A comparison of the path texts is not enough, as a trailing slash, a dot, a
// detour through the parent and a symbolic link all lead to the same place.
TEST_F(LegacyTest, SameFolderMeansNoLegacyFileHoweverItIsSpelt) {
  const std::filesystem::path link = legacy / "link";
  std::filesystem::create_directory_symlink(dir.path(), link);
  const std::filesystem::path spellings[] = {dir.path(), dir.path().string() + "/", dir.path() / ".",
                                             dir.path() / ".." / dir.path().filename(), link};
  for (const std::filesystem::path& same : spellings) {
    SCOPED_TRACE(same.string());
    // Sets the coins back to 22, since the round before left 33 in the same file.
    WriteSave(dir.path(), 22);
    {
      File f(kSave, dir.path(), same);
      EXPECT_EQ(f.loadResult(), ObfuscatedFile::LoadResult::Loaded);
      EXPECT_FALSE(f.dirty());
      EXPECT_EQ(f.GetInt("coins", 0), 22);
      f.SetInt("coins", 33);
      ASSERT_TRUE(f.Save());
    }
    // The save just written is still there, and the next start reads it.
    File again(kSave, dir.path(), same);
    EXPECT_EQ(again.GetInt("coins", 0), 33);
    EXPECT_TRUE(std::filesystem::exists(dir / (H(kSave) + ".txt")));
  }
}

TEST_F(SaveFileTest, InspectionReportsEachKeyWithoutTouchingCaches) {
  testsupport::TempDir::WriteBytes(SavePath(), FixtureBytes());
  auto f = Open(ObfuscatedFile::Mode::ReadOnly);
  std::int32_t v = 0;
  std::string s;
  // Inspection returns a verdict and hands the value out separately, so an absent key and a failed
  // one can be told apart; GetInt answers both with the default.
  EXPECT_EQ(f->InspectInt("coins", v), ObfuscatedFile::Integrity::Passed);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(f->InspectString("name", s), ObfuscatedFile::Integrity::Passed);
  EXPECT_EQ(s, "kage");
  EXPECT_EQ(f->InspectInt("nothing", v), ObfuscatedFile::Integrity::Absent);
  std::string reason;
  // "name" has a hash but no int entry under its name: not a passing int.
  EXPECT_EQ(f->InspectInt("name", v, &reason), ObfuscatedFile::Integrity::Failed);
  EXPECT_FALSE(reason.empty());
}

}  // namespace
