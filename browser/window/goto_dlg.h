// The Go to dialog: a small modal dialog that takes a line number (text mode) or a byte
// offset (record mode) and moves the list's cursor there, computed, never searched.
#pragma once

#include "app/appdata.h"
#include "platform/pm/pm_api.h"

// Runs the Go to dialog over the main dialog hwndMain; returns when it is closed.
void ShowGoToDlg(HWND hwndMain, PAPPDATA pApp);
