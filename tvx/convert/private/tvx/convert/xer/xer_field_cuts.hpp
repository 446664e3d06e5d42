#pragma once

// The fields of an XER line up to a given one, its tabs found sixteen bytes
// at a time: staging reads tens of fields of hundreds of thousands of rows,
// most of them a few bytes long, and a search started afresh for every
// field costs more than the field.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvx {

// The fields of one line at a time, as split_xer_fields cuts them. The line
// must outlive its cuts; nothing past its end is read.
class XerFieldCuts {
public:
  // Cuts `line` into its fields up to field `last` (0 is the line's tag);
  // the fields after it may be left uncut.
  [[gnu::always_inline]] void cut(std::string_view line, std::size_t last) {
    line_ = line;
    // A block adds at most sixteen tabs past `last`; then the line's end
    // follows them, and the bound before the first field leads.
    if (bounds_.size() < last + 3 + block_size) {
      bounds_.resize(last + 3 + block_size);
    }
    // Counted in locals: the list's stores could otherwise change them.
    std::size_t tabs = 0;
    bool quoted = false;
    std::size_t* const ends = bounds_.data() + 1;
    const char* const data = line.data();
    const std::size_t size = line.size();
    std::size_t at = 0;
#if defined(__SSE2__)
    // The quotes of all blocks gathered, asked once: a quote is rare.
    __m128i quotes = _mm_setzero_si128();
    const auto block = [&](std::size_t from, unsigned shift) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
      std::uint32_t found =
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')))) >> shift;
      quotes = _mm_or_si128(quotes, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
      while (found != 0) {
        ends[tabs++] = from + shift + static_cast<std::size_t>(__builtin_ctz(found));
        found &= found - 1;
      }
    };
    for (; at + block_size <= size && tabs <= last; at += block_size) {
      block(at, 0);
    }
    if (at < size && size >= block_size && tabs <= last) {
      // The short last block is read as the line's last sixteen bytes, the
      // bytes before it shifted out (their quotes, read before, count).
      block(size - block_size, static_cast<unsigned>(at - (size - block_size)));
      at = size;
    }
    quoted = _mm_movemask_epi8(quotes) != 0;
#endif
    for (; at < size && tabs <= last; ++at) {
      if (data[at] == '\t') {
        ends[tabs++] = at;
      } else if (data[at] == '"') {
        quoted = true;
      }
    }
    // The last field cut ends where the line does.
    ends[tabs] = size;
    tabs_ = tabs;
    quoted_ = quoted;
  }

  // The fields of the line last cut as plain values, valid until the next
  // cut: a caller that reads fields between calls elsewhere keeps these in
  // registers, where the cutter's own would be read again after each call.
  struct Fields {
    const char* line;
    const std::size_t* bounds;
    std::size_t tabs;

    bool has(std::size_t position) const { return position <= tabs; }

    std::string_view field(std::size_t position) const {
      // The bound before the first field is one before the line (wrapping).
      const std::size_t start = bounds[position] + 1;
      return {line + start, bounds[position + 1] - start};
    }
  };

  Fields fields() const { return Fields{line_.data(), bounds_.data(), tabs_}; }

  // Whether the line has field `position` (up to the last one cut).
  bool has(std::size_t position) const { return fields().has(position); }

  // Field `position`, which the line has.
  std::string_view field(std::size_t position) const { return fields().field(position); }

  // Whether field `position`, which the line has, holds a quote.
  bool quoted(std::size_t position) const {
    return quoted_ && field(position).find('"') != std::string_view::npos;
  }

  // A cut kept to be taken up again once other lines were cut, so that a
  // line read twice is cut once: where its bounds start among the kept
  // bounds, its tabs and whether its part cut holds a quote.
  struct Kept {
    std::size_t first = 0;
    std::size_t tabs = 0;
    bool quoted = false;
  };
  // The cut of the line last cut, its bounds added to `bounds`.
  Kept keep(std::vector<std::size_t>& bounds) const {
    const Kept kept{bounds.size(), tabs_, quoted_};
    bounds.insert(bounds.end(), bounds_.begin(), bounds_.begin() + static_cast<std::ptrdiff_t>(tabs_ + 2));
    return kept;
  }
  // Takes up the cut `kept` of `line` (the line it was kept of) as if the
  // line were cut again.
  void takeUp(std::string_view line, const std::vector<std::size_t>& bounds, const Kept& kept) {
    if (bounds_.size() < kept.tabs + 2) {
      bounds_.resize(kept.tabs + 2);
    }
    const auto from = bounds.begin() + static_cast<std::ptrdiff_t>(kept.first);
    std::copy(from, from + static_cast<std::ptrdiff_t>(kept.tabs + 2), bounds_.begin());
    line_ = line;
    tabs_ = kept.tabs;
    quoted_ = kept.quoted;
  }

private:
  static constexpr std::size_t block_size = 16;

  std::string_view line_;
  // Where the fields cut are bounded, and the count of their tabs: one
  // before the line (as -1, wrapping), the tabs, the line's end. A field is
  // read without asking whether it is the first or the last.
  std::vector<std::size_t> bounds_ = {static_cast<std::size_t>(-1)};
  std::size_t tabs_ = 0;
  // Whether a quote lies in the line's part that was cut.
  bool quoted_ = false;
};

} // namespace tvx
