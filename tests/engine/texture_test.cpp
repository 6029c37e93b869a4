// Pictures: header sizes, decoding on demand, premultiplied alpha, the cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "engine/platform/background_work.h"
#include "engine/platform/file_system.h"
#include "engine/render/decode_queue.h"
#include "engine/render/image_io.h"
#include "engine/render/texture_cache.h"
#include "temp_files.h"

using namespace engine;
using testing_files::solidImage;
using testing_files::solidPng;
using testing_files::TempDir;

namespace {

// A baseline JPEG of one colour (libjpeg's own encoder); `pattern` adds a
// pattern, so that the picture data outweigh the header.
std::vector<uint8_t> solidJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool pattern = false) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and leaves it to the caller to free.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality then overrides part
    // of them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row;
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (c.next_scanline < c.image_height) {
        row.clear();
        for (int x = 0; x < w; ++x) {
            // An offset from 0 to 96 that changes with column and row: on row 0, x = 3 gives 111 %
            // 97 = 14. Sums past 255 wrap in the casts below.
            auto d = static_cast<uint8_t>(pattern ? (x * 37 + c.next_scanline * 101) % 97 : 0);
            row.insert(row.end(), {uint8_t(r + d), uint8_t(g + d), uint8_t(b + d)});
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    // out and size are final only after jpeg_finish_compress, and the bytes must be copied before
    // the buffer is freed.
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

// A file system over a temporary folder, with a cache on top. The order of the members matters:
// cache is built from fs, and destruction runs backwards, so the folder goes last.
struct Pictures : ::testing::Test {
    TempDir dir;
    FileSystem fs;
    TextureCache cache{fs};
    void SetUp() override {
        fs.addAssetDir(dir.dir());
        // A subfolder of the asset folder, so that saved pictures and assets stay apart.
        fs.setWritableDir(dir.file("data"));
    }
};

}  // namespace

TEST(ImageFiles, HeaderGivesTheSizeOfPngAndJpeg) {
    EXPECT_EQ(readImageInfo(solidPng(7, 3)).width, 7);
    EXPECT_EQ(readImageInfo(solidPng(7, 3)).height, 3);
    // Sides that differ, and are no multiples of the 8-pixel JPEG block, would show swapped or
    // rounded sizes.
    auto jpeg = solidJpeg(33, 17, 10, 20, 30);
    EXPECT_EQ(readImageInfo(jpeg).width, 33);
    EXPECT_EQ(readImageInfo(jpeg).height, 17);
}

TEST(ImageFiles, DamagedOrUnknownBytesGiveNoSize) {
    auto png = solidPng(8, 8);
    auto jpeg = solidJpeg(8, 8, 0, 0, 0);
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {0x89, 'P', 'N', 'G'},
        std::vector<uint8_t>(png.begin(), png.begin() + 20),   // cut inside the header chunk
        std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 30), // cut before the frame header
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
        std::vector<uint8_t>(100, 0xFF),
    };
    // A PNG header claiming a side of a million pixels is damage too.
    auto huge = png;
    // Bytes 16 to 19 hold the width, highest byte first: 0x000F4240 is 1,000,000.
    huge[16] = 0x00; huge[17] = 0x0F; huge[18] = 0x42; huge[19] = 0x40;
    bad.push_back(huge);
    for (size_t i = 0; i < bad.size(); ++i) {
        // The header reader and the full decoder must both refuse the same bytes, so that no
        // picture gets a size from one and a failure from the other.
        EXPECT_FALSE(readImageInfo(bad[i]).ok()) << i;
        EXPECT_TRUE(decodeImage(bad[i]).empty()) << i;
    }
}

namespace {
// `png` with its header claiming w x h, the header's checksum made right again.
std::vector<uint8_t> pngClaiming(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    // Writes v with its highest byte first, as PNG stores numbers: the shifts are 24, 16, 8 and 0.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
    };
    // The 8-byte signature, the chunk length and the chunk type take 4 bytes each after it, so the
    // width lies at 16 and the height at 20.
    put(16, w);
    put(20, h);
    // Must come after both sizes, since the checksum covers them; it sits right behind the 17
    // bytes, at 12 + 17 = 29.
    put(29, uint32_t(crc32(0, png.data() + 12, 17)));  // over "IHDR" and its 13 bytes
    return png;
}
// `jpeg` with its frame header claiming w x h.
std::vector<uint8_t> jpegClaiming(std::vector<uint8_t> jpeg, uint16_t w, uint16_t h) {
    // Starts behind the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame header. The bound keeps the last byte written, i + 8, inside the file.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            // Marker, length and precision take 5 bytes, then comes the height before the width,
            // each with its high byte first.
            jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
            jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
            break;
        }
    return jpeg;
}
}  // namespace

