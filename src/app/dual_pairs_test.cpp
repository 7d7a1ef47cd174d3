/*
 * Tests findDualPairs on path lists built by inputsAt, both inputs that pair and inputs that must
 * not, and the name dualPairName reports.
 */
#include "app/dual_pairs.h"

#include <gtest/gtest.h>

#include "test_support/inputs.h"

namespace tav {
namespace {

using test::inputAt;
using test::inputsAt;

TEST(DualPairs, FilesOfOneFilmPairUp) {
  const std::vector<DualPair> pairs = findDualPairs(inputsAt(
      {"movie.ko.srt", "other.srt", "d/movie.en.srt", "Movie.EN.srt", "show.smi", "movie.ja.srt", "show.en.ass"}));
  ASSERT_EQ(pairs.size(), 2u);
  // The first two of a name, in argument order; a file in another folder is another film.
  EXPECT_EQ(pairs[0].first, inputAt("movie.ko.srt"));
  EXPECT_EQ(pairs[0].second, inputAt("Movie.EN.srt"));
  EXPECT_EQ(pairs[1].first, inputAt("show.smi"));
  EXPECT_EQ(pairs[1].second.format, SubtitleFormat::Ass);
}

// Inputs that must not pair.
TEST(DualPairs, WhatDoesNotPair) {
  // A lone file, a repeated file, one file spelt twice, different stems, different folders, and a
  // "kor" segment that leaves the stem "movie.kor".
  const InputList none[] = {
      inputsAt({}),
      inputsAt({"movie.ko.srt"}),
      inputsAt({"movie.ko.srt", "movie.ko.srt"}),
      inputsAt({"movie.ko.srt", "./movie.ko.srt"}),
      inputsAt({"movie.ko.srt", "movie2.en.srt"}),
      inputsAt({"a/movie.ko.srt", "b/movie.en.srt"}),
      inputsAt({"movie.kor.srt", "movie.en.srt"}),
  };
  for (const InputList& inputs : none) EXPECT_TRUE(findDualPairs(inputs).empty()) << inputs.size();
}

TEST(DualPairs, ReportedUnderBothNames) {
  // The second name is written without its folder.
  EXPECT_EQ(dualPairName({inputAt("d/movie.ko.srt"), inputAt("d/movie.en.srt")}),
            std::filesystem::path("d/movie.ko.srt + movie.en.srt"));
}

}  // namespace
}  // namespace tav
