# SPDX-License-Identifier: GPL-3.0-or-later
# The codec's face, clsHuffman, and its parts.
set(penwick_codec_sources
    ${CMAKE_CURRENT_LIST_DIR}/clsHuffman.h ${CMAKE_CURRENT_LIST_DIR}/clsHuffman.cpp
    ${CMAKE_CURRENT_LIST_DIR}/He3Container.h ${CMAKE_CURRENT_LIST_DIR}/He3Container.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CodeTree.h ${CMAKE_CURRENT_LIST_DIR}/CodeTree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BitPacking.h ${CMAKE_CURRENT_LIST_DIR}/BitPacking.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DecodeTable.h ${CMAKE_CURRENT_LIST_DIR}/DecodeTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SideBySide.h
    ${CMAKE_CURRENT_LIST_DIR}/LaneDecoder.h ${CMAKE_CURRENT_LIST_DIR}/LaneDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TreeWalkDecoder.h ${CMAKE_CURRENT_LIST_DIR}/TreeWalkDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlainEncoder.h ${CMAKE_CURRENT_LIST_DIR}/PlainEncoder.cpp
    CACHE INTERNAL "The codec's sources, also compiled into the fuzz targets")
target_sources(core PRIVATE ${penwick_codec_sources})