// A header that claims more than its file could hold is damage: no size (so no
// node covering the screen) and nothing allocated for it. Files at the bound,
// a flat picture packed as tightly as it goes, still load.
TEST(ImageFiles, AHeaderClaimingMoreThanTheFileCanHoldIsDamage) {
    auto png = solidPng(8, 8);
    auto jpeg = solidJpeg(8, 8, 0, 0, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int width;
    };
    // The false claims sit on files made for 8 x 8 pixels; 4096 x 4096 would already need 64 MiB
    // of RGBA. The flat pictures really do hold 16 MiB in few bytes, so a limit set too tight
    // would fail them.
    const Case cases[] = {
        {"png claiming 16384 x 16384", pngClaiming(png, 16384, 16384), 0},
        {"png claiming 4096 x 4096", pngClaiming(png, 4096, 4096), 0},
        {"jpeg claiming 16000 x 16000", jpegClaiming(jpeg, 16000, 16000), 0},
        {"png itself", png, 8},
        {"jpeg itself", jpeg, 8},
        {"flat 2048 x 2048 png", encodePng(solidImage(2048, 2048, 10, 20, 30, 255)), 2048},
        {"flat 2048 x 2048 jpeg", solidJpeg(2048, 2048, 10, 20, 30), 2048},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readImageInfo(c.bytes).width, c.width) << c.what;
        EXPECT_EQ(decodeImage(c.bytes).width, c.width) << c.what;
    }
}

TEST(ImageFiles, JpegMissingOnlyItsEndMarkerStillDecodes) {
    // Patterned, so that the bytes before the end marker are mostly picture data.
    auto jpeg = solidJpeg(32, 32, 100, 100, 100, true);
    // Makes sure that the two bytes cut next are the end marker FF D9 and nothing of the picture.
    ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    jpeg.resize(jpeg.size() - 2);
    EXPECT_EQ(decodeImage(jpeg).width, 32);
}

TEST(ImageFiles, DecodeGivesStraightRgbaAndPremultiplyScalesByAlpha) {
    Image img = decodeImage(solidPng(2, 2, 200, 100, 50, 128));
    // ASSERT rather than EXPECT, because the indexing below needs the pixels to be there.
    ASSERT_EQ(img.width, 2);
    ASSERT_EQ(img.rgba.size(), 16u);
    EXPECT_EQ(img.rgba[0], 200);
    EXPECT_EQ(img.rgba[3], 128);
    premultiply(img);
    EXPECT_EQ(img.rgba[0], 100);  // 200 * 128 / 255, rounded
    EXPECT_EQ(img.rgba[1], 50);
    EXPECT_EQ(img.rgba[2], 25);
    EXPECT_EQ(img.rgba[3], 128);
    // Scaling twice would take the red from 100 down to 50.
    premultiply(img);  // once only
    EXPECT_EQ(img.rgba[0], 100);

    Image j = decodeImage(solidJpeg(16, 8, 200, 40, 90));
    ASSERT_EQ(j.width, 16);
    ASSERT_EQ(j.height, 8);
    // JPEG is lossy, so the colours may be off by a few steps; it has no alpha, which therefore
    // reads as opaque.
    EXPECT_NEAR(j.rgba[0], 200, 4);
    EXPECT_NEAR(j.rgba[1], 40, 4);
    EXPECT_NEAR(j.rgba[2], 90, 4);
    EXPECT_EQ(j.rgba[3], 255);
}

// libpng's own reading of PNG bytes, straight RGBA; empty when it refuses them.
Image readWithLibpng(const std::vector<uint8_t>& bytes) {
    png_image img;
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // first call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return {};
    // Set before PNG_IMAGE_SIZE is used, since the size in bytes follows from the output format.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means rows packed without gaps, the layout that Image uses.
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) return {};
    return out;
}

