/*
 * Tracks hovering and presses for items that ask anew in each frame, through two shared slots of
 * the pack: hot, the id under the pointer, and active, the current press or popup. The hover tests
 * claim hot, press and clicked fill active while a button is held, and released, clicked or
 * takePopup empty it again. The id links a release to its press, so an item must pass the same one
 * from frame to frame.
 */
#include "tvx/render/interaction/interaction.hpp"

#include <utility>

namespace tvx::render {
namespace {

bool held(const MouseState& mouse, ActiveButton button) {
  switch (button) {
  case ActiveButton::Left:
    return mouse.leftDown;
  case ActiveButton::Middle:
    return mouse.middleDown;
  case ActiveButton::Right:
    return mouse.rightDown;
  default:
    return false;
  }
}

bool hover_point(std::uint64_t id, point_di point, const rect_di& r, const Pane& pane, RenderPack& pack) {
  // An id already hot passes without a geometry test; otherwise a match replaces the hot id, so of
  // overlapping items the one tested last ends up hot.
  if (id == pack.hot) {
    return true;
  }
  if (!pack.mouse.hasPosition || !contains(point, r)) {
    return false;
  }
  // Tests the raw mouse position, since point may already be in content coordinates. A capture
  // lifts this limit, so a drag can leave the pane.
  if (!pack.active.capture && !contains(pack.mouse.position, pane.rect)) {
    return false;
  }
  pack.hot = id;
  return true;
}

// Nothing active, or a press of compareName's group made in this frame.
bool may_take_press(const RenderPack& pack, std::string_view compareName) {
  const Active& active = pack.active;
  if (active.id == 0) {
    return true;
  }
  // With a group stored in frame 7, a matching compareName may replace the press in frame 7 but
  // not in frame 8. Presses with an empty group are never taken over.
  return !active.group.empty() && active.group == compareName && active.frame == pack.frame();
}

// Does no hit test, so callers check the hover first.
bool press_with(ActiveButton button, std::uint64_t id, RenderPack& pack, std::string_view storeName,
                std::string_view compareName) {
  if (!held(pack.mouse, button) || !may_take_press(pack, compareName)) {
    return false;
  }
  pack.active = new_press(id, button, storeName, pack);
  return true;
}

// Moves the record out, so only one call gets it; this must happen before reset_released_press
// drops it at the end of the frame.
std::optional<Active> release_with(ActiveButton button, std::uint64_t id, RenderPack& pack) {
  if (pack.active.id != id || id == 0 || held(pack.mouse, button)) {
    return std::nullopt;
  }
  return std::exchange(pack.active, Active{});
}

// Indexed together with click_buttons by button number, 0 left, 1 middle, 2 right, so both arrays
// must keep this order.
constexpr std::string_view click_names[] = {"left_clicked", "middle_clicked", "right_clicked"};
constexpr ActiveButton click_buttons[] = {ActiveButton::Left, ActiveButton::Middle, ActiveButton::Right};

} // namespace

Active new_press(std::uint64_t id, ActiveButton button, std::string_view group, const RenderPack& pack) {
  Active record;
  record.id = id;
  record.group = group;
  record.button = button;
  record.frame = pack.frame();
  record.pressPosition = pack.mouse.position;
  record.hasPressPosition = true;
  return record;
}

bool hovered(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack) {
  return hover_point(id, pack.mouse.position, r, pane, pack);
}

bool hoveredInPane(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack) {
  return hover_point(id, pane.toContent(pack.mouse.position), r, pane, pack);
}

bool press(std::uint64_t id, RenderPack& pack, std::string_view storeName, std::string_view compareName) {
  return press_with(ActiveButton::Left, id, pack, storeName, compareName);
}

bool pressRight(std::uint64_t id, RenderPack& pack, std::string_view storeName, std::string_view compareName) {
  return press_with(ActiveButton::Right, id, pack, storeName, compareName);
}

bool isPressed(std::uint64_t id, const RenderPack& pack) {
  return id != 0 && pack.active.id == id && pack.mouse.leftDown;
}

bool isPressedRight(std::uint64_t id, const RenderPack& pack) {
  return id != 0 && pack.active.id == id && pack.mouse.rightDown;
}

std::optional<Active> released(std::uint64_t id, RenderPack& pack) {
  return release_with(ActiveButton::Left, id, pack);
}

std::optional<Active> releasedRight(std::uint64_t id, RenderPack& pack) {
  return release_with(ActiveButton::Right, id, pack);
}

std::optional<Active> clicked(int button, std::uint64_t id, RenderPack& pack, std::string_view storeName,
                              std::string_view compareName) {
  if (button < 0 || button > 2) {
    return std::nullopt;
  }
  // The press is stored under an id derived from the item and the button, so isPressed and
  // released do not find it by the plain id.
  const std::uint64_t pressId = make_id(id, click_names[button]);
  const ActiveButton pressed = click_buttons[button];
  if (held(pack.mouse, pressed) && may_take_press(pack, compareName)) {
    pack.active = new_press(pressId, pressed, storeName, pack);
    return std::nullopt;
  }
  if (pack.active.id == pressId && !held(pack.mouse, pressed)) {
    // Emptied before the hover test, so letting go off the item ends the press without a click.
    Active record = std::exchange(pack.active, Active{});
    if (id == pack.hot) {
      return record;
    }
  }
  return std::nullopt;
}

std::optional<Active> leftClicked(std::uint64_t id, RenderPack& pack, std::string_view storeName,
                                  std::string_view compareName) {
  return clicked(0, id, pack, storeName, compareName);
}

std::optional<Active> rightClicked(std::uint64_t id, RenderPack& pack, std::string_view storeName,
                                   std::string_view compareName) {
  return clicked(2, id, pack, storeName, compareName);
}

std::optional<Active> clickedRect(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack) {
  if (!hovered(id, r, pane, pack)) {
    return std::nullopt;
  }
  return clicked(0, id, pack);
}

std::optional<Active> rightClickedRect(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack) {
  if (!hovered(id, r, pane, pack)) {
    return std::nullopt;
  }
  return clicked(2, id, pack);
}

bool pressedThisFrame(std::string_view name, const RenderPack& pack) {
  return !name.empty() && pack.active.group == name && pack.active.frame == pack.frame();
}

std::optional<Active> takePopup(std::uint64_t id, RenderPack& pack) {
  if (id == 0 || pack.active.id != id || pack.active.button != ActiveButton::Popup) {
    return std::nullopt;
  }
  Active record = std::exchange(pack.active, Active{});
  // Puts back the record beneath: if popup 9 has popup 4 as parent, taking 9 leaves 4 active.
  if (record.parent) {
    pack.active = *record.parent;
  }
  return record;
}

void reset_released_press(RenderPack& pack) {
  const ActiveButton button = pack.active.button;
  // held is false for a popup, so without this test an open popup would be dropped at the end of
  // the frame.
  const bool pressOfButton =
      button == ActiveButton::Left || button == ActiveButton::Middle || button == ActiveButton::Right;
  if (pressOfButton && !held(pack.mouse, button)) {
    pack.active = Active{};
  }
}

void clear_double_clicks(MouseState& mouse) {
  mouse.leftDoubleClick = false;
  mouse.middleDoubleClick = false;
  mouse.rightDoubleClick = false;
}

} // namespace tvx::render
