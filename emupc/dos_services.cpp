// DOS (INT 21h): the console, the program's vectors and memory blocks, and
// its end. Keys come through the BIOS keyboard buffer, as on the reference PC.
#include <algorithm>

#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint8_t kCurrentDrive = 2;      // C:, where the program was started from
constexpr std::uint16_t kDosVersion = 0x0005;  // 5.0
constexpr std::uint16_t kMemoryTop = 0x9FFF;   // first paragraph past the conventional memory

// DOS error codes.
constexpr std::uint16_t kErrorInvalidHandle = 6;
constexpr std::uint16_t kErrorNoMemory = 8;
constexpr std::uint16_t kErrorBadBlock = 9;

// The colours DOS's console draws in, in mode 13h: what a program writes and
// the echo of buffered line input (AH=0Ah), and the echo of the keys the
// character reads (AH=01h) and standard input (AH=3Fh) take (as the
// reference PC shows them).
constexpr std::uint8_t kDosTextColour = 0x0F;
constexpr std::uint8_t kDosLineEchoColour = kDosTextColour;
constexpr std::uint8_t kDosEchoColour = 0x07;

// Where INT 21h notes its caller's stack: PSP:2Eh, SS:SP at the INT less
// 24 bytes; functions from 6Ch up leave it.
constexpr std::uint32_t kPspCallerStack = 0x2E;
constexpr std::uint16_t kDosStackNoteBelow = 24;
constexpr std::uint8_t kFirstUnnotedDosFunction = 0x6C;
constexpr std::uint16_t kInterruptFrameBytes = 6;  // FLAGS, CS, IP

constexpr std::uint16_t kStdin = 0, kStdout = 1, kStderr = 2;
constexpr std::uint8_t kCarriageReturn = 0x0D, kLineFeed = 0x0A, kBackspace = 0x08, kBell = 0x07;

// The dates INT 21h AH=2Bh takes, as the reference PC's DOS checks them:
// any year from 1980 on, any month 1-12, any day 1-31 of it (a day past the
// month's end counts on into the next, for the day of the week).
constexpr std::uint16_t kFirstDosYear = 1980;
constexpr std::uint8_t kMonths = 12, kLongestMonth = 31;
// What AH=2Bh and AH=2Dh return in AL for a value they refuse.
constexpr std::uint8_t kDosRefused = 0xFF;
constexpr std::uint8_t kHoursADay = 24, kMinutesAnHour = 60, kSecondsAMinute = 60,
                       kHundredthsASecond = 100;

std::uint8_t High(std::uint32_t v) { return static_cast<std::uint8_t>(v >> 8); }
std::uint8_t Low(std::uint32_t v) { return static_cast<std::uint8_t>(v); }

}  // namespace