TEST(ImageFiles, WrittenPngsReadBackExactlyWhateverTheirShape) {
    // Tall pictures are written in strips on several threads; one row or one
    // column, and heights around a strip's least, too.
    const int shapes[][2] = {{1, 1}, {1, 300}, {300, 1}, {17, 63}, {17, 64}, {33, 128}, {129, 257}, {320, 700}};
    for (auto& shape : shapes) {
        for (bool premultiplied : {false, true}) {
            Image img;
            img.width = shape[0];
            img.height = shape[1];
            img.premultiplied = premultiplied;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    // Alpha runs through many values, including 0 at the top left corner, where
                    // colour cannot be recovered from a premultiplied pixel.
                    auto a = uint8_t((x * 7 + y * 3) % 256);
                    // A different k for each channel, so that swapped channels or shifted rows do
                    // not pass.
                    auto c = [&](int k) { return uint8_t((x * k + y * (k + 5)) % 256); };
                    // Premultiplied colours may not exceed their alpha, so they are scaled here: x
                    // = 100, y = 0 has alpha 700 % 256 = 188 and red 100 * 188 / 255 = 73, rounded
                    // down.
                    img.rgba.insert(img.rgba.end(),
                                    {premultiplied ? uint8_t(c(1) * a / 255) : c(1), premultiplied ? uint8_t(c(2) * a / 255) : c(2),
                                     premultiplied ? uint8_t(c(3) * a / 255) : c(3), a});
                }
            // The file is to hold straight alpha, so the expected bytes are the unpremultiplied
            // ones; a picture that was straight already must come through unpremultiply unchanged.
            Image want = img;
            unpremultiply(want);
            std::vector<uint8_t> png = encodePng(img);
            std::string what = std::to_string(shape[0]) + "x" + std::to_string(shape[1]) + (premultiplied ? " premultiplied" : "");
            EXPECT_EQ(decodeImage(png).rgba, want.rgba) << what;
            // A second, independent reader: a mistake shared by encodePng and decodeImage would
            // cancel out in the check above.
            EXPECT_EQ(readWithLibpng(png).rgba, want.rgba) << what;
        }
    }
}

