#include "platform/sqlite/sqlite_store.h"

#include "platform/diagnostics.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace gg {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "save.db";
constexpr const char* kSetUp =
    // A write-ahead log commits with one fsync of the log; synchronous=FULL
    // makes that fsync part of every commit, so a write is on disk when it
    // returns. If the medium cannot hold a log, SQLite keeps a rollback
    // journal, which synchronous=FULL makes just as durable.
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = FULL;"
    // On Apple systems fsync() stops at the drive's cache; these ask for the
    // real flush there and do nothing elsewhere.
    "PRAGMA fullfsync = ON;"
    "PRAGMA checkpoint_fullfsync = ON;"
    // The save is a few pages, and the log grows by a page or two a write
    // until it is copied back into the file: a short log, cut back to 32 KiB
    // after each copy, keeps it from filling a nearly full disk by itself.
    "PRAGMA wal_autocheckpoint = 8;"
    "PRAGMA journal_size_limit = 32768;"
    "CREATE TABLE IF NOT EXISTS stored_integers (key TEXT PRIMARY KEY, value INTEGER);"
    "CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value INTEGER);"
    "CREATE TABLE IF NOT EXISTS best_race (crossing TEXT PRIMARY KEY, score INTEGER);";
constexpr const char* kSelectAll = "SELECT key, value FROM stored_integers";
constexpr const char* kSelectSettings = "SELECT name, value FROM settings";
constexpr const char* kSelectBestRace = "SELECT crossing, score FROM best_race";
// Each table's write, in the order of the store's tables.
constexpr const char* kUpserts[] = {
    "INSERT INTO stored_integers (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "INSERT INTO settings (name, value) VALUES (?1, ?2) ON CONFLICT (name) DO UPDATE SET value = excluded.value",
    "INSERT INTO best_race (crossing, score) VALUES (?1, ?2) ON CONFLICT (crossing) DO UPDATE SET score = excluded.score",
};
// Files SQLite keeps beside the save file; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// Another copy of the game may hold the file for a moment; a write waits
// that long at most, so a frame is never held up for long. Opening the save
// at start-up, and the last try before the application ends, can wait
// longer.
constexpr int kBusyTimeoutMs = 100;
constexpr int kOpeningBusyTimeoutMs = 1000;
constexpr int kClosingWaitMs = 2000;
// The smallest database SQLite writes: one page.
constexpr std::uintmax_t kSmallestDatabase = 512;
constexpr char kDatabaseHeader[] = "SQLite format 3"; // and its terminating zero: 16 bytes
// A damaged save larger than this is not copied into memory to rescue its rows.
constexpr std::uintmax_t kLargestRescue = std::uintmax_t(64) << 20;
// Far more damaged saves than one player will ever collect.
constexpr int kMaxAsideNames = 10000;

using Values = std::map<std::string, int32_t, std::less<>>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Statement(raw, &sqlite3_finalize);
}

std::string columnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text == nullptr ? std::string() : std::string(text, size_t(sqlite3_column_bytes(row, column)));
}

// What opening the save file found.
enum class Verdict {
  usable,      // our table, or an empty database
  bad,         // damaged, not a database, or another program's database
  unavailable, // the medium refuses: read-only, full, locked, unreadable
};

// Only damage is a reason to move the file aside; any other failure (a lock,
// an I/O error, a read-only medium) says nothing against the file itself. A
// plain error while reading a file that opened is the file's own: its header
// names a format SQLite does not know.
Verdict verdictFor(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ? Verdict::bad
                                                                                          : Verdict::unavailable;
}

struct Inspection {
  Verdict verdict;
  std::string why; // for a bad file, how it is bad: "is damaged (...)"
  bool ourTable = false; // the rows of a damaged file may still be readable
  int rc = SQLITE_OK;    // for an unavailable file, SQLite's code for the refusal
};

