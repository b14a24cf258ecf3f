// The SQLite save store on real files: durability, damaged saves, refusing
// media and hand-edited values.
#include "platform/sqlite/sqlite_store.h"
#include "tests/store/faulty_medium.h"
#include "tests/store/scratch_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace gg {
namespace {

namespace fs = std::filesystem;
using test::diagnosticsDuring;
using test::FaultyMedium;
using test::fileBytes;
using test::ScratchFolder;
using test::writeFile;

// The tests drive SqliteStore through its public calls on real files and judge it by three things:
// the values it reads, the diagnostic lines it writes, and the files it leaves in the folder. A
// typical test prepares a save.db, opens the store inside diagnosticsDuring, then closes and
// reopens it to tell what reached the file from what was only in memory. Trouble comes from
// planted bytes, from SQL run on the file, from folder permissions, from a second connection's
// lock or from FaultyMedium. Stores must be closed before their file is compared or reopened.
constexpr const char* kOurTable = "CREATE TABLE stored_integers (key TEXT PRIMARY KEY, value INTEGER);";

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on every
// run and a failure can be repeated. Different seeds keep the files of one case distinguishable.
std::string randomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = char(generator() & 0xff);
  }
  return bytes;
}

// Makes a database file by running sql on it, the way another program (or a
// player with a database editor) would.
void makeDatabase(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the test that called it carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // On success error is still null, and sqlite3_free accepts that.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Compares a file with the bytes it should hold, without printing them all.
testing::AssertionResult holds(const fs::path& file, const std::string& bytes) {
  // Checked first because fileBytes gives an empty string for a file it cannot open, which would
  // pass as an empty file.
  if (!fs::exists(file)) {
    return testing::AssertionFailure() << file << " does not exist";
  }
  const std::string actual = fileBytes(file);
  if (actual != bytes) {
    return testing::AssertionFailure() << file << " holds " << actual.size() << " other bytes than the "
                                       << bytes.size() << " expected";
  }
  return testing::AssertionSuccess();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// No lines give an empty string, so comparing the result with "" checks for silence and prints the
// unexpected lines when it fails.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) {
    all += line + "\n";
  }
  return all;
}

// --- Durability -------------------------------------------------------------

enum class ChildEnd { storeClosed, killedRightAfterWrite };

// The parameter chooses how the writing process ends; the checks on the next run are the same for
// both.
class ProgressOutlivesTheProcess : public testing::TestWithParam<ChildEnd> {};

// The game may be closed normally or killed by the system at any moment: a
// write that returned must be there on the next run either way.
TEST_P(ProgressOutlivesTheProcess, NextRunReadsWhatTheLastOneWrote) {
  ScratchFolder folder;
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::unique_ptr<Store> store = SqliteStore::open(folder.path());
    store->write("SavedScore", 120);
    store->write("SavedHighScore", 450);
    // SavedScore is written twice, so the next run must find the later value, 130, and not 120.
    store->write("SavedScore", 130);
    if (GetParam() == ChildEnd::storeClosed) {
      store.reset();
      // _exit skips the destructors of the child's copies of the test's objects. A normal return
      // would let its ScratchFolder delete the folder before the parent reads it.
      _exit(0);
    }
    // SIGKILL cannot be caught, so the store's destructor never runs and nothing can be saved on
    // the way out.
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // If the child ended in another way, the values read below would say nothing about the ending
  // under test.
  if (GetParam() == ChildEnd::storeClosed) {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writing process failed";
  } else {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writing process was not killed";
  }

  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  EXPECT_EQ(store->read("SavedScore"), 130);
  EXPECT_EQ(store->read("SavedHighScore"), 450);
  EXPECT_EQ(store->read("SavedPoints"), 0);
  EXPECT_EQ(joined(lines), "") << "a save left by an ended process is not damaged";
  EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-1"));
}

INSTANTIATE_TEST_SUITE_P(Durability, ProgressOutlivesTheProcess,
                         testing::Values(ChildEnd::storeClosed, ChildEnd::killedRightAfterWrite),
                         [](const auto& test) {
                           return test.param == ChildEnd::storeClosed ? "StoreClosed" : "KilledRightAfterWrite";
                         });

