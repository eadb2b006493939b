/*
 * Builds the paths of the legend, the per-stage key scripts and the demo list, and reads the demo
 * list and the key scripts. Each reader reports failure through its bool result and an error
 * string that starts with the file name.
 */
#include "assets/stagec/lib/Collections.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "assets/stagec/lib/KeyScript.h"

namespace collections {

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"0", "1"};
    return names;
}

std::string LegendFile(const std::string& stagesFolder) { return stagesFolder + "/legend.txt"; }

std::string ScriptFile(const std::string& replaysFolder, int collection, int stage) {
    char name[32];
    // Collection 1, stage 7 gives "/1-07.keys"; a stage of 100 or more takes three digits.
    std::snprintf(name, sizeof name, "/%d-%02d.keys", collection, stage);
    return replaysFolder + name;
}

bool ReadDemos(const std::string& replaysFolder, std::vector<Demo>& demos, std::string& error) {
    const std::string fileName = replaysFolder + "/demos.txt";
    std::ifstream in(fileName);
    if (!in) {
        error = fileName + ": cannot be read";
        return false;
    }
    demos.clear();
    for (std::string line; std::getline(in, line);) {
        // Blank lines and ';' lines are skipped. Words after the two numbers are ignored, and on a
        // bad line demos keeps the entries read so far.
        if (line.empty() || line[0] == ';') continue;
        std::istringstream fields(line);
        Demo demo;
        if (!(fields >> demo.collection >> demo.stage)) {
            error = fileName + ": \"" + line + "\" is not \"<collection> <stage>\"";
            return false;
        }
        demos.push_back(demo);
    }
    return true;
}

bool ReadScript(const std::string& fileName, std::vector<uint8_t>& held, std::string& error) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = fileName + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // On failure Parse has already emptied held.
    if (!key_script::Parse(text.str(), held, error)) {
        error = fileName + ": " + error;
        return false;
    }
    return true;
}

} // namespace collections
