// The clock chip and its CMOS memory (ports 70h, the index, and 71h, the
// data), as the reference PC has them: the time from the BIOS tick count in
// BCD, never in an update; the date; status registers A-D; the floppy and memory
// bytes. A register it does not hold is refused by name.
#include "emupc/pc_state.h"

namespace emupc {

namespace {

constexpr std::uint8_t kIndexMask = 0x7F;  // bit 7 masks the NMI

}  // namespace

bool IsCmosPort(std::uint16_t port) { return port == 0x70 || port == 0x71; }

bool Machine::State::CmosOut(std::uint16_t port, std::uint8_t value) {
  if (port == 0x70) {
    cmosIndex = value & kIndexMask;
    return true;
  }
  Fail(Ending::Fault, "OUT to the CMOS register " + Hex(cmosIndex, 2) +
                          "h (port 0071h), whose writes are not emulated, at " + WhereIo());
  return false;
}

bool Machine::State::CmosIn(std::uint16_t port, std::uint8_t* value) {
  if (port == 0x70) {
    *value = 0xFF;
    return true;
  }
  const ClockTime t = TimeOfDay();
  switch (cmosIndex) {
    case 0x00:
      *value = Bcd(t.seconds);
      return true;
    case 0x02:
      *value = Bcd(t.minutes);
      return true;
    case 0x04:
      *value = Bcd(t.hours);
      return true;
    case 0x06:  // the day of the week, 1 = Sunday
      *value = Bcd(static_cast<std::uint8_t>(
          DayOfWeek(kClockDate.century * 100u + kClockDate.year, kClockDate.month, kClockDate.day) +
          1));
      return true;
    case 0x07:
      *value = Bcd(kClockDate.day);
      return true;
    case 0x08:
      *value = Bcd(kClockDate.month);
      return true;
    case 0x09:
      *value = Bcd(kClockDate.year);
      return true;
    case 0x32:
      *value = Bcd(kClockDate.century);
      return true;
    case 0x0A:  // 32768 Hz time base, 1024 Hz rate; no update in progress
      *value = 0x26;
      return true;
    case 0x0B:  // 24-hour BCD clock, no interrupts
      *value = 0x02;
      return true;
    case 0x0C:
      *value = 0x00;
      return true;
    case 0x0D:  // the battery is good
      *value = 0x80;
      return true;
    case 0x10:  // no floppy drives
      *value = 0x00;
      return true;
    case 0x14:  // equipment: a VGA, an FPU, the display
      *value = 0x26;
      return true;
    case 0x15:  // base memory, 640 KB (0280h)
      *value = 0x80;
      return true;
    case 0x16:
      *value = 0x02;
      return true;
    default:
      Fail(Ending::Fault, "IN from the CMOS register " + Hex(cmosIndex, 2) +
                              "h (port 0071h), which is not emulated, at " + WhereIo());
      return false;
  }
}

}  // namespace emupc
