#include "platform/JpegReader.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// Progressive files keep every coefficient of the image in memory; without a
// cap a file of a few bytes could claim gigabytes. Single-scan files stream
// and stay far below it at any accepted size.
constexpr long kMaxWorkingMemory = 256L << 20;

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void Escape(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

// Warnings are how libjpeg reports damaged entropy data and data that ends
// early; stray bytes between markers are harmless.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code != JWRN_EXTRANEOUS_DATA) Escape(info);
}

// Everything changed between setjmp and a longjmp lives on the heap.
struct JpegJob {
    jpeg_decompress_struct info;
    ErrorTrap trap;
    uint32_t* pixels = nullptr;
    int result = kImageNotDecoded;
};

// Every 8 x 8 block costs a Huffman-coded file at least two bits (a DC code
// and an end-of-block code); arithmetic coding can pack far tighter, so it
// gets a looser bound. Claims beyond this cannot be backed by the data.
bool DataCanHold(const jpeg_decompress_struct& info, size_t size) {
    const uint64_t pixels = uint64_t{info.image_width} * info.image_height;
    const uint64_t pixelsPerByte = info.arith_code ? 16384 : 256;
    return pixels <= pixelsPerByte * size;
}

void Decode(JpegJob& job, const uint8_t* data, size_t size, IImageTarget& target) {
    jpeg_decompress_struct& info = job.info;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!IsAcceptableImageSize(info.image_width, info.image_height) || !DataCanHold(info, size)) {
        job.result = kImageBadSize;
        return;
    }
    info.out_color_space = JCS_EXT_BGRA;
    info.scale_num = info.scale_denom = 1;
    jpeg_start_decompress(&info);
    job.pixels = target.Create(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    if (!job.pixels) {
        job.result = kImageNoTarget;
        return;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(job.pixels + size_t{info.output_scanline} * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Ordinary images carry no alpha.
    for (size_t i = 0, n = size_t{info.output_width} * info.output_height; i < n; ++i) job.pixels[i] &= 0x00FFFFFF;
    job.result = kImageOk;
}

}  // namespace

bool IsJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

int ReadJpeg(const uint8_t* data, size_t size, IImageTarget& target) {
    if (!IsJpeg(data, size)) return kImageNotDecoded;
    const auto job = std::make_unique<JpegJob>();
    job->info.err = jpeg_std_error(&job->trap.manager);
    job->trap.manager.error_exit = Escape;
    job->trap.manager.emit_message = OnMessage;
    jpeg_create_decompress(&job->info);
    job->info.mem->max_memory_to_use = kMaxWorkingMemory;
    if (setjmp(job->trap.jump) == 0) Decode(*job, data, size, target);
    jpeg_destroy_decompress(&job->info);
    return job->result;
}
