# The program's resources folder in the build tree, <build>/resources, beside
# the executable's folder <build>/tarvena, as the program looks for it
# (tvx::resources_directory): the files of the source tree's resources/
# copied, and what the build makes from its own libraries. `cmake --install`
# puts the executable into <prefix>/bin and the folder into
# <prefix>/share/tarvena.
#
# tvx_add_resources() defines the target tarvena_resources (part of ALL) and
# the install rules; TVX_RESOURCES_DIR names the folder.

set(TVX_RESOURCES_DIR "${PROJECT_BINARY_DIR}/resources")

function(tvx_add_resources)
  set(source_folder "${PROJECT_SOURCE_DIR}/resources")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${source_folder}" "${source_folder}/*")
  set(outputs)
  foreach(name IN LISTS sources)
    # The help book's sources become the book, not files of their own.
    if(name MATCHES "^help/")
      continue()
    endif()
    set(output "${TVX_RESOURCES_DIR}/${name}")
    add_custom_command(OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${source_folder}/${name}" "${output}"
      DEPENDS "${source_folder}/${name}"
      COMMENT "Copying resource ${name}"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  # The help book, made of the pages under help/ and the program's tables.
  set(help_sources)
  foreach(name IN LISTS sources)
    if(name MATCHES "^help/")
      list(APPEND help_sources "${source_folder}/${name}")
    endif()
  endforeach()
  set(help_book "${TVX_RESOURCES_DIR}/help/manual.htb")
  add_custom_command(OUTPUT "${help_book}"
    COMMAND make_help_book "${source_folder}/help" "${help_book}"
    DEPENDS make_help_book ${help_sources}
    COMMENT "Writing the help book"
    VERBATIM)
  list(APPEND outputs "${help_book}")

  # The sample projects, written by the program's own libraries whenever
  # they change (the generator names the files; a stamp stands for them).
  set(samples_stamp "${CMAKE_CURRENT_BINARY_DIR}/sample_projects.stamp")
  add_custom_command(OUTPUT "${samples_stamp}"
    COMMAND make_sample_projects "${TVX_RESOURCES_DIR}/samples"
    COMMAND "${CMAKE_COMMAND}" -E touch "${samples_stamp}"
    DEPENDS make_sample_projects
    COMMENT "Writing the sample projects"
    VERBATIM)
  list(APPEND outputs "${samples_stamp}")

  add_custom_target(tarvena_resources ALL DEPENDS ${outputs})
  # The tests that run the program or read its resources want them in place.
  foreach(tests IN ITEMS tarvena_app_tests tarvena_app_window_tests tarvena_samples_tests)
    if(TARGET ${tests})
      add_dependencies(${tests} tarvena_resources)
      target_compile_definitions(${tests} PRIVATE TVX_RESOURCES_DIR="${TVX_RESOURCES_DIR}")
    endif()
  endforeach()
  # The program's tests' shared precompiled header is built with their definitions.
  if(TARGET tarvena_test_pch)
    target_compile_definitions(tarvena_test_pch PRIVATE TVX_RESOURCES_DIR="${TVX_RESOURCES_DIR}")
  endif()

  install(TARGETS tarvena RUNTIME DESTINATION bin)
  install(DIRECTORY "${TVX_RESOURCES_DIR}/" DESTINATION share/tarvena)
endfunction()
