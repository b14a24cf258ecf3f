#pragma once
// The save store kept in an SQLite file, so progress survives across runs.
#include "platform/store.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gg {

// A Store backed by the file "save.db" in a data folder, holding a table of
// key -> integer rows, a table of the player's settings and a table of the
// best race's score at each lap crossing.
//
// Every write is on disk when write() returns: the file runs a write-ahead log
// with synchronous=FULL, so each write is one committed transaction whose log
// has been fsynced.
//
// The store never stops the game:
// - a file that is damaged, not a database, a database of some other shape,
//   or one whose header forbids reading or writing it as a save, is moved
//   aside as "save.db.corrupt-<n>" (with its -wal/-shm/-journal companions;
//   an earlier <n> is never reused), the store starts over from the rows
//   that could still be read (or zeros), and says so in one line on the
//   engine diagnostics;
// - a folder or file that cannot be opened for writing (read-only medium,
//   full disk, locked by another copy of the game) leaves the game running on
//   the values in memory: the existing save is still read when possible,
//   reads see the latest write, one diagnostic line names the cause and what
//   to do about it, and each later write and flush() try the file again;
// - a write the medium refuses later (the disk filled up) is held in memory,
//   reads see it, one diagnostic line says so, and every held write is saved
//   in one transaction, in the order the writes were made, with the next
//   write that reaches the disk again, or by flush() before the application
//   ends, which waits a bounded time for another copy of the game to let go
//   of the file and says in one line how many values could still not be
//   saved;
// - anything but a regular file under the save's name (a FIFO, a link to a
//   device) is moved aside like a damaged save, as is a file too short to be
//   a database; only a missing or empty file becomes a new save. A folder
//   under that name is left alone and the game runs on memory.
//
// A stored value outside the 32-bit range (the file was edited by hand) reads
// clamped to INT32_MIN/INT32_MAX; a stored value that is not an integer at all
// reads 0. Both are reported on the diagnostics when the file is opened.
class SqliteStore final : public Store {
public:
  // Opens "save.db" in dataDir, creating the folder and the file if missing.
  // Always returns a working store (in memory only when the medium refuses).
  // dataDir must not be empty: with no data folder, use a MemoryStore.
  static std::unique_ptr<Store> open(const std::filesystem::path& dataDir);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // The latest value written under key in this run or found in the save
  // file (another copy of the game may have saved it since); 0 for a key
  // never written.
  int32_t read(std::string_view key) override;
  // Keeps value under key, in memory at once and on disk before returning;
  // a refused write waits in memory for the next write or flush().
  void write(std::string_view key, int32_t value) override;
  // Settings live in a table "settings" of name -> integer rows beside the
  // integers, written and retried just as they are. A settings row whose
  // value is not a 32-bit integer reads empty (the game's default), said in
  // one line when the file is opened.
  std::optional<int32_t> readSetting(std::string_view name) override;
  void writeSetting(std::string_view name, int32_t value) override;
  // The best race's crossings live in a table "best_race" of crossing ->
  // score rows, written and retried just as the integers are; a row whose
  // score is not a 32-bit integer reads empty.
  std::optional<int32_t> readBestRaceLap(int crossing) override;
  void writeBestRaceLap(int crossing, int32_t score) override;
  // Saves what waits in memory, giving another copy of the game holding the
  // file up to two seconds to let go.
  bool flush() override;
  std::string_view trouble() const override { return trouble_; }

private:
  explicit SqliteStore(std::filesystem::path file);

  // The tables the save holds; a key names a row in one of them only.
  enum Table { kIntegers, kSettings, kBestRace, kTables };
  using Values = std::map<std::string, int32_t, std::less<>>;
  struct Held {
    Table table;
    std::string key;
  };

  bool attach(bool retrying);
  bool startConnection(bool retrying);
  bool prepareConnection();
  void closeConnection();
  void keepInMemoryOnly(std::string_view why, int rc);
  void takeIn(Table table, const Values& rows);
  bool isHeld(Table table, std::string_view key) const;
  void catchUp();
  std::optional<int32_t> find(Table table, std::string_view key);
  void keep(Table table, std::string_view key, int32_t value);
  int saveRow(const Held& row);
  int commitHeld();
  int saveHeld();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;                 // null when running on memory only
  sqlite3_stmt* upsert_[kTables] = {};    // each table's write statement, reused
  Values values_[kTables];
  std::vector<Held> held_;                // written this run, not yet on disk, oldest write first
  bool warnedHeld_ = false;
  std::string refusal_;                   // why the medium last refused a write
  int refusalCode_ = 0;                   // and SQLite's code for it
  std::string trouble_;                   // why saving does not work right now; empty when it does
  int64_t seenVersion_ = -1;              // the file's data version when its rows were last read
};

} // namespace gg
