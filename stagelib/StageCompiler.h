#pragma once
#include <cstdint>

// The three exports of the stage compiler library (libhzsEditDLL.so, or
// hzsEditDLL.dll on Windows), which the editor and the configuration tool
// load at run time and look up by these plain names. Addresses come back as
// pointer-sized integers. On Windows the functions are stdcall, as callers
// of a 32-bit build expect; the export file keeps their names undecorated.

#ifdef _WIN32
#define HZ_STAGELIB_EXPORT extern "C"
#define HZ_STAGELIB_CALL __stdcall
#else
#define HZ_STAGELIB_EXPORT extern "C" __attribute__((visibility("default")))
#define HZ_STAGELIB_CALL
#endif

// The address of the data of the first chunk with that key in a chunk
// stream of size bytes (no container header), or 0 when there is none or
// when the chunk's data would run past the end of the stream. *sizeOut
// (when given) receives the chunk's size, 0 when not found.
HZ_STAGELIB_EXPORT uintptr_t HZ_STAGELIB_CALL GetStageData(const uint8_t* data, uint32_t size, uint32_t key, uint32_t* sizeOut);

// The same lookup in a container body with the header's U and C, decoding
// it first when U > C. The decoded block lives until the next call. Returns
// 0 for a null body (sizeOut untouched), for a body that cannot decode to U
// bytes within its C bytes, and when the chunk is not found.
HZ_STAGELIB_EXPORT uintptr_t HZ_STAGELIB_CALL GetCompressedStageData(const uint8_t* body, uint32_t uncompressedSize,
                                                    uint32_t compressedSize, uint32_t key, uint32_t* sizeOut);

// Compresses the raw chunk stream in sourcePath into the container file targetPath.
//  0 written
//  1 the source cannot be opened or read
//  2 the stream is 16 bytes or fewer, or does not shrink by 9 bytes; nothing written
//  3 the target cannot be created, or writing it failed
HZ_STAGELIB_EXPORT int HZ_STAGELIB_CALL CompileCompress(const char* sourcePath, const char* targetPath);

using GetStageDataFunction = uintptr_t(HZ_STAGELIB_CALL*)(const uint8_t*, uint32_t, uint32_t, uint32_t*);
using GetCompressedStageDataFunction = uintptr_t(HZ_STAGELIB_CALL*)(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t*);
using CompileCompressFunction = int(HZ_STAGELIB_CALL*)(const char*, const char*);
