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
  const ResourceModule* m = pm::ResourceRegistry::Instance().Find(hmod);
  return m ? pm::FindById(m->pDialogs, m->cDialogs, id) : nullptr;
}

const MenuTemplate* PmFindMenuTemplate(HMODULE hmod, ULONG id) {
  const ResourceModule* m = pm::ResourceRegistry::Instance().Find(hmod);
  return m ? pm::FindById(m->pMenus, m->cMenus, id) : nullptr;
}

const AccelTableTemplate* PmFindAccelTable(HMODULE hmod, ULONG id) {
  const ResourceModule* m = pm::ResourceRegistry::Instance().Find(hmod);
  return m ? pm::FindById(m->pAccelTables, m->cAccelTables, id) : nullptr;
}

const PointerTemplate* PmFindPointer(HMODULE hmod, ULONG id) {
  const ResourceModule* m = pm::ResourceRegistry::Instance().Find(hmod);
  return m ? pm::FindById(m->pPointers, m->cPointers, id) : nullptr;
}

const HelpTableTemplate* PmFindHelpTable(HMODULE hmod, ULONG id) {
  const ResourceModule* m = pm::ResourceRegistry::Instance().Find(hmod);
  return m ? pm::FindById(m->pHelpTables, m->cHelpTables, id) : nullptr;
}

const HelpSubTableTemplate* PmFindHelpSubTable(HMODULE hmod, ULONG id) {
  const ResourceModule* m = pm::ResourceRegistry::Instance().Find(hmod);
  return m ? pm::FindById(m->pHelpSubTables, m->cHelpSubTables, id) : nullptr;
}
