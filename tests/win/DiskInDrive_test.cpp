// The media check against real drives: Wine's C: and Z:, a letter mapped to a folder
// through Wine's mount manager while the test runs, and letters without a drive.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "WinTestSupport.h"
#include "core/Errors.h"
#include "services/MediaCheck.h"

namespace kestrix {
namespace {

// A mode that DiskInDrive never sets itself, so that a mode left behind shows.
constexpr UINT kCallersMode = SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX;

class DiskInDriveTest : public ::testing::Test {
protected:
    void SetUp() override { original_ = ::SetErrorMode(kCallersMode); }
    void TearDown() override { ::SetErrorMode(original_); }

    // The answer, after checking that the caller's error modes survived the call.
    static bool Ask(char letter) {
        const DWORD threadMode = ::GetThreadErrorMode();
        const bool answer = DiskInDrive(letter);
        EXPECT_EQ(::GetErrorMode(), kCallersMode) << "after '" << letter << "'";
        EXPECT_EQ(::GetThreadErrorMode(), threadMode) << "after '" << letter << "'";
        return answer;
    }

private:
    UINT original_ = 0;
};

TEST_F(DiskInDriveTest, BackslashIsAlwaysPresent) { EXPECT_TRUE(Ask('\\')); }

TEST_F(DiskInDriveTest, BothCasesOfALetterGiveTheSameAnswer) {
    const char free = test::WineDriveMapping::FreeLetter();
    const struct {
        char upper;
        bool present;
    } cases[] = {{'C', true}, {'Z', true}, {free, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Ask(c.upper), c.present) << c.upper;
        EXPECT_EQ(Ask(static_cast<char>(c.upper - 'A' + 'a')), c.present) << c.upper;
    }
}

TEST_F(DiskInDriveTest, OtherCharactersAreNoDriveIdAndLeaveTheModeAlone) {
    for (char c : {'0', '9', '@', '[', '`', '{', ' ', '\0', '/', ':', '\xC4', '\xE4'}) {
        try {
            DiskInDrive(c);
            ADD_FAILURE() << "no error for code " << int(static_cast<unsigned char>(c));
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), "Not a valid drive ID");
        }
        EXPECT_EQ(::GetErrorMode(), kCallersMode);
    }
}

TEST_F(DiskInDriveTest, AMappedFolderIsPresentUntilTheMappingGoes) {
    const char letter = test::WineDriveMapping::FreeLetter();
    test::WineDriveMapping drive(letter, test::HelperLinuxFolder());
    EXPECT_TRUE(Ask(letter));
    EXPECT_TRUE(Ask(static_cast<char>(letter - 'A' + 'a')));
    drive.Unmap();
    EXPECT_FALSE(Ask(letter));
}

TEST_F(DiskInDriveTest, OtherThreadsNeverSeeTheModeChange) {
    // The check runs five times a second: a process-wide mode would flicker under
    // every other thread of the process, whatever it is doing then.
    std::atomic<bool> done{false};
    std::atomic<int> changes{0};
    std::thread watcher([&] {
        while (!done)
            if (::GetErrorMode() != kCallersMode) ++changes;
    });
    const char free = test::WineDriveMapping::FreeLetter();
    for (int i = 0; i < 300; ++i) {
        DiskInDrive('C');
        DiskInDrive(free);
    }
    done = true;
    watcher.join();
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace kestrix
