/*
 * Answers whether a predecessor already has a given link while a batch adds more. A short list is
 * searched directly; a longer one is copied into a hash set at the first question, and from then
 * on only the set is asked.
 */
#include "batch_link_index.hpp"

#include <algorithm>
#include <functional>

namespace tvx {

namespace {

// Below this many links a search costs less than building the index.
constexpr std::size_t batch_link_index_threshold = 32;

} // namespace

std::size_t BatchLinkIndex::KeyHash::operator()(const Key& key) const noexcept {
  const std::size_t a = std::hash<const Activity*>{}(key.predecessor);
  const std::size_t b = std::hash<const Activity*>{}(key.successor);
  return a ^ (b * 0x9e3779b97f4a7c15ULL + static_cast<std::size_t>(key.type) + (a << 6) + (a >> 2));
}

bool BatchLinkIndex::contains(const Activity& predecessor, const Activity* successor, RelationshipType type) {
  const SuccessorList& links = predecessor.successorLinks();
  if (!indexed_.contains(&predecessor)) {
    // A list of 31 links is searched, one of 32 is indexed.
    if (links.size() < batch_link_index_threshold) {
      return std::any_of(links.begin(), links.end(),
                         [&](const Successor& s) { return s.activity == successor && s.type == type; });
    }
    indexed_.try_emplace(&predecessor, true);
    links_.reserve(links_.size() + links.size());
    for (const Successor& link : links) {
      links_.try_emplace(Key{&predecessor, link.activity, link.type}, true);
    }
  }
  return links_.contains(Key{&predecessor, successor, type});
}

// Once a predecessor is indexed, each new link must come through here, since contains no longer
// reads the list. Before that nothing is kept, as the list itself will be read.
void BatchLinkIndex::add(const Activity& predecessor, const Activity* successor, RelationshipType type) {
  if (indexed_.contains(&predecessor)) {
    links_.try_emplace(Key{&predecessor, successor, type}, true);
  }
}

} // namespace tvx
