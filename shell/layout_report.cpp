// A layout report for scripted runs: the main frame's parts and the main dialog's controls
// as rectangles from the frame's top-left corner, written to the file ZORIVA_E2E_LAYOUT names.
#include "shell/layout_report.h"

#include <cstdio>
#include <cstdlib>

#include "res/ids.h"

namespace {

struct ReportedWindow {
  const char* pszName;  // The name a script looks the line up by.
  bool fFramePart;      // The id is a child of the frame, not of the dialog.
  ULONG id;             // The window's id under its parent.
};

constexpr ReportedWindow kReported[] = {
    {"titlebar", true, FID_TITLEBAR}, {"menu", true, FID_MENU},   {"filename", false, IDC_FILENAME},
    {"browse", false, IDC_BROWSE},    {"exit", false, IDC_EXIT},  {"crlf", false, IDC_CRLF},
    {"hex", false, IDC_HEX},          {"list", false, IDC_LIST},  {"fileinfo", false, IDC_FILEINFO},
};

// Writes one window's line; windows that do not exist are left out.
void WriteWindow(std::FILE* pFile, HWND hwndFrame, const SWP& frame, HWND hwnd, const char* pszName) {
  SWP swp{};
  if (hwnd == 0 || !WinQueryWindowPos(hwnd, &swp)) return;
  // The lower-left and upper-right corners, mapped into the frame, give the rectangle
  // whatever parents lie between.
  POINTL apt[2] = {{0, 0}, {swp.cx, swp.cy}};
  WinMapWindowPoints(hwnd, hwndFrame, apt, 2);
  std::fprintf(pFile, "%s %ld %ld %ld %ld\n", pszName, static_cast<long>(apt[0].x),
               static_cast<long>(frame.cy - apt[1].y), static_cast<long>(swp.cx), static_cast<long>(swp.cy));
}

}  // namespace

void WriteLayoutReport(HWND hwndFrame, HWND hwndDlg) {
  const char* pszPath = std::getenv("ZORIVA_E2E_LAYOUT");
  if (pszPath == nullptr || *pszPath == '\0' || hwndFrame == 0) return;
  SWP frame{};
  if (!WinQueryWindowPos(hwndFrame, &frame)) return;
  std::FILE* pFile = std::fopen(pszPath, "w");
  if (pFile == nullptr) return;
  std::fprintf(pFile, "frame %ld %ld\n", static_cast<long>(frame.cx), static_cast<long>(frame.cy));
  for (const ReportedWindow& w : kReported) {
    const HWND hwnd = WinWindowFromID(w.fFramePart ? hwndFrame : hwndDlg, w.id);
    WriteWindow(pFile, hwndFrame, frame, hwnd, w.pszName);
  }
  std::fclose(pFile);
}
