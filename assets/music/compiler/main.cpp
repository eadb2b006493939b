// hz_musicc: compiles a tune's source text into a Standard MIDI File.
//   hz_musicc Main.txt Main.mid
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ScoreReader.h"
#include "SmfWriter.h"

namespace {

// Strips the folders and everything from the first '.': "music/Main.txt" gives "Main", and
// "a.b.txt" gives "a". The result becomes the MIDI title.
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

} // namespace

// Exits 2 on a wrong argument count and 1 when reading, parsing or writing fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hz_musicc source.txt out.mid\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    music::Score score;
    music::ScoreReader reader;
    if (!reader.Read(text.str(), score)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], reader.Error().c_str());
        return 1;
    }
    const std::vector<uint8_t> smf = music::WriteSmf(score, Stem(argv[1]));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
    // Checked after the write, so both a file that won't open and a failed write land here.
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
