#pragma once

// Elements of a project file read into plain views of names and attribute
// values, without a parser's node tree: the readers of the largest
// collections (activities, relationships) walk these. A batch of such
// children is scanned straight from the text when it has the simple form
// the writer gives it (elements, attributes, spaces between); anything else
// goes through the XML parser and is copied into the same form, so the
// readers see one form and the parser stays the judge of unusual text.

#include "tvx/convert/project_file/byte_search.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

// (name, value); the value with its references replaced, as the parser gives it.
using ScannedAttribute = std::pair<std::string_view, std::string_view>;

// A code assignment of the writer's form (writer_code_assignment.hpp) that
// is a child of a top-level element: its two UUID texts, kept in a list of
// its element's own instead of as a child element with two attributes. A
// large file's activities hold a million of them.
struct ScannedCodeAssignment {
  std::string_view code;  // the code_uuid text
  std::string_view value; // the value_uuid text
};

// A short fingerprint of an attribute name: its length and three of its
// bytes. Readers ask for a few dozen names of an element of a few dozen
// attributes, in another order than the writer gives them, and many they ask
// for are absent: an element of many attributes finds a name through a small
// table of its attributes by fingerprint, and compares names only where the
// fingerprints match.
constexpr std::uint32_t attribute_name_key(std::string_view name) {
  if (name.empty()) {
    return 0;
  }
  const auto byte = [&name](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[at]));
  };
  return (static_cast<std::uint32_t>(name.size()) & 0xFF) | byte(0) << 8 | byte(name.size() / 2) << 16 |
         byte(name.size() - 1) << 24;
}

// The slots of an element's table and where a fingerprint's probe begins.
inline constexpr std::uint32_t attribute_table_slots = 64;
inline std::uint32_t attribute_slot(std::uint32_t key) { return (key * 0x9E3779B1U) >> 26; }

class ScannedElement {
public:
  std::string_view name() const { return name_; }
  const ScannedAttribute* attributesBegin() const { return attributes_; }
  const ScannedAttribute* attributesEnd() const { return attributes_ + attributeCount_; }
  // The value of the attribute, or none. A name appears once in an element.
  std::optional<std::string_view> attribute(std::string_view name) const;
  // Where the attribute is among the element's attributes; their count when
  // it is absent.
  std::uint32_t placeOf(std::string_view name) const;
  std::uint32_t attributeCount() const { return attributeCount_; }
  // Elements whose attributes have the same names in the same order share a
  // shape other than 0 (ScannedElements::finish notes it between
  // neighbouring top-level elements); 0 for an element of no known shape.
  std::uint64_t shape() const { return shape_; }
  // The same, looked for first at `likely`, the place the writer gives it:
  // a name appears once, so a match there is the answer. A million code
  // assignments are read this way.
  std::optional<std::string_view> attribute(std::string_view name, std::uint32_t likely) const {
    if (likely < attributeCount_) {
      const std::string_view held = attributes_[likely].first;
      if (held.size() == name.size() && same_bytes(held.data(), name.data(), name.size())) {
        return attributes_[likely].second;
      }
    }
    return attribute(name);
  }
  bool has(std::string_view name) const { return attribute(name).has_value(); }
  // The first child element (named `name`, when given), as tinyxml2's
  // FirstChildElement answers; and the next sibling the same way.
  // Inline, so that the length of a constant name is known where it is asked.
  const ScannedElement* firstChild(const char* name = nullptr) const {
    return name ? firstNamed(firstChild_, name) : firstChild_;
  }
  const ScannedElement* nextSibling(const char* name = nullptr) const {
    return name ? firstNamed(nextSibling_, name) : nextSibling_;
  }
  // The child code assignments of the writer's form of a scanned top-level
  // element, in order; they are not among its child elements. An element
  // that has them has no other children named "code_assignment" or
  // "assignedcode" (the scan leaves such a mix to the parser), so these are
  // all its assignments outside a "codes" element, as the children would
  // give them. None for a parsed element.
  std::span<const ScannedCodeAssignment> writerCodeAssignments() const {
    return {codeAssignments_, codeAssignmentCount_};
  }

private:
  friend class ScannedElements;
  // The first of `element` and its following siblings named `name`. The
  // first is compared inline: readers mostly step from one child to the
  // next of the same name.
  [[gnu::always_inline]] static const ScannedElement* firstNamed(const ScannedElement* element,
                                                                 std::string_view name) {
    if (!element) {
      return nullptr;
    }
    const std::string_view held = element->name_;
    if (held.size() == name.size() && same_bytes(held.data(), name.data(), name.size())) {
      return element;
    }
    return laterNamed(element->nextSibling_, name);
  }
  static const ScannedElement* laterNamed(const ScannedElement* element, std::string_view name);

