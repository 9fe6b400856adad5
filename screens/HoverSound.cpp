#include "screens/HoverSound.h"

#include <windows.h>

#include <mmsystem.h>

#include "assets/resource.h"
#include "ui/Application.h"
#include "winapi/LibrarySearch.h"
#include "winapi/Procedure.h"

namespace kestrix {

namespace {

// The system's sound library, loaded at the first hover rather than at start-up:
// the first look at the menu does not wait for it. It stays loaded until the end.
class SoundLibrary {
public:
    SoundLibrary() : module_(winapi::LoadSystemLibrary(L"winmm.dll")) {
        deviceCount_ = winapi::Procedure<DeviceCount>(module_, "waveOutGetNumDevs");
        playSound_ = winapi::Procedure<PlaySoundFunction>(module_, "PlaySoundW");
    }
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    UINT Devices() const { return deviceCount_ ? deviceCount_() : 0; }
    void Play(LPCWSTR sound, HMODULE module, DWORD flags) const {
        if (playSound_) playSound_(sound, module, flags);
    }

private:
    using DeviceCount = UINT(WINAPI*)();
    using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
    HMODULE module_;
    DeviceCount deviceCount_ = nullptr;
    PlaySoundFunction playSound_ = nullptr;
};

const SoundLibrary& Sound() {
    static const SoundLibrary library;
    return library;
}

}  // namespace

void PlayHoverSound() {
    // Asked on every hover: a sound device may come or go while the menu is open.
    if (Sound().Devices() == 0) return;
    Sound().Play(MAKEINTRESOURCEW(IDR_HOVER_SOUND), ui::Application::Instance().Module(), SND_RESOURCE | SND_ASYNC);
}

}  // namespace kestrix
