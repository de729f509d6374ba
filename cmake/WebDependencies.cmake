# The browser build's libraries: the archives scripts/web-deps.sh built for WebAssembly into
# RAMPARTS_WEB_PREFIX, under the target names the desktop build gets from its packages. Every
# archive is named by its path: emscripten's own names for some of them (-lSDL2_mixer) would
# ask for its ports, which download sources at build time.
set(RAMPARTS_WEB_PREFIX "" CACHE PATH "The prefix that scripts/web-deps.sh printed")
if(NOT IS_DIRECTORY "${RAMPARTS_WEB_PREFIX}/lib")
  message(FATAL_ERROR "RAMPARTS_WEB_PREFIX must name the prefix that scripts/web-deps.sh printed")
endif()

# The game refuses damaged files by catching what their readers throw; emscripten leaves
# exceptions uncatchable (an abort) unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Before the toolchain's own SDL headers, which are not these.
include_directories(BEFORE "${RAMPARTS_WEB_PREFIX}/include/SDL2" "${RAMPARTS_WEB_PREFIX}/include")

function(ramparts_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(name IN LISTS ARGN)
    set(archive "${RAMPARTS_WEB_PREFIX}/lib/lib${name}.a")
    if(NOT EXISTS "${archive}")
      message(FATAL_ERROR "${archive} is missing: run scripts/web-deps.sh again")
    endif()
    list(APPEND archives "${archive}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RAMPARTS_WEB_PREFIX}/include;${RAMPARTS_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

ramparts_web_library(ZLIB::ZLIB z)
ramparts_web_library(PkgConfig::ZSTD zstd)
ramparts_web_library(pugixml::pugixml pugixml)
ramparts_web_library(nlohmann_json::nlohmann_json)
ramparts_web_library(PkgConfig::SDL2 SDL2)
ramparts_web_library(PkgConfig::SDL2_IMAGE SDL2_image SDL2)
ramparts_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype z SDL2)
ramparts_web_library(PkgConfig::SDL2_MIXER SDL2_mixer SDL2)
ramparts_web_library(PkgConfig::ICU_UC icuuc icudata)