Inspection failure(sqlite3* db, int rc, bool ourTable = false) {
  const Verdict verdict = verdictFor(rc);
  const std::string message = db == nullptr ? sqlite3_errstr(rc) : sqlite3_errmsg(db);
  return {verdict, verdict == Verdict::bad ? "is damaged (" + message + ")" : message, ourTable, rc};
}

// What the player can do about a refusal, and the few words the game shows
// for it; one row per kind of cause.
struct Cause {
  std::initializer_list<int> codes; // SQLite's primary codes for it
  const char* trouble;
  const char* hint;
};

const Cause kCauses[] = {
    {{SQLITE_FULL}, "the disk is full", "free some disk space to keep progress"},
    {{SQLITE_BUSY, SQLITE_LOCKED}, "another copy of the game holds the save",
     "close any other copy of the game to keep progress"},
    {{SQLITE_READONLY, SQLITE_CANTOPEN, SQLITE_PERM, SQLITE_AUTH}, "the save cannot be written",
     "make the data folder writable, or play with --data-dir pointing elsewhere, to keep progress"},
};
// Anything else: an I/O error, which a file-size limit gives as well.
const Cause kOtherCause = {{}, "the disk refused a write",
                           "free some disk space, lift any file-size limit (ulimit -f), or play with --data-dir "
                           "pointing elsewhere, to keep progress"};

const Cause& causeOf(int rc) {
  for (const Cause& cause : kCauses)
    for (const int code : cause.codes)
      if ((rc & 0xff) == code) return cause;
  return kOtherCause;
}

bool hasColumns(sqlite3* db, const char* query, const std::vector<std::string>& want) {
  int rc = SQLITE_OK;
  Statement columns = prepare(db, query, rc);
  if (rc != SQLITE_OK) {
    return false;
  }
  std::vector<std::string> found;
  while (sqlite3_step(columns.get()) == SQLITE_ROW) {
    found.push_back(columnText(columns.get(), 0) + " " + columnText(columns.get(), 1) + " " +
                    columnText(columns.get(), 2));
  }
  return found == want;
}

bool hasOurColumns(sqlite3* db) {
  return hasColumns(db, "SELECT name, type, pk FROM pragma_table_info('stored_integers') ORDER BY cid",
                    {"key TEXT 1", "value INTEGER 0"});
}

bool hasBestRaceColumns(sqlite3* db) {
  return hasColumns(db, "SELECT name, type, pk FROM pragma_table_info('best_race') ORDER BY cid",
                    {"crossing TEXT 1", "score INTEGER 0"});
}

bool hasSettingsColumns(sqlite3* db) {
  return hasColumns(db, "SELECT name, type, pk FROM pragma_table_info('settings') ORDER BY cid",
                    {"name TEXT 1", "value INTEGER 0"});
}

// Whether the connection's schema is one of ours: rc is SQLITE_DONE when it
// could be read, and empty says whether it holds nothing at all.
bool holdsOurTables(sqlite3* db, int& rc, bool& empty) {
  Statement schema = prepare(db, "SELECT type, name FROM sqlite_schema", rc);
  if (rc != SQLITE_OK) {
    return false;
  }
  std::vector<std::string> objects;
  while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
    objects.push_back(columnText(schema.get(), 0) + " " + columnText(schema.get(), 1));
  }
  empty = objects.empty();
  // A save from before the settings had a table of their own has only the
  // integers' table, and one from before the best race's has no table of
  // that; each such shape is ours.
  std::sort(objects.begin(), objects.end());
  const std::vector<std::string> integersOnly = {"index sqlite_autoindex_stored_integers_1", "table stored_integers"};
  const std::vector<std::string> withSettings = {"index sqlite_autoindex_settings_1",
                                                 "index sqlite_autoindex_stored_integers_1", "table settings",
                                                 "table stored_integers"};
  const std::vector<std::string> withBestRace = {
      "index sqlite_autoindex_best_race_1", "index sqlite_autoindex_settings_1", "index sqlite_autoindex_stored_integers_1",
      "table best_race",                    "table settings",                    "table stored_integers"};
  return rc == SQLITE_DONE &&
         (objects == integersOnly || (objects == withSettings && hasSettingsColumns(db)) ||
          (objects == withBestRace && hasSettingsColumns(db) && hasBestRaceColumns(db))) &&
         hasOurColumns(db);
}