// A process that survives but loses power keeps only what was flushed: each
// write must flush before it returns, not at some later checkpoint.
TEST(SqliteStoreDurability, EveryWriteIsFlushedBeforeItReturns) {
  ScratchFolder folder;
  // Created before the store, so it is there when the file is opened and is destroyed after the
  // store has closed.
  FaultyMedium medium;
  std::unique_ptr<Store> store = SqliteStore::open(folder.path());
  for (int32_t score = 10; score <= 50; score += 10) {
    // The count is taken anew before each of the five writes, so syncs made by the open or by an
    // earlier write cannot stand in for this one's.
    const int before = medium.syncs();
    store->write("SavedScore", score);
    EXPECT_GT(medium.syncs(), before) << "write of " << score << " returned without reaching the disk";
  }
}

TEST(SqliteStoreDurability, MissingDataFolderIsCreated) {
  ScratchFolder folder;
  // Neither share nor gasgiants exists yet, so two levels have to be made.
  const fs::path dataDir = folder / "share/gasgiants";
  // The temporary store is destroyed at the end of this statement, so the save is closed before
  // the file is looked for.
  SqliteStore::open(dataDir)->write("SavedPoints", 3);
  EXPECT_TRUE(fs::is_regular_file(dataDir / "save.db"));
  EXPECT_EQ(SqliteStore::open(dataDir)->read("SavedPoints"), 3);
}

// --- Damaged saves ----------------------------------------------------------

struct BadSave {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  std::function<void(const fs::path& file)> make; // makes the bad save.db (and perhaps its companions)
};

// The cases fall into three groups: bytes that are no database, files too short to be one, and
// readable databases whose tables are not the store's. All must end the same way, moved aside
// whole with nothing carried over.
const BadSave kBadSaves[] = {
    {"RandomBytes", [](const fs::path& file) { writeFile(file, randomBytes(8192, 1)); }},
    {"RandomBytesWithCompanions",
     [](const fs::path& file) {
       // Each companion gets its own seed and size, so a log moved under the wrong name would be
       // noticed.
       writeFile(file, randomBytes(8192, 2));
       writeFile(fs::path(file.string() + "-wal"), randomBytes(4096, 3));
       writeFile(fs::path(file.string() + "-shm"), randomBytes(32768, 4));
     }},
    {"HeaderThenJunk",
     [](const fs::path& file) { writeFile(file, std::string("SQLite format 3\0", 16) + randomBytes(8176, 5)); }},
    {"TextFile", [](const fs::path& file) { writeFile(file, "SavedScore=120\nSavedHighScore=450\n"); }},
    // SQLite alone would take a file this short for an empty database and
    // write over it.
    {"OneByte", [](const fs::path& file) { writeFile(file, "x"); }},
    {"JustTheHeader", [](const fs::path& file) { writeFile(file, std::string("SQLite format 3\0", 16)); }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
       makeDatabase(file, "CREATE TABLE scores (name TEXT, points REAL);"
                          "INSERT INTO scores VALUES ('SavedScore', 99.5);");
     }},
    {"OurTableNameWithOtherColumns",
     [](const fs::path& file) {
       makeDatabase(file, "CREATE TABLE stored_integers (key TEXT, value TEXT, note TEXT);"
                          "INSERT INTO stored_integers VALUES ('SavedScore', '120', 'x');");
     }},
    {"OurTableBesideAnother",
     [](const fs::path& file) {
       // The integers table is right and holds 120, yet the extra table makes the file foreign.
       // SavedScore must therefore read 0, not 120.
       makeDatabase(file, std::string(kOurTable) + "CREATE TABLE extra (a);" +
                              "INSERT INTO stored_integers VALUES ('SavedScore', 120);");
     }},
};

class DamagedSave : public testing::TestWithParam<BadSave> {};

