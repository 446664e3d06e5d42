#include "tvx/convert/project_file/scanned_element.hpp"

#include "tvx/convert/project_file/byte_search.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/writer_code_assignment.hpp"
#include "tvx/convert/project_file/xml_text_bounds.hpp"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace tvx {

namespace {

// Elements of more attributes than this (and at most the greater) are
// looked up through a table of this many slots; fewer are walked.
constexpr std::uint32_t least_tabled_attributes = 6;
constexpr std::uint32_t most_tabled_attributes = 40;

bool is_tabled(std::uint32_t attributes) {
  return attributes >= least_tabled_attributes && attributes <= most_tabled_attributes;
}

// Deeper elements go to the parser, which knows its own limit.
constexpr int most_scanned_depth = 32;

// The names an activity's reader takes its code assignments by (besides
// those inside a "codes" element).
bool is_code_assignment_name(std::string_view name) {
  return name == tqd::code_assignment || name == tqd::assignedcode;
}

// Only these four: the parser's other spaces (vertical tab, form feed) send
// the text to it.
bool scan_is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Byte classes, looked up: the scan tests every byte of the text.
constexpr std::uint8_t scan_name_start_class = 1;
constexpr std::uint8_t scan_name_class = 2;

constexpr std::array<std::uint8_t, 256> scan_byte_classes = [] {
  std::array<std::uint8_t, 256> classes{};
  const auto add = [&classes](char c, std::uint8_t kind) { classes[static_cast<unsigned char>(c)] |= kind; };
  for (char c = 'a'; c <= 'z'; ++c) {
    add(c, scan_name_start_class | scan_name_class);
    add(static_cast<char>(c - 'a' + 'A'), scan_name_start_class | scan_name_class);
  }
  for (char c = '0'; c <= '9'; ++c) {
    add(c, scan_name_class);
  }
  for (const char c : {'_', ':'}) {
    add(c, scan_name_start_class | scan_name_class);
  }
  for (const char c : {'.', '-'}) {
    add(c, scan_name_class);
  }
  return classes;
}();

// The part of the text at a place known to lie in it.
std::string_view text_from(std::string_view text, std::size_t at, std::size_t size) { return {text.data() + at, size}; }

bool scan_is_name_start(char c) { return (scan_byte_classes[static_cast<unsigned char>(c)] & scan_name_start_class) != 0; }

bool scan_is_name_char(char c) { return (scan_byte_classes[static_cast<unsigned char>(c)] & scan_name_class) != 0; }

std::size_t scan_skip_spaces(std::string_view text, std::size_t at) {
  while (at < text.size() && scan_is_space(text[at])) {
    ++at;
  }
  return at;
}

// Always inlined: it runs for each of millions of attribute names.
[[gnu::always_inline]] inline std::size_t scan_name_end(std::string_view text, std::size_t at) {
#if defined(__SSE2__)
  // Sixteen bytes at a time, by the classes of the table above: letters,
  // digits and "_:.-" (0x2D to 0x3A but '/').
  const auto in_range = [](__m128i bytes, char first, int count) {
    const __m128i offset = _mm_xor_si128(_mm_sub_epi8(bytes, _mm_set1_epi8(first)), _mm_set1_epi8(-128));
    return _mm_cmplt_epi8(offset, _mm_set1_epi8(static_cast<char>(count - 128)));
  };
  while (at + 16 <= text.size()) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i letters = in_range(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26);
    const __m128i marks_and_digits =
        _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')), in_range(bytes, '-', ':' - '-' + 1));
    const __m128i name =
        _mm_or_si128(_mm_or_si128(letters, marks_and_digits), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_')));
    const auto others = static_cast<unsigned>(~_mm_movemask_epi8(name)) & 0xFFFFU;
    if (others != 0) {
      return at + static_cast<std::size_t>(__builtin_ctz(others));
    }
    at += 16;
  }
#endif
  while (at < text.size() && scan_is_name_char(text[at])) {
    ++at;
  }
  return at;
}

// The length of the (non-empty) name when the text at `at` is the
// writer's form of an attribute of that name, ` name="`; 0 otherwise.
[[gnu::always_inline]] inline std::size_t writer_form_name_at(std::string_view text, std::size_t at,
                                                              std::string_view name) {
  const std::size_t after = at + 1 + name.size();
  if (after + 1 >= text.size() || text[at] != ' ' || text[after] != '=' || text[after + 1] != '"' ||
      !same_bytes(text.data() + at + 1, name.data(), name.size())) {
    return 0;
  }
  return name.size();
}

struct NamedReference {
  std::string_view name; // with its ';'
  char value;
};
constexpr std::array<NamedReference, 5> scan_named_references{
    {{"quot;", '"'}, {"amp;", '&'}, {"apos;", '\''}, {"lt;", '<'}, {"gt;", '>'}}};

// The ASCII character of "&#...;" or "&#x...;" at `at` (the '&') and the
// length of the reference; none for other numbers, which the parser reads.
std::optional<std::pair<char, std::size_t>> scan_character_number(std::string_view raw, std::size_t at) {
  std::size_t digits = at + 2;
  const bool hex = digits < raw.size() && raw[digits] == 'x';
  digits += hex ? 1 : 0;
  unsigned value = 0;
  std::size_t end = digits;
  for (; end < raw.size() && end - digits < 7; ++end) {
    const char c = raw[end];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      break;
    }
    value = value * (hex ? 16U : 10U) + digit;
  }
  if (end == digits || end >= raw.size() || raw[end] != ';' || value == 0 || value > 0x7F) {
    return std::nullopt;
  }
  return std::pair{static_cast<char>(value), end + 1 - at};
}

