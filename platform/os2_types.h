// Base types of the classic C-style API that the program calls: integer widths,
// handles, message parameters and the geometry records shared by every service.
#pragma once

#include <cstddef>
#include <cstdint>

// Integer types keep the widths the program relies on; the build is 64-bit.
using CHAR = char;
using UCHAR = unsigned char;
using BYTE = unsigned char;
using SHORT = int16_t;
using USHORT = uint16_t;
using LONG = int32_t;
using ULONG = uint32_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using BOOL = uint32_t;
using APIRET = ULONG;

using PCH = char*;
using PCHAR = char*;
using PSZ = char*;
using PCSZ = const char*;
using PCCH = const char*;
using PVOID = void*;
using PBYTE = unsigned char*;
using PULONG = ULONG*;
using PLONG = LONG*;
using PUSHORT = USHORT*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are 32-bit; 0 means none.
using LHANDLE = ULONG;
using HWND = LHANDLE;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HMODULE = LHANDLE;
using HACCEL = LHANDLE;
using HPOINTER = LHANDLE;
using HENUM = LHANDLE;
using HFILE = LHANDLE;
using PHFILE = HFILE*;

inline constexpr LHANDLE NULLHANDLE = 0;

// Message parameters and results are pointer-sized, because several messages
// carry addresses in them. Values of 32 bits or less ride in the low bits.
using MPARAM = void*;
using MRESULT = void*;

inline constexpr MPARAM MPVOID = nullptr;

inline MPARAM MPFROMP(const void* p) { return const_cast<void*>(p); }
inline MPARAM MPFROMHWND(HWND h) { return reinterpret_cast<MPARAM>(static_cast<uintptr_t>(h)); }
inline MPARAM MPFROMLONG(ULONG l) { return reinterpret_cast<MPARAM>(static_cast<uintptr_t>(l)); }
inline MPARAM MPFROMSHORT(USHORT s) { return MPFROMLONG(s); }
// Two 16-bit values: the first in the low half, the second in the high half.
inline MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) {
  return MPFROMLONG(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}

inline void* PVOIDFROMMP(MPARAM mp) { return mp; }
inline ULONG LONGFROMMP(MPARAM mp) { return static_cast<ULONG>(reinterpret_cast<uintptr_t>(mp)); }
inline HWND HWNDFROMMP(MPARAM mp) { return LONGFROMMP(mp); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) & 0xFFFF); }
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) >> 16); }

inline MRESULT MRFROMP(const void* p) { return const_cast<void*>(p); }
inline MRESULT MRFROMLONG(ULONG l) { return reinterpret_cast<MRESULT>(static_cast<uintptr_t>(l)); }
inline MRESULT MRFROMSHORT(USHORT s) { return MRFROMLONG(s); }
inline MRESULT MRFROM2SHORT(USHORT lo, USHORT hi) {
  return MRFROMLONG(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}
inline ULONG LONGFROMMR(MRESULT mr) { return static_cast<ULONG>(reinterpret_cast<uintptr_t>(mr)); }
inline USHORT SHORT1FROMMR(MRESULT mr) { return static_cast<USHORT>(LONGFROMMR(mr) & 0xFFFF); }
inline USHORT SHORT2FROMMR(MRESULT mr) { return static_cast<USHORT>(LONGFROMMR(mr) >> 16); }
inline void* PVOIDFROMMR(MRESULT mr) { return mr; }

// Geometry: positions are relative to the parent's lower-left corner, y grows upward.
struct POINTL {
  LONG x;
  LONG y;
};
using PPOINTL = POINTL*;

struct RECTL {
  LONG xLeft;
  LONG yBottom;
  LONG xRight;
  LONG yTop;
};
using PRECTL = RECTL*;

// A window-position record: nine 32-bit fields in this order.
struct SWP {
  ULONG fl;
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  HWND hwndInsertBehind;
  HWND hwnd;
  ULONG ulReserved1;
  ULONG ulReserved2;
};
using PSWP = SWP*;
static_assert(sizeof(SWP) == 36, "SWP is nine 32-bit fields");

inline constexpr ULONG CCHMAXPATH = 260;
