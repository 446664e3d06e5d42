/*
 * Each kind of user defined value is turned into its file text and compared character by
 * character.
 */
#include "tvx/convert/project_file/user_defined_value_text.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tvx {
namespace {

TEST(UserDefinedValueText, EveryKindInItsExactFileForm) {
  struct Case {
    UserDefinedValue value;
    const char* text;
  };
  // currency_t counts thousandths: 1005 gives "1.005", while 1234500 gives "1234.50" without its
  // third decimal. Doubles are written with 17 significant digits, enough to read the same value
  // back, hence the long form of 0.1.
  const Case cases[] = {
      {std::string(" a,b:\\x3A\r\n "), " a,b:\\x3A\r\n "},
      {boost::posix_time::time_from_string("2024-03-01 08:00:00.0015"), "2024-03-01T08:00:00.001500"},
      {BaseSpan{-2, BaseUnit::Weeks}, "-2 weeks"},
      {percent_t{0.125}, "12.5%"},
      {percent_t{0.07}, "7%"},
      {currency_t{1005}, "1.005"},
      {currency_t{1234500}, "1234.50"},
      {true, "1"},
      {false, "0"},
      {0.1, "0.10000000000000001"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::nan(""), "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(user_defined_value_file_text(c.value), c.text) << c.text;
  }
}

} // namespace
} // namespace tvx
