// Linux implementation of the platform operations.
#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/dialog_command.h"
#include "platform/platform.h"
#include "platform/posix_args.h"
#include "platform/utf8.h"

namespace tav::platform {

namespace {
int openNoInterrupt(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens a file without following a link and keeps it only when it is a regular file.
// O_NONBLOCK keeps a FIFO under the name from hanging the open; regular files ignore it.
int openOwnRegularFile(const char* path, int flags, mode_t mode = 0) {
  int fd = openNoInterrupt(path, flags | O_NOFOLLOW | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}
// Shows the text with the first dialog tool installed and waits for it; see the section on
// standard error and dialogs below.
void showDialog(const std::string& text, const std::string& title, bool warning);
}  // namespace

std::vector<std::u16string> argumentsFromMain(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 0; i < argc; ++i) args.push_back(utf8ToUtf16(argv[i] != nullptr ? argv[i] : ""));
  return args;
}

void showMessage(const std::u16string& text, const std::u16string& title, MessageIcon icon) {
  std::string out = utf16ToUtf8(text);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  if (wantsDesktopDialog()) showDialog(utf16ToUtf8(text), utf16ToUtf8(title), icon == MessageIcon::Warning);
}

InputFile::InputFile() : handle_(-1) {}
InputFile::~InputFile() {
  if (handle_ >= 0) ::close(int(handle_));
}

bool InputFile::open(const std::filesystem::path& path) {
  // Non-blocking, so that a FIFO or device under a subtitle's name cannot stall the run; only
  // regular files are inputs (a directory opens on Linux too).
  int fd = openNoInterrupt(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  handle_ = fd;
  return true;
}

bool InputFile::openOwnFile(const std::filesystem::path& path) {
  int fd = openOwnRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  handle_ = fd;
  return true;
}

bool InputFile::size(int64_t& bytes) {
  struct stat st;
  if (handle_ < 0 || fstat(int(handle_), &st) != 0) return false;
  bytes = int64_t(st.st_size);
  return true;
}

bool InputFile::seek(uint64_t offset) {
  if (handle_ < 0 || offset > uint64_t(INT64_MAX)) return false;
  return lseek(int(handle_), off_t(offset), SEEK_SET) != off_t(-1);
}

bool InputFile::read(char* buffer, size_t capacity, size_t& got) {
  got = 0;
  if (handle_ < 0) return false;
  ssize_t n;
  do {
    n = ::read(int(handle_), buffer, capacity);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return false;
  got = size_t(n);
  return true;
}

OutputFile::OutputFile() : handle_(-1) {}
OutputFile::~OutputFile() { close(); }

void OutputFile::close() {
  if (handle_ >= 0) ::close(int(handle_));
  handle_ = -1;
}

OutputFile::Created OutputFile::createNew(const std::filesystem::path& path) {
  close();
  int fd = openNoInterrupt(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (fd < 0) return errno == EEXIST ? Created::Exists : Created::Failed;
  handle_ = fd;
  return Created::Ok;
}

bool OutputFile::openForAppend(const std::filesystem::path& path) {
  close();
  int fd = openOwnRegularFile(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return false;
  handle_ = fd;
  return true;
}

bool OutputFile::write(const char* data, size_t size, size_t& written) {
  written = 0;
  if (handle_ < 0) return false;
  ssize_t n;
  do {
    n = ::write(int(handle_), data, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return false;
  written = size_t(n);
  return true;
}

std::optional<uint64_t> fileSizeByName(const std::filesystem::path& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return uint64_t(st.st_size);
}

void deleteFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }

std::filesystem::path temporaryFolder() {
  const char* base = getenv("TMPDIR");
  std::string dir = (base != nullptr && base[0] != '\0') ? base : "/tmp";
  dir += "/tavrinel-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);  // an existing entry is checked below
  struct stat st;
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & 0077) != 0)
    return {};
  return std::filesystem::path(dir);
}

NamedLock::NamedLock() : handle_(-1) {}
NamedLock::~NamedLock() { release(); }

namespace {
// Lock files live in the temporary folder, named after the lock without its namespace.
int openLockFile(const std::u16string& name) {
  std::filesystem::path dir = temporaryFolder();
  if (dir.empty()) return -1;
  std::u16string bare = name;
  size_t slash = bare.find_last_of(u"\\/");
  if (slash != std::u16string::npos) bare = bare.substr(slash + 1);
  std::string file = (dir / (utf16ToUtf8(bare) + ".lock")).string();
  return openOwnRegularFile(file.c_str(), O_RDWR | O_CREAT, 0600);
}
}  // namespace

NamedLock::Claim NamedLock::tryClaim(const std::u16string& name) {
  release();
  int fd = openLockFile(name);
  if (fd < 0) return Claim::Unavailable;
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Claim::HeldElsewhere : Claim::Unavailable;
  }
  handle_ = fd;
  return Claim::Owned;
}

bool NamedLock::acquire(const std::u16string& name) {
  release();
  int fd = openLockFile(name);
  if (fd < 0) return false;
  int rc;
  do {
    rc = flock(fd, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    ::close(fd);
    return false;
  }
  handle_ = fd;
  return true;
}

void NamedLock::release() {
  if (handle_ >= 0) {
    flock(int(handle_), LOCK_UN);
    ::close(int(handle_));
  }
  handle_ = -1;
}

LocalTime localTime() {
  time_t now = time(nullptr);
  struct tm t {};
  localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void sleepMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::optional<std::string> environmentVariable(const char* name) {
  const char* v = getenv(name);
  if (v == nullptr || v[0] == '\0') return std::nullopt;
  return std::string(v);
}

namespace {

// Code page 949 as a table of its double-byte characters, built once from glibc's converter
// one pair at a time. Decoding from the table is exact where iconv's error positions are not
// (on some unmapped pairs glibc reports the failure only after consuming them).
class Cp949Table {
 public:
  static const Cp949Table& instance() {
    static const Cp949Table table;
    return table;
  }
  // The character of a lead and trail byte, or 0 when the pair is not one.
  char16_t pair(unsigned char lead, unsigned char trail) const {
    if (lead < kFirstLead || lead == 0xFF || trail < kFirstTrail || trail == 0xFF) return 0;
    return units_[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
  }

 private:
  static constexpr unsigned kFirstLead = 0x81, kLeads = 0xFF - kFirstLead;
  static constexpr unsigned kFirstTrail = 0x41, kTrails = 0xFF - kFirstTrail;
  Cp949Table() : units_(kLeads * kTrails, 0) {
    iconv_t cd = iconv_open("UTF-16LE", "CP949");
    if (cd == iconv_t(-1)) return;
    for (unsigned lead = kFirstLead; lead < 0xFF; ++lead) {
      for (unsigned trail = kFirstTrail; trail < 0xFF; ++trail) {
        char in[2] = {char(lead), char(trail)};
        char16_t unit[2] = {0, 0};
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(unit);
        size_t inLeft = 2, outLeft = sizeof(unit);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0 &&
            outLeft == sizeof(unit) - 2)
          units_[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)] = unit[0];
      }
    }
    iconv_close(cd);
    // Windows' code page 949 has this pair; glibc's table lacks it.
    units_[(0xA2 - kFirstLead) * kTrails + (0xE8 - kFirstTrail)] = 0x327E;
  }
  std::vector<char16_t> units_;
};

std::u16string decodeCp949(std::string_view bytes) {
  const Cp949Table& table = Cp949Table::instance();
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (p[i] < 0x80) {
      out.push_back(p[i]);
      continue;
    }
    // A lead byte whose trail does not complete a character is one replacement character;
    // decoding goes on with the byte after it.
    const char16_t c = i + 1 < bytes.size() ? table.pair(p[i], p[i + 1]) : 0;
    if (c == 0) {
      out.push_back(0xFFFD);
      continue;
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

// Windows-1252 (standing in for the system code page, which Linux does not have); the five
// unassigned bytes become U+FFFD.
std::u16string decodeWindows1252(std::string_view bytes) {
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::u16string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) out.push_back(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
  return out;
}

}  // namespace

std::u16string decodeCodePage(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  if (codePage == 949) return decodeCp949(bytes);
  if (codePage == 0) return decodeWindows1252(bytes);
  return {};
}

std::u16string pathText(const std::filesystem::path& path) { return utf8ToUtf16(path.native()); }

std::filesystem::path pathFromText(std::u16string_view text) {
  return std::filesystem::path(utf16ToUtf8(text));
}

// ---- Command-line conventions, standard error and dialogs ---------------------------------

CommandLineConventions commandLineConventions() { return {false, true}; }

void writeOutputText(const std::u16string& text) {
  std::string out = utf16ToUtf8(text);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

void writeErrorLine(const std::u16string& line) {
  std::string out = utf16ToUtf8(line);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

namespace {
std::u16string errorText(int error) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not be in the buffer.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  return utf8ToUtf16(text != nullptr ? text : "");
}
}  // namespace

std::u16string openFailureReason(const std::filesystem::path& path) {
  const int fd = openNoInterrupt(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return errorText(errno);
  struct stat st;
  const bool statted = fstat(fd, &st) == 0;
  ::close(fd);
  if (!statted) return {};
  if (S_ISDIR(st.st_mode)) return errorText(EISDIR);
  if (!S_ISREG(st.st_mode)) return u"not a regular file";
  return {};
}

std::u16string createFailureReason(const std::filesystem::path& folder) {
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  if (access(name.c_str(), W_OK | X_OK) != 0) return errorText(errno);
  return {};
}

bool wantsDesktopDialog() {
  if (!environmentVariable("DISPLAY") && !environmentVariable("WAYLAND_DISPLAY")) return false;
  return isatty(STDOUT_FILENO) == 0;
}

namespace {
// Starts `argv` (looked up in PATH, never through a shell) with its standard streams on
// /dev/null and waits for it. False when it could not be started (not installed).
bool runAndWait(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  // GTK and Qt print their warnings there; standard output belongs to the summary.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  // 127: the exec failed in the child (older C libraries report a missing program so).
  return !(done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

// The first tool that starts shows the dialog; whatever its exit status (closed, no display),
// no second dialog follows.
void showDialog(const std::string& text, const std::string& title, bool warning) {
  for (std::string_view tool : kDialogTools) {
    if (runAndWait(dialogCommand(tool, text, title, warning))) return;
  }
}
}  // namespace

}  // namespace tav::platform
