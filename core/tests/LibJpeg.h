// The system's JPEG library as the reference of the decoder tests: it writes the
// test files and decodes them for comparison.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include <jpeglib.h>

namespace kestrix::libjpeg {

// Pixels as R,G,B bytes, rows top down without padding.
struct Rgb {
    // pixels must hold width * height * 3 bytes, as Encode finds row y at y * width * 3 and reads
    // width pixels from there.
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// A test picture: gradients across and down, a blue checkerboard with sharp
// edges, and diagonal stripes of another colour over both.
inline Rgb Pattern(int width, int height) {
    // The cast comes first so that the whole product is computed in size_t and not in int.
    Rgb picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    std::uint8_t* p = picture.pixels.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 3) {
            // Four pixels in 23 belong to a stripe, and it moves two pixels left per row: x = 0 to
            // 3 in row 0, x = 21 to 24 in row 1.
            const bool stripe = (x + 2 * y) % 23 < 4;
            // The last column reaches 255, and max keeps a picture one pixel wide from dividing by
            // zero.
            p[0] = static_cast<std::uint8_t>(stripe ? 250 : x * 255 / std::max(width - 1, 1));
            p[1] = static_cast<std::uint8_t>(stripe ? 10 : y * 255 / std::max(height - 1, 1));
            // Cells are 5 wide and 3 high: (5, 0) gives 1 + 0, so 230, while (5, 3) gives 1 + 1,
            // so 20.
            p[2] = static_cast<std::uint8_t>((x / 5 + y / 3) % 2 ? 230 : 20);
        }
    }
    return picture;
}

struct EncodeOptions {
    int h = 2, v = 2;          // luma sampling factors; chroma is 1x1
    int quality = 90;
    int restartInterval = 0;   // in MCUs
    // Wins over cmyk when both are set.
    bool grey = false;
    bool cmyk = false;
    bool rgb = false;          // no colour transform, said in an Adobe marker
    bool progressive = false;
    bool arithmetic = false;
    // Fills in three scans, so it needs a picture of three components. It also replaces the scan
    // script that progressive sets up.
    bool scanPerComponent = false;
};

// libjpeg's error_exit must not return to the library, which would go on with a broken state, so
// this ends the process.
[[noreturn]] inline void Fail(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    std::fprintf(stderr, "libjpeg: %s\n", text);
    std::abort();
}

inline std::vector<std::uint8_t> Encode(const Rgb& picture, const EncodeOptions& options) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which already reports
    // through it. error_exit is set after jpeg_std_error, which fills in every handler.
    c.err = jpeg_std_error(&errors);
    errors.error_exit = Fail;
    jpeg_create_compress(&c);
    // Null and 0 make jpeg_mem_dest allocate the buffer itself and enlarge it as needed.
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &memory, &size);
    c.image_width = static_cast<JDIMENSION>(picture.width);
    c.image_height = static_cast<JDIMENSION>(picture.height);
    // jpeg_set_defaults derives the file's components from these two fields, so they come before
    // it.
    c.input_components = options.grey ? 1 : options.cmyk ? 4 : 3;
    c.in_color_space = options.grey ? JCS_GRAYSCALE : options.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    // This resets the components' sampling factors, so it has to come before they are set below.
    if (options.rgb) jpeg_set_colorspace(&c, JCS_RGB);
    jpeg_set_quality(&c, options.quality, TRUE);
    if (!options.grey && !options.cmyk) {
        c.comp_info[0].h_samp_factor = options.h;
        c.comp_info[0].v_samp_factor = options.v;
        for (int i = 1; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    }
    c.restart_interval = static_cast<unsigned>(options.restartInterval);
    c.arith_code = options.arithmetic;
    // The script is built from the number of components and the colour space, so both must be
    // final here.
    if (options.progressive) jpeg_simple_progression(&c);
    // libjpeg keeps a pointer to this array, which therefore stands outside the if and lives until
    // compression ends.
    jpeg_scan_info scans[3]{};
    if (options.scanPerComponent) {
        // One component with all coefficients, 0 to 63, at full precision: a plain sequential scan
        // without interleaving.
        for (int i = 0; i < 3; ++i) scans[i] = jpeg_scan_info{1, {i, 0, 0, 0}, 0, 63, 0, 0};
        c.scan_info = scans;
        c.num_scans = 3;
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width) * c.input_components);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* in = &picture.pixels[static_cast<std::size_t>(y) * picture.width * 3];
        for (int x = 0; x < picture.width; ++x, in += 3) {
            std::uint8_t* out = &row[static_cast<std::size_t>(x) * c.input_components];
            if (options.grey) out[0] = static_cast<std::uint8_t>((in[0] + in[1] + in[2]) / 3);
            else std::memcpy(out, in, 3);
            // The R, G and B bytes serve unchanged as the first three inks, with a constant
            // fourth.
            if (options.cmyk) out[3] = 40;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    // memory and size hold their final values only after this call, so the copy is taken below it.
    jpeg_finish_compress(&c);
    std::vector<std::uint8_t> file(memory, memory + size);
    jpeg_destroy_compress(&c);
    // jpeg_destroy_compress leaves the destination buffer to the caller.
    std::free(memory);
    return file;
}

// The file decoded with the library's default settings, grey given as R = G = B.
inline Rgb Decode(std::span<const std::uint8_t> file) {
    jpeg_decompress_struct d{};
    jpeg_error_mgr errors{};
    d.err = jpeg_std_error(&errors);
    errors.error_exit = Fail;
    jpeg_create_decompress(&d);
    // The library reads straight from the span, so its bytes must stay alive until decoding ends.
    jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&d, TRUE);
    jpeg_start_decompress(&d);
    // The output size and the component count are settled by jpeg_start_decompress.
    Rgb picture{static_cast<int>(d.output_width), static_cast<int>(d.output_height), {}};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width) * d.output_components);
    for (int y = 0; y < picture.height; ++y) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&d, rows, 1);
        std::uint8_t* out = &picture.pixels[static_cast<std::size_t>(y) * picture.width * 3];
        for (int x = 0; x < picture.width; ++x, out += 3) {
            if (d.output_components == 1) out[0] = out[1] = out[2] = row[static_cast<std::size_t>(x)];
            else std::memcpy(out, &row[static_cast<std::size_t>(x) * 3], 3);
        }
    }
    // libjpeg treats it as an error to finish before all rows are read; the loop above has read
    // output_height of them.
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return picture;
}

}  // namespace kestrix::libjpeg
