// The corpus of hand-written entries (tests/comgrab/corpus/*.asm): each is
// assembled with nasm, run on the emulated PC, and its grab compared by
// colour with the grab DOSBox made of the same program (NAME.raw.gz, made by
// corpus/make-fixtures.sh). The emulated PC must show exactly what the
// reference PC shows.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/raw_picture.h"
#include "compare/rgb_compare.h"
#include "emupc/emulated_pc.h"
#include "emupc/isolated_run.h"
#include "tests/support/nasm.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kCorpusDir = std::string(VELK_TEST_SOURCE_DIR) + "/comgrab/corpus";

// One row per program, in the order of the corpus README's table.
const std::vector<std::string> kPrograms = {
    "key_int16_00",        "key_int16_01",      "key_int16_02",      "key_int16_10",
    "key_int16_11",        "key_int16_12",      "key_int21_01",      "key_int21_06",
    "key_int21_07",        "key_int21_08",      "key_int21_0b",      "key_int21_0c",
    "key_port60",          "key_port64",        "key_biosbuf",       "bios_text",
    "bios_string",         "bios_pixel",        "bios_scroll",       "bios_dac",
    "bios_palreg",         "bios_font_ptr",     "rom_font",          "bios_wait",
    "mouse_reset",         "dos_text",          "dos_info",          "dos_vectors",
    "dos_memory",          "port_retrace",      "port_pel_mask",     "port_dac_rw",
    "port_dac_partial",    "dac_levels",        "port_unchained",    "port_pit_pic",
    "mem_zeroed",          "mem_bda",           "mem_psp",           "plasma_fpu",
    "pattern_tunnel",      "key_hlt_irq1_only", "a20_port92",        "vga_mode13_regs",
    "vga_vbe_13h",         "vga_ah12_info",     "vga_modex_latches", "vga_chain4_bytemode",
    "vga_unchained_dword", "vga_doublescan",    "vbe_info_mode101",  "vbe_mode_list",
    "bios_dcc_switch",     "bios_state_modes",  "ems_handle_list",
};

// How an entry goes on after the key, where that is not "ends in text mode
// 03h after space": the key it waits for, and its end.
struct AfterTheKey {
  const char* name;
  const char* key;
  emupc::Ending ending;
  std::uint8_t finalMode;
};
const AfterTheKey kAfterTheKey[] = {
    {"key_port60", "esc", emupc::Ending::RetToPsp, 0x03},
    // Port 64h's bit 0 polled with IRQ 1 on: the BIOS's keyboard routine has
    // read each byte before the poll looks, so the key is never seen.
    {"key_port64", "esc", emupc::Ending::Hang, 0x13},
    {"key_port64_make", "space", emupc::Ending::Hang, 0x13},
    {"end_cli_hlt", "space", emupc::Ending::Hang, 0x13},
    {"end_exit_after_port60", "space", emupc::Ending::Int21_4C, 0x13},
    {"end_exit_code_13h", "space", emupc::Ending::Int21_4C, 0x13},
    {"end_hang_13h", "space", emupc::Ending::Hang, 0x13},
    {"end_int20_13h", "space", emupc::Ending::Int20, 0x13},
    {"end_int21_00", "space", emupc::Ending::Int21_00, 0x13},
    {"end_jmp_near0", "space", emupc::Ending::RetToPsp, 0x13},
    {"end_jmp_psp_13h", "space", emupc::Ending::RetToPsp, 0x13},
    {"end_redraw_hang", "space", emupc::Ending::Hang, 0x13},
    {"end_ret_13h", "space", emupc::Ending::RetToPsp, 0x13},
    {"key_buf_fs0", "space", emupc::Ending::Int21_4C, 0x13},
    // A line input ends at Enter: space is echoed and the wait goes on.
    {"key_int21_0a", "enter", emupc::Ending::RetToPsp, 0x03},
    {"end_tsr27_13h", "space", emupc::Ending::Int27, 0x13},
    {"end_tsr31_13h", "space", emupc::Ending::Int21_31, 0x13},
    // A line input whose line is full takes no Enter: the space only rings
    // the bell and the wait goes on.
    {"dos_line_full", "space", emupc::Ending::Hang, 0x13},
    {"dos_line_limits", "space", emupc::Ending::Hang, 0x13},
    // Standard input read by handle waits for a whole line: space is echoed.
    {"key_read_stdin", "enter", emupc::Ending::RetToPsp, 0x03},
};

