#pragma once

// Images as cairo image surfaces (colour premultiplied by alpha), decoded
// once per cache, with scaled and turned copies made once per rounded
// (scale, angle).

#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/image/image.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace tvx::render::cairo {

class CairoImage final : public Image {
public:
  CairoImage(std::string name, SurfaceHandle surface);
  int width() const override;
  int height() const override;
  cairo_surface_t* surface() const { return surface_.get(); }

private:
  SurfaceHandle surface_;
};

class CairoImageCache final : public ImageCache {
public:
  explicit CairoImageCache(std::unique_ptr<ImageDecoder> decoder);
  ~CairoImageCache() override;

  Image* getOrCreate(const ImageHandle& handle) override;
  Image* getOrCreateCustomized(const ImageHandle& handle, double scale, double angle) override;

  // Drops the handle's image and its copies. An owner that replaces the bytes
  // of an image calls this, since a new byte vector may reuse the old
  // address and size. Pointers to the dropped images become invalid.
  void forget(const ImageHandle& handle);

  std::size_t imageCount() const { return images_.size(); }
  std::size_t customizedCount() const { return customized_.size(); }

private:
  // An image is its name, the address of its first byte and its byte count;
  // the bytes themselves are never read for the key.
  struct ImageKey {
    bool named = false;
    std::string name;
    const std::uint8_t* address = nullptr;
    std::size_t size = 0;
    friend bool operator==(const ImageKey&, const ImageKey&) = default;
  };
  struct ImageKeyHash {
    std::size_t operator()(const ImageKey& key) const noexcept;
  };
  struct CustomizedKey {
    const CairoImage* base = nullptr;
    int scale = 0; // × 10000, rounded
    int angle = 0; // × 10000, rounded
    friend bool operator==(const CustomizedKey&, const CustomizedKey&) = default;
  };
  struct CustomizedKeyHash {
    std::size_t operator()(const CustomizedKey& key) const noexcept;
  };

  static ImageKey keyOf(const ImageHandle& handle);

  // Declared so that copies go before the images they derive from.
  std::unordered_map<ImageKey, std::unique_ptr<CairoImage>, ImageKeyHash> images_;
  std::unordered_map<CustomizedKey, std::unique_ptr<CairoImage>, CustomizedKeyHash> customized_;
};

} // namespace tvx::render::cairo
