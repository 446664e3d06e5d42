#pragma once

// Reads the loose texts and images that current files keep on a layout
// element ("loose_texts", "loose_images").

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Timescaling;

// Adds each "loose_text" and "loose_image" to the timescaling. An item
// without a readable date, or an image whose text is not base64 or decodes
// to more than 64 MiB, is left out with an error record.
void load_timescaling_loose_items(Timescaling& timescaling, const tinyxml2::XMLElement& layout_element);

} // namespace tvx
