// The listing engine: reads the source in large blocks, applies the text-mode reading
// rules itself and hands out every entry as a view, with no allocation per entry.
#include "browser/listing.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <memory>

#include "browser/byte_lanes.h"
#include "browser/hex_rows.h"

namespace {

// Size of one read from the source.
constexpr size_t kCbBlock = 256 * 1024;
// The line number ends just before this index of the line buffer, where its space stands.
constexpr size_t kNumberEnd = 24;
// The text of a listed line starts here.
constexpr size_t kTextStart = kNumberEnd + 1;
// Fewest digits of a line number.
constexpr size_t kMinDigits = 5;

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kCtrlZ = 0x1A;

// The text of a listed line: the line number, kept as decimal digits and counted up in
// place, a space, and the line's text. The number only grows, so the first digit moves
// left as it gains digits.
class LineBuffer {
 public:
  LineBuffer() : iFirstDigit_(kNumberEnd - kMinDigits) {
    std::memset(buf_, '0', kNumberEnd);
    buf_[kNumberEnd] = ' ';
  }

  void CountUp() {
    size_t i = kNumberEnd;
    while (i > 0) {
      --i;
      if (buf_[i] != '9') {
        ++buf_[i];
        break;
      }
      buf_[i] = '0';
    }
    iFirstDigit_ = std::min(iFirstDigit_, i);
  }

  // Digits of the current number.
  size_t Digits() const { return kNumberEnd - iFirstDigit_; }

  char* Text() { return buf_ + kTextStart; }
  std::string_view Entry(size_t cchText) const {
    return {buf_ + iFirstDigit_, kTextStart + cchText - iFirstDigit_};
  }

 private:
  char buf_[kTextStart + CCH_HEX_ROW];  // digits, space, text of at most 499 characters
  size_t iFirstDigit_;                  // index of the number's first digit
};

// Moves the hex columns when the line number has gained a digit; *pcDigits is the width
// the rows follow so far.
void FollowNumberWidth(const LineBuffer& line, HexRowPair* pRows, size_t* pcDigits) {
  if (line.Digits() != *pcDigits) {
    *pcDigits = line.Digits();
    pRows->SetNumberWidth(*pcDigits);
  }
}

// Emits the listed line with cchText characters of text, then, with Hex on, its rows.
bool EmitListedLine(ListingSink& sink, const LineBuffer& line, size_t cchText,
                    const HexRowPair* pRows) {
  if (pRows == nullptr) {
    return sink.Entry(line.Entry(cchText), false);
  }
  return sink.Entry(line.Entry(cchText), true) && sink.Entry(pRows->Zone(), false) &&
         sink.Entry(pRows->Numeric(), false);
}

// Text mode: cuts the translated text into pieces of at most 499 characters that end
// after a line feed, and lists each piece up to its first NUL without its final LF.
class TextLister {
 public:
  TextLister(ListingSink& sink, HexRowPair* pRows) : sink_(sink), pRows_(pRows) {}

  // Takes the next cb characters of the translated text.
  bool Feed(const unsigned char* pb, size_t cb) {
    while (cb > 0) {
      size_t cbTake = std::min(CCH_LISTING_PIECE - cchPiece_, cb);
      const void* pLf = std::memchr(pb, kLf, cbTake);
      if (pLf != nullptr) {
        cbTake = static_cast<size_t>(static_cast<const unsigned char*>(pLf) - pb) + 1;
      }
      std::memcpy(line_.Text() + cchPiece_, pb, cbTake);
      cchPiece_ += cbTake;
      pb += cbTake;
      cb -= cbTake;
      if ((pLf != nullptr || cchPiece_ == CCH_LISTING_PIECE) && !EmitPiece()) {
        return false;
      }
    }
    return true;
  }

  // Lists the last piece, which has no line feed.
  bool Finish() { return cchPiece_ == 0 || EmitPiece(); }

 private:
  bool EmitPiece() {
    const char* pText = line_.Text();
    const void* pNul = std::memchr(pText, '\0', cchPiece_);
    size_t cchShown = pNul != nullptr ? static_cast<size_t>(static_cast<const char*>(pNul) - pText)
                                      : cchPiece_;
    if (cchShown > 0 && pText[cchShown - 1] == '\n') {
      --cchShown;
    }
    cchPiece_ = 0;
    line_.CountUp();
    if (pRows_ != nullptr) {
      FollowNumberWidth(line_, pRows_, &cDigits_);
      pRows_->Blank();
      pRows_->PutDigits(0, reinterpret_cast<const unsigned char*>(pText), cchShown);
      pRows_->PutMarkers();
    }
    return EmitListedLine(sink_, line_, cchShown, pRows_);
  }

  ListingSink& sink_;
  HexRowPair* pRows_;     // null with Hex off
  LineBuffer line_;       // the piece is gathered right in the line's text
  size_t cchPiece_ = 0;   // characters of the current piece
  size_t cDigits_ = kMinDigits;  // the number width the hex rows follow
};

// Record mode: rows of 68 bytes as stored, NUL shown as a space; the hex digits are
// written as the bytes arrive and the rows blanked after they are emitted.
class RecordLister {
 public:
  RecordLister(ListingSink& sink, HexRowPair* pRows) : sink_(sink), pRows_(pRows) {}

