#pragma once

// Loading the record manager's client library at run time: only from an
// absolute path (never a search of the library path or the working folder),
// and its single entry point.

#include <cstdint>
#include <string>

namespace tvx::platform {

// The record manager's entry point: status from (operation, position block,
// data buffer, data length in and out, key buffer, key length, key number,
// client identifier).
using BtrCallId = std::int16_t (*)(std::uint16_t operation, void* positionBlock, void* dataBuffer,
                                   std::uint32_t* dataLength, void* keyBuffer, std::uint8_t keyLength,
                                   std::int8_t keyNumber, void* clientId);

struct LoadedLibrary {
  void* handle = nullptr;
  // Why loading failed; empty on success.
  std::string error;
};

// Loads the library at `path`; a relative or empty path is refused.
LoadedLibrary load_record_manager_library(const std::string& path);
// The entry point "BTRCALLID", or null.
BtrCallId find_record_manager_entry(void* handle);
// True when the library was unloaded.
bool unload_record_manager_library(void* handle);

} // namespace tvx::platform
