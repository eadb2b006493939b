/*
 * Decodes a PNG held in memory into pixels owned by an IImageTarget, using libpng. ReadPng checks
 * the signature, builds libpng's read and info structs inside a heap PngJob, has libpng read
 * through ReadFromMemory over the job's bytes, and runs Decode under setjmp. Any libpng error goes
 * through OnError, which longjmps back into ReadPng with job->result left at its last value.
 * Decode rejects oversized images before asking the target for memory, converts every format to
 * BGRX, and points libpng's row table into the target's buffer so rows are written there directly.
 * Once the read struct exists, it is destroyed before ReadPng returns.
 */
#include "platform/PngReader.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kPngSignatureSize = 8;
// Deflate turns one byte into at most 1032.
constexpr uint64_t kMaxInflateRatio = 1032;

// Everything changed between setjmp and a longjmp lives on the heap.
struct PngJob {
    PngJob(const uint8_t* bytes, size_t count) : data(bytes), size(count) {}
    const uint8_t* data;
    size_t size;
    // Offset of the next unread byte; it never exceeds size, because ReadFromMemory checks before
    // it advances.
    size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    // Stays kImageNotDecoded unless Decode reaches one of its assignments.
    int result = kImageNotDecoded;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t wanted) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    // Comparing the bytes left with wanted, rather than position + wanted with size, cannot
    // overflow; png_error does not return.
    if (job->size - job->position < wanted) png_error(png, "data ends early");
    std::memcpy(out, job->data + job->position, wanted);
    job->position += wanted;
}

// Jumps back to the setjmp in ReadPng; the message is dropped.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Every colour type becomes 8-bit B, G, R and a zero filler byte.
void RequestBgrx(png_structp png, png_infop info) {
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    // Makes png_read_image combine the interlace passes, so each row arrives complete.
    png_set_interlace_handling(png);
    // Applies the transforms, so later png_get_rowbytes calls report the output format.
    png_read_update_info(png, info);
}

void Decode(PngJob& job, IImageTarget& target) {
    png_read_info(job.png, job.info);
    uint32_t width = png_get_image_width(job.png, job.info);
    uint32_t height = png_get_image_height(job.png, job.info);
    // Decompressed size before transforms: each row's bytes plus one filter byte, in 64 bits. A
    // 100-pixel-wide 8-bit RGB image 50 rows high gives (300 + 1) * 50 = 15050, which needs a file
    // of at least 15 bytes under the 1032 ratio.
    uint64_t inflated = (uint64_t{png_get_rowbytes(job.png, job.info)} + 1) * height;
    if (!IsAcceptableImageSize(width, height) || inflated > uint64_t{job.size} * kMaxInflateRatio) {
        job.result = kImageBadSize;
        return;
    }
    RequestBgrx(job.png, job.info);
    // The target's rows are uint32_t, so the output must be exactly 4 bytes per pixel; otherwise
    // the target is never touched and the result stays kImageNotDecoded.
    if (png_get_rowbytes(job.png, job.info) != size_t{width} * 4) return;
    uint32_t* pixels = target.Create(static_cast<int>(width), static_cast<int>(height));
    if (!pixels) {
        job.result = kImageNoTarget;
        return;
    }
    job.rows.resize(height);
    // Row y starts y * width pixels in, so the target's buffer is taken as tightly packed, top row
    // first.
    for (uint32_t y = 0; y < height; ++y) job.rows[y] = reinterpret_cast<png_bytep>(pixels + size_t{y} * width);
    png_read_image(job.png, job.rows.data());
    // Set only after the whole image is read; an error partway through leaves kImageNotDecoded
    // even though the target already holds some rows.
    job.result = kImageOk;
}

}  // namespace

bool IsPng(const uint8_t* data, size_t size) {
    // The size test comes first, so png_sig_cmp never reads past a short buffer.
    return size >= kPngSignatureSize && png_sig_cmp(data, 0, kPngSignatureSize) == 0;
}

int ReadPng(const uint8_t* data, size_t size, IImageTarget& target) {
    if (!IsPng(data, size)) return kImageNotDecoded;
    // longjmp lands back in this frame, so the unique_ptr still frees the job normally.
    const auto job = std::make_unique<PngJob>(data, size);
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!job->png) return kImageNotDecoded;
    job->info = png_create_info_struct(job->png);
    if (job->info) {
        png_set_read_fn(job->png, job.get(), ReadFromMemory);
        // setjmp returns 0 on the way in; after a longjmp it returns nonzero, and Decode is
        // skipped.
        if (setjmp(png_jmpbuf(job->png)) == 0) Decode(*job, target);
    }
    // Also runs when info is null.
    png_destroy_read_struct(&job->png, &job->info, nullptr);
    return job->result;
}
