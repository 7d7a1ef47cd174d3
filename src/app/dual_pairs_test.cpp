#include "app/dual_pairs.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(DualPairs, FilesOfOneFilmPairUp) {
  const std::vector<DualPair> pairs = findDualPairs(
      {"movie.ko.srt", "other.srt", "d/movie.en.srt", "Movie.EN.srt", "show.smi", "movie.ja.srt", "show.en.ass"});
  ASSERT_EQ(pairs.size(), 2u);
  // The first two of a name, in argument order; a file in another folder is another film.
  EXPECT_EQ(pairs[0].first, "movie.ko.srt");
  EXPECT_EQ(pairs[0].second, "Movie.EN.srt");
  EXPECT_EQ(pairs[1].first, "show.smi");
  EXPECT_EQ(pairs[1].second, "show.en.ass");
}

// Inputs that must not pair.
TEST(DualPairs, WhatDoesNotPair) {
  const Paths none[] = {
      {},
      {"movie.ko.srt"},
      {"movie.ko.srt", "movie.ko.srt"},
      {"movie.ko.srt", "./movie.ko.srt"},
      {"movie.ko.srt", "movie2.en.srt"},
      {"a/movie.ko.srt", "b/movie.en.srt"},
      {"movie.kor.srt", "movie.en.srt"},
  };
  for (const Paths& inputs : none) EXPECT_TRUE(findDualPairs(inputs).empty()) << inputs.size();
}

TEST(DualPairs, ReportedUnderBothNames) {
  EXPECT_EQ(dualPairName({"d/movie.ko.srt", "d/movie.en.srt"}), std::filesystem::path("d/movie.ko.srt + movie.en.srt"));
}

}  // namespace
}  // namespace tav
