# Build helpers shared by every module group.
#
# A module group is one static library made of every .cpp below its folders.
# A module that needs more (generated sources, third-party code, definitions)
# keeps a module.cmake in its folder; it is included with TARGET set to the
# group's library, so no module has to edit this file.

function(vx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Sanitizer and fuzzing flags for everything the build folder compiles.
# libFuzzer needs clang; with another compiler the fuzz targets link a small
# driver that runs each input once (fuzz/replay_main.cpp), which is all a
# corpus replay needs.
macro(vx_sanitizers)
  if(VX_SANITIZE)
    # float-cast-overflow is not part of "undefined": a double converted to
    # an integer it does not fit is undefined too, and the compiler's
    # folding converts user constants.
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                        -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
    # A report needs file and line of each frame, which line tables give;
    # full debug information would only make this second build slower.
    if(NOT VX_FULL_TEST_DEBUG)
      add_compile_options(-g1)
    endif()
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
    # -O1 is the sanitizers' usual level: it compiles about a third faster
    # than -O2 and keeps reports closer to the source.
    foreach(config RELWITHDEBINFO RELEASE)
      string(REPLACE "-O2" "-O1" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
      string(REPLACE "-O3" "-O1" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
      string(REPLACE "-O2" "-O1" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
      string(REPLACE "-O3" "-O1" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
    endforeach()
    # GCC's flow analysis sees through the sanitizers' checks and reports
    # uninitialised reads that cannot happen (std::regex, std::function).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options(-Wno-maybe-uninitialized)
    endif()
  endif()
  set(VX_LIBFUZZER OFF)
  if(VX_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(VX_LIBFUZZER ON)
  endif()
endmacro()

# EXCLUDE names folders below DIRS that another library builds.
function(vx_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  set(extras "")
  foreach(dir IN LISTS A_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/module.cmake")
    list(APPEND extras ${more})
  endforeach()
  foreach(dir IN LISTS A_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
    list(FILTER extras EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} ${scope} ${A_DEPS})
  if(sources)
    vx_warnings(${name})
  endif()
  set(TARGET ${name})
  foreach(extra IN LISTS extras)
    get_filename_component(MODULE_DIR "${extra}" DIRECTORY)
    include("${extra}")
  endforeach()
endfunction()

# Each library is linked whole (every object file, whether called or not)
# into a program that calls nothing, against the libraries it depends on
# only: a call from a layer into one above it is then an undefined reference
# that fails the build. The programs are built with everything else and
# never run.
function(vx_layer_checks)
  foreach(lib IN LISTS ARGN)
    add_executable(layer_check_${lib} "${CMAKE_SOURCE_DIR}/cmake/layer_check_main.cpp")
    # The library is linked whole ahead of everything and then once more as
    # an ordinary archive, so one that a library of its own links back (the
    # toolkit and its Scintilla platform layer) adds no second copy.
    target_link_libraries(layer_check_${lib} PRIVATE ${lib})
    target_link_options(layer_check_${lib} PRIVATE "-Wl,--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
    # Only the references matter; the debug information would make each
    # program as large as the compiler.
    target_link_options(layer_check_${lib} PRIVATE -Wl,--strip-debug)
    set_target_properties(layer_check_${lib} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/layer_checks")
  endforeach()
endfunction()

# Test code is compiled unoptimised with line tables only: it is most of
# what the build compiles, its time goes into the libraries it calls (which
# keep the build type's flags), and a failure needs only file and line.
# VX_FULL_TEST_DEBUG=ON compiles it with full debug information instead.
function(vx_test_flags target)
  if(VX_FULL_TEST_DEBUG)
    target_compile_options(${target} PRIVATE -O0 -g)
  else()
    target_compile_options(${target} PRIVATE -O0 -g1)
  endif()
endfunction()

# One GoogleTest executable per group of test folders. GUI tests run the real
# toolkit in SDL's offscreen video driver with the software renderer and the
# dummy audio driver, so their pixels don't depend on the machine's GL.
#
# EXES names the programs a group's tests start as processes; only those are
# built before it, so one group's tests don't wait on every executable.
# PREFIX goes before each test's name, for a group that holds tests another
# group holds too; EXCLUDE names files below DIRS it leaves out.
#
# A test that GoogleTest reports as skipped because its suite's set-up
# failed fails (tests/support/test_main.cpp): only a test that skips itself
# is skipped.
function(vx_tests name)
  cmake_parse_arguments(A "" "PREFIX" "DIRS;LIBS;EXES;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS A_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${file}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  # Every group's main (tests/support/test_main.cpp), compiled once.
  if(NOT TARGET vx_test_main)
    add_library(vx_test_main OBJECT "${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp")
    target_link_libraries(vx_test_main PUBLIC GTest::gtest)
    vx_test_flags(vx_test_main)
    vx_warnings(vx_test_main)
  endif()
  # The folders and programs the tests use are strings of one small file
  # per program, which every test source sees through a header given first
  # (tests/support/build_paths.h): with them in -D options instead, every
  # object of the tests would hold the checkout's path, and a clone in
  # another folder, as CI makes, would compile them all again.
  set(paths "${CMAKE_CURRENT_BINARY_DIR}/test_paths/${name}.cpp")
  file(GENERATE OUTPUT "${paths}" CONTENT "#include \"tests/support/build_paths.h\"

namespace testsupport {

const char* const kSourceDir = \"${CMAKE_SOURCE_DIR}\";
const char* const kBinaryDir = \"${CMAKE_BINARY_DIR}\";
const char* const kVxeditExe = \"$<TARGET_FILE:vxedit>\";
const char* const kVexaExe = \"$<TARGET_FILE:vexa>\";
const char* const kHarnessProbe = \"$<TARGET_FILE:harness_probe>\";

}  // namespace testsupport
")
  # A unity build of our own rather than CMake's: CMake's files include each
  # source by its absolute path, which ends up in the preprocessed text and
  # so in the cache's key. These include it relative to the checkout, found
  # through the include folder, which ccache rewrites relative to the build
  # folder (CCACHE_BASEDIR, scripts/build.sh).
  if(VX_UNITY_TESTS)
    set(units "")
    set(text "")
    set(count 0)
    foreach(src IN LISTS sources)
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${src}")
      string(APPEND text "#include \"${rel}\"\n")
      math(EXPR count "${count} + 1")
      math(EXPR full "${count} % ${VX_UNITY_BATCH}")
      list(LENGTH sources total)
      if(full EQUAL 0 OR count EQUAL total)
        list(LENGTH units index)
        set(unit "${CMAKE_CURRENT_BINARY_DIR}/test_unity/${name}_${index}.cpp")
        file(CONFIGURE OUTPUT "${unit}" CONTENT "${text}" @ONLY)
        list(APPEND units "${unit}")
        set(text "")
      endif()
    endforeach()
    add_executable(${name} ${units} "${paths}")
  else()
    add_executable(${name} ${sources} "${paths}")
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE -include "${CMAKE_SOURCE_DIR}/tests/support/build_paths.h")
  vx_test_flags(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock vx_test_main)
  if(A_EXES)
    add_dependencies(${name} ${A_EXES})
  endif()
  vx_warnings(${name})
  gtest_discover_tests(${name}
    TEST_PREFIX "${A_PREFIX}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 LABELS ${name})
  # The environment can't go through PROPERTIES above: the discovery script
  # flattens that list more than once, so only the first variable of a list
  # value would survive. CTest includes this file after the discovered tests
  # and their <name>_TESTS list are defined, and sets the whole list there.
  set(environment "SDL_VIDEO_DRIVER=offscreen;SDL_RENDER_DRIVER=software;SDL_AUDIO_DRIVER=dummy")
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# Each bench/*.cpp is a benchmark program of its own; they are built with
# everything else so they keep compiling, and run by hand.
function(vx_benchmarks)
  cmake_parse_arguments(A "" "DIR" "LIBS" ${ARGN})
  file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${A_DIR}/*.cpp")
  foreach(src IN LISTS found)
    get_filename_component(stem "${src}" NAME_WE)
    add_executable(bench_${stem} "${src}")
    target_link_libraries(bench_${stem} PRIVATE ${A_LIBS} benchmark::benchmark)
    vx_warnings(bench_${stem})
  endforeach()
endfunction()

# Each fuzz/<name>_fuzz.cpp is a fuzz target <name>_fuzz with its seed corpus
# in <CORPUS>/<name>; the test fuzz_replay_<name> runs every seed once.
# Everything the build already knows (sources, header dependencies) holds
# for them too, so nothing here lists a source.
function(vx_fuzz_targets)
  cmake_parse_arguments(A "" "DIR;CORPUS" "LIBS" ${ARGN})
  file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${A_DIR}/*_fuzz.cpp")
  add_custom_target(fuzz)
  foreach(src IN LISTS found)
    get_filename_component(stem "${src}" NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" corpus "${stem}")
    if(VX_LIBFUZZER)
      add_executable(${stem} "${src}" "${CMAKE_SOURCE_DIR}/${A_DIR}/fuzz_options.cpp")
      target_link_options(${stem} PRIVATE -fsanitize=fuzzer)
    else()
      add_executable(${stem} "${src}" "${CMAKE_SOURCE_DIR}/${A_DIR}/replay_main.cpp")
    endif()
    target_link_libraries(${stem} PRIVATE ${A_LIBS})
    # A target that links the compiler is some 350 MB of sanitized code and
    # debug information; compressed, the debug information takes a fraction.
    target_link_options(${stem} PRIVATE -Wl,--compress-debug-sections=zlib)
    vx_warnings(${stem})
    add_dependencies(fuzz ${stem})
    # Targets that take whole programs and have no corpus of their own
    # replay the front end's.
    set(inputs "${CMAKE_SOURCE_DIR}/${A_CORPUS}/${corpus}")
    if(NOT IS_DIRECTORY "${inputs}")
      set(inputs "${CMAKE_SOURCE_DIR}/${A_CORPUS}/front")
    endif()
    add_test(NAME fuzz_replay_${corpus} COMMAND ${stem} -runs=0 "${inputs}")
    set_tests_properties(fuzz_replay_${corpus} PROPERTIES LABELS fuzz TIMEOUT 900)
    # Seeds that take seconds each (tens under the sanitizers) are kept out
    # of the corpus a fuzz run starts from, in ${A_DIR}/slow/, and replayed
    # here all the same.
    get_filename_component(seeds "${inputs}" NAME)
    set(slow "${CMAKE_SOURCE_DIR}/${A_DIR}/slow/${seeds}")
    if(IS_DIRECTORY "${slow}")
      add_test(NAME fuzz_replay_slow_${corpus} COMMAND ${stem} -runs=0 "${slow}")
      set_tests_properties(fuzz_replay_slow_${corpus} PROPERTIES LABELS fuzz TIMEOUT 900)
    endif()
  endforeach()
  # The fuzzer's length limit starts at the longest input it may make, so
  # long programs are fuzzed from the first minute (fuzz/fuzz_options.cpp).
  if(VX_LIBFUZZER AND TARGET settings_fuzz)
    add_test(NAME fuzz_long_inputs_from_the_start
             COMMAND settings_fuzz -runs=1000 -seed=1)
    set_tests_properties(fuzz_long_inputs_from_the_start PROPERTIES LABELS fuzz PASS_REGULAR_EXPRESSION "DONE .* lim: 65536 ")
  endif()
endfunction()