TEST_P(DamagedSave, IsKeptAsideAndTheGameStartsFromZeros) {
  ScratchFolder folder;
  const fs::path file = folder / "save.db";
  GetParam().make(file);
  std::map<std::string, std::string> original; // companion suffix -> bytes
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (fs::exists(file.string() + suffix)) {
      // The bytes are recorded before the open, because the open moves the files away.
      original[suffix] = fileBytes(file.string() + suffix);
    }
  }

  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  // Stops the test here when there is no line, since lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u) << joined(lines);
  EXPECT_TRUE(contains(lines[0], "moved it to save.db.corrupt-1")) << lines[0];
  EXPECT_TRUE(contains(lines[0], "starting from zeros")) << lines[0];
  for (const auto& [suffix, bytes] : original) {
    // The shared-memory file is only an index that SQLite rebuilds from the
    // log on every open, so only its move matters.
    if (suffix == "-shm") {
      EXPECT_TRUE(fs::exists(folder / "save.db.corrupt-1-shm"));
      continue;
    }
    // The suffix goes after the number: the log of the first kept save is save.db.corrupt-1-wal,
    // the name SQLite would look for beside save.db.corrupt-1.
    EXPECT_TRUE(holds(folder / ("save.db.corrupt-1" + suffix), bytes)) << "save.db" << suffix << " was not kept";
  }
  EXPECT_EQ(store->read("SavedScore"), 0);

  // The new save works like any other.
  const auto later = diagnosticsDuring([&] {
    store->write("SavedHighScore", 77);
    // The old store has to go first. The assignment alone would run open before destroying it, and
    // two stores would hold the file at once.
    store.reset();
    store = SqliteStore::open(folder.path());
  });
  EXPECT_EQ(joined(later), "");
  EXPECT_EQ(store->read("SavedHighScore"), 77);
  // Compared again after the new save has been written, closed and reopened, so that later work
  // cannot have touched the kept copy.
  EXPECT_TRUE(holds(folder / "save.db.corrupt-1", original[""])) << "the kept file changed later";
}

INSTANTIATE_TEST_SUITE_P(Corruption, DamagedSave, testing::ValuesIn(kBadSaves),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DamagedSaveNames, AnEarlierKeptFileIsNeverOverwritten) {
  ScratchFolder folder;
  writeFile(folder / "save.db.corrupt-1", "first");
  // Number 2 has only a log and no main file, yet it counts as taken. A save moved to number 2
  // would end up beside a log that is not its own, so the next free number is 3.
  writeFile(folder / "save.db.corrupt-2-wal", "log of the second");
  const std::string third = randomBytes(4096, 6);
  writeFile(folder / "save.db", third);

  const auto lines = diagnosticsDuring([&] { SqliteStore::open(folder.path()); });
  ASSERT_EQ(lines.size(), 1u) << joined(lines);
  EXPECT_TRUE(contains(lines[0], "save.db.corrupt-3")) << lines[0];
  EXPECT_EQ(fileBytes(folder / "save.db.corrupt-1"), "first");
  EXPECT_EQ(fileBytes(folder / "save.db.corrupt-2-wal"), "log of the second");
  EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-2"));
  EXPECT_TRUE(holds(folder / "save.db.corrupt-3", third));
}

