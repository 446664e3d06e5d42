/*
 * Opens a client library with dlopen, looks up its BTRCALLID entry and closes it again; the caller
 * holds the handle between these calls and must keep it open while it uses the entry.
 */
#include "tvx/convert/p3/platform/record_manager_library.hpp"

#include <dlfcn.h>

namespace tvx::platform {

LoadedLibrary load_record_manager_library(const std::string& path) {
  if (path.empty()) {
    return {nullptr, "no client library is configured"};
  }
  if (path.front() != '/') {
    return {nullptr, "the client library must be named by an absolute path"};
  }
  // A name with a slash is never searched for.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror forgets its message once asked, so it is called once and kept.
    const char* error = ::dlerror();
    return {nullptr, error != nullptr ? error : "unknown error"};
  }
  return {handle, {}};
}

BtrCallId find_record_manager_entry(void* handle) {
  if (handle == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<BtrCallId>(::dlsym(handle, "BTRCALLID"));
}

bool unload_record_manager_library(void* handle) { return handle != nullptr && ::dlclose(handle) == 0; }

} // namespace tvx::platform
