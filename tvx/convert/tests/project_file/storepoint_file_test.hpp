#pragma once

#include "tqd_test_files.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx::testing {

// Loads a plain project file whose storepoints element holds the given XML.
class StorepointFile : public ::testing::Test {
protected:
  // One storepoint with the given attributes and content.
  static std::string storepoint(const std::string& attributes, const std::string& content) {
    return "<storepoint name=\"S\" start=\"20240101T000000\" data_date=\"20240102T000000\" " + attributes + ">" +
           content + "</storepoint>";
  }
  std::unique_ptr<Project> load(const std::string& storepoints, const std::string& version = "5.7",
                                const std::string& settings = "<settings/>") {
    const std::string container = version < "0.52" ? "datasets" : "storepoints";
    return load_tarvena_project_from_data(
        tqd_file(project_xml(settings + "<" + container + ">" + storepoints + "</" + container + ">", version),
                 false, "5.7"),
        {});
  }
  // The only storepoint of a file holding one storepoint with this content.
  Storepoint& only(const std::string& content, const std::string& version = "5.7",
                   const std::string& attributes = "") {
    project_ = load(storepoint(attributes, content), version);
    EXPECT_EQ(project_->storepoints().size(), 1u);
    return *project_->storepoints().at(0);
  }

  std::unique_ptr<Project> project_;
};

} // namespace tvx::testing
