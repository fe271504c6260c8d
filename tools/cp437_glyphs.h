// Code page 437 as UTF-8: what each byte of a listing looks like on a terminal.
#pragma once

#include <string_view>

// The UTF-8 bytes of the character that byte b shows in code page 437: letters and
// box drawing above 0x7F, pictures for the control codes 0x01-0x1F and 0x7F, ASCII
// otherwise. Never empty, never holds a control code.
std::string_view Cp437Glyph(unsigned char b);
