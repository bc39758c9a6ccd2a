#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "sound/windows_sound.h"

namespace sound {
namespace {

std::wstring wide(const char* path) {
    std::wstring result;
    for (; *path; ++path) result += *path == '/' ? L'\\' : wchar_t(*path);
    return result;
}

// The system's fanfare, put into the system's folder for as long as the test needs it (a
// fresh Wine prefix has none), and taken away again with the folder it made.
class SystemFanfare {
public:
    explicit SystemFanfare(const std::wstring& from) : madeFolder_(CreateDirectoryW(L"C:\\Windows\\Media", nullptr)) {
        copied_ = CopyFileW(from.c_str(), file, TRUE);
    }
    ~SystemFanfare() {
        if (copied_) DeleteFileW(file);
        if (madeFolder_) RemoveDirectoryW(L"C:\\Windows\\Media");
    }
    SystemFanfare(const SystemFanfare&) = delete;
    SystemFanfare& operator=(const SystemFanfare&) = delete;

    bool copied() const { return copied_; }
    static constexpr const wchar_t* file = L"C:\\Windows\\Media\\Tada.wav";

private:
    bool madeFolder_;
    bool copied_ = false;
};

const std::wstring ours = wide(MARVOLT_FANFARE);

TEST(WindowsSound, PlaysOurFanfareWhereTheSystemHasNone) {
    ASSERT_EQ(GetFileAttributesW(SystemFanfare::file), INVALID_FILE_ATTRIBUTES) << "this system has its own";
    WindowsSound sound(ours);
    EXPECT_EQ(sound.file(), ours);
    // Neither mode may hang, whatever the system's sound devices.
    sound.play(Mode::Background);
    sound.play(Mode::Waiting);
}

TEST(WindowsSound, PlaysTheSystemsFanfareWhereItExists) {
    const SystemFanfare system(ours);
    ASSERT_TRUE(system.copied());
    WindowsSound sound(ours);
    EXPECT_EQ(sound.file(), SystemFanfare::file);
    sound.play(Mode::Background);
    sound.play(Mode::Waiting);
}

}  // namespace
}  // namespace sound
