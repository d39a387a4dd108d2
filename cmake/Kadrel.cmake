# kadrel_library(NAME folder DEPS ...): one static library per source folder,
# made of every .cpp in it. The game's folders call each other freely (every
# object reaches the root), so they are linked as one group: kadrel_game.
function(kadrel_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target kadrel_${folder})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kadrel_test(folder LIBS ... [GAME_DATA]): one GoogleTest program per test
# folder, made of every .cpp in it, run headless. GAME_DATA: the tests run on
# the generated game folder, which is made before them.
function(kadrel_test folder)
  cmake_parse_arguments(ARG "GAME_DATA" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    KADREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KADREL_BINARY_DIR="${PROJECT_BINARY_DIR}"
    KADREL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(ARG_GAME_DATA)
    target_compile_definitions(${target} PRIVATE KADREL_GAME_DIR="${KADREL_GAME_DIR}")
    if(TARGET game_data)
      add_dependencies(${target} game_data)
    endif()
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software;KADREL_HEADLESS=1")
endfunction()
