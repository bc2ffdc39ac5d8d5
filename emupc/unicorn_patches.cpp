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
// - helper_cc_compute_all_x86_64: the library keeps the last operation and
//   its operands and works FLAGS out from them when they are needed (PUSHF,
//   LAHF, an interrupt's frame). After SHL, SHR or SAR by a count other than
//   0 it gives AF clear, which the processor leaves undefined; the reference
//   PC's CPU sets it. The replacement calls the library's own and sets AF
//   after those shifts.
#include "emupc/unicorn_patches.h"

#include <dlfcn.h>

#include <cstdint>
#include <utility>

namespace emupc {

namespace {

constexpr unsigned long kTranslationBufferBytes = 32ul << 20;
constexpr const char* kExecInit = "tcg_exec_init_x86_64";
constexpr const char* kCollectionUnlock = "page_collection_unlock_x86_64";
constexpr const char* kComputeFlags = "helper_cc_compute_all_x86_64";

// The library's names for the last operation (its CC_OP values): the left
// shifts of 8, 16, 32 and 64 bits, then the right shifts (SHR and SAR).
constexpr int kFirstShiftOperation = 34, kLastShiftOperation = 41;
constexpr std::uint64_t kAuxiliaryCarry = 0x10;  // AF

void* NextDefinition(const char* name) { return dlsym(RTLD_NEXT, name); }

UnicornFunctions& Loaded() {
  static UnicornFunctions functions;
  return functions;
}

}  // namespace

std::string FindUnicornFunctions(SymbolLookup find, UnicornFunctions* functions) {
  functions->execInit = find(kExecInit);
  functions->collectionUnlock = find(kCollectionUnlock);
  functions->computeFlags = find(kComputeFlags);
  std::string missing;
  for (const auto& [pointer, name] : {std::pair{functions->execInit, kExecInit},
                                      std::pair{functions->collectionUnlock, kCollectionUnlock},
                                      std::pair{functions->computeFlags, kComputeFlags}}) {
    if (pointer != nullptr) continue;
    missing += missing.empty() ? name : std::string(" and ") + name;
  }
  if (missing.empty()) return missing;
  return "the CPU emulator library lacks " + missing +
         ", which the emulated PC takes the place of (it is made for Unicorn 2.0.1)";
}

const std::string& UnicornPatchesProblem() {
  static const std::string problem = FindUnicornFunctions(NextDefinition, &Loaded());
  return problem;
}

}  // namespace emupc

// Called by the library only after the PC has checked that the functions
// were found (UnicornPatchesProblem is empty).
extern "C" void tcg_exec_init_x86_64(void* uc, unsigned long /*tbSize*/) {
  using Init = void (*)(void*, unsigned long);
  reinterpret_cast<Init>(emupc::Loaded().execInit)(uc, emupc::kTranslationBufferBytes);
}

extern "C" void* page_collection_lock_x86_64(void* /*uc*/, unsigned long /*start*/,
                                             unsigned long /*end*/) {
  return nullptr;
}

extern "C" void page_collection_unlock_x86_64(void* set) {
  if (set == nullptr) return;
  using Unlock = void (*)(void*);
  reinterpret_cast<Unlock>(emupc::Loaded().collectionUnlock)(set);
}

extern "C" std::uint64_t helper_cc_compute_all_x86_64(std::uint64_t result, std::uint64_t source,
                                                      std::uint64_t source2, int operation) {
  using Compute = std::uint64_t (*)(std::uint64_t, std::uint64_t, std::uint64_t, int);
  const std::uint64_t flags =
      reinterpret_cast<Compute>(emupc::Loaded().computeFlags)(result, source, source2, operation);
  if (operation >= emupc::kFirstShiftOperation && operation <= emupc::kLastShiftOperation)
    return flags | emupc::kAuxiliaryCarry;
  return flags;
}