  std::string_view name_;
  const ScannedAttribute* attributes_ = nullptr;
  const std::uint32_t* keys_ = nullptr; // attribute_name_key of each name
  // For an element of many attributes, its table: attribute index + 1 by
  // slot, 0 for an empty slot (ScannedElements::finish).
  const std::uint8_t* slots_ = nullptr;
  std::uint32_t attributeCount_ = 0;
  std::uint32_t codeAssignmentCount_ = 0;
  const ScannedCodeAssignment* codeAssignments_ = nullptr;
  std::uint64_t shape_ = 0;
  const ScannedElement* firstChild_ = nullptr;
  const ScannedElement* nextSibling_ = nullptr;
};

// An attribute asked of element after element of one collection: the
// writer gives its elements the same attributes in the same order, so where
// the name was found, or that it was absent, in an element of the same
// shape answers at once. The places in the last two shapes are kept: a
// collection's elements often alternate between two, such as activities
// with actual dates and without. Elements of another or no shape are asked
// the usual way, which is remembered. Held by a reader for its constant
// names; the answer is always attribute(name)'s.
class RememberedAttribute {
public:
  constexpr explicit RememberedAttribute(std::string_view name) : name_(name) {}
  std::string_view name() const { return name_; }
  // Inline: it runs for a few dozen names of each of many elements.
  [[gnu::always_inline]] std::optional<std::string_view> in(const ScannedElement& element) {
    const std::uint64_t shape = element.shape();
    if (shape == 0 || places_[0].shape != shape) {
      if (shape != 0 && places_[1].shape == shape) {
        std::swap(places_[0], places_[1]);
      } else {
        places_[1] = places_[0];
        places_[0] = Place{shape, element.placeOf(name_)};
      }
    }
    const std::uint32_t place = places_[0].place;
    if (place >= element.attributeCount()) {
      return std::nullopt;
    }
    return element.attributesBegin()[place].second;
  }

private:
  struct Place {
    std::uint64_t shape = 0;
    std::uint32_t place = 0;
  };
  std::string_view name_;
  std::array<Place, 2> places_{};
};

// The forms of element_lookup.hpp over scanned elements.
// Inline, so that the length of a constant name is known where it is asked.
inline std::optional<std::string_view> attribute_text(const ScannedElement& element, const char* name) {
  return element.attribute(name);
}
inline std::optional<std::string_view> attribute_or_legacy(const ScannedElement& element, std::string_view current,
                                                           std::string_view legacy) {
  if (auto text = element.attribute(current)) {
    return text;
  }
  return element.attribute(legacy);
}
[[gnu::always_inline]] inline std::optional<std::string_view> attribute_text(const ScannedElement& element,
                                                                             RememberedAttribute& name) {
  return name.in(element);
}
[[gnu::always_inline]] inline std::optional<std::string_view>
attribute_or_legacy(const ScannedElement& element, RememberedAttribute& current, RememberedAttribute& legacy) {
  if (auto text = current.in(element)) {
    return text;
  }
  return legacy.in(element);
}
const ScannedElement* child_or_legacy(const ScannedElement& parent, const char* current, const char* legacy);

