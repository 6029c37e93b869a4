// The committed assets agree with the generator's manifest and every file looks like
// what its name says, read straight from the file headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// MARIGOLD_SOURCE_DIR has to be defined by the build. The three paths are initialised from top to
// bottom, so kRoot must stay first.
const fs::path kRoot = MARIGOLD_SOURCE_DIR;
const fs::path kAssets = kRoot / "assets";
const fs::path kManifest = kRoot / "tools" / "asset_manifest.txt";
// Decimal megabytes: 40,000,000 bytes, a little less than 40 MiB (41,943,040).
constexpr std::uintmax_t kMaxTotalBytes = 40u * 1000u * 1000u;

// A file that cannot be opened gives an empty vector, which each of the format checks below
// rejects, so it shows up as a bad file.
std::vector<unsigned char> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> manifestNames() {
  std::ifstream in(kManifest);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    // getline() leaves the '\r' of a Windows line ending in place, and "a.png\r" would match no
    // file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The length test comes first because the unsigned subtraction would wrap for a name shorter
  // than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads four bytes, highest first; the caller makes sure that i + 3 is in range. The bytes 0, 0,
// 2, 0x80 give 2 * 256 + 128 = 640.
std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t i) {
  return (std::uint32_t(b[i]) << 24) | (std::uint32_t(b[i + 1]) << 16) | (std::uint32_t(b[i + 2]) << 8) | b[i + 3];
}

using Size = std::pair<std::uint32_t, std::uint32_t>;

// Width and height from the IHDR chunk, which must come first.
std::optional<Size> pngSize(const std::vector<unsigned char>& b) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach just to the end of the height: signature 8, chunk length 4, chunk type 4, width
  // 4, height 4.
  if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return std::nullopt;
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
  return Size{be32(b, 16), be32(b, 20)};
}

// Walks the JPEG markers up to the first start-of-frame.
std::optional<Size> jpegSize(const std::vector<unsigned char>& b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  std::size_t i = 2;
  // Four bytes are needed for a marker and the length after it.
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    unsigned char m = b[i + 1];
    // A marker may be preceded by extra 0xFF fill bytes, so move on by one and look again.
    if (m == 0xFF) { ++i; continue; }
    // These markers stand alone, with no length field to skip.
    if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) { i += 2; continue; }
    std::size_t len = (std::size_t(b[i + 2]) << 8) | b[i + 3];
    // C4, C8 and CC lie inside the range but are not frame headers, so their bytes must not be
    // read as a size.
    bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof) {
      // Marker 2, length 2, precision 1, height 2 and width 2 make the nine bytes read here.
      if (i + 9 > b.size()) return std::nullopt;
      std::uint32_t h = (std::uint32_t(b[i + 5]) << 8) | b[i + 6];
      std::uint32_t w = (std::uint32_t(b[i + 7]) << 8) | b[i + 8];
      // The JPEG header stores height before width; Size is width first.
      return Size{w, h};
    }
    // The length counts its own two bytes, so less than 2 is malformed. A segment at index 2 with
    // length 4 puts the next marker at 2 + 2 + 4 = 8.
    if (len < 2) return std::nullopt;
    i += 2 + len;
  }
  return std::nullopt;
}

// Accepts an ID3 tag or a bare frame header, whose first 11 bits are all set: 0xFF, then a byte
// such as 0xF3 whose top three bits are 1.
bool looksLikeMp3(const std::vector<unsigned char>& b) {
  if (b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') return true;
  return b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
}

bool looksLikePlist(const std::vector<unsigned char>& b) {
  std::string s(b.begin(), b.end());
  // rfind() with position 0 tests only the start, so anything before "<?xml", even a blank, fails.
  return s.rfind("<?xml", 0) == 0 && s.find("<plist") != std::string::npos && s.find("</plist>") != std::string::npos &&
         s.find("<dict>") != std::string::npos;
}

bool sane(const Size& s) { return s.first >= 1 && s.first <= 4096 && s.second >= 1 && s.second <= 4096; }

}  // namespace

