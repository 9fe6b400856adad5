/*
 * Supplies the fonts, folder paths and background picture that the screens share, and turns a
 * left-button press into a window move carried out by Windows. The functions keep no state between
 * calls.
 */
#include "screens/ScreenParts.h"

#include "assets/resource.h"
#include "core/DesignGeometry.h"
#include "ui/Application.h"

namespace kestrix {
namespace {

constexpr UINT kDragMove = 0xF012;  // SC_MOVE combined with the title-bar hit code

}  // namespace

ui::Font ButtonFont() {
    ui::Font font;
    // Negative by the Windows font convention: the value is then the character height, not the
    // cell height with its internal leading.
    font.height = -design::kButtonFontPixels;
    font.bold = font.italic = true;
    font.charset = ANSI_CHARSET;
    return font;
}

ui::Font InfoFont() {
    ui::Font font;
    font.height = -design::kInfoFontPixels;
    font.bold = true;
    return font;
}

std::shared_ptr<const ui::Picture> LoadBackgroundPicture() {
    return ui::Picture::LoadJpegResource(ui::Application::Instance().Module(), IDR_BACKGROUND);
}

std::string PictureFolder(const Settings& settings) {
    return settings.Folder() + settings.GetMiscText(catalog::key::BrowserStdImagePath);
}

std::string TrialPictureFolder(const Settings& settings) {
    return settings.Folder() + settings.GetMiscText(catalog::key::BrowserTBImagePath);
}

void DragScreen(ui::Form& form, ui::MouseButton button) {
    // Mouse capture is released first, because a window still holding it would keep the system's
    // move loop from getting the pointer. SendMessageW returns once the move is over.
    if (button != ui::MouseButton::Left) return;
    ::ReleaseCapture();
    ::SendMessageW(form.Handle(), WM_SYSCOMMAND, kDragMove, 0);
}

}  // namespace kestrix
