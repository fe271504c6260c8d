// The viewer's own command-line options in the host's conventions (--help, --version),
// answered on standard output before any display or window exists.
#include "shell/host_options.h"

#include <cstdio>
#include <string_view>

#include "build_version.h"
#include "platform/dos/process_start.h"

namespace {

// Both codes are non-negative, which keeps them apart from the -1 that AppHostOptions returns when
// there is nothing to answer.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;

// Every environment variable the viewer reads, with what it changes; kept beside the
// usage so that a new one is documented where the user looks first.
constexpr char kUsage[] =
    "Usage: zoriva [FILE]\n"
    "       zoriva -- FILE\n"
    "       zoriva --help | --version\n"
    "OS/2 File Browser: a file viewer that lists FILE as numbered text lines (CR/LF)\n"
    "or as rows of 68 bytes, each line optionally with its bytes in hex.\n"
    "\n"
    "FILE is a host path (relative to the current folder) or a DOS name with a drive\n"
    "letter such as C:\\DOCS\\README.TXT; without it the file dialog chooses one. Put --\n"
    "before a name that starts with a dash. Further arguments are ignored.\n"
    "\n"
    "Options:\n"
    "  --help       show this text and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Environment:\n"
    "  ZORIVA_DISPLAY=headless  run on a virtual screen without any window (scripts, tests)\n"
    "  ZORIVA_SCALE=1|2         pixels per window-system pixel; unset: 2 from 144 dpi up\n"
    "  ZORIVA_E2E_LAYOUT=FILE   write the main window's control positions to FILE\n"
    "  ZORIVA_TRACE=FILE        append the times of every frame shown and of each Browse's\n"
    "                           end to FILE (for measuring)\n"
    "  ZORIVA_BROWSE_SLICE_ENTRIES=N  list at most N entries per step of a long Browse\n"
    "                           (tests)\n"
    "  HELP=DIR;DIR             folders searched for the help library before the\n"
    "                           current and the program's own folder\n"
    "  PATH                     where the editor E.EXE of the Edit command is found\n"
    "  DISPLAY, WAYLAND_DISPLAY the screen to open; without either the viewer does not start\n"
    "  SDL_VIDEODRIVER          the video driver SDL uses (unset: from the two above)\n"
    "\n"
    "Help: press F1 in the viewer, or choose Help. The help library ZORIVA.HLP lives in\n"
    "the program's folder (lib/zoriva below the installation prefix). See also the\n"
    "manual pages zoriva(1) and zoriva-list(1).\n";

// Writes the whole text to standard output; a failed write is the exit code 1.
int Answer(const std::string& text) {
  // Standard output may be buffered, so a full disk or closed pipe can go unnoticed here. The
  // flush on the next line forces the bytes out, and ferror still remembers a failure from the
  // write itself.
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kExitOk : kExitFailure;
}

}  // namespace

// Compares the first argument as a whole and with its case, so "--helpme", "-h" and "--" all give
// None, as does an option that follows a file name.
HostOption QueryHostOption(int argc, char* argv[]) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return HostOption::None;
  // The view makes the comparisons below compare characters; == on the bare pointers would compare
  // addresses.
  const std::string_view first = argv[1];
  if (first == "--help") return HostOption::Help;
  if (first == "--version") return HostOption::Version;
  return HostOption::None;
}

std::string HostUsageText() { return kUsage; }

std::string HostVersionText() {
  // The literals are joined at compile time, so ZORIVA_VERSION has to be a string literal.
  std::string text = "zoriva " ZORIVA_VERSION;
  const std::string_view build = ZORIVA_BUILD_ID;
  // With version V and build id B the line reads "zoriva V (build B)"; an empty id leaves out the
  // parentheses as well.
  if (!build.empty()) {
    text += " (build ";
    text += build;
    text += ')';
  }
  return text + "\n";
}

// Returns the exit code of an answered option, 0 or 1, or -1 when the first argument is no host
// option. In that case nothing has been written.
int AppHostOptions(int argc, char* argv[]) {
  switch (QueryHostOption(argc, argv)) {
    case HostOption::Help:
      return Answer(HostUsageText());
    case HostOption::Version:
      return Answer(HostVersionText());
    case HostOption::None:
      break;
  }
  return -1;
}
