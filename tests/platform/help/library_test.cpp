// The help library reader: a good library read into panels, blocks, spans and a sorted index;
// every kind of damage makes the whole library unreadable with the line of the fault.
#include <gtest/gtest.h>

#include <string>

#include "platform/help/help_library.h"

namespace pm::help {
namespace {

constexpr const char kGood[] =
    "ZORIVA HELP 1\r\n"
    ".* A comment line.\r\n"
    ":panel 100 General help\r\n"
    ":index viewer\r\n"
    ":index Browse\r\n"
    "The *Browse* button lists\r\n"
    "the file. See [200 the keys] and \\*stars\\*.\r\n"
    "\r\n"
    "- first item\r\n"
    "  goes on\r\n"
    "- second [100 self]\r\n"
    "\r\n"
    "| 00001 Hello\r\n"
    "|     z 48656\r\n"
    ":panel 200 Keys\r\n"
    ":index Keys\r\n"
    "Esc ends.\r\n"
    ":end\r\n";

TEST(HelpLibraryTest, ReadsPanelsBlocksSpansAndIndex) {
  ParseResult r = ParseHelpLibrary(kGood);
  ASSERT_TRUE(r.library) << r.errorLine << ": " << r.error;
  const HelpLibrary& lib = *r.library;
  ASSERT_EQ(lib.panels().size(), 2u);
  const Panel* p = lib.Find(100);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->title, "General help");
  ASSERT_EQ(p->blocks.size(), 4u);

  const Block& para = p->blocks[0];
  EXPECT_EQ(para.kind, Block::Kind::kParagraph);
  using K = Span::Kind;
  // Two source lines join with one blank, giving " button lists the file. See ". The escaped stars
  // come out as plain characters and start no emphasis. Spans other than links have target 0.
  const std::vector<std::tuple<K, std::string, USHORT>> want = {
      {K::kPlain, "The ", 0}, {K::kEmphasis, "Browse", 0}, {K::kPlain, " button lists the file. See ", 0},
      {K::kLink, "the keys", 200}, {K::kPlain, " and *stars*.", 0}};
  // The sizes must agree before the loop, which indexes both lists with the same number.
  ASSERT_EQ(para.spans.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(para.spans[i].kind, std::get<0>(want[i])) << i;
    EXPECT_EQ(para.spans[i].text, std::get<1>(want[i])) << i;
    EXPECT_EQ(para.spans[i].target, std::get<2>(want[i])) << i;
  }
  EXPECT_EQ(p->blocks[1].kind, Block::Kind::kBullet);
  ASSERT_EQ(p->blocks[1].spans.size(), 1u);
  // The indented second line belongs to the bullet and joins it with a single blank.
  EXPECT_EQ(p->blocks[1].spans[0].text, "first item goes on");
  EXPECT_EQ(p->blocks[2].kind, Block::Kind::kBullet);
  EXPECT_EQ(p->blocks[3].kind, Block::Kind::kVerbatim);
  // Only the bar and one blank are taken off a verbatim line: five blanks after the bar leave
  // four.
  EXPECT_EQ(p->blocks[3].lines, (std::vector<std::string>{"00001 Hello", "    z 48656"}));

