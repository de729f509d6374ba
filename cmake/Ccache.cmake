# With RAMPARTS_CCACHE on (the dev preset), compile through ccache when it is installed; a
# launcher chosen on the command line or in the environment is kept.
option(RAMPARTS_CCACHE "Compile through ccache when it is installed" OFF)
if(RAMPARTS_CCACHE)
  find_program(RAMPARTS_CCACHE_PROGRAM ccache)
  foreach(lang C CXX)
    if(RAMPARTS_CCACHE_PROGRAM AND NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${RAMPARTS_CCACHE_PROGRAM})
    endif()
  endforeach()
endif()
