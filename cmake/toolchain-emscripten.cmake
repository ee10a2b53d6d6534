# WebAssembly with Debian's emscripten (make web). Test programs run under
# Node; emscripten 3.1.6's loader tries fetch() on Node 18 and later, which
# cannot read a file path, so it is switched off.
find_program(TRUBA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TRUBA_NODE};--no-experimental-fetch" CACHE STRING "Runs the test programs")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# emcc runs its optimizer with node, which finds Debian's acorn only through
# NODE_PATH when node is not Debian's own build. The one place it is set: for
# the configure checks here, and for every compile and link of any build of
# this folder, also a plain `cmake --build build-web`.
set(TRUBA_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} "${TRUBA_NODE_PATH}")
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${TRUBA_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${TRUBA_NODE_PATH})
