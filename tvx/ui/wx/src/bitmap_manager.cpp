/*
 * Turns SVG texts, found by name, into bitmap bundles and caches the bundles. Texts must be
 * registered first, singly or from the embedded files; until then a look-up gives the shared empty
 * bundle. Both getters check the name's ending, find the text, hash the request into a key and
 * parse only when the cache has no entry under it. The template getter also fills placeholders in
 * a copy of the text. Nothing here removes a cache entry, so the references handed out stay good
 * as the map grows.
 */
#include "tvx/ui/wx/bitmap_manager.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/embedded_files.hpp"

#include <cstdint>
#include <unordered_map>

namespace tvx::ui::wx {
namespace {

constexpr std::uint64_t icon_fnv_basis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t icon_fnv_prime = 0x100000001b3ULL;

// FNV-1a: the byte goes in by xor before the multiplication, which wraps modulo 2^64. Empty input
// gives the basis itself.
std::uint64_t icon_hash_bytes(const void* data, std::size_t size) {
  std::uint64_t hash = icon_fnv_basis;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= icon_fnv_prime;
  }
  return hash;
}

std::uint64_t icon_hash_text(std::string_view text) { return icon_hash_bytes(text.data(), text.size()); }

std::uint64_t icon_hash_int(int value) {
  const auto v = static_cast<std::uint32_t>(value);
  // Shifts pick the bytes lowest first, so the hash doesn't depend on the machine's byte order:
  // 258 becomes 2, 1, 0, 0.
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  return icon_hash_bytes(bytes, sizeof bytes);
}

void icon_combine(std::uint64_t& seed, std::uint64_t hash) {
  // The shifts of the running seed make the order of the parts count, so 16 by 32 and 32 by 16
  // don't simply cancel out to one key.
  seed ^= hash + 0x9e3779b9ULL + (seed << 6) + (seed >> 2);
}

std::uint64_t plain_key(std::string_view name, const wxSize& size) {
  std::uint64_t seed = icon_hash_text(name);
  icon_combine(seed, icon_hash_int(size.x));
  icon_combine(seed, icon_hash_int(size.y));
  return seed;
}

// The transparent tag, together with std::equal_to<>, lets the registry be searched with a
// string_view without building a std::string for the look-up.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Static objects of the program: the registry outlives the cache.
std::unordered_map<std::string, std::string_view, TextHash, std::equal_to<>>& svg_registry() {
  static std::unordered_map<std::string, std::string_view, TextHash, std::equal_to<>> registry;
  return registry;
}

std::unordered_map<std::uint64_t, wxBitmapBundle>& bundle_cache() {
  static std::unordered_map<std::uint64_t, wxBitmapBundle> cache;
  return cache;
}

const wxBitmapBundle& empty_bundle() {
  static const wxBitmapBundle empty;
  return empty;
}

bool ends_with_exactly(std::string_view name, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap round for a name shorter than the
  // suffix. No dot is asked for: "a-template-svg" ends with "svg" too.
  return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

const std::string_view* registered_text(std::string_view name) {
  const auto& registry = svg_registry();
  const auto found = registry.find(name);
  return found == registry.end() ? nullptr : &found->second;
}

const wxBitmapBundle& cache_new_bundle(std::uint64_t key, const char* nulTerminated, const wxSize& size,
                                       std::string_view name, const char* function) {
  // Callers come here after a failed look-up with the same key, so the insertion normally
  // succeeds; name and function serve only the log line.
  const auto [where, inserted] = bundle_cache().emplace(key, wxBitmapBundle::FromSVG(nulTerminated, size));
  if (!inserted) {
    TVX_LOG_ERROR("Could not create bitmap bundle for {} ({})", name, function);
    return empty_bundle();
  }
  return where->second;
}

} // namespace

void replace_svg_placeholder(std::string& text, std::string_view token, std::string_view value) {
  std::string placeholder;
  placeholder.reserve(token.size() + 2);
  placeholder.append("{").append(token).append("}");
  std::string::size_type at = 0;
  while ((at = text.find(placeholder, at)) != std::string::npos) {
    text.replace(at, placeholder.size(), value);
    // Steps over the inserted value, so a value that contains its own placeholder can't loop for
    // ever. With token "fg" and value "red", "a{fg}b" becomes "aredb" and the search goes on at 4.
    at += value.size();
  }
}

void BitmapManager::registerSvg(std::string_view name, std::string_view text) {
  // The first registration of a name wins and a later one is ignored, which keeps the registry in
  // step with bundles already cached from the first text.
  svg_registry().try_emplace(std::string(name), text);
}

void BitmapManager::registerEmbeddedFiles() {
  for (const EmbeddedFile& file : embedded_files()) {
    registerSvg(file.name, file.contents);
  }
}

const wxBitmapBundle& BitmapManager::getSvgBitmapBundle(std::string_view name, const wxSize& size) {
  if (!ends_with_exactly(name, "svg")) {
    return empty_bundle();
  }
  const std::string_view* text = registered_text(name);
  if (text == nullptr) {
    return empty_bundle();
  }
  const std::uint64_t key = plain_key(name, size);
  if (const auto hit = bundle_cache().find(key); hit != bundle_cache().end()) {
    return hit->second;
  }
  // Registered texts are followed by a NUL byte.
  return cache_new_bundle(key, text->data(), size, name, "BitmapManager::getSvgBitmapBundle");
}

const wxBitmapBundle& BitmapManager::getSvgTemplateBitmapBundle(std::string_view name, const wxSize& size,
                                                                const SvgSubstitutions& substitutions) {
  if (!ends_with_exactly(name, "template-svg")) {
    return empty_bundle();
  }
  const std::string_view* text = registered_text(name);
  if (text == nullptr) {
    return empty_bundle();
  }
  std::uint64_t key = plain_key(name, size);
  // Tokens and values join the key in list order, so the same pairs in another order make a
  // separate entry.
  for (const auto& [token, value] : substitutions) {
    icon_combine(key, icon_hash_text(token));
    icon_combine(key, icon_hash_text(value));
  }
  if (const auto hit = bundle_cache().find(key); hit != bundle_cache().end()) {
    return hit->second;
  }
  std::string working(text->data());
  // Substitutions run one after the other on the same text, so a placeholder brought in by an
  // earlier value is filled by a later token of that name.
  for (const auto& [token, value] : substitutions) {
    replace_svg_placeholder(working, token, value);
  }
  return cache_new_bundle(key, working.c_str(), size, name, "BitmapManager::getSvgTemplateBitmapBundle");
}

std::size_t BitmapManager::cachedBundleCount() { return bundle_cache().size(); }

} // namespace tvx::ui::wx
