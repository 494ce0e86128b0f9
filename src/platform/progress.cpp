/*
 * Times an operation from construction and passes each step to the dialog seam; the destructor
 * ends the display only after a Step, so unreported work never calls the seam.
 */
#include "platform/progress.h"

#include "platform/dialog_seam.h"

ProgressBox::ProgressBox(std::string text)
    : m_text(std::move(text)), m_start(std::chrono::steady_clock::now()) {}

ProgressBox::~ProgressBox() {
    if (m_reported) AfxGetDialogSeam().EndProgress();
}

bool ProgressBox::Step(std::int64_t done, std::int64_t total) {
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    m_reported = true;
    return AfxGetDialogSeam().Progress(m_text, done, total, int(ms));
}
