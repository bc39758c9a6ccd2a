#include "app/startup.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr wchar_t windowClass[] = L"marvolt.SingleInstance";
// What a later start posts to the running program's window.
constexpr UINT bringForwardMessage = WM_APP + 1;

// The name the running program is known by in the user's session: the session's own
// namespace, and the user's name, as two users may share a session (Run as).
std::wstring instanceName() {
    wchar_t user[257] = L"";
    DWORD size = sizeof user / sizeof *user;
    GetUserNameW(user, &size);
    return L"Local\\marvolt." + std::wstring(user);
}

}  // namespace

// One running program per user session. The program that runs holds a named mutex and a
// message-only window of a known class, captioned with the mutex's name; a later start finds
// the mutex taken, then that window, lets its program take the foreground (which Windows
// grants only to a program the user has just started, or one that is given it) and asks it
// to bring its board forward. Windows closes the mutex with the process that held it, so a
// program that was killed leaves nothing behind that could block the next start.
class SingleInstance {
public:
    SingleInstance() : name_(instanceName()), mutex_(CreateMutexW(nullptr, FALSE, name_.c_str())) {
        deferred_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
        if (deferred_) {
            askToComeForward();
            return;
        }
        WNDCLASSEXW windowClassInfo{};
        windowClassInfo.cbSize = sizeof windowClassInfo;
        windowClassInfo.lpfnWndProc = proc;
        windowClassInfo.hInstance = GetModuleHandleW(nullptr);
        windowClassInfo.lpszClassName = windowClass;
        RegisterClassExW(&windowClassInfo);
        window_ = CreateWindowExW(0, windowClass, name_.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~SingleInstance() {
        if (window_) DestroyWindow(window_);
        if (mutex_) CloseHandle(mutex_);
    }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool deferred() const { return deferred_; }

    void listen(std::function<void(std::uint32_t time)> bringForward) { bringForward_ = std::move(bringForward); }

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* instance = reinterpret_cast<SingleInstance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message != bringForwardMessage || !instance) return DefWindowProcW(window, message, wParam, lParam);
        if (instance->bringForward_) instance->bringForward_(std::uint32_t(GetMessageTime()));
        return 0;
    }

    // The running program may have taken the mutex a moment ago and not yet made its window.
    void askToComeForward() const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        HWND running;
        while (!(running = FindWindowExW(HWND_MESSAGE, nullptr, windowClass, name_.c_str()))) {
            if (std::chrono::steady_clock::now() > giveUp) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        DWORD process = 0;
        GetWindowThreadProcessId(running, &process);
        AllowSetForegroundWindow(process);
        PostMessageW(running, bringForwardMessage, 0, 0);
    }

    std::wstring name_;
    HANDLE mutex_;
    bool deferred_ = false;
    HWND window_ = nullptr;  // ours, the one a later start finds
    std::function<void(std::uint32_t)> bringForward_;
};

Startup::Startup(int, char**) : instance_(std::make_unique<SingleInstance>()) {
    // A second start, such as a double click on the program's icon, brings the running program
    // forward and opens no window of its own.
    if (instance_->deferred()) {
        std::fprintf(stderr, "marvolt: already running in this session; asked it to bring its board forward\n");
        exitStatus_ = EXIT_SUCCESS;
    }
}

Startup::~Startup() = default;

// Windows' fonts are known to GDI from the start: there is nothing to wait for.
void Startup::waitForFonts() {}

void Startup::listen(std::function<void(std::uint32_t time)> bringForward) {
    instance_->listen(std::move(bringForward));
}
