/*
 * Exercises how BtrieveFile loads the client library, asks its version, opens tables and stops,
 * mostly against P3FakeEngine. Constructing a BtrieveFile sends the version call and its end sends
 * the stop, so the tests put objects in inner blocks and read the fake's call log after the block
 * closes. The engine is declared before the files that use it and so outlives them.
 */
#include "tvx/convert/p3/btrieve_file.hpp"

#include "p3/p3_fixture_tables.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace {

using tvx::BtrieveFile;

TEST(BtrieveClient, WithoutALibraryNothingIsLoaded) {
  tvx::testing::LogCapture capture;
  {
    const BtrieveFile file;
    EXPECT_FALSE(BtrieveFile::isLoaded());
    EXPECT_EQ(file.status(), tvx::btrieve::no_resource_dll);
    EXPECT_FALSE(file.engineActive());
  }
  EXPECT_TRUE(capture.texts(tvx::LogLevel::warning).empty());
  // A bare file name is not enough to load a library: open() fails and one warning asks for an
  // absolute path. The object above, made with no library set, logged no warning.
  tvx::push_config(tvx::config_keys::btrieve_library.key, "libfake_record_manager.so", tvx::ConfigLevel::Runtime);
  {
    BtrieveFile file;
    EXPECT_FALSE(BtrieveFile::isLoaded());
    EXPECT_FALSE(file.open("/tmp/x"));
  }
  tvx::push_config(tvx::config_keys::btrieve_library.key, "", tvx::ConfigLevel::Runtime);
  const auto warnings = capture.texts(tvx::LogLevel::warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("absolute path"), std::string::npos) << warnings[0];
}

TEST(BtrieveClient, LoadsAsksTheVersionAndStopsAtTheEnd) {
  tvx::testing::P3FakeEngine engine;
  {
    const BtrieveFile file;
    EXPECT_TRUE(BtrieveFile::isLoaded());
    EXPECT_EQ(file.status(), 0);
    EXPECT_TRUE(file.engineActive());
    // The fake keeps the client block of its latest call, which here is the version call because
    // the stop has not been sent yet.
    const std::array<unsigned char, 16> client{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M', 'T', 50, 0};
    EXPECT_EQ(engine.lastClient(), client);
  }
  EXPECT_FALSE(BtrieveFile::isLoaded());
  EXPECT_EQ(engine.operations(), (std::vector<int>{26, 25}));
  // The next object loads the library again and asks the version again.
  { const BtrieveFile again; }
  EXPECT_EQ(engine.operations(), (std::vector<int>{26, 25, 26, 25}));
}

TEST(BtrieveClient, AnInactiveEngineGetsNoStopAndAnErrorStatusNeverOpens) {
  tvx::testing::P3FakeEngine engine;
  tvx::testing::TemporaryFolder folder;
  tvx::testing::P3FixtureTables::daily().write(folder.path(), "APEX");
  // Status 20 makes the engine count as inactive, so 26 is logged without a 25 after it. Status 41
  // below leaves it active and stopped as usual, yet open() fails without sending operation 0.
  engine.setVersionStatus(20);
  {
    const BtrieveFile file;
    EXPECT_FALSE(file.engineActive());
  }
  EXPECT_EQ(engine.operations(), std::vector<int>{26});
  engine.setVersionStatus(41);
  {
    BtrieveFile file;
    EXPECT_TRUE(file.engineActive());
    EXPECT_FALSE(file.open(folder / "APEXDIR.P3"));
  }
  EXPECT_EQ(engine.operations(), (std::vector<int>{26, 26, 25}));
}

TEST(BtrieveClient, OpensByFullPathTriesSixteenTimesAndRefusesLongPaths) {
  tvx::testing::P3FakeEngine engine;
  tvx::testing::TemporaryFolder folder;
  tvx::testing::P3FixtureTables::daily().write(folder.path(), "APEX");
  BtrieveFile file;
  EXPECT_FALSE(file.open(folder / "NONEDIR.P3"));
  // One open() of a missing file reaches the fake sixteen times, and every try is logged although
  // fopen fails.
  EXPECT_EQ(engine.count(0), 16);
  EXPECT_EQ(file.status(), 0);
  EXPECT_TRUE(file.open(folder / "APEXDIR.P3"));
  EXPECT_EQ(engine.lastOpen(), (folder / "APEXDIR.P3").string());
  EXPECT_TRUE(file.isOpen());
  {
    // A copy names the same open file and closes it when it goes.
    const BtrieveFile copy(file);
    EXPECT_TRUE(copy.isOpen());
  }
  EXPECT_EQ(engine.openTables(), 0);
  EXPECT_TRUE(file.isOpen());
  BtrieveFile fresh;
  const int before = engine.count(0);
  // The path has 261 characters; the unchanged count shows that it is refused before the engine is
  // called.
  EXPECT_FALSE(fresh.open(std::filesystem::path("/") / std::string(260, 'p')));
  EXPECT_EQ(engine.count(0), before);
}

} // namespace
