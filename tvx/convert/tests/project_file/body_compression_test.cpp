#include "tvx/convert/project_file/body_compression.hpp"

#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/testing/log_capture.hpp"

#include "tqd_test_files.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// What one decoder made of a body: the text (none when refused) and every
// log line on the way.
struct InflateOutcome {
  std::optional<std::string> text;
  std::vector<std::string> log;
  bool operator==(const InflateOutcome&) const = default;
};

InflateOutcome inflate_outcome(std::string_view body, InflateEngine engine) {
  testing::LogCapture log;
  InflateOutcome outcome;
  try {
    outcome.text = inflate_body(body, engine);
  } catch (const deserialization_user_error&) {
  }
  outcome.log = log.texts();
  return outcome;
}

// The same a piece at a time, in pieces of changing room, with a copy that
// takes over midway without the check value, as the collections are read
// again.
InflateOutcome piecewise_outcome(std::string_view body, InflateEngine engine) {
  testing::LogCapture log;
  InflateOutcome outcome;
  try {
    BodyInflater inflater(body, 777, engine);
    std::string text;
    char out[777];
    std::size_t room = 1;
    for (std::size_t produced = inflater.nextInto(out, room); produced != 0; produced = inflater.nextInto(out, room)) {
      EXPECT_LE(produced, room);
      text.append(out, produced);
      room = room * 7 % 777 + 1;
    }
    BodyInflater again(body, 777, engine);
    std::string start;
    while (start.size() < text.size() / 2) {
      start.append(again.next());
    }
    BodyInflater copy(again, BodyInflater::Check::Skipped);
    for (std::string_view piece = copy.next(); !piece.empty(); piece = copy.next()) {
      start.append(piece);
    }
    EXPECT_EQ(start, text);
    outcome.text = text;
  } catch (const deserialization_user_error&) {
  }
  outcome.log = log.texts();
  return outcome;
}

