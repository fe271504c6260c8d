// Shared ground for the layout engine's window tests: test dialog templates, dialog procedures
// that hand everything to the engine, a probe control that records every placement it is asked
// for and can settle elsewhere, and a recorder for what the frame's scroll bars receive.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "layout/dlg_layout.h"
#include "platform/pm/pm_api.h"
#include "tests/platform/pm/pm_test_fixture.h"

namespace layout_test {

// The test module and its dialog templates.
inline constexpr HMODULE kTestModule = 0x4C59;
// A client dialog of 150 x 125 dialog units without controls of its own.
inline constexpr ULONG kDlgClient = 300;
// A dialog that is its own frame (dialog border); the program has no menu, accelerator
// table or icon with this id.
inline constexpr ULONG kDlgOwnFrame = 301;
// An own-frame dialog whose id is the main window's: the program's menu, accelerator table
// and icon carry it.
inline constexpr ULONG kDlgOwnFrameMain = 256;

// The probe control class.
inline constexpr const char kProbeClass[] = "LayoutProbe";

// How a probe settles relative to what it is asked: position deviations apply to requests
// that move it, size deviations to requests that size it.
struct Deviation {
  LONG dx = 0, dy = 0, dcx = 0, dcy = 0;
};

// A probe child that the dialog procedure creates at WM_INITDLG before the engine records.
struct ChildSpec {
  LONG x, y, cx, cy;
};

// One WinSetWindowPos request as a probe received it (before it settled).
struct Request {
  HWND hwnd;
  ULONG fl;
  LONG x, y, cx, cy;
};

// A message one of the frame's scroll bars received.
struct BarMessage {
  USHORT id;  // FID_HORZSCROLL or FID_VERTSCROLL.
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
  bool operator==(const BarMessage&) const = default;
};

// What the test dialog procedures share with the test that runs them.
struct DialogContext {
  std::function<void(HWND)> onInitDlg;     // Runs at WM_INITDLG before the engine.
  RECTL rclAtInitDlg{};                    // The dialog's rectangle before the engine ran.
  std::vector<std::pair<ULONG, ULONG>> sizes;  // WM_SIZE mp1, mp2 as received, in order.
  std::vector<Request> requests;           // Every request to a probe, in order.
  std::map<HWND, Deviation> deviations;    // How each probe settles.
  std::vector<BarMessage> barMessages;     // What the frame's bars received.
  std::map<HWND, PFNWP> barProcs;          // Procedures the bar recorder subclassed.
};
DialogContext& Context();

// Client dialog procedure: the frame is the parent. Passes every message to the engine, then
// to the default dialog procedure, except WM_CLOSE and WM_DESTROY, which end with the engine.
MRESULT ClientDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Own-frame dialog procedure: the dialog is given as the frame too.
MRESULT OwnFrameDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

class LayoutTest : public pm::testing::PmTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh session on a screen of cx by cy: every window goes, the shell's suggestions
  // start again from the first.
  void Restart(LONG cx, LONG cy);

  // An invisible frame of size zero with the given creation flags, like the main frame.
  HWND CreateFrame(ULONG flCreateFlags, ULONG idResources = 0);
  // A zero-filled creation record of cb bytes from calloc, which the engine releases with free.
  static PLAYOUTRECORD NewRecord(size_t cb = sizeof(LAYOUTRECORD));
  // Loads a client dialog into the frame with probes created from `children` at WM_INITDLG.
  // Returns the dialog; `children` handles are appended to probes_ in creation order.
  HWND LoadClient(HWND hwndFrame, std::vector<ChildSpec> children, ULONG idDlg = kDlgClient,
                  HMODULE hmod = kTestModule, PLAYOUTRECORD pRecord = NewRecord());

  // Subclasses the frame's scroll bars so that what they receive is recorded.
  void RecordBars(HWND hwndFrame);
  // Sizes the frame so that its client area is cx by cy.
  void SizeClient(HWND hwndFrame, LONG cx, LONG cy);
  // The client rectangle for the frame's current size.
  static RECTL ClientRect(HWND hwndFrame);

  static SWP PosOf(HWND hwnd);
  static PLAYOUTRECORD RecordOf(HWND hwndDlg);
  // The table entries of a client dialog; fails the test when there is no table.
  static SWP* EntriesOf(HWND hwndDlg);
  // The dialog's immediate children in the order the enumeration gives them.
  static std::vector<HWND> EnumChildren(HWND hwnd);

  std::vector<HWND> probes_;
};

}  // namespace layout_test
