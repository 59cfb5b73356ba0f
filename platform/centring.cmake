target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Centring.h ${CMAKE_CURRENT_LIST_DIR}/Centring.cpp)
