# A layer library built from its area folders: <layer>/<area>/*.cpp. New files
# are picked up when CMake re-runs.
function(gw_add_layer_library name)
  cmake_parse_arguments(ARG "" "" "AREAS" ${ARGN})
  set(sources)
  foreach(area ${ARG_AREAS})
    file(GLOB area_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
    list(APPEND sources ${area_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
endfunction()
