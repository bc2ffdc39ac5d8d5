// Speed of the emulated PC: the packers' own decoders on the sample picture
// (what bestpack and the packers' proofs run), a program that paints the
// screen and loads the DAC 20 times (about 5 million instructions), and the
// fixed cost of one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bestpack/packer_table.h"
#include "emupc/emulated_pc.h"

namespace {

const std::vector<std::uint8_t> kFillLoop = {
    0xB8, 0x13, 0x00,  //        mov ax, 0013h
    0xCD, 0x10,        //        int 10h
    0x68, 0x00, 0xA0,  //        push word 0A000h
    0x07,              //        pop es
    0xBD, 0x14, 0x00,  //        mov bp, 20
    0x31, 0xFF,        // frame: xor di, di
    0xB9, 0x00, 0xFA,  //        mov cx, 64000
    0x88, 0xC8,        // pixel: mov al, cl
    0x00, 0xD8,        //        add al, bl
    0xAA,              //        stosb
    0xE2, 0xF9,        //        loop pixel
    0xBA, 0xC8, 0x03,  //        mov dx, 3C8h
    0x30, 0xC0,        //        xor al, al
    0xEE,              //        out dx, al
    0x42,              //        inc dx
    0xB9, 0x00, 0x03,  //        mov cx, 768
    0x88, 0xC8,        // dac:   mov al, cl
    0x00, 0xD8,        //        add al, bl
    0xEE,              //        out dx, al
    0xE2, 0xF9,        //        loop dac
    0x43,              //        inc bx
    0x4D,              //        dec bp
    0x75, 0xDF,        //        jnz frame
    0x30, 0xE4,        //        xor ah, ah
    0xCD, 0x16,        //        int 16h
    0xB8, 0x03, 0x00,  //        mov ax, 0003h
    0xCD, 0x10,        //        int 10h
    0xC3,              //        ret
};

const std::vector<std::uint8_t> kShortest = {
    0xB8, 0x13, 0x00,  // mov ax, 0013h
    0xCD, 0x10,        // int 10h
    0x30, 0xE4,        // xor ah, ah
    0xCD, 0x16,        // int 16h
    0xB8, 0x03, 0x00,  // mov ax, 0003h
    0xCD, 0x10,        // int 10h
    0xC3,              // ret
};

void Run(benchmark::State& state, const std::vector<std::uint8_t>& com) {
  std::uint64_t instructions = 0;
  for (auto _ : state) {
    const emupc::RunResult r = emupc::RunCom(com);
    if (!r.ok) {
      state.SkipWithError(r.message.c_str());
      return;
    }
    instructions += r.instructions;
    benchmark::DoNotOptimize(r.grab.data());
  }
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
  state.counters["instructions"] = static_cast<double>(instructions) / state.iterations();
}

std::vector<std::uint8_t> SamplePicture() {
  std::ifstream in(std::string(VELK_SAMPLES_DIR) + "/VELK.RAW", std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BM_PackersDecoder(benchmark::State& state) {
  const bestpack::Packer& packer = bestpack::Packers()[state.range(0)];
  const packing::PackResult out = packer.pack(SamplePicture(), {});
  if (!out.Produced()) {
    state.SkipWithError(out.failure.c_str());
    return;
  }
  state.SetLabel(std::string(packer.name));
  Run(state, out.program);
}
BENCHMARK(BM_PackersDecoder)
    ->DenseRange(0, static_cast<int>(bestpack::Packers().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// The same decoders with the PC's set-up (opening the emulator, laying out
// the megabyte) left out of the timing: the speed of the decoder loops.
void BM_PackersDecoderLoop(benchmark::State& state) {
  const bestpack::Packer& packer = bestpack::Packers()[state.range(0)];
  const packing::PackResult out = packer.pack(SamplePicture(), {});
  if (!out.Produced()) {
    state.SkipWithError(out.failure.c_str());
    return;
  }
  state.SetLabel(std::string(packer.name));
  std::uint64_t instructions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto machine = std::make_unique<emupc::Machine>();
    machine->LoadCom(out.program);
    state.ResumeTiming();
    if (machine->Run() != emupc::Stop::Ended) {
      state.SkipWithError(machine->Message().c_str());
      return;
    }
    instructions += machine->Instructions();
    state.PauseTiming();
    machine.reset();
    state.ResumeTiming();
  }
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PackersDecoderLoop)
    ->DenseRange(0, static_cast<int>(bestpack::Packers().size()) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_FillLoop(benchmark::State& state) { Run(state, kFillLoop); }
BENCHMARK(BM_FillLoop)->Unit(benchmark::kMillisecond);

// Opening the emulator, laying out the megabyte, grabbing: the cost of a run
// apart from the program's own instructions.
void BM_ShortestProgram(benchmark::State& state) { Run(state, kShortest); }
BENCHMARK(BM_ShortestProgram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
