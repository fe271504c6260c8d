// Walking the list box's entries for the search: a callback per entry that hands the
// entry's text to the visitor, straight from the list box's item store.
#include "browser/window/list_entries.h"

#include <limits>

#include "app/appdata.h"

namespace {

BOOL PassEntry(PVOID pUser, ULONG index, PCCH pchText, ULONG cchText, BOOL) {
  auto* visitor = static_cast<EntryVisitor*>(pUser);
  return visitor->Entry(index, std::string_view(pchText, cchText)) ? TRUE : FALSE;
}

}  // namespace

size_t ListBoxEntries::Count() { return LONGFROMMR(WinSendMsg(hwndList_, LM_QUERYITEMCOUNT, MPVOID, MPVOID)); }

size_t ListBoxEntries::Walk(size_t iStart, long step, size_t cMax, EntryVisitor& visitor) {
  constexpr size_t kMaxIndex = std::numeric_limits<ULONG>::max();
  if (cMax == 0 || iStart > kMaxIndex || step == 0) return 0;
  LBWALK walk{};
  walk.cb = sizeof walk;
  walk.iStart = static_cast<ULONG>(iStart);
  walk.lStep = static_cast<LONG>(step);
  walk.cMax = static_cast<ULONG>(std::min(cMax, kMaxIndex));
  walk.pfnItem = PassEntry;
  walk.pUser = &visitor;
  return LONGFROMMR(WinSendMsg(hwndList_, LM_WALKITEMS, MPFROMP(&walk), MPVOID));
}

ListingForm ListedForm(const APPDATA* pApp) {
  ListingForm form;
  form.fRecord = pApp->fListedRecord;
  form.fHex = pApp->fListedHex;
  form.ulHexColumn = pApp->ulHexColumn;
  return form;
}

size_t ListedLines(const ListingForm& form, size_t cEntries) {
  const size_t stride = EntriesPerLine(form);
  return (cEntries + stride - 1) / stride;
}