bool Machine::State::Dos(FlagsAt flags, const std::string& at) {
  const std::uint32_t ax = RegRead(UC_X86_REG_AX) & 0xFFFF;
  const std::uint8_t ah = High(ax), al = Low(ax);
  // INT 21h, DOS. Most functions first note the caller's stack in the PSP
  // (SS:SP at the INT less 24 bytes, at PSP:2Eh), as the reference PC's DOS
  // does; the PSP queries (50h, 51h, 62h, 64h) and those from 6Ch up do not.
  if (ah < kFirstUnnotedDosFunction && ah != 0x50 && ah != 0x51 && ah != 0x62 && ah != 0x64) {
    const std::uint16_t callerSp = static_cast<std::uint16_t>(
        RegRead(UC_X86_REG_SP) + (flags == FlagsAt::Stack ? kInterruptFrameBytes : 0));
    const std::uint32_t psp = std::uint32_t{kProgramSegment} << 4;
    PutWord(psp + kPspCallerStack, static_cast<std::uint16_t>(callerSp - kDosStackNoteBelow));
    PutWord(psp + kPspCallerStack + 2, Seg(UC_X86_REG_SS));
  }
  const std::uint16_t ds = Seg(UC_X86_REG_DS);
  const std::uint16_t dx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_DX));
  auto setAl = [&](std::uint8_t v) { RegWrite(UC_X86_REG_AX, (ax & 0xFF00) | v); };
  // A character from the keyboard buffer; a blocking read with none there
  // waits for it (the service runs again at the next interrupt).
  auto readChar = [&](bool blocking, bool echo) -> bool {
    if (!KeyInBuffer()) {
      if (blocking) {
        WaitInService();
        return true;
      }
      setAl(0);
      SetZero(flags, true);
      return true;
    }
    const std::uint8_t ch = Low(NextKey());
    TakeKey();
    setAl(ch);
    SetZero(flags, false);
    if (echo) Teletype(ch, kDosEchoColour);
    return true;
  };
  auto dosError = [&](std::uint16_t code) {
    RegWrite(UC_X86_REG_AX, code);
    SetCarry(flags, true);
    return true;
  };
  switch (ah) {
    case 0x00:
      Terminate(Ending::Int21_00);
      return true;
    case 0x01:
      return readChar(true, true);
    case 0x07:
    case 0x08:
      return readChar(true, false);
    case 0x02:
      Teletype(Low(dx), kDosTextColour);
      setAl(Low(dx));
      return true;
    case 0x06:
      if (Low(dx) == 0xFF) return readChar(false, false);
      Teletype(Low(dx), kDosTextColour);
      setAl(Low(dx));
      return true;
    case 0x09: {
      std::uint16_t off = dx;
      for (unsigned n = 0;
           n < 0x10000 && !stopRequested && Byte((std::uint32_t{ds} << 4) + off) != '$';
           ++n, ++off) {
        Teletype(Byte((std::uint32_t{ds} << 4) + off), kDosTextColour);
      }
      setAl('$');
      return true;
    }
    case 0x0B:
      setAl(KeyInBuffer() ? 0xFF : 0x00);
      return true;
    case 0x0C: {
      // The buffer is emptied once, not again when the read waits and runs
      // again.
      if (!serviceAgain) SetBdaWord(bda::kKeyHead, BdaWord(bda::kKeyTail));
      switch (al) {
        case 0x01:
          return readChar(true, true);
        case 0x07:
        case 0x08:
          return readChar(true, false);
        case 0x06:
          if (Low(dx) == 0xFF) return readChar(false, false);
          Teletype(Low(dx), kDosTextColour);
          return true;
        default:
          return true;
      }
    }
    case 0x19:
      setAl(kCurrentDrive);
      return true;
    case 0x25:
      PutWord(al * 4u, dx);
      PutWord(al * 4u + 2, ds);
      return true;
    case 0x30:
      RegWrite(UC_X86_REG_AX, kDosVersion);
      RegWrite(UC_X86_REG_BX, 0);
      RegWrite(UC_X86_REG_CX, 0);
      return true;
    case 0x35:
      RegWrite(UC_X86_REG_BX, Word(al * 4u));
      RegWrite(UC_X86_REG_ES, Word(al * 4u + 2));
      return true;
    case 0x0A: {
      // Buffered line input into DS:DX: byte 0 the room, byte 1 the count
      // read, then the characters and a carriage return.
      const std::uint32_t buffer = (std::uint32_t{ds} << 4) + dx;
      const std::uint8_t room = Byte(buffer);
      if (room == 0) return true;
      if (!serviceAgain) consoleLine.clear();
      if (!EditConsoleLine(room)) return true;
      for (std::size_t i = 0; i < consoleLine.size(); ++i)
        Byte(buffer + 2 + static_cast<std::uint32_t>(i)) =
            static_cast<std::uint8_t>(consoleLine[i]);
      Byte(buffer + 2 + static_cast<std::uint32_t>(consoleLine.size())) = kCarriageReturn;
      Byte(buffer + 1) = static_cast<std::uint8_t>(consoleLine.size());
      consoleLine.clear();
      return true;
    }
    case 0x3F: {
      // The console through standard input: characters up to the count or a
      // carriage return (a line feed follows it when there is room, and is
      // echoed either way), each echoed as it is read. A backspace takes the
      // last character back (none: it is ignored), but a read of one
      // character returns it as it is.
      const std::uint16_t handle = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BX));
      const std::uint16_t count = static_cast<std::uint16_t>(RegRead(UC_X86_REG_CX));
      if (handle != kStdin) return dosError(kErrorInvalidHandle);
      if (!serviceAgain) stdinRead = 0;
      auto put = [&](std::uint8_t c) {
        Byte((std::uint32_t{ds} << 4) + static_cast<std::uint16_t>(dx + stdinRead++)) = c;
      };
      while (stdinRead < count) {
        if (!KeyInBuffer()) {
          WaitInService();
          return true;
        }
        const std::uint8_t ch = Low(NextKey());
        TakeKey();
        if (ch == kBackspace && count > 1) {
          if (stdinRead > 0) {
            --stdinRead;
            EraseEchoed(kDosEchoColour);
          }
          continue;
        }
        Teletype(ch, kDosEchoColour);
        put(ch);
        if (ch == kCarriageReturn) {
          if (stdinRead < count) put(kLineFeed);
          Teletype(kLineFeed, kDosEchoColour);
          break;
        }
      }
      RegWrite(UC_X86_REG_AX, stdinRead);
      stdinRead = 0;
      SetCarry(flags, false);
      return true;
    }
    case 0x40: {
      const std::uint16_t handle = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BX));
      const std::uint16_t count = static_cast<std::uint16_t>(RegRead(UC_X86_REG_CX));
      if (handle != kStdout && handle != kStderr) return dosError(kErrorInvalidHandle);
      for (std::uint16_t i = 0; i < count && !stopRequested; ++i) {
        Teletype(Byte((std::uint32_t{ds} << 4) + static_cast<std::uint16_t>(dx + i)),
                 kDosTextColour);
      }
      RegWrite(UC_X86_REG_AX, count);
      SetCarry(flags, false);
      return true;
    }
    case 0x48:
    case 0x49:
    case 0x4A: {
      // Memory blocks: the program's (from its PSP) and any it allocates, each
      // behind a one-paragraph header, up to the top of conventional memory.
      const std::uint16_t bx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_BX));
      const std::uint16_t es = Seg(UC_X86_REG_ES);
      std::vector<std::pair<std::uint16_t, std::uint16_t>> used;  // segment, paragraphs
      used.push_back({kProgramSegment, programParagraphs});
      for (const auto& blk : allocated) used.push_back(blk);
      std::sort(used.begin(), used.end());
      auto gapAfter = [&](std::size_t i) -> std::uint32_t {
        const std::uint32_t end = std::uint32_t{used[i].first} + used[i].second;
        const std::uint32_t next = i + 1 < used.size() ? used[i + 1].first - 1u : kMemoryTop;
        return next > end ? next - end : 0;
      };
      if (ah == 0x48) {
        std::uint32_t largest = 0;
        for (std::size_t i = 0; i < used.size(); ++i) {
          const std::uint32_t gap = gapAfter(i);
          if (gap > 0 && gap - 1 >= bx) {
            const std::uint16_t seg =
                static_cast<std::uint16_t>(used[i].first + used[i].second + 1);
            allocated.push_back({seg, bx});
            RegWrite(UC_X86_REG_AX, seg);
            SetCarry(flags, false);
            return true;
          }
          if (gap > 0) largest = std::max(largest, gap - 1);
        }
        RegWrite(UC_X86_REG_BX, largest);
        return dosError(kErrorNoMemory);
      }
      const auto it =
          std::find_if(used.begin(), used.end(), [&](const auto& blk) { return blk.first == es; });
      if (it == used.end()) return dosError(kErrorBadBlock);
      if (ah == 0x49) {
        if (es == kProgramSegment) return dosError(kErrorBadBlock);
        allocated.erase(std::find_if(allocated.begin(), allocated.end(),
                                     [&](const auto& blk) { return blk.first == es; }));
        SetCarry(flags, false);
        return true;
      }
      const std::size_t i = static_cast<std::size_t>(it - used.begin());
      const std::uint32_t room = it->second + gapAfter(i);
      if (bx > room) {
        RegWrite(UC_X86_REG_BX, room);
        return dosError(kErrorNoMemory);
      }
      if (es == kProgramSegment) {
        programParagraphs = bx;
      } else {
        for (auto& blk : allocated) {
          if (blk.first == es) blk.second = bx;
        }
      }
      SetCarry(flags, false);
      return true;
    }
    case 0x4C:
      m.exitCode_ = al;
      Terminate(Ending::Int21_4C);
      return true;
    case 0x31:  // stay resident (DX paragraphs kept): the program's run ends
      m.exitCode_ = al;
      Terminate(Ending::Int21_31);
      return true;
    case 0x2A:  // the date DOS keeps, with its day of the week
      RegWrite(UC_X86_REG_CX, dosDate.year);
      RegWrite(UC_X86_REG_DX, (std::uint32_t{dosDate.month} << 8) | dosDate.day);
      setAl(DayOfWeek(dosDate.year, dosDate.month, dosDate.day));
      return true;
    case 0x2B: {  // set the date DOS keeps (not the clock chip's)
      const std::uint16_t year = static_cast<std::uint16_t>(RegRead(UC_X86_REG_CX));
      const std::uint8_t month = High(dx), day = Low(dx);
      if (year < kFirstDosYear || month < 1 || month > kMonths || day < 1 || day > kLongestMonth) {
        setAl(kDosRefused);
        return true;
      }
      dosDate = {year, month, day};
      setAl(0);
      return true;
    }
    case 0x2D: {  // set the time: checked, then taken without changing the clock
      const std::uint16_t cx = static_cast<std::uint16_t>(RegRead(UC_X86_REG_CX));
      const bool valid = High(cx) < kHoursADay && Low(cx) < kMinutesAnHour &&
                         High(dx) < kSecondsAMinute && Low(dx) < kHundredthsASecond;
      setAl(valid ? 0 : kDosRefused);
      return true;
    }
    case 0x51:
    case 0x62:  // the program's PSP
      RegWrite(UC_X86_REG_BX, kProgramSegment);
      return true;
    case 0x2C: {  // the time, from the BIOS tick count
      const ClockTime t = TimeOfDay();
      RegWrite(UC_X86_REG_CX, (std::uint32_t{t.hours} << 8) | t.minutes);
      RegWrite(UC_X86_REG_DX, (std::uint32_t{t.seconds} << 8) | t.hundredths);
      setAl(0);
      return true;
    }
    default:
      Fail(Ending::Fault, "INT 21h: unsupported DOS function " + Hex(ah, 2) + "h at " + at);
      return false;
  }
}

