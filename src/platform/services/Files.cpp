#include "platform/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/services/BrowserStorage.h"
#include "platform/services/Utf8.h"

namespace platform {

namespace {

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

FileCommitHook& CommitHook() {
  static FileCommitHook hook;
  return hook;
}

// Counted from the file writer's thread too.
std::atomic<uint64_t> gCommits{0};

void Committed(const std::string& path) {
  ++gCommits;
  if (CommitHook()) CommitHook()(path);
}

// The slash stays on: "saves/a.dat" gives "saves/", and a bare name gives ".".
std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

const char* ModeName(mode_t mode) {
  if (S_ISREG(mode)) return "a plain file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// Why a name that exists can't be read as a file of `kind`, or "" when it can.
std::string Refusal(const std::string& path, mode_t mode, const FileKind& kind) {
  if (S_ISREG(mode)) return {};
  return path + " is " + ModeName(mode) + ", not a plain file: " + kind.what +
         " is not read from it";
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void SetFileCommitHook(FileCommitHook hook) {
  CommitHook() = std::move(hook);
}

uint64_t FileCommitCount() {
  return gCommits;
}

EntryKind EntryKindOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
  return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

std::string DescribeEntry(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "missing" : std::strerror(errno);
  return ModeName(st.st_mode);
}

bool FileExists(const std::string& path) {
  return EntryKindOf(path) == EntryKind::File;
}

Result<std::vector<uint8_t>> ReadFile(const std::string& path, const FileKind& kind) {
  using R = Result<std::vector<uint8_t>>;
  // Looked at before it is opened: opening a device may already do something.
  struct stat st {};
  const int looked = kind.followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  if (looked != 0) return R::Fail(SystemError("cannot open", path));
  if (std::string why = Refusal(path, st.st_mode, kind); !why.empty()) return R::Fail(why);
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (kind.followLink ? 0 : O_NOFOLLOW);
  FileDescriptor file(::open(path.c_str(), flags));
  if (file.get() < 0 && errno == ELOOP)
    return R::Fail(path + " is a link, not a plain file: " + kind.what + " is not read from it");
  if (file.get() < 0) return R::Fail(SystemError("cannot open", path));
  // What was opened may not be what was looked at: the name can change in between.
  if (::fstat(file.get(), &st) != 0) return R::Fail(SystemError("cannot read", path));
  if (std::string why = Refusal(path, st.st_mode, kind); !why.empty()) return R::Fail(why);
  if (static_cast<uint64_t>(st.st_size) > kind.maxBytes) {
    return R::Fail(path + " is " + std::to_string(st.st_size) + " bytes, larger than " + kind.what +
                   " can be (" + std::to_string(kind.maxBytes) + ")");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return R::Fail(SystemError("cannot read", path));
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

Result<std::string> ReadTextFile(const std::string& path, const FileKind& kind) {
  auto bytes = ReadFile(path, kind);
  if (!bytes) return Result<std::string>::Fail(bytes.error());
  return std::string(bytes->begin(), bytes->end());
}

std::string TempPathFor(const std::string& path) {
  return path + ".tmp";
}

Status WriteTempFile(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temp = TempPathFor(path);
  // O_EXCL never follows a link someone left under the temporary name.
  if (EntryKindOf(temp) != EntryKind::Missing) {
    if (Status s = RemoveFile(temp); !s) return s;
  }
  FileDescriptor file(
      ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (file.get() < 0) return Status::Fail(SystemError("cannot create", temp));
  if (!WriteAll(file.get(), reinterpret_cast<const char*>(bytes.data()), bytes.size()))
    return Status::Fail(SystemError("cannot write", temp));
  if (::fsync(file.get()) != 0) return Status::Fail(SystemError("cannot flush", temp));
  if (::close(file.Release()) != 0) return Status::Fail(SystemError("cannot close", temp));
  return {};
}

Status CommitTempFile(const std::string& path) {
  if (Status s = RenameFile(TempPathFor(path), path); !s) return s;
  if (Status s = SyncFolderOf(path); !s) return s;
  Committed(path);
  return {};
}

Status WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
  Status s = WriteTempFile(path, bytes);
  if (s) s = CommitTempFile(path);
  // A temporary that did not take its place is no file of anyone's: it goes.
  if (!s) RemoveFile(TempPathFor(path));
  return s;
}

Status WriteFileDurably(const std::string& path, std::string_view text) {
  return WriteFileDurably(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Status AppendLines(const std::string& path, std::string_view lines, size_t cap) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return Status::Fail(path + " is " + ModeName(st.st_mode) +
                        ", not a plain file: nothing appended");
  FileDescriptor file(::open(
      path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (file.get() < 0 && errno == ELOOP)
    return Status::Fail(path + " is a link, not a plain file: nothing appended");
  if (file.get() < 0) return Status::Fail(SystemError("cannot open", path));
  if (::fstat(file.get(), &st) != 0) return Status::Fail(SystemError("cannot read", path));
  if (!S_ISREG(st.st_mode))
    return Status::Fail(path + " is " + ModeName(st.st_mode) +
                        ", not a plain file: nothing appended");
  const off_t before = st.st_size;
  std::string text;
  if (before > 0) {
    char last = '\n';
    if (::pread(file.get(), &last, 1, before - 1) == 1 && last != '\n') text = "\n";
  }
  text.append(lines);
  if (static_cast<uint64_t>(before) + text.size() > cap)
    return Status::Fail(path + " has reached " + std::to_string(before) +
                        " bytes: nothing more is appended in this run");
  if (!WriteAll(file.get(), text.data(), text.size())) {
    Status failed = Status::Fail(SystemError("cannot append to", path));
    // Whole lines or nothing: a part that got in is taken out again.
    if (::ftruncate(file.get(), before) != 0)
      return Status::Fail(failed.error() + SystemError("; and cannot cut back", path));
    return failed;
  }
  Committed(path);
  return {};
}

Status RenameFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    return Status::Fail(SystemError("cannot rename " + from + " to", to));
  }
  return {};
}

namespace {

// In the browser link() fails with EMLINK: a plain file gets a copy under the second name
// instead (never over an existing one), so the first name still holds it meanwhile.
Status CopyUnderNewName(const std::string& from, const std::string& to) {
  FileDescriptor in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (in.get() < 0) return Status::Fail(SystemError("cannot link " + from + " to", to));
  FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (out.get() < 0) return Status::Fail(SystemError("cannot link " + from + " to", to));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 || ::write(out.get(), buffer, static_cast<size_t>(n)) != n) {
      ::unlink(to.c_str());
      return Status::Fail(SystemError("cannot copy " + from + " to", to));
    }
  }
  if (::fsync(out.get()) != 0) return Status::Fail(SystemError("cannot flush", to));
  return {};
}

#ifdef __EMSCRIPTEN__
// The browser's file system has neither renameat2 nor link() (EMLINK). One game runs per
// browser profile (the page holds a lock), so nothing else can take the name between the
// check and the rename.
int RenameNoReplace(const char* from, const char* to) {
  struct stat st {};
  if (::lstat(to, &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from, to);
}
#else
int RenameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
#endif

}  // namespace

Status LinkFile(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EMLINK && EntryKindOf(from) == EntryKind::File) return CopyUnderNewName(from, to);
    return Status::Fail(SystemError("cannot link " + from + " to", to));
  }
  return {};
}

// The rename of a file is only durable once its folder is flushed too.
Status SyncFolderOf(const std::string& path) {
  std::filesystem::path folderPath = std::filesystem::path(path).parent_path();
  if (folderPath.empty()) folderPath = ".";
  const std::string folder = folderPath.string();
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Status::Fail(SystemError("cannot open folder", folder));
  if (::fsync(dir.get()) != 0) return Status::Fail(SystemError("cannot flush folder", folder));
  // The last step of every durable write: in the browser the write is kept once its commit to
  // the browser's storage returns.
  BrowserStorage::MarkWritten();
  return {};
}

Status RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return {};
    return Status::Fail(SystemError("cannot remove", path));
  }
  Committed(path);
  return {};
}

namespace {

// N of "path.label-N" for `entry` (a name in the same folder), 0 when it is none.
int AsideNumber(const std::string& entry, const std::string& prefix) {
  // Something must follow the prefix, so "a.bak-" gives 0; so does "a.bak-7x", while "a.bak-12"
  // gives 12.
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  for (size_t i = prefix.size(); i < entry.size(); ++i) {
    // The bound is tested before multiplying, so n reaches at most 1,000,000,009 and fits a 32-bit
    // int.
    if (entry[i] < '0' || entry[i] > '9' || n > 100000000) return 0;
    n = n * 10 + (entry[i] - '0');
  }
  return n;
}

}  // namespace

std::optional<std::string> MoveAsideNumbered(const std::string& path, const std::string& label,
                                             int keepNewest) {
  const std::string folder = FolderOf(path);
  const std::string prefix = path.substr(path.find_last_of('/') + 1) + "." + label + "-";
  auto numbers = [&] {
    std::vector<int> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (int n = AsideNumber(entry.path().filename().string(), prefix)) found.push_back(n);
    }
    return found;
  };
  std::vector<int> taken = numbers();
  int n = taken.empty() ? 1 : *std::max_element(taken.begin(), taken.end()) + 1;
  for (;; ++n) {
    if (n >= 100000000) return std::nullopt;
    std::string target = path + "." + label + "-" + std::to_string(n);
    // link + unlink refuses to replace an existing target, unlike rename.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      break;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EMLINK) return std::nullopt;
    // A folder can't have a second name (nor anything in the browser): it is renamed, still
    // never over an existing name.
    if (RenameNoReplace(path.c_str(), target.c_str()) == 0) break;
    if (errno == EEXIST) continue;
    return std::nullopt;
  }
  // Only the newest copies stay; the highest numbers are the newest.
  for (int old : numbers()) {
    if (old > n - keepNewest) continue;
    const std::string name = folder + prefix + std::to_string(old);
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(name.c_str());
  }
  SyncFolderOf(path);
  return path + "." + label + "-" + std::to_string(n);
}

// Call this only while no WriteFileAtomic of the same path is running: its live temporary file has
// the same form of name and would be removed.
void RemoveStrayTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp-";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // mkstemp's six characters after the prefix, on a plain file only.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    ::unlink(entry.path().c_str());
  }
}

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_symlink(ec)) continue;
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string OutsideText(std::string_view text, size_t maxBytes) {
  std::string out;
  // Where the text is cut when it turns out too long: the last piece that leaves room for "...".
  size_t fits = 0;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::string piece;
    size_t used = 1;
    if (c >= 0x20 && c < 0x7F) {
      piece = static_cast<char>(c);
    } else if (uint32_t code = 0; c >= 0x80 && (used = Utf8SequenceLength(text, i, &code)) > 0 &&
                                  !(code >= 0x80 && code <= 0x9F)) {
      piece = std::string(text.substr(i, used));
    } else {
      used = 1;
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      piece = hex;
    }
    if (out.size() + piece.size() > maxBytes) {
      out.resize(fits);
      return out + "...";
    }
    out += piece;
    if (out.size() + 3 <= maxBytes) fits = out.size();
    i += used;
  }
  return out;
}

}  // namespace platform
