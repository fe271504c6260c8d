// Marks on a time line for measuring the viewer from outside: off unless ZORIVA_TRACE names
// a file, which the screen also appends its presents to.
#pragma once

// Appends "EVENT MICROSECONDS" (real-time clock) to the file named by ZORIVA_TRACE in one
// write; does nothing without the variable or when the file cannot be opened. Called at
// rare moments only (the end of a Browse), so the file is opened for each mark.
void TraceMark(const char* pszEvent);