// Shapes are numbered afresh for every run of alike elements, by every
// ScannedElements of every thread: a number is never given twice.
std::atomic<std::uint64_t> last_scanned_shape{0};

std::uint64_t new_scanned_shape() { return last_scanned_shape.fetch_add(1, std::memory_order_relaxed) + 1; }

// Whether the two elements' attributes have the same names in the same order.
bool same_attribute_names(const ScannedElement& a, const ScannedElement& b) {
  if (a.attributeCount() != b.attributeCount()) {
    return false;
  }
  for (const ScannedAttribute *x = a.attributesBegin(), *y = b.attributesBegin(); x != a.attributesEnd(); ++x, ++y) {
    if (x->first.size() != y->first.size() || !same_bytes(x->first.data(), y->first.data(), x->first.size())) {
      return false;
    }
  }
  return true;
}

} // namespace

std::optional<std::string_view> ScannedElement::attribute(std::string_view name) const {
  const std::uint32_t place = placeOf(name);
  if (place == attributeCount_) {
    return std::nullopt;
  }
  return attributes_[place].second;
}

std::uint32_t ScannedElement::placeOf(std::string_view name) const {
  // No attribute has an empty name.
  if (name.empty()) {
    return attributeCount_;
  }
  const std::uint32_t key = attribute_name_key(name);
  const auto is_at = [&](std::uint32_t at) {
    const std::string_view held = attributes_[at].first;
    return keys_[at] == key && held.size() == name.size() && same_bytes(held.data(), name.data(), name.size());
  };
  if (slots_) {
    // The table always has an empty slot, which ends the probe.
    for (std::uint32_t slot = attribute_slot(key);; slot = (slot + 1) % attribute_table_slots) {
      const std::uint8_t entry = slots_[slot];
      if (entry == 0) {
        return attributeCount_;
      }
      if (is_at(entry - 1U)) {
        return entry - 1U;
      }
    }
  }
  for (std::uint32_t at = 0; at < attributeCount_; ++at) {
    if (is_at(at)) {
      return at;
    }
  }
  return attributeCount_;
}

const ScannedElement* ScannedElement::laterNamed(const ScannedElement* element, std::string_view name) {
  const auto is_wanted = [&name](std::string_view held) {
    return held.size() == name.size() && same_bytes(held.data(), name.data(), name.size());
  };
  while (element && !is_wanted(element->name())) {
    element = element->nextSibling();
  }
  return element;
}