// Entries written apart from the emulated PC, each shown by DOSBox before the
// PC was made to show it, in the order of the README's second table.
// (Those it does not show yet wait in corpus/pending/.)
const std::vector<std::string> kIndependentPrograms = {
    "key_port60_change",
    "key_port64_make",
    "key_retrace_frames",
    "key_tick_then_key",
    "vga_pelmask_f0",
    "bios_dac_block",
    "draw_addr32",
    "draw_backbuf_movsw",
    "draw_ds_screen",
    "draw_fs_gs",
    "draw_movsb_overlap",
    "draw_push_stack",
    "draw_smc",
    "draw_stosd_rows",
    "exc_bound",
    "modex_pixel_mask",
    "draw_fpu_sqrt",
    "draw_xlat",
    "exc_single_step",
    "key_hlt_int16_11",
    "key_int21_0c_08",
    "key_int9_jmpfar",
    "key_port60_release",
    "modex_page_flip",
    "modex_virtual_width",
    "port_palette_rotate",
    "vga_split_zero",
    "key_int21_0b_hlt",
    "vga_read_map",
    "a20_kbc",
    "a20_wrap",
    "end_cli_hlt",
    "end_exit_after_port60",
    "end_exit_code_13h",
    "end_hang_13h",
    "end_int20_13h",
    "end_int21_00",
    "end_jmp_near0",
    "end_jmp_psp_13h",
    "end_redraw_hang",
    "end_ret_13h",
    "exc_div_retry",
    "exc_divide",
    "key_buf_far",
    "key_buf_fs0",
    "key_buf_si",
    "key_hlt_int9",
    "key_int16_space",
    "key_int8_pit",
    "key_int9_ack61",
    "key_int9_flag",
    "key_port60_space",
    "key_stdin_3f",
    "mem_unreal_flat",
    "exc_invalid_op",
    "a20_xms",
    "bios_display_combo",
    "vga_maxscan_100",
    "vga_offset_narrow",
    "vga_offset_wide",
    "vga_panning",
    "vga_split_high",
    "vga_split_low",
    "vga_split_pan",
    "vga_start_addr",
    "vga_start_far",
    "modex_latch_copy",
    "vbe_keep_memory",
    "vga_bit_mask",
    "vga_doublescan_bit7",
    "vga_offset_odd",
    "vga_read_mode1",
    "vga_regs_13h",
    "vga_regs_modex",
    "vga_write_mode2",
    "vga_write_mode3",
    "bios_ega_info",
    "vbe_mode_info",
    "vbe_set_13h",
    "modex_panning",
    "modex_split",
    // By a second author, in forms the entries above do not use.
    "bios_border_0b",
    "bios_callfar",
    "bios_user_font",
    "cpu_detect",
    "draw_fpu_atan",
    "draw_les_psp",
    "draw_std_stosb",
    "end_tsr_31h",
    "key_buf_dword",
    "key_idle_2f1680",
    "key_int15_4f",
    "key_int15_4f_soft",
    "key_int16_05",
    "key_int1c_tick",
    "key_int21_0a",
    "key_port60_cli",
    "mem_alloc_largest",
    "mem_ems",
    "mem_xms_move",
    "mouse_cursor_show",
    "pit_ch2_oneshot",
    "port61_refresh",
    "port_cmos",
    "port_dac_insb",
    "port_dac_word_out",
    "regs_initial",
    "time_dos_rtc",
    "vga_attr_ports",
    // By a third author, in forms the entries above do not use.
    "bios_dac_readback",
    "cpu_cpuid_text",
    "cpu_eflags_high",
    "key_stuff_full",
    "mouse_show_nest",
    "timer_int8_ivt",
    // Exact once the keys INT 21h reads are echoed (in colour 07h), and the
    // mouse in mode 13h moves by whole pixels (two of its columns).
    "dos_input_stuffed",
    "mouse_range_clip",
    // And once the clock chip holds a date (1 January 1980) and DOS names
    // the program's PSP.
    "time_formats",
    "end_tsr_27h",
    // And once XMS's memory starts where the reference PC's does (1 MB +
    // 192 KB), EMS counts its pages from it, and INT 15h AH=87h moves.
    "xms_odd_move",
    "xms_lock_linear",
    "ems_two_windows",
    // And once the video BIOS answers the display combination and state
    // calls, and EMS saves page maps and counts and lists its handles.
    "bios_state_1b",
    "ems_save_map",
    // By a fourth author, in forms the entries above do not use.
    "end_tsr27_13h",
    "end_tsr31_13h",
    "ems_page_order",
    "key_hlt_port60",
    "key_idle_dos06",
    "mouse_edge_cursor",
    "port_dac_outsb_halves",
    // Once DOS's line input echoes in its own colour and keeps DOSBox's
    // limit, and standard input edits its line.
    "dos_line_edit",
    "dos_line_full",
    "dos_read_echo",
    // The probes those two rules were measured with.
    "dos_line_limits",
    "dos_read_counts",
    // Once XMS counts DOSBox's 49 handles, DOS keeps a date of its own that
    // AH=2Bh sets, and the clock chip gives its day of the week.
    "xms_handle_info",
    "time_set_date",
    "time_checks_cmos",
    // The probe the handle count was measured with.
    "xms_handle_count",
    // Once INT 10h's pixels in mode 13h are reached by their offset and the
    // attribute palette, colour page and PEL mask read back.
    "bios_pixel_xor",
    "bios_palette_read",
    // Once INT 15h AH=88h answers and AF is set after a shift, as the
    // reference PC's CPU sets it; the probe the flags were measured with.
    "ext_block_move",
    "cpu_shift_flags",
    // A fifth author's entries, each shown exactly the first time it ran.
    "ems_map_restore",
    "dos_line_small",
    "dos_date_years",
    "bios_palette_setread",
    "key_int21_0c01",
    "key_read_stdin",
    // Three more exact the first time, in the CGA and EGA modes, and two
    // once the state table knows mode 05h and a locked XMS block is freed
    // as the reference PC's driver frees it.
    "mode_cga04_pixel_or",
    "mode_ega0d_readcmp",
    "mode_cga04_palread",
    "bios_state_cga",
    "xms_three_blocks",
    // The second author's CGA and EGA modes, shown once the PC sets and
    // renders 04h, 05h and 0Dh; beside them eight of our own, each grabbed in
    // DOSBox before it ran on the PC.
    "mode_cga04",
    "mode_ega0d",
    "mode_cga04_bios",
    "mode_cga05_direct",
    "mode_ega0d_setreset",
    "mode_ega0d_colsel",
    "mode_ega0d_bios",
    "mode_ega0d_pages",
    "mode_ega0d_split_pan",
    "mode_cga04_start",
};

