#!/usr/bin/env bash
# dosbox-grab.sh COMFILE OUT.RAW [--seconds N] [--cycles auto|N]
#
# Runs a .COM on the reference PC, DOSBox 0.74 (machine svga_s3, fixed
# cycles unless --cycles says otherwise; auto is DOSBox's default), under
# an X server of its own (Xvfb), lets it run for N seconds
# (default 3) after DOSBox has started it, takes DOSBox's screenshot and
# writes it as a 64768-byte raw picture: 256 DAC entries R, G, B (6 bits),
# then the 320x200 pixel indices.
#
# The screenshot is DOSBox's own capture (an indexed PNG of the displayed
# frame). DOSBox widens each 6-bit DAC value v to 8 bits as (v << 2) | (v >> 4),
# so v = byte >> 2; a palette byte not of that form, a picture that is not
# 320x200 with 8-bit indices (e.g. a text-mode screen), or no capture at all
# is an error and nothing is written.
#
# Keys: the generated mapper file binds nothing but the screenshot, to F12,
# so the key that takes it never reaches the emulated keyboard and the
# program sees no key at all: it is still waiting when the picture is taken.
#
# OUT.RAW is replaced only when it is a regular file that may be written or
# a symbolic link (or does not exist yet); a read-only file, a directory,
# device, FIFO or socket of that name is refused before anything runs. Its
# name is matched without regard to case, as the programs match it.
#
# Needs dosbox, Xvfb (package xvfb), xdotool and python3. Exit codes: 0 written;
# 1 the run or the capture failed, or OUT.RAW cannot be written; 64 usage
# error, or OUT.RAW is COMFILE itself.
set -euo pipefail

usage() {
  echo "usage: $0 COMFILE OUT.RAW [--seconds N] [--cycles auto|N]" >&2
  exit 64
}