  bool Feed(const unsigned char* pb, size_t cb) {
    while (cb > 0) {
      if (cbFill_ == 0) {
        // A record is numbered by its first byte, so that its digits go into the
        // columns of its own number. An empty record is never numbered or listed.
        line_.CountUp();
        if (pRows_ != nullptr) FollowNumberWidth(line_, pRows_, &cDigits_);
      }
      const size_t cbTake = std::min(CB_LISTING_RECORD - cbFill_, cb);
      char* pText = line_.Text() + cbFill_;
      size_t i = 0;
      for (; i + 16 <= cbTake; i += 16) {
        byte_lanes::Store16(pText + i, byte_lanes::NulToSpace16(byte_lanes::Load16(pb + i)));
      }
      if (i < cbTake && cbTake >= 16) {
        i = cbTake - 16;  // overlaps bytes already done, with the same result
        byte_lanes::Store16(pText + i, byte_lanes::NulToSpace16(byte_lanes::Load16(pb + i)));
        i = cbTake;
      }
      for (; i + 8 <= cbTake; i += 8) {
        byte_lanes::Store(pText + i, byte_lanes::NulToSpace(byte_lanes::Load(pb + i)));
      }
      for (; i < cbTake; ++i) {
        pText[i] = pb[i] != 0 ? static_cast<char>(pb[i]) : ' ';
      }
      if (pRows_ != nullptr) {
        pRows_->PutDigits(cbFill_, pb, cbTake);
      }
      cbFill_ += cbTake;
      pb += cbTake;
      cb -= cbTake;
      if (cbFill_ == CB_LISTING_RECORD && !EmitRecord()) {
        return false;
      }
    }
    return true;
  }

  // Lists the last record of 1 to 67 bytes; an empty record is never listed.
  bool Finish() { return cbFill_ == 0 || EmitRecord(); }

 private:
  bool EmitRecord() {
    const size_t cb = cbFill_;
    cbFill_ = 0;
    if (pRows_ != nullptr) {
      pRows_->PutMarkers();
    }
    const bool fGoOn = EmitListedLine(sink_, line_, cb, pRows_);
    if (pRows_ != nullptr) {
      pRows_->Blank();
    }
    return fGoOn;
  }

  ListingSink& sink_;
  HexRowPair* pRows_;   // null with Hex off
  LineBuffer line_;     // the record is gathered right in the line's text
  size_t cbFill_ = 0;   // bytes in the current record
  size_t cDigits_ = kMinDigits;  // the number width the hex rows follow
};

ListingResult Result(bool fGoOn, ListingStatus status, int error) {
  return fGoOn ? ListingResult{status, error} : ListingResult{ListingStatus::Stopped, 0};
}

int ErrorOf(const ByteRead& read) { return read.error != 0 ? read.error : EIO; }

// Hands cb raw bytes of text to the lister, dropping every CR that stands right before
// an LF. pb[cb] must be readable: it is the byte that follows in the file.
bool FeedTranslated(TextLister& lister, const unsigned char* pb, size_t cb) {
  const unsigned char* const pEnd = pb + cb;
  while (pb < pEnd) {
    const auto* pCr = static_cast<const unsigned char*>(std::memchr(pb, kCr, pEnd - pb));
    if (pCr == nullptr) {
      return lister.Feed(pb, pEnd - pb);
    }
    const bool fDrop = pCr[1] == kLf;
    if (!lister.Feed(pb, pCr - pb + (fDrop ? 0 : 1))) {
      return false;
    }
    pb = pCr + 1;
  }
  return true;
}

// Text mode. The last byte of every block is held back until the next read shows
// whether it is followed by an LF (a CR) or is the last byte of the file (a Ctrl-Z).
ListingResult ListText(ByteSource& source, unsigned char* pBlock, TextLister& lister) {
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
    if (!FeedTranslated(lister, pBlock, cb - 1)) {
      return {ListingStatus::Stopped, 0};
    }
    pBlock[0] = pBlock[cb - 1];
    cbHeld = 1;
  }
}

ListingResult ListRecords(ByteSource& source, unsigned char* pBlock, RecordLister& lister) {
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

ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn,
                           ListingSink& sink) {
  // Not zeroed: reads fill the block before anything looks at it, and a short file
  // touches only the pages it needs.
  ListingBlock block;
  return BuildListing(source, fCrLf, fHex, ulHexColumn, sink, block);
}

ListingResult BuildListing(ByteSource& source, bool fCrLf, bool fHex, ULONG ulHexColumn,
                           ListingSink& sink, ListingBlock& block) {
  // The working state is allocated once per run, never per entry.
  std::unique_ptr<HexRowPair> pRows;
  if (fHex) {
    pRows = std::make_unique<HexRowPair>(ulHexColumn);
  }
  if (fCrLf) {
    auto pLister = std::make_unique<TextLister>(sink, pRows.get());
    return ListText(source, block.Data(), *pLister);
  }
  auto pLister = std::make_unique<RecordLister>(sink, pRows.get());
  return ListRecords(source, block.Data(), *pLister);
}
