// Arbitrary bytes as pasted clipboard data: reading must end in a bundle or
// in a refusal, never in a crash, a hang, a leak or an exception. A bundle
// that was read is written and read again, which must succeed with as many
// activities.

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/clipboard/activity_clipboard_frame.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  tvx::ActivityBundle pasted;
  if (!tvx::paste_activity_clipboard_data(data, size, pasted)) {
    return 0;
  }
  const std::string frame = tvx::activity_clipboard_frame(tvx::write_activity_bundle(pasted));
  tvx::ActivityBundle again;
  if (!tvx::paste_activity_clipboard_data(frame.data(), frame.size(), again) ||
      again.activities.size() != pasted.activities.size()) {
    std::abort();
  }
  return 0;
}
