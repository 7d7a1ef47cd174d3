#include "app/output_files.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <utility>

#include "platform/platform.h"
#include "text/language.h"
#include "text/strings.h"

namespace tav {

std::u16string stripLanguageSuffixes(std::u16string_view name) {
  for (;;) {
    size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos) break;
    const std::u16string_view segment = name.substr(dot + 1);
    const std::u16string last = lowerCase(segment);
    // ko, en and the old jp in any letter case; the other codes as the program writes them,
    // so that words such as "It" or "Is" at the end of a title stay.
    const bool old = last == u"ko" || last == u"en" || last == u"jp";
    if (!old && (last != segment || !isLanguageCode(std::string(last.begin(), last.end())))) break;
    name = name.substr(0, dot);
  }
  return std::u16string(name);
}

std::u16string languageSuffixes(std::u16string_view name) {
  const size_t base = stripLanguageSuffixes(name).size();
  return base < name.size() ? std::u16string(name.substr(base + 1)) : std::u16string();
}

std::filesystem::path fittingName(const std::filesystem::path& path, std::u16string_view suffix) {
  const std::u16string stem = platform::pathText(path.stem());
  const std::u16string ext = platform::pathText(path.extension());
  const size_t baseLength = stripLanguageSuffixes(stem).size();
  std::u16string base = stem.substr(0, baseLength);
  const std::u16string tail = stem.substr(baseLength) + std::u16string(suffix) + ext;
  for (;;) {
    const std::u16string name = base + tail;
    if (platform::fileNameLength(name) <= platform::kMaxFileNameLength)
      return path.parent_path() / platform::pathFromText(name);
    if (base.empty()) return {};
    // One code point off the end; a pair goes whole.
    base.pop_back();
    if (!base.empty() && base.back() >= 0xD800 && base.back() <= 0xDBFF) base.pop_back();
  }
}

std::filesystem::path uniqueOutputPath(const std::filesystem::path& path) {
  for (int n = 0; n <= 99999; ++n) {
    const std::filesystem::path candidate = n == 0 ? fittingName(path) : fittingName(path, u" (" + toDecimal(n) + u")");
    if (candidate.empty()) return {};
    if (!platform::nameExists(candidate)) return candidate;
  }
  return {};
}

std::u16string temporaryFileName() {
  static std::atomic<uint64_t> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  const uint64_t value = random() ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  // The process id lets a later run tell the leftovers of a dead run from files in use.
  std::u16string name = u".tavrinel-" + toDecimal(int64_t(platform::currentProcessId())) + u"-";
  for (int shift = 60; shift >= 0; shift -= 4) name.push_back(kHex[(value >> shift) & 0xF]);
  return name + u".tmp";
}

std::optional<uint64_t> temporaryFileOwner(std::u16string_view name) {
  constexpr std::u16string_view kPrefix = u".tavrinel-", kSuffix = u".tmp";
  constexpr size_t kRandomDigits = 16;
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  const size_t dash = name.find(u'-');
  if (dash == 0 || dash == std::u16string_view::npos || dash > 10 || name.size() - dash - 1 != kRandomDigits)
    return std::nullopt;
  uint64_t id = 0;
  for (char16_t c : name.substr(0, dash)) {
    if (!isDigit(c)) return std::nullopt;
    id = id * 10 + (c - u'0');
  }
  for (char16_t c : name.substr(dash + 1))
    if (!isDigit(c) && !(c >= u'a' && c <= u'f')) return std::nullopt;
  return id;
}

namespace {

// Deletes a temporary file on every way out that has not kept it, an exception included.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) platform::deleteFile(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  void hold(std::filesystem::path path) { path_ = std::move(path); }
  std::filesystem::path keep() { return std::exchange(path_, {}); }

 private:
  std::filesystem::path path_;
};

std::filesystem::path folderOfOutput(const std::filesystem::path& path) {
  const std::filesystem::path parent = path.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

Result<std::filesystem::path> writeTemporaryFile(const std::filesystem::path& folder, std::string_view document,
                                                 unsigned permissions, bool byteOrderMark) {
  TemporaryFile guard;  // made before the file, so that the file is closed before it is deleted
  platform::OutputFile file;
  std::filesystem::path temporary;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 100) return Error{ErrorKind::Create, 0};
    temporary = folder / platform::pathFromText(temporaryFileName());
    const Result<platform::OutputFile::Created> created = file.createNew(temporary, permissions);
    if (!created) return created.error();
    if (*created == platform::OutputFile::Created::Ok) break;
  }
  guard.hold(temporary);
  if (byteOrderMark)
    if (Result<void> written = file.writeAll("\xEF\xBB\xBF"); !written) return written.error();
  // A megabyte at a time: some network shares refuse a single write of many megabytes.
  constexpr size_t kChunk = size_t(1) << 20;
  for (size_t pos = 0; pos < document.size(); pos += kChunk)
    if (Result<void> written = file.writeAll(document.substr(pos, kChunk)); !written) return written.error();
  // The close counts too: some file systems report a failed write only there.
  if (Result<void> finished = file.finish(); !finished) return finished.error();
  return guard.keep();
}

Result<std::filesystem::path> writeToFreeName(const std::filesystem::path& wanted, std::string_view document,
                                              unsigned permissions, bool byteOrderMark) {
  if (document.empty()) return Error{ErrorKind::Write, 0};
  Result<std::filesystem::path> written =
      writeTemporaryFile(folderOfOutput(wanted), document, permissions, byteOrderMark);
  if (!written) return written.error();
  TemporaryFile temporary(*written);
  // Each lost race means another file now holds a name, so the search moves on; the bound
  // only guards against a folder whose entries keep vanishing and reappearing.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::filesystem::path path = uniqueOutputPath(wanted);
    if (path.empty()) break;
    const Result<platform::Moved> moved = platform::moveToNewName(*written, path);
    if (!moved) return moved.error();
    if (*moved == platform::Moved::Done) {
      temporary.keep();
      return path;
    }
  }
  return Error{ErrorKind::NoFreeName, 0};
}

}  // namespace tav
