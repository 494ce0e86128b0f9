#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs() { AfxSetDialogSeam(this); }

ScriptedDialogs::~ScriptedDialogs() { AfxSetDialogSeam(nullptr); }

void ScriptedDialogs::Clear() {
    m_messages.clear();
    m_types.clear();
    m_fileRequests.clear();
    m_questions.clear();
}

bool ScriptedDialogs::AskText(const std::string& prompt, std::string& text) {
    m_questions.push_back(prompt);
    if (m_texts.empty()) {
        ADD_FAILURE() << "unscripted question: " << prompt;
        return false;
    }
    const auto answer = m_texts.front();
    m_texts.pop_front();
    if (!answer) return false;
    text = *answer;
    return true;
}

int ScriptedDialogs::MessageBox(const std::string& text, UINT type) {
    m_messages.push_back(text);
    m_types.push_back(type);
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    if (type == MB_YESNO) {
        ADD_FAILURE() << "unscripted question: " << text;
        return IDNO;
    }
    return IDOK;
}

bool ScriptedDialogs::ChooseFile(bool open, DWORD flags, std::string& path) {
    m_fileRequests.push_back({open, flags});
    if (m_choices.empty()) {
        ADD_FAILURE() << "unscripted file dialog";
        return false;
    }
    const auto choice = m_choices.front();
    m_choices.pop_front();
    if (!choice) return false;
    path = *choice;
    return true;
}

bool ScriptedDialogs::Progress(const std::string&, std::int64_t, std::int64_t, int) {
    ++m_progressSteps;
    return m_progressSteps != m_cancelAt;
}
