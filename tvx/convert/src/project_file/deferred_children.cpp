#include "tvx/convert/project_file/deferred_children.hpp"

#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/convert/project_file/xml_text_bounds.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace tvx {

namespace {

// Marks a cut-out collection in the parsed document until it is claimed;
// the writer never writes it, and a file that does is parsed whole.
constexpr const char* marker_attribute = "tvx.deferred";

// The elements whose children are deferred, below these ancestors.
constexpr std::array<std::string_view, 3> deferred_parent_path{"project", "storepoints", "storepoint"};
constexpr std::array<std::string_view, 2> deferred_names{"activities", "relationships"};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct SplitText {
  std::string skeleton;
  std::vector<DeferredChildren> children;
};

// A deferred collection while its contents are walked: where they begin,
// the depth of its children and where the current batch began.
struct OpenContent {
  std::size_t begin = 0;
  std::size_t depth = 0;
  std::size_t batchBegin = 0;
  DeferredChildren children;
};

// Walks the tags of the text to cut out the contents of the deferred
// collections. It checks what the cut relies on (tags nest and their names
// match, markup ends) and gives up, answering none, on anything else; the
// parser then sees the whole text and judges it.
class CollectionSplitter {
public:
  CollectionSplitter(std::string_view text, std::size_t batchBytes) : text_(text), batchBytes_(batchBytes) {}

  std::optional<SplitText> split() {
    std::size_t at = 0;
    while ((at = text_.find('<', at)) != std::string_view::npos) {
      const std::string_view rest = text_.substr(at);
      std::size_t next = std::string_view::npos;
      if (rest.starts_with("<?")) {
        next = skip_past(at + 2, "?>");
      } else if (rest.starts_with("<!--")) {
        next = skip_past(at + 4, "-->");
      } else if (rest.starts_with("<![CDATA[")) {
        next = skip_past(at + 9, "]]>");
      } else if (rest.starts_with("<!")) {
        next = skip_past(at + 2, ">");
      } else if (rest.starts_with("</")) {
        next = endTag(at);
      } else {
        next = startTag(at);
      }
      if (next == std::string_view::npos) {
        return std::nullopt;
      }
      at = next;
    }
    if (!open_.empty() || content_) {
      return std::nullopt;
    }
    result_.skeleton.append(text_.substr(copied_));
    return std::move(result_);
  }

private:
  std::size_t skip_past(std::size_t from, std::string_view end) const {
    const std::size_t found = text_.find(end, from);
    return found == std::string_view::npos ? found : found + end.size();
  }

  std::size_t name_end(std::size_t from) const {
    std::size_t end = from;
    while (end < text_.size() && !is_space(text_[end]) && text_[end] != '>' && text_[end] != '/') {
      ++end;
    }
    return end;
  }

  std::size_t endTag(std::size_t at) {
    const std::size_t name_begin = at + 2;
    const std::size_t end = name_end(name_begin);
    const std::size_t close = text_.find('>', end);
    if (close == std::string_view::npos || open_.empty() ||
        open_.back() != text_.substr(name_begin, end - name_begin)) {
      return std::string_view::npos;
    }
    open_.pop_back();
    if (content_ && open_.size() + 1 == content_->depth) {
      closeContent(at);
    } else {
      childEnded(close + 1);
    }
    return close + 1;
  }

  std::size_t startTag(std::size_t at) {
    const std::size_t name_begin = at + 1;
    const std::size_t end = name_end(name_begin);
    if (end == name_begin) {
      return std::string_view::npos;
    }
    // The tag ends at the first '>' outside a quoted attribute value.
    std::size_t close = end;
    while (close < text_.size() && text_[close] != '>') {
      if (text_[close] == '"' || text_[close] == '\'') {
        close = text_.find(text_[close], close + 1);
        if (close == std::string_view::npos) {
          return close;
        }
      }
      ++close;
    }
    if (close >= text_.size()) {
      return std::string_view::npos;
    }
    if (content_ && open_.size() == content_->depth) {
      ++content_->children.elementCount;
    }
    const std::string_view name = text_.substr(name_begin, end - name_begin);
    if (text_[close - 1] == '/') {
      childEnded(close + 1);
      return close + 1;
    }
    if (!content_ && isDeferred(name)) {
      openContent(close);
    }
    open_.push_back(name);
    if (content_ && content_->depth == 0) {
      content_->depth = open_.size();
    }
    return close + 1;
  }

