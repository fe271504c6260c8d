// The listing engine: reads the source in large blocks, applies the text-mode reading
// rules itself and writes every entry once, in the engine's own room to be handed out as a
// view or straight into the room a sink lends, with no allocation per entry.
#include "browser/listing.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "browser/byte_lanes.h"
#include "browser/hex_rows.h"

namespace {

// Size of one read from the source.
constexpr size_t kCbBlock = 256 * 1024;
// Most digits a line number is given room for; the numbers of any file take far fewer.
constexpr size_t kMaxDigits = 24;
// Fewest digits of a line number.
constexpr size_t kMinDigits = 5;

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kCtrlZ = 0x1A;

// The number of the line being listed with the space after it, kept as decimal digits and
// counted up in place. The number only grows, so the first digit moves left as it gains
// digits.
class LineNumber {
 public:
  LineNumber() : iFirstDigit_(kMaxDigits - kMinDigits) {
    std::memset(buf_, '0', kMaxDigits);
    std::memset(buf_ + kMaxDigits, ' ', sizeof buf_ - kMaxDigits);
  }

  // Counts up; returns whether the number gained a digit.
  bool CountUp() {
    // Nine lines in ten change only the last digit.
    if (last_ != '9') {
      ++last_;
      return false;
    }
    last_ = '0';
    size_t i = kMaxDigits - 1;
    while (i > 0) {
      --i;
      if (buf_[i] != '9') {
        ++buf_[i];
        break;
      }
      buf_[i] = '0';
    }
    if (i >= iFirstDigit_) {
      return false;
    }
    iFirstDigit_ = i;
    return true;
  }

  // Digits of the current number.
  size_t Digits() const { return kMaxDigits - iFirstDigit_; }

  // Writes the number and its space to the start of a group's room; returns how many
  // characters that is. One move of a fixed length writes more than that: the characters
  // past the space lie in the room, where the line's text and what follows it are written
  // afterwards.
  size_t Write(char* pRoom) const {
    std::memcpy(pRoom, buf_ + iFirstDigit_, kNumberMove);
    const size_t cch = kMaxDigits + 1 - iFirstDigit_;
    pRoom[cch - 2] = last_;
    return cch;
  }

 private:
  static constexpr size_t kNumberMove = 32;
  static_assert(kNumberMove >= kMaxDigits + 1 && kNumberMove <= kCbGroupRoom);

  // The digits before the last, the space, then spaces for the move. The last digit is kept
  // apart: a wide move right after a store of one of its bytes would wait for that store
  // (a load is not served from a narrower store still on its way), once per line.
  char buf_[kMaxDigits + kNumberMove];
  char last_ = '0';      // the last digit; its place in buf_ is never read
  size_t iFirstDigit_;   // index of the number's first digit
};

// Counts up the line number and moves the hex columns when the number has gained a digit.
inline void NextLine(LineNumber& number, HexRowPair* pRows) {
  if (number.CountUp() && pRows != nullptr) {
    pRows->SetNumberWidth(number.Digits());
  }
}

// How a group's hex rows are written: exactly, or (for a text line, whose characters stand in
// the room) in whole steps of sixteen, which may read past the line and write past the rows
// in the room.
enum class RowWriting { kExact, kWholeSteps };

// Ends a group written in pRoom whose line of cchLine characters stands at its start: puts
// the line's NUL and, with Hex on, the rows for the cb bytes at pb right after it.
template <RowWriting kRows, class Output>
inline bool EndLineGroup(Output& out, char* pRoom, size_t cchLine, HexRowPair* pRows,
                         const unsigned char* pb, size_t cb) {
  pRoom[cchLine] = '\0';
  if (pRows == nullptr) {
    return out.End(WrittenGroup{cchLine, 0, false});
  }
  char* const pRow = pRoom + cchLine + 1;
  const size_t cchRow = kRows == RowWriting::kWholeSteps
                            ? pRows->WriteInRoom(pRow, kCbGroupRoom - cchLine - 1, pb, cb)
                            : pRows->Write(pRow, pb, cb);
  return out.End(WrittenGroup{cchLine, cchRow, true});
}

// The plain sink's way: each group is written in the engine's own room and every entry is
// handed over as a view of it.
class ViewOutput {
 public:
  explicit ViewOutput(ListingSink& sink)
      : sink_(sink), pRoom_(std::make_unique_for_overwrite<char[]>(kCbGroupRoom)) {}
  char* Begin() { return pRoom_.get(); }
  bool End(const WrittenGroup& group) {
    const char* const pLine = pRoom_.get();
    if (!sink_.Entry({pLine, group.cchLine}, group.fRows)) return false;
    if (!group.fRows) return true;
    const char* const pZone = pLine + group.cchLine + 1;
    return sink_.Entry({pZone, group.cchRow}, false) &&
           sink_.Entry({pZone + group.cchRow + 1, group.cchRow}, false);
  }