// Decides whether an open connection holds a save the store can use. Reads
// only, so a file that turns out bad is left exactly as it was found.
Inspection inspect(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") == 1) {
    return {Verdict::unavailable, "the file is read-only", false, SQLITE_READONLY};
  }
  int rc = SQLITE_OK;
  bool empty = false;
  const bool ourTable = holdsOurTables(db, rc, empty);
  if (rc != SQLITE_DONE) {
    return failure(db, rc);
  }
  if (!empty && !ourTable) {
    return {Verdict::bad, "holds something other than saved progress"};
  }
  // The medium let the file open for writing, so only the file's own header
  // (its write version) can have made it read-only once read.
  if (sqlite3_db_readonly(db, "main") == 1) {
    return {Verdict::bad, "is damaged (its header forbids writing to it)", ourTable};
  }

  Statement check = prepare(db, "PRAGMA integrity_check", rc);
  if (rc != SQLITE_OK) {
    return failure(db, rc, ourTable);
  }
  std::string firstProblem;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    if (firstProblem.empty()) {
      firstProblem = columnText(check.get(), 0);
    }
  }
  if (rc != SQLITE_DONE) {
    return failure(db, rc, ourTable);
  }
  if (firstProblem != "ok") {
    return {Verdict::bad, "is damaged (" + firstProblem + ")", ourTable};
  }
  return {Verdict::usable, "", ourTable};
}

// A stored value as the game sees it: integers clamped to 32 bits, anything
// else 0. odd is set when the stored value had to be changed.
int32_t storedValue(sqlite3_stmt* row, int column, bool& odd) {
  if (sqlite3_column_type(row, column) != SQLITE_INTEGER) {
    odd = true;
    return 0;
  }
  const sqlite3_int64 value = sqlite3_column_int64(row, column);
  constexpr sqlite3_int64 lowest = std::numeric_limits<int32_t>::min();
  constexpr sqlite3_int64 highest = std::numeric_limits<int32_t>::max();
  if (value < lowest || value > highest) {
    odd = true;
    return int32_t(value < lowest ? lowest : highest);
  }
  return int32_t(value);
}

struct Rows {
  Values values;
  Values settings;
  Values bestRace;
  std::vector<std::string> oddKeys; // keys whose stored value was not a 32-bit integer
  std::vector<std::string> damagedSettings; // settings left out: their value was not a 32-bit integer
  int rc = SQLITE_OK;               // SQLITE_DONE when every row was read
};

// Adds the settings rows to rows; one whose value is not a 32-bit integer is
// left out, so the game uses that setting's default. A save from before the
// settings table has none.
void readSettings(sqlite3* db, Rows& rows) {
  int rc = SQLITE_OK;
  Statement all = prepare(db, kSelectSettings, rc);
  if (rc == SQLITE_ERROR) return; // no settings table yet
  if (rc != SQLITE_OK) {
    rows.rc = rc;
    return;
  }
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(all.get(), 0) != SQLITE_TEXT) continue;
    std::string name = columnText(all.get(), 0);
    bool odd = false;
    const int32_t value = storedValue(all.get(), 1, odd);
    if (odd) {
      rows.damagedSettings.push_back(std::move(name));
      continue;
    }
    rows.settings.emplace(std::move(name), value);
  }
  rows.rc = rc;
}

