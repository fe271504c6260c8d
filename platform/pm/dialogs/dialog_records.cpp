// The dialog floor's part of the anchor block: dialog records by handle, freed as each window
// leaves the table, and the modal loops, which the core's input routing reaches by a hook.
#include "platform/pm/dialogs/dialog_records.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/pm/core/class_hooks.h"
#include "platform/pm/core/window_table.h"

namespace pm {

namespace {

// The dialog state of an anchor block.
struct DialogPart final : AnchorPart {
  void WindowRemoved(HWND hwnd) override { records.erase(hwnd); }

  std::unordered_map<HWND, DialogRecord> records;  // Windows loaded, run or dismissed as dialogs.
  std::vector<ModalLoop*> loops;                   // Modal loops in progress, innermost last.
};

// The part of the current anchor block; null outside WinInitialize..WinTerminate.
DialogPart* Dialogs() {
  AnchorBlock* ab = Anchor();
  return ab == nullptr ? nullptr : &PartOf<DialogPart>(*ab);
}

// The window of the innermost modal loop whose window still lives, or 0.
HWND InnermostModalWindow() {
  DialogPart* part = Dialogs();
  if (part == nullptr) return 0;
  for (auto it = part->loops.rbegin(); it != part->loops.rend(); ++it) {
    if (Find((*it)->hwnd()) != nullptr) return (*it)->hwnd();
  }
  return 0;
}

}  // namespace

void StartDialogRecord(HWND hwnd, HWND focusBefore) {
  DialogPart* part = Dialogs();
  if (part == nullptr || Find(hwnd) == nullptr) return;
  part->records[hwnd] = DialogRecord{.hwndFocusBefore = focusBefore};
}

DialogRecord* DialogRecordFor(HWND hwnd) {
  DialogPart* part = Dialogs();
  if (part == nullptr || Find(hwnd) == nullptr) return nullptr;
  return &part->records[hwnd];
}

const DialogRecord* FindDialogRecord(HWND hwnd) {
  DialogPart* part = Dialogs();
  if (part == nullptr) return nullptr;
  auto it = part->records.find(hwnd);
  return it == part->records.end() ? nullptr : &it->second;
}

ModalLoop::ModalLoop(HWND hwnd) : hwnd_(hwnd) {
  if (DialogPart* part = Dialogs()) part->loops.push_back(this);
}

ModalLoop::~ModalLoop() {
  // The anchor block may have ended inside the loop; then its part, and the list, are gone.
  if (DialogPart* part = Dialogs()) std::erase(part->loops, this);
}

void ModalLoop::End(ULONG result) {
  if (done_) return;
  done_ = true;
  result_ = result;
}

void EndModalLoopsOf(HWND hwnd, ULONG result) {
  DialogPart* part = Dialogs();
  if (part == nullptr) return;
  for (ModalLoop* loop : part->loops) {
    if (loop->hwnd() == hwnd) loop->End(result);
  }
}

void RegisterDialogHooks(HAB /*hab*/) {
  if (ClassHooks* hooks = CurrentClassHooks()) hooks->modalWindow = InnermostModalWindow;
}

}  // namespace pm
