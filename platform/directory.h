#pragma once

#include <string>

namespace gascomp {

// A name in the current directory that equals `name` but for the case of
// its ASCII letters ("dcomp.dat" for "DCOMP.DAT"); empty when there is none.
std::string find_name_in_other_case(const char* name);

// What the name `name` stands for, links followed: nothing, a file, a
// directory, or something else (a device, a FIFO, a dangling link).
enum class EntryKind { none, file, directory, other };
EntryKind entry_kind(const char* name);

}  // namespace gascomp
