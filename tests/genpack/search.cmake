# The plain exhaustive search that the shipped one is checked against.
add_library(genpack_search_reference STATIC
  ${CMAKE_CURRENT_LIST_DIR}/token_search_reference.cpp)
target_include_directories(genpack_search_reference PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(genpack_search_reference PUBLIC genpack_search)

velk_add_test(token_search_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/token_search_test.cpp
  LIBS genpack_search genpack_search_reference)

# Token-by-token comparison with the exhaustive search: slow, Release only.
# With the palette pass built, also on the remapped pixels it really sees.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  velk_add_test(token_search_reference_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/token_search_reference_test.cpp
    LIBS genpack_search genpack_search_reference
    LABELS reference)
  if(TARGET genpack_core)
    target_link_libraries(token_search_reference_test PRIVATE genpack_core)
    target_compile_definitions(token_search_reference_test PRIVATE VELK_HAVE_GENPACK_CORE)
  endif()
endif()
