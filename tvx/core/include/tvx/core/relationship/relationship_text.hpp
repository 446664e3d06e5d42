#pragma once

#include "tvx/core/relationship/link.hpp"
#include "tvx/core/relationship/link_ref.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class Activity;
class Storepoint;

// The one-line text of a list of links, as shown and edited in the
// predecessor and successor columns, filter values and CSV files:
// "A100FS, B200SS+5d*, C300FF-2w". Each item is the other activity's ID,
// the type code (SS, SF, FS, FF), the lag when its count is not 0 (a sign,
// the count and a unit letter: d, w, m, y, and h for hours; seconds and
// minutes have no letter) and "*" when the link drives. Items are separated
// by ", ".
std::string links_to_str(std::span<const Predecessor> links);
std::string links_to_str(std::span<const Successor> links);
// The same text appended to the given one, for writers of many lists.
void append_links(std::string& text, std::span<const Predecessor> links);
void append_links(std::string& text, std::span<const Successor> links);
std::string id_links_to_str(std::span<const PredecessorRef> links);
std::string id_links_to_str(std::span<const SuccessorRef> links);

// ID texts joined by ", ".
std::string activity_ids_to_str(std::span<const Activity* const> activities);
std::string activity_refs_to_str(std::span<const ActivityRef> activities);

// Reads a link list typed by the user. Items end at a comma; blanks before
// an ID are skipped (blanks after it belong to it); the type code must
// follow the ID directly and be upper case (FS when absent; an ID is cut
// before the last pair of F and S letters in front of the comma); the lag
// needs a sign ("+5d", "-2w", "+8h"; no letter means days); a "*" marks the
// link driving. The type is adjusted to one valid for the found activity's
// type (a task at the other end). Items naming no activity of the storepoint
// are dropped; with `unknown`, their IDs are added to it (views into the
// text), so that an import can name what it dropped. The empty text gives an
// empty list; a text that yields no link gives none. Linear in the length of
// the text.
template <class Link>
std::optional<std::vector<Link>> links_from_str(std::string_view text, const Storepoint& storepoint,
                                                std::vector<std::string_view>* unknown = nullptr);

extern template std::optional<std::vector<Predecessor>>
links_from_str<Predecessor>(std::string_view, const Storepoint&, std::vector<std::string_view>*);
extern template std::optional<std::vector<Successor>>
links_from_str<Successor>(std::string_view, const Storepoint&, std::vector<std::string_view>*);

} // namespace tvx
