#include "engine/render/image_io.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "engine/platform/file_system.h"

namespace engine {

namespace {

// Larger than any texture a phone takes; a header claiming more is damage, and
// decoding it would only exhaust memory.
constexpr unsigned kMaxSide = 16384;

bool sane(unsigned w, unsigned h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

bool isPng(const std::vector<uint8_t>& b) { return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0; }

// A header can claim any size; the file must be able to hold it. Deflate packs at
// most 1032 bytes into one, so a PNG smaller than its rows / 1032 lies.
bool pngBodyCanHold(const std::vector<uint8_t>& b, unsigned w, unsigned h) {
    constexpr double kDeflateMaxRatio = 1032;
    // Signature, then the IHDR chunk: length, "IHDR", width, height, bit depth, colour type.
    if (b.size() < 8 + 8 + 10 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
    unsigned depth = b[24], colourType = b[25];
    unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    double rowBytes = 1 + std::ceil(double(w) * channels * depth / 8);
    return double(b.size()) * kDeflateMaxRatio >= rowBytes * h;
}

// Every 8 x 8 block of a JPEG costs at least one bit (its DC code, in baseline
// and progressive files alike).
bool jpegBodyCanHold(size_t bytes, unsigned w, unsigned h) {
    double blocks = std::ceil(w / 8.0) * std::ceil(h / 8.0);
    return double(bytes) * 8 >= blocks;
}
bool isJpeg(const std::vector<uint8_t>& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool cut = false;  // the data ended early
};

void jpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings stay quiet; data ending early is noted, because a file cut before its
// last row would otherwise decode on as grey, for as long as a huge claimed size takes.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegError*>(cinfo->err)->cut = true;
}

// Decodes (or, with `headerOnly`, just measures) a JPEG. libjpeg reports errors by
// longjmp, so nothing with a destructor may live in this function's frame.
bool readJpeg(const std::vector<uint8_t>& bytes, bool headerOnly, Image* out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || err.cut) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!sane(cinfo.image_width, cinfo.image_height) ||
        !jpegBodyCanHold(bytes.size(), cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    out->width = static_cast<int>(cinfo.image_width);
    out->height = static_cast<int>(cinfo.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * 4;
    out->rgba.resize(stride * cinfo.output_height);
    // The decoder works a row of blocks ahead (smooth upsampling needs the next
    // one), so a file missing only its end marker runs out within its last two
    // rows of blocks: that much is let through.
    const unsigned slack = 2 * unsigned(cinfo.max_v_samp_factor) * DCTSIZE;
    while (cinfo.output_scanline < cinfo.output_height) {
        if (err.cut && cinfo.output_height - cinfo.output_scanline > slack) {
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        JSAMPROW row = out->rgba.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

ImageInfo readImageInfo(const std::vector<uint8_t>& bytes) {
    if (isPng(bytes)) {
        png_image img;
        std::memset(&img, 0, sizeof img);
        img.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return {};
        ImageInfo info{static_cast<int>(img.width), static_cast<int>(img.height)};
        png_image_free(&img);
        return sane(img.width, img.height) && pngBodyCanHold(bytes, img.width, img.height) ? info : ImageInfo{};
    }
    if (isJpeg(bytes)) {
        Image img;
        if (readJpeg(bytes, true, &img)) return {img.width, img.height};
    }
    return {};
}

Image decodeImage(const std::vector<uint8_t>& bytes) {
    Image out;
    if (isPng(bytes)) {
        png_image img;
        std::memset(&img, 0, sizeof img);
        img.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return {};
        if (!sane(img.width, img.height) || !pngBodyCanHold(bytes, img.width, img.height)) {
            png_image_free(&img);
            return {};
        }
        img.format = PNG_FORMAT_RGBA;
        out.width = static_cast<int>(img.width);
        out.height = static_cast<int>(img.height);
        out.rgba.resize(PNG_IMAGE_SIZE(img));
        if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
            png_image_free(&img);
            return {};
        }
        return out;
    }
    if (isJpeg(bytes) && readJpeg(bytes, false, &out)) return out;
    return {};
}

void premultiply(Image& img) {
    if (img.premultiplied) return;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = static_cast<uint8_t>((img.rgba[i + c] * a + 127) / 255);
    }
    img.premultiplied = true;
}

void unpremultiply(Image& img) {
    if (!img.premultiplied) return;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            img.rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (img.rgba[i + c] * 255u + a / 2) / a));
    }
    img.premultiplied = false;
}

std::vector<uint8_t> encodePng(const Image& input) {
    if (input.empty() || input.rgba.size() < size_t(input.width) * input.height * 4) return {};
    // Files hold straight alpha, so that loading (which premultiplies) gives the pixels back.
    Image straight;
    if (input.premultiplied) {
        straight = input;
        unpremultiply(straight);
    }
    const Image& src = input.premultiplied ? straight : input;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(src.width);
    img.height = static_cast<png_uint_32>(src.height);
    img.format = PNG_FORMAT_RGBA;
    // One pass into a buffer of the largest size the file can take: asking for
    // the size first would encode the picture twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, src.rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

bool savePng(const std::string& path, const Image& img) {
    auto bytes = encodePng(img);
    return !bytes.empty() && FileSystem::writeAtomic(path, bytes.data(), bytes.size());
}

}  // namespace engine
