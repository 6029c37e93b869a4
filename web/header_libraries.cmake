# The header-only libraries of the browser build, from Debian's packages. The
# system's include folder holds headers made for this machine, so the browser
# build sees only these, through links in a folder of its own.
set(MARIGOLD_HEADER_ROOT /usr/include CACHE PATH "Folder holding nlohmann/, stb/ and rapidxml/")
set(MARIGOLD_WEB_INCLUDE ${CMAKE_BINARY_DIR}/header_libraries)
file(MAKE_DIRECTORY ${MARIGOLD_WEB_INCLUDE})
foreach(lib nlohmann stb rapidxml)
  if(NOT IS_DIRECTORY ${MARIGOLD_HEADER_ROOT}/${lib})
    message(FATAL_ERROR "${MARIGOLD_HEADER_ROOT}/${lib} is missing (tools/setup.sh installs it)")
  endif()
  file(CREATE_LINK ${MARIGOLD_HEADER_ROOT}/${lib} ${MARIGOLD_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${MARIGOLD_WEB_INCLUDE})
