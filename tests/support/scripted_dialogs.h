// A dialog seam for tests: records every message box text and answers from a
// script. Message boxes without a scripted answer get IDOK (OK boxes) or fail
// the test (Yes/No boxes); file dialogs without a scripted choice fail the
// test and are cancelled.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_seam.h"

class ScriptedDialogs : public DialogSeam {
public:
    ScriptedDialogs();  // installs itself
    ~ScriptedDialogs() override;  // and goes back to the real dialogs

    void AnswerNext(int answer) { m_answers.push_back(answer); }
    // The next text question gets this answer; std::nullopt cancels it.
    void TypeNext(std::optional<std::string> text) { m_texts.push_back(std::move(text)); }
    const std::vector<std::string>& Questions() const { return m_questions; }
    // The next file dialog chooses this path; std::nullopt cancels it.
    void ChooseNext(std::optional<std::string> path) { m_choices.push_back(std::move(path)); }

    const std::vector<std::string>& Messages() const { return m_messages; }
    const std::vector<UINT>& MessageTypes() const { return m_types; }
    struct FileRequest {
        bool open;
        DWORD flags;
    };
    const std::vector<FileRequest>& FileRequests() const { return m_fileRequests; }
    void Clear();

    // The progress reports so far, and the one at which the user cancels
    // (counting from 1; 0: never).
    int ProgressSteps() const { return m_progressSteps; }
    int ProgressEnds() const { return m_progressEnds; }
    void CancelAtProgressStep(int step) { m_cancelAt = step; }

    int MessageBox(const std::string& text, UINT type) override;
    bool ChooseFile(bool open, DWORD flags, std::string& path) override;
    bool AskText(const std::string& prompt, std::string& text) override;
    bool Progress(const std::string& text, std::int64_t done, std::int64_t total, int elapsedMs) override;
    void EndProgress() override { ++m_progressEnds; }

private:
    std::deque<int> m_answers;
    std::deque<std::optional<std::string>> m_choices;
    std::deque<std::optional<std::string>> m_texts;
    std::vector<std::string> m_questions;
    std::vector<std::string> m_messages;
    std::vector<UINT> m_types;
    std::vector<FileRequest> m_fileRequests;
    int m_progressSteps = 0;
    int m_progressEnds = 0;
    int m_cancelAt = 0;
};
