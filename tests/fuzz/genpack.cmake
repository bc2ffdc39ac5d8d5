velk_add_fuzz(fuzz_genpack SOURCES genpack_fuzz.cpp LIBS genpack_core emupc compare_core)
