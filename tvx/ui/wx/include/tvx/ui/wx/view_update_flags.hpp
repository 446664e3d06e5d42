#pragma once

// What a change to an open project asks of its views: reschedule,
// reorganize, synchronise the menus and panes, redraw, scroll to the
// activity. Flags combine only with each other, so a bare number never
// stands for a set; the usual sets have names.

#include <cstdint>

namespace tvx::ui::wx {

enum ViewUpdateFlag : std::int32_t {
  // Reschedules while automatic scheduling is on.
  Reschedule = 0x01,
  // Reschedules whatever the automatic scheduling.
  ForceReschedule = 0x02,
  // Reorganizes the active window's rows.
  Reorganize = 0x04,
  // Reorganizes every window's rows.
  ReorganizeAll = 0x08,
  // Synchronises menus, tools, status texts and panes.
  SyncUI = 0x10,
  RefreshAllWindows = 0x20,
  // Scrolls to the focused activity.
  ScrollToActivity = 0x40,
};

class ViewUpdateFlags {
public:
  constexpr ViewUpdateFlags() = default;
  constexpr ViewUpdateFlags(ViewUpdateFlag flag) : bits_(flag) {}

  // The set a stored or received hint carries; bits above ScrollToActivity
  // are dropped.
  static constexpr ViewUpdateFlags fromBits(std::int32_t bits) {
    ViewUpdateFlags flags;
    flags.bits_ = bits & 0x7f;
    return flags;
  }

  constexpr std::int32_t bits() const { return bits_; }
  constexpr bool has(ViewUpdateFlag flag) const { return (bits_ & flag) != 0; }
  constexpr bool empty() const { return bits_ == 0; }

  friend constexpr ViewUpdateFlags operator|(ViewUpdateFlags a, ViewUpdateFlags b) {
    return fromBits(a.bits_ | b.bits_);
  }
  constexpr ViewUpdateFlags& operator|=(ViewUpdateFlags other) { return *this = *this | other; }
  // The set without the other's flags.
  constexpr ViewUpdateFlags without(ViewUpdateFlags other) const { return fromBits(bits_ & ~other.bits_); }

  friend constexpr bool operator==(ViewUpdateFlags, ViewUpdateFlags) = default;

private:
  std::int32_t bits_ = 0;
};

constexpr ViewUpdateFlags operator|(ViewUpdateFlag a, ViewUpdateFlag b) {
  return ViewUpdateFlags(a) | ViewUpdateFlags(b);
}

// The sets the program sends.
namespace view_update {
inline constexpr ViewUpdateFlags refresh = RefreshAllWindows;
inline constexpr ViewUpdateFlags sync = SyncUI | RefreshAllWindows;
inline constexpr ViewUpdateFlags reorganize = sync | Reorganize;
inline constexpr ViewUpdateFlags reorganize_all = sync | ReorganizeAll;
inline constexpr ViewUpdateFlags reschedule = sync | Reschedule;
inline constexpr ViewUpdateFlags reschedule_all = reorganize_all | Reschedule;
inline constexpr ViewUpdateFlags reorganize_all_scroll = reorganize_all | ScrollToActivity;
inline constexpr ViewUpdateFlags reschedule_all_scroll = reschedule_all | ScrollToActivity;

// Reschedule when the change needs it, else nothing.
constexpr ViewUpdateFlags reschedule_when(bool needed) { return needed ? Reschedule : ViewUpdateFlags(); }
} // namespace view_update

} // namespace tvx::ui::wx
