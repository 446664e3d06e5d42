/*
 * Opens and closes data files through the single C entry point of the record manager's client
 * library. The first object that needs the library loads it, and the library is released once no
 * object is left, so the module, the entry pointer and an object count are shared by the whole
 * process. Requests go through call(), which adds the object's own position block and client id.
 * The status left by the constructor decides whether open() may go ahead.
 */
#include "tvx/convert/p3/btrieve_file.hpp"

#include "tvx/convert/p3/platform/record_manager_library.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/utilities/log.hpp"

#include <stdexcept>
#include <string>

namespace tvx {
namespace {

// Process-wide; the objects live on one thread at a time (the start-up
// probe, then the import task's thread).
struct BtrieveLibraryState {
  // Stays set when only the entry point lookup failed, so the next constructor repeats the lookup
  // without loading the module again.
  void* module = nullptr;
  platform::BtrCallId entry = nullptr;
  bool loaded = false;
  // Counts copies and objects whose constructor gave up early as well, because the destructor
  // takes one off for each of them.
  std::int32_t objects = 0;
};

BtrieveLibraryState& btrieve_library_state() {
  static BtrieveLibraryState state;
  return state;
}

constexpr std::uint8_t btrieve_key_length = 255;
constexpr std::int8_t btrieve_read_only = -2;
constexpr int btrieve_open_attempts = 16;

} // namespace

BtrieveFile::BtrieveFile() {
  BtrieveLibraryState& library = btrieve_library_state();
  ++library.objects;
  if (!library.loaded) {
    if (library.module == nullptr) {
      const std::string path(get_config_or(config_keys::btrieve_library));
      const platform::LoadedLibrary loaded = platform::load_record_manager_library(path);
      if (loaded.handle == nullptr) {
        if (!path.empty()) {
          TVX_LOG_WARN("Load {} failed. Error: {}", path, loaded.error);
        }
        status_ = btrieve::no_resource_dll;
        engineActive_ = false;
        return;
      }
      library.module = loaded.handle;
    }
    library.entry = platform::find_record_manager_entry(library.module);
    if (library.entry == nullptr) {
      TVX_LOG_WARN("The record manager's client library has no entry point BTRCALLID");
      status_ = btrieve::no_resource_dll;
      engineActive_ = false;
      return;
    }
    library.loaded = true;
  }
  // The id has to be in place before the version request, since call() passes it along.
  clientId_ = {};
  clientId_[12] = 'M';
  clientId_[13] = 'T';
  clientId_[14] = 50;
  clientId_[15] = 0;
  versionBuffer_ = {};
  std::uint16_t length = static_cast<std::uint16_t>(versionBuffer_.size());
  status_ = call(btrieve::version, versionBuffer_.data(), length, keyBuffer_.data(), 0);
  dataLength_ = length;
  // Other errors leave the flag set: open() then refuses, but the destructor still sends stop.
  engineActive_ = status_ != btrieve::record_manager_inactive;
}

BtrieveFile::BtrieveFile(const BtrieveFile& other)
    : positionBlock_(other.positionBlock_), dataLength_(15), keyBuffer_(other.keyBuffer_),
      keyNumber_(other.keyNumber_), engineActive_(other.engineActive_), status_(other.status_),
      isOpen_(other.isOpen_), clientId_(other.clientId_), versionBuffer_(other.versionBuffer_) {
  ++btrieve_library_state().objects;
}

BtrieveFile::~BtrieveFile() {
  BtrieveLibraryState& library = btrieve_library_state();
  // call() can throw, and an exception leaving a destructor would end the process.
  try {
    if (library.entry != nullptr) {
      if (isOpen_) {
        std::uint16_t length = 0;
        status_ = call(btrieve::close, dataBuffer_.data(), length, keyBuffer_.data(), keyNumber_);
        dataLength_ = length;
      }
      if (engineActive_) {
        std::uint16_t length = 0;
        status_ = call(btrieve::stop, dataBuffer_.data(), length, keyBuffer_.data(), keyNumber_);
        dataLength_ = length;
      }
    }
  } catch (const std::exception& e) {
    TVX_LOG_ERROR("Record manager call failed while closing: {}", e.what());
  }
  // If unloading fails the state is kept, and the next object goes on with the module already in
  // memory.
  if (--library.objects == 0 && library.module != nullptr) {
    if (platform::unload_record_manager_library(library.module)) {
      library.module = nullptr;
      library.entry = nullptr;
      library.loaded = false;
    }
  }
}

// The result of the open request is returned but not kept in status_, so a failed open does not
// block a later one with another path.
bool BtrieveFile::open(const std::filesystem::path& path) {
  if (isOpen_ && !close()) {
    return false;
  }
  if (status_ != btrieve::no_error) {
    return false;
  }
  dataBuffer_ = {};
  keyBuffer_ = {};
  const std::string& text = path.native();
  // One byte is reserved for the closing zero, which the clearing above has already put there.
  if (text.size() + 1 > keyBuffer_.size()) {
    TVX_LOG_ERROR("The path '{}' is too long for the record manager ({} bytes at most)", text, keyBuffer_.size() - 1);
    return false;
  }
  std::copy(text.begin(), text.end(), keyBuffer_.begin());
  // On an open request the key number argument carries the open mode.
  keyNumber_ = btrieve_read_only;
  // Any error is tried again at once, up to 16 requests in all; length is reset because call()
  // overwrites it.
  for (int attempt = 0; attempt < btrieve_open_attempts; ++attempt) {
    std::uint16_t length = 0;
    const std::uint16_t result = call(btrieve::open, dataBuffer_.data(), length, keyBuffer_.data(), keyNumber_);
    dataLength_ = length;
    if (result == btrieve::no_error) {
      isOpen_ = true;
      return true;
    }
  }
  isOpen_ = false;
  return false;
}

// After a failed request isOpen_ stays true, so the destructor tries the close again.
bool BtrieveFile::close() {
  if (!isOpen_) {
    return status_ == btrieve::no_error;
  }
  std::uint16_t length = 0;
  const std::uint16_t result = call(btrieve::close, dataBuffer_.data(), length, keyBuffer_.data(), keyNumber_);
  dataLength_ = length;
  if (result != btrieve::no_error) {
    return false;
  }
  isOpen_ = false;
  return true;
}

std::uint16_t BtrieveFile::call(std::uint16_t operation, void* dataBuffer, std::uint16_t& dataLength, void* keyBuffer,
                                std::int8_t keyNumber) {
  const platform::BtrCallId entry = btrieve_library_state().entry;
  if (entry == nullptr) {
    throw std::runtime_error("Btrlib: BTRCALLID is a bad pointer");
  }
  // The entry point reads and writes a 32-bit length, while the callers keep 16 bits.
  std::uint32_t length = dataLength;
  const auto result = static_cast<std::uint16_t>(entry(operation, positionBlock_.data(), dataBuffer, &length,
                                                       keyBuffer, btrieve_key_length, keyNumber, clientId_.data()));
  dataLength = static_cast<std::uint16_t>(length);
  return result;
}

bool BtrieveFile::isLoaded() { return btrieve_library_state().loaded; }

} // namespace tvx
