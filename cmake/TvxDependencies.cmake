# Third-party libraries, all from Debian packages.
find_package(Boost 1.74 REQUIRED COMPONENTS date_time)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(tinyxml2 REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CURL 7.85 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
pkg_check_modules(TOMLPLUSPLUS REQUIRED IMPORTED_TARGET tomlplusplus)

if(TVX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TVX_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# The cairo back end: cairo with its FreeType font backend and fontconfig.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft fontconfig)