std::string deflated_with(std::string_view text, int level, int window_bits) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string body(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(body.data());
  stream.avail_out = static_cast<uInt>(body.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  body.resize(stream.total_out);
  deflateEnd(&stream);
  return body;
}

std::string with_byte(std::string body, std::size_t at, unsigned char value) {
  body[at] = static_cast<char>(value);
  return body;
}

std::string with_flipped(std::string body, std::size_t at, unsigned char bits) {
  body[at] = static_cast<char>(body[at] ^ bits);
  return body;
}

// The fast decoder and zlib agree on every body, sound or damaged: the same
// text, or the same refusal with the same log lines.
TEST(BodyCompression, TheFastDecoderAndZlibAgreeOnEveryBody) {
  const std::string text = "<a>" + scattered_letters(40000) + std::string(70000, ' ') + scattered_letters(900) + "</a>";
  const std::string body = deflate_body(text);
  const std::string empty = deflate_body("");
  const std::string stored = deflated_with(text, 0, 15);
  const std::string small_window = deflated_with(text, 9, 9);
  // A preset dictionary in the flags (and the header check mended).
  std::string with_dictionary = body;
  with_dictionary[1] = static_cast<char>(0x20 | 0x1F);
  while ((static_cast<unsigned char>(with_dictionary[0]) * 256U + static_cast<unsigned char>(with_dictionary[1])) % 31 != 0) {
    with_dictionary[1] = static_cast<char>(with_dictionary[1] - 1);
  }
  const std::string too_compressible = deflate_body(std::string(std::size_t{12} << 20, ' '));
  const struct {
    const char* name;
    std::string body;
    bool refused;
  } cases[] = {
      {"sound", body, false},
      {"empty text", empty, false},
      {"stored blocks", stored, false},
      {"a small window", small_window, false},
      {"one trailing byte", body + "x", false},
      {"seven trailing bytes", body + "1234567", false},
      {"a second stream after the first", body + empty, false},
      {"no bytes", "", true},
      {"one byte", body.substr(0, 1), true},
      {"the header alone", body.substr(0, 2), true},
      {"half", body.substr(0, body.size() / 2), true},
      {"no check value", body.substr(0, body.size() - 4), true},
      {"a cut check value", body.substr(0, body.size() - 1), true},
      {"an empty text cut", empty.substr(0, empty.size() - 3), true},
      {"a flipped byte", with_flipped(body, body.size() / 2, 0x5a), true},
      {"a flipped bit early", with_flipped(body, 5, 0x10), true},
      {"a wrong check value", with_flipped(body, body.size() - 1, 0x01), true},
      {"a wrong check value's first byte", with_flipped(body, body.size() - 4, 0x80), true},
      {"a bad header check", with_flipped(body, 1, 0x01), true},
      {"an unknown method", with_byte(body, 0, 0x77), true},
      {"too large a window", with_byte(with_byte(body, 0, 0x88), 1, 0x1C), true},
      {"a preset dictionary", with_dictionary, true},
      {"beyond the ratio cap", too_compressible, true},
  };
  for (const auto& c : cases) {
    const InflateOutcome zlib = inflate_outcome(c.body, InflateEngine::Zlib);
    EXPECT_EQ(inflate_outcome(c.body, InflateEngine::Fast), zlib) << c.name;
    EXPECT_EQ(!zlib.text.has_value(), c.refused) << c.name;
    if (c.body.size() < (std::size_t{1} << 20)) {
      const InflateOutcome pieces = piecewise_outcome(c.body, InflateEngine::Zlib);
      EXPECT_EQ(piecewise_outcome(c.body, InflateEngine::Fast), pieces) << c.name;
      EXPECT_EQ(pieces.text, zlib.text) << c.name;
    }
  }
}

// The text deflated by the fast encoder in pieces of the given sizes (the
// last piece takes the rest); the stream, or nothing when it failed.
std::optional<std::string> fast_deflated(std::string_view text, const std::vector<std::size_t>& pieces) {
  BodyDeflater deflater;
  std::string body;
  const auto sink = [&body](std::string_view piece) {
    body.append(piece);
    return true;
  };
  for (const std::size_t size : pieces) {
    const std::string_view piece = text.substr(0, std::min(size, text.size()));
    text.remove_prefix(piece.size());
    if (!deflater.deflate(piece, false, sink)) {
      return std::nullopt;
    }
  }
  if (!deflater.deflate(text, true, sink)) {
    return std::nullopt;
  }
  return body;
}

// What the fast encoder writes is one zlib stream that plain zlib and both
// of our decoders read back, and the same text in the same pieces gives the
// same bytes again.
TEST(BodyCompression, TheFastEncoderWritesZlibStreamsEveryReaderTakes) {
  const std::string mixed = "<a>" + scattered_letters(300000) + std::string(700000, ' ') + "</a>";
  const struct {
    const char* name;
    std::string text;
    std::vector<std::size_t> pieces;
  } cases[] = {
      {"empty", "", {}},
      {"empty pieces", "", {0, 0}},
      {"one byte", "x", {}},
      {"small", "<project title=\"A &amp; B\"/>", {3}},
      {"hardly compressible", scattered_letters(200000), {}},
      {"far more than a piece of output", scattered_letters(std::size_t{3} << 20), {}},
      {"in file-sized chunks", mixed, {0x40000, 0x40000, 0x40000}},
      {"in uneven pieces", mixed, {1, 7, 65536, 0, 100000, 3}},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> body = fast_deflated(c.text, c.pieces);
    ASSERT_TRUE(body) << c.name;
    // Deflate with a 32 KiB window, no dictionary, a sound header check.
    ASSERT_GE(body->size(), 6u) << c.name;
    EXPECT_EQ(static_cast<unsigned char>((*body)[0]), 0x78) << c.name;
    EXPECT_EQ((0x78 * 256U + static_cast<unsigned char>((*body)[1])) % 31, 0u) << c.name;
    EXPECT_EQ(static_cast<unsigned char>((*body)[1]) & 0x20, 0) << c.name;
    EXPECT_EQ(testing::zlib_inflated(*body, c.text.size() + 1), c.text) << c.name;
    EXPECT_TRUE(inflate_body(*body, InflateEngine::Fast) == c.text) << c.name;
    EXPECT_TRUE(inflate_body(*body, InflateEngine::Zlib) == c.text) << c.name;
    EXPECT_EQ(fast_deflated(c.text, c.pieces), body) << c.name;
  }
  // Not many times larger than zlib's default level makes it.
  EXPECT_LT(fast_deflated(mixed, {})->size(), 2 * deflate_body(mixed).size());
}

TEST(BodyCompression, TheFastEncoderStopsWhenItsSinkRefusesAndTakesNothingAfterTheEnd) {
  BodyDeflater refused;
  int pieces = 0;
  EXPECT_FALSE(refused.deflate(scattered_letters(1 << 20), true, [&pieces](std::string_view) {
    ++pieces;
    return false;
  }));
  EXPECT_EQ(pieces, 1);

  testing::LogCapture log;
  BodyDeflater ended;
  const auto sink = [](std::string_view) { return true; };
  EXPECT_TRUE(ended.deflate("text", true, sink));
  EXPECT_FALSE(ended.deflate("more", false, sink));
  EXPECT_TRUE(log.contains(LogLevel::error, "Compression failed: text after the end of the stream"));
}

} // namespace
} // namespace tvx
