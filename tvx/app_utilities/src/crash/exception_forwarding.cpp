/*
 * Reports a caught exception to the crash reporter. forward_exception_to_sentry rethrows the
 * current exception to learn its type, adds breadcrumbs for the throw site, if known, and the
 * catch site, and then captures an error event. The helpers draw the location, type name and
 * diagnostic text from the exception.
 */
#include "tvx/app_utilities/crash/exception_forwarding.hpp"

#include "tvx/app_utilities/crash/crash_reporter.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>

#include <typeinfo>

namespace tvx::crash {
namespace {

Breadcrumb site_breadcrumb(std::string message, std::string file, std::string function, unsigned line,
                           unsigned column) {
  Breadcrumb crumb;
  crumb.message = std::move(message);
  // The column is set even when it is 0, so breadcrumb_json writes a "column" entry for these
  // crumbs.
  crumb.data = SourceData{std::move(file), static_cast<int>(line), std::move(function), column};
  return crumb;
}

} // namespace

// A LocatedException carries its own location; otherwise the details that BOOST_THROW_EXCEPTION
// attaches are used. Fields that were not attached keep their defaults.
ThrowLocation get_throw_location(const std::exception& error) {
  if (const auto* located = dynamic_cast<const LocatedException*>(&error)) {
    const tvx::SourceLocation& where = located->where();
    return {where.file_name(), where.function_name(), where.line(), where.column()};
  }
  ThrowLocation location;
  // boost::exception is not derived from std::exception, so this is a cross cast that works on the
  // object's real type.
  if (const auto* boost_error = dynamic_cast<const boost::exception*>(&error)) {
    if (const char* const* file = boost::get_error_info<boost::throw_file>(*boost_error)) {
      location.file = *file;
    }
    if (const char* const* function = boost::get_error_info<boost::throw_function>(*boost_error)) {
      location.function = *function;
    }
    if (const int* line = boost::get_error_info<boost::throw_line>(*boost_error)) {
      location.line = static_cast<unsigned>(*line);
    }
  }
  return location;
}

std::string exception_diagnostic_text(const std::exception& error) {
  std::string text = boost::diagnostic_information(error);
  if (!text.empty() && text.back() != '\n') {
    text += '\n';
  }
  return text;
}

// typeid on a reference to a polymorphic class gives the thrown type, not std::exception. The name
// is the compiler's own form, with GCC "St13runtime_error" for std::runtime_error.
std::string exception_type_name(const std::exception& error) { return typeid(error).name(); }

// Must be called inside a catch handler: with no current exception there is nothing to rethrow.
void forward_exception_to_sentry(tvx::SourceLocation where) {
  const auto catch_site = [&] {
    return site_breadcrumb("forwarding exception handler", where.file_name(), where.function_name(), where.line(),
                           where.column());
  };
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    // Logged as info because the log sink turns errors into events, which would report the
    // exception twice.
    TVX_LOG_INFO("Forwarding std::exception to Sentry: {}", error.what());
    const ThrowLocation thrown = get_throw_location(error);
    if (!thrown.empty()) {
      add_breadcrumb(site_breadcrumb("std::exception", thrown.file, thrown.function, thrown.line, thrown.column));
    }
    // Throw site first, then catch site, and both before capture_event, which copies the
    // breadcrumbs stored at that moment.
    add_breadcrumb(catch_site());
    capture_event(Event{EventLevel::error, "", "",
                        ExceptionData{exception_type_name(error), error.what(),
                                      ExceptionMechanism{"generic", exception_diagnostic_text(error), true}}});
  } catch (...) {
    TVX_LOG_INFO("Forwarding unknown exception to Sentry");
    add_breadcrumb(catch_site());
    capture_event(Event{EventLevel::error, "", "",
                        ExceptionData{"Unknown exception type", "Unknown catch-all exception", std::nullopt}});
  }
}

} // namespace tvx::crash
