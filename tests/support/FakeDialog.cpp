/*
 * Installs a shell script under a tool's name in a temporary folder that becomes the whole PATH.
 * The script answers its nth call with the nth answer: it prints the text after '|' and exits with
 * the number before it. Once the answers run out, it exits with 1. Each call's arguments are
 * logged, each followed by a \036 line, and Calls splits that log back into one string per call.
 */
#include "tests/support/FakeDialog.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {

// Only shell built-ins: PATH holds nothing but this folder.
constexpr const char* kScript = R"(#!/bin/sh
d=${0%/*}
printf '%s\n\036\n' "$*" >> "$d/calls.log"
printf 'x\n' >> "$d/count"
n=0
while IFS= read -r _; do n=$((n+1)); done < "$d/count"
i=0
line=
while IFS= read -r entry; do i=$((i+1)); if [ $i = $n ]; then line=$entry; break; fi; done < "$d/answers"
[ -z "$line" ] && exit 1
text=${line#*|}
[ -n "$text" ] && printf '%s\n' "$text"
exit "${line%%|*}"
)";

} // namespace

FakeDialog::FakeDialog(const std::string& tool, const std::vector<Answer>& answers) {
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    std::string lines;
    for (const Answer& answer : answers) lines += std::to_string(answer.status) + "|" + answer.output + "\n";
    bin_.Write("answers", lines);
    if (!tool.empty()) {
        const std::string script = bin_.Write(tool, std::string(kScript));
        // The script must be executable to be found through PATH.
        chmod(script.c_str(), 0755);
    }
    // PATH is replaced rather than extended and is restored by the destructor, so only tools in
    // this folder can run.
    setenv("PATH", bin_.Path().c_str(), 1);
}

FakeDialog::~FakeDialog() { setenv("PATH", savedPath_.c_str(), 1); }

std::vector<std::string> FakeDialog::Calls() const {
    std::vector<std::string> calls;
    std::ifstream log(bin_.File("calls.log"));
    std::string call;
    for (std::string line; std::getline(log, line);) {
        if (line == "\036") {
            calls.push_back(call);
            call.clear();
        } else {
            call += (call.empty() ? "" : "\n") + line;
        }
    }
    return calls;
}
