// One search of the listing, run a slice at a time: text or hex bytes, forward or
// backward from a place, with wrap-around; record mode matches across row ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "browser/find_pattern.h"
#include "browser/listing_items.h"

// A place in the listing as a number that orders places: in record mode the byte offset
// in the file; in text mode the line index times kTextLineStride plus the column.
using FindKey = uint64_t;
inline constexpr FindKey kTextLineStride = 1024;

// Where a search starts.
struct FindOrigin {
  static constexpr size_t npos = static_cast<size_t>(-1);
  size_t line = npos;      // The cursor's line; npos: from the start (forward) or end (backward).
  bool fAfterHit = false;  // Continue from hitKey (the last hit, on `line`) rather than the line.
  FindKey hitKey = 0;      // The last hit's place when fAfterHit.
};

// Where a hit lies.
struct FindHit {
  size_t line = 0;   // Index of the listed line holding the hit's first byte.
  FindKey key = 0;   // Its place (see FindKey).
  size_t entry = 0;  // Index of that line's entry in the list.
};

enum class FindStatus {
  Running,   // More to scan: call Run again.
  Found,     // Hit() tells where.
  NotFound,  // Every place the search covers was scanned.
  Changed,   // The listing changed under the search; nothing was found.
};

class FindJob {
 public:
  // Searches forward for the first hit at or after the origin (after the last hit), or
  // backward for the last hit before it; with fWrap the rest of the listing follows.
  // A fresh forward search includes the origin line; a fresh backward one too.
  FindJob(const FindPattern& pattern, const ListingForm& form, ListingEntries& entries, const FindOrigin& origin,
          bool fForward, bool fWrap);

  // Scans at most cLines more lines. Returns the state after them.
  FindStatus Run(size_t cLines);
  FindStatus Status() const { return status_; }
  const FindHit& Hit() const { return hit_; }
  // The share of the search done, 0 to 1.
  double Progress() const;

 private:
  friend class FindLineVisitor;
  // Looks at one line; true when it holds an accepted hit (then hit_ is set).
  // Forward in record mode: whether a byte carried from the row before could begin a hit.
  bool CarryMayStartHit() const;
  bool ScanLine(size_t line, std::string_view text);
  bool Accepts(FindKey key) const;
  bool MatchesAt(const char* pch) const;
  // Whether the bytes the listing shows as blanks are what the pattern wants there.
  bool TrueBytesMatch(FindKey key);
  bool TrueByte(FindKey at, unsigned char* pb);
  bool Take(size_t line, FindKey key);
  void StartPass();

  FindPattern pattern_;
  ListingForm form_;
  ListingEntries& entries_;
  bool fForward_;
  bool fWrap_;
  std::string shown_;          // The pattern as the listing shows it (NUL as blank, folded).
  std::vector<size_t> ambiguous_;  // Offsets in the pattern that must be checked in the hex rows.
  bool fFold_ = false;         // Compare with ASCII case folding.
  bool fSpan_ = false;         // Hits may run from one row into the next (record mode).
  size_t cEntries_ = 0;        // Entries when the search began.
  size_t cLines_ = 0;          // Listed lines when the search began.
  FindKey bound_ = 0;          // Forward: first acceptable key; backward: keys below it.
  int pass_ = 0;               // 1: origin to the end; 2: the wrap-around; 3: done.
  size_t next_ = 0;            // The next line of this pass.
  size_t left_ = 0;            // Lines left in this pass.
  size_t cDone_ = 0;           // Lines scanned.
  size_t cTotal_ = 1;          // Lines the whole search scans at most.
  size_t firstLine_ = 0;       // The line the first pass starts on.
  std::string carry_;          // Record mode: the bytes next to the current row (before it forward, after it backward).
  std::string junction_;       // Scratch for a hit across a row end.
  std::string lineCopy_;       // A line's text kept while hex rows are read.
  size_t trueRow_ = static_cast<size_t>(-1);  // The row whose true bytes trueBytes_ holds.
  std::string trueBytes_;      // The bytes of row trueRow_ read from its hex rows.
  FindStatus status_ = FindStatus::Running;
  FindHit hit_;
};

// "Line 1,234" (text mode, the number as listed) or "Offset 0x1A2B" (record mode).
std::string FormatFindPlace(const ListingForm& form, const FindHit& hit);
// Groups of three digits separated by commas.
std::string GroupDigits(uint64_t value);
