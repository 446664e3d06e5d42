#pragma once

// Libraries the program loads when a feature first needs them instead of
// linking them: every library linked is loaded, relocated and initialised
// at each start, whether the run uses it or not.

#include <string>

namespace tvx::app_utilities {

// Loads the library of that file name (searched for as the dynamic loader
// searches, its symbols kept to itself); null, with the reason in `error`,
// when it does not load.
void* open_shared_library(const char* file_name, std::string& error);

// The address of the library's symbol of that name; null, with
// "the library has no function <name>" in `error`, when it has none.
void* find_shared_library_symbol(void* handle, const char* name, std::string& error);

// Points `function` at the library's function of that name; false, with
// the reason in `error`, when it has none.
template <typename Function>
bool find_shared_library_function(void* handle, const char* name, Function& function, std::string& error) {
  void* const address = find_shared_library_symbol(handle, name, error);
  if (address == nullptr) {
    return false;
  }
  function = reinterpret_cast<Function>(address);
  return true;
}

// Unloads a library open_shared_library loaded.
void close_shared_library(void* handle);

} // namespace tvx::app_utilities
