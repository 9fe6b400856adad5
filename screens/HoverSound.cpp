#include "screens/HoverSound.h"

#include <mmsystem.h>

#include "assets/resource.h"
#include "winapi/LibrarySearch.h"
#include "winapi/Procedure.h"

namespace kestrix {

HoverSound::HoverSound(HMODULE module) : module_(module) {}

void HoverSound::Play() {
    // At the first request: the pool starts a thread only when asked to.
    if (!work_) work_.Reset(::CreateThreadpoolWork(&HoverSound::TakeUp, this, nullptr));
    // Without a pool's work there is no sound: the hover goes on without it.
    if (!work_ || pending_.exchange(true)) return;
    ::SubmitThreadpoolWork(work_.Get());
}

void CALLBACK HoverSound::TakeUp(PTP_CALLBACK_INSTANCE, void* self, PTP_WORK) {
    static_cast<HoverSound*>(self)->AskAndPlay();
}

BOOL CALLBACK HoverSound::LoadLibraryOnce(INIT_ONCE*, void* self, void**) {
    auto& sound = *static_cast<HoverSound*>(self);
    const HMODULE library = winapi::LoadSystemLibrary(L"winmm.dll");
    sound.deviceCount_ = winapi::Procedure<DeviceCount>(library, "waveOutGetNumDevs");
    sound.playSound_ = winapi::Procedure<PlaySoundFunction>(library, "PlaySoundW");
    return TRUE;
}

void HoverSound::AskAndPlay() {
    pending_ = false;  // a request from now on is a new one
    ::InitOnceExecuteOnce(&libraryLoaded_, &HoverSound::LoadLibraryOnce, this, nullptr);
    playerThread_ = ::GetCurrentThreadId();
    if (deviceCount_ && deviceCount_() != 0 && playSound_)
        playSound_(MAKEINTRESOURCEW(IDR_HOVER_SOUND), module_, SND_RESOURCE | SND_ASYNC);
    ++taken_;
}

}  // namespace kestrix
