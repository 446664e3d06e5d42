#pragma once

// Hand-made project files for the reader's tests.

#include "tvx/convert/project_file/body_compression.hpp"

#include <zlib.h>

#include <optional>
#include <string>
#include <string_view>

namespace tvx::testing {

// Pads the XML with a comment so that even a compressed file reaches the
// smallest size a project file has.
inline std::string padded_xml(std::string_view xml) {
  std::string text(xml);
  text += "<!--";
  text.append(512, 'x');
  for (int i = 0; text.size() < 1024; ++i) {
    text += static_cast<char>('a' + (i * 7) % 26);
  }
  text += "-->";
  return text;
}

inline std::string zlib_compressed(std::string_view text) { return deflate_body(text); }

// A zlib stream inflated by plain zlib, as any other reader takes it, into
// room for `size` bytes; empty when zlib refuses it or it is longer.
inline std::optional<std::string> zlib_inflated(std::string_view body, std::size_t size) {
  std::string text(size, '\0');
  uLongf length = static_cast<uLongf>(size);
  if (uncompress(reinterpret_cast<Bytef*>(text.data()), &length, reinterpret_cast<const Bytef*>(body.data()),
                 static_cast<uLong>(body.size())) != Z_OK) {
    return std::nullopt;
  }
  text.resize(length);
  return text;
}

inline std::string tqd_header(std::string_view version, std::string_view compression) {
  std::string header = "TQD!!!!|VERSION=" + std::string(version) + "|";
  if (!compression.empty()) {
    header += "COMPRESSION=" + std::string(compression) + "|";
  }
  return header + "!!!!DQT\n";
}

// A whole file: header line and body, compressed when asked.
inline std::string tqd_file(std::string_view xml, bool compressed, std::string_view version = "5.7") {
  const std::string text = padded_xml(xml);
  return tqd_header(version, compressed ? "yes" : "no") + (compressed ? zlib_compressed(text) : text);
}

// A project element of the given version around the given content.
inline std::string project_xml(std::string_view content, std::string_view version = "5.7") {
  return "<?xml version=\"1.0\"?><project version=\"" + std::string(version) + "\">" + std::string(content) +
         "</project>";
}

} // namespace tvx::testing
