// Replacements for three internal functions of the CPU emulator library
// (Unicorn 2.0.1, as Debian ships it), which the library calls through its
// dynamic symbol table, so definitions in the program take their place.
#pragma once

namespace emupc {

// Does nothing; calling it makes sure the replacements are linked in.
void UseUnicornPatches();

}  // namespace emupc
