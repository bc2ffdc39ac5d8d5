velk_add_fuzz(fuzz_bitpack SOURCES bitpack_fuzz.cpp LIBS bitpack_core emupc compare_core)
