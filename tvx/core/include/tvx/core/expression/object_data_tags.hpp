#pragma once

#include <cstdint>

namespace tvx {

// The one field of a project that expressions read: its name.
enum class ProjectDataTag : std::int32_t {
  Name = 0,
};

// The one field of a layout that expressions read: its name.
enum class LayoutDataTag : std::int32_t {
  Name = 0,
};

} // namespace tvx
