/*
 * Turns a list of named parts into the bytes of a complete zip archive in memory, and supplies the
 * XML parts of a small one-sheet workbook to fill it. sheet_xml wraps rows into a worksheet,
 * workbook_parts puts that worksheet among the parts that refer to it, and build_zip writes the
 * list in order. While each part's header and data go to the output, its directory record is
 * gathered in a second string, appended once the last part is written. workbook_parts leaves its
 * parts stored, so a caller that wants one compressed sets the flag before calling build_zip.
 */
#pragma once

// Small zip archives built in tests: parts stored or deflated as given.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::testing {

// The bytes are the uncompressed content in either case; the flag only decides how build_zip
// writes them.
struct ZipPart {
  std::string name;
  std::string bytes;
  bool deflate = false;
};

// Low byte first, whatever the host's byte order. Bits above the sixteenth are dropped: 0x12345 is
// written as 45 23.
inline void zip_put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first, so 0x04034b50 comes out as 50 4B 03 04.
inline void zip_put32(std::string& out, std::uint32_t v) {
  zip_put16(out, v & 0xFFFF);
  zip_put16(out, v >> 16);
}

inline std::string zip_raw_deflate(std::string_view bytes) {
  z_stream stream{};
  // Negative window bits leave out the zlib header and trailer, which a zip entry does not carry;
  // its CRC stands in the zip records instead.
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  // Room for the worst case, so that the single Z_FINISH call below can take all input and end the
  // stream. The string is cut to the real length afterwards.
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

inline std::string build_zip(const std::vector<ZipPart>& parts) {
  std::string out;
  std::string directory;
  for (const auto& part : parts) {
    // Taken over the uncompressed bytes, also for a deflated part, since a reader checks it after
    // inflating.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(part.bytes.data()), static_cast<uInt>(part.bytes.size())));
    const std::string data = part.deflate ? zip_raw_deflate(part.bytes) : part.bytes;
    // Must be read before the header is appended, as the directory record points at the header's
    // first byte. After a stored part named "a" with 3 bytes, the next offset is 30 + 1 + 3 = 34.
    const auto offset = static_cast<std::uint32_t>(out.size());
    zip_put32(out, 0x04034b50);
    zip_put16(out, 20);
    zip_put16(out, 0);
    zip_put16(out, part.deflate ? 8 : 0);
    // Time and date stay zero, so the archive does not depend on when it was built.
    zip_put32(out, 0);
    zip_put32(out, crc);
    // Compressed size first, then the uncompressed one; for a stored part they are equal.
    zip_put32(out, static_cast<std::uint32_t>(data.size()));
    zip_put32(out, static_cast<std::uint32_t>(part.bytes.size()));
    zip_put16(out, static_cast<std::uint32_t>(part.name.size()));
    zip_put16(out, 0);
    out += part.name;
    out += data;
    // The directory repeats the method, CRC, sizes and name of the local header. Both must change
    // together, or a reader finds two descriptions of one part.
    zip_put32(directory, 0x02014b50);
    zip_put16(directory, 20);
    zip_put16(directory, 20);
    zip_put16(directory, 0);
    zip_put16(directory, part.deflate ? 8 : 0);
    zip_put32(directory, 0);
    zip_put32(directory, crc);
    zip_put32(directory, static_cast<std::uint32_t>(data.size()));
    zip_put32(directory, static_cast<std::uint32_t>(part.bytes.size()));
    zip_put16(directory, static_cast<std::uint32_t>(part.name.size()));
    zip_put16(directory, 0);
    zip_put16(directory, 0);
    zip_put16(directory, 0);
    zip_put16(directory, 0);
    zip_put32(directory, 0);
    zip_put32(directory, offset);
    directory += part.name;
  }
  // Read before the directory is appended; afterwards the size would give the directory's end
  // rather than its start.
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out += directory;
  zip_put32(out, 0x06054b50);
  zip_put16(out, 0);
  zip_put16(out, 0);
  // Entries on this disk, then entries in all: the same number for a one-disk archive. With no
  // parts, only this 22-byte end record is written.
  zip_put16(out, static_cast<std::uint32_t>(parts.size()));
  zip_put16(out, static_cast<std::uint32_t>(parts.size()));
  zip_put32(out, static_cast<std::uint32_t>(directory.size()));
  zip_put32(out, directoryOffset);
  zip_put16(out, 0);
  return out;
}

// The parts of a one-sheet workbook around the given sheet XML, shared
// strings XML (none when empty) and workbook properties.
inline std::vector<ZipPart> workbook_parts(std::string sheet, std::string sharedStrings = {},
                                           std::string workbookProperties = {}) {
  std::vector<ZipPart> parts;
  parts.push_back({"_rels/.rels",
                   "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                   "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                   "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
  parts.push_back({"xl/workbook.xml",
                   "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                   "main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
                       workbookProperties +
                       "<sheets><sheet name=\"Plan\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"});
  // The closing tag is held back until the shared strings relationship may have been added. Ids
  // count within one relationships part, so this rId1 is the one workbook.xml names, not the one
  // in _rels/.rels.
  std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                     "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                     "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
  // The relationship and the part are added together or not at all, so the relationship never
  // points at a part that is absent.
  if (!sharedStrings.empty()) {
    rels += "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    parts.push_back({"xl/sharedStrings.xml", std::move(sharedStrings)});
  }
  parts.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
  parts.push_back({"xl/worksheets/sheet1.xml", std::move(sheet)});
  return parts;
}

// The rows go in unescaped, so they must already be well-formed row elements; an empty argument
// gives a sheet without rows.
inline std::string sheet_xml(std::string_view rows) {
  return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
         std::string(rows) + "</sheetData></worksheet>";
}

} // namespace tvx::testing
