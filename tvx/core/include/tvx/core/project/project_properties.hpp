#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

namespace tvx {

// Descriptive texts of a project that other schedulers' files carry (kept
// from an import), and the date the project was first created.
struct ProjectProperties {
  std::string company;
  std::string manager;
  std::string comments;
  std::string subject;
  std::string author;
  std::string category;
  std::string keywords;
  // Not-a-date-time when unknown.
  boost::posix_time::ptime creationDate;

  friend bool operator==(const ProjectProperties&, const ProjectProperties&) = default;
};

} // namespace tvx