// Adds the best race's rows to rows; one whose score is not a 32-bit integer
// is left out, so that crossing reads as never kept. A save from before the
// best race's table has none.
void readBestRace(sqlite3* db, Rows& rows) {
  int rc = SQLITE_OK;
  Statement all = prepare(db, kSelectBestRace, rc);
  if (rc == SQLITE_ERROR) return; // no best race table yet
  if (rc != SQLITE_OK) {
    rows.rc = rc;
    return;
  }
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(all.get(), 0) != SQLITE_TEXT) continue;
    bool odd = false;
    const int32_t score = storedValue(all.get(), 1, odd);
    if (!odd) rows.bestRace.emplace(columnText(all.get(), 0), score);
  }
  rows.rc = rc;
}

// Reads every row it can, in table order, stopping at the first error. Rows
// whose key is not text cannot be a key the game wrote and are skipped.
Rows readRows(sqlite3* db) {
  Rows rows;
  Statement all = prepare(db, kSelectAll, rows.rc);
  if (rows.rc != SQLITE_OK) {
    return rows;
  }
  while ((rows.rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(all.get(), 0) != SQLITE_TEXT) {
      continue;
    }
    std::string key = columnText(all.get(), 0);
    bool odd = false;
    const int32_t value = storedValue(all.get(), 1, odd);
    if (odd) {
      rows.oddKeys.push_back(key);
    }
    rows.values.emplace(std::move(key), value);
  }
  if (rows.rc == SQLITE_DONE) readSettings(db, rows);
  if (rows.rc == SQLITE_DONE) readBestRace(db, rows);
  return rows;
}

// How many names there are, with the first few of them: a line stays short
// however many rows a hand-edited file holds.
std::string counted(const std::vector<std::string>& names, const char* what) {
  constexpr size_t kShown = 3;
  std::string line = std::to_string(names.size()) + " " + what + " (";
  for (size_t i = 0; i < names.size() && i < kShown; ++i) line += (i ? ", \"" : "\"") + names[i] + "\"";
  if (names.size() > kShown) line += " and " + std::to_string(names.size() - kShown) + " more";
  return line + ")";
}

void reportOddValues(const fs::path& file, const Rows& rows) {
  if (!rows.damagedSettings.empty()) {
    diagnostic("save file " + file.string() + " holds " + counted(rows.damagedSettings, "damaged settings") +
               "; using their defaults until they are changed");
  }
  if (!rows.oddKeys.empty()) {
    diagnostic("save file " + file.string() + " holds " +
               counted(rows.oddKeys, "values that are not 32-bit integers") +
               "; reading them clamped to 32 bits, or as 0 when not a number, until the game saves new ones there "
               "(remove those rows, or the file, to stop this warning)");
  }
}

// "file:" URI for a path, escaping the characters URIs give a meaning to.
std::string fileUri(const fs::path& file, const char* query) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  std::string uri = "file://";
  for (const char c : (ec ? file : absolute).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(static_cast<unsigned char>(c)));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// The rows of a save that cannot be written. A log-mode file on a read-only
// medium cannot be opened normally when its shared-memory file is absent
// (which is the case after a clean exit); opened as immutable it can, and
// nothing can change it there anyway.
Rows readReadOnly(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    return {};
  }
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    Rows rows;
    if (sqlite3_open_v2(fileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
      rows = readRows(db);
    }
    sqlite3_close(db);
    if (rows.rc == SQLITE_DONE) {
      return rows;
    }
  }
  return {};
}

