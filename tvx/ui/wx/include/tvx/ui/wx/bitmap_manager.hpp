#pragma once

// The program's icons as bitmap bundles made from registered SVG texts,
// cached for the whole run: the first request for a name, size and colour
// substitution parses the SVG, every identical request returns the same
// bundle. Template icons (names ending in "template-svg") carry colour
// placeholders such as "{BAR_HEX_COLOR}" that each request fills.
// GUI thread only.

#include <wx/bmpbndl.h>
#include <wx/gdicmn.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::ui::wx {

// (token, value) pairs; the token is the placeholder without braces.
using SvgSubstitutions = std::vector<std::pair<std::string, std::string>>;

class BitmapManager {
public:
  BitmapManager() = delete;

  // Registers the text (not copied; it must live for the process and be
  // followed by a NUL byte) under the name; a second registration of a name
  // is ignored.
  static void registerSvg(std::string_view name, std::string_view text);
  // Registers every embedded icon file.
  static void registerEmbeddedFiles();

  // The bundle of a registered name ending in "svg" at the size, or the
  // empty bundle. A text that does not parse gives an invalid bundle, which
  // is cached like any other.
  static const wxBitmapBundle& getSvgBitmapBundle(std::string_view name, const wxSize& size);
  // The same for a name ending in "template-svg", with every "{token}"
  // replaced by its value, pair by pair in list order.
  static const wxBitmapBundle& getSvgTemplateBitmapBundle(std::string_view name, const wxSize& size,
                                                          const SvgSubstitutions& substitutions);

  // Bundles made so far (tests count cache entries).
  static std::size_t cachedBundleCount();
};

// Replaces every occurrence of "{token}" in one pass from start to end; the
// inserted text is not scanned again.
void replace_svg_placeholder(std::string& text, std::string_view token, std::string_view value);

} // namespace tvx::ui::wx