// The mode noted at the wait where it is not 13h (a 16- or 4-colour
// display is noted as the BIOS's mode).
struct ModeAtTheWait {
  const char* name;
  std::uint8_t mode;
};
const ModeAtTheWait kModeAtTheWait[] = {
    {"mode_cga04", 0x04},         {"mode_ega0d", 0x0D},          {"mode_cga04_bios", 0x04},
    {"mode_cga05_direct", 0x05},  {"mode_ega0d_setreset", 0x0D}, {"mode_ega0d_colsel", 0x0D},
    {"mode_ega0d_bios", 0x0D},    {"mode_ega0d_pages", 0x0D},    {"mode_ega0d_split_pan", 0x0D},
    {"mode_cga04_start", 0x04},   {"mode_cga04_pixel_or", 0x04}, {"mode_ega0d_readcmp", 0x0D},
    {"mode_cga04_palread", 0x04},
};

// The DOSBox grab of `name`; empty (with a failure recorded) when missing.
Bytes Fixture(const std::string& name) {
  const std::string path = kCorpusDir + "/" + name + ".raw.gz";
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return {};
  }
  Bytes bytes(raw::kFileSize + 1);  // one more, to see a file that is too long
  const int got = gzread(file, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(file);
  if (got != static_cast<int>(raw::kFileSize)) {
    ADD_FAILURE() << path << " holds " << got << " bytes, not " << raw::kFileSize;
    return {};
  }
  bytes.resize(raw::kFileSize);
  return bytes;
}

