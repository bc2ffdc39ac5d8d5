// The DOS-style file services every program uses, in one include.
//
// The programs ask for names (VELK.RAW, entry.com, sub/velk.raw) that are
// matched case-insensitively as under DOS (name_matching.h); only regular
// files are read, written or removed (file_reading.h); outputs are replaced
// whole, never written in place (file_replacement.h); an output is never one
// of the inputs (same_file.h). Failures carry DOS error numbers from DOS's
// own table (dos_errors.h).
#pragma once

#include "platform/dos_errors.h"
#include "platform/file_reading.h"
#include "platform/file_replacement.h"
#include "platform/name_matching.h"
#include "platform/same_file.h"
