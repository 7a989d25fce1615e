# Shared build settings: warnings, and a library made of every source below a folder.

set(ERAFORGE_WARNINGS -Wall -Wextra -Wpedantic)

function(eraforge_warnings target)
  target_compile_options(${target} PRIVATE ${ERAFORGE_WARNINGS})
endfunction()

# eraforge_library(NAME DIR [EXCLUDE regex]): a static library of all .cpp under DIR.
function(eraforge_library name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A layer with no code yet still links, so the rest of the tree builds.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(${name} PUBLIC cxx_std_20)
  eraforge_warnings(${name})
endfunction()

# Links a layer to what it stands on, whether it has code yet or not.
function(eraforge_link name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