const ScannedElement* child_or_legacy(const ScannedElement& parent, const char* current, const char* legacy) {
  if (const ScannedElement* child = parent.firstChild(current)) {
    return child;
  }
  return parent.firstChild(legacy);
}

void ScannedElements::clear() {
  nodes_.clear();
  topNodes_.clear();
  attributes_.clear();
  keys_.clear();
  codeAssignments_.clear();
  slots_.clear();
  elements_.clear();
  topLevel_.clear();
  decoded_.clear();
  mostAttributes_ = 0;
  ownTables_ = 0;
  likeNodes_ = {unknown_likeness, unknown_likeness};
  likePrefix_ = 0;
}

bool ScannedElements::withinParseBounds() const {
  // A listed code assignment counts as the element and two attributes the
  // parser would make of it.
  const std::size_t elements = nodes_.size() + codeAssignments_.size();
  const std::size_t attributes = attributes_.size() + 2 * codeAssignments_.size();
  return mostAttributes_ <= max_element_attributes &&
         elements * parsed_element_bytes + attributes * parsed_attribute_bytes <= max_parsed_node_bytes;
}

void ScannedElements::addParsed(const tinyxml2::XMLElement& element) { topNodes_.push_back(addParsedNode(element)); }

std::uint32_t ScannedElements::addParsedNode(const tinyxml2::XMLElement& element) {
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(Node{element.Name(), static_cast<std::uint32_t>(attributes_.size()), 0, 0, 0});
  nodes_[index].keyBegin = static_cast<std::uint32_t>(keys_.size());
  for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
    attributes_.emplace_back(attribute->Name(), attribute->Value());
    keys_.push_back(attribute_name_key(attributes_.back().first));
    ++nodes_[index].attributeCount;
  }
  std::uint32_t last = 0;
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    const std::uint32_t added = addParsedNode(*child);
    (last == 0 ? nodes_[index].firstChild : nodes_[last].nextSibling) = added;
    last = added;
  }
  countTable(nodes_[index]);
  return index;
}

void ScannedElements::countTable(const Node& node) {
  ownTables_ += is_tabled(node.attributeCount) && (node.like == unknown_likeness || node.like == new_likeness) ? 1 : 0;
}

void ScannedElements::finish() {
  // Room first, so that the views of children and siblings stay put.
  elements_.clear();
  elements_.reserve(nodes_.size());
  ScannedElement* const elements = elements_.data();
  slots_.assign(ownTables_ * attribute_table_slots, 0);
  std::uint8_t* table = slots_.data();
  for (const Node& node : nodes_) {
    ScannedElement& element = elements_.emplace_back();
    element.name_ = node.name;
    element.attributes_ = attributes_.data() + node.attributeBegin;
    element.keys_ = keys_.data() + node.keyBegin;
    element.attributeCount_ = node.attributeCount;
    element.codeAssignments_ = codeAssignments_.data() + node.codeAssignmentBegin;
    element.codeAssignmentCount_ = node.codeAssignmentCount;
    element.firstChild_ = node.firstChild == 0 ? nullptr : elements + node.firstChild;
    element.nextSibling_ = node.nextSibling == 0 ? nullptr : elements + node.nextSibling;
    if (!is_tabled(node.attributeCount)) {
      continue;
    }
    if (node.like != unknown_likeness && node.like != new_likeness) {
      // Scanned before this one, with the same names in the same order.
      element.slots_ = elements[node.like].slots_;
    } else {
      for (std::uint32_t at = 0; at < node.attributeCount; ++at) {
        std::uint32_t slot = attribute_slot(element.keys_[at]);
        while (table[slot] != 0) {
          slot = (slot + 1) % attribute_table_slots;
        }
        table[slot] = static_cast<std::uint8_t>(at + 1);
      }
      element.slots_ = table;
      table += attribute_table_slots;
    }
  }
  topLevel_.clear();
  topLevel_.reserve(topNodes_.size());
  // A reader asks each of a collection's elements for the same names
  // (RememberedAttribute): neighbours of one shape answer from the first.
  // An element of each of the last two shapes, the latest first: a
  // collection's elements often alternate between two.
  // A scanned node knows which node before it is like, or that it is like
  // neither of the last two shapes (noteLikeness).
  std::array<const ScannedElement*, 2> recent{nullptr, nullptr};
  for (const std::uint32_t index : topNodes_) {
    ScannedElement& element = elements_[index];
    const std::uint32_t like = nodes_[index].like;
    if (like == new_likeness) {
      element.shape_ = new_scanned_shape();
      recent[1] = recent[0];
      recent[0] = &element;
    } else if (like != unknown_likeness) {
      const ScannedElement* same = &elements_[like];
      element.shape_ = same->shape_;
      if (recent[1] == same) {
        std::swap(recent[0], recent[1]);
      } else if (recent[0] != same) {
        recent[1] = recent[0];
        recent[0] = same;
      }
    } else if (recent[0] && same_attribute_names(*recent[0], element)) {
      element.shape_ = recent[0]->shape_;
    } else if (recent[1] && same_attribute_names(*recent[1], element)) {
      element.shape_ = recent[1]->shape_;
      std::swap(recent[0], recent[1]);
    } else {
      element.shape_ = new_scanned_shape();
      recent[1] = recent[0];
      recent[0] = &element;
    }
    topLevel_.push_back(&element);
  }
}

