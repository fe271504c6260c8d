// The two direct X11 calls of the SDL screen. Xlib's handler is a plain C function without
// context, so the replaced handler is kept in a static: X forces this, nothing else does.
#include "platform/display/sdl/x11_host.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace pm::sdl {

namespace {

XErrorHandler g_previousHandler = nullptr;  // Xlib's handler before ours; gets every other error.
bool g_installed = false;                   // The filter is in place.

int FilterXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return g_previousHandler != nullptr ? g_previousHandler(display, error) : 0;
}

}  // namespace

void InstallXErrorFilter() {
  if (g_installed) return;
  g_installed = true;
  g_previousHandler = XSetErrorHandler(FilterXError);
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
