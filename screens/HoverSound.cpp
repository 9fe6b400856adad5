#include "screens/HoverSound.h"

#include <mmsystem.h>

#include <atomic>

#include "assets/resource.h"
#include "winapi/LibrarySearch.h"
#include "winapi/Procedure.h"

namespace kestrix {

namespace {

// Long enough for any device question the system answers; a player still stuck in
// one when the object ends is left to the end of the process, with what it shares.
constexpr DWORD kPlayerEndWaitMs = 2000;

}  // namespace

struct HoverSound::Player {
    explicit Player(HMODULE soundModule) : module(soundModule) {}

    HMODULE module;
    winapi::UniqueHandle wanted{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    winapi::UniqueHandle ended{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<long> taken{0};
    std::atomic<DWORD> thread{0};

    // The player's loop: the system's sound library, loaded here rather than at a
    // hover or at start-up, then each request until the object ends.
    void Run() {
        const HMODULE library = winapi::LoadSystemLibrary(L"winmm.dll");
        const auto devices = winapi::Procedure<UINT(WINAPI*)()>(library, "waveOutGetNumDevs");
        const auto play = winapi::Procedure<BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD)>(library, "PlaySoundW");
        const HANDLE signals[] = {ended.Get(), wanted.Get()};
        while (::WaitForMultipleObjects(2, signals, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            thread = ::GetCurrentThreadId();
            if (devices && devices() != 0 && play)
                play(MAKEINTRESOURCEW(IDR_HOVER_SOUND), module, SND_RESOURCE | SND_ASYNC);
            ++taken;
        }
    }

    static DWORD WINAPI Start(void* parameter) {
        const std::unique_ptr<std::shared_ptr<Player>> shared(static_cast<std::shared_ptr<Player>*>(parameter));
        (*shared)->Run();
        return 0;
    }
};

HoverSound::HoverSound(HMODULE module) : player_(std::make_shared<Player>(module)) {}

HoverSound::~HoverSound() {
    if (!thread_) return;
    ::SetEvent(player_->ended.Get());
    ::WaitForSingleObject(thread_.Get(), kPlayerEndWaitMs);
}

void HoverSound::Play() {
    if (!thread_) {
        auto shared = std::make_unique<std::shared_ptr<Player>>(player_);
        thread_.Reset(::CreateThread(nullptr, 0, &Player::Start, shared.get(), 0, nullptr));
        if (!thread_) return;  // no thread, no sound: the hover goes on without it
        shared.release();      // the thread's own now
    }
    ::SetEvent(player_->wanted.Get());
}

long HoverSound::Taken() const { return player_->taken; }

DWORD HoverSound::PlayerThread() const { return player_->thread; }

}  // namespace kestrix
