// Inside the file layer: how its failures are worded, and path helpers its
// parts share. Not for the programs.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_errors.h"

namespace platform::detail {

inline constexpr std::string_view kRead = "read";
inline constexpr std::string_view kWrite = "write";
inline constexpr std::string_view kRemove = "remove";

// Fills `error` (when given) with the DOS number and the line
// "cannot VERB NAME[: DETAIL] (DOS error N, its name[; the host's words])".
// The host's words are added where DOS's own are vague.
void Fail(Error* error, int dos, std::string_view verb, const std::string& name,
          const std::string& detail = "", int hostErr = 0);

// Fail with the DOS number of an errno value.
void FailErrno(Error* error, std::string_view verb, const std::string& name, int err);

// Fail for a name that is a directory, device, FIFO or socket.
void FailNotRegular(Error* error, std::string_view verb, const std::string& path, mode_t mode);

// `dir`/`name`, or `name` alone when `dir` is the current directory.
std::string JoinPath(const std::string& dir, const std::string& name);

// "a, b, c".
std::string JoinNames(const std::vector<std::string>& names);

// Copies the DOS number of `error` to `dosError` when given.
inline void ToDosNumber(const Error& error, int* dosError) {
  if (dosError) *dosError = error.dos;
}

// Writes all bytes to `fd`; the errno value of a failure, or 0.
int WriteAll(int fd, const void* src, std::size_t count);

}  // namespace platform::detail
