// Pictures read ahead: the menu's pass over every picture its screens show, one
// file at each idle moment; afterwards the screens show them with their files gone,
// and a picture that could not be read ahead is read when shown, failing as ever.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "PictureTesting.h"
#include "ScreensFixture.h"
#include "ui/Application.h"
#include "ui/PictureStore.h"

namespace kestrix::test {
namespace {

using ui::picture_testing::OpenError;

// The settings name the folder by this bare name, while the fixture looks files up under
// ProgramFolder() + kFolder. The store's lookups match only because the screens arrive at that
// same full path.
constexpr char kFolder[] = "read_ahead_pictures";
// The trial slots' two pictures, shop.jpg and gazetta.jpg, are in this list too, so a second use
// of a file must not add a read to the count.
const char* const kPictureFiles[] = {"product.jpg",  "support.jpg",    "prgtest.jpg",
                                     "registry.jpg", "shop.jpg",       "gazetta.jpg",
                                     "newsletter.jpg", "support_forum.jpg", "update_checker.jpg"};

// The members are built before the constructor body runs, so the menu starts on empty settings and
// takes the picture folder from the later settings.Use(). Settings must therefore be filled before
// ReadPicturesAhead() is called.
class ReadAheadTest : public ::testing::Test {
protected:
    // A gtest ASSERT cannot be used in a constructor, so the copies are checked with EXPECT. A
    // folder left by an earlier run does no harm: the result of creating it is not looked at, and
    // the copies overwrite.
    ReadAheadTest() {
        ::CreateDirectoryA(folder.c_str(), nullptr);
        for (const char* name : kPictureFiles) {
            const std::string source = WindowsPathOf(SourceFolder() + "/sample/disc/pictures/" + name);
            EXPECT_TRUE(::CopyFileA(source.c_str(), (folder + "\\" + name).c_str(), FALSE)) << name;
        }
        // The trial slots' pictures lie in the same folder.
        settings.Use(MemIniFile::Parse(std::string("[Misc]\nAppName=") + kAppName + "\nBrowserStdImagePath=" + kFolder +
                                       "\nBrowserTBImagePath=" + kFolder +
                                       "\nPRGTestBtnFontSize=16\nSWTestBMP2=shop.jpg\nSWTestBMP5=gazetta.jpg\n"));
    }
    ~ReadAheadTest() override {
        // The error_code overload keeps the destructor from throwing. Removing a name that does
        // not exist is no error, which matters because a test may leave the folder under either
        // name.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::remove_all(folder + ".gone", ignored);
    }

    // Runs the pass to its end; the files the store holds after each idle task.
    std::vector<std::size_t> RunReadAhead() {
        // This call only sets the work up; the loop below drives it, one RunIdleTask() at a time,
        // until that returns false because nothing is left to run.
        menu.ReadPicturesAhead();
        std::vector<std::size_t> kept;
        while (ui::Application::Instance().RunIdleTask()) kept.push_back(KeptFiles());
        return kept;
    }
    std::size_t KeptFiles() const {
        std::size_t n = 0;
        for (const char* name : kPictureFiles) n += menu.PicturesReadAhead().Find(folder + "\\" + name) != nullptr;
        return n;
    }
    // Takes the whole picture folder off the disc.
    void RemovePictures() { ASSERT_TRUE(::MoveFileA(folder.c_str(), (folder + ".gone").c_str())); }

    const std::string folder = ProgramFolder() + kFolder;
    Settings settings;
    // Declared after settings, which it refers to, so that it is built later and destroyed
    // earlier.
    Menu menu{settings};
    MainScreen& main = menu.Main();
    ServiceScreen& ss = menu.Service();
    TrialScreen& tb = menu.Trial();
};

TEST_F(ReadAheadTest, EachIdleMomentReadsOneFileAndAfterwardsNoScreenNeedsTheFiles) {
    const std::vector<std::size_t> kept = RunReadAhead();
    // First the plan, then a file at each idle moment, each picture once.
    ASSERT_EQ(kept.size(), 1 + std::size(kPictureFiles));
    // The expected counts are 0, 1, 2 up to 9: index 0 is the planning task, which keeps no file,
    // and index i stands for i files read.
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], i) << "after idle task " << i;
    EXPECT_TRUE(menu.PicturesReadAheadFinished());

