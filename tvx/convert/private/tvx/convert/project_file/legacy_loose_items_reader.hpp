#pragma once

#include <cstdint>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;
class Timescaling;

// Replaces the timescaling's loose texts and images by the "loose_texts" and
// "loose_images" children of an older "layout" element, each list only when
// its element is there. Dates are texts such as "Tue, 15 Dec 2026 14:45:56".
// An image may be placed by fractions "x" (of the storepoint's days) and "y"
// (of the highest line) instead of "date" and "line". An image whose text is
// no base64 or is too large is dropped (logged). Numbers that do not convert
// and unreadable dates throw: the file is damaged.
void load_legacy_loose_items(Timescaling& timescaling, const tinyxml2::XMLElement& element,
                             const Storepoint* storepoint, std::int32_t highest_line);

} // namespace tvx
