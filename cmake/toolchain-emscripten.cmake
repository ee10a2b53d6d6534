# WebAssembly with Debian's emscripten (make web). Test programs run under
# Node; emscripten 3.1.6's loader tries fetch() on Node 18 and later, which
# cannot read a file path, so it is switched off.
find_program(TRUBA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TRUBA_NODE};--no-experimental-fetch" CACHE STRING "Runs the test programs")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
