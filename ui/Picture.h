// A picture loaded from a file, chosen by the file's extension whatever its case:
// jpg/jpeg (drawn opaque), bmp (the bottom-left pixel's colour left out), ico,
// wmf and emf. The kinds, the largest file read and the header checks before any
// decoding are the core's (core/PictureFile.h), which the disc checker shares.
// Errors raise exceptions with the messages users see:
//   "Datei %s kann nicht geöffnet werden. %s"  missing or unreadable file (FileOpenError)
//   "Unbekannte Bilddateierweiterung (.%s)"    unknown extension (PictureFormatError)
//   "JPEG-Fehler #%d"                          JPEG rejected by the decoder (JpegError)
// Baseline JPEG files (nearly every photo and the compiled-in background) are
// decoded by core/JpegDecoder straight into the picture's pixels. Every other file,
// and any JPEG that decoder does not take or finds damaged, goes to the system's
// imaging component (through COM, which the calling thread must have), which also
// decides the error a damaged file gives.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestrix::ui {

class Picture {
public:
    virtual ~Picture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws the picture scaled into dest.
    virtual void Draw(HDC dc, const RECT& dest) const = 0;
    // Draws it scaled into dest with every edge smoothed, also where a colour is
    // left out (at a display scale; Draw keeps the look of the design's scale).
    virtual void DrawSmoothed(HDC dc, const RECT& dest) const { Draw(dc, dest); }
    // True when drawing it sets every pixel of its place (a JPEG); a picture with
    // a left-out colour, an icon or a metafile lets what is below show through.
    virtual bool Opaque() const { return false; }

    // Loads path (a Windows path in UTF-8). Never returns null; throws on failure.
    static std::unique_ptr<Picture> LoadFromFile(const std::string& path);
    // The picture that bytes, read from path before, hold: its kind by path's
    // extension, decoded and failing exactly as LoadFromFile with those bytes.
    static std::unique_ptr<Picture> LoadFromBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    // A JPEG stored as an RCDATA resource of the module (the screens' background).
    static std::unique_ptr<Picture> LoadJpegResource(HINSTANCE module, int id);
};

// The whole of a picture file in one read (what is decoded is what was read, even
// if the file changes or vanishes meanwhile), at most the largest picture file the
// menu reads; throws FileOpenError with the system's reason.
std::vector<std::uint8_t> ReadPictureFile(const std::string& path);

// A 24-bit bitmap resource, drawn with the colour of its top-left pixel left out
// (Glyph.cpp). Copies share one image.
class Glyph {
public:
    Glyph() = default;
    explicit Glyph(HBITMAP bitmap);  // takes ownership
    // The bitmap resource id of module, loaded when the glyph is first drawn or
    // measured: a screen pays only for the glyphs it shows. Throws at once when
    // module has no such resource.
    static Glyph FromResource(HINSTANCE module, int id);
    bool Empty() const { return !image_; }
    int Width() const;
    int Height() const;
    void Draw(HDC dc, int x, int y) const;
    // Draws the glyph at another size, smoothed, its edges blended into what lies
    // below; at its own size exactly as Draw.
    void Draw(HDC dc, int x, int y, int width, int height) const;

private:
    struct Image;
    explicit Glyph(std::shared_ptr<Image> image) : image_(std::move(image)) {}
    Image& Loaded() const;

    std::shared_ptr<Image> image_;
};

}  // namespace kestrix::ui