bool ScannedElements::scanText(std::string_view text) {
  clear();
  decoded_.reserve(text.size());
  std::size_t at = 0;
  while ((at = scan_skip_spaces(text, at)) < text.size()) {
    std::uint32_t index = 0;
    if (text[at] != '<' || !scanElement(text, at, index, 0)) {
      clear();
      return false;
    }
    topNodes_.push_back(index);
  }
  return true;
}

// Inlined where the scan meets them: a million in a large file.
[[gnu::always_inline]] inline void ScannedElements::addWriterCodeAssignment(Node& node, std::string_view code,
                                                                           std::string_view value) {
  if (node.codeAssignmentCount == 0) {
    node.codeAssignmentBegin = static_cast<std::uint32_t>(codeAssignments_.size());
    // Counted as the two attributes the parser would make of each, once a node.
    mostAttributes_ = std::max(mostAttributes_, std::uint32_t{2});
  }
  ++node.codeAssignmentCount;
  codeAssignments_.push_back(ScannedCodeAssignment{code, value});
}

// The element whose '<' is at `at`; `at` ends past it.
bool ScannedElements::scanElement(std::string_view text, std::size_t& at, std::uint32_t& index, int depth) {
  const std::size_t name_begin = at + 1;
  if (depth > most_scanned_depth || name_begin >= text.size() || !scan_is_name_start(text[name_begin])) {
    return false;
  }
  // Views by place, not substr: the places are in the text, checked above.
  if (const auto assignment = writer_code_assignment(text_from(text, at, text.size() - at))) {
    index = addCodeAssignment(assignment->code, assignment->value);
    at += assignment->length;
    return true;
  }
  const std::size_t name_end = scan_name_end(text, name_begin);
  index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(Node{text_from(text, name_begin, name_end - name_begin),
                        static_cast<std::uint32_t>(attributes_.size()), 0, 0, 0});
  at = name_end;
  bool closed = false;
  if (!scanAttributes(text, at, index, depth == 0, closed)) {
    return false;
  }
  mostAttributes_ = std::max(mostAttributes_, nodes_[index].attributeCount);
  std::uint32_t last = 0;
  // A top-level node's children named as code assignments but not of the
  // writer's form.
  bool otherCodeAssignments = false;
  while (!closed) {
    at = scan_skip_spaces(text, at);
    if (at + 1 >= text.size() || text[at] != '<') {
      return false;
    }
    if (text[at + 1] == '/') {
      // Exactly "</name>".
      const std::string_view name = nodes_[index].name;
      const std::size_t after = at + 2 + name.size();
      if (after >= text.size() || !same_bytes(text.data() + at + 2, name.data(), name.size()) ||
          text[after] != '>') {
        return false;
      }
      at = after + 1;
      return true;
    }
    std::uint32_t child = 0;
    // A code assignment of the writer's form, most children in a large
    // file, is taken here without a call for the child; anything else, and
    // a child too deep, as scanElement reads it.
    const auto assignment = depth < most_scanned_depth && text[at + 1] == 'c'
                                ? writer_code_assignment(text_from(text, at, text.size() - at))
                                : std::nullopt;
    if (assignment && depth == 0) {
      // A top-level element's go in its list, unless it has code
      // assignments of another form too: their order among each other
      // counts, which the list would lose, and the parser keeps.
      if (otherCodeAssignments) {
        return false;
      }
      addWriterCodeAssignment(nodes_[index], assignment->code, assignment->value);
      at += assignment->length;
      // Those that follow at once, as the loop would take them.
      while (at + 1 < text.size() && text[at] == '<' && text[at + 1] == 'c') {
        const auto following = writer_code_assignment(text_from(text, at, text.size() - at));
        if (!following) {
          break;
        }
        addWriterCodeAssignment(nodes_[index], following->code, following->value);
        at += following->length;
      }
      continue;
    }
    if (assignment) {
      child = addCodeAssignment(assignment->code, assignment->value);
      at += assignment->length;
    } else if (!scanElement(text, at, child, depth + 1)) {
      return false;
    } else if (depth == 0 && is_code_assignment_name(nodes_[child].name)) {
      if (nodes_[index].codeAssignmentCount != 0) {
        return false;
      }
      otherCodeAssignments = true;
    }
    (last == 0 ? nodes_[index].firstChild : nodes_[last].nextSibling) = child;
    last = child;
  }
  return true;
}

