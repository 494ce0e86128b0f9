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

class ScriptedDialogs : public CDialogSeam {
public:
    ScriptedDialogs();  // installs itself
    ~ScriptedDialogs() override;  // and goes back to the real dialogs

    void AnswerNext(int answer) { m_answers.push_back(answer); }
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

    int MessageBox(const std::string& text, UINT type) override;
    bool ChooseFile(bool open, DWORD flags, std::string& path) override;

private:
    std::deque<int> m_answers;
    std::deque<std::optional<std::string>> m_choices;
    std::vector<std::string> m_messages;
    std::vector<UINT> m_types;
    std::vector<FileRequest> m_fileRequests;
};
