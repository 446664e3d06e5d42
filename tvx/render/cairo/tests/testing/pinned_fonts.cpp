// Every test of this executable sees only the pinned DejaVu fonts: the
// configuration is chosen before fontconfig first loads one.

#include <cstdlib>

namespace {

const bool pinned = [] { return ::setenv("FONTCONFIG_FILE", TVX_TEST_FONTCONFIG_FILE, 1) == 0; }();

} // namespace