    // From here a read by the original path fails, so a picture can appear only if its bytes are
    // already in the store.
    RemovePictures();
    // What each shows: the screens' rests, every button's picture, the trial slots'.
    const struct {
        const char* what;
        std::function<void()> show;
        ui::Image& bubble;
    } shown[] = {
        {"main at rest", [&] { main.ShowRestingPicture(); }, main.bubble},
        {"Register", [&] { main.OnPointedAt(main.registerButton); }, main.bubble},
        {"Shop", [&] { main.OnPointedAt(main.shopButton); }, main.bubble},
        {"service screen opened", [&] { ss.OnActivated(); }, ss.bubble},
        {"Update", [&] { ss.OnPointedAt(ss.updateButton); }, ss.bubble},
        {"Newsletter", [&] { ss.OnPointedAt(ss.newsletterButton); }, ss.bubble},
        {"trial screen opened", [&] { tb.OnActivated(); }, tb.bubble},
        {"trial slot 2", [&] { tb.OnPointedAt(tb.Slot(2)); }, tb.bubble},
        {"trial slot 5", [&] { tb.OnPointedAt(tb.Slot(5)); }, tb.bubble},
    };
    // The order of the rows matters: a row is compared with the picture the row before it left in
    // the same bubble, so neighbours on one screen must show different files.
    for (const auto& s : shown) {
        SCOPED_TRACE(s.what);
        const ui::Picture* before = s.bubble.CurrentPicture().get();
        ASSERT_NO_THROW(s.show());
        ASSERT_NE(s.bubble.CurrentPicture(), nullptr);
        EXPECT_NE(s.bubble.CurrentPicture().get(), before) << "no new picture shown";
        EXPECT_EQ(s.bubble.CurrentPicture()->Width(), 414);
    }
}

TEST_F(ReadAheadTest, APictureMissingAtTheReadAheadIsReadWhenShownAndFailsAsBefore) {
    const std::string shop = folder + "\\shop.jpg";
    ASSERT_TRUE(::MoveFileA(shop.c_str(), (shop + ".away").c_str()));
    RunReadAhead();
    EXPECT_EQ(menu.PicturesReadAhead().Find(shop), nullptr);

    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared with the
    // one for an ordinary failed open of this path.
    try {
        main.OnPointedAt(main.shopButton);
        ADD_FAILURE() << "Shop's missing picture shown";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(error.what(), OpenError(shop, ERROR_FILE_NOT_FOUND));
    }
    // The next pointing tries the file again.
    ASSERT_TRUE(::MoveFileA((shop + ".away").c_str(), shop.c_str()));
    // Taken after the failed attempt, so the comparison below shows that the second pointing
    // itself brought a new picture.
    const ui::Picture* before = main.bubble.CurrentPicture().get();
    ASSERT_NO_THROW(main.OnPointedAt(main.shopButton));
    EXPECT_NE(main.bubble.CurrentPicture().get(), before);
}

// With a budget of 1000, a (600) fits, b would make 1100 and is refused, and c (400) makes exactly
// 1000 and is kept. A refusal thus does not close the store to smaller files, and the limit itself
// is allowed. Keeping a again succeeds without counting its bytes twice.
TEST(PictureStoreTest, KeepsWholeFilesWithinItsBudget) {
    ui::picture_testing::TempFolder temp;
    const std::string a = temp.Write("a.jpg", ui::picture_testing::Bytes(600, 1));
    const std::string b = temp.Write("b.jpg", ui::picture_testing::Bytes(500, 2));
    const std::string c = temp.Write("c.jpg", ui::picture_testing::Bytes(400, 3));
    ui::PictureStore store(1000);
    EXPECT_TRUE(store.Keep(a));
    EXPECT_FALSE(store.Keep(b)) << "600 + 500 bytes kept within 1000";
    EXPECT_TRUE(store.Keep(c));
    EXPECT_TRUE(store.Keep(a)) << "kept already";
    EXPECT_FALSE(store.Keep(temp / "missing.jpg"));
    EXPECT_EQ(store.BytesKept(), 1000u);
    ASSERT_NE(store.Find(a), nullptr);
    EXPECT_EQ(*store.Find(a), ui::picture_testing::Bytes(600, 1));
    EXPECT_NE(store.Find(temp / "C.JPG"), nullptr) << "Windows names compare without regard to case";
    EXPECT_EQ(store.Find(b), nullptr);
    EXPECT_EQ(ui::PictureStore::SizeOf(b), 500u);
    // A missing file gives no size at all, which keeps it apart from an empty file of 0 bytes.
    EXPECT_EQ(ui::PictureStore::SizeOf(temp / "missing.jpg"), std::nullopt);
}

}  // namespace
}  // namespace kestrix::test
