/*
 * Keeps one display option, with its font and colours, for each activity code of the storepoint
 * that a layout belongs to. Reading or replacing the options goes through synchronize(), which
 * reconciles the list with the code library and returns early when the storepoint and its revision
 * are those of the last run. Entries dropped, added or reordered against the library are counted
 * in a revision. get_code_options() finds the object inside a Gantt or network layout and gives
 * null for other layouts.
 */
#include "tvx/core/layout/code_options.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/container_hash/hash.hpp>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace tvx {

namespace {

using colors::white;
using colors::black;

struct PaletteEntry {
  Color band;
  Color text;
};

// The band colours new options take in turn, each with a readable text
// colour.
constexpr std::array<PaletteEntry, 19> palette{{
    {{0.188f, 0.247f, 0.624f, 1.0f}, white},
    {{0.898f, 0.224f, 0.208f, 1.0f}, white},
    {{1.0f, 0.718f, 0.302f, 1.0f}, black},
    {{0.22f, 0.557f, 0.235f, 1.0f}, white},
    {{0.812f, 0.847f, 0.863f, 1.0f}, black},
    {{0.129f, 0.588f, 0.953f, 1.0f}, white},
    {{0.0f, 0.588f, 0.533f, 1.0f}, white},
    {{0.545f, 0.765f, 0.29f, 1.0f}, black},
    {{0.31f, 0.765f, 0.969f, 1.0f}, black},
    {{0.404f, 0.227f, 0.718f, 1.0f}, white},
    {{1.0f, 0.922f, 0.231f, 1.0f}, black},
    {{1.0f, 0.671f, 0.0f, 1.0f}, black},
    {{0.475f, 0.333f, 0.282f, 1.0f}, white},
    {{0.0f, 0.737f, 0.831f, 1.0f}, black},
    {{0.62f, 0.62f, 0.62f, 1.0f}, black},
    {{0.682f, 0.918f, 0.0f, 1.0f}, black},
    {{1.0f, 0.341f, 0.133f, 1.0f}, white},
    {{0.612f, 0.153f, 0.69f, 1.0f}, white},
    {{0.925f, 0.251f, 0.478f, 1.0f}, white},
}};

using UuidHash = boost::hash<boost::uuids::uuid>;

} // namespace

// The count picks the colours and wraps round: with 19 palette entries, count 18 takes the last
// one and count 19 the first again.
CodeOption CodeOptions::newOption(const boost::uuids::uuid& code, std::size_t count) {
  const PaletteEntry& colours = palette[count % palette.size()];
  return CodeOption{code, Font("Segoe UI", 10, FontFamily::Swiss, FontWeight::Bold, FontStyle::Normal, false),
                    colours.text, colours.band, false};
}

// The options stay as they are until the next synchronize() compares them with the new layout's
// storepoint.
void CodeOptions::setLayout(const Layout* layout) {
  layout_ = layout;
  synced_ = false;
}

// Adds in unsigned arithmetic so that the counter wraps, since signed overflow would be undefined:
// 2147483647 plus 1 becomes -2147483648.
void CodeOptions::count(std::int32_t amount) {
  revision_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(revision_) + static_cast<std::uint32_t>(amount));
}

void CodeOptions::synchronize() {
  const Storepoint* storepoint = layout_ ? layout_->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    options_.clear();
    synced_ = false;
    return;
  }
  // The pointer is compared as well as the revision, because two storepoints can stand at the same
  // revision number.
  if (synced_ && syncedStorepoint_ == storepoint && syncedRevision_ == storepoint->ownRevision()) {
    return;
  }
  const std::vector<ActivityCode>& codes = storepoint->activityCodes();

  // Position of each code in the library.
  std::unordered_map<boost::uuids::uuid, std::size_t, UuidHash> position;
  position.reserve(codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    position.emplace(codes[i].uuid(), i);
  }

  // Options of codes that left the library go, and so would a second option
  // of one code.
  std::unordered_set<boost::uuids::uuid, UuidHash> present;
  // After the erase this set holds exactly the codes that kept an option, so the loop below can
  // tell which ones still need one.
  present.reserve(codes.size());
  if (std::erase_if(options_, [&position, &present](const CodeOption& option) {
        return !position.contains(option.code) || !present.insert(option.code).second;
      }) > 0) {
    count();
  }

  for (const ActivityCode& code : codes) {
    if (present.insert(code.uuid()).second) {
      // The current size serves as the colour index: with two options left, the next new one takes
      // palette entry 2.
      options_.push_back(newOption(code.uuid(), options_.size()));
      count();
    }
  }

  bool inOrder = true;
  for (std::size_t i = 0; i < std::min(options_.size(), codes.size()); ++i) {
    if (options_[i].code != codes[i].uuid()) {
      inOrder = false;
      break;
    }
  }
  if (!inOrder) {
    // at() finds every code here, since options without a position were erased above and the added
    // ones come from the library.
    std::stable_sort(options_.begin(), options_.end(), [&position](const CodeOption& a, const CodeOption& b) {
      return position.at(a.code) < position.at(b.code);
    });
    count();
  }

  synced_ = true;
  syncedStorepoint_ = storepoint;
  syncedRevision_ = storepoint->ownRevision();
}

std::vector<CodeOption> CodeOptions::getShownOptions() {
  synchronize();
  std::vector<CodeOption> shown;
  std::copy_if(options_.begin(), options_.end(), std::back_inserter(shown),
               [](const CodeOption& option) { return option.shown; });
  return shown;
}

void CodeOptions::setOptions(std::vector<CodeOption> options) {
  options_ = std::move(options);
  // Dropping the mark forces a full pass, so foreign, repeated or missing codes in the given list
  // are put right before anyone reads it.
  synced_ = false;
  synchronize();
  count();
}

const std::vector<CodeOption>& CodeOptions::options() {
  synchronize();
  return options_;
}

CodeOptions* get_code_options(Layout* layout) {
  if (auto* gantt = dynamic_cast<GanttLayout*>(layout)) {
    return &gantt->codeOptions();
  }
  if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
    return &network->codeOptions();
  }
  return nullptr;
}

} // namespace tvx
