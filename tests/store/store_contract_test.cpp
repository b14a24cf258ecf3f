// The read/write contract that every save store keeps, run on each backend.
#include "platform/sqlite/sqlite_store.h"
#include "platform/store.h"
#include "tests/store/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gg {
namespace {

using test::ScratchFolder;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The writes run in order and the reads are checked only once all of them are done, so a key
// listed twice in writes is expected to hold its last value.
struct Case {
  const char* name;
  std::vector<std::pair<std::string, int32_t>> writes; // in order
  std::vector<std::pair<std::string, int32_t>> reads;  // expected afterwards
};

const std::string kLongKey(10000, 'k');
// The length is given because a string built from the literal alone would stop at the NUL, leaving
// both keys as plain "Saved" and the case proving nothing. Five letters, the NUL and the last
// letter make 7.
const std::string kNulA("Saved\0A", 7);
const std::string kNulB("Saved\0B", 7);

// A read of a key that was not written expects 0, which shows that nearby keys do not leak into
// each other. In LongKey, substr(1) is the same letter 9999 times instead of 10000, so a store
// that cuts or loosely compares long keys is caught. The table copies the key strings above while
// it is initialized, so they must stay defined before it.
const Case kCases[] = {
    {"NeverWrittenReadsZero", {}, {{"SavedScore", 0}, {"SavedHighScore", 0}, {"", 0}}},
    {"WriteReadsBack", {{"SavedScore", 10}}, {{"SavedScore", 10}, {"SavedHighScore", 0}}},
    {"LaterWriteWins", {{"SavedHighScore", 5}, {"SavedHighScore", -3}}, {{"SavedHighScore", -3}}},
    {"BackToZero", {{"SavedPoints", 40}, {"SavedPoints", 0}}, {{"SavedPoints", 0}}},
    {"Extremes", {{"SavedPointsKim", kMin}, {"SavedPointsDon", kMax}},
     {{"SavedPointsKim", kMin}, {"SavedPointsDon", kMax}}},
    {"KeysAreExact", {{"SavedPoints", 1}},
     {{"SavedPoints", 1}, {"savedpoints", 0}, {"SavedPoints ", 0}, {"SavedPointsKim", 0}, {"Saved", 0}}},
    {"SixKeysApart",
     {{"SavedScore", 1}, {"SavedHighScore", 2}, {"SavedPoints", 3}, {"SavedPointsKim", 4}, {"SavedPointsDon", 5},
      {"SavedPointsTom", 6}},
     {{"SavedScore", 1}, {"SavedHighScore", 2}, {"SavedPoints", 3}, {"SavedPointsKim", 4}, {"SavedPointsDon", 5},
      {"SavedPointsTom", 6}}},
    {"EmptyKey", {{"", 7}}, {{"", 7}, {"SavedScore", 0}}},
    {"KeyLooksLikeSql", {{"x'); DROP TABLE stored_integers; --", 3}, {"SavedScore", 8}},
     {{"x'); DROP TABLE stored_integers; --", 3}, {"SavedScore", 8}}},
    {"KeyWithNulInside", {{kNulA, 1}, {kNulB, 2}}, {{kNulA, 1}, {kNulB, 2}, {"Saved", 0}}},
    {"NonAsciiKey", {{"Punkte f\xC3\xBCr Kim", 9}}, {{"Punkte f\xC3\xBCr Kim", 9}, {"Punkte fur Kim", 0}}},
    {"LongKey", {{kLongKey, 12}}, {{kLongKey, 12}, {kLongKey.substr(1), 0}}},
};

enum class Backend { memory, sqlite, sqliteReopened };

std::string backendName(Backend backend) {
  switch (backend) {
  case Backend::memory:
    return "Memory";
  case Backend::sqlite:
    return "Sqlite";
  case Backend::sqliteReopened:
    return "SqliteReopened";
  }
  return "?";
}

// A store of the given backend; for the reopened one, reopen() closes and
// opens the save file again, as the next run of the game would.
class BackendUnderTest {
public:
  explicit BackendUnderTest(Backend backend) : backend_(backend) { store_ = make(); }

  Store& store() { return *store_; }
  // The other two backends keep their open store, so one test body serves all three. A MemoryStore
  // made afresh would have lost its values.
  void reopen() {
    if (backend_ != Backend::sqliteReopened) {
      return;
    }
    // The old store is destroyed before the new one is opened. Assigning make() directly would
    // open the second while the first was still alive, so the values would not have to come from a
    // closed file.
    store_.reset();
    store_ = make();
  }

private:
  std::unique_ptr<Store> make() {
    if (backend_ == Backend::memory) {
      return std::make_unique<MemoryStore>();
    }
    // The folder is the same at each call, so a second open finds what the first one wrote.
    return SqliteStore::open(folder_.path());
  }

  Backend backend_;
  ScratchFolder folder_;
  // Declared after folder_ because members are destroyed in reverse order: the store goes first,
  // while its folder object still exists.
  std::unique_ptr<Store> store_;
};

const auto kBackends = testing::Values(Backend::memory, Backend::sqlite, Backend::sqliteReopened);

class StoreContract : public testing::TestWithParam<std::tuple<Backend, Case>> {};

TEST_P(StoreContract, ReadsSeeTheLatestWrites) {
  const auto& [backend, c] = GetParam();
  // The store is built, reopened and destroyed inside the lambda, so diagnostics from opening and
  // closing are collected as well as those from reads and writes.
  const auto lines = test::diagnosticsDuring([&] {
    BackendUnderTest under(backend);
    for (const auto& [key, value] : c.writes) {
      under.store().write(key, value);
    }
    under.reopen();
    for (const auto& [key, value] : c.reads) {
      EXPECT_EQ(under.store().read(key), value) << "key \"" << key << "\"";
    }
  });
  EXPECT_EQ(lines, std::vector<std::string>{}) << "a healthy store has nothing to report";
}

// Three backends times twelve cases give 36 tests, with names such as SqliteReopened_LongKey.
// GoogleTest needs these names unique and free of spaces and punctuation, which also binds the
// name of a new Case.
INSTANTIATE_TEST_SUITE_P(AllBackends, StoreContract, testing::Combine(kBackends, testing::ValuesIn(kCases)),
                         [](const auto& test) {
                           return backendName(std::get<0>(test.param)) + "_" + std::get<1>(test.param).name;
                         });

class EveryBackend : public testing::TestWithParam<Backend> {};

// A default string_view carries no data pointer at all; it is still the
// empty key.
TEST_P(EveryBackend, DefaultStringViewIsTheEmptyKey) {
  BackendUnderTest under(GetParam());
  // SQLite binds a null text pointer as NULL, not as an empty string, so a backend passing data()
  // straight on could file this value under another key. Reading it back through both spellings
  // shows they are one key.
  under.store().write(std::string_view(), 21);
  under.reopen();
  EXPECT_EQ(under.store().read(""), 21);
  EXPECT_EQ(under.store().read(std::string_view()), 21);
}

INSTANTIATE_TEST_SUITE_P(AllBackends, EveryBackend, kBackends,
                         [](const auto& test) { return backendName(test.param); });

} // namespace
} // namespace gg
