#include "tvx/core/activity/id_fragments.hpp"

#include "tvx/core/utilities/ascii_chars.hpp"

#include <charconv>
#include <ostream>

namespace tvx {

namespace {

// The most digits a number fragment holds; every such run fits in 64 bits.
constexpr std::size_t longest_number = 19;

std::size_t decimal_digits(std::uint64_t value) {
  std::size_t digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// A run of 1 to 19 digits as a number fragment, its width set when the
// digits are not the plain form of the value: when a zero leads them. Read
// digit by digit: 19 digits always fit in 64 bits, and every activity's ID
// is split as it is made.
IdNumber read_number(std::string_view digits) {
  IdNumber number;
  for (const char digit : digits) {
    number.value = number.value * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  if (digits.size() > 1 && digits.front() == '0') {
    number.width = static_cast<std::uint8_t>(digits.size());
  }
  return number;
}

// Calls text(run) and number(IdNumber) for the runs of an ID in order. A
// digit run longer than 19 gives its leading digits to text().
template <class OnText, class OnNumber>
void scan_id(std::string_view id, OnText&& text, OnNumber&& number) {
  std::size_t position = 0;
  while (position < id.size()) {
    std::size_t end = position;
    if (is_ascii_digit(id[position])) {
      while (end < id.size() && is_ascii_digit(id[end])) {
        ++end;
      }
      std::string_view digits = id.substr(position, end - position);
      if (digits.size() > longest_number) {
        text(digits.substr(0, digits.size() - longest_number));
        digits.remove_prefix(digits.size() - longest_number);
      }
      number(read_number(digits));
    } else {
      while (end < id.size() && !is_ascii_digit(id[end])) {
        ++end;
      }
      text(id.substr(position, end - position));
    }
    position = end;
  }
}

// The number of digit and non-digit runs: the number of fragments the ID
// splits into, but for a leading digit run longer than a number.
std::size_t run_count(std::string_view id) {
  std::size_t runs = id.empty() ? 0 : 1;
  for (std::size_t i = 1; i < id.size(); ++i) {
    runs += is_ascii_digit(id[i]) != is_ascii_digit(id[i - 1]);
  }
  return runs;
}

bool fragments_equal(const IdFragment& a, const IdFragment& b) {
  if (a.index() != b.index()) {
    return false;
  }
  if (const auto* text = std::get_if<std::string>(&a)) {
    return *text == std::get<std::string>(b);
  }
  return std::get<IdNumber>(a).value == std::get<IdNumber>(b).value;
}

IdNumber* last_number(IdFragments& fragments) {
  for (auto it = fragments.rbegin(); it != fragments.rend(); ++it) {
    if (auto* number = std::get_if<IdNumber>(&*it)) {
      return number;
    }
  }
  return nullptr;
}

const IdNumber* last_number(const IdFragments& fragments) {
  return last_number(const_cast<IdFragments&>(fragments));
}

} // namespace

IdFragments IdFragments::split(std::string_view id) {
  IdFragments fragments;
  fragments.assignSplit(id);
  return fragments;
}

void IdFragments::assignSplit(std::string_view id) {
  IdFragments& fragments = *this;
  fragments.clear();
  // One pass over the runs, as scan_id walks them; every activity's ID is
  // split as it is made. A text run always follows a number (or nothing):
  // only the leading digits of an over-long digit run join a text before.
  const char* position = id.data();
  const char* const end = position + id.size();
  while (position != end) {
    const char* const run = position;
    // Long IDs take their room at once rather than growing into it, when
    // the fragments held inline are taken: the runs left, a fragment each
    // past the first run, are counted then, and not for the short IDs that
    // fit.
    if (fragments.size() == fragments.capacity()) {
      fragments.reserve(fragments.size() + run_count(std::string_view(run, static_cast<std::size_t>(end - run))));
    }
    if (is_ascii_digit(*position)) {
      while (++position != end && is_ascii_digit(*position)) {
      }
      std::string_view digits(run, static_cast<std::size_t>(position - run));
      if (digits.size() > longest_number) {
        const std::string_view leading = digits.substr(0, digits.size() - longest_number);
        std::string* previous = fragments.empty() ? nullptr : std::get_if<std::string>(&fragments.back());
        if (previous) {
          previous->append(leading);
        } else {
          fragments.emplace_back(std::in_place_type<std::string>, leading);
        }
        digits.remove_prefix(leading.size());
      }
      fragments.emplace_back(read_number(digits));
    } else {
      while (++position != end && !is_ascii_digit(*position)) {
      }
      fragments.emplace_back(std::in_place_type<std::string>, run, static_cast<std::size_t>(position - run));
    }
  }
}

std::string IdFragments::join() const {
  std::string text;
  for (const IdFragment& fragment : *this) {
    append_id_fragment(text, fragment);
  }
  return text;
}

bool operator==(const IdFragments& a, const IdFragments& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!fragments_equal(a[i], b[i])) {
      return false;
    }
  }
  return true;
}

void append_id_fragment(std::string& text, const IdFragment& fragment) {
  if (const auto* part = std::get_if<std::string>(&fragment)) {
    text.append(*part);
    return;
  }
  const IdNumber& number = std::get<IdNumber>(fragment);
  const std::size_t digits = decimal_digits(number.value);
  if (number.width && *number.width > digits) {
    text.append(*number.width - digits, '0');
  }
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number.value);
  text.append(buffer, result.ptr);
}

