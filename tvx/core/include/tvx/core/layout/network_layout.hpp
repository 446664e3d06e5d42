#pragma once

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace tvx {

// The layout of a network diagram: the layout base with the timescaling and
// its bars, and the look of the diagram's lines and group bands.
//
// (The code options, the activities' line numbers and the node dates join
// when their parts are in place.)
class NetworkLayout final : public Layout {
public:
  NetworkLayout(const boost::uuids::uuid& uuid, std::string name);

  std::unique_ptr<Layout> clone(std::string name) const override;
  // The layout's and the timescaling's (and the code options') counters.
  std::int32_t revision() const override;
  // The base's change, +1 more when changed.
  bool setStorepoint(Storepoint* storepoint) override;

  Timescaling& timescaling() { return timescaling_; }
  const Timescaling& timescaling() const { return timescaling_; }

  bool network_labels_visible = true;
  bool network_outlines_visible = false;
  bool network_backgrounds_visible = false;
  // The least height of one line of the diagram.
  std::int32_t network_line_height = 40;
  // Space above and below the contents of a line.
  double line_padding = 5.0;

private:
  NetworkLayout(const NetworkLayout&) = default;

  Timescaling timescaling_;
};

} // namespace tvx
