# The shipped files the game reads at run time: the data tables and the font.
# Each executable finds them in assets/ beside itself (see engine/core/AssetPaths),
# so every build folder holding one of ours gets a copy, and an installed game
# finds them under share/gravewake/.
set(GW_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB GW_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/data/*.toml)

# Copies the assets into the folder of `target`'s output (its CMake binary
# folder), once per folder, as build outputs: a deleted copy comes back on the
# next build and an edited table is copied again.
function(gw_stage_assets target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/assets)
  file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  string(MAKE_C_IDENTIFIER "assets_${rel}" stage)
  if(NOT TARGET ${stage})
    set(outputs)
    foreach(src ${GW_DATA_FILES} ${GW_FONT_FILE})
      get_filename_component(name ${src} NAME)
      if(src STREQUAL GW_FONT_FILE)
        set(sub fonts)
      else()
        set(sub data)
      endif()
      add_custom_command(OUTPUT ${dir}/${sub}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/${sub}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dir}/${sub}/${name}
        DEPENDS ${src}
        VERBATIM)
      list(APPEND outputs ${dir}/${sub}/${name})
    endforeach()
    add_custom_target(${stage} ALL DEPENDS ${outputs})
  endif()
  add_dependencies(${target} ${stage})
endfunction()
