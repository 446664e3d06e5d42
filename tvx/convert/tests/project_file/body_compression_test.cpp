#include "tvx/convert/project_file/body_compression.hpp"

#include "tvx/convert/project_file/deserialization_user_error.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tvx {
namespace {

// Letters that deflate hardly shrinks, from a fixed seed.
std::string scattered_letters(std::size_t count) {
  std::string text;
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    text.push_back(static_cast<char>('a' + (state >> 24) % 26));
  }
  return text;
}

TEST(BodyCompression, InflatesTextsOfEveryRatioBelowTheCap) {
  // From barely compressible to several hundred times: the inflated text
  // outgrows the room taken up front and must arrive whole.
  for (const std::size_t run : {std::size_t{0}, std::size_t{1} << 16, std::size_t{3} << 20}) {
    const std::string text = "<a>" + scattered_letters(20000) + std::string(run, ' ') + scattered_letters(300) + "</a>";
    const std::string body = deflate_body(text);
    ASSERT_LT(text.size(), body.size() * inflation_ratio_cap) << run;
    EXPECT_EQ(inflate_body(body), text) << run;
  }
}

// A copy taken midway inflates the rest of the text, with or without the
// check value, while the original goes on by itself.
TEST(BodyCompression, ACopyOfAnInflaterGoesOnFromWhereItStands) {
  const std::string text = scattered_letters(30000) + std::string(50000, ' ') + scattered_letters(700);
  const std::string body = deflate_body(text);
  BodyInflater inflater(body, 1000);
  std::string start;
  while (start.size() < 40000) {
    start.append(inflater.next());
  }
  EXPECT_EQ(inflater.produced(), start.size());
  for (const auto check : {BodyInflater::Check::Kept, BodyInflater::Check::Skipped}) {
    BodyInflater copy(inflater, check);
    std::string rest;
    for (std::string_view piece = copy.next(); !piece.empty(); piece = copy.next()) {
      EXPECT_LE(piece.size(), 1000U);
      rest.append(piece);
    }
    EXPECT_TRUE(copy.ended());
    EXPECT_EQ(start + rest, text);
  }
  std::string rest;
  for (std::string_view piece = inflater.next(); !piece.empty(); piece = inflater.next()) {
    rest.append(piece);
  }
  EXPECT_EQ(start + rest, text);
}

TEST(BodyCompression, DamagedStreamsAreRefused) {
  const std::string body = deflate_body(scattered_letters(5000) + std::string(100000, ' '));
  EXPECT_THROW(inflate_body(body.substr(0, body.size() / 2)), deserialization_user_error);
  EXPECT_THROW(inflate_body(""), deserialization_user_error);
  std::string flipped = body;
  flipped[body.size() / 2] = static_cast<char>(flipped[body.size() / 2] ^ 0x5a);
  EXPECT_THROW(inflate_body(flipped), deserialization_user_error);
  // A wrong check value, the stream itself sound.
  for (const std::size_t from_end : {1, 4}) {
    std::string checked = body;
    checked[body.size() - from_end] = static_cast<char>(checked[body.size() - from_end] ^ 0x01);
    EXPECT_THROW(inflate_body(checked), deserialization_user_error) << from_end;
  }
}

} // namespace
} // namespace tvx
