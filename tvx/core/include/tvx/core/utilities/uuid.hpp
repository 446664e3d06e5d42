#pragma once

#include <boost/uuid/uuid.hpp>

namespace tvx {

// A new random version-4 UUID. Every identity of the model comes from here.
// The result is never the nil UUID (its version and variant bits are set).
// Draws come from one Mersenne Twister shared by the whole process, seeded
// once from the operating system's random source; callers on several threads
// are served one at a time. The values are unique, not secret: never use them
// as tokens or keys.
boost::uuids::uuid generate_uuid();

} // namespace tvx
