#include "tvx/convert/xlsx/part_source.hpp"
#include "tvx/convert/xlsx/zip_archive.hpp"
#include "zip_builder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace {

using tvx::testing::build_zip;
using tvx::xl::PartInflation;
using tvx::xl::ZipArchive;

// Text of several blocks that deflates to several blocks too.
std::string noisy_text(std::size_t size) {
  std::string text;
  text.reserve(size);
  std::uint32_t seed = 11;
  while (text.size() < size) {
    seed = seed * 1'103'515'245u + 12'345u;
    text += static_cast<char>('a' + (seed >> 16) % 26);
  }
  return text;
}

struct ReadPart {
  std::string bytes;
  std::string error;
};

// Everything the source gives of the part, in pieces of an odd size so
// that they never line up with the blocks inflated ahead.
ReadPart read_part(const std::string& zip, PartInflation inflation) {
  ZipArchive archive;
  ReadPart read;
  if (!archive.open(zip, read.error)) {
    return read;
  }
  const auto reader = archive.readInPieces("part.xml", read.error);
  if (!reader) {
    return read;
  }
  const auto source = tvx::xl::make_part_source(*reader, inflation);
  char piece[70'001];
  while (const std::size_t made = source->more(piece, sizeof piece)) {
    read.bytes.append(piece, made);
    EXPECT_FALSE(source->failed());
  }
  read.error = source->error();
  EXPECT_EQ(source->failed(), !read.error.empty());
  // Once ended, it stays ended.
  EXPECT_EQ(source->more(piece, sizeof piece), 0u);
  return read;
}

// Inflated ahead, a part gives the bytes and the error it gives inline:
// sound, stored, changed early, midway or late (the checksum, or a
// refusal of the inflater that zlib then names), or recorded with another
// size.
TEST(PartSource, AheadGivesWhatInlineGives) {
  const std::string text = noisy_text(std::size_t{6} << 20);
  const std::string sound = build_zip({{"part.xml", text, true}});
  const std::size_t compressed = tvx::testing::zip_raw_deflate(text).size();
  const std::size_t dataAt = 30 + std::string_view("part.xml").size();
  struct Case {
    std::string what;
    std::string zip;
    bool sound;
  };
  std::vector<Case> cases{{"sound", sound, true}, {"stored", build_zip({{"part.xml", text, false}}), true},
                          {"small", build_zip({{"part.xml", "<a/>", true}}), true}};
  for (const std::size_t at : {std::size_t{100}, compressed / 2, compressed - 50}) {
    std::string changed = sound;
    changed[dataAt + at] = static_cast<char>(changed[dataAt + at] ^ 0x5A);
    cases.push_back({"changed at " + std::to_string(at), changed, false});
  }
  std::string resized = sound;
  // The inflated size in the directory entry, after the local header
  // and the data.
  resized[dataAt + compressed + 24] ^= 0x01;
  cases.push_back({"another size", resized, false});
  for (const Case& c : cases) {
    const ReadPart inline_ = read_part(c.zip, PartInflation::Inline);
    const ReadPart ahead = read_part(c.zip, PartInflation::Ahead);
    EXPECT_EQ(ahead.error, inline_.error) << c.what;
    EXPECT_TRUE(ahead.bytes == inline_.bytes) << c.what;
    EXPECT_EQ(inline_.error.empty(), c.sound) << c.what << ": " << inline_.error;
    if (c.sound && c.what != "small") {
      EXPECT_TRUE(inline_.bytes == text) << c.what;
    }
  }
}

// A source left before the part's end, its worker waiting for room ahead,
// stops it: the part is longer than the blocks kept ready, and the worker is
// given time to fill them before the source goes (a worker not woken then
// would hang the test).
TEST(PartSource, LeftBeforeItsEnd) {
  const std::string zip = build_zip({{"part.xml", noisy_text(std::size_t{24} << 20), true}});
  ZipArchive archive;
  std::string error;
  ASSERT_TRUE(archive.open(zip, error)) << error;
  for (const bool readSome : {false, true}) {
    const auto reader = archive.readInPieces("part.xml", error);
    ASSERT_NE(reader, nullptr) << error;
    const auto source = tvx::xl::make_part_source(*reader, PartInflation::Ahead);
    if (readSome) {
      char piece[1000];
      EXPECT_EQ(source->more(piece, sizeof piece), sizeof piece);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
}

} // namespace
