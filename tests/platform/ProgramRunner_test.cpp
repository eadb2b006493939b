/*
 * Checks that WindowsCommandLine joins an argument list into one command line. In the expected
 * lines the program name is quoted in every case. Other arguments are quoted only when they are
 * empty or hold a blank, tab or quote, and inner quotes get a backslash. Backslashes are doubled
 * only before a quote, or at the end of a quoted argument. Other bytes, UTF-8 included, pass
 * through unchanged.
 */
#include "platform/ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each argument must reach a Windows program intact through its C run time,
// whatever blanks, quotes and backslashes it holds.
TEST(WindowsCommandLine, QuotesEachArgumentSoItArrivesIntact) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* line;
    };
    // In the backslashes-before-a-quote case the input is a, backslash, quote, b: the backslash is
    // doubled and the quote escaped, giving a\\\"b.
    const Case cases[] = {
        {"plain words stay bare", {"hobunz.exe", "TEST", "2"}, R"("hobunz.exe" TEST 2)"},
        {"a blank", {"C:\\Program Files\\hobunz.exe", "my stages"}, R"("C:\Program Files\hobunz.exe" "my stages")"},
        {"an empty argument", {"p", ""}, R"("p" "")"},
        {"quotes inside", {"p", "TEST \"my stages\" 2"}, R"("p" "TEST \"my stages\" 2")"},
        {"backslashes not before a quote stay single", {"p", "C:\\a b\\c"}, R"("p" "C:\a b\c")"},
        {"a trailing backslash is doubled inside quotes", {"p", "C:\\my folder\\"}, R"("p" "C:\my folder\\")"},
        {"backslashes before a quote", {"p", "a\\\"b"}, R"("p" "a\\\"b")"},
        {"no quotes, backslashes kept", {"p", "C:\\dir\\"}, R"("p" C:\dir\)"},
        {"digits only", {"p", "000"}, R"("p" 000)"},
        {"a tab", {"p", "a\tb"}, "\"p\" \"a\tb\""},
        {"UTF-8 untouched", {"p", "ステージ 集"}, R"("p" "ステージ 集")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowsCommandLine(c.arguments), c.line);
    }
}

} // namespace
