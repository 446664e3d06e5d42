/*
 * Remembers measured control sizes for the life of the process, in one map that kept_control_size
 * reads and keep_control_size fills. Both build their key the same way, so a changed look, parent
 * font or DPI scale misses the old entry and reads as wxDefaultSize, the sign for nothing kept.
 */
#include "tvx/ui/wx/widgets/kept_control_sizes.hpp"

#include "../platform/toolkit_look.hpp"

#include <wx/font.h>
#include <wx/window.h>

#include <fmt/core.h>

#include <map>
#include <optional>
#include <string>

namespace tvx::ui::wx {

namespace {

std::map<std::string, wxSize, std::less<>>& kept_sizes() {
  static std::map<std::string, wxSize, std::less<>> sizes;
  return sizes;
}

// The name with all a measure depends on besides the control's own items;
// none where the toolkit's look cannot be told.
std::optional<std::string> kept_size_key(std::string_view name, const wxWindow& parent) {
  const std::optional<std::string> look = platform::toolkit_look();
  if (!look) {
    return std::nullopt;
  }
  return fmt::format("{}\n{}\n{}\n{}", name, *look, parent.GetFont().GetNativeFontInfoDesc().utf8_string(),
                     parent.GetDPIScaleFactor());
}

} // namespace

wxSize kept_control_size(std::string_view name, const wxWindow& parent) {
  const std::optional<std::string> key = kept_size_key(name, parent);
  if (!key) {
    return wxDefaultSize;
  }
  const auto found = kept_sizes().find(*key);
  return found != kept_sizes().end() ? found->second : wxDefaultSize;
}

void keep_control_size(std::string_view name, const wxWindow& parent, const wxSize& size) {
  // Without a key nothing is stored, as no lookup could find it; with one, a later size replaces
  // the earlier.
  if (std::optional<std::string> key = kept_size_key(name, parent)) {
    kept_sizes()[std::move(*key)] = size;
  }
}

} // namespace tvx::ui::wx
