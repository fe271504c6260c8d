// The viewer's own command-line options in the host's conventions (--help, --version),
// answered on standard output before any display or window exists.
#pragma once

#include <string>

// What the first argument after the program path asks for; only that one counts, as for
// the start file, and anything else is a file name.
enum class HostOption { None, Help, Version };
HostOption QueryHostOption(int argc, char* argv[]);

// The usage text of --help and the version line of --version, each ending in a newline.
std::string HostUsageText();
std::string HostVersionText();
