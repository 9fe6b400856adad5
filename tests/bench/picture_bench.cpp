// What loading a bubble picture costs against decoding it: a bare decode of a
// JPEG by the system's imaging component against Picture::LoadFromFile (our own
// decoder for a baseline JPEG) plus drawing it into a memory DC of the bubble
// area's size. Pictures are not cached, so this runs on every hover.
//
//   picture_bench [picture.jpg] [runs]
#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ui/Picture.h"
#include "winapi/Scoped.h"

namespace {

using namespace kestrix::ui;
namespace winapi = kestrix::winapi;

// The sample disc's product picture: from the source tree when KESTRIX_SOURCE
// names it, else from the copy scripts/bench puts beside the benchmarks.
std::string DefaultPicture() {
    const char* source = std::getenv("KESTRIX_SOURCE");
    if (!source) return "bench_pictures\\product.jpg";
    std::string path = std::string("Z:") + source + "/sample/disc/pictures/product.jpg";
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

double Now() {
    LARGE_INTEGER count, frequency;
    ::QueryPerformanceCounter(&count);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Task {
    const char* name;
    std::function<void()> work;
    std::vector<double> ms;
};

// Runs the tasks in turn, round after round, so that the load of a shared
// machine falls on all of them alike; a few rounds first warm the caches.
void Measure(std::vector<Task>& tasks, int rounds) {
    for (int i = 0; i < 5; ++i)
        for (auto& t : tasks) t.work();
    for (int i = 0; i < rounds; ++i)
        for (auto& t : tasks) {
            const double start = Now();
            t.work();
            t.ms.push_back((Now() - start) * 1000.0);
        }
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Check(HRESULT result) {
    if (FAILED(result)) std::exit(2);
}

// Decodes the first frame to 24-bit pixels and drops them: all a decode does.
void DecodeFrom(IWICImagingFactory& factory, IWICBitmapDecoder* decoder) {
    IWICBitmapFrameDecode* frame = nullptr;
    Check(decoder->GetFrame(0, &frame));
    UINT width = 0, height = 0;
    Check(frame->GetSize(&width, &height));
    IWICFormatConverter* converter = nullptr;
    Check(factory.CreateFormatConverter(&converter));
    Check(converter->Initialize(frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                WICBitmapPaletteTypeCustom));
    const UINT stride = (width * 3 + 3) & ~3u;
    std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * height);
    Check(converter->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data()));
    converter->Release();
    frame->Release();
    decoder->Release();
}

IWICImagingFactory* Factory() {
    IWICImagingFactory* factory = nullptr;
    Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                             reinterpret_cast<void**>(&factory)));
    return factory;
}

void DecodeFromFile(const std::wstring& path) {
    IWICImagingFactory* factory = Factory();
    IWICBitmapDecoder* decoder = nullptr;
    Check(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                             &decoder));
    DecodeFrom(*factory, decoder);
    factory->Release();
}

void DecodeFromMemory(std::vector<std::uint8_t>& bytes) {
    IWICImagingFactory* factory = Factory();
    IWICStream* stream = nullptr;
    Check(factory->CreateStream(&stream));
    Check(stream->InitializeFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
    IWICBitmapDecoder* decoder = nullptr;
    Check(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
    DecodeFrom(*factory, decoder);
    stream->Release();
    factory->Release();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : DefaultPicture();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const std::wstring widePath(path.begin(), path.end());

    const winapi::ScopedCom com;

    const auto probe = Picture::LoadFromFile(path);
    const int width = probe->Width(), height = probe->Height();
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    winapi::UniqueBitmap target(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    winapi::ScopedSelect select(dc.Get(), target.Get());
    const RECT area{0, 0, width, height};

    std::vector<std::uint8_t> bytes = ReadAll(path);
    std::vector<Task> tasks = {
        {"bare decode from memory (stream)", [&] { DecodeFromMemory(bytes); }, {}},
        {"bare decode from the file", [&] { DecodeFromFile(widePath); }, {}},
        {"Picture::LoadFromFile", [&] { Picture::LoadFromFile(path); }, {}},
        {"Draw, 1:1 into a memory DC", [&] { probe->Draw(dc.Get(), area); ::GdiFlush(); }, {}},
        {"LoadFromFile + Draw", [&] { Picture::LoadFromFile(path)->Draw(dc.Get(), area); ::GdiFlush(); }, {}},
    };
    Measure(tasks, runs);

    std::printf("picture %s (%d x %d), median of %d rounds\n", path.c_str(), width, height, runs);
    for (const auto& t : tasks) std::printf("  %-40s %8.3f ms\n", t.name, Median(t.ms));
    const double ours = Median(tasks[4].ms);
    const double ratio = ours / Median(tasks[0].ms);
    std::printf("  ratio to the decode from memory          %8.2f   (target <= 1.5: %s)\n", ratio,
                ratio <= 1.5 ? "met" : "missed");
    std::printf("  ratio to the decode from the file        %8.2f\n", ours / Median(tasks[1].ms));
    return 0;
}