 private:
  ListingSink& sink_;
  std::unique_ptr<char[]> pRoom_;  // kCbGroupRoom bytes, never zeroed
};

// The room sink's way: each group is written in the room the sink lends.
class RoomOutput {
 public:
  explicit RoomOutput(EntryRoomSink& sink) : sink_(sink) {}
  char* Begin() { return sink_.BeginGroup(); }
  bool End(const WrittenGroup& group) { return sink_.EndGroup(group); }

 private:
  EntryRoomSink& sink_;
};

// Text mode: cuts the translated text into pieces of at most 499 characters that end
// after a line feed, and lists each piece up to its first NUL without its final LF. A
// piece is gathered right where its line goes, after the number, in a room taken at its
// first character.
//
// The bytes go through in steps of sixteen: each step is moved whole into the room (the room
// has space for a step past any piece) and compared once for LF, NUL and CR, so that a line
// costs one pass instead of a search for its end, a copy and a search for its first NUL, and
// the CR before an LF is dropped on the way with no search of its own.
template <class Output>
class TextLister {
 public:
  TextLister(Output& out, HexRowPair* pRows) : out_(out), pRows_(pRows) {}

  // Takes the next cb bytes of the file, dropping every CR that stands right before an LF.
  // pb[cb] must be readable: it is the byte that follows in the file.
  bool FeedRaw(const unsigned char* pb, size_t cb) { return Scan<true>(pb, cb); }

  // Takes the next cb characters as they stand: the bytes of a file's end, or those read
  // before an error, where a CR has no LF after it.
  bool Feed(const unsigned char* pb, size_t cb) { return Scan<false>(pb, cb); }

  // Lists the last piece, which has no line feed.
  bool Finish() { return cchPiece_ == 0 || EmitPiece(false); }

 private:
  static constexpr size_t kStep = 16;
  static constexpr size_t kNoNul = SIZE_MAX;
  static_assert(kMaxDigits + 1 + CCH_LISTING_PIECE - 1 + kStep <= kCbGroupRoom,
                "a step from the piece's last character stays in the room");

  template <bool fDropCr>
  bool Scan(const unsigned char* pb, size_t cb) {
    while (cb > 0) {
      if (pText_ == nullptr && !StartPiece()) {
        return false;
      }
      const RunEnd end = TakeRun<fDropCr>(pb, cb, std::min(cb, CCH_LISTING_PIECE - cchPiece_));
      cchPiece_ += end.cchTaken;
      pb += end.cbUsed;
      cb -= end.cbUsed;
      if ((end.fLf || cchPiece_ == CCH_LISTING_PIECE) && !EmitPiece(end.fLf)) {
        return false;
      }
    }
    return true;
  }

  // How a run of the piece ends.
  struct RunEnd {
    size_t cchTaken;  // characters the piece gains
    size_t cbUsed;    // bytes of the input used, a dropped CR among them; 0 for a step that
                      // does not end the run
    bool fLf;         // the piece ends with an LF
  };