// A save of ours with one damaged page: what can still be read is carried into
// the new save, and nothing read back is invented.
TEST(DamagedSaveRescue, RowsStillReadableAreKept) {
  ScratchFolder folder;
  std::map<std::string, int32_t> written;
  {
    std::unique_ptr<Store> store = SqliteStore::open(folder.path());
    for (int i = 0; i < 400; ++i) {
      const std::string key = "player-progress-entry-" + std::to_string(1000 + i);
      // The values run from 1 to 2794 and are never 0, so a 0 read back later can only mean a lost
      // row.
      written[key] = 7 * i + 1;
      store->write(key, 7 * i + 1);
    }
  }
  const fs::path file = folder / "save.db";
  std::string bytes = fileBytes(file);
  // With at least 16384 bytes, overwriting the last 4096 leaves most of the file intact for the
  // rescue to read.
  ASSERT_GE(bytes.size(), 4u * 4096) << "the save is too small for this test";
  bytes.replace(bytes.size() - 4096, 4096, randomBytes(4096, 7));
  writeFile(file, bytes);

  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  // Only a lower limit, since a rescue may have more than one thing to report.
  ASSERT_GE(lines.size(), 1u);
  EXPECT_TRUE(contains(lines[0], "moved it to save.db.corrupt-1")) << lines[0];
  EXPECT_TRUE(contains(lines[0], "keeping the")) << lines[0];
  EXPECT_TRUE(holds(folder / "save.db.corrupt-1", bytes));

  int kept = 0;
  for (const auto& [key, value] : written) {
    const int32_t read = store->read(key);
    // A row may be lost, but a value that is neither the written one nor 0 would be made up from
    // damaged data.
    EXPECT_TRUE(read == value || read == 0) << key << " reads " << read << ", never written";
    kept += read == value ? 1 : 0;
  }
  EXPECT_GT(kept, 0);
  EXPECT_EQ(store->read("player-progress-entry-1000"), 1) << "the first row lies far from the damaged page";

  // What was kept is in the new save file, not only in memory.
  store.reset();
  // The reset before this destroys the store and its memory, so the second count comes from the
  // file. It must equal the first: a rescued row held only in memory would be gone now.
  store = SqliteStore::open(folder.path());
  int keptAfterReopen = 0;
  for (const auto& [key, value] : written) {
    keptAfterReopen += store->read(key) == value ? 1 : 0;
  }
  EXPECT_EQ(keptAfterReopen, kept);
}

// --- Hand-edited values -----------------------------------------------------

TEST(EditedValues, OutOfRangeClampsAndNonIntegersReadZero) {
  ScratchFolder folder;
  // Three rows fit 32 bits, two of them exactly at the limits. Two integers lie outside, and four
  // rows hold text, a fraction, NULL and a blob.
  makeDatabase(folder / "save.db", std::string(kOurTable) +
                                       "INSERT INTO stored_integers VALUES"
                                       " ('huge', 5000000000), ('tiny', -5000000000),"
                                       " ('top', 2147483647), ('bottom', -2147483648), ('fine', 41),"
                                       " ('words', 'lots'), ('half', 2.5), ('nothing', NULL), ('bytes', x'01');");

  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  // Integers that are too large or small go to the nearest limit, so 5000000000 reads 2147483647.
  // Other types read 0 with no attempt to convert, so 2.5 does not become 2.
  const std::map<std::string, int32_t> expected = {
      {"huge", std::numeric_limits<int32_t>::max()},
      {"tiny", std::numeric_limits<int32_t>::min()},
      {"top", 2147483647},
      {"bottom", std::numeric_limits<int32_t>::min()},
      {"fine", 41},
      {"words", 0},
      {"half", 0},
      {"nothing", 0},
      {"bytes", 0},
  };
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(store->read(key), value) << key;
  }
  // The line counts the odd rows and names a few, however many there are.
  ASSERT_EQ(lines.size(), 1u) << joined(lines);
  // The six are huge, tiny, words, half, nothing and bytes. Three are named, which leaves "3
  // more"; top and bottom sit on the limits and are not counted.
  EXPECT_TRUE(contains(lines[0], "holds 6 values that are not 32-bit integers (\"huge\", \"tiny\", \"words\" and 3 more)"))
      << lines[0];
  EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-1")) << "a readable save is not damaged";

  store->write("huge", 12);
  store.reset();
  // The write mended only huge. Five odd rows are still in the file, so this open is captured too
  // and its lines are ignored.
  diagnosticsDuring([&] { EXPECT_EQ(SqliteStore::open(folder.path())->read("huge"), 12); });
}

// --- Media that refuse ------------------------------------------------------

