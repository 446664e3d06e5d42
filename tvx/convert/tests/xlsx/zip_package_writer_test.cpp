/*
 * Writes packages through ZipPackageWriter and checks them with independent readers: ZipArchive
 * for whole files, zlib's own inflate and crc32 for a single stream. Parts reach the writer either
 * as one string or through a DeflateSpool, which is filled piece by piece and finished before it
 * is added. The remaining tests cover refusals, where a rejected part also makes the writer's
 * finish fail.
 */
#include "tvx/convert/xlsx/zip_package_writer.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/xlsx/zip_archive.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace tvx::xl {
namespace {


// Text that compresses about as badly as a sheet's XML at its worst: words
// drawn at random, several deflate blocks long.
std::string zip_test_text(std::size_t size) {
  // The fixed seed gives the same text in each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string text;
  while (text.size() < size) {
    text += std::to_string(random());
    text += random() % 3 == 0 ? "<c r=\"A1\"/>" : " ";
  }
  // The last word can overshoot the size, so the text is cut, perhaps in the middle of a tag. It
  // is only bytes to compress, never parsed.
  text.resize(size);
  return text;
}

TEST(ZipPackageWriter, EntriesReadBackWithTheirBytes) {
  tvx::testing::TemporaryFolder folder;
  const auto path = folder / "package.zip";
  // The odd 17 bytes keep the length off a round block size.
  const std::string big = zip_test_text(3 * 1024 * 1024 + 17);
  struct Part {
    std::string name;
    std::string bytes;
    bool spooled;
  };
  const std::vector<Part> parts{
      {"[Content_Types].xml", "<Types/>", false},
      {"empty.xml", "", false},
      {"xl/worksheets/sheet1.xml", big, true},
      {"xl/worksheets/sheet2.xml", "", true},
      {"xl/styles.xml", std::string(100'000, 'x'), false},
      // Deflated in several calls, its output more than one call's room.
      {"xl/sharedStrings.xml", zip_test_text(12 * 1024 * 1024), false},
  };
  {
    std::error_code code;
    AtomicFile file = AtomicFile::create(path, code);
    ASSERT_FALSE(code) << code.message();
    ZipPackageWriter zip(file);
    for (const Part& part : parts) {
      if (part.spooled) {
        DeflateSpool spool;
        // In uneven pieces, as cells come.
        for (std::size_t at = 0; at < part.bytes.size(); at += 70'001) {
          // substr shortens the last piece: the 3,145,745 bytes go in as 44 pieces of 70,001 and
          // one of 65,701. For the empty sheet the loop does not run, so finish is tested on a
          // spool that was never written to.
          ASSERT_TRUE(spool.write(std::string_view(part.bytes).substr(at, 70'001))) << spool.error();
        }
        ASSERT_TRUE(spool.finish()) << spool.error();
        // The spool's size counts the bytes put in, not the deflated ones.
        EXPECT_EQ(spool.size(), part.bytes.size());
        ASSERT_TRUE(zip.add(part.name, spool)) << zip.error();
      } else {
        ASSERT_TRUE(zip.add(part.name, part.bytes)) << zip.error();
      }
    }
    // The order matters: the archive is completed first, then the file beneath it, and only then
    // does it take the target's place. The last two return something that is false on success. The
    // enclosing block ends the writer and the file before the package is read.
    ASSERT_TRUE(zip.finish()) << zip.error();
    ASSERT_FALSE(file.finish());
    ASSERT_FALSE(file.replaceTarget());
  }
  ZipArchive archive;
  std::string error;
  ASSERT_TRUE(archive.open(tvx::testing::read_file_text(path), error)) << error;
  for (const Part& part : parts) {
    std::string bytes;
    ASSERT_TRUE(archive.read(part.name, bytes, error)) << part.name << ": " << error;
    // Compared as a bool, so that a mismatch prints the part's name and not megabytes of text.
    EXPECT_EQ(bytes == part.bytes, true) << part.name;
  }
}

TEST(ZipPackageWriter, DeflatesRawWithTheZipCrc) {
  const std::string text = zip_test_text(600'000);
  DeflateStream stream(package_deflate_level);
  XmlBuffer deflated;
  ASSERT_TRUE(stream.write(text, deflated));
  ASSERT_TRUE(stream.finish(deflated));
  EXPECT_EQ(stream.crc(), crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
  // Raw deflate: inflated with -15 window bits, nothing left over.
  z_stream z{};
  ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
  // One byte more than expected, so that output running too long shows up in the length instead of
  // being cut off unseen.
  std::string back(text.size() + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.view().data()));
  z.avail_in = static_cast<uInt>(deflated.size());
  z.next_out = reinterpret_cast<Bytef*>(back.data());
  z.avail_out = static_cast<uInt>(back.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  back.resize(back.size() - z.avail_out);
  inflateEnd(&z);
  EXPECT_TRUE(back == text);
  // Finished: no more bytes are taken.
  EXPECT_FALSE(stream.write("more", deflated));
}

TEST(ZipPackageWriter, AnUnfinishedSpoolIsRefused) {
  tvx::testing::TemporaryFolder folder;
  std::error_code code;
  AtomicFile file = AtomicFile::create(folder / "package.zip", code);
  ASSERT_FALSE(code);
  ZipPackageWriter zip(file);
  DeflateSpool spool;
  ASSERT_TRUE(spool.write("<worksheet/>"));
  // The spool has taken bytes but has not been finished, so its deflate stream has no end yet.
  EXPECT_FALSE(zip.add("sheet.xml", spool));
  EXPECT_EQ(zip.error(), "a part was not finished");
  // The refusal sticks: a package that lost a part cannot be finished as if it were whole.
  EXPECT_FALSE(zip.finish());
  // Being refused by the writer leaves the spool usable. It can still be finished, and only then
  // does it turn bytes away.
  ASSERT_TRUE(spool.finish());
  EXPECT_FALSE(spool.write("late"));
}

TEST(ZipPackageWriter, RefusesMoreEntriesThanAnArchiveWithoutZip64Holds) {
  tvx::testing::TemporaryFolder folder;
  std::error_code code;
  AtomicFile file = AtomicFile::create(folder / "package.zip", code);
  ASSERT_FALSE(code);
  ZipPackageWriter zip(file);
  // The names run from 0 to 65534, which makes 65,535 distinct entries, the largest number the
  // 16-bit entry count holds. Empty parts keep the test quick.
  for (int k = 0; k < 0xFFFF; ++k) {
    ASSERT_TRUE(zip.add(std::to_string(k), "")) << zip.error();
  }
  EXPECT_FALSE(zip.add("one too many", ""));
  EXPECT_EQ(zip.error(), "the workbook has more than 65535 parts, more than a zip archive holds");
  EXPECT_FALSE(zip.finish());
}

} // namespace
} // namespace tvx::xl
