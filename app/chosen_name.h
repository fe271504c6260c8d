// The current file in the case it was chosen in: szFileName is shown lower-cased, and on
// a host whose names differ by case that name may lead to another file than the one chosen.
#pragma once

#include "app/appdata.h"

// Keeps pszName as the chosen form of the current file; a name that does not fit the
// field (or null) leaves no chosen form, so the shown name is used as it stands.
void SetChosenName(PAPPDATA pApp, const char* pszName);

// The name to open, describe or edit: the chosen form when it names the same file as
// szFileName up to the case of the letters A to Z, else szFileName itself (the user can
// only reach szFileName through the shown name, which case alone separates from it).
const char* FileNameToOpen(const APPDATA* pApp);

// Lower-cases the letters A to Z in place; every other byte stays.
void LowerCaseName(char* pszName);
