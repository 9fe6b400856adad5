/*
 * Gives hover and resting feedback through free functions that write straight to the controls
 * passed in. They keep no state of their own: info text and picture folder are asked for at each
 * call.
 */
#include "screens/HoverFeedback.h"

#include <mmsystem.h>

#include "assets/resource.h"
#include "screens/ScreenParts.h"
#include "ui/Application.h"

namespace kestrix {

// SND_ASYNC returns while the sound is still playing, and SND_RESOURCE makes the first argument a
// resource id looked up in the given module.
void PlayHoverSound() {
    // Asked on every hover: a sound device may come or go while the menu is open.
    if (::waveOutGetNumDevs() == 0) return;
    ::PlaySoundW(MAKEINTRESOURCEW(IDR_HOVER_SOUND), ui::Application::Instance().Module(), SND_RESOURCE | SND_ASYNC);
}

void ShowHoverFeedback(const Settings& settings, ui::Label& infoLb, ui::Image& bubble, ui::PictureButton& button,
                       const char* infoKey, const std::string& picturePath) {
    PlayHoverSound();
    infoLb.SetCaption(settings.GetMiscText(infoKey));
    if (!picturePath.empty()) bubble.LoadFromFile(picturePath);
    button.SetFontColor(ui::kRed);
}

void ShowRestingPicture(const Settings& settings, ui::Label& infoLb, ui::Image& bubble, const char* restingPicture) {
    infoLb.SetCaption("");
    bubble.LoadFromFile(PictureFolder(settings) + "\\" + restingPicture);
}

}  // namespace kestrix