  bool isDeferred(std::string_view name) const {
    return std::ranges::equal(open_, deferred_parent_path) && std::ranges::find(deferred_names, name) != deferred_names.end();
  }

  // The start tag of a deferred collection closes at `close`: it is copied
  // with the marker, its contents are not.
  void openContent(std::size_t close) {
    const std::size_t index = result_.children.size();
    result_.skeleton.append(text_.substr(copied_, close - copied_));
    result_.skeleton.append(" ").append(marker_attribute).append("=\"").append(std::to_string(index)).append("\"");
    copied_ = close;
    content_.emplace();
    content_->begin = close + 1;
    content_->batchBegin = close + 1;
  }

  // A child of the open collection ended just before `after`.
  void childEnded(std::size_t after) {
    if (content_ && open_.size() == content_->depth && after - content_->batchBegin >= batchBytes_) {
      content_->children.batchEnds.push_back(after - content_->begin);
      content_->batchBegin = after;
    }
  }

  // The end tag of the open collection starts at `at`.
  void closeContent(std::size_t at) {
    DeferredChildren& children = content_->children;
    children.text = text_.substr(content_->begin, at - content_->begin);
    if (children.batchEnds.empty() || children.batchEnds.back() != children.text.size()) {
      children.batchEnds.push_back(children.text.size());
    }
    result_.children.push_back(std::move(children));
    result_.skeleton.append(">");
    copied_ = at;
    content_.reset();
  }

  std::string_view text_;
  std::size_t batchBytes_;
  std::vector<std::string_view> open_;
  std::optional<OpenContent> content_;
  std::size_t copied_ = 0;
  SplitText result_;
};

[[noreturn]] void throw_unreadable_collection(std::string_view why) {
  TVX_LOG_ERROR("A collection of the file cannot be read whole: {}", why);
  throw deserialization_user_error(file_corrupt_message);
}

// What every batch is checked for, however it is read.
void check_batch_nul(std::string_view text) {
  // The parser stops at a NUL byte, which would drop the rest of the batch.
  if (text.find('\0') != std::string_view::npos) {
    throw_unreadable_collection("it holds a NUL byte");
  }
}

void check_batch_text(std::string_view text) {
  check_batch_nul(text);
  check_xml_text_bounds(text);
}

void parse_checked_batch(tinyxml2::XMLDocument& batch, std::string_view text) {
  batch.Clear();
  batch.Parse(text.data(), text.size());
  // Only spaces or comments after the last child.
  if (batch.Error() && batch.ErrorID() != tinyxml2::XML_ERROR_EMPTY_DOCUMENT) {
    TVX_LOG_ERROR("Doc parser error. Tinyxml2 error code: {}", static_cast<int>(batch.ErrorID()));
    throw deserialization_user_error(file_corrupt_message);
  }
}

void parse_batch(tinyxml2::XMLDocument& batch, std::string_view text) {
  check_batch_text(text);
  parse_checked_batch(batch, text);
}

void check_read_count(std::size_t parsed, const DeferredChildren& deferred) {
  // Every child the cut counted must have been read.
  if (parsed != deferred.elementCount) {
    throw_unreadable_collection(fmt::format("{} of {} elements were read", parsed, deferred.elementCount));
  }
}

} // namespace

DeferredDocument::DeferredDocument(std::size_t batchBytes)
    : batchBytes_(batchBytes), document_(true, tinyxml2::PRESERVE_WHITESPACE) {}

void DeferredDocument::parse(std::string_view text) {
  if (auto split = CollectionSplitter(text, batchBytes_).split(); split && !split->children.empty()) {
    children_ = std::move(split->children);
    check_xml_text_bounds(split->skeleton);
    document_.Parse(split->skeleton.data(), split->skeleton.size());
    if (!document_.Error() && claimMarkedElements()) {
      return;
    }
  }
  children_.clear();
  document_.Clear();
  check_xml_text_bounds(text);
  document_.Parse(text.data(), text.size());
}

