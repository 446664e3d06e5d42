/*
 * Turns column tags into text keys and back. serialize_v1 writes the field's own key, for wrapped
 * tags preceded by a prefix and a storepoint word, and deserialize_v1 takes the same pieces apart
 * from the left. A piece that cannot be read makes the whole result nullopt. The group row memo
 * and cache also look up cells and folds by these keys, so columns with different values must not
 * share one.
 */
#include "tvx/core/column/column_data_tag_key.hpp"

#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <array>
#include <type_traits>

namespace tvx {

namespace {

// A word's position is the numeric value of its VarianceStorepoint, in both directions: value 2 is
// written as "PreviousStorepoint" and read back as 2. Reordering the words changes what existing
// keys mean.
constexpr std::array<std::string_view, 5> variance_storepoint_words{
    "AboveComparison", "BelowComparison", "PreviousStorepoint", "NextStorepoint", "BaselineStorepoint"};

constexpr std::string_view variance_prefix = "Variance:";
constexpr std::string_view alternative_prefix = "AlternativeStorepoint:";

std::optional<ActivityDataTag> read_activity_data_tag(std::string_view text) {
  std::optional<ActivityDataTag> tag = deserialize_v1<ActivityDataTag>(text);
  if (!tag) {
    TVX_LOG_ERROR("Could not deserialize required activity data tag from '{}'", text);
  }
  return tag;
}

// Reads what alternative_storepoint_key writes. The bool form stands for the two named
// storepoints, false for Baseline and true for Parent; other text must be a uuid.
std::optional<AlternativeStorepoint> read_alternative_storepoint(std::string_view text) {
  if (text == "Baseline") {
    return AlternativeStorepoint{false};
  }
  if (text == "Parent") {
    return AlternativeStorepoint{true};
  }
  const std::optional<boost::uuids::uuid> uuid = uuid_from_string(text);
  // A nil uuid parses, but is refused just like malformed text.
  if (!uuid || uuid->is_nil()) {
    TVX_LOG_ERROR("Could not deserialize required alternative storepoint from '{}'", text);
    return std::nullopt;
  }
  return AlternativeStorepoint{*uuid};
}

} // namespace

std::string_view variance_storepoint_name(VarianceStorepoint storepoint) {
  const auto number = static_cast<std::size_t>(storepoint);
  // A value past the table gives an empty word, which variance_storepoint_from_name does not
  // accept when the key is read back.
  return number < variance_storepoint_words.size() ? variance_storepoint_words[number] : std::string_view{};
}

std::optional<VarianceStorepoint> variance_storepoint_from_name(std::string_view text) {
  for (std::size_t number = 0; number < variance_storepoint_words.size(); ++number) {
    if (variance_storepoint_words[number] == text) {
      return static_cast<VarianceStorepoint>(number);
    }
  }
  return std::nullopt;
}

std::string alternative_storepoint_key(const AlternativeStorepoint& storepoint) {
  if (const bool* parent = std::get_if<bool>(&storepoint)) {
    return *parent ? "Parent" : "Baseline";
  }
  return cached_uuid_to_string(std::get<boost::uuids::uuid>(storepoint));
}

std::string serialize_v1(const ColumnDataTag& tag) {
  return std::visit(
      [](const auto& kind) -> std::string {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTag>) {
          return serialize_v1(kind);
        } else if constexpr (std::is_same_v<Kind, AlternativeStorepointActivityDataTag>) {
          return std::string(alternative_prefix) + alternative_storepoint_key(kind.storepoint) + ":" +
                 serialize_v1(kind.tag);
        } else if constexpr (std::is_same_v<Kind, Variance>) {
          return std::string(variance_prefix) + std::string(variance_storepoint_name(kind.storepoint)) + ":" +
                 serialize_v1(kind.tag);
        } else {
          return "Blank";
        }
      },
      tag);
}

template <>
std::optional<ColumnDataTag> deserialize_v1<ColumnDataTag>(std::string_view text) {
  // Only the exact word is a blank column; longer text starting with it is read as a field key
  // below.
  if (text == "Blank") {
    return ColumnDataTag{Blank{}};
  }
  const bool variance = text.starts_with(variance_prefix);
  const bool alternative = text.starts_with(alternative_prefix);
  // Text with neither prefix is taken as a plain field key, so a misspelt prefix fails in the
  // field reader.
  if (!variance && !alternative) {
    std::optional<ActivityDataTag> tag = read_activity_data_tag(text);
    return tag ? std::optional<ColumnDataTag>(*tag) : std::nullopt;
  }
  const std::string_view rest = text.substr(variance ? variance_prefix.size() : alternative_prefix.size());
  // Only the first colon splits, so the field key may hold colons of its own. For
  // "Variance:NextStorepoint:K" the rest is "NextStorepoint:K", the colon is at 14, and the parts
  // are "NextStorepoint" and "K".
  const std::size_t colon = rest.find(':');
  // This failure is not logged here, unlike an unreadable storepoint or field.
  if (rest.empty() || colon == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view storepoint = rest.substr(0, colon);
  const std::string_view key = rest.substr(colon + 1);
  if (variance) {
    const std::optional<VarianceStorepoint> compared = variance_storepoint_from_name(storepoint);
    // The storepoint is checked before the field key is read, so a key with both parts bad logs
    // only the storepoint.
    if (!compared) {
      TVX_LOG_ERROR("Could not deserialize required variance from from '{}'", storepoint);
      return std::nullopt;
    }
    std::optional<ActivityDataTag> tag = read_activity_data_tag(key);
    return tag ? std::optional<ColumnDataTag>(Variance{*tag, *compared}) : std::nullopt;
  }
  const std::optional<AlternativeStorepoint> other = read_alternative_storepoint(storepoint);
  if (!other) {
    return std::nullopt;
  }
  std::optional<ActivityDataTag> tag = read_activity_data_tag(key);
  return tag ? std::optional<ColumnDataTag>(AlternativeStorepointActivityDataTag{*tag, *other}) : std::nullopt;
}

} // namespace tvx