// A code assignment of the writer's form, its node and attributes added in
// one call: a function of its own, so that their appends are inlined.
std::uint32_t ScannedElements::addCodeAssignment(std::string_view code, std::string_view value) {
  constexpr std::uint32_t code_key = attribute_name_key(tqd::code_uuid);
  constexpr std::uint32_t value_key = attribute_name_key(tqd::value_uuid);
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(Node{tqd::code_assignment, static_cast<std::uint32_t>(attributes_.size()), 2, 0, 0});
  nodes_.back().keyBegin = static_cast<std::uint32_t>(keys_.size());
  attributes_.emplace_back(tqd::code_uuid, code);
  attributes_.emplace_back(tqd::value_uuid, value);
  keys_.push_back(code_key);
  keys_.push_back(value_key);
  mostAttributes_ = std::max(mostAttributes_, std::uint32_t{2});
  return index;
}


// The value whose opening quote is at `open`, as the parser reads it; where
// its closing quote is, or npos for a value the scan refuses (unclosed, too
// long, or holding what only the parser reads). Inlined: it runs for every
// attribute, and a quote known where it is called becomes a constant of the
// search.
[[gnu::always_inline]] inline std::size_t ScannedElements::scanValueAt(std::string_view text, std::size_t open,
                                                                       char quote, std::string_view& value) {
  const std::size_t close =
      quote == '"' ? find_double_quoted_value_stop(text, open + 1) : find_value_stop(text, open + 1, quote);
  if (close != std::string_view::npos && text[close] == quote && close - open - 1 <= max_attribute_text_bytes) {
    value = text_from(text, open + 1, close - open - 1);
    return close;
  }
  // Decoded into a view of its own: were the value's address handed on,
  // it would live on the stack for every attribute, and its two halves,
  // stored one by one, would be read back whole when appended, which the
  // processor cannot forward from the stores.
  std::string_view decoded;
  const std::size_t end = scanMarkedValue(text, open, decoded);
  value = decoded;
  return end;
}

// The same for a value that holds a byte to replace or refuse, or is too
// long: the few such values are read again from their opening quote.
std::size_t ScannedElements::scanMarkedValue(std::string_view text, std::size_t open, std::string_view& value) {
  const char quote = text[open];
  std::size_t close = open + 1;
  while ((close = find_value_stop(text, close, quote)) != std::string_view::npos && text[close] != quote) {
    ++close;
  }
  // The parser's bounds (xml_text_bounds.hpp): an overlong value ends the
  // scan, as in scanAttributes.
  if (close == std::string_view::npos || close - open - 1 > max_attribute_text_bytes ||
      !scanValue(text_from(text, open + 1, close - open - 1), value)) {
    return std::string_view::npos;
  }
  return close;
}

