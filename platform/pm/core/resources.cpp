// The resource registry and the PmFind* lookups by type and id.
// Lookups are linear: a module carries a handful of resources of each type.
#include "platform/pm/core/resources.h"

namespace pm {
namespace {

// Finds the entry with the given id in a table of resource records that carry an
// `id` field; null when the table has none.
template <class T>
const T* FindById(const T* pTable, ULONG count, ULONG id) {
  if (pTable == nullptr) return nullptr;
  for (ULONG i = 0; i < count; ++i) {
    if (pTable[i].id == id) return &pTable[i];
  }
  return nullptr;
}

// Every PmFind* lookup is this one: the module's set, then the entry with the id in the table
// that the two members name (its records and their count).
template <class T>
const T* FindInModule(HMODULE hmod, const T* ResourceModule::*pTable, ULONG ResourceModule::*pCount, ULONG id) {
  const ResourceModule* m = ResourceRegistry::Instance().Find(hmod);
  return m ? FindById(m->*pTable, m->*pCount, id) : nullptr;
}

}  // namespace

ResourceRegistry& ResourceRegistry::Instance() {
  static ResourceRegistry registry;
  return registry;
}

void ResourceRegistry::Register(HMODULE hmod, const ResourceModule* pModule) {
  if (pModule == nullptr) {
    modules_.erase(hmod);
  } else {
    modules_[hmod] = pModule;
  }
}

const ResourceModule* ResourceRegistry::Find(HMODULE hmod) const {
  auto it = modules_.find(hmod);
  return it == modules_.end() ? nullptr : it->second;
}

}  // namespace pm

BOOL PmRegisterModuleResources(HMODULE hmod, const ResourceModule* pModule) {
  pm::ResourceRegistry::Instance().Register(hmod, pModule);
  return TRUE;
}

const DlgTemplate* PmFindDlgTemplate(HMODULE hmod, ULONG id) {
  return pm::FindInModule(hmod, &ResourceModule::pDialogs, &ResourceModule::cDialogs, id);
}

const MenuTemplate* PmFindMenuTemplate(HMODULE hmod, ULONG id) {
  return pm::FindInModule(hmod, &ResourceModule::pMenus, &ResourceModule::cMenus, id);
}

const AccelTableTemplate* PmFindAccelTable(HMODULE hmod, ULONG id) {
  return pm::FindInModule(hmod, &ResourceModule::pAccelTables, &ResourceModule::cAccelTables, id);
}

const PointerTemplate* PmFindPointer(HMODULE hmod, ULONG id) {
  return pm::FindInModule(hmod, &ResourceModule::pPointers, &ResourceModule::cPointers, id);
}

const HelpTableTemplate* PmFindHelpTable(HMODULE hmod, ULONG id) {
  return pm::FindInModule(hmod, &ResourceModule::pHelpTables, &ResourceModule::cHelpTables, id);
}

const HelpSubTableTemplate* PmFindHelpSubTable(HMODULE hmod, ULONG id) {
  return pm::FindInModule(hmod, &ResourceModule::pHelpSubTables, &ResourceModule::cHelpSubTables, id);
}
