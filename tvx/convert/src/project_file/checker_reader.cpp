/*
 * Loads the checker's parameters and its stored results into the project, accepting a current and
 * an older name for most elements and attributes. Parameters are read twice by the same function:
 * from the checker element for the project's settings, and from the results element for the set
 * kept with those results. Tables of names and member pointers drive the reading, so a field is
 * added in the table rather than here.
 */
#include "tvx/convert/project_file/checker_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/checker_vocabulary.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/clock.hpp"

#include <tinyxml2.h>

#include <string>

namespace tvx {
namespace {

// The names are views of literals, so they end in a NUL.
const tinyxml2::XMLElement* child_of(const tinyxml2::XMLElement& element, std::string_view current,
                                     std::string_view older) {
  return child_or_legacy(element, current.data(), older.data());
}

std::optional<std::string_view> text_of(const tinyxml2::XMLElement& element, std::string_view current,
                                        std::string_view older) {
  return attribute_or_legacy(element, current.data(), older.data());
}

boost::posix_time::ptime today_at_midnight() { return boost::posix_time::ptime(local_today()); }

// Results always get a date. Versions before 0.53, a missing attribute and a text that can't be
// parsed all fall back to the start of the local day, so a bad date doesn't stop the load.
boost::posix_time::ptime results_date(const tinyxml2::XMLElement& results, FileFormatVersion version) {
  if (version < FileFormatVersion{0, 53}) {
    return today_at_midnight();
  }
  const auto text = text_of(results, checker_results_date_attribute, checker_results_date_attribute_older);
  if (!text) {
    return today_at_midnight();
  }
  try {
    return cached_ptime_from_string(*text);
  } catch (const std::exception&) {
    return today_at_midnight();
  }
}

void load_results(const tinyxml2::XMLElement& checker, FileFormatVersion version, Project& project) {
  const tinyxml2::XMLElement* element = child_of(checker, checker_results_element, checker_results_element_older);
  // Without a results element the project's results are left untouched.
  if (!element) {
    return;
  }
  CPMCheckerResults results;
  results.date = results_date(*element, version);
  for (const CheckerResultAttribute& attribute : checker_result_attributes) {
    // A missing attribute is converted as empty text, so check_result_from_str decides what it
    // stands for.
    results.*attribute.member = check_result_from_str(text_of(*element, attribute.name, attribute.older).value_or(""));
  }
  const auto passed = attribute_text(*element, checker_results_passed_attribute.data());
  // Without a stored verdict it is worked out from the single results, so this has to follow the
  // loop that fills them. A stored one counts as passed only if it is exactly "true".
  results.passed = passed ? *passed == "true" : checker_all_passed(results);
  results.parameters = CPMCheckerParameters{};
  load_cpm_checker_parameters(results.parameters, *element);
  project.setCheckerResults(std::move(results));
}

} // namespace

// Overwrites only the parameters whose attributes are present; the others keep the caller's
// values, so callers pass in a default-constructed set. A malformed number throws.
void load_cpm_checker_parameters(CPMCheckerParameters& parameters, const tinyxml2::XMLElement& element) {
  const tinyxml2::XMLElement* child =
      child_of(element, checker_parameters_element, checker_parameters_element_older);
  if (!child) {
    return;
  }
  for (const CheckerParameterAttribute& attribute : checker_parameter_attributes) {
    if (const auto text = text_of(*child, attribute.name, attribute.older)) {
      parameters.*attribute.member = int64_or_throw(*text);
    }
  }
}

bool load_cpm_checker(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project) {
  const tinyxml2::XMLElement* checker = root.FirstChildElement(checker_element.data());
  if (!checker) {
    // A file without a checker element is valid, and the project keeps the parameters and results
    // it has.
    return true;
  }
  CPMCheckerParameters parameters;
  load_cpm_checker_parameters(parameters, *checker);
  // The parameters are set even if the file gave none, which puts the defaults in the project.
  // They are stored before the results are read, so they stay set if that step throws.
  project.setCheckerParameters(parameters);
  load_results(*checker, version, project);
  return true;
}

} // namespace tvx
