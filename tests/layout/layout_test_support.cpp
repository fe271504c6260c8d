// The layout tests' shared ground: test templates registered as their own module, the test
// dialog procedures, the probe control and the scroll bar recorder.
#include "tests/layout/layout_test_support.h"

#include <cstdlib>

#include "platform/pm/core/resource_types.h"
#include "res/resources.h"

namespace layout_test {
namespace {

constexpr ULONG kDialogStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS;
constexpr ULONG kOwnFrameStyle = WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER;

// The tests count on 150 x 125 dialog units loading as 300 x 250 pixels, two pixels per unit each
// way, so another size here breaks their expected values.
const DlgTemplate kDialogs[] = {
    {kDlgClient, 437, {WC_FRAME, kDlgClient, "Client", kDialogStyle, 0, 0, 150, 125, nullptr, 0, FCF_NOBYTEALIGN},
     nullptr, 0},
    {kDlgOwnFrame, 437,
     {WC_FRAME, kDlgOwnFrame, "Own frame", kOwnFrameStyle, 0, 0, 100, 60, nullptr, 0,
      FCF_DLGBORDER | FCF_NOBYTEALIGN},
     nullptr, 0},
    {kDlgOwnFrameMain, 437,
     {WC_FRAME, kDlgOwnFrameMain, "Own frame with menu", kOwnFrameStyle, 0, 0, 100, 60, nullptr, 0,
      FCF_DLGBORDER | FCF_NOBYTEALIGN},
     nullptr, 0},
};

const ResourceModule kModule = {kDialogs, std::size(kDialogs), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0};

// The probe: records each request in WM_ADJUSTWINDOWPOS and settles by its deviation.
MRESULT ProbeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_ADJUSTWINDOWPOS) {
    auto* pswp = static_cast<SWP*>(PVOIDFROMMP(mp1));
    DialogContext& ctx = Context();
    // Recorded before the deviation is added, so a test sees what was asked, not where the probe
    // settled. Requests with SWP_NOADJUST skip this message and leave no record.
    ctx.requests.push_back(Request{hwnd, pswp->fl, pswp->x, pswp->y, pswp->cx, pswp->cy});
    // A probe without an entry gets a zero deviation and settles where it was asked to. With dy =
    // -2, a request for y = 30 settles at 28, and a second one for 32 settles at 30.
    const Deviation d = ctx.deviations[hwnd];
    if ((pswp->fl & SWP_MOVE) != 0) {
      pswp->x += d.dx;
      pswp->y += d.dy;
    }
    if ((pswp->fl & SWP_SIZE) != 0) {
      pswp->cx += d.dcx;
      pswp->cy += d.dcy;
    }
    return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT BarRecorderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  DialogContext& ctx = Context();
  if (msg == SBM_SETSCROLLBAR || msg == SBM_SETPOS || msg == SBM_SETTHUMBSIZE) {
    ctx.barMessages.push_back(
        BarMessage{WinQueryWindowUShort(hwnd, QWS_ID), msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
  }
  // The lookup throws for a bar that has no stored procedure, so only RecordBars may install this
  // one.
  return ctx.barProcs.at(hwnd)(hwnd, msg, mp1, mp2);
}

// The common part of both dialog procedures.
MRESULT DialogProc(HWND hwndFrame, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  DialogContext& ctx = Context();
  switch (msg) {
    case WM_INITDLG:
      WinQueryWindowRect(hwnd, &ctx.rclAtInitDlg);
      // Children created here exist before the engine sees WM_INITDLG below, which is how they get
      // into its table.
      if (ctx.onInitDlg) ctx.onInitDlg(hwnd);
      break;
    case WM_SIZE:
      ctx.sizes.emplace_back(LONGFROMMP(mp1), LONGFROMMP(mp2));
      break;
    case WM_CLOSE:
    case WM_DESTROY:
      // The engine ends and releases the dialog; nothing of it is used afterwards.
      DlgLayoutProc(hwndFrame, hwnd, msg, mp1, mp2);
      return MRFROMLONG(0);
    default:
      break;
  }
  // The engine's result is dropped; the sender gets that of the default procedure.
  DlgLayoutProc(hwndFrame, hwnd, msg, mp1, mp2);
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace

DialogContext& Context() {
  static DialogContext context;
  return context;
}

MRESULT ClientDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return DialogProc(WinQueryWindow(hwnd, QW_PARENT), hwnd, msg, mp1, mp2);
}

MRESULT OwnFrameDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return DialogProc(hwnd, hwnd, msg, mp1, mp2);
}

void LayoutTest::SetUp() {
  PmTest::SetUp();
  Context() = DialogContext{};
  ASSERT_TRUE(PmRegisterModuleResources(kTestModule, &kModule));
  ASSERT_TRUE(WinRegisterClass(hab_, kProbeClass, ProbeProc, 0, 0));
}

// The context is cleared last, because window procedures that run during the base teardown still
// use it, barProcs above all.
void LayoutTest::TearDown() {
  PmTest::TearDown();
  Context() = DialogContext{};
}

// The old handles in probes_ are dropped with their session. A failed ASSERT leaves only this
// function, so the calling test runs on.
void LayoutTest::Restart(LONG cx, LONG cy) {
  PmTest::TearDown();
  Context() = DialogContext{};
  probes_.clear();
  display_ = &pm::headless::InstallHeadlessDisplay(cx, cy);
  hab_ = WinInitialize(0);
  ASSERT_NE(hab_, 0u);
  hmq_ = WinCreateMsgQueue(hab_, 0);
  ASSERT_NE(hmq_, 0u);
  RegisterZorivaResources();
  ASSERT_TRUE(WinRegisterClass(hab_, kProbeClass, ProbeProc, 0, 0));
}

HWND LayoutTest::CreateFrame(ULONG flCreateFlags, ULONG idResources) {
  // idResources serves both as the frame's resource id and, in the call below, as its window id.
  FRAMECDATA fcd{sizeof(FRAMECDATA), flCreateFlags, 0, static_cast<USHORT>(idResources)};
  HWND hwnd = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Layout test", 0, 0, 0, 0, 0, 0, HWND_TOP,
                              idResources, &fcd, nullptr);
  EXPECT_NE(hwnd, 0u);
  return hwnd;
}

PLAYOUTRECORD LayoutTest::NewRecord(size_t cb) {
  auto* pRecord = static_cast<PLAYOUTRECORD>(std::calloc(1, cb));
  return pRecord;
}

HWND LayoutTest::LoadClient(HWND hwndFrame, std::vector<ChildSpec> children, ULONG idDlg, HMODULE hmod,
                            PLAYOUTRECORD pRecord) {
  // The list is copied into the callback. Ids count up from 1, and HWND_BOTTOM puts each probe
  // behind the earlier ones, so z-order from the top matches the order in probes_.
  Context().onInitDlg = [this, children](HWND hwndDlg) {
    ULONG id = 1;
    for (const ChildSpec& c : children) {
      HWND h = WinCreateWindow(hwndDlg, kProbeClass, "", WS_VISIBLE, c.x, c.y, c.cx, c.cy, hwndDlg, HWND_BOTTOM,
                               id++, nullptr, nullptr);
      EXPECT_NE(h, 0u);
      probes_.push_back(h);
    }
  };
  HWND hwndDlg = WinLoadDlg(hwndFrame, hwndFrame, ClientDlgProc, hmod, idDlg, pRecord);
  // WM_INITDLG has been handled by now. A callback left in place would add these probes to the
  // next dialog loaded as well.
  Context().onInitDlg = nullptr;
  EXPECT_NE(hwndDlg, 0u);
  return hwndDlg;
}

// Call this once per frame: a second call would store BarRecorderProc as its own predecessor, and
// it would then call itself without end. A missing bar is skipped.
void LayoutTest::RecordBars(HWND hwndFrame) {
  for (USHORT id : {FID_HORZSCROLL, FID_VERTSCROLL}) {
    HWND hwndBar = WinWindowFromID(hwndFrame, id);
    if (hwndBar != 0) {
      Context().barProcs[hwndBar] = WinSubclassWindow(hwndBar, BarRecorderProc);
    }
  }
}

void LayoutTest::SizeClient(HWND hwndFrame, LONG cx, LONG cy) {
  RECTL rcl{0, 0, cx, cy};
  // FALSE turns the wanted client rectangle into the frame rectangle around it. Its origin may
  // become negative, so only the differences are used.
  ASSERT_TRUE(WinCalcFrameRect(hwndFrame, &rcl, FALSE));
  ASSERT_TRUE(WinSetWindowPos(hwndFrame, 0, 0, 0, rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom, SWP_SIZE));
}

// The result is relative to the frame's lower left corner, so xLeft and yBottom are border
// offsets. With xLeft = 4, a client area 296 wide has xRight = 300.
RECTL LayoutTest::ClientRect(HWND hwndFrame) {
  RECTL rcl{};
  WinQueryWindowRect(hwndFrame, &rcl);
  WinCalcFrameRect(hwndFrame, &rcl, TRUE);
  return rcl;
}

SWP LayoutTest::PosOf(HWND hwnd) {
  SWP swp{};
  EXPECT_TRUE(WinQueryWindowPos(hwnd, &swp));
  return swp;
}

PLAYOUTRECORD LayoutTest::RecordOf(HWND hwndDlg) {
  return static_cast<PLAYOUTRECORD>(WinQueryWindowPtr(hwndDlg, QWL_USER));
}

// Entry 0 describes the dialog itself; the children follow up to an entry whose hwnd is 0. The
// pointer leads into the engine's own table, so writing through it changes later layouts.
SWP* LayoutTest::EntriesOf(HWND hwndDlg) {
  PLAYOUTRECORD pRecord = RecordOf(hwndDlg);
  if (pRecord == nullptr || pRecord->pLayout == nullptr) {
    ADD_FAILURE() << "dialog " << hwndDlg << " has no layout table";
    return nullptr;
  }
  return LayoutEntries(pRecord->pLayout);
}

std::vector<HWND> LayoutTest::EnumChildren(HWND hwnd) {
  std::vector<HWND> out;
  HENUM henum = WinBeginEnumWindows(hwnd);
  for (HWND h = WinGetNextWindow(henum); h != 0; h = WinGetNextWindow(henum)) out.push_back(h);
  WinEndEnumWindows(henum);
  return out;
}

}  // namespace layout_test