  // The lanes of v that hold an LF, a NUL or, when CRs are dropped, a CR, as bits.
  template <bool fDropCr>
  static uint32_t Marks(byte_lanes::Lanes16 v) {
    auto marks = (v == kLf) | (v == 0);
    if constexpr (fDropCr) {
      marks |= v == kCr;
    }
    return byte_lanes::LaneBits16(reinterpret_cast<byte_lanes::Lanes16>(marks));
  }

  // Moves the cb bytes at pb into the piece until one ends it, or until cbRoom (at most cb and
  // the room the piece has left) are taken. Lanes of the last step past cbRoom are moved too
  // but never looked at; the room has space for them.
  template <bool fDropCr>
  RunEnd TakeRun(const unsigned char* pb, size_t cb, size_t cbRoom) {
    char* const pTo = pText_ + cchPiece_;
    size_t i = 0;
    // Most steps of a line hold no mark: they cost a move and one test.
    for (; i + kStep <= cbRoom; i += kStep) {
      const byte_lanes::Lanes16 v = byte_lanes::Load16(pb + i);
      byte_lanes::Store16(pTo + i, v);
      const uint32_t marks = Marks<fDropCr>(v);
      if (marks != 0) {
        if (const RunEnd end = MarkedStep(pb, cb, i, marks); end.cbUsed != 0) return end;
      }
    }
    if (i < cbRoom) {
      // Fewer than sixteen bytes left in the input, or in the piece's room.
      const byte_lanes::Lanes16 v =
          cb - i >= kStep ? byte_lanes::Load16(pb + i) : byte_lanes::LoadShort16(pb + i, cb - i);
      byte_lanes::Store16(pTo + i, v);
      const uint32_t marks = Marks<fDropCr>(v) & ((1u << (cbRoom - i)) - 1);
      if (marks != 0) {
        if (const RunEnd end = MarkedStep(pb, cb, i, marks); end.cbUsed != 0) return end;
      }
    }
    return {cbRoom, cbRoom, false};
  }

  // Goes through the marked lanes of the step at pb + i (bit k for byte i + k) in order: a
  // NUL is noted, a CR with no LF after it is an ordinary character, and an LF, or a CR right
  // before one, ends the run. A CR that is the input's last byte before an LF goes without
  // ending the piece: the LF comes first in the next input.
  RunEnd MarkedStep(const unsigned char* pb, size_t cb, size_t i, uint32_t marks) {
    for (; marks != 0; marks &= marks - 1) {
      const size_t j = i + static_cast<size_t>(std::countr_zero(marks));
      if (pb[j] == '\0') {
        if (cchNul_ == kNoNul) cchNul_ = cchPiece_ + j;
      } else if (pb[j] == kLf) {
        return {j + 1, j + 1, true};
      } else if (pb[j + 1] == kLf) {
        // The LF takes the CR's place, so the room needs no change: the final LF is not shown.
        return j + 1 < cb ? RunEnd{j + 1, j + 2, true} : RunEnd{j, j + 1, false};
      }
    }
    return {0, 0, false};
  }

  // Takes the room for the piece's group and numbers its line.
  bool StartPiece() {
    pRoom_ = out_.Begin();
    if (pRoom_ == nullptr) {
      return false;
    }
    NextLine(number_, pRows_);
    pText_ = pRoom_ + number_.Write(pRoom_);
    return true;
  }

  // Lists the piece gathered; fLf tells that it ends with an LF, which is never shown.
  bool EmitPiece(bool fLf) {
    const size_t cchShown = cchNul_ != kNoNul ? cchNul_ : cchPiece_ - (fLf ? 1 : 0);
    const char* const pText = pText_;
    cchPiece_ = 0;
    cchNul_ = kNoNul;
    pText_ = nullptr;
    // The rows go right after the line's NUL, over the piece's characters past those shown,
    // which nothing reads any more.
    return EndLineGroup<RowWriting::kWholeSteps>(out_, pRoom_, static_cast<size_t>(pText - pRoom_) + cchShown,
                                                 pRows_, reinterpret_cast<const unsigned char*>(pText), cchShown);
  }

