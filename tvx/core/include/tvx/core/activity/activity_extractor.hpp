#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tvx {

class Activity;

// Resolves an ID text to an activity for readers that meet IDs before or
// without a storepoint index.
class ActivityExtractor {
public:
  virtual ~ActivityExtractor();
  // The activity with that ID, or null.
  virtual Activity* find(std::string_view id) = 0;
};

// Hashes a list of activity records held elsewhere (the pointers stay valid
// while the list is not resized). When two records share an ID the first
// one is found.
class BackHashedActivityExtractor final : public ActivityExtractor {
public:
  explicit BackHashedActivityExtractor(std::span<Activity> activities);
  Activity* find(std::string_view id) override;

private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Activity*, Hash, std::equal_to<>> byId_;
};

} // namespace tvx
