// The stand-in faces marvolt.exe carries in the fonts folder beside itself, made known to the
// process alone as its application starts; this program has the same folder beside it. Where
// the machine's fonts lack them (a Wine whose fontconfig knows only DejaVu), the load is what
// gives the board its seven-segment figures and its Persian title; where they are installed, a
// process that loads nothing has them already. Either way, no other process sees what one loaded.
//   carried_faces_tests hidden|installed [GoogleTest options]
//   carried_faces_tests --lists FAMILY   exits 0 where a new process lists the family

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "toolkit/application.h"
#include "toolkit/font_request.h"
#include "toolkit/win32/font.h"

namespace {

bool installed = false;

constexpr const wchar_t* carriedFamilies[] = {L"DSEG7 Classic", L"Titr"};

// Whether another process, which has loaded nothing of its own, lists the family.
bool listedElsewhere(const std::wstring& family) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --lists \"" + family + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "could not start a second process: error " << GetLastError();
        return false;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return status == 0;
}

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(CarriedFaces, AreListedForTheProcessWhoseApplicationStartedAlone) {
    for (const wchar_t* family : carriedFamilies) {
        EXPECT_EQ(toolkit::win32::hasFamily(family), installed) << narrow(family) << " before the application starts";
        EXPECT_EQ(listedElsewhere(family), installed) << narrow(family) << " in another process";
    }
    int argc = 0;
    const toolkit::Application application(argc, nullptr, {"carried_faces_tests", "0", "org.marvolt.Test"});
    for (const wchar_t* family : carriedFamilies) {
        EXPECT_TRUE(toolkit::win32::hasFamily(family)) << narrow(family) << " once the application has started";
        EXPECT_EQ(listedElsewhere(family), installed)
            << narrow(family) << " in another process once ours has loaded it";
    }

    // The board's own requests, as its figures and title ask for them, get the stand-ins.
    struct Case {
        toolkit::FontRequest request;
        const wchar_t* face;
    };
    const Case cases[] = {
        {{"DS-Digital", 173, 400, toolkit::Charset::Ansi}, L"DSEG7 Classic"},
        {{"DS-Digital", 173, 700, toolkit::Charset::Ansi}, L"DSEG7 Classic"},
        {{"B Titr", 32, 700, toolkit::Charset::Arabic}, L"Titr"},
    };
    for (const Case& c : cases) {
        const toolkit::Font font(c.request, 1.0);
        EXPECT_EQ(toolkit::win32::faceName(toolkit::win32::fontHandle(font)), c.face)
            << c.request.face << " " << c.request.weight;
    }
}

TEST(CarriedFaces, AreTheFontFilesOfTheFolder) {
    // DSEG7 Classic regular and bold, Titr; their licences are no fonts.
    EXPECT_EQ(toolkit::win32::loadPrivateFaces(toolkit::win32::carriedFacesFolder()), 3);
    EXPECT_EQ(toolkit::win32::loadPrivateFaces(toolkit::win32::carriedFacesFolder() + L"\\missing"), 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--lists") return toolkit::win32::hasFamily(argv[2]) ? 0 : 1;
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2 || (std::wstring(argv[1]) != L"hidden" && std::wstring(argv[1]) != L"installed")) {
        std::fprintf(stderr, "usage: carried_faces_tests hidden|installed [GoogleTest options]\n");
        return 2;
    }
    installed = std::wstring(argv[1]) == L"installed";
    return RUN_ALL_TESTS();
}
