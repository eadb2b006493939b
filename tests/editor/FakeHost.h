/*
 * Stands in for the editor's host in tests by recording each prompt, question, message, caption,
 * hit request and program start in a public field, and answering from fields the test sets
 * beforehand. Typed answers are taken from the front of the inputs queue. Once the queue is empty,
 * the caller's default text is returned, so an empty queue behaves like a user who accepts the
 * default.
 */
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tools/editor/model/EditorHost.h"

// Answers the collection's questions from queues and records what it was told.
class FakeHost : public IEditorHost {
public:
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
        prompts.push_back(prompt + "|" + title);
        // Prompts are recorded as prompt and title joined by "|", so a test can check both in one
        // string.
        if (inputs.empty()) return defaultText;
        std::string answer = inputs.front();
        inputs.pop_front();
        return answer;
    }
    bool AskOkCancel(const std::string& question) override {
        questions.push_back(question);
        return answerOk;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void CaptionChanged(const std::string& text) override { caption = text; }
    // chosenHit keeps its initial -1 to hand back the caller's own byte; any value from 0 up is
    // returned cut to a byte.
    uint8_t ChooseHitByte(int chip, uint8_t hitByte, bool popup) override {
        hitRequests.push_back({chip, hitByte, popup});
        return chosenHit >= 0 ? static_cast<uint8_t>(chosenHit) : hitByte;
    }
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                      std::function<void()> endedAtOnce) override {
        // The callback is stored so that a test can call it later to play out a game that quit at
        // once.
        started.push_back({program, arguments, folder, std::move(endedAtOnce)});
        return programStarts;
    }

    struct HitRequest {
        int chip;
        uint8_t hitByte;
        bool popup;
    };
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
        std::string folder;
        std::function<void()> endedAtOnce;
    };

    std::deque<std::string> inputs;
    bool answerOk = true;
    bool programStarts = true;
    int chosenHit = -1;
    std::vector<std::string> prompts, questions, messages;
    std::string caption;
    std::vector<HitRequest> hitRequests;
    std::vector<Start> started;
};
