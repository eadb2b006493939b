/*
 * Reads a file through CDataFile and passes each line to the reader until ReadLine reports
 * nonzero; returns false only when the file cannot be read.
 */
#include "tools/config/model/TextFileLines.h"

#include "data/DataFile.h"

bool ReadTextFileLines(const std::string& path, const std::function<void(const std::string&)>& readLine)
{
    CDataFile file;
    if (file.Read(path) != 0)
        return false;
    std::string line;
    while (file.ReadLine(line) == 0)
        readLine(line);
    return true;
}
