// Host file names in DOS form: code page 437 where possible, otherwise a stable alias
// that never contains a wildcard or separator.
#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

#include <regex>

using namespace zoriva::dos;

TEST(DosNames, ExpressibleNamesTranslateToCodePage437) {
  const struct {
    const char* host;
    const char* dos;
  } cases[] = {
      {"Notes.TXT", "Notes.TXT"},
      {"caf\xC3\xA9.txt", "caf\x82.txt"},        // é
      {"\xC3\x91" "and\xC3\xBA", "\xA5" "and\xA3"},  // Ñandú
      {".profile", ".profile"},
      {"with space", "with space"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(IsDosExpressible(c.host)) << c.host;
    EXPECT_EQ(HostNameToDos(c.host), c.dos) << c.host;
    EXPECT_EQ(DosNameToHost(c.dos), c.host) << c.host;
  }
}

TEST(DosNames, InexpressibleNamesGetAStableAlias) {
  const struct {
    const char* host;
    const char* pattern;  // What the alias looks like.
  } cases[] = {
      {"price\xE2\x82\xAC.txt", "price~[0-9A-F]{16}\\.txt"},          // Euro sign.
      {"\xE6\x97\xA5\xE6\x9C\xAC.doc", "~[0-9A-F]{16}\\.doc"},          // Only CJK in the stem.
      {"what?.txt", "what~[0-9A-F]{16}\\.txt"},                         // A wildcard.
      {"a\\b:c", "abc~[0-9A-F]{16}"},                                    // Separator and colon.
      {"bad\xFF" "byte.log", "badbyte~[0-9A-F]{16}\\.log"},             // Not UTF-8.
      {"averyveryverylongname\xE2\x82\xAC.extension", "averyver~[0-9A-F]{16}\\.extensio"},
      {"tab\there", "tabhere~[0-9A-F]{16}"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(IsDosExpressible(c.host)) << c.host;
    const std::string alias = HostNameToDos(c.host);
    EXPECT_TRUE(std::regex_match(alias, std::regex(c.pattern))) << c.host << " -> " << alias;
    EXPECT_EQ(alias.find_first_of("?*\\/:\"<>|"), std::string::npos) << alias;
    EXPECT_EQ(HostNameToDos(c.host), alias) << "alias must be deterministic";
  }
  // Names that differ only in an inexpressible character get different aliases.
  EXPECT_NE(AliasOf("x\xE2\x82\xAC"), AliasOf("x\xE2\x84\xA2"));
}

TEST(DosNames, CaseInsensitiveComparisonFoldsAsciiLettersOnly) {
  EXPECT_TRUE(DosNamesEqualIgnoringCase("NOTES.TXT", "Notes.txt"));
  EXPECT_FALSE(DosNamesEqualIgnoringCase("NOTES.TXT", "NOTES.TX"));
  EXPECT_FALSE(DosNamesEqualIgnoringCase("\x82", "\x90"));  // é and É are distinct bytes.
  EXPECT_FALSE(DosNamesEqualIgnoringCase("[", "{"));        // Not letters, not folded.
}
