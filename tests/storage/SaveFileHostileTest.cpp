// The save file against what a broken disk, a stray tool or a curious player leaves in its
// place: every case is reported with the file, kept aside untouched, and the game can save
// again; a valid save never changes format.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/FileCalls.h"
#include "storage/HXHash.h"
#include "storage/ObfuscatedFile.h"
#include "storage/SaveFileConstants.h"
#include "support/FileFixture.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"

namespace {

const std::string kSave = "VIROZUDEZ";

// Both texts must stand in the same line, so a path in one message and a reason in another do not
// count as a report.
bool Logged(const std::string& a, const std::string& b = "") {
  for (const auto& line : engine::Log::Captured())
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
  return false;
}

class SaveHostileTest : public testsupport::FileFixture {
 protected:
  // A save the game wrote: coins 40, name "kage".
  static std::vector<std::uint8_t> GoodSave() {
    // The folder goes when this returns; the bytes are read into the result before that, so
    // callers get a copy that needs no file.
    testsupport::TempDir d;
    ObfuscatedFile f(kSave, d.path());
    f.SetInt("coins", 40);
    f.SetString("name", "kage");
    EXPECT_TRUE(f.Save());
    return testsupport::TempDir::ReadBytes(f.filePath());
  }
};

TEST_F(SaveHostileTest, UnreadableSavesAreReportedKeptAsideAndTheGameSavesAgain) {
  const std::vector<std::uint8_t> good = GoodSave();
  std::vector<std::uint8_t> junk = good;
  for (char c : std::string("junk")) junk.push_back(static_cast<std::uint8_t>(c));
  // Only the tail is cut. The head stays whole, so the expected reason is a length running past
  // the end, not the short head of the empty case.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);

  using Make = std::function<void(const std::filesystem::path&)>;
  // The bytes are captured by value, so each case owns its content after this helper's argument is
  // gone.
  auto bytes = [](std::vector<std::uint8_t> b) -> Make {
    return [b](const std::filesystem::path& p) { testsupport::TempDir::WriteBytes(p, b); };
  };
  struct Case {
    const char* name;
    Make make;
    const char* reason;  // in the load error and the log line
    // When set, the content is good and only the read call fails, which separates a disk error
    // from bad data.
    bool readFails = false;
  };
  const Case cases[] = {
      {"empty", bytes({}), "ends inside its head"},
      {"NUL-filled, the size of an empty save", bytes(std::vector<std::uint8_t>(24, 0)), "only zero bytes"},
      {"NUL-filled, 4 KiB", bytes(std::vector<std::uint8_t>(4096, 0)), "only zero bytes"},
      {"truncated", bytes(truncated), "past the end"},
      {"valid save followed by junk", bytes(junk), "4 bytes follow the end of the tables"},
      {"directory",
       [](const std::filesystem::path& p) {
         std::filesystem::create_directory(p);
         testsupport::TempDir::WriteText(p / "inside.txt", "mine");
       },
       "is a directory"},
      {"FIFO (must not block)", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is a pipe"},
      {"/dev/zero (must not be read)",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is a device"},
      {"larger than any save",
       [](const std::filesystem::path& p) {
         // One real byte, then the file is stretched to a single byte over the limit, which
         // reaches the size check without writing that much data.
         testsupport::TempDir::WriteBytes(p, {1});
         std::filesystem::resize_file(p, SaveFileConstants::MAX_FILE_BYTES + 1);
       },
       "is larger than"},
      {"read error", bytes(good), "Input/output error", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir d;
    const std::filesystem::path path = d / (HXHash::GetHash(kSave) + ".txt");
    c.make(path);
    // lstat describes the entry itself. With stat the /dev/zero case would record the device
    // behind the link, not the link that is to be moved.
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    engine::Log::ClearCaptured();
    // Declared outside the block so that it outlives the swapped read call: loading meets the
    // failure, while the later Save and reopening use the system's calls.
    std::unique_ptr<ObfuscatedFile> f;
    {
      engine::FileCalls calls = engine::FileCalls::System();
      if (c.readFails) calls.read = testsupport::FailingRead;
      engine::ScopedFileCalls scoped(calls);
      f = std::make_unique<ObfuscatedFile>(kSave, d.path());
    }
    EXPECT_EQ(f->loadResult(), ObfuscatedFile::LoadResult::Failed);
    EXPECT_NE(f->loadError().find(c.reason), std::string::npos) << f->loadError();
    EXPECT_TRUE(Logged(path.string(), c.reason));
    // Nothing of a failed file may leak through, not even from the read error case, whose bytes
    // hold coins 40.
    EXPECT_EQ(f->GetInt("coins", -1), -1);
    // Kept aside as it was (the very same entry, moved), before anything could overwrite it.
    ASSERT_FALSE(f->movedAsidePath().empty());
    EXPECT_TRUE(Logged(f->movedAsidePath().string()));
    struct stat aside {};
    ASSERT_EQ(::lstat(f->movedAsidePath().c_str(), &aside), 0);
    // A rename keeps the inode number and a copy would get a new one, so equality proves a move. A
    // copy would also be impossible for the FIFO and endless for /dev/zero.
    EXPECT_EQ(aside.st_ino, before.st_ino);
    f->SetInt("coins", 7);
    ASSERT_TRUE(f->Save());
    EXPECT_EQ(ObfuscatedFile(kSave, d.path()).GetInt("coins", 0), 7);
    // Looked at again after the save, to show that writing the new file did not touch the entry
    // kept aside.
    ASSERT_EQ(::lstat(f->movedAsidePath().c_str(), &aside), 0);
    EXPECT_EQ(aside.st_size, before.st_size);
  }
}

TEST_F(SaveHostileTest, ValidSavesStillLoadWhateverTheyHold) {
  // The zero and trailing-bytes rules refuse nothing the game writes: a save of zeros and
  // empty texts, and one whose last entry ends in a zero byte.
  testsupport::TempDir d;
  {
    ObfuscatedFile f(kSave, d.path());
    f.SetInt("zero", 0);
    f.SetInt("one", 0 + 1);
    f.SetString("empty", "");
    f.SetString("text", "x");
    ASSERT_TRUE(f.Save());
  }
  // The writer's scope has closed, so these values can come only from the file.
  ObfuscatedFile f(kSave, d.path());
  EXPECT_EQ(f.loadResult(), ObfuscatedFile::LoadResult::Loaded) << f.loadError();
  EXPECT_EQ(f.GetInt("one", 5), 1);
  EXPECT_EQ(f.GetString("text", ""), "x");
}

TEST_F(SaveHostileTest, AValueThatFailsItsCheckIsLoggedOnceAndTheFileIsKeptBeforeItIsRewritten) {
  testsupport::TempDir d;
  {
    ObfuscatedFile f(kSave, d.path());
    f.SetInt("coins", 40);
    f.SetInt("gems", 3);
    ASSERT_TRUE(f.Save());
  }
  // Hand-edit the masked coins: the integrity hash no longer matches.
  auto tables = SaveFileTables::Decode(testsupport::TempDir::ReadBytes(ObfuscatedFile(kSave, d.path()).filePath()));
  ASSERT_TRUE(tables);
  // Replaces the stored number under the hashed key and leaves its hash alone. Gems is not touched
  // and must still read as 3.
  tables->intValues.Set(ObfuscatedFile::HashedKey("coins"), 123456);
  const std::vector<std::uint8_t> edited = tables->Encode(0, 638000000000000000LL);
  const std::filesystem::path path = d / (HXHash::GetHash(kSave) + ".txt");
  testsupport::TempDir::WriteBytes(path, edited);

  ObfuscatedFile f(kSave, d.path());
  EXPECT_EQ(f.GetInt("coins", 0), 0) << "the result stays: the default";
  // The second read is there for the count below: a message on each read would give two lines
  // instead of one.
  EXPECT_EQ(f.GetInt("coins", 0), 0);
  EXPECT_EQ(f.GetInt("gems", 0), 3);
  int lines = 0;
  // Each line naming both the file and the key adds one, as the comparison counts as 0 or 1.
  for (const auto& line : engine::Log::Captured())
    lines += line.find(path.string()) != std::string::npos && line.find("'coins'") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(d.List().size(), 1u) << "reading alone writes nothing";

  f.SetInt("coins", 5);
  ASSERT_TRUE(f.Save());
  std::vector<std::string> names = d.List();
  ASSERT_EQ(names.size(), 2u);
  // Of the two names one is the save itself, so the other must be the copy, whichever way they
  // sort.
  const std::filesystem::path copy = d / (names[0] == path.filename() ? names[1] : names[0]);
  EXPECT_NE(copy.string().find(".before-reset-"), std::string::npos);
  // The copy must hold the edited bytes exactly; a copy taken after the save would hold coins 5.
  EXPECT_EQ(testsupport::TempDir::ReadBytes(copy), edited);
  EXPECT_TRUE(Logged(copy.string()));
  // Only the first rewrite keeps a copy.
  f.SetInt("gems", 4);
  ASSERT_TRUE(f.Save());
  EXPECT_EQ(d.List().size(), 2u);
  EXPECT_EQ(ObfuscatedFile(kSave, d.path()).GetInt("coins", 0), 5);
}

TEST_F(SaveHostileTest, IfTheCopyCannotBeMadeTheTamperedFileIsNotOverwritten) {
  testsupport::TempDir d;
  {
    ObfuscatedFile f(kSave, d.path());
    f.SetString("name", "kage");
    ASSERT_TRUE(f.Save());
  }
  const std::filesystem::path path = d / (HXHash::GetHash(kSave) + ".txt");
  auto tables = SaveFileTables::Decode(testsupport::TempDir::ReadBytes(path));
  tables->stringValues.Set(ObfuscatedFile::HashedKey("name"), "edited");
  testsupport::TempDir::WriteBytes(path, tables->Encode(0, 638000000000000000LL));
  const auto edited = testsupport::TempDir::ReadBytes(path);

  ObfuscatedFile f(kSave, d.path());
  // This read meets the failed check before SetString replaces the value.
  EXPECT_EQ(f.GetString("name", "def"), "def");
  f.SetString("name", "new");
  {
    // A full disk: neither the copy nor the save can be written.
    engine::FileCalls full = engine::FileCalls::System();
    // Every write fails until the block ends, so the copy, which has to come before the overwrite,
    // cannot be made and Save must give up.
    full.write = [](int, const void*, std::size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
    engine::ScopedFileCalls scoped(full);
    EXPECT_FALSE(f.Save());
  }
  EXPECT_TRUE(Logged(path.string(), "No space left on device"));
  EXPECT_EQ(testsupport::TempDir::ReadBytes(path), edited);
  EXPECT_EQ(d.List().size(), 1u) << "no half-made copy or temporary file stays";
  // Staying dirty is what lets the next Save try again with the new name still in memory.
  EXPECT_TRUE(f.dirty());
  EXPECT_TRUE(f.Save()) << "retried once there is room";
  // The retry makes both files: the copy of the edited save and the new save.
  EXPECT_EQ(d.List().size(), 2u);
  EXPECT_EQ(ObfuscatedFile(kSave, d.path()).GetString("name", ""), "new");
}

}  // namespace