// Checks the behaviour every refusing medium shares: one line, then the game
// runs on memory with reads seeing the latest write, and no more lines.
void expectRunsOnMemory(Store& store, const std::vector<std::string>& openLines) {
  // Guards openLines[0] below. A failure leaves only this helper, not the calling test.
  ASSERT_EQ(openLines.size(), 1u) << joined(openLines);
  EXPECT_TRUE(contains(openLines[0], "cannot save to")) << openLines[0];
  const auto later = diagnosticsDuring([&] {
    store.write("SavedScore", 10);
    store.write("SavedScore", 20);
    store.write("SavedPointsTom", 5);
  });
  EXPECT_EQ(joined(later), "") << "the refusal was already reported";
  // The helper overwrites SavedScore, so a test that wants to see the value from the file must
  // read it before calling here.
  EXPECT_EQ(store.read("SavedScore"), 20);
  EXPECT_EQ(store.read("SavedPointsTom"), 5);
  // Holds only if the caller's save has no SavedHighScore of its own.
  EXPECT_EQ(store.read("SavedHighScore"), 0);
}

struct UnusableFolder {
  const char* name;
  std::function<fs::path(const ScratchFolder&)> make; // returns the data folder to open
};

const UnusableFolder kUnusableFolders[] = {
    {"FolderIsARegularFile",
     [](const ScratchFolder& scratch) {
       // A regular file stands where the data folder should be, so it can be neither created nor
       // entered.
       writeFile(scratch / "gasgiants", "");
       return scratch / "gasgiants";
     }},
    {"FolderInsideARegularFile",
     [](const ScratchFolder& scratch) {
       writeFile(scratch / "share", "");
       return scratch / "share/gasgiants";
     }},
    {"SaveFileIsAFolder",
     [](const ScratchFolder& scratch) {
       // The data folder itself is fine here; the name save.db is taken by a folder, so no
       // database file can be opened there.
       fs::create_directories(scratch / "gasgiants/save.db");
       return scratch / "gasgiants";
     }},
    {"FolderInsideProc", [](const ScratchFolder&) { return fs::path("/proc/gasgiants-test/data"); }},
};

class FolderThatCannotHoldASave : public testing::TestWithParam<UnusableFolder> {};

TEST_P(FolderThatCannotHoldASave, GameRunsOnMemory) {
  ScratchFolder scratch;
  const fs::path dataDir = GetParam().make(scratch);
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(dataDir); });
  // Even with nowhere to save, open must return a store, and the next line dereferences it.
  ASSERT_NE(store, nullptr);
  expectRunsOnMemory(*store, lines);
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, FolderThatCannotHoldASave, testing::ValuesIn(kUnusableFolders),
                         [](const auto& test) { return std::string(test.param.name); });

// Permissions only stop someone who is not root.
TEST(ReadOnlyFolder, WithoutWritePermissionGameRunsOnMemory) {
  // The effective user decides, because that is what the kernel checks on file access.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes through chmod 0500; the faulty-medium tests cover this case as root";
  }
  ScratchFolder scratch;
  fs::create_directories(scratch / "gasgiants");
  // 0500 lets the owner list and enter the folder but not create files in it.
  chmod((scratch / "gasgiants").c_str(), 0500);
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(scratch / "gasgiants"); });
  expectRunsOnMemory(*store, lines);
  // Removing entries from a folder needs write permission on it, so it is given back before
  // ScratchFolder deletes the tree.
  chmod((scratch / "gasgiants").c_str(), 0700);
}

TEST(ReadOnlyMedium, ExistingProgressIsStillReadAndLeftAlone) {
  ScratchFolder folder;
  {
    std::unique_ptr<Store> store = SqliteStore::open(folder.path());
    store->write("SavedScore", 300);
    store->write("SavedPointsKim", 4);
  }
  // Taken after the block above has closed the store, so these are the finished bytes of the save.
  const std::string before = fileBytes(folder / "save.db");
  {
    // The inner block ends the read-only state together with the store, so the checks after it
    // work on an ordinary medium.
    FaultyMedium medium;
    medium.beReadOnly(true);
    std::unique_ptr<Store> store;
    const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
    EXPECT_EQ(store->read("SavedScore"), 300);
    EXPECT_EQ(store->read("SavedPointsKim"), 4);
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_TRUE(contains(lines[0], "kept in memory until saving works again; make the data folder writable")) << lines[0];
    // The new 9 is visible to this run at once, but must not reach the file.
    store->write("SavedPointsKim", 9);
    EXPECT_EQ(store->read("SavedPointsKim"), 9);
  }
  EXPECT_TRUE(holds(folder / "save.db", before));
  EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-1"));
  // The last value that reached the file is 4; the 9 was lost with the store that held it in
  // memory.
  EXPECT_EQ(SqliteStore::open(folder.path())->read("SavedPointsKim"), 4);
}

