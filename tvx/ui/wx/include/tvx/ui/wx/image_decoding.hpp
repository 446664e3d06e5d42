#pragma once

// Image decoding through the toolkit's image handlers, and the platform
// objects that windows and printouts hand to the render layer.

#include "tvx/render/image/image.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tvx::ui::wx {

// The picture the bytes hold, in any format the registered handlers read,
// decoded with the toolkit's own messages switched off (the bytes may come
// from any file); an invalid image when they hold none.
wxImage decode_image_bytes(const std::uint8_t* data, std::size_t size);

class DecodedImageWX final : public render::DecodedImage {
public:
  explicit DecodedImageWX(wxImage image = wxImage()) : image(std::move(image)) {}

  bool hasAlpha() const override { return image.HasAlpha(); }
  int width() const override { return image.GetWidth(); }
  int height() const override { return image.GetHeight(); }
  std::uint8_t red(unsigned x, unsigned y) const override { return rgb(x, y, 0); }
  std::uint8_t green(unsigned x, unsigned y) const override { return rgb(x, y, 1); }
  std::uint8_t blue(unsigned x, unsigned y) const override { return rgb(x, y, 2); }
  std::uint8_t alpha(unsigned x, unsigned y) const override;

  wxImage image;

private:
  std::uint8_t rgb(unsigned x, unsigned y, unsigned channel) const;
};

// Any format the registered handlers read (all of them are registered on
// first use). Bytes that do not decode log "Image not OK while creating
// image cache" and give the 40 × 40 remove-image icon instead.
class ImageDecoderWX final : public render::ImageDecoder {
public:
  std::unique_ptr<render::DecodedImage> load(const render::ImageHandle& handle) override;
};

// Cairo platform specifics carrying the system's highlight colours (read
// on every call) and its six stock fonts (read once per process).
std::unique_ptr<render::PlatformSpecifics> create_platform_specifics();

} // namespace tvx::ui::wx
