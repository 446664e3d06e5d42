#pragma once

#include <cstdint>
#include <string_view>

namespace tvx {

// The variables that layout texts, bar labels and sightlines can show.
enum class TextVariable : std::int32_t {
  StorepointUuid = 0,
  StorepointName = 1,
  ProjectStart = 2,
  ProjectFinish = 3,
  DataDate = 4,
};

// The placeholder of a variable: "[Storepoint Uuid]", "[Storepoint Name]",
// "[Project Start]", "[Project Finish]", "[Data Date]"; empty for any other
// value.
std::string_view text_variable_name(TextVariable variable);

} // namespace tvx
