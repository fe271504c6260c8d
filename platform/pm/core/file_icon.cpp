// WinLoadFileIcon: reads an icon file through the file services, bounded in size, and
// turns its best image into a pointer handle; anything unusable gives the application icon.
#include <vector>

#include "platform/dos/dos_api.h"
#include "platform/pm/core/ico_reader.h"
#include "platform/pm/core/pointers.h"

namespace pm {
namespace {

// The whole file, or false when it cannot be opened or read or is larger than any icon
// file should be. Special files fail to open, so the read cannot wait on a device.
bool ReadIconFileBytes(PCSZ pszFileName, std::vector<uint8_t>* pBytes) {
  HFILE hf = 0;
  ULONG ulAction = 0;
  if (DosOpen(pszFileName, &hf, &ulAction, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYWRITE, nullptr) != NO_ERROR) {
    return false;
  }
  bool fOk = true;
  constexpr ULONG kChunk = 64 * 1024;
  for (;;) {
    // One byte past the limit is enough to tell that a file is too large.
    if (pBytes->size() > kMaxIconFileSize) {
      fOk = false;
      break;
    }
    const size_t before = pBytes->size();
    pBytes->resize(before + kChunk);
    ULONG cbRead = 0;
    if (DosRead(hf, pBytes->data() + before, kChunk, &cbRead) != NO_ERROR) {
      fOk = false;
      break;
    }
    pBytes->resize(before + cbRead);
    if (cbRead == 0) break;
  }
  DosClose(hf);
  return fOk;
}

HPOINTER AppIcon(BOOL fPrivate) { return WinQuerySysPointer(HWND_DESKTOP, SPTR_APPICON, fPrivate); }

}  // namespace
}  // namespace pm

HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL fPrivate) {
  if (pszFileName == nullptr || pszFileName[0] == '\0') return pm::AppIcon(fPrivate);
  std::vector<uint8_t> bytes;
  pm::FileIconImage image;
  if (!pm::ReadIconFileBytes(pszFileName, &bytes) || !pm::DecodeIconFile(bytes.data(), bytes.size(), &image)) {
    return pm::AppIcon(fPrivate);
  }
  const HPOINTER hptr =
      pm::PointerTable::Instance().Create(pm::kFileIconSide, pm::kFileIconSide, image.cColors, std::move(image.argb));
  return hptr != NULLHANDLE ? hptr : pm::AppIcon(fPrivate);
}
