#pragma once

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class CodeOptions;
class Storepoint;

// Replaces the options by those of the layout element's "code_options" (or
// older "codeoptions") child, then synchronises them with the storepoint's
// codes; without such a child the options stay. Options name their code by
// "code_uuid", or in older files by "code" (a name looked up in the
// storepoint; unknown names are skipped). A second option for a code is
// skipped with a message.
void load_layout_code_grouping(CodeOptions& options, const tinyxml2::XMLElement& element,
                               const Storepoint* storepoint);

} // namespace tvx
