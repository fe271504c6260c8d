// File names in zoriva-list's messages, quoted the way a POSIX shell reads them back:
// no control byte of a name reaches the terminal, a pipe or a log as it is.
#pragma once

#include <string>
#include <string_view>

// Returns the name unchanged when it holds only characters a shell takes literally,
// else in single quotes; a quote inside becomes '\'' and every run of control bytes
// (C0, DEL, C1 characters in UTF-8 and stray bytes 0x80..0x9F) becomes a $'...' part with C
// escapes (\n, \t, \033, ...). Pasting the result into a shell gives the name back.
std::string ShellQuoteName(std::string_view name);
