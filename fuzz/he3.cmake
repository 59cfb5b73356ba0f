# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer targets of the codec. The codec's sources are compiled into each
# target so that it carries the fuzzer's coverage and the sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CMAKE_CXX_COMPILER=clang++)")
endif()
foreach(name fuzz_he3_decode fuzz_he3_roundtrip)
    add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
        ${penwick_codec_sources} ${PROJECT_SOURCE_DIR}/platform/WholeFile.cpp
        ${PROJECT_SOURCE_DIR}/platform/Stretches.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE Qt6::Core)
    penwick_warnings(${name})
endforeach()
