/*
 * These are the iconv conversions. Each direction owns one Converter per thread, opened on first
 * use. Convert feeds the input through a 256-byte output buffer. When iconv refuses a byte, a skip
 * callback appends a replacement and returns how many bytes to pass, and the state is reset.
 * Cp932ToUtf8 passes one byte and writes U+FFFD, while Utf8ToCp932 passes a whole UTF-8 sequence
 * and writes '?'.
 */
#include "data/TextCodec.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One conversion descriptor per direction and thread: iconv_t keeps state.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open returns (iconv_t)-1 on failure. Convert then returns an empty text.
    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the input, calling skip(input, position) at each byte that
    // cannot be converted: it appends a replacement to out and returns how
    // many input bytes to pass over.
    template <class Skip>
    std::string Convert(std::string_view input, Skip&& skip) {
        std::string out;
        if (!IsOpen())
            return out;
        // This clears any shift state a previous call on this thread left behind.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char buffer[256];
            char* next = buffer;
            size_t outLeft = sizeof buffer;
            size_t result = iconv(handle_, &in, &inLeft, &next, &outLeft);
            out.append(buffer, next - buffer);
            // E2BIG only means the buffer filled, so the loop drains it and goes on. Any other
            // error marks the byte at the current position as unconvertible.
            if (result != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            // For example, an input of 10 bytes with 4 left gives position 6.
            size_t position = input.size() - inLeft;
            size_t passed = skip(input, position, out);
            in += passed;
            inLeft -= passed;
            // The state is reset after the skip so the failed sequence leaves nothing behind for
            // the bytes that follow.
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t handle_;
};

} // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.Convert(cp932, [](std::string_view, size_t, std::string& out) {
        out += kReplacementCharacter;
        return size_t{1};
    });
}

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8, [](std::string_view input, size_t position, std::string& out) {
        out += '?';
        return Utf8SequenceLength(input, position);
    });
}