// The rows of a save of ours whose header is damaged where SQLite checks it
// before reading anything (its format numbers), read from a copy in memory
// with those fields set back to what the game always writes. Empty when
// that copy is not a save of ours either.
Rows readWithHeaderMended(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size < kSmallestDatabase || size > kLargestRescue) return {};
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(size));
  size_t got = 0;
  while (bytes != nullptr && got < size) {
    const ssize_t n = ::read(fd, bytes + got, size - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  ::close(fd);
  if (bytes == nullptr || got != size || std::memcmp(bytes, kDatabaseHeader, sizeof kDatabaseHeader) != 0) {
    sqlite3_free(bytes);
    return {};
  }
  bytes[18] = bytes[19] = 1;                 // write and read versions: a plain journal, no log
  bytes[21] = 64, bytes[22] = 32, bytes[23] = 32; // payload fractions, fixed in every database
  bytes[44] = bytes[45] = bytes[46] = 0, bytes[47] = 4; // schema format
  sqlite3* db = nullptr;
  Rows rows;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_deserialize(db, "main", bytes, sqlite3_int64(size), sqlite3_int64(size),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
    bytes = nullptr; // the connection owns them now
    int rc = SQLITE_OK;
    bool empty = false;
    if (holdsOurTables(db, rc, empty)) rows = readRows(db);
  }
  sqlite3_free(bytes);
  sqlite3_close(db);
  return rows;
}

// Closes a connection to a bad file without the checkpoint that a close
// normally runs, so neither the file nor its log is changed on the way out.
void closeLeavingFilesAlone(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
  sqlite3_close(db);
}

// True when something (even a dangling link) has this name, or when that
// cannot be told: a name that might be taken is never used.
bool nameTaken(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

fs::path withSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

// Moves the save file and its companions to the first "<file>.corrupt-<n>"
// that no earlier move used. Returns the new name, or an empty path with
// error set.
fs::path moveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const fs::path aside = withSuffix(file, ".corrupt-" + std::to_string(n));
    bool taken = nameTaken(aside);
    for (const char* companion : kCompanions) {
      taken = taken || nameTaken(withSuffix(aside, companion));
    }
    if (taken) {
      continue;
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
      error = ec.message();
      return {};
    }
    for (const char* companion : kCompanions) {
      const fs::path from = withSuffix(file, companion);
      if (!nameTaken(from)) {
        continue;
      }
      fs::rename(from, withSuffix(aside, companion), ec);
      if (ec) {
        error = "moving " + from.string() + ": " + ec.message();
        return {};
      }
    }
    return aside;
  }
  error = "no free name left for it";
  return {};
}

// Makes a new folder's own name durable: SQLite syncs the names inside the
// folder, not the folder's entry in its parent.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    return;
  }
  ::fsync(fd);
  ::close(fd);
}

bool makeFolder(const fs::path& folder, std::string& error) {
  std::vector<fs::path> missing;
  for (fs::path path = folder; !path.empty() && !nameTaken(path); path = path.parent_path()) {
    missing.push_back(path);
    if (path == path.parent_path()) {
      break;
    }
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec && !fs::is_directory(folder, ec)) {
    ec = std::make_error_code(std::errc::not_a_directory);
  }
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const fs::path& created : missing) {
    syncFolder(created.parent_path());
  }
  return true;
}

// Looks at what has the save's names before SQLite opens them: opening a
// FIFO would wait forever for a writer, and SQLite takes a file too short to
// hold a database for an empty one and writes over it. Only a missing or
// zero-length file may become a new save.
Inspection examinePath(const fs::path& file) {
  std::error_code ec;
  const fs::file_status main = fs::status(file, ec);
  if (main.type() == fs::file_type::directory) {
    return {Verdict::unavailable, "a folder has its name; move that folder away so the game can save", false,
            SQLITE_CANTOPEN};
  }
  const auto odd = [&](const fs::path& path) {
    const fs::file_type type = fs::status(path, ec).type();
    return type != fs::file_type::not_found && type != fs::file_type::regular;
  };
  if (odd(file)) {
    return {Verdict::bad, "is not a regular file"};
  }
  for (const char* companion : kCompanions) {
    if (odd(withSuffix(file, companion))) {
      return {Verdict::bad, "has a " + withSuffix(file, companion).filename().string() +
                                " beside it that is not a regular file"};
    }
  }
  if (main.type() == fs::file_type::not_found) {
    return {Verdict::usable, ""};
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size == 0) {
    return {Verdict::usable, ""};
  }
  char header[sizeof kDatabaseHeader] = {};
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const bool headerRead = fd >= 0 && ::read(fd, header, sizeof header) == ssize_t(sizeof header);
  if (fd >= 0) {
    ::close(fd);
  }
  if (size < kSmallestDatabase || (headerRead && std::memcmp(header, kDatabaseHeader, sizeof header) != 0)) {
    return {Verdict::bad, "is not a database (" + std::to_string(size) + " bytes of something else)"};
  }
  return {Verdict::usable, ""};
}

