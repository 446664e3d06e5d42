#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tvx {

// A set of texts kept once each, by content, for as long as the pool lives;
// a text's characters never move, so the views handed out stay valid that
// long. Process-wide pools are made with `new` and never destroyed, so that
// their views outlive even the objects destroyed at exit. Locked: any
// thread may intern.
class TextPool {
public:
  // A view of the pooled copy of the text (pooled when absent).
  std::string_view intern(std::string_view text);

private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept;
  };

  std::mutex mutex_;
  std::unordered_set<std::string, Hash, std::equal_to<>> texts_;
};

} // namespace tvx
