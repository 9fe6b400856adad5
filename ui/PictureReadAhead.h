// Reading pictures ahead while the program is idle: the files that fit the store's
// budget (core/ReadAheadPlan, their sizes from their directory entries) are read
// into the store in the order of their paths, one file at each idle moment of the
// application, so that a click or a pointer movement waits for one file at most.
// Where the list of pictures comes from is the caller's.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ui/PictureStore.h"

namespace kestrix::ui {

struct ReadAheadPicture {
    std::string path;
    bool first = false;  // chosen before the others when not all fit the budget
};

class PictureReadAhead {
public:
    explicit PictureReadAhead(PictureStore& store) : store_(store) {}
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;

    // Plans the pass at the application's next idle moment and reads a file at
    // each one after it. Only the first call starts a pass.
    void Start(std::vector<ReadAheadPicture> pictures);
    // True once every planned file has been read (or found unreadable).
    bool Finished() const { return planned_ && next_ == plan_.size(); }

private:
    void Plan();
    void ReadNext();

    PictureStore& store_;
    std::vector<ReadAheadPicture> pictures_;
    std::vector<std::string> plan_;
    std::size_t next_ = 0;
    bool started_ = false;
    bool planned_ = false;
};

}  // namespace kestrix::ui
