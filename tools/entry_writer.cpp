// Buffers entries and writes them with write(2) in large chunks; converts to UTF-8
// glyphs on the way when asked.
#include "tools/entry_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/cp437_glyphs.h"

namespace {

constexpr size_t kCbBuffer = 1024 * 1024;
// The most a glyph takes in UTF-8.
constexpr size_t kCbMaxGlyph = 3;

}  // namespace

EntryWriter::EntryWriter(int fd, EntryEncoding encoding, char chSeparator)
    : fd_(fd),
      encoding_(encoding),
      chSeparator_(chSeparator),
      pBuffer_(std::make_unique<char[]>(kCbBuffer)) {
  for (int b = 0; b < 256; ++b) {
    const std::string_view utf8 = Cp437Glyph(static_cast<unsigned char>(b));
    Glyph& glyph = glyphs_[b];
    std::memset(glyph.utf8, 0, sizeof glyph.utf8);
    glyph.cb = std::min(utf8.size(), kCbMaxGlyph);
    std::memcpy(glyph.utf8, utf8.data(), glyph.cb);
  }
}

bool EntryWriter::Flush() {
  const char* p = pBuffer_.get();
  size_t cb = cbUsed_;
  while (cb > 0 && error_ == 0) {
    const ssize_t cbWritten = write(fd_, p, cb);
    if (cbWritten < 0) {
      if (errno != EINTR) {
        error_ = errno;
      }
      continue;
    }
    p += cbWritten;
    cb -= static_cast<size_t>(cbWritten);
  }
  cbUsed_ = 0;
  return error_ == 0;
}

bool EntryWriter::Reserve(size_t cb) {
  return kCbBuffer - cbUsed_ >= cb || Flush();
}

bool EntryWriter::Entry(std::string_view text, bool /*fSelected*/) {
  // An entry is at most a few hundred bytes, so it always fits an emptied buffer.
  if (encoding_ == EntryEncoding::Raw) {
    if (!Reserve(text.size() + 1)) {
      return false;
    }
    std::memcpy(pBuffer_.get() + cbUsed_, text.data(), text.size());
    cbUsed_ += text.size();
  } else {
    // Each glyph is copied as four bytes; the byte past the widest glyph is room for
    // the padding of the last one.
    if (!Reserve(text.size() * kCbMaxGlyph + 2)) {
      return false;
    }
    char* pOut = pBuffer_.get() + cbUsed_;
    for (const char ch : text) {
      const Glyph& glyph = glyphs_[static_cast<unsigned char>(ch)];
      std::memcpy(pOut, glyph.utf8, sizeof glyph.utf8);
      pOut += glyph.cb;
    }
    cbUsed_ = static_cast<size_t>(pOut - pBuffer_.get());
  }
  pBuffer_[cbUsed_++] = chSeparator_;
  return true;
}
