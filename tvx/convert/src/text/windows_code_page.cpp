/*
 * Converts text between a Windows code page and UTF-8 through iconv. The constructor resolves the
 * name and opens one converter for each direction, which the destructor closes. Both conversions
 * return pure ASCII unchanged and otherwise go through run_iconv, or through a simpler fallback
 * when their converter could not be opened. The converters carry state between calls, so two
 * threads must not convert with one object at the same time.
 */
#include "tvx/convert/text/windows_code_page.hpp"

#include "tvx/convert/text/code_page.hpp"
#include "tvx/core/utilities/log.hpp"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>

namespace tvx {
namespace {

struct WindowsCodePageEntry {
  int number;
  const char* iconvName;
};

constexpr std::array<WindowsCodePageEntry, 12> windows_code_pages{{
    {437, "CP437"},
    {850, "CP850"},
    {874, "CP874"},
    {1250, "CP1250"},
    {1251, "CP1251"},
    {1252, "CP1252"},
    {1253, "CP1253"},
    {1254, "CP1254"},
    {1255, "CP1255"},
    {1256, "CP1256"},
    {1257, "CP1257"},
    {1258, "CP1258"},
}};

// Takes "ANSI" or a number that fills the whole name: "1252x" stops at the x and gives null, as
// does an empty name. The pointer leads into the constant table, so it stays valid.
const WindowsCodePageEntry* find_windows_code_page(std::string_view name) {
  if (name == "ANSI") {
    name = "1252";
  }
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) {
    return nullptr;
  }
  for (const auto& entry : windows_code_pages) {
    if (entry.number == number) {
      return &entry;
    }
  }
  return nullptr;
}

bool all_ascii(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass as ASCII without the
    // cast.
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

// Runs the converter over the whole input; an input sequence it cannot
// convert is replaced by "?" and skipped (`skip` gives its length).
template <class Skip>
std::string run_iconv(void* handle, std::string_view input, Skip skip) {
  std::string out;
  out.reserve(input.size() * 2);
  auto* converter = static_cast<iconv_t>(handle);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  std::array<char, 1024> buffer{};
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    // iconv moves the input and output positions itself. When the buffer is full (E2BIG), the next
    // turn goes on from the first unread byte with an emptied buffer.
    const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (result == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) {
        continue;
      }
      // EILSEQ or EINVAL (cut off at the end): one replacement, then go on.
      out.push_back('?');
      const std::size_t step = std::min(inLeft, skip(in, inLeft));
      in += step;
      inLeft -= step;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  // A converter may hold back a character in case a combining mark follows. This call without
  // input writes it out; otherwise the end of the text could be lost.
  char* outPtr = buffer.data();
  std::size_t outLeft = buffer.size();
  iconv(converter, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer.data(), buffer.size() - outLeft);
  return out;
}

// Needs at least one byte left. The result is at least 1, which keeps run_iconv moving: E2 82 41
// gives 2, since E2 announces three bytes but 41 continues nothing.
std::size_t utf8_sequence_length(const char* text, std::size_t left) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // Only continuation bytes belong to the sequence.
  std::size_t taken = 1;
  while (taken < length && taken < left && (static_cast<unsigned char>(text[taken]) & 0xC0) == 0x80) {
    ++taken;
  }
  return taken;
}

} // namespace

WindowsCodePage::WindowsCodePage(std::string_view name) {
  const WindowsCodePageEntry* entry = find_windows_code_page(name);
  known_ = entry != nullptr;
  if (!entry) {
    TVX_LOG_WARN("Unknown code page '{}', read as 1252", name);
    entry = find_windows_code_page("1252");
  }
  // An unknown name ends with 1252 here and known_ false. A listed page that iconv lacks keeps its
  // own number and known_ true.
  number_ = entry->number;
  const iconv_t decoder = iconv_open("UTF-8", entry->iconvName);
  const iconv_t encoder = iconv_open(entry->iconvName, "UTF-8");
  // iconv_open reports failure as -1, not null; stored as null, the plain pointer tests elsewhere
  // work.
  decoder_ = decoder == reinterpret_cast<iconv_t>(-1) ? nullptr : decoder;
  encoder_ = encoder == reinterpret_cast<iconv_t>(-1) ? nullptr : encoder;
  if (!decoder_ || !encoder_) {
    TVX_LOG_WARN("Code page {} is not available, read as 1252", number_);
  }
}

WindowsCodePage::~WindowsCodePage() {
  if (decoder_) {
    iconv_close(static_cast<iconv_t>(decoder_));
  }
  if (encoder_) {
    iconv_close(static_cast<iconv_t>(encoder_));
  }
}

std::string WindowsCodePage::toUtf8(std::string_view bytes) {
  if (all_ascii(bytes)) {
    return std::string(bytes);
  }
  if (!decoder_) {
    return cp1252_to_utf8(bytes);
  }
  // These code pages are skipped byte by byte, so one bad byte costs one "?".
  return run_iconv(decoder_, bytes, [](const char*, std::size_t) { return std::size_t{1}; });
}

std::string WindowsCodePage::fromUtf8(std::string_view text) {
  if (all_ascii(text)) {
    return std::string(text);
  }
  // Without an encoder each character beyond ASCII becomes one "?", not one per byte: C3 A9 gives
  // a single "?".
  if (!encoder_) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        ++i;
      } else {
        out.push_back('?');
        i += utf8_sequence_length(text.data() + i, text.size() - i);
      }
    }
    return out;
  }
  return run_iconv(encoder_, text, utf8_sequence_length);
}

} // namespace tvx
