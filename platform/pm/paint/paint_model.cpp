// The paint model's slot in the anchor block and its table of update areas by handle.
#include "platform/pm/paint/paint_model.h"

#include "platform/pm/paint/paint_internal.h"

namespace pm {

PaintModel* Model() {
  AnchorBlock* ab = Anchor();
  return ab == nullptr ? nullptr : &PartOf<PaintModel>(*ab);
}

UpdateAreas& UpdatesOf(PaintModel& model, HWND hwnd) { return model.updates[hwnd]; }

const UpdateAreas* FindUpdates(const PaintModel& model, HWND hwnd) {
  auto it = model.updates.find(hwnd);
  return it == model.updates.end() ? nullptr : &it->second;
}

void PaintModel::WindowRemoved(HWND hwnd) {
  spaces.ForgetWindow(hwnd);
  updates.erase(hwnd);
}

void ValidateWholeWindow(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  WinEndPaint(hps);
}

}  // namespace pm
