#pragma once

// How far a reader or writer of any file format has come, and the caller's
// way to stop it.

#include <concepts>
#include <cstddef>
#include <functional>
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

  explicit operator bool() const { return static_cast<bool>(callback_); }

  // Tells the callback, when there is one; throws file_operation_cancelled
  // when it answers false.
  void operator()(double fraction, std::string_view text) const {
    if (callback_ && !callback_(fraction, text)) {
      throw file_operation_cancelled{};
    }
  }

private:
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
};

} // namespace tvx
