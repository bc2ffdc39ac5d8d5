// How a name the user gives finds a file, as under DOS: without regard to
// case, in every folder of a path.
//
// The last part of a name (the file) matches every entry of its folder that
// differs from it only in case; when there are several (VELK.RAW and
// velk.raw), no operation guesses: each refuses, naming every match. A folder
// on the way is used as written when it exists; otherwise it matches the one
// folder that differs from it only in case (several: refused as well). A
// folder that matches nothing is DOS error 3, path not found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_errors.h"

namespace platform {

// The names of the entries that match `name` without regard to case, sorted,
// each with the folder it lies in (folders matched as above); empty when
// there is none. `dir` is where a relative name starts.
std::vector<std::string> MatchingNames(std::string_view name, const std::string& dir = ".");

// The path that `name` stands for: its folders and its file matched as above
// (an exact match of the file wins), or `name` itself when nothing matches.
// The operations of the file layer refuse a name with more than one match;
// this only names one of them.
std::string ResolveName(std::string_view name, const std::string& dir = ".");

// The one path that `name` stands for, for the operation `verb` ("read",
// "write"), or `name` with its folders matched when no file matches yet.
// False, with the error set, when several files or folders match, or when a
// folder on the way is missing (kPathNotFound) or cannot be looked at.
bool ResolveUnique(std::string_view name, std::string_view verb, std::string* path, Error* error);

}  // namespace platform
