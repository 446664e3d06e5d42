#pragma once

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/project_file/network_lines_reader.hpp"
#include "tvx/convert/project_file/version_text.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <string>
#include <unordered_map>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Activity;

// The pasted activities by ID (of two with one ID the later).
using BundleActivityIndex = std::unordered_map<std::string, Activity*>;
// The UUID each pasted activity carried in the bundle, to the one it was given.
using BundleUuids = std::unordered_map<boost::uuids::uuid, boost::uuids::uuid, boost::hash<boost::uuids::uuid>>;

// Replaces `lines` by the network lines of the bundle element, keyed by the
// pasted activities' new UUIDs: from 5.1 on found by the UUID they carried,
// before by ID. Entries naming no pasted activity are skipped.
void load_bundle_network_lines(const tinyxml2::XMLElement& root, ActivityBundle::LineMap& lines,
                               FileFormatVersion version, const BundleActivityIndex& index,
                               const BundleUuids& renamed);

} // namespace tvx
