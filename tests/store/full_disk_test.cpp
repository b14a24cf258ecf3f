// A disk that fills up, at start-up or during a run, and has space again
// later: every write held meanwhile reaches the save, in one transaction.
#include "platform/sqlite/sqlite_store.h"
#include "tests/store/faulty_medium.h"
#include "tests/store/scratch_folder.h"
#include "tests/store/small_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace gg {
namespace {

namespace fs = std::filesystem;
using test::diagnosticsDuring;
using test::FaultyMedium;
using test::ScratchFolder;

constexpr int kHeldWrites = 300;

std::string pointsKey(int i) { return "SavedPoints" + std::to_string(i); }

struct FullMoment {
  const char* name;
  bool fullAtStart; // else the disk fills after the first write
};

class FullDisk : public testing::TestWithParam<FullMoment> {};

// On a real file system of 256 KiB, filled by another file and freed again.
TEST_P(FullDisk, HeldWritesAreAllSavedOnceSpaceReturns) {
  test::onSmallDisk(256 * 1024, [](const fs::path& disk) -> std::string {
    const fs::path data = disk / "gasgiants";
    const fs::path filler = disk / "filler";
    fs::create_directories(data);
    if (GetParam().fullAtStart) test::fillUp(filler);
    std::unique_ptr<Store> store = SqliteStore::open(data);
    if (!GetParam().fullAtStart) {
      store->write("SavedScore", 1);
      test::fillUp(filler);
    }
    for (int i = 0; i < kHeldWrites; ++i) store->write(pointsKey(i), i);
    if (store->trouble() != "the disk is full") return "the store tells of \"" + std::string(store->trouble()) + "\"";
    fs::remove(filler);
    store->write("SavedScore", 2);
    if (store->trouble() != "") return "after space returned, the store still tells of " + std::string(store->trouble());
    if (!store->flush()) return "the last flush lost values";
    store.reset();
    store = SqliteStore::open(data);
    int saved = 0;
    for (int i = 0; i < kHeldWrites; ++i) saved += store->read(pointsKey(i)) == i ? 1 : 0;
    if (saved != kHeldWrites || store->read("SavedScore") != 2)
      return std::to_string(saved) + " of " + std::to_string(kHeldWrites) + " held values saved, SavedScore " +
             std::to_string(store->read("SavedScore"));
    return "";
  });
}

INSTANTIATE_TEST_SUITE_P(Space, FullDisk,
                         testing::Values(FullMoment{"FullAtStart", true}, FullMoment{"FillsDuringTheRun", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The writes held while the disk was full reach it with one commit: a disk
// that fills again part way through leaves none of them saved, never a later
// one without the ones before it; with room, all of them are.
TEST(FullDiskCatchUp, IsOneTransaction) {
  ScratchFolder folder;
  FaultyMedium medium;
  std::unique_ptr<Store> store = SqliteStore::open(folder.path());
  store->write("SavedScore", 1);
  medium.refuseWrites(true);
  diagnosticsDuring([&] {
    for (int i = 0; i < kHeldWrites; ++i) store->write(pointsKey(i), i + 1);
  });
  medium.refuseWrites(false);
  // The held rows fill several pages of the log: some go, then the disk is full.
  medium.refuseWritesAfter(2);
  diagnosticsDuring([&] { store->write("SavedScore", 2); });
  EXPECT_EQ(store->trouble(), "the disk is full");
  const auto onDisk = [&] {
    std::unique_ptr<Store> other;
    diagnosticsDuring([&] { other = SqliteStore::open(folder.path()); });
    int saved = 0;
    for (int i = 0; i < kHeldWrites; ++i) saved += other->read(pointsKey(i)) == i + 1 ? 1 : 0;
    return std::to_string(saved) + " held, SavedScore " + std::to_string(other->read("SavedScore"));
  };
  EXPECT_EQ(onDisk(), "0 held, SavedScore 1");
  medium.refuseWritesAfter(-1);
  store->write("SavedScore", 3);
  EXPECT_EQ(store->trouble(), "");
  EXPECT_EQ(onDisk(), std::to_string(kHeldWrites) + " held, SavedScore 3");
}

// A store that went to memory at start-up opens the file at the first write
// after the disk has room again, and says nothing more on the way.
TEST(FullDiskAtStart, TheFileIsOpenedOnceItCanBe) {
  ScratchFolder folder;
  {
    FaultyMedium medium;
    medium.refuseWrites(true);
    std::unique_ptr<Store> store;
    const auto opening = diagnosticsDuring([&] { store = SqliteStore::open(folder.path()); });
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_NE(opening[0].find("free some disk space"), std::string::npos) << opening[0];
    const auto meanwhile = diagnosticsDuring([&] {
      store->write("SavedHighScore", 900);
      store->writeSetting("musicVolume", 3);
    });
    EXPECT_EQ(meanwhile.size(), 0u) << meanwhile[0];
    medium.refuseWrites(false);
    const auto freed = diagnosticsDuring([&] { store->write("SavedScore", 5); });
    EXPECT_EQ(freed.size(), 0u) << freed[0];
    EXPECT_EQ(store->trouble(), "");
  }
  std::unique_ptr<Store> store = SqliteStore::open(folder.path());
  EXPECT_EQ(store->read("SavedHighScore"), 900);
  EXPECT_EQ(store->readSetting("musicVolume"), 3);
  EXPECT_EQ(store->read("SavedScore"), 5);
}

} // namespace
} // namespace gg
