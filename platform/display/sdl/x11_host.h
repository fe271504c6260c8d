// What the SDL screen needs to know of X11 directly: a filter for one harmless X error
// and whether a window manager runs. The X11 headers stay inside x11_host.cpp.
#pragma once

namespace pm::sdl {

// Installs, once, an X error handler under which no X error ends the program: BadWindow
// from X_SendEvent (SDL's wake-up event can race with a window being destroyed) is ignored,
// every other error is written to standard error in one line and the program goes on; and
// ends the process at once, with one line on standard error and exit code 1, when the
// connection to the X server is lost. Must run before SDL starts its video subsystem.
void InstallXErrorFilter();

// Whether a window manager announces itself on the X display (the _NET_SUPPORTING_WM_CHECK
// window). False without an X display.
bool WindowManagerRunning();

}  // namespace pm::sdl