[ $# -ge 2 ] || usage
com=$1
out=$2
shift 2
seconds=3
# Emulated speed: fixed by default, so that a run does the same work in the
# same emulated time on any host.
cycles="fixed 20000"
while [ $# -gt 0 ]; do
  case $1 in
    --seconds)
      [ $# -ge 2 ] || usage
      seconds=$2
      [[ $seconds =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
      shift 2 ;;
    --cycles)
      [ $# -ge 2 ] || usage
      [[ $2 =~ ^(auto|[0-9]+)$ ]] || usage
      if [ "$2" = auto ]; then cycles=auto; else cycles="fixed $2"; fi
      shift 2 ;;
    *) usage ;;
  esac
done

fail() {
  echo "dosbox-grab: $*" >&2
  exit 1
}

[ -f "$com" ] || fail "$com is not a regular file"
# The output's name is matched as the programs match it, without regard to
# case: the one file of its folder with that name in another case is the
# one replaced (and so compared with the program); several are refused.
match_output_case() {
  local folder base entry matches=() shown
  folder=$(dirname -- "$out")
  base=$(basename -- "$out")
  [ -d "$folder" ] || return 0
  shopt -s nocasematch nullglob dotglob
  for entry in "$folder"/*; do
    [[ ${entry##*/} == "$base" ]] && matches+=("${entry##*/}")
  done
  shopt -u nocasematch nullglob dotglob
  if [ ${#matches[@]} -gt 1 ]; then
    shown=$(printf '%s, ' "${matches[@]}")
    fail "cannot write $out: more than one file has this name in some mix of cases" \
      "(${shown%, }); nothing written"
  fi
  if [ ${#matches[@]} -eq 1 ] && [ "${matches[0]}" != "$base" ]; then
    case $out in
      */*) out="${out%/*}/${matches[0]}" ;;
      *) out=${matches[0]} ;;
    esac
  fi
}
match_output_case
# The output follows the programs' file rules: only a regular file (or a
# symbolic link, which is replaced, never written through) is replaced; a
# directory, device, FIFO or socket of that name is refused and stays as it
# is, as does the program itself.
# Whether the link $1, or a link it leads to, points into /proc, as the
# system's /dev/stdout, /dev/stderr and /dev/fd/N do: replacing one would
# take a process's open streams from every later program.
links_into_proc() {
  local hop=$1 next folder i
  for ((i = 0; i < 40; i++)); do
    next=$(readlink -- "$hop") || return 1
    [[ $next == /* ]] || next="$(dirname -- "$hop")/$next"
    folder=$(realpath -- "$(dirname -- "$next")" 2>/dev/null) || return 1
    [[ $folder == /proc || $folder == /proc/* ]] && return 0
    [ -L "$next" ] || return 1
    hop=$next
  done
  return 1
}
output_refusal() {
  if [ -L "$out" ] && links_into_proc "$out"; then
    echo "it is a link to a process's open stream (in /proc), not a file"
  elif [ -L "$out" ] || [ ! -e "$out" ]; then
    [ -d "$(dirname -- "$out")" ] || echo "its folder does not exist"
  elif [ -d "$out" ]; then echo "it is a directory, not a regular file"
  elif [ -p "$out" ]; then echo "it is a FIFO, not a regular file"
  elif [ -c "$out" ] || [ -b "$out" ]; then echo "it is a device, not a regular file"
  elif [ ! -f "$out" ]; then echo "it is not a regular file"
  elif (((8#$(stat -c %a -- "$out") & 0222) == 0)) || [ ! -w "$out" ]; then
    # No write permission for anyone (which root may write), or none for us.
    echo "the file is read-only"
  fi
}
if [ "$com" -ef "$out" ]; then
  echo "dosbox-grab: $out is the program $com itself; nothing written" >&2
  exit 64
fi
refusal=$(output_refusal)
[ -z "$refusal" ] || fail "cannot write $out: $refusal; nothing written"
for tool in dosbox Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# How long to wait for each step of DOSBox's start and capture.
readonly step_seconds=15

work=$(mktemp -d "${TMPDIR:-/tmp}/dosbox-grab.XXXXXX")
xvfb_pid=
dosbox_pid=
pause_pid=
cleanup() {
  local pid
  for pid in $pause_pid $dosbox_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# Sleeps in the background, so that a signal ends the wait at once.
pause() {
  sleep "$1" &
  pause_pid=$!
  wait "$pause_pid"
}

mkdir -p "$work/c" "$work/capture" "$work/home"
cp "$com" "$work/c/ENTRY.COM"

# hand_scrshot is DOSBox's name for the screenshot event; 293 is SDL's F12.
echo 'hand_scrshot "key 293"' >"$work/mapper.map"

cat >"$work/dosbox.conf" <<EOF
[sdl]
fullscreen=false
output=surface
autolock=false
usescancodes=false
mapperfile=$work/mapper.map
[dosbox]
machine=svga_s3
captures=$work/capture
memsize=16
[render]
frameskip=0
aspect=false
scaler=none
[cpu]
core=normal
cputype=auto
cycles=$cycles
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
[dos]
xms=true
ems=true
umb=true
keyboardlayout=none
[ipx]
ipx=false
[autoexec]
mount c "$work/c"
c:
ENTRY.COM
exit
EOF

# Xvfb picks a free display and writes its number to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for ((i = 0; i < step_seconds * 10; i++)); do
  [ -s "$work/display" ] && break
  pause 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

HOME="$work/home" SDL_AUDIODRIVER=dummy \
  dosbox -conf "$work/dosbox.conf" -noconsole >"$work/dosbox.log" 2>&1 &
dosbox_pid=$!

# The window title names the running program once DOSBox has started it.
window=
for ((i = 0; i < step_seconds * 10; i++)); do
  kill -0 "$dosbox_pid" 2>/dev/null || fail "DOSBox ended before the program waited for a key"
  window=$(xdotool search --name 'Program: +ENTRY' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  pause 0.1
done
[ -n "$window" ] || fail "DOSBox did not start the program"

pause "$seconds"
kill -0 "$dosbox_pid" 2>/dev/null || fail "the program ended before the screenshot"
xdotool windowfocus --sync "$window"
xdotool key F12

shot=
for ((i = 0; i < step_seconds * 10; i++)); do
  shot=$(find "$work/capture" -name '*.png' | head -n1)
  # DOSBox writes the file in one go; wait until it is complete (IEND).
  if [ -n "$shot" ] && tail -c 8 "$shot" | grep -q IEND; then break; fi
  shot=
  pause 0.1
done
[ -n "$shot" ] || fail "DOSBox made no screenshot"
kill -0 "$dosbox_pid" 2>/dev/null || fail "the program ended before the screenshot was taken"

python3 - "$shot" "$work/out.raw" <<'EOF' || fail "cannot convert the screenshot"
import struct, sys, zlib

def die(why):
    sys.exit("dosbox-grab: " + why)

data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    die("the screenshot is not a PNG")
pos, idat, plte, header = 8, b"", None, None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    pos += 12 + length
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"PLTE":
        plte = body
    elif kind == b"IDAT":
        idat += body
if header is None or plte is None:
    die("the screenshot has no header or no palette (not an indexed picture)")
width, height, depth, colour, _, _, interlace = header
if (width, height, depth, colour, interlace) != (320, 200, 8, 3, 0):
    die("the screenshot is %dx%d, %d-bit, colour type %d: not the 320x200 "
        "256-colour screen" % (width, height, depth, colour))

rows = zlib.decompress(idat)
stride = width
pixels = bytearray()
previous = bytearray(stride)
for y in range(height):
    kind = rows[y * (stride + 1)]
    line = bytearray(rows[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for x in range(stride):
        left = line[x - 1] if x else 0
        up = previous[x]
        corner = previous[x - 1] if x else 0
        if kind == 1:
            line[x] = (line[x] + left) & 255
        elif kind == 2:
            line[x] = (line[x] + up) & 255
        elif kind == 3:
            line[x] = (line[x] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            line[x] = (line[x] + pred) & 255
        elif kind != 0:
            die("unknown PNG row filter %d" % kind)
    pixels += line
    previous = line

palette = bytearray(plte[:768]) + bytearray(768 - min(len(plte), 768))
dac = bytearray()
for byte in palette:
    level = byte >> 2
    if (level << 2) | (level >> 4) != byte:
        die("palette byte %d is not a widened 6-bit DAC value" % byte)
    dac.append(level)
open(sys.argv[2], "wb").write(bytes(dac) + bytes(pixels))
EOF

# Beside the destination first, so the rename into place is atomic; the
# name is looked at again just before, and -T never moves into a directory.
staged="$(dirname -- "$out")/.dosbox-grab.$$.raw"
trap 'rm -f "$staged"; cleanup' EXIT
cp "$work/out.raw" "$staged" || fail "cannot write beside $out"
refusal=$(output_refusal)
[ -z "$refusal" ] || fail "cannot write $out: $refusal; nothing written"
# The new file keeps the read, write and execute rights of the one it
# replaces (never its set-ID or sticky bits).
if [ -f "$out" ] && [ ! -L "$out" ]; then
  chmod "$(printf %o $((8#$(stat -c %a -- "$out") & 0777)))" -- "$staged"
fi
mv -fT "$staged" "$out" || fail "cannot write $out"