  Output& out_;
  HexRowPair* pRows_;            // null with Hex off
  LineNumber number_;            // the number of the piece's line
  char* pRoom_ = nullptr;        // the current piece's room, from its first character on
  char* pText_ = nullptr;        // where the piece is gathered: in the room after the number;
                                 // null between pieces. A piece may be open with no character
                                 // yet: a CR that ended the input went, its LF comes next.
  size_t cchPiece_ = 0;          // characters of the current piece
  size_t cchNul_ = kNoNul;       // where the piece's first NUL stands, kNoNul before one
};

// Record mode: rows of 68 bytes as stored, NUL shown as a space. A record that lies whole
// in the bytes fed is listed straight from them; one cut by the end of a read is gathered
// first.
template <class Output>
class RecordLister {
 public:
  RecordLister(Output& out, HexRowPair* pRows) : out_(out), pRows_(pRows) {}

  bool Feed(const unsigned char* pb, size_t cb) {
    if (cbHeld_ > 0) {
      const size_t cbTake = std::min(CB_LISTING_RECORD - cbHeld_, cb);
      std::memcpy(held_ + cbHeld_, pb, cbTake);
      cbHeld_ += cbTake;
      pb += cbTake;
      cb -= cbTake;
      if (cbHeld_ < CB_LISTING_RECORD) {
        return true;
      }
      cbHeld_ = 0;
      if (!EmitWholeRecord(held_)) {
        return false;
      }
    }
    for (; cb >= CB_LISTING_RECORD; pb += CB_LISTING_RECORD, cb -= CB_LISTING_RECORD) {
      if (!EmitWholeRecord(pb)) {
        return false;
      }
    }
    std::memcpy(held_, pb, cb);
    cbHeld_ = cb;
    return true;
  }

  // Lists the last record of 1 to 67 bytes; an empty record is never listed.
  bool Finish() { return cbHeld_ == 0 || EmitRecord(held_, cbHeld_); }

 private:
  // EmitRecord for a record of the full length. Everything it calls is laid out inside it
  // (GCC's and Clang's flatten), so the compiler knows the length in every move of the text
  // and the digits and lays them out without loops or tests.
  [[gnu::flatten]] bool EmitWholeRecord(const unsigned char* pb) { return EmitRecord(pb, CB_LISTING_RECORD); }

  bool EmitRecord(const unsigned char* pb, size_t cb) {
    char* const pRoom = out_.Begin();
    if (pRoom == nullptr) {
      return false;
    }
    NextLine(number_, pRows_);
    const size_t cchNumber = number_.Write(pRoom);
    byte_lanes::NulToSpaceRun(pRoom + cchNumber, pb, cb);
    return EndLineGroup<RowWriting::kExact>(out_, pRoom, cchNumber + cb, pRows_, pb, cb);
  }

