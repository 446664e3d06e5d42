#pragma once

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class ProjectXmlPrinter;
struct ProjectProperties;

// The descriptive texts and creation date that an import keeps on the
// project, as the "properties" child of the settings element. A project
// without any writes no element, so its file stays as it always was.
void write_project_properties(ProjectXmlPrinter& printer, const ProjectProperties& properties);

// The settings element's "properties" child; all empty when it has none (as
// in files of earlier versions). A creation date that cannot be read stays
// unknown.
ProjectProperties read_project_properties(const tinyxml2::XMLElement& settings);

} // namespace tvx