// Reads attributes of the writer's form (one space before, '="' after, a
// double-quoted value) from the place `place` and the count `read` on, for
// as long as their names are a like node's at the same places (its names
// begin at `namesBegin`), up to `likeCount`; `place` and `read` end past
// the last one read.
// False for a value the scan refuses. Most attributes of a large file are
// read here, without the name's bytes read one by one, a fingerprint or a
// repeat check: the like node was read the general way. A function of its
// own, called once or twice an element: in scanAttributes the appends
// would be calls, which also lose the search's constants held in registers.
[[gnu::noinline]] bool ScannedElements::scanLikeNames(std::string_view text, std::size_t& place, std::uint32_t& read,
                                                      std::uint32_t namesBegin, std::uint32_t likeCount) {
  std::uint32_t count = read;
  if (count >= likeCount) {
    return true;
  }
  // Room first: the like node's names are in the same list, which must not
  // move while they are read.
  if (attributes_.capacity() - attributes_.size() < likeCount - count) {
    attributes_.reserve(std::max(2 * attributes_.capacity(), attributes_.size() + (likeCount - count)));
  }
  const ScannedAttribute* const names = attributes_.data() + namesBegin;
  std::size_t at = place;
  bool sound = true;
  for (std::size_t length = 0;
       count < likeCount && (length = writer_form_name_at(text, at, names[count].first)) != 0; ++count) {
    std::string_view value;
    const std::size_t close = scanValueAt(text, at + length + 2, '"', value);
    if (close == std::string_view::npos) {
      sound = false;
      break;
    }
    attributes_.emplace_back(text_from(text, at + 1, length), value);
    at = close + 1;
  }
  place = at;
  read = count;
  return sound;
}