std::ostream& operator<<(std::ostream& stream, const IdFragments& fragments) {
  return stream << fragments.join();
}

bool id_fragments_less(const IdFragments& a, const IdFragments& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto* a_number = std::get_if<IdNumber>(&a[i]);
    const auto* b_number = std::get_if<IdNumber>(&b[i]);
    if (a_number && b_number) {
      if (a_number->value != b_number->value) {
        return a_number->value < b_number->value;
      }
    } else if (a_number || b_number) {
      return a_number != nullptr;
    } else {
      const int order = std::string_view(std::get<std::string>(a[i]))
                            .compare(std::get<std::string>(b[i]));
      if (order != 0) {
        return order < 0;
      }
    }
  }
  return a.size() < b.size();
}

bool id_text_fragments_equal(const IdFragments& a, const IdFragments& b) {
  auto a_it = a.begin();
  auto b_it = b.begin();
  const auto next_text = [](auto& it, auto end) {
    while (it != end && !std::holds_alternative<std::string>(*it)) {
      ++it;
    }
  };
  while (true) {
    next_text(a_it, a.end());
    next_text(b_it, b.end());
    if (a_it == a.end() || b_it == b.end()) {
      return a_it == a.end() && b_it == b.end();
    }
    if (std::get<std::string>(*a_it) != std::get<std::string>(*b_it)) {
      return false;
    }
    ++a_it;
    ++b_it;
  }
}

bool id_same_series(const IdFragments& a, const IdFragments& b) {
  // A list without a number counts as having a number 0 at its end.
  const bool a_padded = !id_has_number(a);
  const bool b_padded = !id_has_number(b);
  const std::size_t size = a.size() + (a_padded ? 1 : 0);
  if (size != b.size() + (b_padded ? 1 : 0)) {
    return false;
  }
  const IdFragment zero{IdNumber{}};
  const auto at = [&zero](const IdFragments& list, bool padded, std::size_t i) -> const IdFragment& {
    return padded && i == list.size() ? zero : list[i];
  };
  bool skipped = false;
  for (std::size_t i = size; i-- > 0;) {
    const IdFragment& x = at(a, a_padded, i);
    const IdFragment& y = at(b, b_padded, i);
    if (!skipped && std::holds_alternative<IdNumber>(x) && std::holds_alternative<IdNumber>(y)) {
      skipped = true;
      continue;
    }
    if (!fragments_equal(x, y)) {
      return false;
    }
  }
  return true;
}

bool id_has_number(const IdFragments& fragments) { return last_number(fragments) != nullptr; }

std::uint64_t id_last_number_value(const IdFragments& fragments) {
  const IdNumber* number = last_number(fragments);
  return number ? number->value : 0;
}

std::optional<std::uint64_t> id_last_number(std::string_view id) {
  std::optional<std::uint64_t> last;
  scan_id(id, [](std::string_view) {}, [&last](IdNumber number) { last = number.value; });
  return last;
}

IdFragments id_with_number(const IdFragments& fragments, std::uint64_t value, bool clear_width) {
  IdFragments result = fragments;
  if (IdNumber* number = last_number(result)) {
    number->value = value;
    if (clear_width) {
      number->width.reset();
    }
  } else {
    result.emplace_back(IdNumber{value, std::nullopt});
  }
  return result;
}

IdFragments next_id_fragments(const IdFragments& fragments, std::uint32_t step) {
  if (step == 0) {
    if (fragments.empty()) {
      return IdFragments::split("0");
    }
    IdFragments result = fragments;
    if (fragments.size() == 1 && std::holds_alternative<std::string>(fragments.front())) {
      result.emplace_back(IdNumber{});
    }
    return result;
  }
  IdFragments result = fragments;
  if (IdNumber* number = last_number(result)) {
    number->value = number->value - number->value % step + step;
  } else {
    result.emplace_back(IdNumber{step, std::nullopt});
  }
  return result;
}

} // namespace tvx
