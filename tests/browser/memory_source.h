// A byte source over bytes in memory for the listing engine's tests and benchmarks: reads of
// at most a chosen size, and a read error at a chosen offset when asked for one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "browser/listing.h"

class MemorySource final : public ByteSource {
 public:
  // Reads bytes, which must outlive the source, at most cbChunk bytes per read; once cbFailAt
  // bytes are delivered, every read fails with errno errorAt (when errorAt is nonzero).
  explicit MemorySource(std::string_view bytes, size_t cbChunk = SIZE_MAX, size_t cbFailAt = SIZE_MAX,
                        int errorAt = 0)
      : bytes_(bytes), cbChunk_(cbChunk), cbFailAt_(cbFailAt), errorAt_(errorAt) {}
  // A temporary string would be gone before the first read.
  explicit MemorySource(std::string&&, size_t = SIZE_MAX, size_t = SIZE_MAX, int = 0) = delete;

  ByteRead Read(unsigned char* pBuffer, size_t cb) override {
    if (errorAt_ != 0 && pos_ >= cbFailAt_) return {0, errorAt_};
    size_t n = std::min({cb, cbChunk_, bytes_.size() - pos_});
    if (errorAt_ != 0) n = std::min(n, cbFailAt_ - pos_);
    std::memcpy(pBuffer, bytes_.data() + pos_, n);
    pos_ += n;
    ++cReads_;
    return {n, 0};
  }
  // Reads answered so far, the last one (0 bytes) included.
  size_t Reads() const { return cReads_; }

 private:
  std::string_view bytes_;  // The bytes handed out, not owned.
  size_t cbChunk_;          // Most bytes one read delivers.
  size_t cbFailAt_;         // Offset from which reads fail (with errorAt_ nonzero).
  int errorAt_;             // errno of the failing reads; 0 for none.
  size_t pos_ = 0;          // Bytes delivered so far.
  size_t cReads_ = 0;       // Reads answered so far.
};