// Another copy of the game holding the file is no reason to think it damaged.
TEST(LockedSave, IsReadAndLeftAloneWhileTheGameRunsOnMemory) {
  ScratchFolder folder;
  makeDatabase(folder / "save.db", std::string(kOurTable) + "INSERT INTO stored_integers VALUES ('SavedScore', 55);");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &other), SQLITE_OK);
  // This connection keeps SQLite's exclusive lock until the COMMIT below, so the store meets a
  // locked file both when it opens and when it writes.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  // Read before expectRunsOnMemory, which replaces the 55 in memory with 10 and then 20.
  EXPECT_EQ(store->read("SavedScore"), 55);
  expectRunsOnMemory(*store, lines);
  EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-1"));

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.reset();
  // The lock was already gone when the store closed, and the file must still say 55: the values
  // written in memory are not pushed into the other copy's save on the way out.
  EXPECT_EQ(SqliteStore::open(folder.path())->read("SavedScore"), 55);
}

TEST(ReadOnlyMedium, NoSaveYetStartsFromZeros) {
  ScratchFolder folder;
  FaultyMedium medium;
  // Set before the open, so the store never gets a chance to create its file.
  medium.beReadOnly(true);
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  expectRunsOnMemory(*store, lines);
  // The refusal must leave no save.db behind, not even an empty one.
  EXPECT_FALSE(fs::exists(folder / "save.db"));
}

TEST(FullDisk, FromTheStartGameRunsOnMemory) {
  ScratchFolder folder;
  FaultyMedium medium;
  medium.refuseWrites(true);
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  expectRunsOnMemory(*store, lines);
}

// The disk fills up during a run and is freed later: the game never notices,
// one line is written, and the next write that reaches the disk saves
// everything written meanwhile.
TEST(FullDisk, DuringARunWritesWaitInMemoryAndCatchUp) {
  ScratchFolder folder;
  {
    FaultyMedium medium;
    std::unique_ptr<Store> store = SqliteStore::open(folder.path());
    // This write succeeds, so the refusal that follows hits a store already working on its file,
    // unlike one refused from the start.
    store->write("SavedScore", 10);

    medium.refuseWrites(true);
    const auto full = diagnosticsDuring([&] {
      store->write("SavedScore", 20);
      store->write("SavedHighScore", 20);
      store->write("SavedPoints", 1);
    });
    // Three writes are refused and one line is written: the report belongs to the trouble, not to
    // each write.
    ASSERT_EQ(full.size(), 1u) << joined(full);
    EXPECT_TRUE(contains(full[0], "until saving works again")) << full[0];
    EXPECT_EQ(store->read("SavedScore"), 20);
    EXPECT_EQ(store->read("SavedHighScore"), 20);

    medium.refuseWrites(false);
    // The key is a new one, so the earlier three can only reach the file if this write carries
    // along everything that was waiting. Recovery is silent.
    const auto freed = diagnosticsDuring([&] { store->write("SavedPointsDon", 2); });
    EXPECT_EQ(joined(freed), "");
  }
  // The block has closed the store and ended the faults. The values 20, 20 and 1 come from the
  // refused writes and 2 from the one that got through; a store that dropped refused writes would
  // give 10, 0 and 0.
  std::unique_ptr<Store> store = SqliteStore::open(folder.path());
  EXPECT_EQ(store->read("SavedScore"), 20);
  EXPECT_EQ(store->read("SavedHighScore"), 20);
  EXPECT_EQ(store->read("SavedPoints"), 1);
  EXPECT_EQ(store->read("SavedPointsDon"), 2);
}

} // namespace
} // namespace gg
