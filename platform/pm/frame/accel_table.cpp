// Accelerator tables live in the anchor block by handle; frames (or the queue, with
// no frame) have one each. Translation rewrites the queue message into a command.
#include "platform/pm/frame/accel_table.h"

#include <map>
#include <vector>

#include "platform/pm/controls/control_common.h"
#include "platform/pm/core/resource_types.h"
#include "platform/pm/core/window_table.h"

namespace pm {
namespace {

// The modifier bits of an entry and of a keystroke share the same values.
constexpr USHORT kModifiers = AF_SHIFT | AF_CONTROL | AF_ALT;
static_assert(AF_SHIFT == KC_SHIFT && AF_CONTROL == KC_CTRL && AF_ALT == KC_ALT);

bool KeyMatches(const ACCEL& a, USHORT fsKC, USHORT ch, USHORT vk, UCHAR scan) {
  if ((a.fs & AF_VIRTUALKEY) != 0) return (fsKC & KC_VIRTUALKEY) != 0 && vk == a.key;
  if ((a.fs & AF_SCANCODE) != 0) return (fsKC & KC_SCANCODE) != 0 && scan == a.key;
  // Character entries; AF_CHAR is the default kind.
  if ((fsKC & KC_CHAR) == 0 || ch == 0) return false;
  if (ch < 256 && a.key < 256) {
    return FoldCase(static_cast<unsigned char>(ch)) == FoldCase(static_cast<unsigned char>(a.key));
  }
  return ch == a.key;
}

bool ModifiersMatch(const ACCEL& a, USHORT fsKC) {
  USHORT want = a.fs & kModifiers;
  USHORT have = fsKC & kModifiers;
  const bool charEntry = (a.fs & (AF_VIRTUALKEY | AF_SCANCODE)) == 0;
  if (charEntry && (a.fs & AF_SHIFT) == 0) have &= ~AF_SHIFT;
  return want == have;
}

// The accelerator tables of an anchor block, and which frame uses which.
struct AccelTables final : AnchorPart {
  void WindowRemoved(HWND hwnd) override { frameAccel.erase(hwnd); }

  std::map<HACCEL, std::vector<ACCEL>> tables;  // Loaded tables by handle.
  std::map<HWND, HACCEL> frameAccel;            // WinSetAccelTable with a frame.
  HACCEL queueAccel = 0;                        // WinSetAccelTable with no frame.
};

// The tables of the current anchor block; null outside WinInitialize..WinTerminate.
AccelTables* Accels() {
  AnchorBlock* ab = Anchor();
  return ab == nullptr ? nullptr : &PartOf<AccelTables>(*ab);
}

const std::vector<ACCEL>* TableOf(HACCEL haccel) {
  AccelTables* ab = Accels();
  if (ab == nullptr) return nullptr;
  auto it = ab->tables.find(haccel);
  return it == ab->tables.end() ? nullptr : &it->second;
}

}  // namespace

const ACCEL* MatchAccel(std::span<const ACCEL> table, USHORT fsKC, USHORT ch, USHORT vk, UCHAR scan) {
  if ((fsKC & KC_KEYUP) != 0) return nullptr;
  for (const ACCEL& a : table) {
    if (KeyMatches(a, fsKC, ch, vk, scan) && ModifiersMatch(a, fsKC)) return &a;
  }
  return nullptr;
}

}  // namespace pm

using namespace pm;

HACCEL WinLoadAccelTable(HAB /*hab*/, HMODULE hmod, ULONG idAccelTable) {
  AccelTables* ab = Accels();
  const AccelTableTemplate* t = PmFindAccelTable(hmod, idAccelTable);
  if (ab == nullptr || t == nullptr) return NULLHANDLE;
  const HACCEL haccel = Table().NextHandle();
  ab->tables[haccel].assign(t->pAccels, t->pAccels + t->cAccels);
  return haccel;
}

BOOL WinSetAccelTable(HAB /*hab*/, HACCEL haccel, HWND hwndFrame) {
  AccelTables* ab = Accels();
  if (ab == nullptr) return FALSE;
  if (haccel != NULLHANDLE && TableOf(haccel) == nullptr) return FALSE;
  if (hwndFrame == NULLHANDLE) {
    ab->queueAccel = haccel;
    return TRUE;
  }
  if (Find(hwndFrame) == nullptr) return FALSE;
  if (haccel == NULLHANDLE) {
    ab->frameAccel.erase(hwndFrame);
  } else {
    ab->frameAccel[hwndFrame] = haccel;
  }
  return TRUE;
}

HACCEL WinQueryAccelTable(HAB /*hab*/, HWND hwndFrame) {
  AccelTables* ab = Accels();
  if (ab == nullptr) return NULLHANDLE;
  if (hwndFrame == NULLHANDLE) return ab->queueAccel;
  // A destroyed frame has no table, even if its entry was not removed.
  if (Find(hwndFrame) == nullptr) return NULLHANDLE;
  auto it = ab->frameAccel.find(hwndFrame);
  return it == ab->frameAccel.end() ? NULLHANDLE : it->second;
}

BOOL WinDestroyAccelTable(HACCEL haccel) {
  AccelTables* ab = Accels();
  if (ab == nullptr || ab->tables.erase(haccel) == 0) return FALSE;
  // No frame keeps a handle that names nothing.
  std::erase_if(ab->frameAccel, [haccel](const auto& entry) { return entry.second == haccel; });
  if (ab->queueAccel == haccel) ab->queueAccel = NULLHANDLE;
  return TRUE;
}

BOOL WinTranslateAccel(HAB hab, HWND hwnd, HACCEL haccel, PQMSG pqmsg) {
  if (pqmsg == nullptr || pqmsg->msg != WM_CHAR) return FALSE;
  // Without a table named, the window's own table applies, then the queue's.
  if (haccel == NULLHANDLE) haccel = WinQueryAccelTable(hab, hwnd);
  if (haccel == NULLHANDLE) haccel = WinQueryAccelTable(hab, NULLHANDLE);
  const std::vector<ACCEL>* table = TableOf(haccel);
  if (table == nullptr) return FALSE;
  const ULONG mp1 = LONGFROMMP(pqmsg->mp1);
  const ACCEL* a = MatchAccel(*table, static_cast<USHORT>(mp1 & 0xFFFF), SHORT1FROMMP(pqmsg->mp2),
                              SHORT2FROMMP(pqmsg->mp2), static_cast<UCHAR>(mp1 >> 24));
  if (a == nullptr) return FALSE;
  pqmsg->hwnd = hwnd;
  pqmsg->msg = (a->fs & AF_SYSCOMMAND) != 0 ? WM_SYSCOMMAND : (a->fs & AF_HELP) != 0 ? WM_HELP : WM_COMMAND;
  pqmsg->mp1 = MPFROMSHORT(a->cmd);
  pqmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
  return TRUE;
}
