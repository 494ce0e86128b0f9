# Warnings are errors in our own code; third-party headers come in as system includes.
function(quivale_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()

# The library of one layer: every .cpp of its folder (not of the folders
# below it), warnings on, linked to the layers it stands on (DEPS, whose
# headers its users see too) and to what it uses inside (PRIVATE_DEPS, whose
# headers they do not: that keeps the toolkit's headers out of every layer
# but the one that wraps it). A layer without sources is an interface library.
function(quivale_layer target)
  cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
    quivale_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${L_DEPS})
  endif()
endfunction()
