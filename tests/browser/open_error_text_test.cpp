// The open error message: the fixed text, names that fit, and the shortening of names
// too long for the 255-character buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "browser/open_error_text.h"

namespace {

const std::string kPrefix = "ZRV300  No File opened or wrong File Name:\n";

std::string Format(const std::string& name, size_t cb = CCH_OPEN_ERROR_TEXT) {
  std::string buf(cb + 8, '#');
  FormatOpenErrorText(buf.data(), cb, name.c_str());
  EXPECT_EQ(buf.substr(cb), std::string(8, '#')) << "wrote past the buffer";
  return std::string(buf.c_str());
}

TEST(FormatOpenErrorText, NamesThatFit) {
  EXPECT_EQ(Format("C:\\DATA\\README.TXT"), kPrefix + "C:\\DATA\\README.TXT");
  EXPECT_EQ(Format(""), kPrefix);
  const std::string longest(211, 'n');
  EXPECT_EQ(Format(longest), kPrefix + longest);
  EXPECT_STREQ(szOpenErrorTitle, "File open error");
}

// Too long a name keeps its start and its end, joined by "...", and fills the buffer.
TEST(FormatOpenErrorText, LongNamesKeepStartAndEnd) {
  for (const size_t cchName : {212u, 259u, 1000u}) {
    SCOPED_TRACE(cchName);
    std::string name = "C:\\" + std::string(cchName - 3 - 13, 'd') + "\\LASTFILE.TXT";
    const std::string text = Format(name);
    ASSERT_EQ(text.size(), CCH_OPEN_ERROR_TEXT - 1);
    ASSERT_EQ(text.substr(0, kPrefix.size()), kPrefix);
    const std::string shown = text.substr(kPrefix.size());
    EXPECT_EQ(shown.substr(0, 3), "C:\\");
    EXPECT_NE(shown.find("..."), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 13), "\\LASTFILE.TXT");
    const size_t cchHead = shown.find("...");
    EXPECT_EQ(shown.substr(0, cchHead), name.substr(0, cchHead));
    const size_t cchTail = shown.size() - cchHead - 3;
    EXPECT_EQ(shown.substr(cchHead + 3), name.substr(name.size() - cchTail));
  }
}

TEST(FormatOpenErrorText, TinyBuffersStayTerminated) {
  EXPECT_EQ(Format("name", 10), kPrefix.substr(0, 9));
  EXPECT_EQ(Format("a long name", kPrefix.size() + 3), kPrefix);
  EXPECT_EQ(Format("x", 1), "");
}

}  // namespace