// The attributes after the element's name and the end of its start tag;
// `closed` for "/>". A top-level element's names are first matched against
// those of the nodes of the last two shapes (likeNodes_), at the same place
// and in the writer's form (one space before, '="' after): such a name was
// read the general way before, so it is the name that reading would find.
bool ScannedElements::scanAttributes(std::string_view text, std::size_t& place, std::uint32_t index, bool topLevel,
                                     bool& closed) {
  // Names seen, by a hash of their fingerprint: a repeated name (which the
  // parser refuses) is looked for only when its hash was seen. Names matched
  // while the names so far are all a like node's cannot repeat, so they are
  // entered only once a name is read the general way.
  std::array<std::uint64_t, 4> seen{};
  // Whether the names so far have their fingerprints in keys_ and in
  // `seen`: not while they are all a like node's, whose fingerprints a node
  // of the same names shares (finish).
  bool keyed = false;
  const auto note_seen = [&seen](std::uint32_t key) {
    const std::uint32_t hash = (key * 0x9E3779B1U) >> 24;
    const std::uint64_t bit = std::uint64_t{1} << (hash % 64);
    const bool before = (seen[hash / 64] & bit) != 0;
    seen[hash / 64] |= bit;
    return before;
  };
  // The place and the count are kept here and given back at the end, not
  // written through for every attribute.
  std::size_t at = place;
  const std::uint32_t first = nodes_[index].attributeBegin;
  const auto keyBegin = static_cast<std::uint32_t>(keys_.size());
  nodes_[index].keyBegin = keyBegin;
  std::uint32_t count = 0;
  // Whether the names so far are exactly those of each like node.
  const std::uint32_t latest = topLevel ? likeNodes_[0] : unknown_likeness;
  const std::uint32_t other = topLevel ? likeNodes_[1] : unknown_likeness;
  bool onLatest = latest != unknown_likeness;
  bool onOther = other != unknown_likeness;
  const std::uint32_t latestBegin = onLatest ? nodes_[latest].attributeBegin : 0;
  const std::uint32_t latestCount = onLatest ? nodes_[latest].attributeCount : 0;
  const std::uint32_t latestKeys = onLatest ? nodes_[latest].keyBegin : 0;
  const std::uint32_t otherBegin = onOther ? nodes_[other].attributeBegin : 0;
  const std::uint32_t otherCount = onOther ? nodes_[other].attributeCount : 0;
  const std::uint32_t otherKeys = onOther ? nodes_[other].keyBegin : 0;
  const std::uint32_t likePrefix = likePrefix_;
  // Takes the place as a value: the state of the loop below is never
  // captured by reference, so it stays in registers.
  const auto is_like_name = [this](std::uint32_t begin, std::uint32_t like_count, std::uint32_t at_count,
                                   std::string_view name) {
    if (at_count >= like_count) {
      return false;
    }
    const std::string_view held = attributes_[begin + at_count].first;
    return held.size() == name.size() && same_bytes(held.data(), name.data(), name.size());
  };
  // The fingerprints of the names so far, from the names themselves.
  const auto add_keys = [this](std::uint32_t begin, std::uint32_t added) {
    for (std::uint32_t i = begin; i < begin + added; ++i) {
      keys_.push_back(attribute_name_key(attributes_[i].first));
    }
  };
  // The leading names that are a like node's, the latest's first, then
  // the other's where the latest's end or differ; the loop below reads the
  // rest, and sees where the like names end again.
  if (onLatest) {
    if (!scanLikeNames(text, at, count, latestBegin, latestCount)) {
      return false;
    }
    // The other node's names are the same exactly within their shared leading names.
    onOther = onOther && count <= likePrefix;
  }
  if (onOther) {
    const std::uint32_t before = count;
    if (!scanLikeNames(text, at, count, otherBegin, otherCount)) {
      return false;
    }
    onLatest = onLatest && count == before;
  }
  // Where the start tag ends, and whether it is "/>".
  std::size_t after = 0;
  bool empty = false;
  while (true) {
    std::string_view name;
    std::uint32_t key = 0;
    std::size_t length = 0;
    if (onLatest && count < latestCount &&
        (length = writer_form_name_at(text, at, attributes_[latestBegin + count].first)) != 0) {
      key = keyed ? keys_[latestKeys + count] : 0;
      // The other node's name here is the same exactly within their shared leading names.
      onOther = onOther && count < likePrefix;
    } else if (onOther && count < otherCount &&
               (length = writer_form_name_at(text, at, attributes_[otherBegin + count].first)) != 0) {
      key = keyed ? keys_[otherKeys + count] : 0;
      onLatest = false;
    }
    if (length != 0) {
      name = text_from(text, at + 1, length);
      if (keyed) {
        note_seen(key);
      }
      at += length + 2;
    } else {
      const std::size_t before = at;
      at = scan_skip_spaces(text, at);
      if (at >= text.size()) {
        return false;
      }
      const char c = text[at];
      if (c == '>') {
        after = at + 1;
        break;
      }
      if (c == '/') {
        if (at + 1 < text.size() && text[at + 1] == '>') {
          after = at + 2;
          empty = true;
          break;
        }
        return false;
      }
      if (at == before || !scan_is_name_start(c)) {
        return false;
      }
      const std::size_t name_end = scan_name_end(text, at);
      name = text_from(text, at, name_end - at);
      if (name_end + 1 < text.size() && text[name_end] == '=' && text[name_end + 1] == '"') {
        // The writer's form: no spaces around the '='.
        at = name_end + 1;
      } else {
        at = scan_skip_spaces(text, name_end);
        if (at >= text.size() || text[at] != '=') {
          return false;
        }
        at = scan_skip_spaces(text, at + 1);
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
          return false;
        }
      }
      onLatest = onLatest && is_like_name(latestBegin, latestCount, count, name);
      onOther = onOther && is_like_name(otherBegin, otherCount, count, name);
      key = attribute_name_key(name);
      if (!keyed) {
        add_keys(first, count);
        for (std::uint32_t i = keyBegin; i < keyBegin + count; ++i) {
          note_seen(keys_[i]);
        }
        keyed = true;
      }
      if (note_seen(key)) {
        for (std::size_t i = first; i < first + count; ++i) {
          if (attributes_[i].first == name) {
            return false;
          }
        }
      }
    }
    // The parser's bounds (xml_text_bounds.hpp) hold here: the 65th
    // attribute or an overlong value ends the scan, and the bounds' own
    // linear pass then refuses the text, so one element of very many
    // attributes costs no more than its bytes.
    if (count == max_element_attributes) {
      return false;
    }
    std::string_view value;
    const std::size_t close = scanValueAt(text, at, text[at], value);
    if (close == std::string_view::npos) {
      return false;
    }
    attributes_.emplace_back(name, value);
    if (keyed) {
      keys_.push_back(key);
    }
    ++count;
    at = close + 1;
  }
  place = after;
  closed = empty;
  nodes_[index].attributeCount = count;
  const bool likeLatest = onLatest && count == latestCount;
  const bool likeOther = onOther && count == otherCount;
  if (likeLatest || likeOther) {
    // The same names in the same order: the like node's fingerprints.
    keys_.resize(keyBegin);
    nodes_[index].keyBegin = likeLatest ? latestKeys : otherKeys;
  } else if (!keyed) {
    add_keys(first, count);
  }
  if (topLevel) {
    noteLikeness(index, likeLatest, likeOther);
  }
  countTable(nodes_[index]);
  return true;
}

