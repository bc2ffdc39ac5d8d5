velk_add_bench(token_search_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/token_search_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/genpack/token_search_reference.cpp
  LIBS genpack_search)