TEST(AssetManifest, IsSortedUniqueAndNotEmpty) {
  auto names = manifestNames();
  ASSERT_FALSE(names.empty()) << kManifest;
  // Strictly less catches both faults at once: a wrong order and two equal neighbours. The
  // comparison is by character code, so "B" sorts before "a".
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1], names[i]) << "order or duplicate at " << names[i];
}

// Compares in both directions, so a listed file that is absent and a present file that is not
// listed each get their own message. A subdirectory fails too, as the assets are kept flat.
TEST(AssetManifest, MatchesAssetDirectoryExactly) {
  auto listed = manifestNames();
  std::set<std::string> want(listed.begin(), listed.end());
  std::set<std::string> have;
  for (const auto& e : fs::directory_iterator(kAssets)) {
    EXPECT_TRUE(e.is_regular_file()) << "not a plain file: " << e.path();
    have.insert(e.path().filename().string());
  }
  for (const auto& n : want) EXPECT_TRUE(have.count(n)) << "missing from assets/: " << n;
  for (const auto& n : have) EXPECT_TRUE(want.count(n)) << "stray file in assets/: " << n;
}

TEST(AssetManifest, TotalSizeFitsAPhoneDownload) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(kAssets)) total += e.file_size();
  EXPECT_LT(total, kMaxTotalBytes);
}

TEST(AssetFiles, HeadersMatchTheirKind) {
  struct Kind {
    const char* ext;
    bool (*ok)(const std::vector<unsigned char>&);
  };
  const Kind kinds[] = {
      {".png", [](const std::vector<unsigned char>& b) { auto s = pngSize(b); return s && sane(*s); }},
      {".jpg", [](const std::vector<unsigned char>& b) { auto s = jpegSize(b); return s && sane(*s); }},
      {".mp3", looksLikeMp3},
      {".plist", looksLikePlist},
      {".json", [](const std::vector<unsigned char>& b) { return !b.empty() && b[0] == '{'; }},
      {".atlas", [](const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()).find("\nsize: ") != std::string::npos; }},
  };
  for (const auto& name : manifestNames()) {
    const Kind* kind = nullptr;
    // The suffixes are compared with case, so "a.PNG" has no kind. No suffix ends in another, so
    // the order of the table does not matter.
    for (const auto& k : kinds)
      if (endsWith(name, k.ext)) kind = &k;
    // A fatal check, because kind is dereferenced next; names after an unknown one are not
    // examined in that run.
    ASSERT_NE(kind, nullptr) << "unknown kind of asset: " << name;
    EXPECT_TRUE(kind->ok(readFile(kAssets / name))) << "bad " << kind->ext << " file: " << name;
  }
}

// The header readers themselves, on hand-made headers.
TEST(AssetFiles, HeaderReadersReadWhatTheyShould) {
  // The shortest input pngSize() accepts, 24 bytes: 0x0280 is 640 and 0x0470 is 1136.
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 2, 0x80, 0, 0, 4, 0x70};
  ASSERT_TRUE(pngSize(png));
  EXPECT_EQ(*pngSize(png), (Size{640, 1136}));
  // Index 13 is the H of IHDR, so the signature still matches and only the chunk type is wrong.
  png[13] = 'X';
  EXPECT_FALSE(pngSize(png));

  // SOI, an APP0 segment of length 4, then SOF0 with height 0x0470 and width 0x0280.
  std::vector<unsigned char> jpg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0x04, 0x70, 0x02, 0x80, 3};
  ASSERT_TRUE(jpegSize(jpg));
  EXPECT_EQ(*jpegSize(jpg), (Size{640, 1136}));
  // Long enough to enter the walk, which stops because the byte after the start marker is not
  // 0xFF.
  EXPECT_FALSE(jpegSize({0xFF, 0xD8, 0x00, 0x00}));

  EXPECT_TRUE(looksLikeMp3({'I', 'D', '3', 4}));
  EXPECT_TRUE(looksLikeMp3({0xFF, 0xF3, 0x40}));
  EXPECT_FALSE(looksLikeMp3({'R', 'I', 'F', 'F'}));

  // One side below the minimum, one above the maximum, then both limits themselves, which are
  // allowed.
  EXPECT_FALSE(sane(Size{0, 10}));
  EXPECT_FALSE(sane(Size{10, 5000}));
  EXPECT_TRUE(sane(Size{4096, 1}));
}
