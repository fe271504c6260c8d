// The main dialog's list box as the search and Go to read it: its entries walked in
// runs through LM_WALKITEMS, one message per run, never one per entry.
#pragma once

#include "browser/listing_items.h"
#include "platform/pm/pm_api.h"

class ListBoxEntries final : public ListingEntries {
 public:
  explicit ListBoxEntries(HWND hwndList) : hwndList_(hwndList) {}
  size_t Count() override;
  size_t Walk(size_t iStart, long step, size_t cMax, EntryVisitor& visitor) override;

 private:
  HWND hwndList_;  // The list box read.
};

// The form of the listing Browse last made, from the application record.
ListingForm ListedForm(const struct APPDATA* pApp);
// Listed lines in a list of cEntries entries of that form (a last line may lack its rows).
size_t ListedLines(const ListingForm& form, size_t cEntries);
