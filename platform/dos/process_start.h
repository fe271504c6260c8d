// The program's entry as the platform's start code calls it: the real process entry
// converts the host's arguments into DOS form and then runs AppMain.
#pragma once

// Defined by the program. argv[0] is the program file's fully qualified DOS name;
// argv[1], when given, is the start file (a DOS name, or the argument as typed when
// it could not be converted). Returns the process exit code.
int AppMain(int argc, char* argv[]);
