/*
 * Wraps dlopen, dlsym and dlclose so that failures come back as a null pointer plus text in error,
 * which is left untouched on success.
 */
#include "tvx/app_utilities/platform/shared_library.hpp"

#include <dlfcn.h>

namespace tvx::app_utilities {

void* open_shared_library(const char* file_name, std::string& error) {
  // RTLD_NOW resolves undefined functions here, so an unusable library fails at this call instead
  // of at a later one.
  void* const handle = ::dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    error = reason != nullptr ? reason : "unknown error";
  }
  return handle;
}

void* find_shared_library_symbol(void* handle, const char* name, std::string& error) {
  // A null handle takes the same error path as a missing symbol.
  void* const address = handle != nullptr ? ::dlsym(handle, name) : nullptr;
  if (address == nullptr) {
    error = std::string("the library has no function ") + name;
  }
  return address;
}

void close_shared_library(void* handle) {
  if (handle != nullptr) {
    ::dlclose(handle);
  }
}

} // namespace tvx::app_utilities