  Output& out_;
  HexRowPair* pRows_;                   // null with Hex off
  LineNumber number_;                   // the number of the last record listed
  unsigned char held_[CB_LISTING_RECORD];  // the start of a record cut by a read's end
  size_t cbHeld_ = 0;                   // bytes in held_
};

ListingResult Result(bool fGoOn, ListingStatus status, int error) {
  return fGoOn ? ListingResult{status, error} : ListingResult{ListingStatus::Stopped, 0};
}

int ErrorOf(const ByteRead& read) { return read.error != 0 ? read.error : EIO; }

// Text mode. The last byte of every block is held back until the next read shows
// whether it is followed by an LF (a CR) or is the last byte of the file (a Ctrl-Z).
template <class Lister>
ListingResult ListText(ByteSource& source, unsigned char* pBlock, Lister& lister) {
  size_t cbHeld = 0;
  for (;;) {
    const ByteRead read = source.Read(pBlock + cbHeld, kCbBlock - cbHeld);
    assert(read.cb <= kCbBlock - cbHeld);
    if (read.error != 0) {
      const bool fGoOn = lister.Feed(pBlock, cbHeld) && lister.Finish();
      return Result(fGoOn, ListingStatus::ReadError, ErrorOf(read));
    }
    if (read.cb == 0) {
      const bool fFinalCtrlZ = cbHeld == 1 && pBlock[0] == kCtrlZ;
      const bool fGoOn = (fFinalCtrlZ || lister.Feed(pBlock, cbHeld)) && lister.Finish();
      return Result(fGoOn, ListingStatus::Complete, 0);
    }
    const size_t cb = cbHeld + read.cb;
    if (!lister.FeedRaw(pBlock, cb - 1)) {
      return {ListingStatus::Stopped, 0};
    }
    pBlock[0] = pBlock[cb - 1];
    cbHeld = 1;
  }
}

template <class Lister>
ListingResult ListRecords(ByteSource& source, unsigned char* pBlock, Lister& lister) {
  for (;;) {
    const ByteRead read = source.Read(pBlock, kCbBlock);
    assert(read.cb <= kCbBlock);
    if (read.error != 0) {
      return Result(lister.Finish(), ListingStatus::ReadError, ErrorOf(read));
    }
    if (read.cb == 0) {
      return Result(lister.Finish(), ListingStatus::Complete, 0);
    }
    if (!lister.Feed(pBlock, read.cb)) {
      return {ListingStatus::Stopped, 0};
    }
  }
}

// Lists the source into out, reading through pBlock. The working state is allocated once
// per run, never per entry.
template <class Output>
ListingResult Run(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn, Output& out,
                  unsigned char* pBlock) {
  std::unique_ptr<HexRowPair> pRows;
  if (fHex) {
    pRows = std::make_unique<HexRowPair>(ulHexColumn);
  }
  if (fCrLf) {
    auto pLister = std::make_unique<TextLister<Output>>(out, pRows.get());
    return ListText(source, pBlock, *pLister);
  }
  auto pLister = std::make_unique<RecordLister<Output>>(out, pRows.get());
  return ListRecords(source, pBlock, *pLister);
}

}  // namespace

ByteRead StdioByteSource::Read(unsigned char* pBuffer, size_t cb) {
  const size_t cbRead = std::fread(pBuffer, 1, cb, pFile_);
  if (cbRead > 0) {
    return {cbRead, 0};
  }
  if (std::ferror(pFile_)) {
    return {0, errno != 0 ? errno : EIO};
  }
  return {0, 0};
}

ListingBlock::ListingBlock() : pBlock_(std::make_unique_for_overwrite<unsigned char[]>(kCbBlock)) {}

namespace {

// Lists through the Output that serves the sink's kind. A block made here is not zeroed:
// reads fill it before anything looks at it, and a short file touches only the pages it needs.
template <class Output, class Sink>
ListingResult RunInto(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn, Sink& sink,
                      ListingBlock* pBlock) {
  std::optional<ListingBlock> own;
  if (pBlock == nullptr) pBlock = &own.emplace();
  Output out(sink);
  return Run(source, fCrLf, fHex, ulHexColumn, out, pBlock->Data());
}

}  // namespace

ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn, ListingSink& sink) {
  return RunInto<ViewOutput>(source, fCrLf, fHex, ulHexColumn, sink, nullptr);
}
ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn, ListingSink& sink,
                           ListingBlock& block) {
  return RunInto<ViewOutput>(source, fCrLf, fHex, ulHexColumn, sink, &block);
}
ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn, EntryRoomSink& sink) {
  return RunInto<RoomOutput>(source, fCrLf, fHex, ulHexColumn, sink, nullptr);
}
ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn, EntryRoomSink& sink,
                           ListingBlock& block) {
  return RunInto<RoomOutput>(source, fCrLf, fHex, ulHexColumn, sink, &block);
}
