// Entry of the in-process Windows tests. The thread has COM, as the program's has
// from its start: pictures are decoded through it. The pointer starts in the
// screen's bottom-right corner, away from every window the tests make: a scenario
// run before in the same session may have left it over a button's place.
#include <gtest/gtest.h>
#include <windows.h>

#include "winapi/Scoped.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const kestrix::winapi::ScopedCom com;
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    return RUN_ALL_TESTS();
}