// Attaches each cut-out collection to the element that carries its marker.
// Every collection must be claimed exactly once, else none is.
bool DeferredDocument::claimMarkedElements() {
  std::vector<bool> claimed(children_.size(), false);
  std::vector<tinyxml2::XMLElement*> pending{document_.RootElement()};
  while (!pending.empty()) {
    tinyxml2::XMLElement* element = pending.back();
    pending.pop_back();
    if (!element) {
      continue;
    }
    if (const char* marker = element->Attribute(marker_attribute)) {
      const std::string_view text(marker);
      std::size_t index = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
      if (error != std::errc{} || end != text.data() + text.size() || index >= claimed.size() || claimed[index]) {
        return false;
      }
      claimed[index] = true;
      element->SetUserData(&children_[index]);
      element->DeleteAttribute(marker_attribute);
    }
    pending.push_back(element->NextSiblingElement());
    pending.push_back(element->FirstChildElement());
  }
  return std::ranges::all_of(claimed, [](bool c) { return c; });
}

std::size_t child_element_count(const tinyxml2::XMLElement& container, const char* name) {
  if (const auto* deferred = static_cast<const DeferredChildren*>(container.GetUserData())) {
    return deferred->elementCount;
  }
  std::size_t count = 0;
  for (const tinyxml2::XMLElement* element = container.FirstChildElement(name); element;
       element = element->NextSiblingElement(name)) {
    ++count;
  }
  return count;
}

void for_each_child_element(const tinyxml2::XMLElement& container, const char* name,
                            const std::function<void(const tinyxml2::XMLElement&)>& visit) {
  const auto* deferred = static_cast<const DeferredChildren*>(container.GetUserData());
  if (!deferred) {
    for (const tinyxml2::XMLElement* element = container.FirstChildElement(name); element;
         element = element->NextSiblingElement(name)) {
      visit(*element);
    }
    return;
  }
  tinyxml2::XMLDocument batch(true, tinyxml2::PRESERVE_WHITESPACE);
  std::size_t begin = 0;
  std::size_t parsed = 0;
  for (const std::size_t end : deferred->batchEnds) {
    parse_batch(batch, deferred->text.substr(begin, end - begin));
    for (const tinyxml2::XMLElement* element = batch.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
      ++parsed;
      if (name == nullptr || std::string_view(element->Name()) == name) {
        visit(*element);
      }
    }
    begin = end;
  }
  check_read_count(parsed, *deferred);
}

void for_each_scanned_child(const tinyxml2::XMLElement& container, const char* name,
                            const std::function<void(const ScannedElement&)>& visit) {
  ScannedElements elements;
  const auto* deferred = static_cast<const DeferredChildren*>(container.GetUserData());
  if (!deferred) {
    for (const tinyxml2::XMLElement* element = container.FirstChildElement(name); element;
         element = element->NextSiblingElement(name)) {
      elements.clear();
      elements.addParsed(*element);
      elements.finish();
      visit(*elements.topLevel().front());
    }
    return;
  }
  tinyxml2::XMLDocument batch(true, tinyxml2::PRESERVE_WHITESPACE);
  std::size_t begin = 0;
  std::size_t parsed = 0;
  for (const std::size_t end : deferred->batchEnds) {
    const std::string_view text = deferred->text.substr(begin, end - begin);
    check_batch_nul(text);
    // A scanned batch is held to the parser's bounds by the scan's counts,
    // without a second pass over its text.
    if (elements.scanText(text)) {
      if (!elements.withinParseBounds()) {
        check_xml_text_bounds(text);
      }
    } else {
      check_xml_text_bounds(text);
      parse_checked_batch(batch, text);
      for (const tinyxml2::XMLElement* element = batch.FirstChildElement(); element;
           element = element->NextSiblingElement()) {
        elements.addParsed(*element);
      }
    }
    elements.finish();
    for (const ScannedElement* element : elements.topLevel()) {
      ++parsed;
      if (name == nullptr || element->name() == name) {
        visit(*element);
      }
    }
    begin = end;
  }
  check_read_count(parsed, *deferred);
}

} // namespace tvx
