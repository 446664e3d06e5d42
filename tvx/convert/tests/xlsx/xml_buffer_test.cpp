#include "tvx/convert/xlsx/xml_buffer.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tvx::xl {
namespace {

// Appends past several doublings keep every byte; truncating keeps the
// start, and the buffer fills on from there.
TEST(XmlBuffer, GrowsAndTruncates) {
  XmlBuffer buffer;
  std::string expected;
  for (int k = 0; k < 5000; ++k) {
    const std::string piece = "<c r=\"A" + std::to_string(k) + "\"/>";
    buffer.put(piece);
    buffer.put('\n');
    expected += piece + '\n';
  }
  ASSERT_EQ(buffer.view(), expected);
  buffer.truncate(10);
  buffer.truncate(20); // never longer
  buffer.put("end");
  EXPECT_EQ(buffer.view(), expected.substr(0, 10) + "end");
  EXPECT_EQ(buffer.view(3, 4), expected.substr(3, 4));
}

// A block handed on by moving leaves an empty buffer that takes appends
// again, whether it was reserved or not.
TEST(XmlBuffer, AMovedFromBufferIsEmptyAndUsable) {
  for (const std::size_t reserved : {std::size_t{0}, std::size_t{300'000}}) {
    XmlBuffer buffer;
    buffer.reserve(reserved);
    buffer.put("<row r=\"1\">");
    XmlBuffer taken(std::move(buffer));
    EXPECT_EQ(taken.view(), "<row r=\"1\">");
    EXPECT_TRUE(buffer.empty()); // NOLINT(bugprone-use-after-move): the state the writer relies on
    buffer.put("</row>");
    EXPECT_EQ(buffer.view(), "</row>");
    XmlBuffer assigned;
    assigned = std::move(taken);
    EXPECT_TRUE(taken.empty()); // NOLINT(bugprone-use-after-move)
    taken.reserve(reserved);
    taken.put('x');
    EXPECT_EQ(taken.view(), "x");
    EXPECT_EQ(assigned.view(), "<row r=\"1\">");
  }
}

// Bytes written into the room are taken up to the end committed, the room
// made where the buffer is full, empty or was moved from.
TEST(XmlBuffer, TakesWhatIsWrittenIntoItsRoom) {
  for (const std::size_t before : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096}}) {
    XmlBuffer buffer;
    const std::string head(before, 'h');
    buffer.put(head);
    char* at = buffer.room(32);
    std::memcpy(at, "12345", 5);
    buffer.commit(at + 5);
    buffer.put("</v>");
    EXPECT_EQ(buffer.view(), head + "12345</v>") << before;
    at = buffer.room(32);
    buffer.commit(at); // nothing written
    EXPECT_EQ(buffer.size(), before + 9);
  }
  XmlBuffer moved;
  XmlBuffer taken(std::move(moved));
  char* at = moved.room(2); // NOLINT(bugprone-use-after-move): the state the writer relies on
  at[0] = '4';
  at[1] = '2';
  moved.commit(at + 2);
  EXPECT_EQ(moved.view(), "42");
}

// Pieces of every size up to past the fixed-size copies keep their bytes,
// after a start of every alignment.
TEST(XmlBuffer, PiecesOfEverySizeKeepTheirBytes) {
  std::string source;
  for (int k = 0; k < 160; ++k) {
    source += static_cast<char>('!' + k);
  }
  for (std::size_t before = 0; before < 8; ++before) {
    XmlBuffer buffer;
    std::string expected(before, '.');
    buffer.put(expected);
    for (std::size_t size = 0; size <= 72; ++size) {
      const std::string_view piece = std::string_view(source).substr(size, size);
      buffer.put(piece);
      expected += piece;
    }
    EXPECT_EQ(buffer.view(), expected) << before;
  }
}

} // namespace
} // namespace tvx::xl
