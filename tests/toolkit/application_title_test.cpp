/*
 * Checks how a title comes from a file name (the part before the first point, first character as
 * given, the rest lower-cased) and that the running test binary's title is its name.
 */
#include <gtest/gtest.h>

#include "toolkit/application_title.h"

namespace toolkit {
namespace {

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstPointWithTheRestLowerCased) {
    const struct {
        const char* fileName;
        const char* title;
    } cases[] = {
        {"marvolt", "marvolt"},
        {"MARVOLT.EXE", "Marvolt"},
        {"marvolt.tar.gz", "marvolt"},
        {"Mar.Volt", "Mar"},
        {"x", "x"},
        {".hidden", ""},
        {"\xc3\x89QUIPE\xc3\x89.exe", "\xc3\x89quipe\xc3\xa9"},  // "ÉQUIPEÉ": beyond ASCII too
    };
    // A leading point, as in ".hidden", leaves an empty title.
    for (const auto& c : cases) EXPECT_EQ(titleFromFileName(fromUtf8(c.fileName)), fromUtf8(c.title)) << c.fileName;
}

TEST(ApplicationTitle, OfTheRunningProgramIsItsExecutablesName) { EXPECT_EQ(applicationTitle(), u"toolkit_tests"); }

}  // namespace
}  // namespace toolkit
