// The direct X11 calls of the SDL screen. Xlib's handlers are plain C functions without
// context, so whether they are installed is kept in a static: X forces this.
#include "platform/display/sdl/x11_host.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>

namespace pm::sdl {

namespace {

bool g_installed = false;  // The handlers are in place.

// An X error is the answer to one request that failed (a property too large, a window
// already gone); the connection and every other window are still good. Xlib's default
// handler would call exit() for it, and exit's clean-up then waits on the server for ever,
// so every error is written to standard error and the program goes on.
int LogXError(Display* display, XErrorEvent* error) {
  // SDL's wake-up event can race with a window being destroyed: expected, not worth a line.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "zoriva: X error ignored: %s (request %d.%d)\n", text, error->request_code,
               error->minor_code);
  return 0;
}

// The X server went away. Xlib's own handler calls exit(), whose clean-up destroys the host
// windows over the dead connection, and SDL then waits for replies that never come, spinning
// for ever. The viewer writes no files, so ending at once loses nothing.
int ConnectionLost(Display* /*display*/) {
  static const char kLine[] = "zoriva: the connection to the display was lost\n";
  ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  (void)written;
  _exit(1);
}

}  // namespace

void InstallXErrorFilter() {
  if (g_installed) return;
  g_installed = true;
  XSetErrorHandler(LogXError);
  XSetIOErrorHandler(ConnectionLost);
}

bool WindowManagerRunning() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  bool running = false;
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                           &after, &data) == Success) {
      running = type == XA_WINDOW && items == 1;
      if (data != nullptr) XFree(data);
    }
  }
  XCloseDisplay(display);
  return running;
}

}  // namespace pm::sdl
