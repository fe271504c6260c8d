// Display choice of an executable without a screen: before main runs, the headless
// display becomes the one WinInitialize creates. Linked only until a screen entry exists.
#include "platform/display/headless/headless_display.h"

namespace {

__attribute__((constructor)) void ChooseHeadlessDisplay() { pm::headless::UseHeadlessDisplayByDefault(); }

}  // namespace