// Keeps the like nodes as finish will find the last two shapes: a node like
// neither is the latest of a new shape.
void ScannedElements::noteLikeness(std::uint32_t index, bool likeLatest, bool likeOther) {
  if (likeLatest) {
    nodes_[index].like = likeNodes_[0];
    return;
  }
  if (likeOther) {
    nodes_[index].like = likeNodes_[1];
    std::swap(likeNodes_[0], likeNodes_[1]);
    return;
  }
  nodes_[index].like = new_likeness;
  likeNodes_[1] = likeNodes_[0];
  likeNodes_[0] = index;
  likePrefix_ = 0;
  if (likeNodes_[1] != unknown_likeness) {
    const Node& a = nodes_[likeNodes_[0]];
    const Node& b = nodes_[likeNodes_[1]];
    while (likePrefix_ < a.attributeCount && likePrefix_ < b.attributeCount &&
           attributes_[a.attributeBegin + likePrefix_].first == attributes_[b.attributeBegin + likePrefix_].first) {
      ++likePrefix_;
    }
  }
}

// The value of the raw text between an attribute's quotes, as the parser
// reads it: line ends normalised (CR LF, LF CR and a lone CR become LF) and
// references replaced. False for a '<' or a reference this does not read.
bool ScannedElements::scanValue(std::string_view raw, std::string_view& value) {
  std::size_t special = 0;
  while (special < raw.size() && raw[special] != '&' && raw[special] != '<' && raw[special] != '\r') {
    ++special;
  }
  if (special == raw.size()) {
    value = raw;
    return true;
  }
  const std::size_t begin = decoded_.size();
  decoded_.append(raw.substr(0, special));
  for (std::size_t i = special; i < raw.size();) {
    const char c = raw[i];
    if (c == '<') {
      return false;
    }
    if (c == '\r' || c == '\n') {
      const char pair = c == '\r' ? '\n' : '\r';
      i += i + 1 < raw.size() && raw[i + 1] == pair ? 2 : 1;
      decoded_.push_back('\n');
      continue;
    }
    if (c != '&') {
      decoded_.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < raw.size() && raw[i + 1] == '#') {
      const auto number = scan_character_number(raw, i);
      if (!number) {
        return false;
      }
      decoded_.push_back(number->first);
      i += number->second;
      continue;
    }
    const std::string_view rest = raw.substr(i + 1);
    const auto* named = std::find_if(scan_named_references.begin(), scan_named_references.end(),
                                     [&](const NamedReference& r) { return rest.starts_with(r.name); });
    if (named == scan_named_references.end()) {
      return false;
    }
    decoded_.push_back(named->value);
    i += 1 + named->name.size();
  }
  value = std::string_view(decoded_.data() + begin, decoded_.size() - begin);
  return true;
}

} // namespace tvx
