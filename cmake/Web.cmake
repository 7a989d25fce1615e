# The browser build (Debian's emscripten): only the engine, the game and the page's program.
set(ERAFORGE_SDL OFF CACHE BOOL "" FORCE)
set(ERAFORGE_TESTS OFF CACHE BOOL "" FORCE)
set(ERAFORGE_BENCH OFF CACHE BOOL "" FORCE)

# Without -fexceptions the first throw would end the program.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The JSON library is header-only; its package files live outside emscripten's sysroot, and
# adding /usr/include would bring the desktop's C headers along, so only its folder is linked in.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(json_include ${CMAKE_BINARY_DIR}/web-include)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${json_include})
endif()
