// Marks on a time line for measuring the program from outside (the user's path from a key
// press to the screen): off unless ZORIVA_TRACE names a file.
#pragma once

// Appends "EVENT MICROSECONDS" (the real-time clock, the one `date +%s%6N` reads) to the file
// named by ZORIVA_TRACE, in one write to a file opened for appending, so that the screen's
// presents and the program's own marks share one time line and a reader sees each line at
// once. Without the variable, or when the file cannot be opened, it does nothing.
void PmTraceMark(const char* pszEvent);
