// make_sample_projects <folder>: writes the program's sample projects into
// the folder (the build runs it for the resources folder).

#include "tvx/samples/sample_projects.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_projects <folder>\n");
    return 2;
  }
  const std::string failure = tvx::samples::write_sample_projects(argv[1]);
  if (!failure.empty()) {
    std::fprintf(stderr, "make_sample_projects: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}
