// The save store against what other programs leave in its way: a copy of
// the game holding the file, a FIFO or device under the save's name, a
// damaged file whose report runs over several lines.
#include "platform/sqlite/sqlite_store.h"
#include "tests/store/scratch_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace gg {
namespace {

namespace fs = std::filesystem;
using test::diagnosticsDuring;
using test::fileBytes;
using test::ScratchFolder;
using test::writeFile;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Another copy of the game in the middle of a write: a second connection
// holding the save's write lock until release().
class OtherCopy {
public:
  explicit OtherCopy(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherCopy() {
    release();
    sqlite3_close(db_);
  }
  void release() {
    if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    held_ = false;
  }

private:
  sqlite3* db_ = nullptr;
  bool held_ = true;
};

// The game's last write meets the lock; whether the value reaches the disk
// depends only on whether the other copy lets go within the closing wait,
// and the flush says which.
struct LockCase {
  const char* name;
  int releaseAfterMs; // -1: held past the closing wait
  bool saved;
};

class LockedLastWrite : public testing::TestWithParam<LockCase> {};

TEST_P(LockedLastWrite, IsRetriedAndAnyLossIsSaid) {
  ScratchFolder folder;
  std::unique_ptr<Store> store = SqliteStore::open(folder.path());
  store->write("SavedScore", 10);
  OtherCopy other(folder / "save.db");

  const auto refused = diagnosticsDuring([&] { store->write("SavedHighScore", 900); });
  ASSERT_EQ(refused.size(), 1u) << joined(refused);
  EXPECT_TRUE(contains(refused[0], "locked")) << refused[0];
  EXPECT_EQ(store->read("SavedHighScore"), 900);

  std::thread letGo;
  if (GetParam().releaseAfterMs >= 0)
    letGo = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().releaseAfterMs));
      other.release();
    });
  bool flushed = false;
  const auto closing = diagnosticsDuring([&] { flushed = store->flush(); });
  if (letGo.joinable()) letGo.join();
  other.release();
  EXPECT_EQ(flushed, GetParam().saved);
  if (GetParam().saved) {
    EXPECT_EQ(joined(closing), "");
  } else {
    ASSERT_EQ(closing.size(), 1u) << joined(closing);
    EXPECT_TRUE(contains(closing[0], "could not save 1 value(s)")) << closing[0];
    EXPECT_TRUE(contains(closing[0], "close any other copy of the game")) << closing[0];
  }
  store.reset();
  EXPECT_EQ(SqliteStore::open(folder.path())->read("SavedHighScore"), GetParam().saved ? 900 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lock, LockedLastWrite,
                         testing::Values(LockCase{"LetGoSoon", 300, true}, LockCase{"HeldOn", -1, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The next write carries the refused one with it once the lock is gone.
TEST(LockedWrite, TheNextWriteSavesItToo) {
  ScratchFolder folder;
  {
    std::unique_ptr<Store> store = SqliteStore::open(folder.path());
    {
      OtherCopy other(folder / "save.db");
      diagnosticsDuring([&] { store->write("SavedPointsKim", 3); });
    }
    store->write("SavedPointsDon", 4);
    EXPECT_TRUE(store->flush());
  }
  std::unique_ptr<Store> store = SqliteStore::open(folder.path());
  EXPECT_EQ(store->read("SavedPointsKim"), 3);
  EXPECT_EQ(store->read("SavedPointsDon"), 4);
}

// Two copies of the game on one save, each writing its own keys as fast as
// it can: a copy that ends with a successful flush has every value on disk.
TEST(TwoCopies, NeverLoseAnAcknowledgedWrite) {
  ScratchFolder folder;
  SqliteStore::open(folder.path()); // both find the save made
  constexpr int kWrites = 150;
  pid_t children[2];
  for (int copy = 0; copy < 2; ++copy) {
    children[copy] = fork();
    ASSERT_NE(children[copy], -1);
    if (children[copy] == 0) {
      std::unique_ptr<Store> store = SqliteStore::open(folder.path());
      for (int i = 0; i < kWrites; ++i) store->write("copy" + std::to_string(copy) + "-" + std::to_string(i % 10), i);
      _exit(store->flush() ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy could not save its progress";
  }
  std::unique_ptr<Store> store = SqliteStore::open(folder.path());
  for (int copy = 0; copy < 2; ++copy)
    for (int key = 0; key < 10; ++key)
      EXPECT_EQ(store->read("copy" + std::to_string(copy) + "-" + std::to_string(key)), kWrites - 10 + key);
}

// A copy of the game reads what another copy saved after it started, so its
// next save builds on that rather than on what it found at start-up.
TEST(TwoCopies, EachReadsWhatTheOtherSaved) {
  ScratchFolder folder;
  std::unique_ptr<Store> first = SqliteStore::open(folder.path());
  std::unique_ptr<Store> second = SqliteStore::open(folder.path());
  first->write("SavedHighScore", 500);
  EXPECT_EQ(second->read("SavedHighScore"), 500);
  second->write("SavedHighScore", 650);
  first->write("SavedScore", 1);
  EXPECT_EQ(first->read("SavedHighScore"), 650);
  EXPECT_EQ(second->read("SavedScore"), 1);
}

// Opening any of these would hang or read forever; each is moved aside and
// a new save starts beside it.
struct OddFile {
  const char* name;
  const char* suffix; // which of the save's names it takes
  void (*make)(const fs::path& at);
};

const OddFile kOddFiles[] = {
    {"Fifo", "", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    {"FifoAsTheLog", "-wal", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    {"LinkToADevice", "", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
};

class OddFileInPlace : public testing::TestWithParam<OddFile> {};

TEST_P(OddFileInPlace, IsKeptAsideAndTheGameSaves) {
  ScratchFolder folder;
  if (*GetParam().suffix) writeFile(folder / "save.db", "");
  GetParam().make(folder / ("save.db" + std::string(GetParam().suffix)));
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  ASSERT_EQ(lines.size(), 1u) << joined(lines);
  EXPECT_TRUE(contains(lines[0], "is not a regular file")) << lines[0];
  EXPECT_TRUE(contains(lines[0], "moved it to save.db.corrupt-1")) << lines[0];
  EXPECT_TRUE(fs::exists(fs::symlink_status(folder / ("save.db.corrupt-1" + std::string(GetParam().suffix)))));
  store->write("SavedScore", 5);
  EXPECT_TRUE(store->flush());
  store.reset();
  EXPECT_EQ(SqliteStore::open(folder.path())->read("SavedScore"), 5);
}

INSTANTIATE_TEST_SUITE_P(Odd, OddFileInPlace, testing::ValuesIn(kOddFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// A page broken so that SQLite's integrity report runs over several lines:
// the player still reads one line.
TEST(DamageReport, IsOneLine) {
  ScratchFolder folder;
  const fs::path file = folder / "save.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string sql = "PRAGMA page_size = 4096; CREATE TABLE stored_integers (key TEXT PRIMARY KEY, value INTEGER);";
    for (int i = 0; i < 300; ++i) sql += "INSERT INTO stored_integers VALUES ('SavedKey" + std::to_string(1000 + i) + "', 1);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  std::string bytes = fileBytes(file);
  ASSERT_GT(bytes.size(), 3 * 4096u + 104);
  bytes.replace(3 * 4096 + 100, 4, "\xff\xff\xff\xff");
  writeFile(file, bytes);
  {
    // The fixture only shows the fault if SQLite's report is several lines.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    const std::string first = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    sqlite3_close(db);
    ASSERT_TRUE(contains(first, "\n")) << "the broken page no longer gives a report of several lines: " << first;
  }
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  ASSERT_EQ(lines.size(), 1u) << joined(lines);
  EXPECT_TRUE(contains(lines[0], "is damaged")) << lines[0];
  EXPECT_TRUE(contains(lines[0], "moved it to save.db.corrupt-1")) << lines[0];
}

} // namespace
} // namespace gg
