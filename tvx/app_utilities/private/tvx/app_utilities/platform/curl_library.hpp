#pragma once

// libcurl, loaded when the HTTP client is first used instead of with the
// program: it and the TLS, Kerberos, LDAP and SSH libraries it needs are
// some two dozen libraries whose loading, relocation and initialisation
// every start paid for, though most runs never make a request.

#include <curl/curl.h>

#include <optional>
#include <string>

namespace tvx::app_utilities::http {

// The run-time name of the library whose interface <curl/curl.h> declares.
inline constexpr const char* curl_library_file_name = "libcurl.so.4";

// The functions of libcurl the HTTP client calls.
struct CurlLibrary {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_free) free = nullptr;
  decltype(&::curl_url) url = nullptr;
  decltype(&::curl_url_cleanup) url_cleanup = nullptr;
  decltype(&::curl_url_set) url_set = nullptr;
  decltype(&::curl_url_get) url_get = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_escape) easy_escape = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  decltype(&::curl_mime_init) mime_init = nullptr;
  decltype(&::curl_mime_free) mime_free = nullptr;
  decltype(&::curl_mime_addpart) mime_addpart = nullptr;
  decltype(&::curl_mime_name) mime_name = nullptr;
  decltype(&::curl_mime_filedata) mime_filedata = nullptr;
  decltype(&::curl_mime_filename) mime_filename = nullptr;
  decltype(&::curl_mime_type) mime_type = nullptr;
};

// Loads the library of that file name (searched for as the dynamic loader
// searches) and finds every function of CurlLibrary in it; empty, with the
// reason in `error`, when it does not load or lacks one. A library that
// loads stays loaded.
std::optional<CurlLibrary> load_curl_library(const char* file_name, std::string& error);

// libcurl under its run-time name, loaded and globally initialised on the
// first call from any thread; null, logged once, when it cannot be loaded.
const CurlLibrary* curl_library();

} // namespace tvx::app_utilities::http
