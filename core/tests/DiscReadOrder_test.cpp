#include "core/DiscReadOrder.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(ReadOrder, StartFilesFirstThenThePicturesReadAheadInTheirOrder) {
    MemoryDisc disc;
    disc.AddFile("Kestrix.ini",
                 "[Misc]\r\nBrowserStdImagePath=Pics\r\nBrowserTBImagePath=trial\r\n"
                 "SWTestBMP1=b.jpg\r\nSWTestBMP2=A.jpg\r\nSWTestBMP3=missing.jpg\r\nSWTestBMP4=../pics/shop.jpg\r\n");
    for (const char* file : {"autorun.inf", "Kestrix.exe", "Kestrix.fr.ini", "kestrix.DE.ini", "setup.exe",
                             "pics/product.jpg", "pics/shop.jpg", "pics/Support.JPG", "pics/registry.jpg",
                             "pics/unused.jpg", "trial/b.jpg", "trial/A.jpg"})
        disc.AddFile(file, "x");
    disc.AddFolder("pics/gazetta.jpg");  // a folder by a picture's name is no picture
    const std::vector<std::string> expected = {
        "Kestrix.exe",       "Kestrix.ini",   "kestrix.DE.ini",   "Kestrix.fr.ini",
        "pics/product.jpg",  // the resting picture ends the start
        "pics/registry.jpg", "pics/shop.jpg", "pics/Support.JPG",  // named "support.jpg", in the disc's spelling
        "trial/A.jpg",       "trial/b.jpg",   // SWTestBMP4's "trial\..\pics\shop.jpg" is shop.jpg, listed already
    };
    EXPECT_EQ(ReadOrder(disc), expected);
}

TEST(ReadOrder, ADiscWithoutSettingsFileGivesTheProgramAlone) {
    MemoryDisc disc;
    disc.AddFile("Kestrix.exe", "x");
    disc.AddFile("Pictures/product.jpg", "x");
    EXPECT_EQ(ReadOrder(disc), std::vector<std::string>{"Kestrix.exe"});
}

}  // namespace
}  // namespace kestrix
