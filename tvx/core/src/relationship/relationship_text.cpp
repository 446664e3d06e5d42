/*
 * Writes lists of links as text and reads them back. An item is an activity ID, a two-letter type
 * code, a signed lag unless it is zero, and a star when driving, such as A10FS+5d*; a comma and a
 * blank separate items. Links with activity pointers and links with stored IDs are both written
 * through append_item. Reading goes item by item, looks each ID up in the storepoint and adjusts
 * the type to one the activity allows.
 */
#include "tvx/core/relationship/relationship_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <type_traits>

namespace tvx {

namespace {

// The letter of a lag unit; none for seconds and minutes.
std::string_view lag_letter(BaseUnit unit) {
  switch (unit) {
  case BaseUnit::Hours:
    return "h";
  case BaseUnit::Days:
    return "d";
  case BaseUnit::Weeks:
    return "w";
  case BaseUnit::Months:
    return "m";
  case BaseUnit::Years:
    return "y";
  default:
    return {};
  }
}

// Appends one item to the list begun at `start` of the text: the
// separator and ID, then the rest (at most 2 + 12 + 1 + 1 characters)
// gathered first, so that a list costs few appends.
void append_item(std::string& text, std::size_t start, std::string_view id, RelationshipType type, BaseSpan lag,
                 bool driving) {
  // Comparing with start, not with zero, keeps text that stood before the list from drawing a
  // comma ahead of the first item.
  if (text.size() != start) {
    text += ", ";
  }
  text += id;
  char rest[24];
  char* end = rest;
  // Outside the four types the code would read "Unknown", so none is written.
  if (static_cast<std::uint8_t>(type) <= 3) {
    const std::string_view code = relationship_type_code(type);
    end = std::copy(code.begin(), code.end(), end);
  }
  if (lag.count != 0) {
    // to_chars writes a minus but no plus, so a positive count gets its sign here: 5 days becomes
    // +5d, -2 weeks becomes -2w.
    if (lag.count > 0) {
      *end++ = '+';
    }
    end = std::to_chars(end, rest + sizeof rest, lag.count).ptr;
    const std::string_view letter = lag_letter(lag.unit);
    end = std::copy(letter.begin(), letter.end(), end);
  }
  if (driving) {
    *end++ = '*';
  }
  text.append(rest, end);
}

template <class Link>
void append_link_items(std::string& text, std::span<const Link> links) {
  const std::size_t start = text.size();
  for (const Link& link : links) {
    append_item(text, start, link.activity ? std::string_view(link.activity->getId()) : std::string_view(),
                link.type, link.lag, link.driving);
  }
}

template <class Link>
std::string write_links(std::span<const Link> links) {
  std::string text;
  append_link_items(text, links);
  return text;
}

template <class Ref>
std::string write_refs(std::span<const Ref> links) {
  std::string text;
  for (const Ref& link : links) {
    append_item(text, 0, link.id, link.type, link.lag, link.driving);
  }
  return text;
}

bool is_f_or_s(char c) { return c == 'F' || c == 'S'; }
bool is_lag_letter(char c) { return c == 'd' || c == 'w' || c == 'm' || c == 'y' || c == 'h'; }

RelationshipType type_from_code(std::string_view code) {
  if (code == "SS") {
    return RelationshipType::StartToStart;
  }
  if (code == "SF") {
    return RelationshipType::StartToFinish;
  }
  if (code == "FF") {
    return RelationshipType::FinishToFinish;
  }
  // Covers FS, the one pair of F and S letters not tested above.
  return RelationshipType::FinishToStart;
}

// The lag of an item: a span with a letter, a whole number of days, or 0
// days when the count does not fit.
BaseSpan read_lag(std::string_view text) {
  // Hours are read apart from the other letters. from_chars accepts a minus but no plus, so the
  // plus is removed first: +8h gives 8 hours, -8h gives -8 hours. A count beyond 32 bits, such as
  // +99999999999h, fails and yields 0 days.
  if (!text.empty() && text.back() == 'h') {
    std::int32_t count = 0;
    std::string_view digits = text.substr(0, text.size() - 1);
    if (digits.starts_with('+')) {
      digits.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error == std::errc() && end == digits.data() + digits.size()) {
      return BaseSpan{count, BaseUnit::Hours};
    }
    return BaseSpan{0, BaseUnit::Days};
  }
  if (const std::optional<BaseSpan> span = span_from_string_or_letter(text)) {
    return *span;
  }
  if (text.starts_with('+')) {
    text.remove_prefix(1);
  }
  if (const std::optional<BaseSpan> days = duration_from_user_input(text)) {
    return *days;
  }
  return BaseSpan{0, BaseUnit::Days};
}

} // namespace

std::string links_to_str(std::span<const Predecessor> links) { return write_links(links); }
std::string links_to_str(std::span<const Successor> links) { return write_links(links); }
void append_links(std::string& text, std::span<const Predecessor> links) { append_link_items(text, links); }
void append_links(std::string& text, std::span<const Successor> links) { append_link_items(text, links); }
std::string id_links_to_str(std::span<const PredecessorRef> links) { return write_refs(links); }
std::string id_links_to_str(std::span<const SuccessorRef> links) { return write_refs(links); }

std::string activity_ids_to_str(std::span<const Activity* const> activities) {
  std::string text;
  for (const Activity* activity : activities) {
    if (!text.empty()) {
      text += ", ";
    }
    if (activity) {
      text += activity->getId();
    }
  }
  return text;
}

std::string activity_refs_to_str(std::span<const ActivityRef> activities) {
  std::string text;
  for (const ActivityRef& ref : activities) {
    if (!text.empty()) {
      text += ", ";
    }
    text += ref.id;
  }
  return text;
}

// A scanner with the results of the item pattern
//   \s*((?:[^,]+(?=[FS][FS]))|(?:[^,]+(?![FS][FS])))([FS][FS])?([+-]\d+[dwmy]?)?(\*)?(?:,|$)?
// searched repeatedly through the text (with "h" added to the lag letters).
// It never backtracks over more than one item, so its cost is linear and its
// stack depth constant whatever the length of the text.
template <class Link>
std::optional<std::vector<Link>> links_from_str(std::string_view text, const Storepoint& storepoint,
                                                std::vector<std::string_view>* unknown) {
  std::vector<Link> links;
  // Empty text is a valid empty list, unlike text in which no ID is found, which gives nullopt at
  // the end.
  if (text.empty()) {
    return links;
  }
  const std::size_t n = text.size();
  std::size_t pos = 0;
  while (pos < n) {
    // A match cannot start at a comma: such characters are skipped.
    if (text[pos] == ',') {
      ++pos;
      continue;
    }
    // An ID never crosses a comma, so the next one bounds the search. In "A10FS+5d*, B20" the
    // first run gives ID A10, code FS, lag +5d and driving. The second drops its leading blank
    // and, having no code, starts out as Finish to Start with a lag of 0 days.
    std::size_t run_end = text.find(',', pos);
    if (run_end == std::string_view::npos) {
      run_end = n;
    }
    std::size_t id_begin = pos;
    while (id_begin < run_end && is_ascii_space(text[id_begin])) {
      ++id_begin;
    }
    std::size_t id_end = run_end;
    std::string_view code;
    std::string_view lag_text;
    bool driving = false;
    std::size_t end = run_end;
    if (id_begin == run_end) {
      // Only blanks before the comma: the pattern gives up its last blank
      // to the ID.
      id_begin = run_end - 1;
    } else {
      // The longest ID directly followed by a pair of F and S letters.
      std::size_t pair = std::string_view::npos;
      // Three characters are the least that hold an ID and a pair. Searching from the right gives
      // the longest ID, so SSFS reads as ID SS with code FS; stopping above id_begin leaves the ID
      // at least one character.
      if (run_end - id_begin >= 3) {
        for (std::size_t i = run_end - 2; i > id_begin; --i) {
          if (is_f_or_s(text[i]) && is_f_or_s(text[i + 1])) {
            pair = i;
            break;
          }
        }
      }
      if (pair != std::string_view::npos) {
        id_end = pair;
        code = text.substr(pair, 2);
        std::size_t q = pair + 2;
        // A sign counts as a lag only with a digit after it; otherwise the lag stays empty and the
        // sign is left unread.
        if (q + 1 < n && (text[q] == '+' || text[q] == '-') && is_ascii_digit(text[q + 1])) {
          std::size_t lag_end = q + 1;
          while (lag_end < n && is_ascii_digit(text[lag_end])) {
            ++lag_end;
          }
          if (lag_end < n && is_lag_letter(text[lag_end])) {
            ++lag_end;
          }
          lag_text = text.substr(q, lag_end - q);
          q = lag_end;
        }
        if (q < n && text[q] == '*') {
          driving = true;
          ++q;
        }
        // The item ends behind what was recognized, not at the comma, so leftover characters are
        // scanned as a further item: "A1FSx" gives ID A1 and then ID x.
        end = q;
      }
    }
    if (end < n && text[end] == ',') {
      ++end;
    }
    // Set before the lookup, so that skipping an unknown ID cannot stall the loop; end always lies
    // beyond the old position.
    pos = end;

    const std::string_view id = text.substr(id_begin, id_end - id_begin);
    const Activity* activity = storepoint.findActivityById(id);
    if (!activity) {
      if (unknown) {
        // The view points into text, so it can be used only as long as that text's storage lives.
        unknown->push_back(id);
      }
      continue;
    }
    RelationshipType type = code.empty() ? RelationshipType::FinishToStart : type_from_code(code);
    // The activity at the other end is not known here and is taken to be a task. A Start Milestone
    // as predecessor allows only SS and SF toward a task, so FS becomes SS. When no type is
    // allowed, the type as read is kept.
    const std::optional<RelationshipType> valid =
        std::is_same_v<Link, Predecessor> ? coerce_relationship_type(activity->getType(), ActivityType::Task, type)
                                          : coerce_relationship_type(ActivityType::Task, activity->getType(), type);
    if (valid) {
      type = *valid;
    }
    const BaseSpan lag = lag_text.empty() ? BaseSpan{0, BaseUnit::Days} : read_lag(lag_text);
    links.push_back(Link{activity, type, lag, driving});
  }
  // One resolved ID is enough for a result; the others are reported through unknown if the caller
  // passes it.
  if (links.empty()) {
    return std::nullopt;
  }
  return links;
}

// The template is defined in this source, so others can link only against these two
// instantiations.
template std::optional<std::vector<Predecessor>> links_from_str<Predecessor>(std::string_view, const Storepoint&,
                                                                             std::vector<std::string_view>*);
template std::optional<std::vector<Successor>> links_from_str<Successor>(std::string_view, const Storepoint&,
                                                                         std::vector<std::string_view>*);

} // namespace tvx
