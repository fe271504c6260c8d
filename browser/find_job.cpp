// The search over the listing: line by line through a walk of the entries, with the
// bytes next to each record row carried along so that a hit may cross a row's end, and
// the blanks of a record row checked in its hex rows, where a NUL and a blank differ.
#include "browser/find_job.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned char kBlank = 0x20;

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Gives the first entry it is shown to its owner and stops.
class OneEntry final : public EntryVisitor {
 public:
  explicit OneEntry(std::string& out) : out_(out) {}
  bool Entry(size_t, std::string_view text) override {
    out_.assign(text);
    fGot = true;
    return false;
  }
  bool fGot = false;

 private:
  std::string& out_;
};

}  // namespace

// Hands every line entry of a walk to the job until a line holds a hit.
class FindLineVisitor final : public EntryVisitor {
 public:
  FindLineVisitor(FindJob& job, size_t stride) : job_(job), stride_(stride) {}
  bool Entry(size_t index, std::string_view text) override {
    return !job_.ScanLine(index / stride_, LineTextOf(text));
  }

 private:
  FindJob& job_;
  size_t stride_;
};

FindJob::FindJob(const FindPattern& pattern, const ListingForm& form, ListingEntries& entries,
                 const FindOrigin& origin, bool fForward, bool fWrap)
    : pattern_(pattern), form_(form), entries_(entries), fForward_(fForward), fWrap_(fWrap) {
  const size_t m = pattern_.bytes.size();
  fFold_ = pattern_.kind == FindKind::Text && !pattern_.fMatchCase;
  const bool fHexBytes = pattern_.kind == FindKind::HexBytes && form_.fRecord && form_.fHex;
  shown_ = pattern_.bytes;
  for (size_t j = 0; j < m; ++j) {
    auto& c = reinterpret_cast<unsigned char&>(shown_[j]);
    if (fHexBytes && (c == 0 || c == kBlank)) {
      // The listing shows a NUL as a blank: either may stand there, the hex rows tell.
      ambiguous_.push_back(j);
      c = kBlank;
    }
    if (fFold_) c = Fold(c);
  }
  fSpan_ = form_.fRecord && m > 1;
  const size_t stride = EntriesPerLine(form_);
  cEntries_ = entries_.Count();
  cLines_ = (cEntries_ + stride - 1) / stride;
  auto keyOf = [this](size_t line) {
    return form_.fRecord ? static_cast<FindKey>(line) * CB_LISTING_RECORD : static_cast<FindKey>(line) * kTextLineStride;
  };
  const bool fFromEnd = origin.line == FindOrigin::npos || origin.line >= cLines_;
  if (fForward_) {
    firstLine_ = fFromEnd ? 0 : origin.line;
    bound_ = fFromEnd ? 0 : origin.fAfterHit ? origin.hitKey + 1 : keyOf(origin.line);
  } else {
    firstLine_ = fFromEnd ? (cLines_ > 0 ? cLines_ - 1 : 0) : origin.line;
    bound_ = fFromEnd ? UINT64_MAX : origin.fAfterHit ? origin.hitKey : keyOf(origin.line + 1);
  }
  cTotal_ = std::max<size_t>(1, cLines_ + (fSpan_ ? m / CB_LISTING_RECORD + 1 : 0));
  if (cLines_ == 0 || m == 0) status_ = FindStatus::NotFound;
}

double FindJob::Progress() const {
  if (status_ != FindStatus::Running) return 1.0;
  return std::min(1.0, static_cast<double>(cDone_) / static_cast<double>(cTotal_));
}

void FindJob::StartPass() {
  carry_.clear();
  ++pass_;
  const size_t spanRows = fSpan_ ? (pattern_.bytes.size() - 2) / CB_LISTING_RECORD + 1 : 0;
  if (pass_ == 1) {
    // Going backward, the rows a hit on the origin line may run into come first: they
    // fill the bytes carried along, and their own hits lie past the bound.
    next_ = fForward_ ? firstLine_ : std::min(cLines_ - 1, firstLine_ + spanRows);
    left_ = fForward_ ? cLines_ - firstLine_ : next_ + 1;
    return;
  }
  // The wrap-around covers what the first pass left out: before the origin going
  // forward (and the rows a hit starting there may reach), after it going backward.
  const bool fNothingLeft = fForward_ ? bound_ == 0 : bound_ == UINT64_MAX;
  if (pass_ > 2 || !fWrap_ || fNothingLeft) {
    pass_ = 3;
    left_ = 0;
    return;
  }
  if (fForward_) {
    next_ = 0;
    left_ = std::min(cLines_, firstLine_ + spanRows + 1);
  } else {
    next_ = cLines_ - 1;
    left_ = cLines_ - firstLine_;
  }
}

