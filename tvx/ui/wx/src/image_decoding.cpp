/*
 * Decodes image bytes into wxImage for the renderer and gathers the desktop's colours and fonts
 * for it. ImageDecoderWX::load always returns an object: missing or unreadable data is logged and
 * replaced by a placeholder picture. The pixel accessors of DecodedImageWX then read straight from
 * wxImage's buffers.
 */
#include "tvx/ui/wx/image_decoding.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>

#include <array>

namespace tvx::ui::wx {
namespace {

void ensure_image_handlers() {
  // The static's initialiser runs once. PNG stands for the whole set: if its handler is present,
  // none are added.
  static const bool registered = [] {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
      wxInitAllImageHandlers();
    }
    return true;
  }();
  (void)registered;
}

wxImage remove_image_picture() {
  const wxBitmapBundle& bundle = BitmapManager::getSvgBitmapBundle("icon-remove-image.svg", wxSize(40, 40));
  if (!bundle.IsOk()) {
    // A cleared, black image of the same size, so a missing icon still gives a valid picture.
    return wxImage(40, 40, true);
  }
  return bundle.GetBitmap(wxSize(40, 40)).ConvertToImage();
}

} // namespace

// Rows are packed three bytes to a pixel. At width 10, pixel (2, 3) starts at (3 * 10 + 2) * 3 =
// 96, and its green is byte 97. No range is checked.
std::uint8_t DecodedImageWX::rgb(unsigned x, unsigned y, unsigned channel) const {
  const std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) + x) * 3;
  return image.GetData()[offset + channel];
}

// One byte per pixel in a separate buffer. Call only for an image with alpha, as GetAlpha() is
// null otherwise.
std::uint8_t DecodedImageWX::alpha(unsigned x, unsigned y) const {
  return image.GetAlpha()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) + x];
}

wxImage decode_image_bytes(const std::uint8_t* data, std::size_t size) {
  wxImage image;
  if (data == nullptr || size == 0) {
    return image;
  }
  ensure_image_handlers();
  // Silences wx's log until the function returns, so a bad image raises no message box; the caller
  // judges by IsOk().
  const wxLogNull quiet;
  wxMemoryInputStream stream(data, size);
  if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY, -1)) {
    return wxImage();
  }
  return image;
}

std::unique_ptr<render::DecodedImage> ImageDecoderWX::load(const render::ImageHandle& handle) {
  auto decoded = std::make_unique<DecodedImageWX>();
  if (handle.data != nullptr) {
    decoded->image = decode_image_bytes(handle.data->data(), handle.data->size());
  }
  // Catches null data, empty data and failed decoding alike.
  if (!decoded->image.IsOk()) {
    TVX_LOG_ERROR("Image not OK while creating image cache");
    decoded->image = remove_image_picture();
  }
  return decoded;
}

std::unique_ptr<render::PlatformSpecifics> create_platform_specifics() {
  auto platform = std::make_unique<render::cairo::CairoPlatformSpecifics>();
  // Colours are read anew on each call, unlike the fonts below.
  platform->highlightColor = to_color(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  platform->highlightTextColor = to_color(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  // Read once: the stock fonts of the first call serve the whole run. Never
  // destroyed, so no toolkit font outlives the toolkit at exit.
  static const std::array<wxFont, 6>& stock = *new std::array<wxFont, 6>{
      wxSystemSettings::GetFont(wxSYS_OEM_FIXED_FONT),      wxSystemSettings::GetFont(wxSYS_ANSI_FIXED_FONT),
      wxSystemSettings::GetFont(wxSYS_ANSI_VAR_FONT),       wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT),
      wxSystemSettings::GetFont(wxSYS_DEVICE_DEFAULT_FONT), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)};
  render::SystemFonts& fonts = platform->systemFonts;
  // The indices follow the order of the stock array above; change both together.
  fonts.oemFixed = to_font(stock[0]);
  fonts.ansiFixed = to_font(stock[1]);
  fonts.ansiVar = to_font(stock[2]);
  fonts.system = to_font(stock[3]);
  fonts.deviceDefault = to_font(stock[4]);
  fonts.defaultGui = to_font(stock[5]);
  return platform;
}

} // namespace tvx::ui::wx
