/*
 * Keeps one yes-or-no answer in contrast_ and chooses each colour by it, so a theme switched on or
 * off counts only once Refresh has asked contrastOn_ again.
 */
#include "ui/Theme.h"

namespace kestrix::ui {

namespace {

bool ProofSheetAsksForContrast() {
    wchar_t value[2] = {};
    // Only a one-character value returns 1; "10" does not fit the buffer and returns 3, the size
    // it needs.
    return ::GetEnvironmentVariableW(L"KESTRIX_PROOF_CONTRAST", value, 2) == 1 && value[0] == L'1';
}

}  // namespace

bool ContrastThemeOn() {
    if (ProofSheetAsksForContrast()) return true;
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0)) return false;
    return (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// contrastOn_ must stay declared before contrast_, whose initialiser calls it.
Theme::Theme() : contrastOn_(ContrastThemeOn), contrast_(contrastOn_()) {}

void Theme::Refresh() {
    contrast_ = contrastOn_();
}

void Theme::AskWith(std::function<bool()> contrastOn) {
    contrastOn_ = std::move(contrastOn);
    Refresh();
}

COLORREF Theme::Ground() const {
    return ::GetSysColor(contrast_ ? COLOR_WINDOW : COLOR_BTNFACE);
}

COLORREF Theme::Text(COLORREF designed) const {
    return (contrast_ || designed == CLR_INVALID) ? ::GetSysColor(COLOR_WINDOWTEXT) : designed;
}

}  // namespace kestrix::ui
