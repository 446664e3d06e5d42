#pragma once

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/compiled_expression.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace tvx::render::testing {

// The compiled form of an activity expression the test expects to compile.
inline ActivityExpression compiled_activity_expression(std::string_view text) {
  auto compiled = activity_expression_if_valid(compile_activity_expression(text));
  EXPECT_TRUE(compiled) << text;
  return *compiled;
}

} // namespace tvx::render::testing
