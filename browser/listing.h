// The listing engine: turns the bytes of a file into the numbered entries of the browse
// list, line by line (text mode) or in rows of 68 bytes (record mode), with hex rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/os2_types.h"

// A text-mode piece holds at most this many characters (a 500-character read buffer).
inline constexpr size_t CCH_LISTING_PIECE = 499;
// A record-mode row holds this many bytes of the file.
inline constexpr size_t CB_LISTING_RECORD = 68;
// Both hex rows are rows of this many characters, the terminator included.
inline constexpr size_t CCH_HEX_ROW = 512;
// Both hex rows start as this many spaces.
inline constexpr size_t CCH_HEX_ROW_START = 13;

// The outcome of one read from a byte source.
struct ByteRead {
  size_t cb;  // bytes delivered; 0 with error 0 means the end of the data
  int error;  // 0, or the errno value of a failed read (cb is then 0)
};

// Where the listing's bytes come from, exactly as stored.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to cb (> 0) bytes into pBuffer. A short count is no sign of the end:
  // only a result of 0 bytes without error ends the data.
  virtual ByteRead Read(unsigned char* pBuffer, size_t cb) = 0;
};

// Reads a stdio stream that was opened in binary mode; the stream stays open.
class StdioByteSource final : public ByteSource {
 public:
  explicit StdioByteSource(FILE* pFile) : pFile_(pFile) {}
  ByteRead Read(unsigned char* pBuffer, size_t cb) override;

 private:
  FILE* pFile_;  // not owned
};

// The hex column is made for line numbers of this many digits.
inline constexpr size_t kHexColumnDigits = 5;

// The column the hex rows use for a line whose number has cDigits digits: ulHexColumn,
// moved right by every digit beyond kHexColumnDigits, so that the digits stay under their
// characters once the numbers grow past 99999.
constexpr uint64_t HexColumnFor(ULONG ulHexColumn, size_t cDigits) {
  return static_cast<uint64_t>(ulHexColumn) + (cDigits > kHexColumnDigits ? cDigits - kHexColumnDigits : 0);
}

// Takes the entries of a listing in order.
class ListingSink {
 public:
  virtual ~ListingSink() = default;
  // Takes one entry. The text is valid only during the call and never holds a NUL.
  // Returns false to end the listing at once.
  virtual bool Entry(std::string_view text, bool fSelected) = 0;
};

// The most bytes one group of entries takes when written in place: a listed line (a number
// of up to 24 digits, a space, a piece of text) and its two hex rows, each with its NUL.
inline constexpr size_t kCbGroupRoom = 24 + 1 + CCH_LISTING_PIECE + 1 + 2 * CCH_HEX_ROW;

// A group of entries written in place: a listed line and, with Hex, its zone and numeric
// rows, which have one length. Each text is followed by a NUL, the next text right after it.
// The line is selected exactly when it has rows.
struct WrittenGroup {
  size_t cchLine;  // Characters of the line.
  size_t cchRow;   // Characters of each row.
  bool fRows;      // The rows follow the line (Hex on).
};

// Takes the entries of a listing written straight into its own memory, with no copy: for each
// group it lends room, the engine writes the group's texts there, and then tells their
// lengths.
class EntryRoomSink {
 public:
  virtual ~EntryRoomSink() = default;
  // Room for the next group: kCbGroupRoom bytes, any of which the engine may write until
  // EndGroup, past the group's texts too. Null ends the listing at once.
  virtual char* BeginGroup() = 0;
  // Takes the group written from the start of the room BeginGroup gave. Returns false to end
  // the listing at once.
  virtual bool EndGroup(const WrittenGroup& group) = 0;
};

enum class ListingStatus {
  Complete,   // every byte of the source was listed
  ReadError,  // the source failed; the entries before the failure were listed
  Stopped,    // the sink asked to stop
};

struct ListingResult {
  ListingStatus status;
  int error;  // the errno value of a read error, else 0
};

// Lists the bytes of source: text mode when fCrLf (the text-mode reading rules are
// applied here: CR before LF dropped, a final Ctrl-Z not read), else record mode.
// With fHex every listed line is selected and followed by its zone and numeric rows.
// ulHexColumn is the column of the "z"/"n" markers plus one. A line reaches the sink,
// followed by its rows, the moment it is complete. On a read error the bytes already
// read are listed as they stand (a held-back last CR or Ctrl-Z as an ordinary character)
// before the error is returned. Line numbers have at least five digits and never wrap;
// from line 100000 on the hex rows follow the number's width (see HexColumnFor).
ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn,
                           ListingSink& sink);

// The read block a listing fills from its source. A caller that lists many short inputs in
// a row keeps one and lends it to each run: a fresh block of a quarter megabyte per run is
// a mapping and an unmapping of memory under a sanitizer, which then costs more than the
// listing. Its bytes carry nothing from one run into the next: each run reads before it looks.
class ListingBlock {
 public:
  ListingBlock();
  unsigned char* Data() { return pBlock_.get(); }

 private:
  std::unique_ptr<unsigned char[]> pBlock_;  // the block, never zeroed
};

// BuildListing reading through the caller's block; the entries are the same.
ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn,
                           ListingSink& sink, ListingBlock& block);

// BuildListing writing every entry in place into the room sink's memory; the entries are
// the same, in the same groups.
ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn,
                           EntryRoomSink& sink);
ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn,
                           EntryRoomSink& sink, ListingBlock& block);

// Rewrites the zone and numeric rows (zero-terminated, CCH_HEX_ROW characters each) for
// the first cchText characters of pchText: both rows are blanked to spaces up to their
// terminators, then the first and second hex digits of character i go into column
// ulHexColumn + 1 + i, "z" and "n" into column ulHexColumn - 1. Writing past a row's
// end lengthens it, filling any gap with spaces; rows never shrink. A marker whose
// column would be negative is omitted, and nothing is written at or beyond column
// CCH_HEX_ROW - 1, so the terminator always fits.
void FormatHexRows(const char* pchText, char* pszZoneRow, char* pszNumericRow, ULONG cchText,
                   ULONG ulHexColumn);
