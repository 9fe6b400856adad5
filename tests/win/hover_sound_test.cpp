// The hover sound: each request asks the system again, on a thread of the system's
// pool and not the caller's. Whether a sound is heard depends on the machine's
// devices; the requests do not.
#include <gtest/gtest.h>
#include <windows.h>

#include "screens/HoverSound.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

// Waits until the player has taken up `count` requests, for at most a few seconds.
bool TakenReaches(const HoverSound& sound, long count) {
    for (int waited = 0; waited < 5000 && sound.Taken() < count; waited += 5) ::Sleep(5);
    return sound.Taken() == count;
}

TEST(HoverSoundTest, EachRequestIsTakenUpOnAThreadOtherThanTheCallers) {
    HoverSound sound(::GetModuleHandleW(nullptr));
    ::Sleep(50);
    EXPECT_EQ(sound.Taken(), 0) << "nothing is played before the first request";
    for (long request = 1; request <= 3; ++request) {
        sound.Play();
        ASSERT_TRUE(TakenReaches(sound, request)) << "request " << request;
    }
    EXPECT_NE(sound.PlayerThread(), 0u);
    EXPECT_NE(sound.PlayerThread(), ::GetCurrentThreadId()) << "the caller does not wait for the system";
    sound.Play();  // and the object ends with a request under way, or not yet taken up
}

class HoverSoundOfScreensTest : public ScreensTest {};

TEST_F(HoverSoundOfScreensTest, EveryHoverOfEveryScreenAsksTheMenusPlayer) {
    UseSettings("BrowserTBImagePath=" + std::string(kPictures));
    long asked = menu.Sound().Taken();
    // A disabled button sounds too, and a sub-screen's Back button.
    main.registerButton.SetEnabled(false);
    for (const auto& point : std::vector<std::function<void()>>{
             [&] { main.OnPointedAt(main.registerButton); }, [&] { main.OnPointedAt(main.exitButton); },
             [&] { ss.OnPointedAt(ss.updateButton); }, [&] { ss.OnPointedAtBack(); },
             [&] { tb.OnPointedAt(tb.Slot(1)); }}) {
        point();
        EXPECT_TRUE(TakenReaches(menu.Sound(), ++asked)) << "hover " << asked;
    }
}

}  // namespace
}  // namespace kestrix
