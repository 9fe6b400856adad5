#include "ui/PictureReadAhead.h"

#include "core/ReadAheadPlan.h"
#include "ui/Application.h"

namespace kestrix::ui {

void PictureReadAhead::Start(std::vector<ReadAheadPicture> pictures) {
    if (started_) return;
    started_ = true;
    pictures_ = std::move(pictures);
    Application::Instance().WhenIdle([this] { Plan(); });
}

// The sizes come from the directory entries, which the system keeps once a folder
// has been read: planning reads no file's contents.
void PictureReadAhead::Plan() {
    std::vector<ReadAheadCandidate> candidates;
    for (const ReadAheadPicture& picture : pictures_)
        candidates.push_back({picture.path, picture.first, PictureStore::SizeOf(picture.path)});
    plan_ = PlanReadAhead(candidates, store_.Budget() - store_.BytesKept());
    planned_ = true;
    if (!Finished()) Application::Instance().WhenIdle([this] { ReadNext(); });
}

void PictureReadAhead::ReadNext() {
    store_.Keep(plan_[next_++]);
    if (!Finished()) Application::Instance().WhenIdle([this] { ReadNext(); });
}

}  // namespace kestrix::ui
