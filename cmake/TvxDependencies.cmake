# Third-party libraries, all from Debian packages.
find_package(Boost 1.74 REQUIRED COMPONENTS date_time regex random)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(tinyxml2 REQUIRED)
# tinyxml2 without its usage definitions: TINYXML2_IMPORT only matters on
# Windows, and a definition the shared precompiled headers were not built
# with keeps them from being used by every source of the target.
add_library(tvx_tinyxml2 INTERFACE)
target_link_libraries(tvx_tinyxml2 INTERFACE $<LINK_ONLY:tinyxml2::tinyxml2>)
target_include_directories(tvx_tinyxml2 SYSTEM INTERFACE
  $<TARGET_PROPERTY:tinyxml2::tinyxml2,INTERFACE_INCLUDE_DIRECTORIES>)
find_package(PkgConfig REQUIRED)
find_package(CURL 7.85 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
pkg_check_modules(TOMLPLUSPLUS REQUIRED IMPORTED_TARGET tomlplusplus)
# The report templates' engine.
pkg_check_modules(CTEMPLATE REQUIRED IMPORTED_TARGET libctemplate)
# The spelling engine.
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
# Writes .xlsx workbooks (the reader is our own).
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
# Inflates project files about twice as fast as zlib (zlib stays the judge
# of damaged ones).
pkg_check_modules(ISAL REQUIRED IMPORTED_TARGET libisal)

if(TVX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TVX_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# The cairo back end: cairo with its FreeType font backend and fontconfig.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft fontconfig)

# The window layer: wxWidgets 3.2 on GTK (with HTML printing for reports), as
# one interface target.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS html core base)
add_library(tvx_wx INTERFACE)
target_include_directories(tvx_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tvx_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(tvx_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(tvx_wx INTERFACE ${wxWidgets_LIBRARIES})
