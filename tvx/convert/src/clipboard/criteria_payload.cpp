/*
 * Turns a filter's criteria, with a number identifying their source, into a one-line XML text
 * ended by a NUL, and reads it back. Reading checks size, syntax and nesting before the criteria
 * are loaded; a refused text gives a payload left at its defaults.
 */
#include "tvx/convert/clipboard/criteria_payload.hpp"

#include "tvx/convert/project_file/criteria_reader.hpp"
#include "tvx/convert/project_file/filters_writer.hpp"
#include "tvx/convert/project_file/project_file_output.hpp"
#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/utilities/log.hpp"

#include <tinyxml2.h>

#include <charconv>
#include <utility>
#include <vector>

namespace tvx {

namespace {

constexpr std::string_view criteria_payload_identity_attribute = "source_ptr";

// The depth of the element tree below and including the element, walked
// without recursion; stops counting once past the limit.
bool criteria_payload_too_deep(const tinyxml2::XMLElement& root) {
  // The root counts as depth 1, so a root with one child and one grandchild reaches 3. The
  // explicit stack keeps deep input from using up the call stack.
  std::vector<std::pair<const tinyxml2::XMLElement*, std::size_t>> pending{{&root, 1}};
  while (!pending.empty()) {
    auto [element, depth] = pending.back();
    pending.pop_back();
    if (depth > criteria_payload_depth_limit) {
      return true;
    }
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      pending.emplace_back(child, depth + 1);
    }
  }
  return false;
}

} // namespace

std::string make_criteria_payload(const Criteria& criteria, std::uint64_t identity) {
  std::string text;
  {
    ProjectFileOutput output(
        [&text](std::string_view bytes) {
          text.append(bytes);
          return ProjectFileWriteResult{};
        },
        false);
    ProjectXmlPrinter printer(output);
    printer.declaration();
    const std::string identityText = std::to_string(identity);
    const XmlExtraAttribute attribute{criteria_payload_identity_attribute, identityText};
    write_criteria(printer, &criteria, &attribute);
    output.finish();
  }
  // Line breaks can only be inside attribute values (texts of the user):
  // as character references the payload stays on one line and reads back
  // the same.
  std::string payload;
  // Room for the text and its NUL; each replaced line break adds four more characters.
  payload.reserve(text.size() + 1);
  for (const char c : text) {
    if (c == '\n') {
      payload += "&#10;";
    } else if (c == '\r') {
      payload += "&#13;";
    } else {
      payload.push_back(c);
    }
  }
  payload.push_back('\0');
  return payload;
}

CriteriaPayload read_criteria_payload(std::string_view bytes) {
  CriteriaPayload payload;
  // Counts all bytes handed in, including those after the first NUL.
  if (bytes.size() > criteria_payload_size_limit) {
    TVX_LOG_WARN("Criteria payload of {} bytes refused", bytes.size());
    return payload;
  }
  if (const std::size_t end = bytes.find('\0'); end != std::string_view::npos) {
    bytes = bytes.substr(0, end);
  }
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
    TVX_LOG_WARN("Criteria payload does not parse: {}", document.ErrorStr());
    return payload;
  }
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  if (root == nullptr) {
    return payload;
  }
  // Must precede load_criteria, so that it never gets a tree past the limit.
  if (criteria_payload_too_deep(*root)) {
    TVX_LOG_WARN("Criteria payload nested deeper than {} levels refused", criteria_payload_depth_limit);
    return payload;
  }
  if (const char* identity = root->Attribute(criteria_payload_identity_attribute.data())) {
    const std::string_view text(identity);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole attribute: "12" is taken, while "12x", "-1" or a value beyond
    // 64 bits leaves the identity at its default. The criteria are loaded either way.
    if (error == std::errc() && end == text.data() + text.size()) {
      payload.identity = value;
    }
  }
  payload.criteria = load_criteria(*root);
  return payload;
}

} // namespace tvx
