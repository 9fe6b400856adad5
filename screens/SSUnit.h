// The service and support screen: catalogue, newsletter, support forum and the
// update checker in its two modes.
#pragma once

#include "ui/ExplorerButton.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace kestrix {

class TSSFrm : public ui::Form {
public:
    TSSFrm();
    ~TSSFrm() override;

    ui::Image& SSBGImage;
    ui::ExplorerButton& BackBtn;
    ui::ExplorerButton& CatalogBtn;
    ui::ExplorerButton& NewsletterBtn;
    ui::ExplorerButton& SupportBtn;
    ui::Label& CaptionLb;
    ui::Image& BubbleImage;
    ui::ExplorerButton& UpdateBtn;
    ui::Label& InfoLb;
    ui::Label& UpdateOptionLb;

    void FormActivate();
    void FormMouseDown(ui::MouseButton button);
    void CatalogBtnEnter();
    void NewsletterBtnEnter();
    void SupportBtnEnter();
    void UpdateBtnEnter();
    void CatalogBtnExit();
    void BackBtnEnter();
    void BackBtnClick();
    void CatalogBtnClick();
    void NewsletterBtnClick();
    void SupportBtnClick();
    void UpdateBtnClick();
    void UpdateOptionLbClick();
    void UpdateOptionLbMouseMove();
    void SSBGImageMouseMove();

private:
    void WireEvents();
    void OpenLink(const std::string& target);
    void RunUpdateChecker(const char* parameterKey);
};

extern TSSFrm* SSFrm;

}  // namespace kestrix
