/*
 * Checks that line feeds sent through operator<< or write() reach the target stream as CR LF once
 * flushed.
 */
#include "tvx/convert/file_format/crlf_stream.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace tvx {
namespace {

TEST(CrLfOutput, EveryLineFeedBecomesCrLf) {
  std::ostringstream target;
  {
    CrLfOutput lines(target);
    lines << "a,b\n" << '\n' << "c";
    lines.write("d\ne\n", 4);
    lines.flush();
  }
  EXPECT_EQ(target.str(), "a,b\r\n\r\ncd\r\ne\r\n");
}

} // namespace
} // namespace tvx
