// The PNG conformance images in pngsuite/: each valid one decodes to the pixels an
// independent decoder wrote into pngsuite/digests.txt, each corrupt one is refused
// with an error that names its fault.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "decode_error_matcher.h"
#include "raster/png_decoder.h"
#include "tests/support/pixel_digests.h"
#include "tests/support/read_file.h"

namespace raster {
namespace {

using testsupport::readFile;

// Every path below joins this directory to a relative name with "/", so the digest list and the
// corrupt table hold names relative to it.
const std::string suiteDir = MARVOLT_PNGSUITE_DIR;

// "primary/basn0g01.png" -> "primary_basn0g01"
std::string caseName(std::string file) {
    // The name must contain a dot: on a name without one, rfind returns npos and erase throws
    // std::out_of_range.
    file.erase(file.rfind('.'));
    // GoogleTest accepts only letters, digits and underscores in a test name, so every other
    // character, including the folder's '/', becomes '_'.
    for (char& c : file) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return file;
}

class PngSuiteValid : public ::testing::TestWithParam<testsupport::DigestLine> {};

TEST_P(PngSuiteValid, DecodesToTheIndependentDecodersPixels) {
    const testsupport::DigestLine& expected = GetParam();
    EXPECT_TRUE(testsupport::matchesDigest(decodePng(readFile(suiteDir + "/" + expected.file)), expected));
}

// The digest list is read while the tests are registered, before any test runs. Two files whose
// names differ only in characters other than letters and digits would get the same test name.
INSTANTIATE_TEST_SUITE_P(Digests, PngSuiteValid,
                         ::testing::ValuesIn(testsupport::readDigestList(suiteDir + "/digests.txt").pictures),
                         [](const auto& info) { return caseName(info.param.file); });

// Every image of the valid folders has its digest, so none is left out unnoticed.
TEST(PngSuite, EveryValidImageHasADigest) {
    std::vector<std::string> listed;
    for (const testsupport::DigestLine& line : testsupport::readDigestList(suiteDir + "/digests.txt").pictures) {
        listed.push_back(line.file);
    }
    // The comparison is on "folder/filename", so each digest line must name its file in that form.
    // Corrupt images are checked by the other completeness test.
    for (const char* folder : {"primary", "16bit", "unused"}) {
        // Every entry in these folders is checked, not only the .png files.
        for (const auto& entry : std::filesystem::directory_iterator(suiteDir + "/" + folder)) {
            const std::string file = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_THAT(listed, ::testing::Contains(file));
        }
    }
}

struct CorruptImage {
    const char* file;
    const char* mustMention;
    DecodeFault fault;
};

// With this, a failing case prints as its file name rather than as the struct's raw bytes.
void PrintTo(const CorruptImage& c, std::ostream* out) { *out << c.file; }

// Each entry is a file stem: ".png" is added where the file is read and where the folder is
// compared.
const CorruptImage corruptImages[] = {
    {"xc1n0g08", "unknown colour type 1", DecodeFault::BadHeader},
    {"xc9n2c08", "unknown colour type 9", DecodeFault::BadHeader},
    {"xcrn0g04", "signature", DecodeFault::BadSignature},
    {"xcsn0g01", "CRC mismatch in IDAT", DecodeFault::BadCrc},
    {"xd0n2c08", "bit depth 0", DecodeFault::BadHeader},
    {"xd3n2c08", "bit depth 3", DecodeFault::BadHeader},
    {"xd9n2c08", "bit depth 99", DecodeFault::BadHeader},
    {"xdtn0g01", "missing IDAT", DecodeFault::MissingData},
    {"xhdn0g08", "CRC mismatch in IHDR", DecodeFault::BadCrc},
    {"xlfn0g04", "signature", DecodeFault::BadSignature},
    {"xs1n0g01", "signature", DecodeFault::BadSignature},
    {"xs2n0g01", "signature", DecodeFault::BadSignature},
    {"xs4n0g01", "signature", DecodeFault::BadSignature},
    {"xs7n0g01", "signature", DecodeFault::BadSignature},
};

class PngSuiteCorrupt : public ::testing::TestWithParam<CorruptImage> {};

TEST_P(PngSuiteCorrupt, IsRefusedNamingItsFault) {
    const std::vector<std::uint8_t> bytes = readFile(suiteDir + "/corrupt/" + GetParam().file + ".png");
    // Stopping on an empty file keeps the decode check from running on no input at all.
    ASSERT_FALSE(bytes.empty());
    // The decode runs inside a lambda so the matcher can call it and inspect what it throws.
    EXPECT_THAT([&] { decodePng(bytes); },
                testsupport::throwsDecodeError("PNG", GetParam().fault, GetParam().mustMention));
}

// The stems are already letters and digits, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Files, PngSuiteCorrupt, ::testing::ValuesIn(corruptImages),
                         [](const auto& info) { return std::string(info.param.file); });

// The table above names every file of corrupt/.
TEST(PngSuite, EveryCorruptImageIsInTheTable) {
    std::vector<std::string> named;
    for (const CorruptImage& c : corruptImages) {
        named.push_back(std::string(c.file) + ".png");
    }
    // This is the reverse check: any file in corrupt/ that the table leaves out fails here.
    for (const auto& entry : std::filesystem::directory_iterator(suiteDir + "/corrupt")) {
        EXPECT_THAT(named, ::testing::Contains(entry.path().filename().string()));
    }
}

}  // namespace
}  // namespace raster
