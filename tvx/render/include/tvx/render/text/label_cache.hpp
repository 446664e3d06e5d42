#pragma once

// Label texts made once and served as views for the rest of the run. The
// number of texts kept is bounded: once the cache is full, further labels
// are made on each request and handed out as owned texts, so memory never
// grows with the dates or values a user scrolls through, and no view handed
// out earlier is ever invalidated.

#include "tvx/render/display_list/draw_command.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tvx::render {

template <class Key, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class LabelCache {
public:
  explicit LabelCache(std::size_t capacity) : capacity_(capacity) {}

  // The text kept for the key, made by make() (returning std::string) when
  // absent; owned and not kept when the cache is full.
  template <class Make>
  Text get(const Key& key, Make&& make) {
    if (const auto found = texts_.find(key); found != texts_.end()) {
      return std::string_view(found->second);
    }
    std::string text = std::forward<Make>(make)();
    if (texts_.size() >= capacity_) {
      return text;
    }
    // Map nodes never move, so the view stays valid while the cache lives.
    return std::string_view(texts_.emplace(key, std::move(text)).first->second);
  }

  std::size_t size() const { return texts_.size(); }
  std::size_t capacity() const { return capacity_; }

private:
  std::size_t capacity_;
  std::unordered_map<Key, std::string, Hash, Equal> texts_;
};

} // namespace tvx::render
