# The pixel token search and the token sizes it prices with.
add_library(genpack_search STATIC
  ${CMAKE_CURRENT_LIST_DIR}/token.cpp
  ${CMAKE_CURRENT_LIST_DIR}/token_search.cpp)
target_include_directories(genpack_search PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(genpack_search PUBLIC common)
