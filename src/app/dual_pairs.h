// Two subtitle files of one film selected together ("movie.ko.srt" and "movie.en.srt"), and
// the document that holds both of their languages (--dual).
#pragma once

#include <filesystem>
#include <vector>

#include "app/conversion.h"
#include "app/pipeline.h"

namespace tav {

struct DualPair {
  SubtitleInput first;
  SubtitleInput second;
};

// The pairs among a run's inputs: inputs in one folder whose stems without language segments
// are equal (ASCII letters in any case); of each such name the first two different files, in
// argument order. Pairs come in the order of their first file. Pure: no file-system access.
std::vector<DualPair> findDualPairs(const InputList& inputs);

// Reads both files as a conversion reads them and writes, beside the first, one document
// holding the first language group of each (renderDualDocument): Korean first when one of them
// is Korean, else the first file's. Named after the first file (or its matched video) with
// the segment of dualSegment, as "movie.ko.dual.ass". A file that fails fails the pair with
// its message. Never throws.
// Its account says when both files hold the same language.
Result<ConvertedFile> convertDualPair(const DualPair& pair, SubtitleFormat target, const DirectoryPlan& plan);

// The name a pair is reported under: "movie.ko.srt + movie.en.srt" in the first's folder.
std::filesystem::path dualPairName(const DualPair& pair);

}  // namespace tav