// A number that changes whenever another connection commits to the file;
// -1 when it cannot be told.
int64_t dataVersion(sqlite3* db) {
  int rc = SQLITE_OK;
  Statement version = prepare(db, "PRAGMA data_version", rc);
  if (rc != SQLITE_OK || sqlite3_step(version.get()) != SQLITE_ROW) {
    return -1;
  }
  return sqlite3_column_int64(version.get(), 0);
}

// A connection to the save for reading and writing, waiting as long as
// busyTimeoutMs for another copy of the game; rc says how opening went.
sqlite3* openConnection(const fs::path& file, int& rc, int busyTimeoutMs) {
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  return db;
}

} // namespace

std::unique_ptr<Store> SqliteStore::open(const fs::path& dataDir) {
  assert(!dataDir.empty() && "SqliteStore::open needs a data folder; with none, run the game on a MemoryStore");
  std::unique_ptr<SqliteStore> store(new SqliteStore(dataDir / kFileName));
  store->attach(false);
  return store;
}

SqliteStore::SqliteStore(fs::path file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() { closeConnection(); }

int32_t SqliteStore::read(std::string_view key) { return find(kIntegers, key).value_or(0); }

std::optional<int32_t> SqliteStore::readSetting(std::string_view name) { return find(kSettings, name); }

void SqliteStore::write(std::string_view key, int32_t value) { keep(kIntegers, key, value); }

void SqliteStore::writeSetting(std::string_view name, int32_t value) { keep(kSettings, name, value); }

std::optional<int32_t> SqliteStore::readBestRaceLap(int crossing) { return find(kBestRace, std::to_string(crossing)); }

void SqliteStore::writeBestRaceLap(int crossing, int32_t score) { keep(kBestRace, std::to_string(crossing), score); }

std::optional<int32_t> SqliteStore::find(Table table, std::string_view key) {
  catchUp();
  const auto it = values_[table].find(key);
  return it == values_[table].end() ? std::nullopt : std::optional(it->second);
}

void SqliteStore::keep(Table table, std::string_view key, int32_t value) {
  values_[table].insert_or_assign(std::string(key), value);
  // Held writes keep the order of their latest write.
  const auto before = std::find_if(held_.begin(), held_.end(),
                                   [&](const Held& held) { return held.table == table && held.key == key; });
  if (before != held_.end()) held_.erase(before);
  held_.push_back({table, std::string(key)});
  if (db_ == nullptr && !attach(true)) {
    return;
  }
  saveHeld();
}

bool SqliteStore::isHeld(Table table, std::string_view key) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& held) { return held.table == table && held.key == key; });
}

// Rows read from the file, except where this run wrote a value the file does
// not have yet.
void SqliteStore::takeIn(Table table, const Values& rows) {
  for (const auto& [key, value] : rows) {
    if (!isHeld(table, key)) values_[table].insert_or_assign(key, value);
  }
}

// Takes in what another copy of the game saved since this one last looked,
// so a score read at a scene's start is never older than the file: a high
// score the other copy saved is not written over with a stale one. Values
// this copy has not saved yet stay as they are.
void SqliteStore::catchUp() {
  if (db_ == nullptr) {
    return;
  }
  const int64_t version = dataVersion(db_);
  if (version < 0 || version == seenVersion_) {
    return;
  }
  Rows rows = readRows(db_);
  if (rows.rc != SQLITE_DONE) {
    return;
  }
  seenVersion_ = version;
  takeIn(kIntegers, rows.values);
  takeIn(kSettings, rows.settings);
  takeIn(kBestRace, rows.bestRace);
}

