// Every operating-system operation the program uses, named by purpose. Exactly one
// implementation file is compiled: posix.cpp on Linux, win32.cpp on Windows. Nothing outside
// this folder includes an operating-system header.
//
// All functions may be called from any thread unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav::platform {

enum class MessageIcon { Information, Warning };
// Shows the run's report. Linux: `text` and one "\n" on standard output as UTF-8, then, when
// `dialogText` is not empty and a graphical session is there, `dialogText` in a zenity or
// kdialog window (the first one installed; waited for; its absence or failure changes nothing
// else). Windows: `text` in a modal message box, its only report.
void showMessage(const std::u16string& text, const std::u16string& title, MessageIcon icon,
                 const std::u16string& dialogText);

// A file opened for reading, shared with writers and deleters. Closed by the destructor.
class InputFile {
 public:
  InputFile();
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool open(const std::filesystem::path& path);
  // Opens one of the program's own files in the temporary folder: a link, or anything but a
  // regular file, is refused, and the open never blocks.
  bool openOwnFile(const std::filesystem::path& path);
  // The file's size in bytes; false when it cannot be determined.
  bool size(int64_t& bytes);
  // Moves to an absolute offset from the start.
  bool seek(uint64_t offset);
  // Reads up to `capacity` bytes; `got` is 0 at the end of the file. False on a read error.
  bool read(char* buffer, size_t capacity, size_t& got);
  // Reads exactly `count` bytes, in as many reads as the system needs. False on a read error
  // or when the file ends first.
  bool readExactly(char* buffer, size_t count);
  // Reads from the current position to the end of the file into `bytes`, in as many reads as
  // the system needs. False on a read error (`bytes` then holds what came before it) or when
  // more than `limit` bytes are there.
  bool readAll(std::string& bytes, size_t limit = SIZE_MAX);
  // The file's read and write permission bits (0666 where the system has no such bits).
  unsigned permissions();

 private:
  intptr_t handle_;
};

// A file opened for writing. Closed by the destructor.
class OutputFile {
 public:
  enum class Created { Ok, Exists, Failed };
  OutputFile();
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates a new file; never opens, truncates or replaces an existing entry of that name
  // (Exists), and never follows a link. `permissions` (Linux: read/write bits, narrowed by
  // the umask) are the new file's; Windows has none to set. While it stays open, the file
  // counts as in use for deleteUnusedFile.
  Created createNew(const std::filesystem::path& path, unsigned permissions = 0666);
  // Opens for appending, creating the file when it is missing; a link, or anything but a
  // regular file, is refused, and the open never blocks.
  bool openForAppend(const std::filesystem::path& path);
  // Writes up to `size` bytes; `written` says how many went out.
  bool write(const char* data, size_t size, size_t& written);
  // Writes all of `bytes`, in as many writes as the system needs. False on a write error or
  // when a write takes nothing.
  bool writeAll(std::string_view bytes);
  void close();
  // Closes the file and says whether everything written reached it (a delayed write error,
  // as on a full network share, shows only here). False when nothing was open.
  bool finish();

 private:
  intptr_t handle_;
};

// Cuts one of the program's own files (see InputFile::openOwnFile) back to `size` bytes.
bool truncateOwnFile(const std::filesystem::path& path, uint64_t size);

// ---- Saving outputs ----------------------------------------------------------------------

// True when an entry (of any kind, a dangling link too) has this name; an entry whose
// existence cannot be told counts as missing (creation with Created::Exists still guards).
bool nameExists(const std::filesystem::path& path);

enum class MoveResult { Moved, NameTaken, Failed };
// Gives the file `from` the name `to` in the same folder, never replacing an entry that has
// that name (NameTaken, `from` untouched), and never showing `to` before it holds all of
// `from`. Linux: renameat2 with RENAME_NOREPLACE, else a hard link and unlink; where the file
// system has neither (FAT, exFAT), a plain rename made while holding an exclusive lock on the
// folder itself that every process of the machine respects, after checking under it that the
// name is free. That last way is exact against every other run of this program; another
// program that creates the same name in the instant between the check and the rename loses
// its file (such file systems offer nothing better). Windows: MoveFileExW without
// MOVEFILE_REPLACE_EXISTING, no-replace on every file system. On Failed, lastSystemError()
// tells why.
MoveResult moveToNewName(const std::filesystem::path& from, const std::filesystem::path& to);

// A form of the absolute `path` that the system can open: Linux refuses paths of PATH_MAX
// bytes or more, so such a path below the current folder is given relative to it (as a run
// started there with a relative path holds it). Any other path, and every path on Windows
// (where long paths open through longPathForm), comes back unchanged.
std::filesystem::path openablePath(const std::filesystem::path& path);

