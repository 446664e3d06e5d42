#pragma once

// The bytes of the clipboard format "schedule/activity": eight spaces, the
// printed bundle with its terminating zero, eight zero bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

class ActivityBundle;

// The most a pasted bundle may hold.
inline constexpr std::size_t largest_pasted_activity_bundle = std::size_t{256} << 20;

// The frame's size for a bundle text that ends with its zero byte.
std::size_t activity_clipboard_frame_size(std::string_view bundle_text);
// The frame around the bundle text.
std::string activity_clipboard_frame(std::string_view bundle_text);
// Writes the frame into a buffer of activity_clipboard_frame_size bytes, so
// a large bundle is not copied twice.
void write_activity_clipboard_frame(std::string_view bundle_text, char* buffer);

// The bundle text of clipboard data: the bytes up to the first zero byte, or
// all of them when there is none; none for more than
// largest_pasted_activity_bundle bytes.
std::optional<std::string_view> activity_clipboard_bundle_text(const void* data, std::size_t length);

// Fills the bundle from clipboard data as Paste does: false, with the
// warning "No activities on the clipboard.", when the data holds no bundle.
bool paste_activity_clipboard_data(const void* data, std::size_t length, ActivityBundle& bundle);

} // namespace tvx
