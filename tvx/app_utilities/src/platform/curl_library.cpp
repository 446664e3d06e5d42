/*
 * Loads libcurl at run time and hands out one shared table of its functions. load_curl_library
 * opens the library and looks up each function, all or nothing; curl_library does this once per
 * process, initialises libcurl and gives callers a pointer to the table, or null when either step
 * failed.
 */
#include "tvx/app_utilities/platform/curl_library.hpp"

#include "tvx/app_utilities/platform/shared_library.hpp"
#include "tvx/core/utilities/log.hpp"

#include <mutex>

namespace tvx::app_utilities::http {

// On success the handle is left open and not returned, because the function pointers in the table
// are valid only while the library stays loaded. On failure the result is nullopt and error is
// meant for the log.
std::optional<CurlLibrary> load_curl_library(const char* file_name, std::string& error) {
  void* const handle = open_shared_library(file_name, error);
  if (handle == nullptr) {
    return std::nullopt;
  }
  CurlLibrary library;
  // The && chain stops at the first function not found, so later lookups do not run and error is
  // not passed on to them.
  const bool complete = find_shared_library_function(handle, "curl_global_init", library.global_init, error) &&
                        find_shared_library_function(handle, "curl_free", library.free, error) &&
                        find_shared_library_function(handle, "curl_url", library.url, error) &&
                        find_shared_library_function(handle, "curl_url_cleanup", library.url_cleanup, error) &&
                        find_shared_library_function(handle, "curl_url_set", library.url_set, error) &&
                        find_shared_library_function(handle, "curl_url_get", library.url_get, error) &&
                        find_shared_library_function(handle, "curl_easy_init", library.easy_init, error) &&
                        find_shared_library_function(handle, "curl_easy_cleanup", library.easy_cleanup, error) &&
                        find_shared_library_function(handle, "curl_easy_setopt", library.easy_setopt, error) &&
                        find_shared_library_function(handle, "curl_easy_perform", library.easy_perform, error) &&
                        find_shared_library_function(handle, "curl_easy_getinfo", library.easy_getinfo, error) &&
                        find_shared_library_function(handle, "curl_easy_strerror", library.easy_strerror, error) &&
                        find_shared_library_function(handle, "curl_easy_escape", library.easy_escape, error) &&
                        find_shared_library_function(handle, "curl_slist_append", library.slist_append, error) &&
                        find_shared_library_function(handle, "curl_slist_free_all", library.slist_free_all, error) &&
                        find_shared_library_function(handle, "curl_mime_init", library.mime_init, error) &&
                        find_shared_library_function(handle, "curl_mime_free", library.mime_free, error) &&
                        find_shared_library_function(handle, "curl_mime_addpart", library.mime_addpart, error) &&
                        find_shared_library_function(handle, "curl_mime_name", library.mime_name, error) &&
                        find_shared_library_function(handle, "curl_mime_filedata", library.mime_filedata, error) &&
                        find_shared_library_function(handle, "curl_mime_filename", library.mime_filename, error) &&
                        find_shared_library_function(handle, "curl_mime_type", library.mime_type, error);
  if (!complete) {
    // The pointers found so far die with the handle, so the partly filled table is dropped and not
    // returned.
    close_shared_library(handle);
    return std::nullopt;
  }
  return library;
}

// The result stays the same for the life of the process, so a failed load is not tried again.
// Callers must test for null before using the table, and they do not own it.
const CurlLibrary* curl_library() {
  static std::once_flag once;
  static std::optional<CurlLibrary> library;
  // Threads that arrive during the first call wait here until it is done, so none sees a table
  // before global_init has run.
  std::call_once(once, [] {
    std::string error;
    library = load_curl_library(curl_library_file_name, error);
    if (!library) {
      TVX_LOG_WARN("The HTTP client could not load {}: {}", curl_library_file_name, error);
    } else if (const CURLcode code = library->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
      TVX_LOG_WARN("The HTTP client could not initialise {} (error {})", curl_library_file_name,
                   static_cast<int>(code));
      // Without a successful global_init the functions must not be used, so the table is withdrawn
      // and callers get null, as if the library were absent.
      library.reset();
    }
  });
  return library ? &*library : nullptr;
}

} // namespace tvx::app_utilities::http
