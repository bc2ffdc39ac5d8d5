// The CPU emulator library's own functions this file takes the place of:
//
// - tcg_exec_init_x86_64: Unicorn 2.0.1 reserves 1 GB for translated code
//   and offers no control to make it smaller, so a process under a tight
//   address-space limit (ulimit -v) cannot start it. The replacement calls
//   the library's own with a 32 MB buffer. The emulated PC empties that
//   buffer from outside the run before it can fill (the library crashes when
//   it fills while a program rewrites its own code), which also bounds the
//   memory of such programs.
// - page_collection_lock_x86_64 / page_collection_unlock_x86_64: the
//   library runs every store to guest memory through a check for translated
//   code in the page, and for each one builds and frees a tree of page locks
//   that only a multi-threaded emulator needs. The emulator runs one CPU on
//   one thread: the replacement takes no locks (as later Unicorn releases
//   do), and the code check itself still runs, so self-modifying code stays
//   exact.
#include "emupc/unicorn_patches.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

void* Real(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (f == nullptr) {
    std::fprintf(stderr, "emupc: the CPU emulator's %s cannot be found\n", name);
    std::abort();
  }
  return f;
}

constexpr unsigned long kTranslationBufferBytes = 32ul << 20;

}  // namespace

extern "C" void tcg_exec_init_x86_64(void* uc, unsigned long /*tbSize*/) {
  using Init = void (*)(void*, unsigned long);
  static const Init real = reinterpret_cast<Init>(Real("tcg_exec_init_x86_64"));
  real(uc, kTranslationBufferBytes);
}

extern "C" void* page_collection_lock_x86_64(void* /*uc*/, unsigned long /*start*/,
                                             unsigned long /*end*/) {
  return nullptr;
}

extern "C" void page_collection_unlock_x86_64(void* set) {
  if (set == nullptr) return;
  using Unlock = void (*)(void*);
  static const Unlock real = reinterpret_cast<Unlock>(Real("page_collection_unlock_x86_64"));
  real(set);
}

namespace emupc {

void UseUnicornPatches() {}

}  // namespace emupc
