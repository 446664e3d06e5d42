/*
 * Checks that read_cp1252_as_utf8, which reads a stream in pieces, gives the same UTF-8 as
 * cp1252_to_utf8 gives for the whole text. Each sample is read through a seekable stream and
 * through one that cannot seek, since the size is known up front only in the first. Further tests
 * cover a stream already moved forward, a read that fails midway, and the release of the text.
 */
#include "tvx/convert/text/decoded_stream.hpp"

#include "tvx/convert/text/code_page.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace tvx {
namespace {

std::string read_all(std::istream& stream) {
  std::chrono::steady_clock::duration decoding{};
  // Copies the view into a string because the DecodedText behind it is a temporary that ends with
  // this statement.
  return std::string(read_cp1252_as_utf8(stream, decoding).view());
}

// A stream that cannot tell its size: it reads in small steps and cannot
// seek, so the text grows as it is read.
class UnseekableBuffer : public std::streambuf {
public:
  explicit UnseekableBuffer(std::string bytes) : bytes_(std::move(bytes)) {}

protected:
  // Hands out at most 4093 bytes per call. That does not divide the piece size of 262144 (64 steps
  // leave 192 bytes), so refills fall inside pieces as well. Seeking fails because the base
  // class's seek functions are not overridden.
  int_type underflow() override {
    if (at_ >= bytes_.size()) {
      return traits_type::eof();
    }
    const std::size_t step = std::min<std::size_t>(4093, bytes_.size() - at_);
    char* begin = bytes_.data() + at_;
    setg(begin, begin, begin + step);
    at_ += step;
    return traits_type::to_int_type(*begin);
  }

private:
  std::string bytes_;
  std::size_t at_ = 0;
};

// A file of text around the size of the pieces it is read in, with bytes
// above ASCII (which grow in decoding) placed around the pieces' bounds.
std::string sample_bytes(std::size_t size, std::initializer_list<std::size_t> highAt) {
  std::string bytes(size, 'a');
  for (std::size_t at = 0; at < size; ++at) {
    // The line break at each 61st place and the 26 letters repeat together after 1586 bytes, which
    // does not divide a piece, so swapped or repeated pieces change the text.
    bytes[at] = at % 61 == 60 ? '\n' : static_cast<char>('a' + at % 26);
  }
  for (const std::size_t at : highAt) {
    if (at < size) {
      // Even places get 0x96, which decodes to three bytes, and odd places 0xE9, which decodes to
      // two.
      bytes[at] = static_cast<char>(at % 2 == 0 ? 0x96 : 0xE9);
    }
  }
  return bytes;
}

TEST(DecodedStream, DecodesAsTheWholeTextDecodes) {
  constexpr std::size_t piece = std::size_t{1} << 18;
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string every_byte;
  for (int b = 0; b < 256; ++b) {
    every_byte.push_back(static_cast<char>(b));
  }
  // The largest growth: 786437 bytes in become 2359311 bytes out.
  std::string all_high(3 * piece + 5, static_cast<char>(0x80));
  const Case cases[] = {
      {"empty", ""},
      {"short ASCII", "ERMHDR\t19.12\n%E\n"},
      {"every byte", every_byte},
      {"ASCII of several pieces", sample_bytes(3 * piece + 17, {})},
      {"ASCII of whole pieces", sample_bytes(2 * piece, {})},
      {"high bytes at the pieces' bounds",
       sample_bytes(3 * piece + 100, {0, piece - 1, piece, piece + 1, 2 * piece - 1, 3 * piece + 99})},
      {"one high byte at the end", sample_bytes(piece + 1, {piece})},
      {"the euro sign of three bytes in every place", all_high},
  };
  for (const Case& c : cases) {
    const std::string expected = cp1252_to_utf8(c.bytes);
    std::istringstream seekable(c.bytes);
    EXPECT_EQ(read_all(seekable), expected) << c.name;
    UnseekableBuffer buffer(c.bytes);
    std::istream unseekable(&buffer);
    EXPECT_EQ(read_all(unseekable), expected) << c.name << " (unseekable)";
  }
}

TEST(DecodedStream, ReadsFromWhereTheStreamStands) {
  std::istringstream stream("skipped \x93quoted\x94");
  // Skips the eight bytes of "skipped ", so a size taken from the start of the stream would be too
  // large.
  stream.seekg(8);
  EXPECT_EQ(read_all(stream), "\u201Cquoted\u201D");
}

// A stream whose reading fails after some text (a lost device).
class FailingBuffer : public std::streambuf {
protected:
  int_type underflow() override {
    // The first call gives four bytes and the next one throws, so the failure comes after some
    // text was read.
    if (given_) {
      throw std::runtime_error("read failed");
    }
    given_ = true;
    setg(text_, text_, text_ + 4);
    return traits_type::to_int_type(text_[0]);
  }

private:
  char text_[4] = {'t', 'e', 'x', 't'};
  bool given_ = false;
};

TEST(DecodedStream, AStreamThatFailsGivesNoText) {
  FailingBuffer buffer;
  std::istream stream(&buffer);
  // The four bytes already read are dropped too, so a cut-off text is not taken for a whole one.
  EXPECT_EQ(read_all(stream), "");
}

TEST(DecodedStream, ReleaseLetsGoOfTheText) {
  std::istringstream stream("text");
  std::chrono::steady_clock::duration decoding{};
  DecodedText text = read_cp1252_as_utf8(stream, decoding);
  EXPECT_FALSE(text.empty());
  text.release();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.view(), "");
}

} // namespace
} // namespace tvx
