// The program's resource set: menu, accelerator table, dialog templates, help
// tables and icons, as constant data registered as the program's own module.
#pragma once

#include "platform/pm/core/resource_types.h"
#include "platform/pm/pm_api.h"

// The whole set; static data that lives as long as the program.
const ResourceModule* ZorivaResourceModule();

// Registers the set as the program's own module (NULLHANDLE), so that the loaders
// find it by id. Call once before the first window is created from a resource.
BOOL RegisterZorivaResources();
