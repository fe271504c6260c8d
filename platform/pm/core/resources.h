// The resource registry: which module handle carries which resource set, and the
// lookups by type and id that the loaders (dialogs, menus, accelerators, pointers, help) use.
#pragma once

#include <unordered_map>

#include "platform/pm/core/resource_types.h"

namespace pm {

// Maps module handles to their registered resource sets. The sets are static data
// owned by the module itself; the registry only points at them.
class ResourceRegistry {
 public:
  // The process-wide registry: resources belong to modules, not to windows.
  static ResourceRegistry& Instance();

  // Registers (or replaces) the set of a module; a null set removes the module.
  void Register(HMODULE hmod, const ResourceModule* pModule);
  // The set of a module, or null when none is registered.
  const ResourceModule* Find(HMODULE hmod) const;

 private:
  std::unordered_map<HMODULE, const ResourceModule*> modules_;
};

}  // namespace pm
