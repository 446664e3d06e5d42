#pragma once

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tvx {

// A number inside an activity ID. The width is present when the digits as
// written are not the plain decimal form of the value (leading zeros, or a
// digit run cut to its last 19 digits): the number of digits to print,
// filled with leading zeros.
struct IdNumber {
  std::uint64_t value = 0;
  std::optional<std::uint8_t> width;

  // Exact equality, width included (ID equality ignores widths).
  friend bool operator==(const IdNumber&, const IdNumber&) = default;
};

// One fragment of an activity ID: a run of text kept byte for byte, or a
// number.
using IdFragment = std::variant<std::string, IdNumber>;

// An activity ID split into alternating text and number fragments
// ("PH2-010" is "PH", 2, "-", 10 with width 3). IDs are ordered, grouped into
// numbering series and numbered through their fragments, never as plain text.
// Up to eight fragments are held without a heap allocation: structured
// IDs such as "C23-P1EWCC-FWP03-5710" (eight fragments) are common, and a
// schedule of a hundred thousand activities would otherwise allocate a list
// for each.
class IdFragments : public boost::container::small_vector<IdFragment, 8> {
public:
  using small_vector::small_vector;

  // Splits an ID into maximal runs of digits (0 to 9) and of other bytes. A
  // run of more than 19 digits keeps its last 19 as the number and adds the
  // others to the text before it. An empty text gives an empty list. Every
  // digit run of at most 19 digits fits a number, so no text is refused.
  static IdFragments split(std::string_view id);
  // The same into this list, replacing what it held: an activity given a
  // new ID splits it in its own list, not in one moved in fragment by
  // fragment after. `id` must not view a text of this list.
  void assignSplit(std::string_view id);

  // The ID text: joining a freshly split list gives back the text split.
  std::string join() const;

  // Same fragments in the same order; texts byte for byte, numbers by value
  // only (A01 equals A1).
  friend bool operator==(const IdFragments& a, const IdFragments& b);
};

// Appends the text of one fragment (a number zero-filled to its width).
void append_id_fragment(std::string& text, const IdFragment& fragment);

// Writes the same characters as IdFragments::join.
std::ostream& operator<<(std::ostream& stream, const IdFragments& fragments);

// Natural order, used for every sort by activity ID: position by position a
// number sorts before text, numbers by value, texts by bytes (shorter first);
// when all common positions are equal the shorter list sorts first. So A2
// before A10, 5 before A, A before A1, Z before a; A01 and A1 are equivalent.
bool id_fragments_less(const IdFragments& a, const IdFragments& b);

// Whether the text fragments of both lists, in order, are equal.
bool id_text_fragments_equal(const IdFragments& a, const IdFragments& b);

// Whether two IDs belong to one numbering series: equal except for the value
// of their last number (A10, A20 and A010; A and A5).
bool id_same_series(const IdFragments& a, const IdFragments& b);

// Whether the list holds a number fragment.
bool id_has_number(const IdFragments& fragments);

// The value of the last number fragment; 0 when there is none.
std::uint64_t id_last_number_value(const IdFragments& fragments);

// The value of the last digit run of an ID text (its last 19 digits when
// longer); empty when the text has no digit.
std::optional<std::uint64_t> id_last_number(std::string_view id);

// A copy whose last number has the value (its width cleared when asked); a
// list without a number gets one appended.
IdFragments id_with_number(const IdFragments& fragments, std::uint64_t value, bool clear_width);

// The next ID of the series. A step above 0 moves the last number to the next
// multiple of the step above it (A15 gives A20 with step 10; the width stays,
// so A0010 gives A0020), or appends the step when there is no number (A gives
// A10). Step 0 turns an empty list into "0" and a single text into text plus
// 0, and leaves other lists as they are.
IdFragments next_id_fragments(const IdFragments& fragments, std::uint32_t step);

} // namespace tvx
