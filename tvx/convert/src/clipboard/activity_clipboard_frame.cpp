/*
 * Frames a bundle's text for the clipboard, with eight spaces before it and eight NULs after it,
 * and takes pasted data apart again. Pasting cuts the data at the first NUL and leaves the spaces
 * for the XML parser to skip.
 */
#include "tvx/convert/clipboard/activity_clipboard_frame.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/core/utilities/log.hpp"

#include <cstring>

namespace tvx {
namespace {

constexpr std::size_t clipboard_frame_margin = 8;

} // namespace

// A text of 100 bytes needs 116.
std::size_t activity_clipboard_frame_size(std::string_view bundle_text) {
  return bundle_text.size() + 2 * clipboard_frame_margin;
}

std::string activity_clipboard_frame(std::string_view bundle_text) {
  std::string frame(activity_clipboard_frame_size(bundle_text), '\0');
  write_activity_clipboard_frame(bundle_text, frame.data());
  return frame;
}

// The buffer must hold activity_clipboard_frame_size bytes; nothing is checked here.
void write_activity_clipboard_frame(std::string_view bundle_text, char* buffer) {
  std::memset(buffer, ' ', clipboard_frame_margin);
  std::memcpy(buffer + clipboard_frame_margin, bundle_text.data(), bundle_text.size());
  std::memset(buffer + clipboard_frame_margin + bundle_text.size(), 0, clipboard_frame_margin);
}

// The view points into the caller's data, which must outlive it. Data without a NUL is taken at
// its full length.
std::optional<std::string_view> activity_clipboard_bundle_text(const void* data, std::size_t length) {
  if (!data || length > largest_pasted_activity_bundle) {
    return std::nullopt;
  }
  const char* bytes = static_cast<const char*>(data);
  const void* zero = std::memchr(bytes, 0, length);
  return std::string_view(bytes, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : length);
}

bool paste_activity_clipboard_data(const void* data, std::size_t length, ActivityBundle& bundle) {
  const auto text = activity_clipboard_bundle_text(data, length);
  if (!text) {
    TVX_LOG_WARN("The pasted data of {} bytes is larger than a bundle may be", length);
  }
  if (!text || !read_activity_bundle(*text, bundle)) {
    TVX_LOG_WARN("No activities on the clipboard.");
    return false;
  }
  return true;
}

} // namespace tvx
