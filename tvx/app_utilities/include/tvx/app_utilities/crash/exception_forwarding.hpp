#pragma once

// Reports of exceptions: where they were thrown and where they were caught.

#include <exception>
#include <optional>
#include "tvx/core/utilities/source_location.hpp"
#include <string>
#include <utility>

namespace tvx::crash {

struct ThrowLocation {
  std::string file;
  std::string function;
  unsigned line = 0;
  unsigned column = 0;

  bool empty() const { return file.empty() && function.empty() && line == 0 && column == 0; }
};

// The mark of an exception thrown with throw_with_location.
class LocatedException {
public:
  explicit LocatedException(tvx::SourceLocation where) : where_(where) {}
  virtual ~LocatedException() = default;
  const tvx::SourceLocation& where() const { return where_; }

private:
  tvx::SourceLocation where_;
};

template <typename E>
class Located final : public E, public LocatedException {
public:
  Located(E error, tvx::SourceLocation where) : E(std::move(error)), LocatedException(where) {}
};

// Throws `error` (a copy of it, of a type derived from E) carrying where it was thrown.
template <typename E>
[[noreturn]] void throw_with_location(E error, tvx::SourceLocation where = tvx::SourceLocation::current()) {
  throw Located<E>(std::move(error), where);
}

// Where the exception was thrown: throw_with_location's record, else the
// file, function and line Boost's throw helpers record (column 0); empty
// parts when it carries neither.
ThrowLocation get_throw_location(const std::exception& error);

// Boost's diagnostic text of the exception: its throw location lines when it
// has them, "Dynamic exception type: " and "std::exception::what: " lines.
std::string exception_diagnostic_text(const std::exception& error);

// The exception's dynamic type as the run-time type information names it.
std::string exception_type_name(const std::exception& error);

// Call inside a catch block: logs the current exception and sends it to the
// crash reporter as handled, with a breadcrumb of the catch site and, when
// known, one of the throw site. Throws nothing.
void forward_exception_to_sentry(tvx::SourceLocation where = tvx::SourceLocation::current());

} // namespace tvx::crash
