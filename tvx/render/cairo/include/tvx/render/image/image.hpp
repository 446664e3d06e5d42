#pragma once

// The render layer's image interfaces: a decoder turns a handle's encoded
// bytes into a decoded image, and an image cache turns that into an image the
// back end can paint, once, and keeps it for later frames.

#include "tvx/render/display_list/draw_command.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tvx::render {

// The scene's image handle: the image's name and its encoded bytes, neither
// owned.
using ImageHandle = ImageRef;

class Image {
public:
  virtual ~Image() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;

  std::string name;
};

// Pixels of a decoded image; channels are bytes, `alpha` asked only when
// `hasAlpha` is true.
class DecodedImage {
public:
  virtual ~DecodedImage() = default;
  virtual bool hasAlpha() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual std::uint8_t red(unsigned x, unsigned y) const = 0;
  virtual std::uint8_t green(unsigned x, unsigned y) const = 0;
  virtual std::uint8_t blue(unsigned x, unsigned y) const = 0;
  virtual std::uint8_t alpha(unsigned x, unsigned y) const = 0;
};

class ImageDecoder {
public:
  virtual ~ImageDecoder() = default;
  // Never null: undecodable bytes give a stand-by picture.
  virtual std::unique_ptr<DecodedImage> load(const ImageHandle& handle) = 0;
};

class ImageCache {
public:
  explicit ImageCache(std::unique_ptr<ImageDecoder> decoder) : decoder(std::move(decoder)) {}
  virtual ~ImageCache() = default;
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The handle's image, owned by the cache; null when none could be made.
  virtual Image* getOrCreate(const ImageHandle& handle) = 0;
  // A copy scaled by `scale` and turned by `angle` (radians, counter-clockwise
  // on screen), owned by the cache; null when none could be made.
  virtual Image* getOrCreateCustomized(const ImageHandle& handle, double scale, double angle) = 0;

  std::unique_ptr<ImageDecoder> decoder;
};

} // namespace tvx::render
