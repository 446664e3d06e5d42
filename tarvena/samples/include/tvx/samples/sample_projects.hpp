#pragma once

// The sample projects the program ships: small projects of our own that a
// planner can open on the first start (the start page lists them while the
// history is empty). Each is built from the model, so that the files the
// build writes are always in the current file format.

#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace tvx {
class Project;
}

namespace tvx::samples {

struct SampleProject {
  // The file name in the samples folder, "House Build.tqd".
  const char* file_name;
  std::unique_ptr<Project> (*build)();
};

// Every sample, in the order the folder is written.
std::span<const SampleProject> sample_projects();

// An office fit-out: 40 activities on two floors, a baseline and a first
// update four weeks in.
std::unique_ptr<Project> office_fit_out_project();
// A detached house: 54 activities from site set-up to handover, a baseline
// and an update at the end of the frame.
std::unique_ptr<Project> house_build_project();

// Writes every sample into the folder (created when missing), replacing
// what is there; the reason of the first failure, empty on success.
std::string write_sample_projects(const std::filesystem::path& folder);

} // namespace tvx::samples
