// The program's help library: it reads, holds panel 100 and an index, every panel is
// reachable from the index, and the program's help table leads both windows to panel 100.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "res/ids.h"
#include "tests/platform/help/help_test_support.h"

namespace pm::help::testing {
namespace {

// Checks the program's own help text, read from ZORIVA_HLP_SOURCE, against the reader and the ids
// the program uses. Two tests parse the bytes directly and look panels up by id. The third writes
// them to drive H: and goes the whole way through a help instance, a frame and its system
// commands. A source that cannot be opened comes back empty, which the reader refuses, so the
// parsing tests fail instead of passing on nothing.
std::string ReadSource() {
  std::ifstream in(ZORIVA_HLP_SOURCE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ZorivaHlpTest, ReadsWithPanel100AndAnIndexCoveringEveryPanel) {
  ParseResult r = ParseHelpLibrary(ReadSource());
  ASSERT_TRUE(r.library) << r.errorLine << ": " << r.error;
  ASSERT_NE(r.library->Find(IDP_GENERAL), nullptr);
  EXPECT_FALSE(r.library->index().empty());
  // A set, because several index terms may lead to the same panel.
  std::set<USHORT> indexed;
  for (const IndexEntry& e : r.library->index()) indexed.insert(e.panel);
  for (const Panel& p : r.library->panels()) EXPECT_TRUE(indexed.contains(p.id)) << "panel " << p.id;
}

TEST_F(HelpTest, TheProgramsHelpTableShowsPanel100InBothWindows) {
  dir_.Write("ZORIVA.HLP", ReadSource());
  HELPINIT init{};
  init.cb = sizeof init;
  // The high word 0xFFFF marks the value as a resource id in the low word, not a pointer. The
  // table's module stays 0 here, where the fixture names its test module.
  init.phtHelpTable = reinterpret_cast<PVOID>(static_cast<uintptr_t>(0xFFFF0000u | IDH_TABLE));
  init.pszHelpWindowTitle = const_cast<PSZ>("OS/2 File Browser");
  init.pszHelpLibraryName = const_cast<PSZ>("H:\\ZORIVA.HLP");
  HWND inst = WinCreateHelpInstance(0, &init);
  ASSERT_NE(inst, 0u) << init.ulReturnCode;
  for (USHORT id : {IDD_MAIN, IDD_ABOUT}) {
    ULONG flags = FCF_TITLEBAR;
    // The frame's id is what the help table is searched by, so each window is created with the id
    // it has in the program.
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "w", 0, 0, id, nullptr);
    ASSERT_TRUE(WinAssociateHelpInstance(inst, frame));
    WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPVOID);
    EXPECT_EQ(ViewState(inst)->page, PanelPage(IDP_GENERAL)) << id;
    // Leaving the index on show also means that the next round's check for the general panel
    // cannot pass on a page left from this one.
    WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPINDEX), MPVOID);
    EXPECT_EQ(ViewState(inst)->page.kind, Page::Kind::kIndex) << id;
    WinDestroyWindow(frame);
  }
}

}  // namespace
}  // namespace pm::help::testing

namespace pm::help::testing {
namespace {

TEST(ZorivaHlpTest, FindAndGoToHaveTheirOwnPanels) {
  ParseResult r = ParseHelpLibrary(ReadSource());
  ASSERT_TRUE(r.library) << r.errorLine << ": " << r.error;
  for (USHORT id : {IDP_FIND, IDP_GOTO}) {
    const Panel* panel = r.library->Find(id);
    ASSERT_NE(panel, nullptr) << id;
  }
}

}  // namespace
}  // namespace pm::help::testing
