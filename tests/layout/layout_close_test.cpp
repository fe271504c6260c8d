// Ending dialogs: WM_CLOSE dismisses with DID_CANCEL and destroys the frame; WM_DESTROY
// releases the table, then the creation record, and forgets the record.
#include <malloc.h>

#include <cstdlib>

#include "tests/layout/layout_test_support.h"

namespace layout_test {
namespace {

constexpr ULONG kPlainFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_NOBYTEALIGN;

// Bytes in use on the heap, small and mapped blocks alike.
size_t HeapInUse() {
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

// Whether the heap statistics follow allocations; under a memory checker that replaces the
// allocator they do not, and the checker itself then reports what is not released.
bool HeapStatisticsWork() {
  const size_t before = HeapInUse();
  void* p = std::malloc(64 * 1024);
  const bool fWork = p != nullptr && HeapInUse() >= before + 64 * 1024;
  std::free(p);
  return fWork;
}

TEST_F(LayoutTest, WmDestroyReleasesTableThenRecordAndForgetsIt) {
  if (!HeapStatisticsWork()) GTEST_SKIP() << "heap statistics unavailable";
  // Blocks far larger than anything else freed meanwhile, so that their release shows.
  constexpr size_t kRecordSize = 48 * 1024;
  constexpr size_t kTableSize = 96 * 1024;
  struct Case {
    const char* what;
    bool fRecord;
    bool fTable;
  } const cases[] = {
      {"no record", false, false},
      {"record without table", true, false},
      {"record and table", true, true},
  };
  ASSERT_TRUE(WinRegisterClass(hab_, pm::testing::kRecorderClass, pm::testing::RecorderProc, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, pm::testing::kRecorderClass, "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1,
                                nullptr, nullptr);
    ASSERT_NE(hwnd, 0u);
    size_t expectedRelease = 0;
    if (c.fRecord) {
      PLAYOUTRECORD pRecord = NewRecord(kRecordSize);
      expectedRelease += kRecordSize;
      if (c.fTable) {
        pRecord->pLayout = static_cast<LayoutTable*>(std::calloc(1, kTableSize));
        expectedRelease += kTableSize;
      }
      WinSetWindowPtr(hwnd, QWL_USER, pRecord);
    }
    const size_t before = HeapInUse();
    DlgLayoutProc(hwnd, hwnd, WM_DESTROY, MPVOID, MPVOID);
    const size_t after = HeapInUse();
    EXPECT_EQ(WinQueryWindowPtr(hwnd, QWL_USER), nullptr);
    EXPECT_GE(before - after, expectedRelease);
    EXPECT_LT(before - after, expectedRelease + 1024) << "only the record and the table are released";
    // A second WM_DESTROY finds nothing to release.
    DlgLayoutProc(hwnd, hwnd, WM_DESTROY, MPVOID, MPVOID);
    EXPECT_EQ(HeapInUse(), after);
    WinDestroyWindow(hwnd);
  }
}

TEST_F(LayoutTest, DestroyingTheFrameReleasesTheClientDialogsRecord) {
  if (!HeapStatisticsWork()) GTEST_SKIP() << "heap statistics unavailable";
  constexpr size_t kRecordSize = 64 * 1024;
  HWND hwndFrame = CreateFrame(kPlainFrame);
  HWND hwndDlg = LoadClient(hwndFrame, {{10, 10, 40, 20}}, kDlgClient, kTestModule, NewRecord(kRecordSize));
  ASSERT_NE(RecordOf(hwndDlg), nullptr);
  const size_t before = HeapInUse();
  WinDestroyWindow(hwndFrame);
  EXPECT_FALSE(WinIsWindow(hab_, hwndDlg));
  // The record's 64 KiB come back, less the few bytes the window system may take meanwhile
  // (a block of its message queue, say); a heap that grew must not read as a huge release.
  const long released = static_cast<long>(before) - static_cast<long>(HeapInUse());
  EXPECT_GE(released, static_cast<long>(kRecordSize) - 1024);
}

TEST_F(LayoutTest, WmCloseEndsAModalOwnFrameDialogWithCancel) {
  struct Case {
    const char* what;
    bool fRecord;
  } const cases[] = {{"without record", false}, {"with record", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwndDlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, OwnFrameDlgProc, kTestModule, kDlgOwnFrame,
                              c.fRecord ? NewRecord() : nullptr);
    ASSERT_NE(hwndDlg, 0u);
    ASSERT_TRUE(WinPostMsg(hwndDlg, WM_CLOSE, MPVOID, MPVOID));
    EXPECT_EQ(WinProcessDlg(hwndDlg), DID_CANCEL);
    EXPECT_FALSE(WinIsWindow(hab_, hwndDlg));
  }
}

TEST_F(LayoutTest, WmCloseToAClientDialogDestroysItsFrame) {
  HWND hwndFrame = CreateFrame(kPlainFrame);
  HWND hwndDlg = LoadClient(hwndFrame, {{10, 10, 40, 20}});
  ASSERT_NE(hwndDlg, 0u);
  WinSendMsg(hwndDlg, WM_CLOSE, MPVOID, MPVOID);
  EXPECT_FALSE(WinIsWindow(hab_, hwndFrame));
  EXPECT_FALSE(WinIsWindow(hab_, hwndDlg));
}

}  // namespace
}  // namespace layout_test
