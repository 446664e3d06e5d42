#pragma once

// Immediate-mode interaction: identifiers derived by hashing, and the hover,
// press, release and click queries a scene function asks of the pack while
// it draws. Items are tested in drawing order, so the topmost item drawn is
// the one left hot at the end of the frame.

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/hashing/render_hash.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx::render {

// parent combined with the FNV-1a of the FNV-1a of the name.
constexpr std::uint64_t make_id(std::uint64_t parent, std::string_view name) {
  return hash_combine(parent, fnv1a_u64(fnv1a_text(name)));
}

// The identifier combined with a 32-bit index (list rows, split handles).
constexpr std::uint64_t indexed_id(std::uint64_t parent, std::int32_t index) {
  return hash_combine(parent, fnv1a_i32(index));
}

// Hover of a rectangle in window coordinates; a hit makes id hot. Outside the
// pane's rectangle nothing is hovered unless the active press captured the
// mouse.
bool hovered(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack);
// The same for a rectangle in the pane's content coordinates.
bool hoveredInPane(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack);

// A press happens in the first frame the button is held while nothing is
// active, or while the active press carries compareName and was made in this
// frame (a later item of the same group takes it over). Callers ask only for
// hovered items.
bool press(std::uint64_t id, RenderPack& pack, std::string_view storeName = {}, std::string_view compareName = {});
bool pressRight(std::uint64_t id, RenderPack& pack, std::string_view storeName = {},
                std::string_view compareName = {});
bool isPressed(std::uint64_t id, const RenderPack& pack);
bool isPressedRight(std::uint64_t id, const RenderPack& pack);

// The active record, moved out, when id is active and its button is up.
std::optional<Active> released(std::uint64_t id, RenderPack& pack);
std::optional<Active> releasedRight(std::uint64_t id, RenderPack& pack);

// Button 0 left, 1 middle, 2 right. A press and a release of the button on
// the same item, hovered (hot) at the release.
std::optional<Active> clicked(int button, std::uint64_t id, RenderPack& pack, std::string_view storeName = {},
                              std::string_view compareName = {});
std::optional<Active> leftClicked(std::uint64_t id, RenderPack& pack, std::string_view storeName = {},
                                  std::string_view compareName = {});
std::optional<Active> rightClicked(std::uint64_t id, RenderPack& pack, std::string_view storeName = {},
                                   std::string_view compareName = {});
// hovered, then clicked with empty names; no click when not hovered.
std::optional<Active> clickedRect(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack);
std::optional<Active> rightClickedRect(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack);

// The active record carries this non-empty group and was made in this frame.
bool pressedThisFrame(std::string_view name, const RenderPack& pack);

// When id holds an open popup: moves its record out and restores the
// record's parent as the active one (or resets it); otherwise nothing.
std::optional<Active> takePopup(std::uint64_t id, RenderPack& pack);

// A fresh record for a press of id in the current frame.
Active new_press(std::uint64_t id, ActiveButton button, std::string_view group, const RenderPack& pack);

// End of frame, as the chart windows apply it: the active record is reset
// when its button is no longer held (never an open popup).
void reset_released_press(RenderPack& pack);

// After the repaint for a mouse event: the double-click flags clear.
void clear_double_clicks(MouseState& mouse);

} // namespace tvx::render
