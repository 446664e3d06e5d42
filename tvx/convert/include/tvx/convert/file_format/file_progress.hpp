#pragma once

// How far a reader or writer of any file format has come, and the caller's
// way to stop it.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tvx {

// Thrown by FileProgress when the caller's callback asked to stop. It is no
// std::exception, so the readers' handlers of damaged input let it pass; the
// public entry point of each reader and writer catches it, leaves nothing
// half-made behind and answers as it documents for a cancelled run.
struct file_operation_cancelled {};

// The progress callback of every reader and writer: told the share done so
// far (0 to 1) and the text of the current step. A callback that answers
// bool stops the work by answering false; one that answers nothing never
// stops it. An empty one hears nothing.
class FileProgress {
public:
  using Callback = std::function<bool(double fraction, std::string_view text)>;

  FileProgress() = default;
  FileProgress(std::nullptr_t) {}
  template <typename Listener>
    requires(!std::same_as<std::remove_cvref_t<Listener>, FileProgress> &&
             std::invocable<Listener&, double, std::string_view>)
  FileProgress(Listener listener) {
    if (!is_empty(listener)) {
      callback_ = as_callback(std::move(listener));
    }
  }

  // One step of a longer run as its share of the whole bar: a fraction f is
  // told to `whole` as offset + f * width, its text followed by `suffix`.
  // The whole hears of a change of text and of each rise of at least a
  // two-thousandth of the bar (and of any fall), so that a step that reports
  // every row does not flood it; a report held back costs a comparison, no
  // call. Copies share what was last told; `whole` must outlive them all.
  static FileProgress share(const FileProgress& whole, double offset, double width, std::string suffix = {}) {
    FileProgress progress;
    progress.share_ = std::make_shared<Share>(Share{&whole, offset, width, std::move(suffix), {}, -1.0});
    return progress;
  }

  explicit operator bool() const { return callback_ || share_; }

  // Tells the callback, when there is one; throws file_operation_cancelled
  // when it answers false.
  // Inline at every call: readers tell a report per element or row.
  [[gnu::always_inline]] void operator()(double fraction, std::string_view text) const {
    if (share_) {
      tellWhole(fraction, text);
    } else if (callback_ && !callback_(fraction, text)) {
      throw file_operation_cancelled{};
    }
  }

private:
  struct Share {
    const FileProgress* whole;
    double offset;
    double width;
    std::string suffix;
    // What the whole was told last.
    std::string text;
    double fraction;
  };

  // Inline up to the comparison that holds most reports back.
  void tellWhole(double fraction, std::string_view text) const {
    Share& share = *share_;
    if (!*share.whole) {
      return;
    }
    const double scaled = share.offset + fraction * share.width;
    // The same text, compared last: it costs most.
    if (scaled - share.fraction < 0.0005 && scaled >= share.fraction && text.size() == share.text.size() &&
        std::char_traits<char>::compare(text.data(), share.text.data(), text.size()) == 0) {
      return;
    }
    tellWholeNow(share, scaled, text);
  }

  static void tellWholeNow(Share& share, double scaled, std::string_view text);

  template <typename Signature>
  static bool is_empty(const std::function<Signature>& listener) {
    return !listener;
  }
  template <typename Function>
  static bool is_empty(Function* listener) {
    return listener == nullptr;
  }
  template <typename Listener>
  static bool is_empty(const Listener&) {
    return false;
  }

  template <typename Listener>
  static Callback as_callback(Listener listener) {
    if constexpr (std::is_void_v<std::invoke_result_t<Listener&, double, std::string_view>>) {
      return [listener = std::move(listener)](double fraction, std::string_view text) mutable {
        listener(fraction, text);
        return true;
      };
    } else {
      return Callback(std::move(listener));
    }
  }

  Callback callback_;
  std::shared_ptr<Share> share_;
};

} // namespace tvx
