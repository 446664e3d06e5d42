#pragma once

// The Windows code pages that exchange files name, converted to and from
// UTF-8 through iconv. Only the pages of a fixed table are used: a name
// taken from a file never reaches the C library's locale or converter
// lookups.

#include <string>
#include <string_view>

namespace tvx {

class WindowsCodePage {
public:
  // `name` as a file names it: digits ("1252") or "ANSI" (1252). A page
  // outside the table (874, 1250 to 1258, 437, 850) is used as 1252, with a
  // warning.
  explicit WindowsCodePage(std::string_view name);
  ~WindowsCodePage();
  WindowsCodePage(const WindowsCodePage&) = delete;
  WindowsCodePage& operator=(const WindowsCodePage&) = delete;

  // The page in use.
  int number() const { return number_; }
  // Whether the name was a page of the table ("ANSI" included).
  bool known() const { return known_; }

  // The bytes as UTF-8; a byte the page does not define becomes "?".
  std::string toUtf8(std::string_view bytes);
  // UTF-8 text as the page's bytes; a character the page cannot hold (or a
  // byte that is not UTF-8) becomes "?".
  std::string fromUtf8(std::string_view text);

private:
  int number_ = 1252;
  bool known_ = false;
  void* decoder_ = nullptr; // iconv_t; null when iconv could not open it
  void* encoder_ = nullptr;
};

} // namespace tvx
