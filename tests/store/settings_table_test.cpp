// The save file's tables beside the game's integers, the player's settings
// and the best race's score at each lap crossing: as durable as the
// integers, forgiving of damaged rows, and a save from before them opens as
// it always did.
#include "platform/sqlite/sqlite_store.h"
#include "tests/store/faulty_medium.h"
#include "tests/store/scratch_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace gg {
namespace {

namespace fs = std::filesystem;
using test::diagnosticsDuring;
using test::ScratchFolder;

// Each test plants or writes a save.db in a scratch folder of its own, opens it through
// SqliteStore and checks what the store reads back and which files are left. runSql reaches the
// same file through a plain sqlite3 connection, which is how older layouts, damaged rows and
// tables of another shape get there. It closes its connection before it returns, and the tests
// call it only while no store is open on that folder. Where the number of diagnostic lines
// matters, diagnosticsDuring wraps the open, since the complaints about a file come from there.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The length is given because the constructor from a plain literal stops at the first zero byte
// and would make an empty string. One zero byte and the eleven letters of musicVolume make 12.
const std::string kZeroThenMusic("\0musicVolume", 12);

// The same names are used as integer and as setting with different values, so a store that kept
// both in one key space would return the wrong one. SavedScore must stay 12 as an integer and 3 as
// a setting.
TEST(SettingsTable, SettingsOutliveTheRunAndLeaveTheIntegersAlone) {
  ScratchFolder folder;
  {
    std::unique_ptr<Store> store = SqliteStore::open(folder.path());
    store->write("SavedScore", 12);
    store->writeSetting("musicVolume", 40);
    store->writeSetting("SavedScore", 3); // a setting never reaches the integer of that name
    // Nor does any integer key reach a setting, whatever bytes it holds.
    store->write(kZeroThenMusic, 9);
    // A lone zero byte is the edge of the case above: no letters follow it, and it must still be
    // an integer key like any other.
    store->write(std::string(1, '\0'), 8);
    EXPECT_EQ(store->readSetting("musicVolume"), 40);
    EXPECT_EQ(store->readSetting("captions"), std::nullopt);
  }
  // The first store was destroyed at the end of the block, so what is read from here on comes from
  // the file.
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(store->read("SavedScore"), 12);
  EXPECT_EQ(store->readSetting("SavedScore"), 3);
  EXPECT_EQ(store->readSetting("musicVolume"), 40);
  // An integer never written reads 0, while an absent setting reads nullopt. The 40 stored as a
  // setting must not show through here.
  EXPECT_EQ(store->read("musicVolume"), 0);
  EXPECT_EQ(store->read(kZeroThenMusic), 9);
  EXPECT_EQ(store->read(std::string(1, '\0')), 8);
  EXPECT_EQ(store->readSetting(""), std::nullopt);
}

TEST(SettingsTable, ASaveFromBeforeSettingsIsKeptAndGainsTheTable) {
  ScratchFolder folder;
  runSql(folder / "save.db", "CREATE TABLE stored_integers (key TEXT PRIMARY KEY, value INTEGER);"
                             "INSERT INTO stored_integers VALUES ('SavedHighScore', 77);");
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  // The message is built only when the expectation fails, so front() is never called on an empty
  // vector.
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_EQ(store->read("SavedHighScore"), 77);
  store->writeSetting("haptics", 0);
  store.reset();
  EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-1"));
  // A stored 0 must come back as 0 and not as nullopt, or a setting switched off would look like
  // one never chosen.
  EXPECT_EQ(SqliteStore::open(folder.path())->readSetting("haptics"), 0);
}

TEST(SettingsTable, DamagedRowsReadEmptyWithOneLine) {
  ScratchFolder folder;
  { SqliteStore::open(folder.path())->write("SavedPoints", 5); }
  // The insert relies on the settings table that the first open created. Of the four rows only
  // captions is sound: the others hold text, a number above 2147483647 and NULL.
  runSql(folder / "save.db", "INSERT INTO settings VALUES ('musicVolume', 'loud'), ('captions', 1),"
                             " ('effectsVolume', 9000000000), ('largerText', NULL);");
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  ASSERT_EQ(lines.size(), 1u);
  for (const char* damaged : {"\"musicVolume\"", "\"effectsVolume\"", "\"largerText\""})
    EXPECT_NE(lines[0].find(damaged), std::string::npos) << lines[0];
  // A sound row beside damaged ones must be neither blamed nor lost.
  EXPECT_EQ(lines[0].find("captions"), std::string::npos) << lines[0];
  EXPECT_EQ(store->readSetting("musicVolume"), std::nullopt);
  EXPECT_EQ(store->readSetting("effectsVolume"), std::nullopt);
  EXPECT_EQ(store->readSetting("captions"), 1);
  EXPECT_EQ(store->read("SavedPoints"), 5);
  EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-1")) << "a damaged setting is no damaged save";
  // Changing a damaged setting mends its row.
  store->writeSetting("musicVolume", 70);
  store.reset();
  EXPECT_EQ(SqliteStore::open(folder.path())->readSetting("musicVolume"), 70);
}

TEST(SettingsTable, ASettingsTableOfAnotherShapeIsNoSaveOfOurs) {
  ScratchFolder folder;
  // The integers table has the accepted shape, so the settings table alone, with its text values
  // and third column, must get the whole file moved aside.
  runSql(folder / "save.db", "CREATE TABLE stored_integers (key TEXT PRIMARY KEY, value INTEGER);"
                             "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT, extra);"
                             "INSERT INTO stored_integers VALUES ('SavedScore', 4);");
  diagnosticsDuring([&] { SqliteStore::open(folder.path()); });
  EXPECT_TRUE(fs::exists(folder / "save.db.corrupt-1"));
}

// --- The best race ------------------------------------------------------------

TEST(BestRaceTable, CrossingsOutliveTheRunApartFromTheIntegersAndSettings) {
  ScratchFolder folder;
  {
    std::unique_ptr<Store> store = SqliteStore::open(folder.path());
    store->write("SavedHighScore", 410);
    store->writeSetting("captions", 1);
    store->writeBestRaceLap(1, 10);
    store->writeBestRaceLap(11, 410);
    // The second write for lap 11 replaces the first, so 420 is expected below and not 410.
    store->writeBestRaceLap(11, 420); // a later best race's
  }
  std::unique_ptr<Store> store;
  const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(store->readBestRaceLap(1), 10);
  EXPECT_EQ(store->readBestRaceLap(11), 420);
  // Laps 1 and 11 are stored and lap 2 is not: a gap reads as nullopt, not as 0 or a neighbour's
  // score.
  EXPECT_EQ(store->readBestRaceLap(2), std::nullopt);
  EXPECT_EQ(store->read("SavedHighScore"), 410);
  EXPECT_EQ(store->readSetting("captions"), 1);
  EXPECT_EQ(store->read("1"), 0) << "a crossing is no integer of the game";
}

// Saves of each earlier shape: the integers alone, and with the settings.
TEST(BestRaceTable, AnOlderSaveOpensAsBeforeAndGainsTheTable) {
  for (const char* older : {"", "CREATE TABLE settings (name TEXT PRIMARY KEY, value INTEGER);"
                                "INSERT INTO settings VALUES ('haptics', 0);"}) {
    SCOPED_TRACE(older);
    // Made inside the loop, so the second layout does not meet the save or the kept files of the
    // first.
    ScratchFolder folder;
    runSql(folder / "save.db", std::string("CREATE TABLE stored_integers (key TEXT PRIMARY KEY, value INTEGER);"
                                           "INSERT INTO stored_integers VALUES ('SavedHighScore', 77);") +
                                   older);
    std::unique_ptr<Store> store;
    const auto lines = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(store->read("SavedHighScore"), 77);
    EXPECT_EQ(store->readBestRaceLap(3), std::nullopt);
    store->writeBestRaceLap(3, 30);
    store.reset();
    EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-1"));
    EXPECT_EQ(SqliteStore::open(folder.path())->readBestRaceLap(3), 30);
  }
}

TEST(BestRaceTable, DamagedRowsReadEmptyAndATableOfAnotherShapeIsNoSaveOfOurs) {
  ScratchFolder folder;
  { SqliteStore::open(folder.path())->writeBestRaceLap(1, 10); }
  runSql(folder / "save.db", "INSERT INTO best_race VALUES (2, 'lots'), (3, 30);");
  std::unique_ptr<Store> store = SqliteStore::open(folder.path());
  EXPECT_EQ(store->readBestRaceLap(2), std::nullopt);
  EXPECT_EQ(store->readBestRaceLap(3), 30);
  store.reset();
  EXPECT_FALSE(fs::exists(folder / "save.db.corrupt-1"));

  // A second folder is needed because the check above wants no kept file and the one below wants
  // one.
  ScratchFolder other;
  // Integers and settings are as the store accepts them here, which leaves best_race as the reason
  // for the move.
  runSql(other / "save.db", "CREATE TABLE stored_integers (key TEXT PRIMARY KEY, value INTEGER);"
                            "CREATE TABLE settings (name TEXT PRIMARY KEY, value INTEGER);"
                            "CREATE TABLE best_race (lap TEXT, score REAL);");
  diagnosticsDuring([&] { SqliteStore::open(other.path()); });
  EXPECT_TRUE(fs::exists(other / "save.db.corrupt-1"));
}

} // namespace
} // namespace gg