bool SqliteStore::flush() {
  if (db_ == nullptr && !held_.empty()) {
    attach(true);
  }
  if (db_ != nullptr && !held_.empty()) {
    // This run's one line about refused writes is this one.
    warnedHeld_ = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kClosingWaitMs);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) {
        break;
      }
      sqlite3_busy_timeout(db_, int(left));
      const int rc = saveHeld();
      // Only another copy of the game letting go is worth the wait.
      if (rc == SQLITE_OK || ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)) {
        break;
      }
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  }
  if (held_.empty()) {
    return true;
  }
  diagnostic("could not save " + std::to_string(held_.size()) + " value(s) to " + file_.string() +
             " before closing (" + refusal_ + "); they are lost; " + causeOf(refusalCode_).hint);
  return false;
}

// Opens the file and saves what is held; false, with the store on memory,
// when the file cannot be used yet. A retry says nothing about a cause
// already said.
bool SqliteStore::attach(bool retrying) {
  std::string error;
  if (!makeFolder(file_.parent_path(), error)) {
    keepInMemoryOnly("the folder " + file_.parent_path().string() + " cannot be made: " + error, SQLITE_CANTOPEN);
    return false;
  }
  if (!startConnection(retrying) || !prepareConnection()) {
    return false;
  }
  // Rows rescued from a damaged file, and writes held while the file could
  // not be opened, go into it now.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  saveHeld();
  return true;
}

// Opens the file for the store's one connection, moving a bad file aside
// first. Returns false when the store is left on memory only.
bool SqliteStore::startConnection(bool retrying) {
  // Start-up waits longer for another copy of the game than a write may.
  const int busyTimeoutMs = retrying ? kBusyTimeoutMs : kOpeningBusyTimeoutMs;
  sqlite3* db = nullptr;
  int rc = SQLITE_OK;
  Inspection found = examinePath(file_);
  if (found.verdict == Verdict::usable) {
    db = openConnection(file_, rc, busyTimeoutMs);
    found = rc == SQLITE_OK ? inspect(db) : failure(db, rc);
  }
  if (found.verdict == Verdict::unavailable) {
    sqlite3_close(db);
    const Rows rows = readReadOnly(file_);
    takeIn(kIntegers, rows.values);
    takeIn(kSettings, rows.settings);
  takeIn(kBestRace, rows.bestRace);
    if (!retrying) reportOddValues(file_, rows);
    keepInMemoryOnly(found.why, found.rc);
    return false;
  }
  if (found.verdict == Verdict::bad) {
    const Rows rescued = db != nullptr && found.ourTable ? readRows(db) : readWithHeaderMended(file_);
    if (db != nullptr) {
      closeLeavingFilesAlone(db);
    }
    // What the damaged file still holds goes into the new one, under what
    // this run has written since.
    takeIn(kIntegers, rescued.values);
    takeIn(kSettings, rescued.settings);
    takeIn(kBestRace, rescued.bestRace);
    const size_t kept = rescued.values.size() + rescued.settings.size() + rescued.bestRace.size();
    std::string error;
    const fs::path aside = moveAside(file_, error);
    if (aside.empty()) {
      keepInMemoryOnly("the file " + found.why + " and cannot be moved aside: " + error, SQLITE_CANTOPEN);
      return false;
    }
    diagnostic("save file " + file_.string() + " " + found.why + "; moved it to " + aside.filename().string() +
               (kept == 0 ? " and starting from zeros"
                          : " and keeping the " + std::to_string(kept) + " values it still held"));
    reportOddValues(file_, rescued);
    std::vector<Held> rescuedRows;
    for (const auto& [table, rows] :
         {std::pair{kIntegers, &rescued.values}, {kSettings, &rescued.settings}, {kBestRace, &rescued.bestRace}}) {
      for (const auto& [key, value] : *rows) {
        if (!isHeld(table, key)) rescuedRows.push_back({table, key});
      }
    }
    held_.insert(held_.begin(), rescuedRows.begin(), rescuedRows.end());
    db = openConnection(file_, rc, busyTimeoutMs);
    found = rc == SQLITE_OK ? inspect(db) : failure(db, rc);
    if (found.verdict != Verdict::usable) {
      sqlite3_close(db);
      keepInMemoryOnly(found.why, found.rc);
      return false;
    }
  }
  db_ = db;
  return true;
}

