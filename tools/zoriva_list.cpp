// zoriva-list: the browse listing of a file (or of standard input) on standard output,
// one entry per line or NUL-separated, for scripts, pipes and terminals.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "browser/file_info_text.h"
#include "build_version.h"
#include "browser/listing.h"
#include "platform/dos/host_file_info.h"
#include "tools/entry_writer.h"
#include "tools/fd_byte_source.h"
#include "tools/shell_quote.h"

namespace {

constexpr char kProgram[] = "zoriva-list";
// The line-number column the viewer uses.
constexpr ULONG kHexColumn = 5;

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: zoriva-list [--crlf] [--hex] [--info] [-0|--null] [--raw|--glyphs] FILE|-\n"
    "Lists FILE (or standard input for -) as the OS/2 File Browser does:\n"
    "  --crlf       text mode: one entry per line (CR before LF and a final Ctrl-Z dropped);\n"
    "               without it, rows of 68 bytes as stored\n"
    "  --hex        follow every line with its zone (z) and numeric (n) hex rows\n"
    "  --info       print the file's information line instead of the listing\n"
    "  -0, --null   end every entry with a NUL byte instead of a newline\n"
    "  --raw        write the entry bytes as they are (default when output is no terminal)\n"
    "  --glyphs     write every byte as its code page 437 character in UTF-8\n"
    "               (default when output is a terminal)\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "Exit status: 0 listed, 1 the file cannot be opened or read, 2 bad usage.\n";

struct Options {
  bool fCrLf = false;                   // text mode
  bool fHex = false;                    // hex rows
  bool fInfo = false;                   // information line instead of the listing
  char chSeparator = '\n';              // written after every entry
  std::optional<EntryEncoding> encoding;  // unset: chosen by isatty
  const char* pszFile = nullptr;        // host path, or "-" for standard input
};

enum class ParseOutcome { Run, Help, Version, BadUsage };

ParseOutcome ParseArgs(int argc, char** argv, Options* pOptions) {
  bool fOptionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!fOptionsEnd && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        fOptionsEnd = true;
      } else if (arg == "--crlf") {
        pOptions->fCrLf = true;
      } else if (arg == "--hex") {
        pOptions->fHex = true;
      } else if (arg == "--info") {
        pOptions->fInfo = true;
      } else if (arg == "-0" || arg == "--null") {
        pOptions->chSeparator = '\0';
      } else if (arg == "--raw") {
        pOptions->encoding = EntryEncoding::Raw;
      } else if (arg == "--glyphs") {
        pOptions->encoding = EntryEncoding::Glyphs;
      } else if (arg == "--help" || arg == "-h") {
        return ParseOutcome::Help;
      } else if (arg == "--version") {
        return ParseOutcome::Version;
      } else {
        std::fprintf(stderr, "%s: unknown option '%s'\n", kProgram, argv[i]);
        return ParseOutcome::BadUsage;
      }
    } else if (pOptions->pszFile == nullptr) {
      pOptions->pszFile = argv[i];
    } else {
      std::fprintf(stderr, "%s: more than one file given\n", kProgram);
      return ParseOutcome::BadUsage;
    }
  }
  if (pOptions->pszFile == nullptr) {
    std::fprintf(stderr, "%s: no file given\n", kProgram);
    return ParseOutcome::BadUsage;
  }
  if (pOptions->fInfo && std::string_view(pOptions->pszFile) == "-") {
    std::fprintf(stderr, "%s: --info needs a file, not standard input\n", kProgram);
    return ParseOutcome::BadUsage;
  }
  return ParseOutcome::Run;
}

// The version line: the viewer's version, and the build when the sources were a git tree.
std::string VersionText() {
  std::string text = std::string(kProgram) + " " ZORIVA_VERSION;
  if (const std::string_view build = ZORIVA_BUILD_ID; !build.empty()) {
    text += " (build " + std::string(build) + ")";
  }
  return text + "\n";
}