TEST(ImageFiles, PremultipliedPicturesAreSavedWithStraightAlpha) {
    Image img = solidImage(1, 1, 200, 100, 50, 128);
    premultiply(img);
    Image back = decodeImage(encodePng(img));
    ASSERT_EQ(back.rgba.size(), 4u);
    // Rounding to 8 bits loses a little: 200 is stored as 100, and 100 * 255 / 128 gives about
    // 199.
    EXPECT_NEAR(back.rgba[0], 200, 1);
    EXPECT_NEAR(back.rgba[1], 100, 1);
    EXPECT_NEAR(back.rgba[2], 50, 1);
    EXPECT_EQ(back.rgba[3], 128);
    // Fully clear pixels keep no colour.
    Image clear = solidImage(1, 1, 0, 0, 0, 0);
    // Set by hand, so that encoding has to undo the alpha of a pixel where dividing by it is
    // impossible.
    clear.premultiplied = true;
    EXPECT_EQ(decodeImage(encodePng(clear)).rgba, (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(Pictures, SizeComesFirstAndPixelsWhenAsked) {
    dir.write("a.png", solidPng(4, 2, 255, 255, 255, 0));
    dir.write("b.jpg", solidJpeg(10, 6, 255, 0, 0));
    auto a = cache.get("a.png");
    auto b = cache.get("b.jpg");
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->height(), 2);
    EXPECT_EQ(b->width(), 10);
    EXPECT_EQ(b->height(), 6);
    // Asking for both sizes has not decoded anything; the call to pixels() below does.
    EXPECT_FALSE(a->hasPixels());
    const Image& px = a->pixels();
    EXPECT_TRUE(a->hasPixels());
    EXPECT_TRUE(px.premultiplied);
    EXPECT_EQ(px.rgba, std::vector<uint8_t>(32, 0));  // white at alpha 0 premultiplies to nothing
    EXPECT_EQ(b->pixels().rgba.size(), 10u * 6 * 4);
}

TEST_F(Pictures, OneTexturePerName) {
    dir.write("a.png", solidPng(4, 2));
    auto first = cache.get("a.png");
    // Compares addresses: the second get must return the same object, not an equal copy.
    EXPECT_EQ(cache.get("a.png").get(), first.get());
    EXPECT_TRUE(cache.contains("a.png"));
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(Pictures, FailuresAreNotCached) {
    auto missing = cache.get("later.png");
    // A missing file still gives a texture, empty but carrying its name, so callers need no null
    // check.
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->empty());
    EXPECT_EQ(missing->name(), "later.png");
    EXPECT_FALSE(cache.contains("later.png"));
    // The name failed a moment ago; only because that failure was not kept does the next get find
    // the file.
    dir.write("later.png", solidPng(3, 3));
    EXPECT_EQ(cache.get("later.png")->width(), 3);
}

TEST_F(Pictures, EmptyingTheCacheMakesLaterLoadsReadTheFileAgain) {
    // The writable directory comes before the assets, as a saved photo does.
    std::string saved = fs.writableDir() + "photo.png";
    ASSERT_TRUE(savePng(saved, solidImage(2, 2, 0, 0, 0)));
    auto old = cache.get("photo.png");
    // Replaces the file behind the cached texture with one of another size, so the width tells
    // which version was read.
    ASSERT_TRUE(savePng(saved, solidImage(5, 4, 0, 0, 0)));
    EXPECT_EQ(cache.get("photo.png")->width(), 2);  // still the cached one
    cache.clear();
    auto fresh = cache.get("photo.png");
    EXPECT_EQ(fresh->width(), 5);
    // A texture taken before the clear keeps the picture it was made from.
    EXPECT_EQ(old->width(), 2);
    // The first time old is decoded, long after its file became 5 x 4: the pixels must come from
    // what it took at loading, not from the path.
    EXPECT_EQ(old->pixels().width, 2);
}

TEST_F(Pictures, DamageBeyondTheHeaderShowsWhenDecodedAndEmptiesTheTexture) {
    auto png = solidPng(64, 64);
    // Half the file keeps the header but not all the pixel data.
    png.resize(png.size() / 2);
    dir.write("cut.png", png);
    // The pattern makes the picture data long enough for the cut to fall there and not in the
    // header.
    auto jpeg = solidJpeg(64, 256, 1, 2, 3, true);
    jpeg.resize(jpeg.size() / 2);
    dir.write("cut.jpg", jpeg);
    for (const char* f : {"cut.png", "cut.jpg"}) {
        auto t = cache.get(f);
        EXPECT_EQ(t->width(), 64) << f;  // the header is whole
        EXPECT_FALSE(t->hasPixels()) << f;
        // The failed decode shows only now, and the texture, which had a width until this call,
        // turns empty.
        EXPECT_TRUE(t->pixels().empty()) << f;
        EXPECT_TRUE(t->empty()) << f;
    }
}

TEST_F(Pictures, GarbageFilesGiveEmptyTextures) {
    dir.write("text.png", std::string("hello"));
    dir.write("empty.jpg", std::string());
    for (const char* f : {"text.png", "empty.jpg", "no-such-file.png", ""}) {
        auto t = cache.get(f);
        EXPECT_TRUE(t->empty()) << f;
        EXPECT_TRUE(t->pixels().empty()) << f;
    }
    // None of the four failures may leave an entry behind.
    EXPECT_EQ(cache.size(), 0u);
}

TEST(DecodeQueue, WorkersDecodeAndOwnersTakeWhatNoWorkerBegan) {
    // The two jobs return different widths, 1 and 2, which tell their results apart; no pixels are
    // needed.
    auto workerRun = std::make_shared<DecodeJob>([] {
        Image img;
        img.width = 1;
        return img;
    });
    std::thread::id ranOn;
    auto ownRun = std::make_shared<DecodeJob>([&ranOn] {
        ranOn = std::this_thread::get_id();
        Image img;
        img.width = 2;
        return img;
    });
    {
        DecodeQueue queue(1);
        queue.submit(workerRun);
        // take() must return the result whether the worker has finished, is still busy or has not
        // begun.
        EXPECT_EQ(workerRun->take().width, 1);
        EXPECT_TRUE(workerRun->done());
    }
    // Never submitted (or left when its queue stopped): taking runs it here.
    EXPECT_FALSE(ownRun->done());
    EXPECT_EQ(ownRun->take().width, 2);
    // The thread id proves that take() ran the job on the calling thread.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(Pictures, DecodingAheadGivesTheSamePixelsAndOutlivesTheCache) {
    dir.write("a.png", solidPng(3, 2, 10, 20, 30));
    dir.write("b.png", solidPng(5, 5, 40, 50, 60));
    // Declared outside the block, so that the textures outlive the cache that made them.
    RefPtr<Texture> a, b;
    {
        TextureCache ahead(fs);
        ahead.setDecodeAhead(true);
        a = ahead.get("a.png");
        b = ahead.get("b.png");
        // Only a is read while the cache lives; b is left untouched, whatever state its decoding
        // is in when the block ends.
        EXPECT_EQ(a->pixels().rgba, decodeImage(solidPng(3, 2, 10, 20, 30)).rgba);
    }
    // The cache and its workers are gone; b still has its pixels to give.
    EXPECT_EQ(b->width(), 5);
    EXPECT_EQ(b->pixels().rgba, decodeImage(solidPng(5, 5, 40, 50, 60)).rgba);
}

TEST_F(Pictures, APictureDecodedAheadIsNotDecodedAgainOnTheBackgroundWorker) {
    dir.write("a.png", solidPng(3, 2, 10, 20, 30));
    // Collects what the worker hands back instead of running it; declared before work, so it
    // outlives it.
    std::vector<std::function<void()>> delivered;
    BackgroundWork work([&](std::function<void()> f) { delivered.push_back(std::move(f)); });
    TextureCache ahead(fs);
    ahead.setDecodeAhead(true);
    RefPtr<Texture> a = ahead.prepare("a.png", work);
    // With decoding ahead on, prepare leaves the picture to the cache's own workers and queues
    // nothing here.
    EXPECT_EQ(work.pending(), 0u);
    // Waits before looking, so that a job queued by mistake would have had time to deliver.
    work.waitIdle();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(a->pixels().rgba, decodeImage(solidPng(3, 2, 10, 20, 30)).rgba);
}
