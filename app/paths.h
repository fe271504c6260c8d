// The path rules that fill the application record at start-up: splitting a path,
// the program directory, the start file and its directory, the icon file's path.
#pragma once

#include "app/appdata.h"
#include "platform/os2_types.h"

// Divides path into drive ("C:" when the second character is a colon), directory (up
// to and including the last \ or /), base name and extension (from the last full
// stop after the last separator). Each output may be null, and otherwise must hold
// CCHMAXPATH characters; a piece longer than CCHMAXPATH - 1 characters (possible only
// for longer input) is cut to fit. A null or empty path gives four empty strings.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);

// Writes the drive and directory of programPath, without the trailing separator, into
// destination (CCHMAXPATH characters) and returns destination. A program path longer
// than CCHMAXPATH - 1 characters, or a null one, gives an empty directory: no true
// directory could be held, and an empty one means the root of the current drive.
char* QueryProgramDir(char* destination, const char* programPath);

// Upper-cases fileName (a-z only) in place, selects its drive and, when its
// directory is not empty, makes that the drive's current directory. Returns 0, or the
// error of the drive or directory call that failed; the drive stays selected when
// only the directory fails.
APIRET SetFileDirectory(char* fileName);

// Joins a directory and a file name with one backslash into destination (CCHMAXPATH
// characters). When the result would not fit, it is made as for an empty directory
// (a backslash and the name), which still names a file and never overflows.
void JoinDirectoryAndName(char* destination, const char* directory, const char* name);

// The start-file rules: no argument leaves szFileName empty; the first argument
// (further ones are ignored) is copied into szFileName and its directory made
// current. A drive with a relative directory ("D:X\README.TXT") is first written out
// from that drive's current directory, so that the name still names the file once the
// directory has moved. When that fails, or the argument is longer than CCHMAXPATH - 1 characters
// and cannot be held at all, szFileName becomes szProgDir joined with "~Open file".
// szProgDir must be set before.
void ApplyStartFileRules(PAPPDATA pApp, int argc, char* argv[]);

// Sets szIconFile to szProgDir joined with "MIRDO.ICO".
void SetIconFilePath(PAPPDATA pApp);
