/*
 * Reads, writes, renames, links and removes whole files through POSIX calls, and turns a failed
 * call into a Status or Result whose text names the path. A durable write goes through
 * WriteTempFile, then RenameFile, then SyncFolderOf: contents reach the disk before the name
 * points at them, and the name is flushed last. The steps share no state except the file system
 * and the temporary name, which TempPathFor alone decides.
 */
#include "platform/serialization/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/services/BrowserStorage.h"

namespace platform {

namespace {

// The path follows `what`, so a call with two names puts the first into `what`: "cannot rename a
// to" and "b" give "cannot rename a to b: " and the system's reason.
std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Owns one descriptor, so each early return closes it. A failed open's negative value may be held
// and is not closed; copying is barred because two owners would close the same number twice.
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

}  // namespace

// The rename of a file is only durable once its folder is flushed too.
Status SyncFolderOf(const std::string& path) {
  std::filesystem::path folderPath = std::filesystem::path(path).parent_path();
  // A bare name such as "a.sav" has no parent part; its folder is the current one.
  if (folderPath.empty()) folderPath = std::filesystem::current_path();
  const std::string folder = folderPath.string();
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Status::Fail(SystemError("cannot open folder", folder));
  if (::fsync(dir.get()) != 0) return Status::Fail(SystemError("cannot flush folder", folder));
  // The last step of every durable write: in the browser the write is kept once its commit to
  // the browser's storage returns.
  BrowserStorage::MarkWritten();
  return {};
}

std::string TempPathFor(const std::string& path) {
  return path + ".tmp";
}

EntryKind EntryKindOf(const std::string& path) {
  struct stat st {};
  // lstat looks at the name itself, so a link is Other even when it points to a plain file. Errors
  // besides ENOENT also give Other, so Missing is told only when the system says so.
  if (::lstat(path.c_str(), &st) != 0)
    return errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
  return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxSize) {
  using R = Result<std::vector<uint8_t>>;
  // The kind of file is checked only after opening, so O_NONBLOCK must keep the open of a pipe
  // from waiting for a writer. O_NOFOLLOW makes a link fail with ELOOP.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (file.get() < 0 && errno == ELOOP) return R::Fail(path + " is a link, not a file");
  if (file.get() < 0) return R::Fail(SystemError("cannot open", path));
  struct stat st {};
  // Asks the open descriptor, not the path, so kind and size belong to the very file read below
  // even if the name is replaced meanwhile.
  if (::fstat(file.get(), &st) != 0) return R::Fail(SystemError("cannot read", path));
  if (!S_ISREG(st.st_mode)) return R::Fail(path + " is not a file");
  if (static_cast<uint64_t>(st.st_size) > maxSize) {
    return R::Fail(path + " is " + std::to_string(st.st_size) + " bytes, larger than a save");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return R::Fail(SystemError("cannot read", path));
    // The file became shorter since its size was taken; the resize below drops the unread tail.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

Status WriteTempFile(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temp = TempPathFor(path);
  // O_EXCL never follows a link someone left under the temporary name.
  if (EntryKindOf(temp) != EntryKind::Missing) {
    if (Status s = RemoveFile(temp); !s) return s;
  }
  FileDescriptor file(
      ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (file.get() < 0) return Status::Fail(SystemError("cannot create", temp));
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part: of 10000 bytes, 4096 taken leaves 5904 to go from offset 4096.
    const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Status::Fail(SystemError("cannot write", temp));
    done += static_cast<size_t>(n);
  }
  if (::fsync(file.get()) != 0) return Status::Fail(SystemError("cannot flush", temp));
  // Release comes first so the destructor does not close the number again; closing by hand lets a
  // late error be reported before the rename.
  if (::close(file.Release()) != 0) return Status::Fail(SystemError("cannot close", temp));
  return {};
}

Status CommitTempFile(const std::string& path) {
  if (Status s = RenameFile(TempPathFor(path), path); !s) return s;
  return SyncFolderOf(path);
}

Status WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
  // A failure here returns before the rename, so the old file keeps its place.
  if (Status s = WriteTempFile(path, bytes); !s) return s;
  return CommitTempFile(path);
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
  // O_EXCL refuses an existing name, as link() does.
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

}  // namespace

Status LinkFile(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EMLINK && EntryKindOf(from) == EntryKind::File) return CopyUnderNewName(from, to);
    return Status::Fail(SystemError("cannot link " + from + " to", to));
  }
  return {};
}

Status RemoveFile(const std::string& path) {
  // Unlinking a link removes the link, not what it points to.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return Status::Fail(SystemError("cannot remove", path));
  }
  return {};
}

}  // namespace platform