FindStatus FindJob::Run(size_t cLines) {
  if (status_ != FindStatus::Running) return status_;
  if (entries_.Count() != cEntries_) return status_ = FindStatus::Changed;
  const size_t stride = EntriesPerLine(form_);
  FindLineVisitor visitor(*this, stride);
  while (cLines > 0 && status_ == FindStatus::Running) {
    if (left_ == 0) {
      StartPass();
      if (pass_ >= 3) return status_ = FindStatus::NotFound;
      continue;
    }
    const size_t n = std::min(cLines, left_);
    const long step = fForward_ ? static_cast<long>(stride) : -static_cast<long>(stride);
    const size_t visited = entries_.Walk(next_ * stride, step, n, visitor);
    if (status_ != FindStatus::Running) break;
    if (visited == 0) return status_ = FindStatus::Changed;
    cDone_ += visited;
    left_ -= visited;
    next_ = fForward_ ? next_ + visited : next_ - visited;
    cLines -= std::min(cLines, visited);
  }
  return status_;
}

bool FindJob::Accepts(FindKey key) const {
  const bool fBeforeBound = key < bound_;
  return (pass_ == 1) == (fForward_ ? !fBeforeBound : fBeforeBound);
}

bool FindJob::MatchesAt(const char* pch) const {
  const auto* p = reinterpret_cast<const unsigned char*>(pch);
  const auto* q = reinterpret_cast<const unsigned char*>(shown_.data());
  const size_t m = shown_.size();
  if (!fFold_) return std::memcmp(p, q, m) == 0;
  for (size_t i = 0; i < m; ++i) {
    if (Fold(p[i]) != q[i]) return false;
  }
  return true;
}

bool FindJob::TrueByte(FindKey at, unsigned char* pb) {
  const size_t row = static_cast<size_t>(at / CB_LISTING_RECORD);
  const size_t col = static_cast<size_t>(at % CB_LISTING_RECORD);
  if (row != trueRow_) {
    std::string zone, numeric;
    OneEntry takeZone(zone), takeNumeric(numeric);
    entries_.Walk(row * 3 + 1, 1, 1, takeZone);
    entries_.Walk(row * 3 + 2, 1, 1, takeNumeric);
    trueBytes_.assign(CB_LISTING_RECORD, static_cast<char>(kBlank));
    for (size_t c = 0; c < CB_LISTING_RECORD; ++c) {
      const size_t x = form_.ulHexColumn + 1 + c;
      if (x >= zone.size() || x >= numeric.size()) break;
      const int hi = HexDigitValue(zone[x]);
      const int lo = HexDigitValue(numeric[x]);
      if (hi >= 0 && lo >= 0) trueBytes_[c] = static_cast<char>(hi << 4 | lo);
    }
    trueRow_ = row;
  }
  *pb = static_cast<unsigned char>(trueBytes_[col]);
  return true;
}

bool FindJob::TrueBytesMatch(FindKey key) {
  for (size_t offset : ambiguous_) {
    unsigned char b = 0;
    TrueByte(key + offset, &b);
    if (b != static_cast<unsigned char>(pattern_.bytes[offset])) return false;
  }
  return true;
}

bool FindJob::Take(size_t line, FindKey key) {
  // A hit across a row end was seen on the row where it ends; it belongs to its first.
  if (form_.fRecord) line = static_cast<size_t>(key / CB_LISTING_RECORD);
  hit_ = FindHit{line, key, line * EntriesPerLine(form_)};
  status_ = FindStatus::Found;
  return true;
}

