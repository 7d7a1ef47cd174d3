// Linux implementation of the platform operations.
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <system_error>
#include <mutex>
#include <thread>

#include "platform/dialog_command.h"
#include "platform/platform.h"
#include "platform/posix_args.h"
#include "platform/utf8.h"

namespace tav::platform {

namespace {
// The code of refusing an entry that is not a regular file (a FIFO, a device), which has no
// errno of its own; far above every errno value.
constexpr int kNotRegularFile = 0x7A700001;

int openNoInterrupt(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens a file without following a link and keeps it only when it is a regular file.
// O_NONBLOCK keeps a FIFO under the name from hanging the open; regular files ignore it.
// -1 with errno set (kNotRegularFile for another kind of entry) when refused.
int openOwnRegularFile(const char* path, int flags, mode_t mode = 0) {
  int fd = openNoInterrupt(path, flags | O_NOFOLLOW | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  struct stat st;
  const bool statted = fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    const int error = statted ? kNotRegularFile : errno;
    ::close(fd);
    errno = error;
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
  // Decoded like paths, so that an argument naming a file is exactly that file's name.
  for (int i = 0; i < argc; ++i) args.push_back(pathText(std::filesystem::path(argv[i] != nullptr ? argv[i] : "")));
  return args;
}

void showMessage(const std::u16string& text, const std::u16string& title, MessageIcon icon,
                 const std::u16string& dialogText) {
  std::string out = utf16ToUtf8(text);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  // Only when asked (--dialog): a script must never wait for a window.
  const bool graphical = environmentVariable("DISPLAY") || environmentVariable("WAYLAND_DISPLAY");
  if (!dialogText.empty() && graphical)
    showDialog(utf16ToUtf8(dialogText), utf16ToUtf8(title), icon == MessageIcon::Warning);
}

InputFile::InputFile() : handle_(-1) {}
InputFile::~InputFile() {
  if (handle_ >= 0) ::close(int(handle_));
}

Result<void> InputFile::open(const std::filesystem::path& path) {
  // Non-blocking, so that a FIFO or device under a subtitle's name cannot stall the run; only
  // regular files are inputs (a directory opens on Linux too).
  int fd = openNoInterrupt(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return Error{ErrorKind::Open, errno};
  struct stat st;
  int refused = 0;
  if (fstat(fd, &st) != 0) refused = errno;
  else if (S_ISDIR(st.st_mode)) refused = EISDIR;
  else if (!S_ISREG(st.st_mode)) refused = kNotRegularFile;
  if (refused != 0) {
    ::close(fd);
    return Error{ErrorKind::Open, refused};
  }
  handle_ = fd;
  return {};
}

Result<void> InputFile::openOwnFile(const std::filesystem::path& path) {
  int fd = openOwnRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) return Error{ErrorKind::Open, errno};
  handle_ = fd;
  return {};
}

Result<uint64_t> InputFile::size() {
  struct stat st;
  if (handle_ < 0) return Error{ErrorKind::Size, EBADF};
  if (fstat(int(handle_), &st) != 0) return Error{ErrorKind::Size, errno};
  if (st.st_size < 0) return Error{ErrorKind::Size, 0};
  return uint64_t(st.st_size);
}

Result<void> InputFile::seek(uint64_t offset) {
  if (handle_ < 0) return Error{ErrorKind::Read, EBADF};
  if (offset > uint64_t(INT64_MAX)) return Error{ErrorKind::Read, EINVAL};
  if (lseek(int(handle_), off_t(offset), SEEK_SET) == off_t(-1)) return Error{ErrorKind::Read, errno};
  return {};
}

Result<size_t> InputFile::read(char* buffer, size_t capacity) {
  if (handle_ < 0) return Error{ErrorKind::Read, EBADF};
  ssize_t n;
  do {
    n = ::read(int(handle_), buffer, capacity);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Error{ErrorKind::Read, errno};
  return size_t(n);
}

OutputFile::OutputFile() : handle_(-1) {}
OutputFile::~OutputFile() { close(); }

void OutputFile::close() {
  if (handle_ >= 0) ::close(int(handle_));
  handle_ = -1;
}

Result<OutputFile::Created> OutputFile::createNew(const std::filesystem::path& path, unsigned permissions) {
  close();
  int fd = openNoInterrupt(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode_t(permissions & 0666));
  if (fd < 0 && errno == EEXIST) return Created::Exists;
  if (fd < 0) return Error{ErrorKind::Create, errno};
  // Marks the file as in use until it is closed (a lock dies with its process); a file
  // system without locks simply leaves it unmarked.
  flock(fd, LOCK_EX | LOCK_NB);
  handle_ = fd;
  return Created::Ok;
}

Result<void> OutputFile::openForAppend(const std::filesystem::path& path) {
  close();
  int fd = openOwnRegularFile(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return Error{ErrorKind::Create, errno};
  handle_ = fd;
  return {};
}

Result<size_t> OutputFile::write(const char* data, size_t size) {
  if (handle_ < 0) return Error{ErrorKind::Write, EBADF};
  ssize_t n;
  do {
    n = ::write(int(handle_), data, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Error{ErrorKind::Write, errno};
  return size_t(n);
}

Result<uint64_t> fileSizeByName(const std::filesystem::path& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return Error{ErrorKind::Size, errno};
  if (!S_ISREG(st.st_mode)) return Error{ErrorKind::Size, kNotRegularFile};
  return uint64_t(st.st_size);
}

void deleteFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }

std::filesystem::path ensureTemporaryFolder() {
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
// Lock files live in the temporary folder, named after the lock without its namespace; -1
// with errno set when it cannot be opened. `dir` is the temporary folder (not empty).
int openLockFile(const std::filesystem::path& dir, const std::u16string& name) {
  std::u16string bare = name;
  size_t slash = bare.find_last_of(u"\\/");
  if (slash != std::u16string::npos) bare = bare.substr(slash + 1);
  std::string file = (dir / (utf16ToUtf8(bare) + ".lock")).string();
  return openOwnRegularFile(file.c_str(), O_RDWR | O_CREAT, 0600);
}
}  // namespace

Result<NamedLock::Claim> NamedLock::tryClaim(const std::u16string& name) {
  release();
  const std::filesystem::path dir = ensureTemporaryFolder();
  if (dir.empty()) return Error{ErrorKind::TempFolder};
  int fd = openLockFile(dir, name);
  if (fd < 0) return Error{ErrorKind::Lock, errno};
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Claim::HeldElsewhere;
    return Error{ErrorKind::Lock, error};
  }
  handle_ = fd;
  return Claim::Owned;
}

Result<void> NamedLock::acquire(const std::u16string& name) {
  release();
  const std::filesystem::path dir = ensureTemporaryFolder();
  if (dir.empty()) return Error{ErrorKind::TempFolder};
  int fd = openLockFile(dir, name);
  if (fd < 0) return Error{ErrorKind::Lock, errno};
  int rc;
  do {
    rc = flock(fd, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    return Error{ErrorKind::Lock, error};
  }
  handle_ = fd;
  return {};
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

void keepHeapAcrossFiles() {
  // Fixed thresholds also stop glibc from moving its mmap threshold. Blocks under 4 MiB (all
  // of an ordinary film's) stay in the heap for the next file; larger ones, a large input's
  // bytes and text, are mapped and unmapped on their own, so that the bytes are handed back
  // once decoded rather than held while the text is read.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
}

std::optional<std::string> environmentVariable(const char* name) {
  const char* v = getenv(name);
  if (v == nullptr || v[0] == '\0') return std::nullopt;
  return std::string(v);
}

namespace {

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
  if (codePage == 0 || codePage == 1252) return decodeWindows1252(bytes);
  return {};
}

// ---- Paths ------------------------------------------------------------------------------
// Linux names are bytes. Valid UTF-8 decodes as usual; every other byte becomes one unit
// U+DC80..U+DCFF and turns back into that byte, so a name survives the round trip exactly
// (valid UTF-8 never yields those units, since it cannot encode surrogates).

namespace {

// The length of the valid UTF-8 sequence starting at p[i] (1 to 4), or 0.
size_t validUtf8Length(const unsigned char* p, size_t i, size_t n) {
  const unsigned char b = p[i];
  if (b < 0x80) return 1;
  size_t extra;
  char32_t cp, min;
  if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; min = 0x80; }
  else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; min = 0x800; }
  else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; min = 0x10000; }
  else return 0;
  if (n - i <= extra) return 0;
  for (size_t k = 1; k <= extra; ++k) {
    if ((p[i + k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return extra + 1;
}

bool isEscapedByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

}  // namespace

std::u16string pathText(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = validUtf8Length(p, i, bytes.size());
    if (length == 0) {
      out.push_back(char16_t(0xDC00 + p[i]));
      ++i;
      continue;
    }
    out += utf8ToUtf16(bytes.substr(i, length));
    i += length;
  }
  return out;
}

std::filesystem::path pathFromText(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isEscapedByte(text[i])) continue;
    bytes += utf16ToUtf8(text.substr(start, i - start));
    if (i < text.size()) bytes.push_back(char(text[i] - 0xDC00));
    start = i + 1;
  }
  return std::filesystem::path(std::move(bytes));
}

// ---- Saving outputs ----------------------------------------------------------------------

unsigned InputFile::permissions() {
  struct stat st;
  if (handle_ < 0 || fstat(int(handle_), &st) != 0) return 0666;
  return unsigned(st.st_mode) & 0666;
}

Result<void> OutputFile::finish() {
  if (handle_ < 0) return Error{ErrorKind::Write, 0};
  const int fd = int(handle_);
  handle_ = -1;
  // close() is not retried on EINTR: Linux releases the descriptor whatever it returns.
  if (::close(fd) != 0) return Error{ErrorKind::Write, errno};
  return {};
}

Result<void> truncateOwnFile(const std::filesystem::path& path, uint64_t size) {
  const int fd = openOwnRegularFile(path.c_str(), O_WRONLY);
  if (fd < 0) return Error{ErrorKind::Truncate, errno};
  int rc;
  do {
    rc = ftruncate(fd, off_t(size));
  } while (rc != 0 && errno == EINTR);
  const int error = errno;
  ::close(fd);
  if (rc != 0) return Error{ErrorKind::Truncate, error};
  return {};
}

bool nameExists(const std::filesystem::path& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

namespace {
// The rename of a file system without a no-replace rename and without hard links (FAT,
// exFAT): an exclusive lock on the folder, held by every run of this program that saves into
// it this way, makes "the name is free, so rename onto it" one step among those runs. The
// lock lives on the folder itself (flock on a directory), so it is shared by every user and
// leaves no file behind, and it dies with its holder.
Result<Moved> renameUnderFolderLock(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::filesystem::path parent = to.parent_path();
  const int folder = openNoInterrupt(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return Error{ErrorKind::Move, errno};
  int rc;
  do {
    rc = flock(folder, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  Result<Moved> result = Error{ErrorKind::Move, 0};
  struct stat st;
  if (rc != 0) {
    // A file system that cannot lock: a placeholder would show an empty file under the name,
    // so the save fails rather than risk either.
    result = Error{ErrorKind::Move, errno};
  } else if (lstat(to.c_str(), &st) == 0) {
    result = Moved::NameTaken;
  } else if (errno != ENOENT) {
    result = Error{ErrorKind::Move, errno};
  } else if (::rename(from.c_str(), to.c_str()) == 0) {
    result = Moved::Done;
  } else {
    result = Error{ErrorKind::Move, errno};
  }
  ::close(folder);  // releases the lock
  return result;
}
}  // namespace

Result<Moved> moveToNewName(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Moved::Done;
  if (errno == EEXIST) return Moved::NameTaken;
  // File systems without the flag (some network and FUSE ones) say EINVAL or ENOSYS: a hard
  // link fails on an existing name just the same.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return Error{ErrorKind::Move, errno};
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return Moved::Done;
  }
  if (errno == EEXIST) return Moved::NameTaken;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return Error{ErrorKind::Move, errno};
  return renameUnderFolderLock(from, to);
}

std::filesystem::path openablePath(const std::filesystem::path& path) {
  if (path.native().size() < PATH_MAX || !path.is_absolute()) return path;
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).native();
  if (error || folder.empty()) return path;
  if (folder.back() != '/') folder.push_back('/');
  if (path.native().compare(0, folder.size(), folder) != 0) return path;
  return std::filesystem::path(path.native().substr(folder.size()));
}

int outOfMemoryCode() { return ENOMEM; }

uint64_t currentProcessId() { return uint64_t(getpid()); }

bool processIsGone(uint64_t id) {
  if (id == 0 || id > uint64_t(INT32_MAX)) return false;
  return ::kill(pid_t(id), 0) != 0 && errno == ESRCH;
}

bool deleteUnusedFile(const std::filesystem::path& path) {
  const int fd = openOwnRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  // Held while unlinking, so that nobody can be writing it meanwhile.
  const bool deleted = rc == 0 && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return deleted;
}

size_t fileNameLength(std::u16string_view name) { return pathFromText(name).native().size(); }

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

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

int standardErrorColumns() {
  struct winsize size {};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void writeErrorText(const std::u16string& text) {
  const std::string out = utf16ToUtf8(text);
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

// ---- Folders and stop requests --------------------------------------------------------------

Result<std::vector<FolderEntry>> listFolder(const std::filesystem::path& folder) {
  int fd;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Error{ErrorKind::Open, errno};
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int code = errno;
    ::close(fd);
    return Error{ErrorKind::Open, code};
  }
  std::vector<FolderEntry> entries;
  int code = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      code = errno;
      break;
    }
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      // Some file systems leave the type to a stat of the entry itself, never of its target.
      struct stat st {};
      if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_LNK;
    }
    const EntryKind kind = type == DT_REG ? EntryKind::File : type == DT_DIR ? EntryKind::Folder : EntryKind::Other;
    entries.push_back({std::string(name), kind, name.front() == '.'});
  }
  ::closedir(dir);
  if (code != 0) return Error{ErrorKind::Open, code};
  return entries;
}

namespace {

std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written inside a signal handler");

void onStopSignal(int signal) {
  int none = 0;
  if (stopSignal.compare_exchange_strong(none, signal)) return;
  // The second request: the run ends as it would have without us.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void catchStopRequests() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

int stopRequest() { return stopSignal.load(); }

std::u16string systemErrorText(int code) {
  if (code == 0) return {};
  if (code == kNotRegularFile) return u"not a regular file";
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not be in the buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return utf8ToUtf16(text != nullptr ? text : "");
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
