/*
 * Reads the host name and the login name of the current account, each cut to at most name_limit
 * bytes, and gives an empty string when the system supplies none.
 */
#include "tvx/core/platform/user_account.hpp"

#include <cstring>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace tvx {

namespace {

constexpr std::size_t name_limit = 255;

std::string limited(const char* text) {
  std::string name(text, strnlen(text, name_limit));
  return name;
}

} // namespace

std::string computer_name() {
  char buffer[name_limit + 1] = {};
  if (::gethostname(buffer, name_limit) != 0) {
    return {};
  }
  // gethostname may leave a name that was cut short without a terminator.
  buffer[name_limit] = '\0';
  return limited(buffer);
}

std::string account_user_name() {
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
  passwd entry{};
  passwd* found = nullptr;
  // Looks up the effective user, which can differ from the user who started the process.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_name == nullptr) {
    return {};
  }
  return limited(found->pw_name);
}

} // namespace tvx
