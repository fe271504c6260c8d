// The one application record of the process, reached through this pointer by the
// start-up code and the product information dialog.
#include "app/appdata.h"

PAPPDATA pAppData = nullptr;
