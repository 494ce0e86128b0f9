/*
 * Plays the user's part in dialogs. A message box, text question or file dialog first records its
 * request, then takes the front of its own answer queue, so answers must be queued beforehand in
 * the order the dialogs will come. Text and file answers share TakeScripted; message boxes have a
 * fallback of their own.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Takes the next scripted answer off `script` into `value`: false when it
// cancels, or when there is none (a failure named by `unscripted`).
bool TakeScripted(std::deque<std::optional<std::string>>& script, const std::string& unscripted,
                  std::string& value) {
    if (script.empty()) {
        ADD_FAILURE() << unscripted;
        return false;
    }
    const std::optional<std::string> answer = script.front();
    script.pop_front();
    // A scripted cancel is used up like any answer and leaves `value` as it was.
    if (!answer) return false;
    value = *answer;
    return true;
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() { AfxSetDialogSeam(this); }

ScriptedDialogs::~ScriptedDialogs() { AfxSetDialogSeam(nullptr); }

// Empties the records only: queued answers and the progress counters stay.
void ScriptedDialogs::Clear() {
    m_messages.clear();
    m_types.clear();
    m_fileRequests.clear();
    m_questions.clear();
}

bool ScriptedDialogs::AskText(const std::string& prompt, std::string& text) {
    m_questions.push_back(prompt);
    return TakeScripted(m_texts, "unscripted question: " + prompt, text);
}

int ScriptedDialogs::MessageBox(const std::string& text, UINT type) {
    m_messages.push_back(text);
    m_types.push_back(type);
    // A queued answer goes to the next box of any type, OK boxes included.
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
    return TakeScripted(m_choices, "unscripted file dialog", path);
}

bool ScriptedDialogs::Progress(const std::string&, std::int64_t, std::int64_t, int) {
    ++m_progressSteps;
    // With m_cancelAt 3 only the third report returns false. The count is at least 1 here, so 0
    // never matches.
    return m_progressSteps != m_cancelAt;
}