// The elements of one batch (or one parsed element), reused batch after
// batch. Views are valid until the next change and while the scanned text
// (or parsed document) lives.
class ScannedElements {
public:
  void clear();
  // Reads the text as a sequence of top-level elements of the simple form:
  // start and end tags, attributes with quoted values whose references are
  // the five named ones or ASCII character numbers, and only spaces, tabs
  // and line ends between tags. False, with nothing kept, on anything else
  // (comments, text, other references, repeated attribute names, damage):
  // the caller then gives the text to the parser.
  bool scanText(std::string_view text);
  // Appends a parsed element and its child elements as a top-level element.
  void addParsed(const tinyxml2::XMLElement& element);
  // Ties up the views; call once all elements are in.
  void finish();

  const std::vector<const ScannedElement*>& topLevel() const { return topLevel_; }
  // Whether the scanned text is within the bounds of xml_text_bounds.hpp,
  // which count its elements and attributes as the scan did.
  bool withinParseBounds() const;

private:
  // A scanned top-level node's likeness to the one before of each of the
  // last two shapes (see likeNodes_): that node's index, or one of these.
  static constexpr std::uint32_t unknown_likeness = 0xFFFFFFFFU; // not scanned so: finish compares
  static constexpr std::uint32_t new_likeness = 0xFFFFFFFEU;     // like neither
  struct Node {
    std::string_view name;
    std::uint32_t attributeBegin = 0;
    std::uint32_t attributeCount = 0;
    std::uint32_t firstChild = 0; // 0: none (the first node is never a child)
    std::uint32_t nextSibling = 0;
    std::uint32_t like = unknown_likeness;
    std::uint32_t codeAssignmentBegin = 0;
    std::uint32_t codeAssignmentCount = 0;
    // Where its names' fingerprints begin in keys_: a scanned top-level
    // node like one before it shares that one's.
    std::uint32_t keyBegin = 0;
  };
  std::uint32_t addParsedNode(const tinyxml2::XMLElement& element);
  bool scanElement(std::string_view text, std::size_t& at, std::uint32_t& index, int depth);
  bool scanAttributes(std::string_view text, std::size_t& at, std::uint32_t index, bool topLevel, bool& closed);
  void noteLikeness(std::uint32_t index, bool likeLatest, bool likeOther);
  // Counts the node's own table, when it needs one (finish).
  void countTable(const Node& node);
  bool scanLikeNames(std::string_view text, std::size_t& at, std::uint32_t& count, std::uint32_t namesBegin,
                     std::uint32_t likeCount);
  std::size_t scanValueAt(std::string_view text, std::size_t open, char quote, std::string_view& value);
  std::size_t scanMarkedValue(std::string_view text, std::size_t open, std::string_view& value);
  bool scanValue(std::string_view raw, std::string_view& value);
  std::uint32_t addCodeAssignment(std::string_view code, std::string_view value);
  // A child code assignment of the writer's form of a top-level node, put
  // in the node's list.
  void addWriterCodeAssignment(Node& node, std::string_view code, std::string_view value);

  std::vector<Node> nodes_;
  std::vector<std::uint32_t> topNodes_;
  std::vector<ScannedAttribute> attributes_;
  // The fingerprints of attributes_' names, a node's in a row (Node::keyBegin).
  std::vector<std::uint32_t> keys_;
  std::vector<ScannedCodeAssignment> codeAssignments_;
  std::vector<std::uint8_t> slots_;  // the elements' tables, one after another
  std::vector<ScannedElement> elements_;
  std::vector<const ScannedElement*> topLevel_;
  // Values whose references were replaced; reserved to the text's size,
  // which they never exceed, so the views into it stay put.
  std::string decoded_;
  std::uint32_t mostAttributes_ = 0;
  // Nodes that need a table of their own: a node of many attributes shares
  // the table of the node it is like, whose names and order are its own.
  std::size_t ownTables_ = 0;
  // The first top-level nodes of the last two shapes scanned, the latest
  // first (unknown_likeness for none), as finish will find them, and how
  // many leading names the two share. A top-level element's names are
  // matched against theirs at the same places: the writer gives most
  // elements of a collection one of two lists of names, and a name found
  // there needs no reading byte by byte, no fingerprint and no repeat check.
  std::array<std::uint32_t, 2> likeNodes_{unknown_likeness, unknown_likeness};
  std::uint32_t likePrefix_ = 0;
};

} // namespace tvx