std::uint8_t Machine::State::DayOfWeek(unsigned year, unsigned month, unsigned day) {
  // Days from 1 March of year 0, the leap day last in its year.
  if (month < 3) {
    --year;
    month += kMonths;
  }
  const unsigned long days =
      365ul * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 + (day - 1);
  // 1 March of year 0 was a Wednesday.
  return static_cast<std::uint8_t>((days + 3) % 7);
}

void Machine::State::EraseEchoed(std::uint8_t colour) {
  for (std::uint8_t c : {kBackspace, std::uint8_t{' '}, kBackspace}) Teletype(c, colour);
}

bool Machine::State::EditConsoleLine(std::size_t room) {
  // Keys are taken while the line holds fewer than `room` characters; once
  // it holds `room`, every key but a backspace (the carriage return too)
  // only rings the bell, as on the reference PC.
  for (;;) {
    if (!KeyInBuffer()) {
      WaitInService();
      return false;
    }
    const std::uint8_t ch = Low(NextKey());
    TakeKey();
    if (ch == kBackspace) {
      if (!consoleLine.empty()) {
        consoleLine.pop_back();
        EraseEchoed(kDosLineEchoColour);
      }
      continue;
    }
    if (ch == 0) continue;  // an extended key
    if (consoleLine.size() >= room) {
      Teletype(kBell, kDosLineEchoColour);
      continue;
    }
    if (ch == kCarriageReturn) {
      Teletype(kCarriageReturn, kDosLineEchoColour);
      return true;
    }
    consoleLine.push_back(static_cast<char>(ch));
    Teletype(ch, kDosLineEchoColour);
  }
}

}  // namespace emupc
