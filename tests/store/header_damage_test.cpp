// One bit flipped in the save's header, where SQLite reads the file's format
// numbers before any row: the save still opens as a save, its rows are kept,
// and what the game writes afterwards is on disk.
#include "platform/sqlite/sqlite_store.h"
#include "tests/store/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gg {
namespace {

namespace fs = std::filesystem;
using test::diagnosticsDuring;
using test::fileBytes;
using test::ScratchFolder;
using test::writeFile;

struct Flip {
  int byte;
  int bit;
};

// The header bytes whose flips left a save that opened but could not be
// written (18, the write version) or read (47, the schema format), every bit.
std::vector<Flip> headerFlips() {
  std::vector<Flip> flips;
  for (const int byte : {18, 47})
    for (int bit = 0; bit < 8; ++bit) flips.push_back({byte, bit});
  return flips;
}

class FlippedHeaderBit : public testing::TestWithParam<Flip> {};

TEST_P(FlippedHeaderBit, KeepsTheRowsAndTheNextWrites) {
  ScratchFolder folder;
  {
    std::unique_ptr<Store> store = SqliteStore::open(folder.path());
    store->write("SavedHighScore", 450);
    store->writeSetting("musicVolume", 7);
  }
  const fs::path file = folder / "save.db";
  std::string bytes = fileBytes(file);
  ASSERT_GT(bytes.size(), 100u);
  bytes[size_t(GetParam().byte)] = char(bytes[size_t(GetParam().byte)] ^ (1 << GetParam().bit));
  writeFile(file, bytes);

  std::unique_ptr<Store> store;
  const auto opening = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
  // Either SQLite takes the flipped value, or the file is kept aside with
  // its rows carried into a new one; never a save that cannot be written.
  ASSERT_LE(opening.size(), 1u) << opening[0] << "\n" << opening[1];
  if (!opening.empty()) {
    EXPECT_NE(opening[0].find("moved it to save.db.corrupt-1 and keeping the 2 values"), std::string::npos)
        << opening[0];
    EXPECT_TRUE(fs::exists(folder / "save.db.corrupt-1"));
  }
  EXPECT_EQ(store->read("SavedHighScore"), 450);
  EXPECT_EQ(store->readSetting("musicVolume"), 7);
  EXPECT_EQ(store->trouble(), "");

  const auto writing = diagnosticsDuring([&] {
    store->write("SavedScore", 130);
    EXPECT_TRUE(store->flush());
    store.reset();
    store = SqliteStore::open(folder.path());
  });
  EXPECT_EQ(writing.size(), 0u) << writing[0];
  EXPECT_EQ(store->read("SavedScore"), 130);
  EXPECT_EQ(store->read("SavedHighScore"), 450);
  EXPECT_EQ(store->readSetting("musicVolume"), 7);
}

INSTANTIATE_TEST_SUITE_P(Header, FlippedHeaderBit, testing::ValuesIn(headerFlips()), [](const auto& test) {
  return "Byte" + std::to_string(test.param.byte) + "Bit" + std::to_string(test.param.bit);
});

} // namespace
} // namespace gg