bool FindJob::CarryMayStartHit() const {
  // A hit that begins in the carried bytes begins with the pattern's first byte there.
  const auto first = static_cast<unsigned char>(shown_[0]);
  for (const char ch : carry_) {
    const auto c = static_cast<unsigned char>(ch);
    if ((fFold_ ? Fold(c) : c) == first) return true;
  }
  return false;
}

bool FindJob::ScanLine(size_t line, std::string_view text) {
  if (!ambiguous_.empty()) {
    // Reading hex rows walks the entries again: keep this line's text meanwhile.
    lineCopy_.assign(text);
    text = lineCopy_;
  }
  const size_t m = shown_.size();
  const size_t len = text.size();
  const FindKey lineKey =
      form_.fRecord ? static_cast<FindKey>(line) * CB_LISTING_RECORD : static_cast<FindKey>(line) * kTextLineStride;
  auto tryAt = [&](const char* pch, FindKey key) {
    return MatchesAt(pch) && Accepts(key) && TrueBytesMatch(key) && Take(line, key);
  };
  if (fForward_) {
    if (fSpan_ && !carry_.empty() && CarryMayStartHit()) {
      // Hits that start in the rows before and end in this one.
      junction_.assign(carry_);
      junction_.append(text.substr(0, std::min(len, m - 1)));
      const size_t cCarry = carry_.size();
      for (size_t k = 0; k < cCarry && k + m <= junction_.size(); ++k) {
        if (tryAt(junction_.data() + k, lineKey - cCarry + k)) return true;
      }
    }
    if (len >= m) {
      if (!fFold_) {
        const char* p = text.data();
        const char* const end = text.data() + len;
        // The first byte by memchr, then the rest: for rows of tens of bytes this costs a
        // fraction of a general substring search, whose set-up is paid once per row.
        const char first = shown_[0];
        while (p + m <= end) {
          const size_t span = static_cast<size_t>(end - p) - m + 1;
          const void* found = std::memchr(p, first, span);
          if (found == nullptr) break;
          const char* hit = static_cast<const char*>(found);
          if (std::memcmp(hit + 1, shown_.data() + 1, m - 1) == 0 &&
              tryAt(hit, lineKey + static_cast<FindKey>(hit - text.data()))) {
            return true;
          }
          p = hit + 1;
        }
      } else {
        for (size_t k = 0; k + m <= len; ++k) {
          if (tryAt(text.data() + k, lineKey + k)) return true;
        }
      }
    }
    if (fSpan_) {
      // Only the last m - 1 bytes can begin a hit that ends in the next row.
      if (len >= m - 1) {
        carry_.assign(text.data() + len - (m - 1), m - 1);
      } else {
        carry_.append(text);
        if (carry_.size() > m - 1) carry_.erase(0, carry_.size() - (m - 1));
      }
    }
    return false;
  }
  // Backward: hits that start in this row and run into the rows after it come last.
  if (fSpan_ && !carry_.empty()) {
    const size_t js = len > m - 1 ? len - (m - 1) : 0;
    junction_.assign(text.substr(js));
    junction_.append(carry_);
    for (size_t p = len; p > js; --p) {
      const size_t k = p - 1 - js;
      if (p - 1 + m > len && k + m <= junction_.size() && tryAt(junction_.data() + k, lineKey + (p - 1))) return true;
    }
  }
  for (size_t p = len >= m ? len - m + 1 : 0; p > 0; --p) {
    if (tryAt(text.data() + p - 1, lineKey + (p - 1))) return true;
  }
  if (fSpan_) {
    // Only the first m - 1 bytes can end a hit that began in the row before.
    if (len >= m - 1) {
      carry_.assign(text.data(), m - 1);
    } else {
      carry_.insert(0, text);
      if (carry_.size() > m - 1) carry_.resize(m - 1);
    }
  }
  return false;
}

std::string GroupDigits(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string FormatFindPlace(const ListingForm& form, const FindHit& hit) {
  if (!form.fRecord) return "Line " + GroupDigits(static_cast<uint64_t>(hit.line) + 1);
  char sz[32];
  std::snprintf(sz, sizeof sz, "Offset 0x%" PRIX64, hit.key);
  return sz;
}