  // Sorted ignoring case, each entry leading to its panel.
  ASSERT_EQ(lib.index().size(), 3u);
  EXPECT_EQ(lib.index()[0].term, "Browse");
  EXPECT_EQ(lib.index()[1].term, "Keys");
  EXPECT_EQ(lib.index()[1].panel, 200);
  EXPECT_EQ(lib.index()[2].term, "viewer");
  EXPECT_EQ(lib.Find(300), nullptr);
}

std::string WithBody(const std::string& body) { return "ZORIVA HELP 1\n:panel 1 One\n" + body + ":end\n"; }

TEST(HelpLibraryTest, DamagedLibrariesAreUnreadableAtTheirFaultyLine) {
  const std::string good = kGood;
  struct Case {
    const char* name;
    std::string bytes;
    size_t line;  // 0: the library as a whole.
  };
  // Text that stops too early is reported one line past its last: without ":end" the sample has 17
  // lines and the fault is on 18. 65536 is the first number that no longer fits a 16-bit id. The
  // garbage case gives its length because a plain conversion would stop at the zero byte.
  const Case cases[] = {
      {"empty file", "", 1},
      {"cut before :end", good.substr(0, good.rfind(":end")), 18},
      {"cut inside a link", good.substr(0, good.find("keys]")), 7},
      {"missing first line", ":panel 1 One\n:end\n", 1},
      {"id zero", "ZORIVA HELP 1\n:panel 0 Zero\n:end\n", 2},
      {"id too big", "ZORIVA HELP 1\n:panel 65536 Big\n:end\n", 2},
      {"id not a number", "ZORIVA HELP 1\n:panel 1x Bad\n:end\n", 2},
      {"panel without title", "ZORIVA HELP 1\n:panel 5\n:end\n", 2},
      {"duplicate id", "ZORIVA HELP 1\n:panel 7 A\n:panel 7 B\n:end\n", 3},
      {"text before any panel", "ZORIVA HELP 1\nstray\n:panel 1 A\n:end\n", 2},
      {"unterminated link", WithBody("see [1 here\n"), 3},
      {"link without id", WithBody("see [here]\n"), 3},
      {"link to missing panel", WithBody("see [9 nine]\n"), 0},
      {"unterminated emphasis", WithBody("a *b\n"), 3},
      {"stray ]", WithBody("a ] b\n"), 3},
      {"unknown directive", WithBody(":panl 2 X\n"), 3},
      {"text after :end", "ZORIVA HELP 1\n:panel 1 A\n:end\nmore\n", 4},
      {"binary garbage", std::string("ZORIVA HELP 1\n:panel 1 A\n\x01\x02\xff\x00zz\n:end\n", 30), 3},
      {"no panels", "ZORIVA HELP 1\n:end\n", 2},
      {"overlong line", WithBody(std::string(kMaxLineBytes + 1, 'a') + "\n"), 3},
      {"huge", WithBody(std::string(kMaxLibraryBytes, '\n')), 0},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseHelpLibrary(c.bytes);
    EXPECT_FALSE(r.library) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    if (c.line != 0) {
      EXPECT_EQ(r.errorLine, c.line) << c.name << ": " << r.error;
    }
  }
}

// Random damage anywhere in a good library: the reader either reads it or names a fault,
// and every link it accepts leads to a panel it holds.
TEST(HelpLibraryTest, RandomlyDamagedLibrariesNeverBreakTheReader) {
  const std::string good = kGood;
  // The fixed seed gives the same damage on every run, so the round number in a failure is enough
  // to repeat it. The unsigned arithmetic wraps by definition.
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    const int edits = 1 + static_cast<int>(next() % 4);
    // Erasing can use up the text, and an empty one would make the modulo below divide by zero.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const size_t at = next() % bytes.size();
      switch (next() % 3) {
        case 0: bytes[at] = static_cast<char>(next() & 0xFF); break;
        // Takes out 1 to 8 bytes; erase stops at the end of the string when fewer are left.
        case 1: bytes.erase(at, 1 + next() % 8); break;
        // Eight characters that matter to the markup and the literal's closing zero make nine
        // choices, so a zero byte can go in as well.
        default: bytes.insert(at, 1, "[]*\\:\n 9"[next() % 9]); break;
      }
    }
    ParseResult r = ParseHelpLibrary(bytes);
    // Exactly one of the two must hold: a library without an error text, or an error text without
    // a library.
    ASSERT_NE(r.library == nullptr, r.error.empty()) << round;
    if (!r.library) continue;
    for (const Panel& p : r.library->panels()) {
      for (const Block& b : p.blocks) {
        for (const Span& s : b.spans) {
          if (s.kind == Span::Kind::kLink) {
            ASSERT_NE(r.library->Find(s.target), nullptr) << round;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace pm::help
