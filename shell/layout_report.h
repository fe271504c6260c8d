// A layout report for scripted runs: where the main frame's parts and the main dialog's
// controls stand on the screen, so that a test can click them without guessing pixels.
#pragma once

#include "platform/pm/pm_api.h"

// When the environment variable ZORIVA_E2E_LAYOUT names a file, writes to it one line per
// window: "frame CX CY" first, then "NAME X Y CX CY" with X, Y the top-left corner in
// window-system units measured from the top-left corner of the frame. A host screen may
// draw each unit as several pixels; the reader divides the host window's width by CX.
// Does nothing when the variable is unset; a file that cannot be written is skipped quietly,
// as the report is never needed to view a file.
void WriteLayoutReport(HWND hwndFrame, HWND hwndDlg);
