// Registration of the predefined control classes with the window system.
// Each control lives in its own file; this file only ties them to their class names.
#include "platform/pm/window_state.h"

namespace pm {

void RegisterControlClasses(HAB /*hab*/) {}

}  // namespace pm
