// zoriva-list as scripts use it: its output byte for byte against the plain model of
// the listing, its separators and encodings, --info, and its exit codes and messages.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/browser/listing_inputs.h"
#include "tests/browser/reference_listing.h"
#include "tools/shell_quote.h"

namespace {

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (const char c : s) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// A scratch directory per test, removed afterwards.
// Runs the tool with one argument on a pseudo-terminal, as a user at a terminal would; the
// terminal's output lands in `out` (standard error too). exitCode is -1 when no
// pseudo-terminal is available, so the caller can skip.
ToolRun RunOnTerminal(const std::string& argument) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return {-1, "", ""};
  if (pid == 0) {
    execl(ZORIVA_LIST_PATH, ZORIVA_LIST_PATH, argument.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ToolRun run{-1, "", ""};
  char buffer[256];
  for (ssize_t cb; (cb = read(master, buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<size_t>(cb));
  close(master);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  else run.exitCode = 255;
  return run;
}

class ZorivaList : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "zoriva-list-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf " + Quote(dir_)).c_str()); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  std::string File(const std::string& name, const std::string& bytes) const {
    WriteFile(Path(name), bytes);
    return Path(name);
  }

  // Runs a shell command line whose last command's output is captured.
  ToolRun Shell(const std::string& command) const {
    const std::string out = Path("stdout");
    const std::string err = Path("stderr");
    const int status =
        std::system((command + " > " + Quote(out) + " 2> " + Quote(err)).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

  // Runs the tool with the given shell words after its name, e.g. "--raw 'file'"; they
  // may carry a redirection of standard input.
  ToolRun Tool(const std::string& args) const { return Shell(Quote(ZORIVA_LIST_PATH) + " " + args); }

  std::string dir_;
};

std::string Joined(const std::vector<reference::Entry>& entries, char separator) {
  std::string joined;
  for (const auto& entry : entries) joined += entry.text + separator;
  return joined;
}

struct Mode {
  bool fCrLf;
  bool fHex;
};
constexpr Mode kModes[] = {{false, false}, {false, true}, {true, false}, {true, true}};

std::string Flags(Mode mode) {
  return std::string(mode.fCrLf ? "--crlf " : "") + (mode.fHex ? "--hex " : "");
}

// The small inputs the tool is run on: every one that sits on a boundary of the rules
// (every byte value, the empty file, each lone line end, Ctrl-Z or NUL, records of
// 67 to 69 and 135 to 137 bytes, lines of 498 to 500 characters with every ending),
// and a sample of the random ones. The engine's own test runs them all.
bool ToolRunsOn(const listing_inputs::Input& input, size_t index) {
  const std::string_view name = input.name;
  if (name.starts_with("line ends ") || name.starts_with("random bytes ")) return index % 10 == 0;
  if (name.starts_with("line of ")) {
    const unsigned long cch = std::stoul(input.name.substr(8));
    return cch >= 498 && cch <= 500;
  }
  if (name.starts_with("record size ")) {
    const size_t cb = input.bytes.size() % 68;
    return cb == 67 || cb == 0 || cb == 1;
  }
  return true;
}

TEST_F(ZorivaList, RawNulSeparatedOutputMatchesModel) {
  std::vector<listing_inputs::Input> inputs = listing_inputs::LargeInputs(3);
  const auto small = listing_inputs::SmallInputs(4);
  for (size_t i = 0; i < small.size(); ++i) {
    if (ToolRunsOn(small[i], i)) inputs.push_back(small[i]);
  }
  for (const auto& input : inputs) {
    const std::string file = File("input", input.bytes);
    for (const Mode mode : kModes) {
      SCOPED_TRACE(input.name + " " + Flags(mode));
      const ToolRun run = Tool(Flags(mode) + "--raw -0 " + Quote(file));
      ASSERT_EQ(run.exitCode, 0) << run.err;
      const std::string expected =
          Joined(reference::Listing(input.bytes, mode.fCrLf, mode.fHex, 5), '\0');
      ASSERT_EQ(run.out.size(), expected.size());
      ASSERT_TRUE(run.out == expected);
    }
  }
}

TEST_F(ZorivaList, StandardInputFromFileAndPipe) {
  const std::string bytes = "one\r\ntwo\n\x1a";
  const std::string file = File("input", bytes);
  const std::string expected = "00001 one\n00002 two\n";
  EXPECT_EQ(Tool("--crlf - < " + Quote(file)).out, expected);
  const ToolRun piped = Shell("cat " + Quote(file) + " | " + Quote(ZORIVA_LIST_PATH) + " --crlf -");
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.out, expected);
}

TEST_F(ZorivaList, EncodingsAndSeparators) {
  const std::string file = File("input", std::string("\x01\x0a\x0d\x1a\x7f\xb0\xe1\0A", 9));
  EXPECT_EQ(Tool("--glyphs " + Quote(file)).out, "00001 ☺◙♪→⌂░ß A\n");
  // Output to a file is no terminal, so raw is the default.
  EXPECT_EQ(Tool(Quote(file)).out, std::string("00001 \x01\x0a\x0d\x1a\x7f\xb0\xe1 A\n"));
  using namespace std::string_literals;
  EXPECT_EQ(Tool("--null --glyphs --hex " + Quote(file)).out,
            "00001 ☺◙♪→⌂░ß A\0"s + "    z 00017BE04\0"s + "    n 1ADAF0101\0"s);
}

// A terminal gets glyphs by default: an escape sequence or a bell in the file shows as
// code page 437 pictures and never reaches the terminal as a control code.
TEST_F(ZorivaList, TerminalGetsGlyphsByDefault) {
  const std::string file = File("escapes", "\x1b[31mred\x07\n");
  const ToolRun run = RunOnTerminal(file);
  if (run.exitCode < 0) GTEST_SKIP() << "no pseudo-terminal available";
  const std::string& out = run.out;
  EXPECT_EQ(run.exitCode, 0);
  // The terminal turns the newline into CR LF; everything before it is the entry.
  EXPECT_EQ(out, "00001 \u2190[31mred\u2022\u25D9\r\n");
}

// Standard input is listed as it streams: far more input than the tool may hold in
// memory passes through under a small address-space limit.
TEST_F(ZorivaList, StreamsInConstantMemory) {
  // A sanitized build reserves terabytes of shadow address space, which a 32 MiB limit forbids.
  if (std::getenv("ZORIVA_SANITIZED") != nullptr) GTEST_SKIP() << "address-space limit cannot apply under a sanitizer";
  for (const char* flags : {"--hex", "--crlf --hex"}) {
    SCOPED_TRACE(flags);
    const ToolRun run = Shell("yes 0123456789abcdef | head -c 100000000 | (ulimit -v 32768; " + Quote(ZORIVA_LIST_PATH) +
                              " --raw -0 " + flags + " - | wc -c)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_GT(std::stoull(run.out), 100000000ull);
  }
}

TEST_F(ZorivaList, InfoLine) {
  const std::string file = File("info", std::string(1234, 'i'));
  const ToolRun run = Tool("--info " + Quote(file));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.substr(0, 18), "Size: 1234 B, EA: ");
  EXPECT_NE(run.out.find(", Created: "), std::string::npos);
  ASSERT_GE(run.out.size(), 17u);
  EXPECT_EQ(run.out.substr(run.out.size() - 17, 11), ", Attrib.: ");
  EXPECT_EQ(run.out.back(), '\n');
}

struct FailureCase {
  const char* name;
  std::string args;  // after the tool's name; {dir} stands for the scratch directory
  int exitCode;
  const char* errPart;  // must appear on standard error
};

TEST_F(ZorivaList, FailuresExitCodesAndMessages) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  File("plain", "x");
  const std::vector<FailureCase> cases = {
      {"missing file", "{dir}/missing", 1, "missing: No such file or directory"},
      {"missing folder", "{dir}/none/file", 1, "No such file or directory"},
      {"directory", "{dir}", 1, "Is a directory"},
      {"FIFO is not waited on", "{dir}/fifo", 1, "fifo: not a regular file"},
      {"device", "/dev/null", 1, "/dev/null: not a regular file"},
      {"standard input is a directory", "- < {dir}", 1, "standard input: Is a directory"},
      {"info of a missing file", "--info {dir}/missing", 1, "No such file or directory"},
      {"info of a directory", "--info {dir}", 1, "Is a directory"},
      {"unknown option", "--bogus {dir}/plain", 2, "usage: zoriva-list"},
      {"no file", "--hex", 2, "usage: zoriva-list"},
      {"two files", "{dir}/plain {dir}/plain", 2, "usage: zoriva-list"},
      {"info of standard input", "--info -", 2, "--info needs a file"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string args = c.args;
    for (size_t at; (at = args.find("{dir}")) != std::string::npos;) args.replace(at, 5, dir_);
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A file name that carries an escape sequence or a line break reaches neither a terminal
// nor a pipe or log as control codes in an error message: it is quoted for the shell.
TEST_F(ZorivaList, ErrorMessageQuotesControlsForTerminalAndPipe) {
  const std::string name = Path("evil\x1b]0;title\x07\nzoriva-list: fake\\x");
  const std::string quoted = "evil'$'\\033'']0;title'$'\\a\\n''zoriva-list: fake\\x': No such file";
  const ToolRun run = RunOnTerminal(name);
  if (run.exitCode < 0) GTEST_SKIP() << "no pseudo-terminal available";
  const std::string& out = run.out;
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(out.find(quoted), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  EXPECT_EQ(out.find('\x07'), std::string::npos);

  for (const std::string& args : {Quote(name), "--info " + Quote(name)}) {
    const ToolRun piped = Tool(args);
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_NE(piped.err.find(quoted), std::string::npos) << piped.err;
    EXPECT_EQ(piped.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(piped.err.find('\x07'), std::string::npos);
    // One message, one line.
    EXPECT_EQ(piped.err.find('\n'), piped.err.size() - 1);
  }
}

// Every quoted name is a shell word that gives the name back, byte for byte, and carries
// no control byte itself; names a shell reads literally stay as they are.
TEST(ShellQuoteName, ShellReadsTheNameBack) {
  const struct {
    std::string name;
    std::string quoted;
  } cases[] = {
      {"/tmp/notes-2.txt", "/tmp/notes-2.txt"},
      {"", "''"},
      {"a b", "'a b'"},
      {"it's", "'it'\\''s'"},
      {"$HOME`x`*?[a]", "'$HOME`x`*?[a]'"},
      {"~user", "'~user'"},
      {"\nstart", "$'\\n''start'"},
      {"end\r", "'end'$'\\r'"},
      {"tab\tand\x1b[0m", "'tab'$'\\t''and'$'\\033''[0m'"},
      {"del\x7f", "'del'$'\\177'"},
      {"raw c1 \x9b", "'raw c1 '$'\\233'"},
      {"utf-8 c1 \xc2\x9b.", "'utf-8 c1 '$'\\302\\233''.'"},
      {"\xe2\x82\xac \xc3\xa9", "'\xe2\x82\xac \xc3\xa9'"},  // Printable UTF-8 passes.
      {"back\\slash", "'back\\slash'"},
      {"cut \xe2\x82", "'cut \xe2'$'\\202'"},  // A sequence cut short is raw bytes.
      {"lone \x82\xac", "'lone '$'\\202''\xac'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quoted);
    const std::string quoted = ShellQuoteName(c.name);
    EXPECT_EQ(quoted, c.quoted);
    // No C0 control or DEL, and no C1 control in UTF-8 (the stray bytes are in the table).
    for (size_t i = 0; i < quoted.size(); ++i) {
      const auto byte = static_cast<unsigned char>(quoted[i]);
      EXPECT_FALSE(byte < 0x20 || byte == 0x7f);
      EXPECT_FALSE(byte == 0xc2 && i + 1 < quoted.size() && static_cast<unsigned char>(quoted[i + 1]) < 0xa0);
    }
    std::string command = "printf '%s' " + quoted;
    std::FILE* shell = popen(("bash -c " + Quote(command)).c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string back;
    char buffer[256];
    for (size_t cb; (cb = std::fread(buffer, 1, sizeof buffer, shell)) > 0;) back.append(buffer, cb);
    EXPECT_EQ(pclose(shell), 0);
    EXPECT_EQ(back, c.name);
  }
}

// Standard input left non-blocking by whoever started the tool is waited on: a writer
// that starts late still gets its input listed.
TEST_F(ZorivaList, NonBlockingStandardInputIsWaitedOn) {
  int input[2];
  int output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  ASSERT_EQ(fcntl(input[0], F_SETFL, fcntl(input[0], F_GETFL) | O_NONBLOCK), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(input[1]);
    close(output[0]);
    execl(ZORIVA_LIST_PATH, ZORIVA_LIST_PATH, "--crlf", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  usleep(200 * 1000);  // The tool meets an empty pipe first.
  ASSERT_EQ(write(input[1], "late\n", 5), 5);
  close(input[1]);
  std::string out;
  char buffer[256];
  for (ssize_t cb; (cb = read(output[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(cb));
  close(output[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(out, "00001 late\n");
}

TEST_F(ZorivaList, HelpGoesToStandardOutput) {
  const ToolRun run = Tool("--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.rfind("usage: zoriva-list", 0), 0u);
  EXPECT_EQ(run.err, "");
}

TEST_F(ZorivaList, VersionGoesToStandardOutput) {
  // "--version" counts wherever it stands, like "--help"; after "--" it is a file name.
  for (const char* args : {"--version", "--hex --version"}) {
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("zoriva-list 2.0", 0), 0u) << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
    EXPECT_EQ(run.err, "");
  }
  const ToolRun file = Tool("-- --version");
  EXPECT_EQ(file.exitCode, 1);
  EXPECT_NE(file.err.find("--version: No such file"), std::string::npos) << file.err;
}

}  // namespace
