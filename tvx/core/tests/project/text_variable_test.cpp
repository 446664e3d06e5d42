/*
 * Checks the bracketed placeholder text of five text variables, and the result for numbers outside
 * them.
 */
#include "tvx/core/project/text_variable.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(TextVariable, Placeholders) {
  EXPECT_EQ(text_variable_name(TextVariable::StorepointUuid), "[Storepoint Uuid]");
  EXPECT_EQ(text_variable_name(TextVariable::StorepointName), "[Storepoint Name]");
  EXPECT_EQ(text_variable_name(TextVariable::ProjectStart), "[Project Start]");
  EXPECT_EQ(text_variable_name(TextVariable::ProjectFinish), "[Project Finish]");
  EXPECT_EQ(text_variable_name(TextVariable::DataDate), "[Data Date]");
  // Neither 5 nor -1 matches a variable named above; the lookup answers with an empty string.
  EXPECT_EQ(text_variable_name(static_cast<TextVariable>(5)), "");
  EXPECT_EQ(text_variable_name(static_cast<TextVariable>(-1)), "");
}

} // namespace
} // namespace tvx
