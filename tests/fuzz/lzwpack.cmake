velk_add_fuzz(fuzz_lzwpack SOURCES lzwpack_fuzz.cpp LIBS lzwpack_core emupc compare_core)