// The system's code for the last failure of a platform call on this thread (errno,
// GetLastError), and its text as the system words it ("No space left on device"); empty when
// the code is 0 or the platform shows no such texts.
int lastSystemError();
std::u16string systemErrorText(int code);

// This process's id, and whether the process of an id has ended (false while it runs and
// when that cannot be told).
uint64_t currentProcessId();
bool processIsGone(uint64_t id);

// Deletes `path` when it is a regular file that no process holds open from
// OutputFile::createNew (Linux: its lock is free; Windows: the system refuses to delete an
// open file). True when it was deleted.
bool deleteUnusedFile(const std::filesystem::path& path);

// The longest file name (one path component) the file system takes, and a name's length in
// the unit of that limit: UTF-8 bytes on Linux (an escaped byte counts one), UTF-16 units on
// Windows.
inline constexpr size_t kMaxFileNameLength = 255;
size_t fileNameLength(std::u16string_view name);

// The size of a file by name, or nothing when it cannot be determined.
std::optional<uint64_t> fileSizeByName(const std::filesystem::path& path);
// Deletes a file; the result is not reported.
void deleteFile(const std::filesystem::path& path);

// The per-user temporary folder for the program's own files (queue, log, locks). Linux
// creates it ("tavrinel-UID" under TMPDIR, mode 0700) when it is missing; Windows gives the
// user's temporary folder. An empty path when none is safely usable (not creatable, a link,
// or owned by someone else).
std::filesystem::path ensureTemporaryFolder();

// A lock shared by all processes of the user under one name. Released by the destructor.
class NamedLock {
 public:
  enum class Claim { Owned, HeldElsewhere, Unavailable };
  NamedLock();
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  // Takes the lock without waiting when nobody holds (Windows: nobody has created) it.
  Claim tryClaim(const std::u16string& name);
  // Waits without time-out until the lock is ours. False when it cannot be created.
  bool acquire(const std::u16string& name);
  // Gives the lock up (no effect when it is not held).
  void release();

 private:
  intptr_t handle_;
};

struct LocalTime {
  int year, month, day, hour, minute, second;
};
LocalTime localTime();

void sleepMilliseconds(int ms);

// Keeps freed heap memory in the process for the next file instead of handing it back to the
// system after each one (a batch frees and regrows the same few megabytes per file, and each
// regrowth faults its pages in again). Call once, before any thread starts.
void keepHeapAcrossFiles();

// The value of an environment variable; nothing when it is unset or empty.
std::optional<std::string> environmentVariable(const char* name);

// Converts bytes of a Windows code page (1252 Western, 0 the system's ANSI page; Linux knows
// only these two, and code page 949 is decoded by text/cp949 on every system) to UTF-16.
// Invalid sequences become U+FFFD; empty when the input is empty or the page is unknown.
std::u16string decodeCodePage(std::string_view bytes, unsigned codePage);

// Path <-> UTF-16 text as the platform's path object holds it, losslessly both ways. On Linux
// a byte of a name that is not part of valid UTF-8 becomes U+DC80..U+DCFF (that byte plus
// 0xDC00) and turns back into the byte; arguments are decoded the same way.
std::u16string pathText(const std::filesystem::path& path);
std::filesystem::path pathFromText(std::u16string_view text);

// ---- Command-line conventions and standard error ------------------------------------------

// What the system's users expect of a command line. Windows: the explorer starts one process
// per selected file, so runs merge through the collector by default and only the Part's option
// spellings exist. Linux: every caller passes all files to one process, so a run converts its
// own arguments unless asked to collect, and the usual --help/--version/--to FORMAT exist.
struct CommandLineConventions {
  bool mergeRunsByDefault;
  bool posixOptions;
};
CommandLineConventions commandLineConventions();

// Writes `text` and a line feed to standard output, never in a dialog (--help, --version).
// The Windows program has no console and writes nothing.
void writeOutputText(const std::u16string& text);

// Writes one line (the text and a line feed) to standard error for people reading it; a
// program without a console (the Windows one) writes nothing. Main thread only.
void writeErrorLine(const std::u16string& line);

// Why `path` cannot be opened for reading, as the system words it ("No such file or
// directory"); empty when it can be opened now or the system gives no reason.
std::u16string openFailureReason(const std::filesystem::path& path);
// Why no new file can be created in `folder`; empty when nothing is visibly wrong.
std::u16string createFailureReason(const std::filesystem::path& folder);

}  // namespace tav::platform
