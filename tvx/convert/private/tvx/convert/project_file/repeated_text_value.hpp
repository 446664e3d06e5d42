#pragma once

// The value of an attribute whose text is the one the element before gave
// it: most activities of a large file repeat their amounts and percents
// ("0.000000"), and reading such a text costs more than comparing it. Only a
// text that was read is kept; any other text is read.

#include <string>
#include <string_view>
#include <utility>

namespace tvx {

template <class Value>
class RepeatedTextValue {
public:
  // The value `read` gives for the text, read only when the text differs
  // from the last one read. What `read` throws passes, and nothing is kept.
  template <class Read>
  Value read(std::string_view text, Read&& read) {
    if (held_ && text == text_) {
      return value_;
    }
    held_ = false;
    value_ = std::forward<Read>(read)(text);
    text_.assign(text);
    held_ = true;
    return value_;
  }

private:
  std::string text_;
  Value value_{};
  bool held_ = false;
};

} // namespace tvx
