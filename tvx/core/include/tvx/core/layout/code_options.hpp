#pragma once

#include "tvx/core/format/font.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <vector>

namespace tvx {

class Layout;
class Storepoint;

// The display option of one activity code in a layout: whether the rows are
// grouped into bands by the code, and the look of the band headings.
struct CodeOption {
  boost::uuids::uuid code{};
  Font font;
  Color font_color;
  Color color;
  bool shown = false;

  friend bool operator==(const CodeOption&, const CodeOption&) = default;
};

// A layout's code options, one per activity code of the layout's
// storepoint, in the order of the storepoint's code library. Every read
// first brings the list in line with the library: options of deleted codes
// go, new codes get a hidden option in the next colours of a fixed palette,
// and the options follow the library's order. Each of those changes counts
// one revision, which the owning layout adds to its own. GUI thread only.
class CodeOptions {
public:
  explicit CodeOptions(const Layout* layout) : layout_(layout) {}

  // Copies keep the revision and the options; the owning layout re-points a
  // copy at itself.
  void setLayout(const Layout* layout);

  std::int32_t revision() const { return revision_; }

  // Brings the options in line with the library (see the class). Without a
  // storepoint the list is emptied and the revision stays. Reads that find
  // the storepoint unchanged since the last run cost nothing.
  void synchronize();
  // The options of the codes the rows are grouped by, in library order.
  std::vector<CodeOption> getShownOptions();
  // Replaces the options, synchronises, +1.
  void setOptions(std::vector<CodeOption> options);
  const std::vector<CodeOption>& options();

  // The option a new code gets when the list holds `count` options: the
  // palette entry count modulo 19, hidden, "Segoe UI" 10 points bold.
  static CodeOption newOption(const boost::uuids::uuid& code, std::size_t count);

private:
  void count(std::int32_t amount = 1);

  const Layout* layout_;
  std::int32_t revision_ = 0;
  std::vector<CodeOption> options_;
  // What the last synchronisation saw, so unchanged storepoints are not
  // walked again on every read.
  const Storepoint* syncedStorepoint_ = nullptr;
  std::uint32_t syncedRevision_ = 0;
  bool synced_ = false;
};

// The code options of a Gantt or network layout; null for any other layout.
CodeOptions* get_code_options(Layout* layout);

} // namespace tvx