class Corpus : public testing::TestWithParam<std::string> {};

TEST_P(Corpus, ShowsWhatDosboxShows) {
  const std::string name = GetParam();
  const Bytes expected = Fixture(name);
  ASSERT_FALSE(expected.empty());
  const Bytes com = testing_support::AssembleWithNasm(kCorpusDir + "/" + name + ".asm");
  ASSERT_FALSE(com.empty());

  // Space, as comgrab presses it, unless the entry waits for another key.
  const AfterTheKey* after = nullptr;
  for (const AfterTheKey& a : kAfterTheKey) {
    if (name == a.name) after = &a;
  }
  emupc::RunOptions options;
  if (after != nullptr) {
    EXPECT_TRUE(emupc::KeyByName(after->key, &options.key)) << after->key;
  }
  const emupc::RunResult run = emupc::RunComIsolated(com, options);
  if (after != nullptr) {
    EXPECT_EQ(run.ending, after->ending) << run.message;
    EXPECT_EQ(run.finalMode, after->finalMode) << run.message;
  } else {
    EXPECT_TRUE(run.ok) << run.message;
  }
  ASSERT_TRUE(run.grabbed) << "no grab: " << run.message;
  ASSERT_EQ(run.grab.size(), raw::kFileSize);
  std::uint8_t modeAtTheWait = 0x13;
  for (const ModeAtTheWait& w : kModeAtTheWait) {
    if (name == w.name) modeAtTheWait = w.mode;
  }
  EXPECT_EQ(run.modeAtGrab, modeAtTheWait);
  EXPECT_EQ(compare::CountWrongPixels(expected.data(), run.grab.data()), 0u)
      << name << ": wrong pixels against the DOSBox grab";
}

std::string ProgramName(const testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Programs, Corpus, testing::ValuesIn(kPrograms), ProgramName);
INSTANTIATE_TEST_SUITE_P(Independent, Corpus, testing::ValuesIn(kIndependentPrograms), ProgramName);

// Every source in the folder has a row, and every row a source.
TEST(CorpusFixtures, EverySourceHasARow) {
  std::vector<std::string> sources;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpusDir)) {
    if (entry.path().extension() == ".asm") sources.push_back(entry.path().stem().string());
  }
  std::vector<std::string> rows = kPrograms;
  rows.insert(rows.end(), kIndependentPrograms.begin(), kIndependentPrograms.end());
  std::sort(sources.begin(), sources.end());
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(sources, rows);
}

// dac_levels sets every 6-bit level of each channel (entry i: level i AND 63,
// entries 0-63 red, 64-127 green, 128-191 blue, 192-255 grey). Its fixture
// must hold exactly those levels: the proof that the conversion from DOSBox's
// 8-bit capture palette back to DAC values is exact.
TEST(CorpusFixtures, CaptureConversionKeepsEveryDacLevel) {
  const Bytes fixture = Fixture("dac_levels");
  ASSERT_FALSE(fixture.empty());
  for (unsigned entry = 0; entry < raw::kPaletteEntries; ++entry) {
    const unsigned level = entry % 64;
    const unsigned channel = entry / 64;  // 3: all three
    for (unsigned c = 0; c < raw::kBytesPerEntry; ++c) {
      const unsigned want = channel == 3 || channel == c ? level : 0;
      EXPECT_EQ(fixture[entry * raw::kBytesPerEntry + c], want)
          << "entry " << entry << " component " << c;
    }
  }
  // The swatches show every entry.
  std::vector<bool> seen(raw::kPaletteEntries, false);
  for (std::size_t i = 0; i < raw::kPixelCount; ++i) seen[fixture[raw::kPixelOffset + i]] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

}  // namespace
