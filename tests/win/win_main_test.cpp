// Entry of the in-process Windows tests. The thread has COM, as the program's has
// from its start: pictures are decoded through it.
#include <gtest/gtest.h>

#include "winapi/Scoped.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const kestrix::winapi::ScopedCom com;
    return RUN_ALL_TESTS();
}
