// Replacements for four internal functions of the CPU emulator library
// (Unicorn 2.0.1, as Debian ships it), which the library calls through its
// dynamic symbol table, so definitions in the program take their place.
// Each replacement calls on to the library's own function, looked up once
// when the first PC starts.
#pragma once

#include <string>

namespace emupc {

// The library's own functions behind the replacements.
struct UnicornFunctions {
  void* execInit = nullptr;          // tcg_exec_init_x86_64
  void* collectionUnlock = nullptr;  // page_collection_unlock_x86_64
  void* computeFlags = nullptr;      // helper_cc_compute_all_x86_64
};

// Looks the library's functions up through `find` (dlsym's RTLD_NEXT lookup
// in the program); empty when every one was found, else a message naming
// those that are missing.
using SymbolLookup = void* (*)(const char* name);
std::string FindUnicornFunctions(SymbolLookup find, UnicornFunctions* functions);

// Looks them up in the loaded library, once for the process: empty when the
// replacements can work, else the message above. The emulated PC refuses to
// start without them.
const std::string& UnicornPatchesProblem();

}  // namespace emupc