// One line on standard error about a failure on `subject`: a file name quoted for the
// shell (a name can hold any byte but the slash, and an escape sequence or a line break in
// it would rewrite the user's screen, fake further messages or break a log line), or a
// fixed description such as "standard input".
int Fail(const std::string& subject, const char* pszReason) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, subject.c_str(), pszReason);
  return kExitFailure;
}

int FailOnFile(const char* pszFile, const char* pszReason) { return Fail(ShellQuoteName(pszFile), pszReason); }

// Opens a host path for listing: only regular files. Special files are refused before
// they are opened (opening a FIFO would wait for a writer, a device may act on open),
// and checked again on the open descriptor. Returns -1 with *pszReason set on failure.
int OpenRegularFile(const char* pszPath, const char** ppszReason) {
  struct stat st {};
  if (stat(pszPath, &st) != 0) {
    *ppszReason = std::strerror(errno);
    return -1;
  }
  if (S_ISDIR(st.st_mode)) {
    *ppszReason = std::strerror(EISDIR);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    *ppszReason = "not a regular file";
    return -1;
  }
  const int fd = open(pszPath, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    *ppszReason = std::strerror(errno);
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    *ppszReason = "not a regular file";
    return -1;
  }
  return fd;
}

int PrintInfo(const char* pszFile) {
  FILESTATUS4L info{};
  const APIRET rc = QueryHostFileStatus(pszFile, &info);
  if (rc != NO_ERROR) {
    // Name the reason the host gives; the return code alone says less.
    const char* pszReason = "cannot query the file";
    const int fd = OpenRegularFile(pszFile, &pszReason);
    if (fd >= 0) {
      close(fd);
    }
    return FailOnFile(pszFile, pszReason);
  }
  char szLine[CCH_FILE_INFO_TEXT];
  FormatFileInfoText(szLine, sizeof szLine, &info);
  std::printf("%s\n", szLine);
  return std::fflush(stdout) == 0 ? kExitOk : Fail("standard output", std::strerror(errno));
}

int List(const Options& options) {
  const bool fStdin = std::string_view(options.pszFile) == "-";
  const std::string subject = fStdin ? std::string("standard input") : ShellQuoteName(options.pszFile);
  int fd = STDIN_FILENO;
  if (!fStdin) {
    const char* pszReason = nullptr;
    fd = OpenRegularFile(options.pszFile, &pszReason);
    if (fd < 0) {
      return Fail(subject, pszReason);
    }
  }
  const EntryEncoding encoding = options.encoding.value_or(
      isatty(STDOUT_FILENO) ? EntryEncoding::Glyphs : EntryEncoding::Raw);
  EntryWriter writer(STDOUT_FILENO, encoding, options.chSeparator);
  // Standard input may be a non-blocking pipe or terminal left so by the shell: wait
  // for it. A named file never waits: one that would block is a read error.
  FdByteSource source(fd, fStdin ? FdByteSource::WhenEmpty::Wait : FdByteSource::WhenEmpty::Fail);
  const ListingResult result =
      BuildListing(source, options.fCrLf, options.fHex, kHexColumn, writer);
  const bool fFlushed = writer.Flush();
  if (!fStdin) {
    close(fd);
  }
  if (!fFlushed) {
    return Fail("standard output", std::strerror(writer.Error()));
  }
  if (result.status == ListingStatus::ReadError) {
    return Fail(subject, std::strerror(result.error));
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  switch (ParseArgs(argc, argv, &options)) {
    case ParseOutcome::Help:
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
    case ParseOutcome::Version:
      std::fputs(VersionText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
    case ParseOutcome::BadUsage:
      std::fputs(kUsage, stderr);
      return kExitUsage;
    case ParseOutcome::Run:
      break;
  }
  return options.fInfo ? PrintInfo(options.pszFile) : List(options);
}
