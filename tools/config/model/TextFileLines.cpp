#include "tools/config/model/TextFileLines.h"

#include "data/DataFile.h"

bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    CDataFile file;
    if (file.Read(path) != 0)
        return false;
    std::string line;
    while (file.ReadLine(line) == 0)
        lines.push_back(line);
    return true;
}
