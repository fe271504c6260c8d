// Wrapping of help text into cell lines: words kept whole, overlong words cut, bullets
// indented, verbatim lines cut not wrapped, and links keeping one number across a break.
#include <gtest/gtest.h>

#include "platform/help/help_layout.h"

namespace pm::help {
namespace {

// A laid-out line as the cells show it.
std::string Cells(const LaidLine& line) {
  std::string out;
  for (const LaidRun& r : line.runs) {
    // Fills up to the run's column with blanks, so indents and gaps show in the result: a run
    // "three" at column 3 of an empty line gives three blanks and the word.
    if (out.size() < static_cast<size_t>(r.column)) out.resize(static_cast<size_t>(r.column), ' ');
    out += r.text;
  }
  return out;
}

// The body must end in a line break, or ":panel 2" would run on from its last line. Panel 2 is
// there as a target for links in the body.
std::vector<std::string> Lay(const std::string& body, LONG columns) {
  ParseResult r = ParseHelpLibrary("ZORIVA HELP 1\n:panel 1 T\n" + body + ":panel 2 Two\n:end\n");
  // ASSERT cannot be used in a function that returns a value, so a failed read is recorded here
  // and an empty list goes back.
  EXPECT_TRUE(r.library) << r.error;
  if (!r.library) return {};
  PageLayout layout = LayoutPanel(*r.library->Find(1), columns, false);
  std::vector<std::string> out;
  for (size_t i = 2; i < layout.lines.size(); ++i) out.push_back(Cells(layout.lines[i]));  // After title, gap.
  return out;
}

TEST(HelpLayoutTest, WrapsRunningTextBulletsAndVerbatimLines) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string body;
    LONG columns;
    V lines;
  };
  // At 10 columns "one two" takes 7 and " three" would make 13, so the line breaks; "three four"
  // is exactly 10 and stays whole. The 25 letters are cut into 10, 10 and 5, and the rest still
  // takes " z" after it.
  const Case cases[] = {
      {"words wrap whole", "one two three four\n", 10, V{"one two", "three four"}},
      {"exact fit", "abcde fghij\n", 11, V{"abcde fghij"}},
      {"overlong word is cut", "abcdefghijklmnopqrstuvwxy z\n", 10, V{"abcdefghij", "klmnopqrst", "uvwxy z"}},
      {"paragraphs apart", "a\n\nb\n", 10, V{"a", "", "b"}},
      {"bullets indented and tight", "- one two three\n- four\n", 10, V{" \x07 one two", "   three", " \x07 four"}},
      {"verbatim cut, not wrapped", "| 00001 Hello world\n|     z\n", 10, V{"00001 Hell", "    z"}},
      {"styles join in one line", "a *b* [2 c d] e\n", 20, V{"a b c d e"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lay(c.body, c.columns), c.lines) << c.name;
}

TEST(HelpLayoutTest, ALinkBrokenOverTwoLinesIsOneLinkInBothPlaces) {
  ParseResult r = ParseHelpLibrary("ZORIVA HELP 1\n:panel 1 T\nsee [2 the other page] now\n:panel 2 Two\n:end\n");
  ASSERT_TRUE(r.library);
  // With true the title line carries the panel's number, "1: T"; Lay passes false. At 12 columns
  // "see the other" is one cell too wide, so the link breaks after "the".
  PageLayout layout = LayoutPanel(*r.library->Find(1), 12, true);
  EXPECT_EQ(Cells(layout.lines[0]), "1: T");
  ASSERT_EQ(layout.links, std::vector<USHORT>{2});
  // "see the" | "other page" | "now"
  ASSERT_EQ(layout.lines.size(), 5u);
  EXPECT_EQ(Cells(layout.lines[2]), "see the");
  EXPECT_EQ(Cells(layout.lines[3]), "other page");
  EXPECT_EQ(layout.linkFirstLine, std::vector<LONG>{2});
  // "see " fills columns 0 to 3, so the link starts at 4. On the next line "other page" ends at
  // column 9, its last linked cell.
  EXPECT_EQ(LinkAt(layout, 2, 4), 0);
  EXPECT_EQ(LinkAt(layout, 2, 3), -1) << "the space before the link is plain";
  EXPECT_EQ(LinkAt(layout, 3, 9), 0);
  EXPECT_EQ(LinkAt(layout, 4, 0), -1);
  // A line past the end of the layout answers -1, like plain text.
  EXPECT_EQ(LinkAt(layout, 99, 0), -1);
}

}  // namespace
}  // namespace pm::help
