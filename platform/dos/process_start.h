// The program's entry as the platform's start code calls it: the real process entry
// converts the host's arguments into DOS form and then runs AppMain.
#pragma once

// Defined by the program. argv[0] is the program file's fully qualified DOS name;
// argv[1], when given, is the start file (a DOS name, or the argument as typed when
// it could not be converted). Returns the process exit code.
int AppMain(int argc, char* argv[]);

// Defined by the program. Sees the host's arguments as typed, before any start step (so
// before a display is chosen or opened) and before they are put in DOS form, to answer
// the host's own options such as --help. Returns a negative number to go on to the start
// step and AppMain, or the exit code that ends the process at once.
int AppHostOptions(int argc, char* argv[]);

namespace zoriva::dos {

// A step the start code runs before AppMain, such as the screen entry that chooses the
// display. It returns a negative number to go on, or the exit code that ends the process
// before the program starts.
using StartStep = int (*)();

// Sets the step (a later call replaces it); meant for a static initializer of an object
// linked into the executable. The start code reads it with QueryStartStep.
void SetStartStep(StartStep step);
StartStep QueryStartStep();

}  // namespace zoriva::dos
