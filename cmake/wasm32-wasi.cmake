# Cross-compiles for WebAssembly (wasm32-wasi) with Debian's clang, lld and the wasm32 builds of
# wasi-libc and libc++: the packages clang-19, lld-19, wasi-libc, libc++-19-dev-wasm32,
# libc++abi-19-dev-wasm32 and libclang-rt-19-dev-wasm32.
# CMake has no platform file for WASI; a bare target is all it needs.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(triple wasm32-wasi)

find_program(VORTANE_WASM_CLANG NAMES clang++-19 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER ${VORTANE_WASM_CLANG})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_SYSROOT /usr)
# lld-19 installs wasm-ld as wasm-ld-19; clang looks for the plain name unless told.
find_program(VORTANE_WASM_LD NAMES wasm-ld-19 wasm-ld REQUIRED)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=${VORTANE_WASM_LD}")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
