velk_add_fuzz(fuzz_emupc SOURCES emupc_fuzz.cpp LIBS emupc)
