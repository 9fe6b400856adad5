// What a screen asks of the menu that owns all three: switching screens, the
// main screen's place, and the few things one screen does on another. The screens
// know this interface only, never each other.
#pragma once
#include <windows.h>

namespace kestrix {

namespace ui { class Form; }
class HoverSound;
class InstallPathSource;
class Launcher;

class Navigator {
public:
    // The main screen's Support button: lays out the service screen and switches to it.
    virtual void OpenServiceScreen() = 0;
    // The main screen's Test button: switches to the trial programs screen.
    virtual void OpenTrialScreen() = 0;
    // A sub-screen's Back button: the main screen comes back at the sub-screen's place.
    virtual void ReturnToMainScreen(ui::Form& subScreen) = 0;
    // Where the main screen stands (its window's top-left corner on the screen).
    virtual POINT MainScreenPlace() const = 0;
    // A sub-screen's Back button pointed at gives the main screen's Install feedback.
    virtual void PointAtInstall() = 0;
    // The installation watch offers the update checker exactly while the product is installed.
    virtual void OfferUpdates(bool installed) = 0;
    // The hover sound every screen's buttons play: one player for the menu.
    virtual HoverSound& Sound() = 0;
    // Every launch of a button goes here (the shell, unless the menu was told another).
    virtual Launcher& Launches() = 0;
    // Where the installation watch reads the product's install path (the registry,
    // unless the menu was told another).
    virtual const InstallPathSource& InstallPaths() const = 0;

protected:
    ~Navigator() = default;
};

}  // namespace kestrix
