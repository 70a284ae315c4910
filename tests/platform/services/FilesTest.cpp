// The one file layer over what a hostile folder can hold under a file's name: each read, write
// and append either works on a plain file of the folder or is refused at once with a line
// naming the file and what it is; nothing outside the folder is read, written or made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/services/Files.h"

namespace acorn::testing {
namespace {

namespace fs = std::filesystem;

// Reads as binary so the bytes compare exactly. A file that can't be opened reads as an empty
// string, and a link is followed, so the checks of what kind of entry stands at a path need
// symlink_status.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// `name` only labels the trace and the skip message; `said` must occur in the error of the refused
// read, and it also picks out the folder case further down.
struct Entry {
  const char* name;
  const char* said;  // what the refusal calls it
  // Makes it under `path`; `outside` is a plain file beside the folder. False: can't here.
  std::function<bool(const fs::path& path, const fs::path& outside)> make;
};

// The table is built once, but its makers run anew for every test folder, so they keep no state
// and work only from the two paths given.
const std::vector<Entry>& HostileEntries() {
  static const std::vector<Entry> entries{
      {"a link to a file outside", "a link",
       [](const fs::path& p, const fs::path& o) { return ::symlink(o.c_str(), p.c_str()) == 0; }},
      {"a link inside the folder", "a link",
       [](const fs::path& p, const fs::path&) {
         // The temporary stream closes at the end of this statement, so the target is a complete
         // plain file before the link to it is made. The link is refused even though it stays
         // inside the folder.
         std::ofstream(p.string() + "-target") << "inside\n";
         return ::symlink((p.string() + "-target").c_str(), p.c_str()) == 0;
       }},
      {"a dangling link", "a link",
       [](const fs::path& p, const fs::path& o) {
         // The target must not exist: opening a dangling link for writing with create would make
         // the file it points to, which the last check of the loop looks for.
         return ::symlink((o.string() + "-never").c_str(), p.c_str()) == 0;
       }},
      {"a pipe", "a pipe",
       [](const fs::path& p, const fs::path&) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"a device", "a device",
       [](const fs::path& p, const fs::path&) {
         // Making a device node needs a privilege that an ordinary user lacks, so this often
         // returns false and the case is skipped.
         return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;  // like /dev/zero
       }},
      {"a folder", "a folder",
       [](const fs::path& p, const fs::path&) { return fs::create_directory(p); }},
  };
  return entries;
}

// The first field is the wording used in the error, the second the largest size in bytes. The
// third is left out, and with it links are refused.
constexpr platform::FileKind kSmall{"a test file", 1000};

TEST(Files, AnythingButAPlainFileIsRefusedAtOnceAndNothingOutsideIsTouched) {
  for (const Entry& e : HostileEntries()) {
    SCOPED_TRACE(e.name);
    // A new folder for each entry, so that what one case leaves behind can't change the next.
    TempFolder temp("files-hostile");
    const fs::path dir = fs::path(temp.path()) / "data";
    fs::create_directories(dir);
    const fs::path outside = fs::path(temp.path()) / "outside";
    std::ofstream(outside) << "the player's own file\n";
    const fs::path name = dir / "file";
    if (!e.make(name, outside)) {
      std::printf("skipped %s: can't be made here\n", e.name);
      continue;
    }
    // The read must come back without waiting: a plain open of a pipe for reading blocks until a
    // writer appears, and here none does, so a wrong order of checks would show as a hang. Read
    // and append come before the durable write because that one replaces the entry.
    auto read = platform::ReadFile(name.string(), kSmall);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find(name.string()), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(e.said), std::string::npos) << read.error();

    platform::Status appended = platform::AppendLines(name.string(), "a line\n");
    ASSERT_FALSE(appended.ok());
    EXPECT_NE(appended.error().find(name.string()), std::string::npos) << appended.error();

    // A durable write replaces what is under the name (a folder can't be replaced) and never
    // writes through it.
    platform::Status written = platform::WriteFileDurably(name.string(), std::string_view("new\n"));
    if (std::string(e.said) == "a folder") {
      EXPECT_FALSE(written.ok());
    } else {
      ASSERT_TRUE(written.ok()) << written.error();
      // symlink_status looks at the entry itself. With status, a link left in place and written
      // through would pass as a regular file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
      EXPECT_EQ(ReadText(name), "new\n");
    }
    // Holds after the refused write onto a folder as well as after a successful one.
    EXPECT_FALSE(fs::exists(fs::symlink_status(platform::TempPathFor(name.string()))));
    EXPECT_EQ(ReadText(outside), "the player's own file\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside.string() + "-never")));
  }
}

TEST(Files, AReadIsCappedByTheFilesKindAndAFollowedLinkStillNeedsAPlainFile) {
  TempFolder temp("files-cap");
  const fs::path file = fs::path(temp.path()) / "big";
  // One byte over the cap of 1000, so the limit itself is what refuses it.
  std::ofstream(file) << std::string(1001, 'x');
  auto read = platform::ReadFile(file.string(), kSmall);
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().find("1001 bytes, larger than a test file can be"), std::string::npos)
      << read.error();
  // The third field lets a link be followed; the size cap and the demand for a plain file then
  // apply to its target.
  constexpr platform::FileKind kFollowed{"a test script", 1000, true};
  const fs::path link = fs::path(temp.path()) / "link";
  std::ofstream(fs::path(temp.path()) / "small") << "ok";
  fs::create_symlink(fs::path(temp.path()) / "small", link);
  auto followed = platform::ReadTextFile(link.string(), kFollowed);
  ASSERT_TRUE(followed.ok()) << followed.error();
  EXPECT_EQ(*followed, "ok");
  EXPECT_FALSE(platform::ReadFile(link.string(), kSmall).ok());
  fs::remove(link);
  // The kind allows the link, so the refusal has to come from what it leads to. A size check alone
  // would not do: the device reports no size, yet reading it has no end.
  fs::create_symlink("/dev/zero", link);
  auto device = platform::ReadFile(link.string(), kFollowed);
  ASSERT_FALSE(device.ok());
  EXPECT_NE(device.error().find("a device"), std::string::npos) << device.error();
}

TEST(Files, AppendsAddWholeLinesOrNothing) {
  TempFolder temp("files-append");
  const fs::path file = fs::path(temp.path()) / "events.jsonl";
  // The append creates the missing file, readable and writable by its owner alone.
  ASSERT_TRUE(platform::AppendLines(file.string(), "one\n").ok());
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // An earlier crash cut a line: it is ended, so the next line stays whole.
  { std::ofstream(file, std::ios::app) << "cut li"; }
  ASSERT_TRUE(platform::AppendLines(file.string(), "two\n").ok());
  EXPECT_EQ(ReadText(file), "one\ncut li\ntwo\n");
  // Past the cap nothing is added, not even a part.
  platform::Status full = platform::AppendLines(file.string(), "three\n", 20);
  // The file holds 15 bytes: 4 for the first line, 7 for the cut one with its added newline, 4 for
  // the last. Six more make 21, one past the limit of 20.
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(ReadText(file), "one\ncut li\ntwo\n");
}

TEST(Files, EveryDurableChangeReachesTheCommitHook) {
  TempFolder temp("files-hook");
  std::vector<std::string> committed;
  platform::SetFileCommitHook([&](const std::string& p) { committed.push_back(p); });
  const std::string a = temp.path() + "/a", b = temp.path() + "/b";
  ASSERT_TRUE(platform::WriteFileDurably(a, std::string_view("x")).ok());
  ASSERT_TRUE(platform::AppendLines(b, "y\n").ok());
  ASSERT_TRUE(platform::RemoveFile(a).ok());
  platform::SetFileCommitHook(nullptr);
  // The hook gets the final path, not that of a temporary, in the order of the changes; `a` comes
  // twice, once written and once removed.
  EXPECT_EQ(committed, (std::vector<std::string>{a, b, a}));
}

TEST(Files, OutsideTextIsOneShortLineWithItsControlBytesShown) {
  struct Case {
    // Valid UTF-8 is not enough to pass: C2 9B is well formed but encodes a control character, so
    // both its bytes are shown in hex, while Cyrillic and Chinese letters stay as they are.
    std::string in, out;
  } cases[] = {
      {"plain words", "plain words"},
      {"\x1b[2Jwiped", "\\x1B[2Jwiped"},
      {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
      {"bad \xff\xfe utf-8", "bad \\xFF\\xFE utf-8"},
      {"C1 \xc2\x9b control", "C1 \\xC2\\x9B control"},
      {"беличий 松鼠", "беличий 松鼠"},
      {std::string(300, 'x'), std::string(197, 'x') + "..."},
      {std::string(199, 'x') + "й", std::string(197, 'x') + "..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::OutsideText(c.in), c.out);
    // The limit counts bytes, not letters: 199 x and a two-byte letter make 201, so the text is
    // cut to 197 and three dots.
    EXPECT_LE(platform::OutsideText(c.in).size(), 200u);
  }
}

}  // namespace
}  // namespace acorn::testing
