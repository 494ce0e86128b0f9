# Warnings are errors in our own code; third-party headers come in as system includes.
function(quivale_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()

# The library of one layer: every .cpp of its folder (not of the folders
# below it), warnings on, linked to the layers it stands on (DEPS, whose
# headers its users see too) and to what it uses inside (PRIVATE_DEPS, whose
# headers they do not: that keeps the toolkit's headers out of every layer
# but the one that wraps it). A layer without sources is an interface library.
# OWN_ROOT: the layer's headers are found through a folder of the build that
# holds only this layer (a link to its source folder under its own name), not
# through src/ as a whole: its sources then see no header of a layer they do
# not link.
function(quivale_layer target)
  cmake_parse_arguments(L "OWN_ROOT" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(root ${PROJECT_SOURCE_DIR}/src)
  if(L_OWN_ROOT)
    set(root ${CMAKE_BINARY_DIR}/layer_roots/${target})
    file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(parent ${root}/${own} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${own} SYMBOLIC)
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
    quivale_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${L_DEPS})
  endif()
endfunction()
