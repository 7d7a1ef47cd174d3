/*
 * Checks that only 1900 to 2099 count as years, that the leftmost one wins without word
 * boundaries, and that tag lookup is exact, so upper case and hyphens do not match.
 */
#include "text/release_tags.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(ReleaseTags, YearsOutsideTheCenturiesAreNoYears) {
  EXPECT_EQ(releaseYear(u"Movie 1899 2100"), -1);
  EXPECT_EQ(releaseYear(u"Movie 2100 2099"), 2099);
  EXPECT_EQ(releaseYear(u"Movie 12019"), 2019);
}

TEST(ReleaseTags, TagWordsAreExactLowerCaseWords) {
  EXPECT_TRUE(isReleaseTagWord(u"1080p"));
  EXPECT_TRUE(isReleaseTagWord(u"rarbg"));
  EXPECT_FALSE(isReleaseTagWord(u"1080P"));
  EXPECT_FALSE(isReleaseTagWord(u"dl"));
  EXPECT_FALSE(isReleaseTagWord(u"web-dl"));
}

}  // namespace
}  // namespace tav