// Sets the connection up for durable writes, loads the saved rows and
// prepares the write statements. Returns false when the store is left on
// memory only.
bool SqliteStore::prepareConnection() {
  int rc = sqlite3_exec(db_, kSetUp, nullptr, nullptr, nullptr);
  Rows rows;
  if (rc == SQLITE_OK) {
    rows = readRows(db_);
    rc = rows.rc == SQLITE_DONE ? SQLITE_OK : rows.rc;
  }
  if (rc == SQLITE_OK) {
    seenVersion_ = dataVersion(db_);
  }
  for (int table = kIntegers; table < kTables && rc == SQLITE_OK; ++table) {
    rc = sqlite3_prepare_v3(db_, kUpserts[table], -1, SQLITE_PREPARE_PERSISTENT, &upsert_[table], nullptr);
  }
  takeIn(kIntegers, rows.values);
  takeIn(kSettings, rows.settings);
  takeIn(kBestRace, rows.bestRace);
  reportOddValues(file_, rows);
  if (rc == SQLITE_OK) {
    return true;
  }
  const std::string why = sqlite3_errmsg(db_);
  closeConnection();
  keepInMemoryOnly(why, rc);
  return false;
}

void SqliteStore::closeConnection() {
  for (sqlite3_stmt*& upsert : upsert_) {
    sqlite3_finalize(upsert);
    upsert = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteStore::keepInMemoryOnly(std::string_view why, int rc) {
  const Cause& cause = causeOf(rc);
  trouble_ = cause.trouble;
  refusal_ = why;
  refusalCode_ = rc;
  if (!warnedHeld_) {
    diagnostic("cannot save to " + file_.string() + " (" + std::string(why) +
               "); progress is kept in memory until saving works again; " + cause.hint);
  }
  warnedHeld_ = true;
}

int SqliteStore::saveRow(const Held& row) {
  sqlite3_stmt* upsert = upsert_[row.table];
  const std::string& key = row.key;
  sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert, 2, values_[row.table].find(key)->second);
  const int rc = sqlite3_step(upsert);
  sqlite3_reset(upsert);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One transaction of every held value; SQLITE_OK, or the refusal, with the
// transaction rolled back and the refusal's words kept.
int SqliteStore::commitHeld() {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto row = held_.begin(); rc == SQLITE_OK && row != held_.end(); ++row) {
    rc = saveRow(*row);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    refusal_ = sqlite3_errmsg(db_);
    refusalCode_ = rc;
    if (sqlite3_get_autocommit(db_) == 0) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  return rc;
}

// Saves every held value in one transaction, in the order they were written,
// so the file never holds a later write without the ones before it. A medium
// that refuses (full, read-only, locked) is tried again with the next write,
// so a freed disk catches up on everything written meanwhile. Returns
// SQLITE_OK, or the refusal.
int SqliteStore::saveHeld() {
  if (held_.empty()) {
    return SQLITE_OK;
  }
  int rc = commitHeld();
  if ((rc & 0xff) == SQLITE_FULL) {
    // The log itself may be what fills the disk: copied back into the file
    // and cut to nothing, it leaves room for the held writes.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    rc = commitHeld();
  }
  if (rc == SQLITE_OK) {
    held_.clear();
    warnedHeld_ = false;
    trouble_.clear();
    return SQLITE_OK;
  }
  const Cause& cause = causeOf(rc);
  trouble_ = cause.trouble;
  if (!warnedHeld_) {
    diagnostic("cannot save to " + file_.string() + " (" + refusal_ +
               "); progress is kept in memory until saving works again; " + cause.hint);
  }
  warnedHeld_ = true;
  return rc;
}

} // namespace gg
